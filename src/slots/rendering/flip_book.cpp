/*
 * Plays lists of sprites as flip-books and switches a symbol between its idle art and one of them.
 * FlipBookRenderer counts down the time of a frame, steps to the next sprite and raises Completed
 * at the end of a single play. FlipBookAnimator remembers the running flip-book in current,
 * listens for that event and passes it on under the flip-book's ID. Idle is hidden while a
 * flip-book is on and shown again when it stops.
 */
#include "slots/rendering/flip_book.h"

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Rendering {

void FlipBookRenderer::Describe(Core::TypeTable<FlipBookRenderer>& type) {
  type.Base<Engine::Component>()
      .Field("Sprites", &FlipBookRenderer::Sprites)
      .Field("FramesXSecond", &FlipBookRenderer::FramesXSecond)
      .Field("animate", &FlipBookRenderer::animate)
      .Field("loop", &FlipBookRenderer::loop)
      .Field("Paused", &FlipBookRenderer::Paused);
}

void FlipBookRenderer::PlayOnce(bool resetToFirstFrame) {
  endsOnFirstFrame = resetToFirstFrame;
  Play(Mode::Once);
}

void FlipBookRenderer::PlayLoop() {
  Play(Mode::Loop);
}

void FlipBookRenderer::Stop() {
  Reset();
  Show(0);
  mode = Mode::Idle;
}

void FlipBookRenderer::Reset() {
  spriteIndex = 0;
  // FramesXSecond must not be zero. At 30, a frame lasts a thirtieth of a second.
  frameLeft = 1 / FramesXSecond;
}

void FlipBookRenderer::OnCreate() {
  frameLeft = 1 / FramesXSecond;
  if (animate) mode = loop ? Mode::Loop : Mode::Once;
}

void FlipBookRenderer::OnUpdate() {
  if (Paused || mode == Mode::Idle) return;
  frameLeft -= Core::Time().delta;
  if (frameLeft > 0) return;
  // Adding keeps the overshoot, so the speed stays even. At 10 frames a second, 0.02 left and a
  // delta of 0.05 give -0.03, and the next frame gets 0.07.
  frameLeft += 1 / FramesXSecond;

  const int count = Core::Count(Sprites);
  const bool pastEnd = ++spriteIndex >= count;
  // With 4 sprites, index 4 is past the end: it becomes 0 in a loop or when the play ends on the
  // first frame, and otherwise 3. An empty list gets here after one frame's time, so a single play
  // of it still completes.
  if (pastEnd) spriteIndex = mode == Mode::Loop || endsOnFirstFrame ? 0 : count - 1;
  Show(spriteIndex);
  if (pastEnd && mode == Mode::Once) {
    // Idle is set before the event, so a play that a listener starts is not switched off again.
    mode = Mode::Idle;
    Completed.Raise(*this);
  }
}

void FlipBookRenderer::Play(Mode newMode) {
  Show(0);
  mode = newMode;
  Paused = false;
}

void FlipBookRenderer::Show(int index) {
  if (Core::HasIndex(Sprites, index)) GetNode().Require<Engine::Image>().sprite = Core::At(Sprites, index);
}

void FlipbookPair::Describe(Core::TypeTable<FlipbookPair>& type) {
  type.Field("ID", &FlipbookPair::ID).Field("animation", &FlipbookPair::animation);
}

void FlipBookAnimator::Describe(Core::TypeTable<FlipBookAnimator>& type) {
  type.Base<Engine::Component>()
      .Field("Idle", &FlipBookAnimator::Idle)
      .Field("animations", &FlipBookAnimator::animations);
}

void FlipBookAnimator::OnCreate() {
  for (const FlipbookPair& pair : animations) {
    // An ID listed twice would hide its second flip-book from the search in SwitchTo, and one
    // renderer may not serve two IDs.
    if (std::ranges::count(animations, pair.ID, &FlipbookPair::ID) > 1 ||
        std::ranges::count(animations, pair.animation, &FlipbookPair::animation) > 1) {
      throw std::invalid_argument("The flip-book of " + Core::EnumName(pair.ID) + " is listed twice");
    }
  }
  Idle->SetActive(true);
  for (const FlipbookPair& pair : animations) pair.animation->GetNode().SetActive(false);
}

void FlipBookAnimator::Animate(TileAnimation animationName) {
  FlipBookRenderer* renderer = SwitchTo(animationName);
  if (renderer == nullptr) {
    // The event is still raised, so that a caller waiting for it can go on. Idle is already
    // showing by then.
    Completed.Raise(animationName);
    return;
  }
  renderer->Completed.Add(this, &FlipBookAnimator::OnRendererCompleted);
  renderer->PlayOnce();
}

void FlipBookAnimator::LoopAnimation(TileAnimation animationName) {
  if (FlipBookRenderer* renderer = SwitchTo(animationName)) renderer->PlayLoop();
}

void FlipBookAnimator::StopAnimation() {
  // Current is emptied first, which makes a repeated stop do nothing.
  const Core::Ref<FlipBookRenderer> renderer = std::exchange(current.animation, nullptr);
  if (!renderer) return;
  Idle->SetActive(true);
  renderer->GetNode().SetActive(false);
  renderer->Stop();
  renderer->Completed.RemoveAll(this);
}

void FlipBookAnimator::Pause() {
  if (current.animation) current.animation->Paused = true;
}

void FlipBookAnimator::Resume() {
  if (current.animation) current.animation->Paused = false;
}

FlipBookRenderer* FlipBookAnimator::SwitchTo(TileAnimation animationName) {
  StopAnimation();
  const auto found = std::ranges::find(animations, animationName, &FlipbookPair::ID);
  if (found == animations.end()) return nullptr;
  current = *found;
  Idle->SetActive(false);
  // Playing does not rewind, so the flip-book is reset here before its node is turned on.
  current.animation->Reset();
  current.animation->GetNode().SetActive(true);
  return current.animation.Get();
}

void FlipBookAnimator::OnRendererCompleted() {
  const TileAnimation finished = current.ID;
  // Stopping comes before the event; the other way round, it would end an animation that a
  // listener had just started.
  StopAnimation();
  Completed.Raise(finished);
}

}  // namespace Qor::Slots::Rendering
