// The back button, and the app's comings and goings, as events for plain services.
#pragma once

#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "engine/device/device.h"
#include "engine/scene/component.h"

namespace Plinth::Utils {

// A press counts only while it is allowed and no spinner shows.
class IBackButtonProxy {
 public:
  virtual ~IBackButtonProxy() = default;

  virtual bool Allowed() const = 0;
  virtual void Allow() = 0;
  virtual void Block() = 0;

  Core::Event<> BackButtonPressed;
  // Follows BackButtonPressed when, after its handlers, nothing modal is open, waiting or loading, and no
  // panel took the press.
  Core::Event<> BackButtonPressedWithoutOpenedPopups;

  // A panel that stands over its screen, such as a game's pay table, closes on the back key before the screen
  // hears it (PanelBackKey). Once no popup stands, the panels are asked, the last added first, until one
  // answers that it has closed.
  void AddPanel(const Core::Callback<bool()>& close) { panels.push_back(close); }
  void RemovePanel(const Core::Callback<bool()>& close) { std::erase(panels, close); }

 protected:
  bool ClosePanel();

 private:
  std::vector<Core::Callback<bool()>> panels;
};

class IAppPausedProxy {
 public:
  virtual ~IAppPausedProxy() = default;

  Core::Event<> AppMovedToBackground;
  Core::Event<> AppMovedToForeground;
};

class RuntimeHandlersProxy final : public Engine::Component, public IBackButtonProxy, public IAppPausedProxy {
 public:
  explicit RuntimeHandlersProxy(Core::Container& container) : container(container) {}

  bool Allowed() const override { return allowed; }
  void Allow() override { allowed = true; }
  void Block() override { allowed = false; }

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPauseChanged(bool paused);

  Core::Ref<Core::Container> container;
  bool allowed = true;
};

// Runs callbacks, once and in order, when the app next gains focus or resumes.
class ExecuteOnAppAwakeUtil final : public Core::Object {
 public:
  explicit ExecuteOnAppAwakeUtil(Engine::Device& device) : device(device) {}

  // One that is added by a running callback waits for the next time.
  void AddOnAppAwakeExecution(const Core::Action<>& executeCallback);

 private:
  void Execute();

  Engine::Device& device;
  Core::Event<> executeCallbacks;
  Core::Scope watching{this};
};

}  // namespace Plinth::Utils
