#pragma once

#include <vector>

#include "core/event.h"
#include "engine/render/image.h"
#include "slots/game_integration/pause.h"
#include "slots/tiles/tile_animation.h"

namespace Qor::Slots::Rendering {

// Shows frames on its node's image, and never advances by more than one in a frame of the game.
class FlipBookRenderer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FlipBookRenderer>& type);

  // Neither of these two rewinds; Reset does.
  void PlayOnce(bool resetToFirstFrame = true);
  void PlayLoop();
  void Stop();
  void Reset();

  Core::Event<FlipBookRenderer&> Completed;
  std::vector<Core::Own<Engine::Sprite>> Sprites;
  float FramesXSecond = 30;
  // Whether it plays as soon as it is created, and whether that play loops.
  bool animate = false;
  bool loop = false;
  bool Paused = false;

 private:
  enum class Mode { Idle, Once, Loop };

  void OnCreate() override;
  void OnUpdate() override;
  void Play(Mode newMode);
  void Show(int index);

  Mode mode = Mode::Idle;
  int spriteIndex = 0;
  float frameLeft = 0;
  bool endsOnFirstFrame = false;
};

struct FlipbookPair {
  static void Describe(Core::TypeTable<FlipbookPair>& type);

  TileAnimation ID = TileAnimation::ATTENTION;
  Core::Ref<FlipBookRenderer> animation;
};

// Shows either a symbol's idle art or one of its flip-books.
class FlipBookAnimator final : public Engine::Component, public GameIntegration::IPausable {
 public:
  static void Describe(Core::TypeTable<FlipBookAnimator>& type);

  // Completes at once when there is no such flip-book.
  void Animate(TileAnimation animationName);
  // A loop reports no completion, and nor does an animation that is stopped.
  void LoopAnimation(TileAnimation animationName);
  void StopLoopAnimation() { StopAnimation(); }
  void StopAnimation();
  void Pause() override;
  void Resume() override;

  Core::Ref<Engine::Node> Idle;
  std::vector<FlipbookPair> animations;
  Core::Event<TileAnimation> Completed;

 private:
  void OnCreate() override;
  FlipBookRenderer* SwitchTo(TileAnimation animationName);
  void OnRendererCompleted();

  FlipbookPair current;
};

}  // namespace Qor::Slots::Rendering
