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

}  // namespace com::qorgames::videobingo
