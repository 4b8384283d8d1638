/*
 * Drives one tile's animation controller from on-screen buttons, which send triggers singly or in
 * scripted runs, while a text console logs the tests started and the animations completed. OnStart
 * builds the controller and hooks the drawing; the triggers all go through AnimateTrigger, which
 * does nothing without a controller. The completion event also records the name that the waiting
 * test polls. Toggling the pool reparents the animated node and switches the same controller off
 * and on.
 */
#include "slots/debug/symbol_animation_test.h"

#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "engine/ui/gui.h"
#include "slots/tiles/tile_animation.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::Debug {

using Tiles::TileAnimationId;

namespace {

constexpr char kFakeTrigger[] = "FAKE";

}  // namespace

void TileSymbolAnimationManualTest::Describe(Core::TypeTable<TileSymbolAnimationManualTest>& type) {
  type.Base<Component>()
      .Field("pool", &TileSymbolAnimationManualTest::pool)
      .Field("reel", &TileSymbolAnimationManualTest::reel)
      .Field("animator", &TileSymbolAnimationManualTest::animator)
      .Field("tile", &TileSymbolAnimationManualTest::tile)
      .Method("Clean", &TileSymbolAnimationManualTest::Clean)
      .Method("TogglePool", &TileSymbolAnimationManualTest::TogglePool);
}

// The drawing is hooked before the check, so the buttons appear even without an animator or a
// tile; the controller then stays empty, and triggers and pool toggling do nothing.
void TileSymbolAnimationManualTest::OnStart() {
  Engine::Gui::Instance().Drawing.Add(this, &TileSymbolAnimationManualTest::Draw);
  if (!animator || !tile) return;
  _tileAnimationController = Core::Make<Tiles::TileAnimationController>(*tile, *animator);
  _tileAnimationController->Completed.Add(this, &TileSymbolAnimationManualTest::OnCompleted);
}

void TileSymbolAnimationManualTest::OnCompleted(Tiles::ITileView&, const std::string& name) {
  console += "Animation completed: " + name + "\n";
  animationCompleted = name;
}

// The flag flips last, so the branch sees the old state: the first press moves the node to the
// scene root and disables the controller, the second returns it to the reel and enables it.
void TileSymbolAnimationManualTest::TogglePool() {
  if (!animator || !_tileAnimationController) return;
  Engine::Node& animated = animator->GetNode();
  if (!inPool) {
    animated.SetParent(&Engine::Scene::Current().Root());
    _tileAnimationController->Reset();
    _tileAnimationController->Disable();
  } else {
    animated.SetParent(reel.Get());
    _tileAnimationController->Enable();
  }
  inPool = !inPool;
}

void TileSymbolAnimationManualTest::AnimateTrigger(const std::string& trigger) {
  if (_tileAnimationController) _tileAnimationController->Animate(trigger);
}

// The numbers match the buttons in Draw; others start nothing. A running test is not stopped
// first, so test 3 can still be waiting while another sends its triggers.
void TileSymbolAnimationManualTest::StartTest(int test) {
  switch (test) {
    case 1:
      StartRoutine(AttentionThenStop());
      break;
    case 2:
      StartRoutine(StopThenAttention());
      break;
    case 3:
      StartRoutine(AttentionWaitThenPotential());
      break;
    case 4:
      StartRoutine(AttentionFakeStopPotential());
      break;
    default:
      break;
  }
}

// Both triggers go out with no await between them, so the controller gets them in one frame. The
// closing await makes this function a coroutine.
Core::Routine TileSymbolAnimationManualTest::AttentionThenStop() {
  console += "TEST: ATTENTION - STOP 1f\n";
  AnimateTrigger(TileAnimationId::ATTENTION);
  AnimateTrigger(TileAnimationId::STOP);
  co_await Core::NextFrame();
}

Core::Routine TileSymbolAnimationManualTest::StopThenAttention() {
  console += "TEST: STOP - ATTENTION 1f\n";
  AnimateTrigger(TileAnimationId::STOP);
  AnimateTrigger(TileAnimationId::ATTENTION);
  co_await Core::NextFrame();
}

// Waits, without end, for the attention to complete.
Core::Routine TileSymbolAnimationManualTest::AttentionWaitThenPotential() {
  console += "TEST: ATTENTION - WAIT TO COMPLETE - POTENTIAL\n";
  AnimateTrigger(TileAnimationId::ATTENTION);
  while (animationCompleted != TileAnimationId::ATTENTION) co_await Core::NextFrame();
  AnimateTrigger(TileAnimationId::POTENTIAL_WIN);
  co_await Core::NextFrame();
}

Core::Routine TileSymbolAnimationManualTest::AttentionFakeStopPotential() {
  console += "TEST: ATTENTION - FAKE - STOP - POTENTIAL 1F\n";
  AnimateTrigger(TileAnimationId::ATTENTION);
  AnimateTrigger(kFakeTrigger);
  AnimateTrigger(TileAnimationId::STOP);
  AnimateTrigger(TileAnimationId::POTENTIAL_WIN);
  co_await Core::NextFrame();
}

void TileSymbolAnimationManualTest::Draw(Engine::Gui& gui) {
  // In a panel it draws only while the panel shows.
  const auto* canvas = GetNode().GetInParents<Engine::Canvas>();
  // Having no canvas among the parents does not hide the drawing; a disabled one does.
  if (!IsActiveAndEnabled() || (canvas != nullptr && !canvas->Enabled())) return;
  const Engine::Vec2 screen = gui.ScreenSize();
  // The log takes the right 60 percent: on a screen 1000 wide the box starts at 400 and its label
  // at 408, 584 wide, which leaves 8 on both sides.
  gui.Box({0.4f * screen.x, 0, 0.6f * screen.x, screen.y - 30});
  gui.Label({0.4f * screen.x + 8, 4, 0.6f * screen.x - 16, screen.y - 38}, console);
  if (gui.Button({0.4f * screen.x, screen.y - 30, 0.6f * screen.x, 30}, "CLEAN")) Clean();
  if (gui.Button({5, 5, 200, 30}, inPool ? "GET FROM POOL" : "SEND TO POOL")) TogglePool();
  if (gui.Button({5, 40, 200, 30}, "STOP")) AnimateTrigger(TileAnimationId::STOP);
  if (gui.Button({5, 75, 200, 30}, "FAKE TRIGGER")) AnimateTrigger(kFakeTrigger);
  if (gui.Button({5, 110, 200, 30}, "ATTENTION - STOP 1F")) StartTest(1);
  if (gui.Button({5, 145, 200, 30}, "STOP - ATTENTION 1F")) StartTest(2);
  if (gui.Button({5, 180, 200, 30}, "ATTENTIO - WAIT TO COMPLETE - POTENTIAL")) StartTest(3);
  if (gui.Button({5, 215, 200, 30}, "ATTENTION - FAKE - STOP - POTENTIAL 1F")) StartTest(4);
}

}  // namespace Qor::Slots::Debug
