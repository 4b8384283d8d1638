#pragma once

#include <cstdint>
#include <string>

#include "core/routine.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Plinth::ScreenManagement {
class IInfoLoadingService;
}

namespace Plinth::BadNetwork {

// Counts down on the loading screen before a step that lost the network is tried again.
class IBadNetworkService {
 public:
  virtual ~IBadNetworkService() = default;

  // While this is off there is no countdown, and `onComplete` runs at once.
  virtual bool WaitAndRetry() const = 0;
  virtual void SetWaitAndRetry(bool wait) = 0;
  // An empty reason means the default one.
  virtual void ShowBadNetworkInfo(Core::Action<> onComplete, const std::string& reason = "") = 0;
};

// It is also the one listener that continues the failure path of a backend call which got no answer.
class BadNetworkService final : public Core::Object, public IBadNetworkService {
 public:
  BadNetworkService(std::int32_t waitToRetrySeconds, std::string defaultReasonMessage,
                    std::string retryMessage, ScreenManagement::IInfoLoadingService& infoLoadingService);

  bool WaitAndRetry() const override { return waitAndRetry; }
  void SetWaitAndRetry(bool wait) override { waitAndRetry = wait; }
  void ShowBadNetworkInfo(Core::Action<> onComplete, const std::string& reason = "") override;

 private:
  Core::Routine CountDown(std::string text, Core::Action<> onComplete);

  std::int32_t waitToRetrySeconds;
  std::string defaultReasonMessage;
  std::string retryMessage;
  ScreenManagement::IInfoLoadingService& infoLoadingService;
  bool waitAndRetry = false;
};

class BadNetworkInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BadNetworkInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::int32_t WaitToRetrySeconds = 5;
  std::string DefaultReasonMessage = "No connection. ";
  // {0} is the seconds that are left.
  std::string RetryMessage = "Trying again in {0}...";
};

// Switches the countdown on or off.
class AllowBadNetworkRetryTask final : public Orchestration::TimedAbstractTask {
 public:
  AllowBadNetworkRetryTask(IBadNetworkService& service, bool allowRetry)
      : service(service), allowRetry(allowRetry) {}

  void Execute() override;

 private:
  IBadNetworkService& service;
  bool allowRetry;
};

}  // namespace Plinth::BadNetwork
