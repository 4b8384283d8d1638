/*
 * Picks a result, replays a recorded fall that ends there, and adds spin, clicks and lit pegs to
 * it. Predictions and plays alike go through Weighted or Forced, which offer entries to Try until
 * the ball has a track for one. A started fall then runs on the ball's events: keyframes may lead
 * to Bounce, and the known result ends the subscriptions and lets OnUpdate slow the spin.
 * Predicting uses the same ball, spin and peg colours as playing, so it changes them too.
 */
#include "app/gilded_engine/whirlbox_playback.h"

#include <algorithm>
#include <cmath>

#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/math_util.h"
#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Qor::Modules::GildedEngine {

void WhirlboxChance::Describe(Core::TypeTable<WhirlboxChance>& type) {
  type.Field("chance", &WhirlboxChance::chance)
      .Field("rewardIndex", &WhirlboxChance::rewardIndex)
      .Field("autoNormalize", &WhirlboxChance::autoNormalize);
}

void WhirlboxPlayback::Describe(Core::TypeTable<WhirlboxPlayback>& type) {
  type.Base<Engine::Component>()
      .Field("ball", &WhirlboxPlayback::ball)
      .Field("playOnStart", &WhirlboxPlayback::playOnStart)
      .Field("rigged", &WhirlboxPlayback::rigged)
      .Field("chances", &WhirlboxPlayback::chances)
      .Field("spinSpeed", &WhirlboxPlayback::spinSpeed)
      .Field("litBumperColor", &WhirlboxPlayback::litBumperColor)
      .Field("lightBumperDistSq", &WhirlboxPlayback::lightBumperDistSq);
}

// Draws anew on each call, so unless the outcome is rigged a later Play may give another result.
std::int32_t WhirlboxPlayback::PredictResult() {
  return Weighted(Mode::Test);
}

std::int32_t WhirlboxPlayback::Play() {
  return Weighted(Mode::Start);
}

std::int32_t WhirlboxPlayback::PredictPredetermined(std::int32_t rewardIndex) {
  return Forced(Mode::Test, rewardIndex);
}

std::int32_t WhirlboxPlayback::PlayPredetermined(std::int32_t rewardIndex) {
  return Forced(Mode::Start, rewardIndex);
}

// Weights need not sum to 1. With chances 1, 2 and 1, a draw of 1.5 passes the first entry (sum 1)
// and stops at the second (sum 3); if that has no track, the third is tried, as 1.5 is below its
// sum of 4 too.
std::int32_t WhirlboxPlayback::Weighted(Mode mode) {
  if (rigged >= 0) return Forced(mode, rigged);
  float total = 0;
  for (const Chance& entry : chances) total += entry.chance;
  const float r = randomDraw ? randomDraw(total) : Core::SharedRandom().Range(0.f, total);
  float sum = 0;
  for (const Chance& entry : chances) {
    sum += entry.chance;
    if (r < sum && Try(mode, entry)) return entry.rewardIndex;
  }
  // A draw of the total itself, or past every entry that can play, takes the last one that can.
  for (auto entry = chances.rbegin(); entry != chances.rend(); ++entry) {
    if (Try(mode, *entry)) return entry->rewardIndex;
  }
  return -1;
}

// Sorts the member list itself, and the new order stays, so entries must be found by rewardIndex
// and not by position. With indexes 0 to 5 in order and a target of 3, the order tried is 3, 2, 4,
// 1, 5, 0; ties stay as they stood.
std::int32_t WhirlboxPlayback::Forced(Mode mode, std::int32_t rewardIndex) {
  const std::int32_t target = rigged >= 0 ? rigged : rewardIndex;
  std::ranges::stable_sort(chances, {},
                           [target](const Chance& entry) { return std::abs(entry.rewardIndex - target); });
  for (const Chance& entry : chances) {
    if (Try(mode, entry)) return entry.rewardIndex;
  }
  return -1;
}

bool WhirlboxPlayback::PredictWithSelectedChance(const Chance& chance) {
  if (!ball) return false;
  ball->SetEnabled(true);
  ResetExtraRotationSpeed();
  ResetPegColors();
  const std::int32_t wanted = chance.rewardIndex;
  const bool would =
      ball->WouldPlayTrackStartingNearCurrentTime([wanted](std::int32_t index) { return index == wanted; });
  // The ball ends up disabled whatever the answer, even if it was enabled before.
  ball->SetEnabled(false);
  return would;
}

