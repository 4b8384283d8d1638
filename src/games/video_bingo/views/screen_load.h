// The game's own loading view, and the mediator that loads a screen's template when asked.
#pragma once

#include <algorithm>

#include "core/routine.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class IVideoBingoLoader;
class CommonGameObjectRefs;

class LoadScreenSignal final : public injection::Signal<ENUM_SCREEN_TYPE> {};
class ScreenLoadedSignal final : public injection::Signal<ENUM_SCREEN_TYPE> {};
class MainGamePrefabLoadedSignal final : public injection::Signal<Engine::Node*> {};
class MetaGamePrefabLoadedSignal final : public injection::Signal<Engine::Node*> {};

class VBScreenLoadView final : public VBSceneView {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] = "VBScreenLoadView-LoadingCoroutine";

  static void Describe(Core::TypeTable<VBScreenLoadView>& type);

  bool InitView() override;
  void Cleanup() override;
  // On: the bar starts from 0 and eases toward the targets. Off: it fills in half a second, holds half a
  // second, and the loading screen goes; the inactive signal follows every off request.
  void ToggleLoadingScreen(bool show);
  // Puts a screen's template under its container and stretches it over it.
  static void SetUpPrefabInstanceInScene(Engine::Node& gameObjectInstance, Engine::Node* screenParent);
  // The target that the bar eases toward.
  void SetProgress(float value) { latestProgressTarget = std::clamp(value, 0.0f, 1.0f); }
  float Progress() const { return progress; }

  Core::Own<injection::Signal<>> onLoadingScreenActive = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> onLoadingScreenInactive = Core::Make<injection::Signal<>>();
  float latestProgressTarget = 0;
  float currentProgress = 0;

  // What shows while loading, and the bar that fills.
  Core::Ref<Engine::Node> loadingScreen;
  Core::Ref<Engine::Node> loadingProgressBar;

 private:
  Core::Routine SmoothProgressUpdateRoutine(bool canTurnOffOnComplete);
  void RunProgress(bool canTurnOffOnComplete);
  void ShowBar(float value);

  float progress = 0;
  Core::Handle routine;
};

}  // namespace com::qorgames::videobingo
