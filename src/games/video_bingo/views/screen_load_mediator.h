// The mediator of the game's loading view: it loads a screen's template when asked, and shows or hides the
// loading view.
#pragma once

#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/views/screen_load.h"

namespace com::qorgames::videobingo {

// Stands between the game's injected signals and VBScreenLoadView. Load, unload, initialize and
// toggle requests come in as signals; the longer ones run as routines, and the view's own on and
// off notices go out again as game signals. Both injection methods must have run before
// OnRegister, which uses the signals without testing them.
class VBScreenLoadMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] = "VBScreenLoadMediator-LoadingCoroutine";

  static void Describe(Core::TypeTable<VBScreenLoadMediator>& type);
  void Init(VBScreenLoadView& newView, LoadScreenSignal& newLoadScreen, ScreenLoadedSignal& newScreenLoaded,
            MainGamePrefabLoadedSignal& newMainLoaded, MetaGamePrefabLoadedSignal& newMetaLoaded,
            ToggleLoadingScreenSignal& newToggle, IVideoBingoLoader& newLoader, CommonGameObjectRefs& newRefs,
            Core::Container& newContainer);
  void InjectScreenSignals(UnloadActiveScreenSignal& unloadActiveScreen, InitLoadedScreen& initLoadedScreen,
                           OnLoadingScreenActive& onLoadingScreenActive,
                           OnLoadingScreenInactive& onLoadingScreenInactive);

  void OnRegister() override;
  void Cleanup() override;

  // Ignored for the screen that is loaded or loading.
  void OnLoadScreenSignal(ENUM_SCREEN_TYPE type);
  void OnPrefabInstanced(Engine::Node& instance, Engine::Node* screenParent);
  void OnInitLoadedScreen();
  void OnUnloadActiveScreenSignal();
  // Also names a screen that is still loading, so it doesn't prove that an instance exists; NONE
  // means that no screen is active.
  ENUM_SCREEN_TYPE ActiveScreenType() const { return activeScreenType; }

 private:
  Core::Routine LoadScreenRoutine(ENUM_SCREEN_TYPE type, bool unloadPrev);
  // Takes the reference by value, so the routine holds its own copy across its waits and can
  // notice that the node has gone.
  Core::Routine OnScreenLoaded(Core::Ref<Engine::Node> screenGo);
  Core::Routine UnloadActiveScreenRoutine();
  void OnToggle(bool show) { loadView->ToggleLoadingScreen(show); }
  // Passes the view's private notice on to the game-wide signal, so listeners elsewhere need no
  // pointer to the view.
  void OnViewActive() { onLoadingScreenActive->Dispatch(); }
  void OnViewInactive() { onLoadingScreenInactive->Dispatch(); }

  VBScreenLoadView* loadView = nullptr;
  Core::Ref<LoadScreenSignal> loadScreen;
  Core::Ref<ScreenLoadedSignal> screenLoaded;
  Core::Ref<MainGamePrefabLoadedSignal> mainLoaded;
  Core::Ref<MetaGamePrefabLoadedSignal> metaLoaded;
  Core::Ref<ToggleLoadingScreenSignal> toggle;
  Core::Ref<UnloadActiveScreenSignal> unloadActiveScreen;
  Core::Ref<InitLoadedScreen> initLoadedScreen;
  Core::Ref<OnLoadingScreenActive> onLoadingScreenActive;
  Core::Ref<OnLoadingScreenInactive> onLoadingScreenInactive;
  IVideoBingoLoader* loader = nullptr;
  CommonGameObjectRefs* refs = nullptr;
  Core::Ref<Core::Container> container;
  ENUM_SCREEN_TYPE activeScreenType = ENUM_SCREEN_TYPE::NONE;
  // Empty from an unload until the next instance is announced.
  Core::Ref<Engine::Node> loadedScreenObject;
};

}  // namespace com::qorgames::videobingo