bool WhirlboxPlayback::PlayWithSelectedChance(const Chance& chance) {
  if (!ball) return false;
  ball->SetEnabled(true);
  ResetExtraRotationSpeed();
  ResetPegColors();
  const std::int32_t wanted = chance.rewardIndex;
  if (!ball->PlayTrackStartingNearCurrentTime([wanted](std::int32_t index) { return index == wanted; }))
    return false;
  curResultIndex = wanted;
  lastKeyframeTime = ball->synchedTime();
  // Drops what is left of an earlier fall, so that one keyframe is not handled twice.
  Unsubscribe();
  keyframeSubscription = ball->onPlaybackKeyframe.Add(this, &WhirlboxPlayback::OnKeyframe);
  resultSubscription = ball->onResultKnown.Add(this, &WhirlboxPlayback::OnResultKnown);
  return true;
}

// Each entry takes the weight at its own rewardIndex: {0.2, 0.8} gives 0.8 to index 1 and 0 to
// index 2.
void WhirlboxPlayback::SetChances(const std::vector<float>& newChances) {
  float sum = 0;
  for (const float value : newChances) sum += value;
  if (newChances.empty() || sum <= 0) return;
  for (Chance& entry : chances) {
    const bool inside =
        entry.rewardIndex >= 0 && entry.rewardIndex < static_cast<std::int32_t>(newChances.size());
    entry.chance = inside ? newChances[static_cast<std::size_t>(entry.rewardIndex)] : 0;
  }
}

void WhirlboxPlayback::OnKeyframe(std::int32_t index) {
  if (!ball || !ball->data) return;
  const float t = ball->synchedTime();
  // Bounces are read from the spacing of keyframes: with a step of 0.02 s, one that comes 0.02 s
  // after the last is passed over and one 0.04 s after it counts.
  if (index > 0 && t > lastKeyframeTime + 1.5f * ball->data->simulationDeltaTime) Bounce();
  lastKeyframeTime = t;
}

void WhirlboxPlayback::Bounce() {
  Core::Random& random = Core::SharedRandom();
  Jukebox::Inst().PlaySFX("sfx_click", random.Range(1.45f, 1.5f));
  const float a = random.Range(0.f, 1.f);
  const float b = random.Range(0.f, 1.f);
  extraAngleSpeed = {0, spinSpeed * (1 - a * a), 0};
  if (b >= 0.5f) extraAngleSpeed = -extraAngleSpeed;
  if (!bumperHeads) return;
  const Engine::Vec3 at = ball->GetNode().Position();
  for (const BumperHead& peg : *bumperHeads) {
    const Engine::Vec2 gap = Engine::Vec2(peg.pos) - Engine::Vec2(at);
    // Squared distance in x and y, so the default 0.0676 is a reach of 0.26. Skipping lit pegs
    // also keeps the lit colour from being saved below as the original.
    if (glm::dot(gap, gap) >= lightBumperDistSq || !peg.r || peg.r->color == litBumperColor) continue;
    if (!origBumperHeadColor) origBumperHeadColor = peg.r->color;
    peg.r->color = litBumperColor;
  }
}

void WhirlboxPlayback::OnResultKnown(float time) {
  // With keyframes cut off, no new bounce can replace the spin that OnUpdate is easing out.
  Unsubscribe();
  onResultIndexHit.Raise(curResultIndex, time);
  slowingDown = true;
}

void WhirlboxPlayback::Unsubscribe() {
  keyframeSubscription.Cancel();
  resultSubscription.Cancel();
}

void WhirlboxPlayback::OnUpdate() {
  if (slowingDown && glm::dot(extraAngleSpeed, extraAngleSpeed) > 0.000001f)
    extraAngleSpeed = Easer::Towards(extraAngleSpeed, Engine::Vec3(0), 0.9f);
  if (ball) ball->SetExtraRotation(ball->extraRotation() + extraAngleSpeed * Core::Time().delta);
}

void WhirlboxPlayback::ResetExtraRotationSpeed() {
  slowingDown = false;
  extraAngleSpeed = {0, -spinSpeed, 0};
  if (ball) ball->lastZAngle = 0;
}

void WhirlboxPlayback::ResetPegColors() {
  if (!bumperHeads || !origBumperHeadColor) return;
  for (const BumperHead& peg : *bumperHeads) {
    if (peg.r && peg.r->color == litBumperColor) peg.r->color = *origBumperHeadColor;
  }
}

void WhirlboxPlayback::Stop() {
  if (!ball) return;
  ball->SetEnabled(false);
  ResetExtraRotationSpeed();
  ResetPegColors();
}

void WhirlboxPlayback::OnStart() {
  ResetExtraRotationSpeed();
  if (playOnStart) Play();
}

void WhirlboxPlayback::OnDestroy() {
  origBumperHeadColor.reset();
  Unsubscribe();
}

}  // namespace Qor::Modules::GildedEngine
