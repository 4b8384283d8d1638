// The game's own loading view, and the mediator that loads a screen's template when asked.
#pragma once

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
  static void Describe(Core::TypeTable<VBScreenLoadView>& type);

  void ToggleLoadingScreen(bool show);
  void SetProgress(float value);
  float Progress() const { return progress; }

  // What shows while loading, and the bar that fills.
  Core::Ref<Engine::Node> panel;
  Core::Ref<Engine::Node> bar;

 private:
  float progress = 0;
};

class VBScreenLoadMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<VBScreenLoadMediator>& type);
  void Init(VBScreenLoadView& newView, LoadScreenSignal& newLoadScreen, ScreenLoadedSignal& newScreenLoaded,
            MainGamePrefabLoadedSignal& newMainLoaded, MetaGamePrefabLoadedSignal& newMetaLoaded,
            IVideoBingoLoader& newLoader, CommonGameObjectRefs& newRefs, Core::Container& newContainer);

  void OnRegister() override;
  void Cleanup() override;

 private:
  void OnLoadScreen(ENUM_SCREEN_TYPE type);
  void OnLoaded(ENUM_SCREEN_TYPE type, Engine::Node& screen);

  VBScreenLoadView* loadView = nullptr;
  Core::Ref<LoadScreenSignal> loadScreen;
  Core::Ref<ScreenLoadedSignal> screenLoaded;
  Core::Ref<MainGamePrefabLoadedSignal> mainLoaded;
  Core::Ref<MetaGamePrefabLoadedSignal> metaLoaded;
  IVideoBingoLoader* loader = nullptr;
  CommonGameObjectRefs* refs = nullptr;
  Core::Ref<Core::Container> container;
};

}  // namespace com::qorgames::videobingo
