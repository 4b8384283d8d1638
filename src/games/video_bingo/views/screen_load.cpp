#include "games/video_bingo/views/screen_load.h"
#include "games/video_bingo/views/screen_load_mediator.h"

#include "engine/render/image.h"
#include "games/video_bingo/loader/video_bingo_loader.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

void VBScreenLoadView::Describe(Core::TypeTable<VBScreenLoadView>& type) {
  type.Base<VBSceneView>().Field("panel", &VBScreenLoadView::panel).Field("bar", &VBScreenLoadView::bar);
}

bool VBScreenLoadView::InitView() {
  return VBSceneView::InitView();
}

void VBScreenLoadView::Cleanup() {
  VBLog::LeaveBreadcrumb("[VBScreenLoad] : Cleanup ()");
  routine.Cancel();
  VBSceneView::Cleanup();
}

void VBScreenLoadView::ShowBar(float value) {
  progress = std::clamp(value, 0.0f, 1.0f);
  if (Engine::Image* image = bar ? bar->Get<Engine::Image>() : nullptr) image->fillAmount = progress;
}

void VBScreenLoadView::ToggleLoadingScreen(bool show) {
  routine.Cancel();
  if (show) {
    if (panel) panel->SetActive(true);
    latestProgressTarget = 0;
    currentProgress = 0;
    ShowBar(0);
    routine = StartRoutine(SmoothProgressUpdateRoutine(false));
    onLoadingScreenActive->Dispatch();
  } else {
    latestProgressTarget = 1;
    routine = StartRoutine(SmoothProgressUpdateRoutine(true));
  }
}

Core::Routine VBScreenLoadView::SmoothProgressUpdateRoutine(bool canTurnOffOnComplete) {
  while (latestProgressTarget < 0.9f) {
    const float delta = Core::Runtime::Current().Time().delta;
    currentProgress +=
        (latestProgressTarget - currentProgress) * std::min(1.0f, std::max(0.0f, 0.2f * delta));
    ShowBar(currentProgress);
    co_await Core::NextFrame();
  }
  if (!canTurnOffOnComplete) co_return;
  const float start = progress;
  const float target = latestProgressTarget;
  for (float t = 0; t < 0.5f;) {
    t += Core::Runtime::Current().Time().delta;
    ShowBar(start + std::min(1.0f, std::max(0.0f, 2 * t)) * (target - start));
    co_await Core::NextFrame();
  }
  ShowBar(target);
  co_await Core::Seconds(0.5f);
  if (panel) panel->SetActive(false);
  onLoadingScreenInactive->Dispatch();
}

void VBScreenLoadMediator::Describe(Core::TypeTable<VBScreenLoadMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&VBScreenLoadMediator::Init);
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

void VBScreenLoadMediator::OnRegister() {
  VBSceneMediator::OnRegister();
  loadScreen->AddListener(this, &VBScreenLoadMediator::OnLoadScreen);
  toggle->AddListener(this, &VBScreenLoadMediator::OnToggle);
}

void VBScreenLoadMediator::Cleanup() {
  if (loadScreen) loadScreen->RemoveListener(this, &VBScreenLoadMediator::OnLoadScreen);
  if (toggle) toggle->RemoveListener(this, &VBScreenLoadMediator::OnToggle);
  VBSceneMediator::Cleanup();
}

void VBScreenLoadMediator::OnLoadScreen(ENUM_SCREEN_TYPE type) {
  if (type != ENUM_SCREEN_TYPE::MAIN_GAME && type != ENUM_SCREEN_TYPE::META_GAME) return;
  VBLog::LeaveBreadcrumb("[VBScreenLoadMediator]: LoadScreen " + Core::EnumName(type));
  loadView->ToggleLoadingScreen(true);
  loadView->SetProgress(0.1f);
  const PrefabLoaded onLoad{this, [this, type](Engine::Node& screen) { OnLoaded(type, screen); }};
  loadView->SetProgress(0.3f);
  if (type == ENUM_SCREEN_TYPE::MAIN_GAME) {
    loader->LoadMainGame(onLoad, refs->GetGameContainer(type), *container);
  } else {
    loader->LoadMetaGame(onLoad, refs->GetGameContainer(type), *container);
  }
  loadView->SetProgress(0.4f);
}

void VBScreenLoadMediator::OnLoaded(ENUM_SCREEN_TYPE type, Engine::Node& screen) {
  screenLoaded->Dispatch(type);
  if (type == ENUM_SCREEN_TYPE::MAIN_GAME) {
    mainLoaded->Dispatch(&screen);
  } else {
    metaLoaded->Dispatch(&screen);
  }
}

}  // namespace com::qorgames::videobingo
