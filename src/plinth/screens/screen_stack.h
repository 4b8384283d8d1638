// The implementation of the screen manager, the screen model and the popup service.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/popup_view.h"
#include "plinth/screens/screen_manager.h"

namespace Plinth::ScreenManagement {

// What the manager needs from the scene, moved into it on construction. TouchBlocker is required;
// the input system, the parent, the dark overlay, the preloaded screen and the loading screen
// prefab may be missing.
struct ScreenManagerConfig {
  Core::Ref<Engine::Camera> RenderCamera;
  // Switched off while screens and popups are being made.
  Core::Ref<Engine::Input> InputEventSystem;
  // Becomes the current screen in the constructor, without a load and without raising
  // ScreenLoaded.
  Core::Ref<Engine::Node> PreloadedInitialScreen;
  Core::Ref<Engine::Canvas> DarkOverlay;
  // Of the screen, the spinner and the loading screen. Popups stay at the top of the scene.
  Core::Ref<Engine::Node> Parent;
  // Matters only with a Parent: true keeps a screen's world position when it is attached, false
  // its local one.
  bool WorldPositionStays = false;
  std::string MultiUsePopup = "Canvas_UI_MultiusePopup";
  std::string SpinnerAssetName = "Canvas_UI_LoadingSpinner";
  // Used when ShowSpinner is given no text at all. An empty string that is passed on purpose is
  // shown as it is.
  std::string SpinnerDefaultText;
  // Also stands in for an id that the asset service does not know.
  std::string LoadingScreenAssetName = "Canvas_UI_GenericLoading";
  // The default loading screen, for when no bundle is loaded yet.
  Core::Own<Engine::Template> LoadingScreenPrefab;
  // Its sorting order at construction becomes the depth that BlockTouches uses.
  Core::Ref<Engine::Canvas> TouchBlocker;
};

// Keeps the one dark overlay just under the latest canvas that has asked for it.
class DarkOverlayLayers {
 public:
  // The refresh switches the overlay off at the start, since nothing has asked for it yet.
  explicit DarkOverlayLayers(Core::Ref<Engine::Canvas> overlay) : overlay(std::move(overlay)) { Refresh(); }

  // Equal orders are kept as separate requests, so each call needs a HideDarkOverlay of its own.
  void ShowDarkOverlay(int superiorOrderInLayer);
  // Takes back one request for that order, so that canvases may close in any sequence.
  void HideDarkOverlay(int superiorOrderInLayer);

 private:
  void Refresh();

