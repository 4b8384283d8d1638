/*
 * Switches between the game's screens behind a loading view. A load request shows the view and
 * starts a routine that removes the old screen, asks the loader for the new one and, once the
 * instance arrives, places it and announces it over two frames. Meanwhile the view's own routine
 * eases the bar toward the target that the mediator sets. Loading raises that target no higher
 * than 0.9; the view is hidden only when the toggle signal asks for it. activeScreenType and
 * loadedScreenObject are shared by the mediator's routines and can change while one of them waits.
 */
#include "games/video_bingo/views/screen_load.h"
#include "games/video_bingo/views/screen_load_mediator.h"

#include "engine/render/image.h"
#include "games/video_bingo/loader/video_bingo_loader.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

void VBScreenLoadView::Describe(Core::TypeTable<VBScreenLoadView>& type) {
  type.Base<VBSceneView>()
      .Field("loadingScreen", &VBScreenLoadView::loadingScreen)
      .Field("loadingProgressBar", &VBScreenLoadView::loadingProgressBar);
}

bool VBScreenLoadView::InitView() {
  return VBSceneView::InitView();
}

void VBScreenLoadView::Cleanup() {
  VBLog::LeaveBreadcrumb("[VBScreenLoad] : Cleanup ()");
  // Stopped before the rest is torn down, because the routine writes to the bar and the loading
  // screen on each step.
  routine.Cancel();
  // The named manager may not exist, since RunProgress falls back to the view's own host when the
  // coroutine manager isn't ready.
  if (CoroutineManager::IsReady() && CoroutineManager::HasManager(COROUTINES_MANAGER_NAME))
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
  VBSceneView::Cleanup();
}

// On the view's own routine host where the game has one.
void VBScreenLoadView::RunProgress(bool canTurnOffOnComplete) {
  // Both branches keep the handle in routine, so one Cancel works whichever host runs it.
  if (CoroutineManager::IsReady())
    routine = CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME,
                                               SmoothProgressUpdateRoutine(canTurnOffOnComplete));
  else
    routine = StartRoutine(SmoothProgressUpdateRoutine(canTurnOffOnComplete));
}

void VBScreenLoadView::ShowBar(float value) {
  // The value shown is recorded even when there is no bar or image to draw it; the closing fill
  // starts from it.
  progress = std::clamp(value, 0.0f, 1.0f);
  if (Engine::Image* image = loadingProgressBar ? loadingProgressBar->Get<Engine::Image>() : nullptr)
    image->fillAmount = progress;
}

void VBScreenLoadView::SetUpPrefabInstanceInScene(Engine::Node& gameObjectInstance,
                                                  Engine::Node* screenParent) {
  gameObjectInstance.SetActive(true);
  // Without a parent the instance stays where it is. Parenting comes before the lines below
  // because anchors, position and scale are relative to the parent.
  if (screenParent != nullptr) gameObjectInstance.SetParent(screenParent);
  // Anchors on opposite corners with no extra size make the instance exactly as large as its
  // parent.
  gameObjectInstance.SetAnchors({0, 0}, {1, 1});
  gameObjectInstance.SetExtraSize({0, 0});
  gameObjectInstance.SetLocalPosition(Engine::Vec3(0));
  gameObjectInstance.SetLocalScale(1);
}

void VBScreenLoadView::ToggleLoadingScreen(bool show) {
  // Two running routines would both move the bar, and a pending hide would switch off a screen
  // that has just been shown again.
  routine.Cancel();
  if (show) {
    if (loadingScreen) loadingScreen->SetActive(true);
    // Reset before the routine starts: a target of 1 left by the last hide would end the easing
    // loop at once.
    latestProgressTarget = 0;
    currentProgress = 0;
    ShowBar(0);
    RunProgress(false);
    onLoadingScreenActive->Dispatch();
  } else {
    // A target of 1 makes the routine skip the easing loop and go straight to the closing fill.
    latestProgressTarget = 1;
    RunProgress(true);
  }
}

