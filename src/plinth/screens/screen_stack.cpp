// Screens, loading screens, the spinner and touch blocking. The manager's popups are in popup_queue.cpp.
#include "plinth/screens/screen_stack.h"

#include <algorithm>

#include "core/routine.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/content/bundle.h"
#include "engine/render/renderer.h"
#include "plinth/utils/runtime_handlers.h"

namespace Plinth::ScreenManagement {

void DarkOverlayLayers::ShowDarkOverlay(int superiorOrderInLayer) {
  requests.push_back(superiorOrderInLayer);
  Refresh();
}

// Removes the newest request for that order and ignores an order that was not asked for. A reverse
// iterator's base() is one element further on, hence the std::next. With {5, 9, 5}, hiding 5
// leaves {5, 9} and puts the overlay at 8.
void DarkOverlayLayers::HideDarkOverlay(int superiorOrderInLayer) {
  const auto request = std::find(requests.rbegin(), requests.rend(), superiorOrderInLayer);
  if (request != requests.rend()) requests.erase(std::next(request).base());
  Refresh();
}

void DarkOverlayLayers::Refresh() {
  if (!overlay) return;
  overlay->GetNode().SetActive(!requests.empty());
  // The latest request decides, not the highest: {9, 5} puts the overlay at 4.
  if (!requests.empty()) overlay->sortingOrder = requests.back() - 1;
}

// The blocker's own sorting order is read here, before BlockTouchesUpToDepth can overwrite it.
// TouchBlocker is used without a check and must be set. A preloaded screen becomes the current
// one, with its node name as its id.
ScreenManager::ScreenManager(AssetLoading::IAssetLoadingService& assets, Core::Container& container,
                             Utils::IBackButtonProxy& backButtonProxy, ScreenManagerConfig settings)
    : assets(assets),
      container(container),
      backButtonProxy(backButtonProxy),
      config(std::move(settings)),
      darkOverlay(config.DarkOverlay),
      defaultTouchBlockDepth(config.TouchBlocker->sortingOrder) {
  AllowTouches();
  if (config.Parent) config.Parent->SetActive(true);
  if (Engine::Node* initial = config.PreloadedInitialScreen.Get()) AdoptScreen(*initial, initial->name);
}

int ScreenManager::SortingOrderOf(const Engine::Node& screen) {
  const auto* canvas = screen.Get<Engine::Canvas>();
  return canvas != nullptr ? canvas->sortingOrder : 0;
}

bool ScreenManager::IsRetina() const {
  constexpr float kRetinaDotsPerInch = 320;
  const Engine::Window* window =
      config.InputEventSystem ? config.InputEventSystem->GetRenderer().GetWindow() : nullptr;
  // False also when there is no input system or window. The limit itself does not count: 320 gives
  // false, 321 gives true.
  return window != nullptr && window->Density() > kRetinaDotsPerInch;
}

// Input is held only once the asset service, which throws for an unknown id, has taken the request.
void ScreenManager::MakeInstance(const std::string& assetId, AssetLoading::InstanceCallback onReady,
                                 AssetLoading::InstanceCallback onInstantiation) {
  const auto release = [this, onReady](Engine::Node* instance) {
    // The hold ends before the callback runs, so onReady finds input on again unless another
    // instance is still being made.
    HoldInput(-1);
    onReady(instance);
  };
  assets.InstantiatePrefab(assetId, {this, release}, onInstantiation);
  HoldInput(1);
}

// Counts overlapping holds. Two loads take the count 1, 2, 1, 0, and input returns only at the
// last step. A release that arrives before its own hold gives -1 and then 0, which leaves input
// on.
void ScreenManager::HoldInput(int change) {
  nestedInputDisables += change;
  if (config.InputEventSystem) config.InputEventSystem->SetEnabled(nestedInputDisables <= 0);
}

void ScreenManager::AssignWorldCamera(Engine::Node& screen, bool force) {
  auto* canvas = screen.Get<Engine::Canvas>();
  if (canvas != nullptr && (force || !canvas->worldCamera)) canvas->worldCamera = config.RenderCamera;
}

// The camera is assigned even when there is no parent to move the screen to.
void ScreenManager::Place(Engine::Node& screen) {
  AssignWorldCamera(screen);
  if (!config.Parent) return;
  screen.SetParent(config.Parent.Get(),
                   config.WorldPositionStays ? Engine::Keep::World : Engine::Keep::Local);
}

// A screen asked for while an earlier one is still on its way takes that one's place: the earlier one is not
// put up if it is not up yet, and only the later is announced, so that whoever waits for a screen is
// told of the screen that it asked for.
void ScreenManager::ShowScreen(const std::string& screenName) {
  CloseAllModalScreens();
  const std::uint64_t request = ++screenRequests;
  const auto ready = [this, request] {
    Core::StartRoutine(this, CleanMemory());
    if (request == screenRequests) ScreenLoaded.Raise();
  };
  const auto adopt = [this, screenName, request](Engine::Node* screen) {
    // If A is request 1 and B is request 2, an A that is instantiated after B was asked for finds
    // 1 != 2 and is destroyed, leaving the current screen alone.
    if (request != screenRequests) return assets.DestroyInstance(*screen);
    AdoptScreen(*screen, screenName);
  };
  MakeInstance(screenName, {this, ready}, {this, adopt});
}

void ScreenManager::AdoptScreen(Engine::Node& screen, const std::string& screenId) {
  // Has to come before the assignment, which replaces the reference to the old screen.
  if (currentScreen) assets.DestroyInstance(*currentScreen);
  currentScreen = screen;
  currentScreenId = screenId;
  Place(screen);
}

// With a prefab, all of this happens before the call returns, the callback included. Without one,
// the configured asset is loaded and the callback comes later, unless that screen is already up.
void ScreenManager::ShowLoadingScreen(Core::Action<> completeCallback) {
  if (!config.LoadingScreenPrefab) {
    ShowLoadingScreen(config.LoadingScreenAssetName, completeCallback);
    return;
  }
  AdoptLoadingScreen(config.LoadingScreenPrefab->Instantiate(nullptr, &container));
  completeCallback();
}

void ScreenManager::ShowLoadingScreen(const std::string& id, Core::Action<> completeCallback) {
  const std::string& assetId = assets.AssetExists(id) ? id : config.LoadingScreenAssetName;
  // A loading screen whose name contains the id counts as the one asked for, so it stays up and
  // the callback runs at once.
  if (loadingScreen && Core::Contains(loadingScreen->name, assetId)) {
    completeCallback();
  } else if (config.LoadingScreenPrefab && !assets.AssetExists(assetId)) {
    // The two overloads cannot call each other endlessly: this one hands over only when a prefab
    // exists, the other only when none does.
    ShowLoadingScreen(completeCallback);
  } else {
    const auto adopt = [this, completeCallback](Engine::Node* screen) {
      // A missing instance is not adopted, but the callback still runs, so the caller is not left
      // waiting.
      if (screen != nullptr) AdoptLoadingScreen(*screen);
      completeCallback();
    };
    MakeInstance(assetId, {this, adopt},
                 {this, [this](Engine::Node* screen) { AssignWorldCamera(*screen); }});
  }
}

void ScreenManager::AdoptLoadingScreen(Engine::Node& screen) {
  // Read first, because HideLoadingScreen resets the reference. Memory is cleaned only if
  // something was replaced.
  const bool replaces = loadingScreen || currentScreen;
  HideLoadingScreen();
  loadingScreen = screen;
  if (currentScreen) assets.DestroyInstance(*currentScreen);
  Place(screen);
  if (replaces) Core::StartRoutine(this, CleanMemory());
}

// Once the screen that went has been destroyed, at the end of this frame and the next, the assets that only
// its bundles still held are let go: its pictures' textures, its sounds and its files.
Core::Routine ScreenManager::CleanMemory() {
  co_await Core::EndOfFrame();
  co_await Core::EndOfFrame();
  Engine::ReleaseUnusedAssets();
}

void ScreenManager::HideLoadingScreen() {
  if (!loadingScreen) return;
  // Switched off, so that the progress tasks no longer find its bar in this frame.
  loadingScreen->SetActive(false);
  assets.DestroyInstance(*loadingScreen);
  // Makes IsShowingLoadingScreen false right away, whenever the node itself goes.
  loadingScreen.Reset();
}

void ScreenManager::ShowSpinner(std::optional<std::string> text, Core::Action<> callback) {
  RequestSpinner({.text = text.value_or(config.SpinnerDefaultText), .callback = std::move(callback)});
}

void ScreenManager::RequestSpinner(SpinnerRequest request) {
  if (spinnerActive || IsShowingLoadingScreen()) return;
  if (spinner) {
    spinnerActive = true;
    PresentSpinner(request);
    return;
  }
  // After show, hide and show again while the spinner is being made, the instance already on its
  // way serves the new request.
  if (!loadingSpinner)
    assets.InstantiatePrefab(config.SpinnerAssetName, {this, &ScreenManager::OnSpinnerMade});
  loadingSpinner = true;
  spinnerActive = true;
  waitingSpinnerRequest = std::move(request);
}

// The request is gone if HideSpinner ran in the meantime; the spinner is then kept, switched off,
// for later use. Without a usable instance everything is reset, so the next request tries again.
void ScreenManager::OnSpinnerMade(Engine::Node* instance) {
  loadingSpinner = false;
  const std::optional<SpinnerRequest> request = std::exchange(waitingSpinnerRequest, std::nullopt);
  spinner = instance != nullptr ? instance->Get<LoadingSpinnerView>() : nullptr;
  spinnerActive = spinner && request;
  if (!spinner) return;
  Place(*instance);
  if (request) {
    PresentSpinner(*request);
  } else {
    instance->SetActive(false);
  }
}

void ScreenManager::PresentSpinner(const SpinnerRequest& request) {
  if (request.showDarkOverlay) {
    // Remembered because HideSpinner must give back exactly this order, even if the canvas has
    // changed its own since.
    spinnerOverlayOrder = SortingOrderOf(spinner->GetNode());
    darkOverlay.ShowDarkOverlay(*spinnerOverlayOrder);
  }
  spinner->GetNode().SetActive(request.showSpinnerObject);
  spinner->SetText(request.text);
  request.callback();
}

void ScreenManager::HideSpinner() {
  if (!spinnerActive) return;
  if (const auto order = std::exchange(spinnerOverlayOrder, std::nullopt))
    darkOverlay.HideDarkOverlay(*order);
  if (spinner) {
    // The spinner stays active until its outro has ended, so a request made during the outro is
    // dropped.
    spinner->Hide({this, [this] { spinnerActive = false; }});
  } else {
    // Not made yet: with the request gone, OnSpinnerMade switches the new instance off.
    waitingSpinnerRequest.reset();
    spinnerActive = false;
  }
}

// Puts the blocker back at its default depth. If that is 100 and BlockTouchesUpToDepth(40) came
// before, this call raises it from 40 to 100.
void ScreenManager::BlockTouches() {
  BlockBackButtonTouch();
  BlockTouchesUpToDepth(defaultTouchBlockDepth);
}

void ScreenManager::BlockTouchesUpToDepth(int screenDepth) {
  config.TouchBlocker->sortingOrder = screenDepth;
  config.TouchBlocker->SetEnabled(true);
}

// The blocker keeps no count: one call switches it off, however many blocks came before. Its depth
// stays as last set.
void ScreenManager::AllowTouches() {
  config.TouchBlocker->SetEnabled(false);
  AllowBackButtonTouch();
}

void ScreenManager::AllowBackButtonTouch() {
  backButtonProxy.Allow();
}

void ScreenManager::BlockBackButtonTouch() {
  backButtonProxy.Block();
}

}  // namespace Plinth::ScreenManagement
