/*
 * Answers screen-model queries from public fields that the host writes directly, so no screen has
 * to be loaded. Four answers have no field behind them and stay false: retina, tablet, waiting
 * modal screens and enqueued popups. The modal state is the exception to direct writing, since it
 * is private and has a setter that also tells listeners.
 */
#pragma once

#include <string>
#include <utility>

#include "plinth/screens/screen_manager.h"

namespace Plinth::ScreenManagement::Mocks {

// A screen model of plain values, for a host without a screen manager.
class ScreenModelMock final : public Core::Object, public IScreenModel {
 public:
  Engine::Camera* RenderCamera() const override { return renderCamera.Get(); }
  bool IsRetina() const override { return false; }
  bool IsTablet() const override { return false; }
  bool ModalState() const override { return modalState; }
  bool SpinnerActive() const override { return spinnerActive; }
  bool AreModalScreensWaiting() const override { return false; }
  Engine::Node* CurrentScreenTransform() const override { return currentScreen.Get(); }
  Engine::Node* CurrentQueuedPopupTransform() const override { return currentQueuedPopup.Get(); }
  Engine::Node* CurrentPopupOnTopTransform() const override { return currentPopupOnTop.Get(); }
  Engine::Node* LastNonQueuedPopupTransform() const override { return lastNonQueuedPopup.Get(); }
  std::string CurrentScreenId() const override { return currentScreenId; }
  std::string CurrentQueuedPopupId() const override { return currentQueuedPopupId; }
  bool IsShowingLoadingScreen() const override { return isShowingLoadingScreen; }
  bool IsPopupEnqueued(const std::string&) const override { return false; }

  // The exchange stores the new value and returns the old one, so listeners hear of real changes
  // only and already read the new state. From false, calls with true, true, false raise the event
  // twice.
  void SetModalState(bool isModal) {
    if (std::exchange(modalState, isModal) != isModal) ModalStateChanged.Raise(isModal);
  }

  Core::Ref<Engine::Camera> renderCamera;
  bool spinnerActive = false;
  bool isShowingLoadingScreen = false;
  std::string currentScreenId;
  std::string currentQueuedPopupId;
  Core::Ref<Engine::Node> currentScreen;
  Core::Ref<Engine::Node> currentQueuedPopup;
  Core::Ref<Engine::Node> currentPopupOnTop;
  Core::Ref<Engine::Node> lastNonQueuedPopup;

 private:
  bool modalState = false;
};

}  // namespace Plinth::ScreenManagement::Mocks
