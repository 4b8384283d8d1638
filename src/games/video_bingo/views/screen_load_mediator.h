// The mediator of the game's loading view: it loads a screen's template when asked, and shows or hides the
// loading view.
#pragma once

#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/views/screen_load.h"

namespace com::qorgames::videobingo {

class VBScreenLoadMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<VBScreenLoadMediator>& type);
  void Init(VBScreenLoadView& newView, LoadScreenSignal& newLoadScreen, ScreenLoadedSignal& newScreenLoaded,
            MainGamePrefabLoadedSignal& newMainLoaded, MetaGamePrefabLoadedSignal& newMetaLoaded,
            ToggleLoadingScreenSignal& newToggle, IVideoBingoLoader& newLoader, CommonGameObjectRefs& newRefs,
            Core::Container& newContainer);

  void OnRegister() override;
  void Cleanup() override;

 private:
  void OnLoadScreen(ENUM_SCREEN_TYPE type);
  void OnLoaded(ENUM_SCREEN_TYPE type, Engine::Node& screen);
  void OnToggle(bool show) { loadView->ToggleLoadingScreen(show); }

  VBScreenLoadView* loadView = nullptr;
  Core::Ref<LoadScreenSignal> loadScreen;
  Core::Ref<ScreenLoadedSignal> screenLoaded;
  Core::Ref<MainGamePrefabLoadedSignal> mainLoaded;
  Core::Ref<MetaGamePrefabLoadedSignal> metaLoaded;
  Core::Ref<ToggleLoadingScreenSignal> toggle;
  IVideoBingoLoader* loader = nullptr;
  CommonGameObjectRefs* refs = nullptr;
  Core::Ref<Core::Container> container;
};

}  // namespace com::qorgames::videobingo
