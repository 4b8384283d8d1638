// What surrounds a game on the screen and on the device. A host need not bind any of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "core/event.h"
#include "engine/device/device.h"
#include "engine/scene/context.h"

namespace Qor::Modules::Games {

class IInGameToolbarService {
 public:
  virtual ~IInGameToolbarService() = default;

  // The toolbar shows the balance, so the game hides its own display.
  virtual bool HasBalanceWidget() const = 0;
  virtual void NotifyBackButtonPressed() = 0;

  Core::Event<> OpenedEvent;
  Core::Event<> ClosedEvent;
};

class InGameToolbarService final : public Core::Object, public IInGameToolbarService {
 public:
  explicit InGameToolbarService(bool hasBalanceWidget) : hasBalanceWidget(hasBalanceWidget) {}

  bool HasBalanceWidget() const override { return hasBalanceWidget; }
  void SetHasBalanceWidget(bool value) { hasBalanceWidget = value; }

  void NotifyBackButtonPressed() override { BackButtonPressedEvent.Raise(); }
  void NotifyOpened() { OpenedEvent.Raise(); }
  void NotifyClosed() { ClosedEvent.Raise(); }

  Core::Event<> BackButtonPressedEvent;

 private:
  bool hasBalanceWidget;
};

class IReturnToDashboardDialogueService {
 public:
  virtual ~IReturnToDashboardDialogueService() = default;

  virtual void ShowReconnectOrReturnToDashboardDialogue(Core::Action<> retryCallback) = 0;
  virtual void ShowReturnToDashboardDialogue() = 0;
};

class IQorConfigurationProxy {
 public:
  virtual ~IQorConfigurationProxy() = default;

  virtual bool GetConfigurationEnabled(const std::string& key, bool defaultValue) const = 0;
  virtual std::int64_t GetConfigurationValueLong(const std::string& key, std::int64_t defaultValue) const = 0;
};

class IFolderResolverProxy {
 public:
  virtual ~IFolderResolverProxy() = default;
  // Where the game's downloaded files are.
  virtual std::filesystem::path CacheFolder() const = 0;
};

// All games share the device's data folder.
class IntegrationFolderResolver final : public Core::Object, public IFolderResolverProxy {
 public:
  explicit IntegrationFolderResolver(std::string gameRelativeFolder)
      : gameRelativeFolder(std::move(gameRelativeFolder)) {}

  // On the phone the game's files are kept with the player's data; elsewhere they are those shipped with it.
  std::filesystem::path CacheFolder() const override {
    const Engine::Device& device = Engine::Device::Current();
    return device.Platform() == Engine::Platform::Android ? device.DataFolder() : device.PackageFolder();
  }

  std::string gameRelativeFolder;
};

namespace Injection {

// The context of one stored object, whose bindings end with it.
class PrefabContext final : public Engine::Context {};

}  // namespace Injection
}  // namespace Qor::Modules::Games
