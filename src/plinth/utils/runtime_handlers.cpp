/*
 * Turns the device's pause changes and back key into events, and holds callbacks until the app
 * wakes. Each update looks for a back press and offers it first to the BackButtonPressed handlers,
 * then to the panels, and last to BackButtonPressedWithoutOpenedPopups. The waking helper listens
 * to the device only while callbacks are pending.
 */
#include "plinth/utils/runtime_handlers.h"

#include <ranges>

#include "engine/input/input.h"
#include "plinth/screens/screen_model.h"

namespace Plinth::Utils {

void RuntimeHandlersProxy::OnCreate() {
  Engine::Device::Current().PauseChanged.Add(this, &RuntimeHandlersProxy::OnPauseChanged);
}

// The screen model is looked up rather than injected, because the screen manager needs this proxy.
void RuntimeHandlersProxy::OnUpdate() {
  if (!allowed || !Engine::Input::Current().BackPressed()) return;
  const auto* screens = container->TryResolve<ScreenManagement::IScreenModel>();
  if (screens == nullptr || screens->SpinnerActive()) return;

  BackButtonPressed.Raise();
  // Read after the event, so a popup that a handler has just opened keeps the press from the
  // panels and the screen.
  const bool isCovered = screens->ModalState() || screens->SpinnerActive() ||
                         screens->AreModalScreensWaiting() || screens->IsShowingLoadingScreen();
  if (!isCovered && !ClosePanel()) BackButtonPressedWithoutOpenedPopups.Raise();
}

bool IBackButtonProxy::ClosePanel() {
  // Callbacks that have become empty are dropped here, since the loop below calls each one
  // unchecked.
  std::erase_if(panels, [](const Core::Callback<bool()>& close) { return !close; });
  // A panel's close may open or close others.
  for (const Core::Callback<bool()>& close : std::vector(panels) | std::views::reverse) {
    if (close()) return true;
  }
  return false;
}

void RuntimeHandlersProxy::OnPauseChanged(bool paused) {
  (paused ? AppMovedToBackground : AppMovedToForeground).Raise();
}

void ExecuteOnAppAwakeUtil::AddOnAppAwakeExecution(const Core::Action<>& executeCallback) {
  executeCallbacks.Add(executeCallback);
  device.FocusChanged.Add(&watching, [this](bool hasFocus) {
    if (hasFocus) Execute();
  });
  device.PauseChanged.Add(&watching, [this](bool paused) {
    if (!paused) Execute();
  });
}

void ExecuteOnAppAwakeUtil::Execute() {
  // Stops listening before the callbacks run. Clearing afterwards would also drop the listeners of
  // a callback that adds a new one, which would then never run.
  watching.Clear();
  executeCallbacks.RaiseOnce();
}

}  // namespace Plinth::Utils