  // May be missing; requests are then still recorded but nothing is drawn.
  Core::Ref<Engine::Canvas> overlay;
  // In the order of asking, the latest last.
  std::vector<int> requests;
};

// One object stands behind all three interfaces, so the model's getters read the very fields that
// the manager changes. Much of the work ends in callbacks: a call such as ShowScreen may return
// before its screen exists, and the getters describe what is up now, not what was asked for. The
// spinner is the exception, as it counts as active from the request on.
class ScreenManager final : public Core::Object,
                            public IScreenManager,
                            public IScreenModel,
                            public IPopupService {
 public:
  // The asset service, the container and the proxy are held by reference and must outlive the
  // manager.
  ScreenManager(AssetLoading::IAssetLoadingService& assets, Core::Container& container,
                Utils::IBackButtonProxy& backButtonProxy, ScreenManagerConfig config);

  void ShowScreen(const std::string& screenName) override;
  void ShowSpinner(std::optional<std::string> text = {}, Core::Action<> callback = {}) override;
  void HideSpinner() override;
  void BlockTouches() override;
  void AllowTouches() override;
  void BlockTouchesUpToDepth(int screenDepth) override;
  void AllowBackButtonTouch() override;
  void BlockBackButtonTouch() override;
  void ShowLoadingScreen(Core::Action<> completeCallback) override;
  void ShowLoadingScreen(const std::string& id, Core::Action<> completeCallback) override;
  void HideLoadingScreen() override;
  void AssignWorldCamera(Engine::Node& screen, bool force = false) override;

  Engine::Camera* RenderCamera() const override { return config.RenderCamera.Get(); }
  bool IsRetina() const override;
  // Only Android devices count as tablets.
  bool IsTablet() const override { return false; }
  bool ModalState() const override { return modalState; }
  bool SpinnerActive() const override { return spinnerActive; }
  bool AreModalScreensWaiting() const override { return !popupQueue.empty(); }
  // False while a loading screen's asset is still on its way; it turns true when the instance is
  // adopted.
  bool IsShowingLoadingScreen() const override { return static_cast<bool>(loadingScreen); }
  bool IsPopupEnqueued(const std::string& popupId) const override { return IsEnqueued(popupId); }
  Engine::Node* CurrentScreenTransform() const override { return currentScreen.Get(); }
  Engine::Node* CurrentQueuedPopupTransform() const override { return currentQueuedPopup.Get(); }
  Engine::Node* CurrentPopupOnTopTransform() const override;
  Engine::Node* LastNonQueuedPopupTransform() const override { return lastNonQueuedPopup.Get(); }
  std::string CurrentScreenId() const override { return currentScreenId; }
  std::string CurrentQueuedPopupId() const override { return currentQueuedPopupId; }

  void ShowMessageDialog(const std::string& title, const std::string& message,
                         MessageDialogOptions options = {}) override;
  void ShowYesNoDialog(const std::string& title, const std::string& message, const std::string& yesButtonText,
                       const std::string& noButtonText, YesNoDialogOptions options = {}) override;
  void ShowThreeOptionsDialog(const std::string& title, const std::string& message,
                              const std::string& smallButton1Text, const std::string& greenButtonText,
                              const std::string& smallButton2Text,
                              ThreeOptionsDialogOptions options = {}) override;
  void ShowContainerDialog(const std::string& title, const std::string& message,
                           const std::string& buttonText, Engine::Node* content,
                           ContainerDialogOptions options = {}) override;
  void ShowContainerDialog(const std::string& title, const std::string& message,
                           const std::string& yesButtonText, const std::string& noButtonText,
                           Engine::Node* content, YesNoDialogOptions options = {}) override;
  void ShowInputDialog(const std::string& title, InputDialogOptions options) override;
  void ShowModalScreen(const std::string& screenName, ModalScreenOptions options = {}) override;
  void CloseAllModalScreens() override;
  bool IsEnqueued(const std::string& screenName) const override;

 private:
  struct PopupQueueEntry {
    std::string Id;
    ModalScreenOptions Options;
  };

  // ShowSpinner fills in only the text and the callback, so its requests show both the spinner and
  // the dark overlay.
  struct SpinnerRequest {
    std::string text;
    bool showSpinnerObject = true;
    bool showDarkOverlay = true;
    Core::Action<> callback;
  };

  static int SortingOrderOf(const Engine::Node& screen);

  // A screen is put up in onInstantiation, while input is held; onReady is called once this
  // instance's hold has been released.
  void MakeInstance(const std::string& assetId, AssetLoading::InstanceCallback onReady,
                    AssetLoading::InstanceCallback onInstantiation);
  // Takes 1 to hold and -1 to release. The two must pair up, or input stays off or comes back too
  // early.
  void HoldInput(int change);
  void Place(Engine::Node& screen);
  void AdoptScreen(Engine::Node& screen, const std::string& screenId);
  // Removes the loading screen that was up and also the current screen.
  void AdoptLoadingScreen(Engine::Node& screen);
  Core::Routine CleanMemory();

  void RequestSpinner(SpinnerRequest request);
  // The instance may be null, or lack the spinner view; no spinner is kept then.
  void OnSpinnerMade(Engine::Node* instance);
  // Needs `spinner` to be set. The callback runs last, when the spinner and its text are in place.
  void PresentSpinner(const SpinnerRequest& request);

  void ShowDialog(MultiusePopUpParams dialog, bool enqueue, bool showSpinner, Core::Action<> shownCallback,
                  bool hasOwnDarkOverlay = false);
  void MakePopup(const PopupQueueEntry& entry);
  void SetUpPopup(Engine::Node& popup, const ModalScreenOptions& options);
  void OnPopupReady(const PopupQueueEntry& entry, Engine::Node* popup);
  void OnPopupClosed(Engine::Node* popup, const Core::Action<>& closedCallback);
  void ShowNextPopup();
  void SetModalState(bool isModal);

  AssetLoading::IAssetLoadingService& assets;
  Core::Container& container;
  Utils::IBackButtonProxy& backButtonProxy;
  // Must stay declared before the overlay and the default depth. Members are initialised in order
  // of declaration, and both of those read this one.
  ScreenManagerConfig config;
  DarkOverlayLayers darkOverlay;
  int defaultTouchBlockDepth = 0;
  // Instances being made through MakeInstance; input is on at zero or below.
  int nestedInputDisables = 0;
  // Counts the calls of ShowScreen.
  std::uint64_t screenRequests = 0;

  Core::Ref<Engine::Node> currentScreen;
  // Set together with `currentScreen`: the name passed to ShowScreen, or the node name of a
  // preloaded screen.
  std::string currentScreenId;
  Core::Ref<Engine::Node> loadingScreen;

  // Made on the first request, then kept and switched on and off.
  Core::Ref<LoadingSpinnerView> spinner;
  // True from an accepted request until the outro has ended, so also while the spinner is still
  // being made.
  bool spinnerActive = false;
  // Can be true while `spinnerActive` is false, if the spinner was hidden before it was made. It
  // prevents a second instance.
  bool loadingSpinner = false;
  // What to show once the spinner has been made.
  std::optional<SpinnerRequest> waitingSpinnerRequest;
  // The order under which the overlay was requested; empty when the spinner holds no such request.
  std::optional<int> spinnerOverlayOrder;

  bool modalState = false;
  int popupsBeingMade = 0;
  bool loadingQueuedPopup = false;
  std::deque<PopupQueueEntry> popupQueue;
  Core::Ref<Engine::Node> currentQueuedPopup;
  std::string currentQueuedPopupId;
  std::vector<Core::Ref<Engine::Node>> nonQueuedPopups;
  Core::Ref<Engine::Node> lastNonQueuedPopup;
};

}  // namespace Plinth::ScreenManagement
