#pragma once

#include <string>
#include <utility>

#include "core/event.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::Navigation {

// Where the player is and was, by the names of the app's states. Both are empty at first.
class INavigationService {
 public:
  virtual ~INavigationService() = default;

  virtual const std::string& CurrentLocation() const = 0;
  virtual const std::string& PreviousLocation() const = 0;
  virtual void SetLocation(std::string location) = 0;

  // The previous location and the current one; also raised when they are the same.
  Core::Event<std::string, std::string> LocationChanged;
};

class NavigationService final : public Core::Object, public INavigationService {
 public:
  const std::string& CurrentLocation() const override { return current; }
  const std::string& PreviousLocation() const override { return previous; }
  void SetLocation(std::string location) override {
    previous = std::exchange(current, location);
    LocationChanged.Raise(std::string(previous), location);
  }

 private:
  std::string current;
  std::string previous;
};

class SetLocationTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  SetLocationTask(INavigationService& navigationService, std::string location)
      : navigationService(navigationService), location(std::move(location)) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    navigationService.SetLocation(location);
    Complete();
  }

 private:
  INavigationService& navigationService;
  std::string location;
};

class NavigationInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<NavigationService>().As<INavigationService>();
  }
};

}  // namespace Qor::Modules::Navigation