Core::Routine VBScreenLoadView::SmoothProgressUpdateRoutine(bool canTurnOffOnComplete) {
  // 0.9 is the target set when the screen's instance arrives, so that arrival ends the easing.
  while (latestProgressTarget < 0.9f) {
    const float delta = Core::Runtime::Current().Time().delta;
    // Each frame covers a share of the distance left, so the bar slows as it nears the target.
    // With a target of 0.4, a bar at 0 and a frame of 0.05 s, the share is 0.01 and the bar moves
    // to 0.004. The share is capped at 1, so a very long frame can't overshoot.
    currentProgress +=
        (latestProgressTarget - currentProgress) * std::min(1.0f, std::max(0.0f, 0.2f * delta));
    ShowBar(currentProgress);
    co_await Core::NextFrame();
  }
  // After a show request the routine ends here with the loading screen still up; a later hide
  // request starts the closing fill.
  if (!canTurnOffOnComplete) co_return;
  const float start = progress;
  const float target = latestProgressTarget;
  // 2 * t turns half a second into 0 to 1. From 0.2 to a target of 1, the bar stands at 0.6 after
  // 0.25 s. The last frame may pass 0.5 s, and the cap holds it at the target.
  for (float t = 0; t < 0.5f;) {
    t += Core::Runtime::Current().Time().delta;
    ShowBar(start + std::min(1.0f, std::max(0.0f, 2 * t)) * (target - start));
    co_await Core::NextFrame();
  }
  ShowBar(target);
  co_await Core::Seconds(0.5f);
  // Switched off before the signal goes out, so listeners find the loading screen already
  // inactive.
  if (loadingScreen) loadingScreen->SetActive(false);
  onLoadingScreenInactive->Dispatch();
}

void VBScreenLoadMediator::Describe(Core::TypeTable<VBScreenLoadMediator>& type) {
  type.Base<VBSceneMediator>()
      .Inject(&VBScreenLoadMediator::Init)
      .Inject(&VBScreenLoadMediator::InjectScreenSignals);
}

void VBScreenLoadMediator::Init(VBScreenLoadView& newView, LoadScreenSignal& newLoadScreen,
                                ScreenLoadedSignal& newScreenLoaded,
                                MainGamePrefabLoadedSignal& newMainLoaded,
                                MetaGamePrefabLoadedSignal& newMetaLoaded,
                                ToggleLoadingScreenSignal& newToggle, IVideoBingoLoader& newLoader,
                                CommonGameObjectRefs& newRefs, Core::Container& newContainer) {
  loadView = &newView;
  loadScreen = &newLoadScreen;
  screenLoaded = &newScreenLoaded;
  mainLoaded = &newMainLoaded;
  metaLoaded = &newMetaLoaded;
  toggle = &newToggle;
  loader = &newLoader;
  refs = &newRefs;
  container = &newContainer;
}

void VBScreenLoadMediator::InjectScreenSignals(UnloadActiveScreenSignal& unload, InitLoadedScreen& init,
                                               OnLoadingScreenActive& active,
                                               OnLoadingScreenInactive& inactive) {
  unloadActiveScreen = &unload;
  initLoadedScreen = &init;
  onLoadingScreenActive = &active;
  onLoadingScreenInactive = &inactive;
}

// These listeners are added at registration, not at view initialization, so a load request is
// heard before the view's init signal has fired.
void VBScreenLoadMediator::OnRegister() {
  VBSceneMediator::OnRegister();
  using Self = VBScreenLoadMediator;
  loadView->onLoadingScreenActive->AddListener(this, &Self::OnViewActive);
  loadView->onLoadingScreenInactive->AddListener(this, &Self::OnViewInactive);
  toggle->AddListener(this, &Self::OnToggle);
  loadScreen->AddListener(this, &Self::OnLoadScreenSignal);
  initLoadedScreen->AddListener(this, &Self::OnInitLoadedScreen);
  unloadActiveScreen->AddListener(this, &Self::OnUnloadActiveScreenSignal);
}

void VBScreenLoadMediator::Cleanup() {
  using Self = VBScreenLoadMediator;
  loadedScreenObject = nullptr;
  // The view creates both signals together, so one test stands for the two.
  if (loadView != nullptr && loadView->onLoadingScreenActive) {
    loadView->onLoadingScreenActive->RemoveListener(this, &Self::OnViewActive);
    loadView->onLoadingScreenInactive->RemoveListener(this, &Self::OnViewInactive);
  }
  if (toggle) toggle->RemoveListener(this, &Self::OnToggle);
  if (loadScreen) loadScreen->RemoveListener(this, &Self::OnLoadScreenSignal);
  if (initLoadedScreen) initLoadedScreen->RemoveListener(this, &Self::OnInitLoadedScreen);
  if (unloadActiveScreen) unloadActiveScreen->RemoveListener(this, &Self::OnUnloadActiveScreenSignal);
  VBSceneMediator::Cleanup();
}

void VBScreenLoadMediator::OnLoadScreenSignal(ENUM_SCREEN_TYPE type) {
  if (type == activeScreenType) return;
  loadView->ToggleLoadingScreen(true);
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, LoadScreenRoutine(type, true));
  // Storing the new type before the start would make the unload look in the new screen's
  // container. Once stored, it makes a repeated request for the same screen return early.
  activeScreenType = type;
}

