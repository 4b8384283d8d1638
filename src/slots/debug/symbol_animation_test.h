// A hand test of how a tile's animation controller takes triggers in quick succession, triggers that its
// animator lacks, and the tile going to its pool and back.
#pragma once

#include <string>

#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "slots/tiles/tile_animators.h"

namespace Engine {
class Gui;
}

namespace Qor::Slots::Tiles {
class TileView;
}

namespace Qor::Slots::Debug {

// Drawn over the screen while it is active: a text area of what happened on the right, and the test buttons
// on the left.
class TileSymbolAnimationManualTest final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TileSymbolAnimationManualTest>& type);

  const std::string& Console() const { return console; }
  bool InPool() const { return inPool; }

  void Clean() { console.clear(); }
  void TogglePool();
  // The trigger, as a button sends it.
  void AnimateTrigger(const std::string& trigger);
  void StartTest(int test);

 private:
  void OnStart() override;
  void Draw(Engine::Gui& gui);
  void OnCompleted(Tiles::ITileView& tile, const std::string& name);
  Core::Routine AttentionThenStop();
  Core::Routine StopThenAttention();
  Core::Routine AttentionWaitThenPotential();
  Core::Routine AttentionFakeStopPotential();

  // Not read.
  Core::Ref<Engine::Node> pool;
  // The animated object's parent while it is in use.
  Core::Ref<Engine::Node> reel;
  Core::Ref<Engine::Animator> animator;
  // The tile that the animator shows, which the controller names in its events.
  Core::Ref<Tiles::TileView> tile;
  Core::Own<Tiles::TileAnimationController> _tileAnimationController;
  std::string console;
  // Not read.
  std::string oldState;
  std::string newState;
  std::string animationCompleted;
  bool inPool = false;
};

}  // namespace Qor::Slots::Debug