Core::Routine VBScreenLoadMediator::LoadScreenRoutine(ENUM_SCREEN_TYPE type, bool unloadPrev) {
  VBLog::LeaveBreadcrumb("[VBScreenLoad.LoadScreenRoutine] : Type = " + Core::EnumName(type));
  loadView->SetProgress(0);
  if (unloadPrev) co_await UnloadActiveScreenRoutine();
  // Set again because the unload leaves the type at NONE.
  activeScreenType = type;
  loadView->SetProgress(0.1f);
  Engine::Node* parent = refs->GetGameContainer(type);
  loadView->SetProgress(0.3f);
  // The callback carries the parent chosen here, so the instance goes into this screen's container
  // even if activeScreenType changes before the load ends.
  const PrefabLoaded onLoad{this,
                            [this, parent](Engine::Node& instance) { OnPrefabInstanced(instance, parent); }};
  if (type == ENUM_SCREEN_TYPE::META_GAME) {
    loader->LoadMetaGame(onLoad, parent, *container);
  } else if (type == ENUM_SCREEN_TYPE::MAIN_GAME) {
    loader->LoadMainGame(onLoad, parent, *container);
  }
  loadView->SetProgress(0.4f);
}

void VBScreenLoadMediator::OnPrefabInstanced(Engine::Node& instance, Engine::Node* screenParent) {
  loadView->SetProgress(0.9f);
  VBScreenLoadView::SetUpPrefabInstanceInScene(instance, screenParent);
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, OnScreenLoaded(&instance));
}

Core::Routine VBScreenLoadMediator::OnScreenLoaded(Core::Ref<Engine::Node> screenGo) {
  // The node can be destroyed during either wait, so the reference is tested again after each one.
  co_await Core::EndOfFrame();
  if (!screenGo) co_return;
  // Recorded first: the screen's set-up that the signal asks for runs on this instance.
  loadedScreenObject = screenGo;
  screenLoaded->Dispatch(activeScreenType);
  co_await Core::EndOfFrame();
  if (!screenGo) co_return;
  // Tests the type as it is after the wait: if an unload has set it to NONE meanwhile, neither
  // signal goes out.
  if (activeScreenType == ENUM_SCREEN_TYPE::META_GAME) metaLoaded->Dispatch(screenGo.Get());
  if (activeScreenType == ENUM_SCREEN_TYPE::MAIN_GAME) mainLoaded->Dispatch(screenGo.Get());
}

void VBScreenLoadMediator::OnInitLoadedScreen() {
  // A request with no screen loaded, or for a screen without an OrderedExecution component, does
  // nothing.
  if (!loadedScreenObject) return;
  if (auto* exec = loadedScreenObject->Get<OrderedExecution>()) exec->Init();
}

Core::Routine VBScreenLoadMediator::UnloadActiveScreenRoutine() {
  VBLog::LeaveBreadcrumb("UnloadVBAsset : activeType = " + Core::EnumName(activeScreenType));
  if (activeScreenType == ENUM_SCREEN_TYPE::NONE) co_return;
  // Copied because the signal handlers overwrite activeScreenType right after starting this
  // routine, while the steps below still need the old type.
  const ENUM_SCREEN_TYPE type = activeScreenType;
  Engine::Node* parent = refs->GetGameContainer(type);
  if (parent != nullptr && parent->ChildCount() > 0) {
    // Only the first child is removed, so a container is expected to hold one screen. It is hidden
    // now and destroyed a frame later, if it still exists then.
    Core::Ref<Engine::Node> child = &parent->Child(0);
    child->SetActive(false);
    co_await Core::NextFrame();
    if (child) child->Destroy();
  }
  loadedScreenObject = nullptr;
  // NONE has already returned above, so every type but META_GAME unloads the main game. The
  // instance is gone by now, so the loader isn't asked to unload under a live screen.
  type == ENUM_SCREEN_TYPE::META_GAME ? loader->UnloadMetaGame() : loader->UnloadMainGame();
  activeScreenType = ENUM_SCREEN_TYPE::NONE;
  co_await Core::NextFrame();
}

void VBScreenLoadMediator::OnUnloadActiveScreenSignal() {
  VBLog::LeaveBreadcrumb("[VBScreenLoadMediator]: OnUnloadScreenSignal : Type" +
                         Core::EnumName(activeScreenType));
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, UnloadActiveScreenRoutine());
  // With the type back at NONE, a new request for the same screen is not ignored.
  activeScreenType = ENUM_SCREEN_TYPE::NONE;
}

}  // namespace com::qorgames::videobingo
