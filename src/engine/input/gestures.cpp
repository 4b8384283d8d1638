/*
 * Recognises gestures from the raw pointer events of Input. The base class subscribes, decides at
 * the press whether to follow the touch, and passes it on as OnBegin, OnMove and OnEnd. The
 * subclasses reset their state in OnBegin, since one recogniser serves many touches, and measure
 * travel from the press in design pixels, so that thresholds feel alike on all screens.
 */
#include "engine/input/gestures.h"

#include <cmath>

#include "core/runtime.h"
#include "engine/input/input.h"

namespace Engine {
namespace {

// Distances are in design pixels.
constexpr float kTapSlack = 30;
constexpr double kTapSeconds = 0.5;
constexpr float kSwipeLength = 100;
constexpr double kSwipeSeconds = 0.5;
// The sine of 22.5 degrees, which gives the eight directions equal shares of the circle.
constexpr float kSwipeAxisShare = 0.383f;
constexpr float kCurveSegmentLength = 10;

}  // namespace

void GestureRecognizer::Start() {
  // Drops earlier subscriptions, so a second Start does not make each event arrive twice.
  Stop();
  Input& input = Input::Current();
  input.Pressed.Add({&listening, [this](const Pointer& pointer) { Press(pointer); }});
  input.Moved.Add({&listening, [this](const Pointer& pointer) { Move(pointer); }});
  input.Released.Add({&listening, [this](const Pointer& pointer) { Release(pointer); }});
}

void GestureRecognizer::Stop() {
  listening.Clear();
  // A gesture under way is dropped without OnEnd.
  tracking = false;
}

double GestureRecognizer::SecondsHeld() const {
  return Core::Time().unscaledSeconds - pressedAt;
}

Vec2 GestureRecognizer::Travel(const Pointer& pointer) {
  return (pointer.position - pointer.pressPosition) / Input::Current().PixelsPerUnit();
}

void GestureRecognizer::Press(const Pointer& pointer) {
  // Checked only here: a gesture that began inside the area may leave it.
  tracking = !area || area->Contains(pointer.position);
  pressedAt = Core::Time().unscaledSeconds;
  if (tracking) OnBegin(pointer);
}

void GestureRecognizer::Move(const Pointer& pointer) {
  if (tracking) OnMove(pointer);
}

void GestureRecognizer::Release(const Pointer& pointer) {
  if (std::exchange(tracking, false)) OnEnd(pointer);
}

void TapRecognizer::OnMove(const Pointer& pointer) {
  // Stays set for the rest of the touch, so coming back to the start does not make it a tap again.
  if (glm::length(Travel(pointer)) > kTapSlack) strayed = true;
}

void TapRecognizer::OnEnd(const Pointer& pointer) {
  if (!strayed && SecondsHeld() <= kTapSeconds) Recognized.Raise();
}

void SwipeRecognizer::OnMove(const Pointer& pointer) {
  const Vec2 travel = Travel(pointer);
  if (reported || glm::length(travel) < kSwipeLength || SecondsHeld() > kSwipeSeconds) return;
  reported = true;
  // At 30 degrees the heading is (0.87, 0.5), which sets right and up; at 10 degrees it is (0.98,
  // 0.17), which sets right alone.
  const Vec2 heading = Normalized(travel);
  Recognized.Raise({.left = heading.x<-kSwipeAxisShare, .right = heading.x> kSwipeAxisShare,
                    .up = heading.y > kSwipeAxisShare,
                    .down = heading.y < -kSwipeAxisShare});
}

void DragRecognizer::OnMove(const Pointer& pointer) {
  if (dragging) {
    Recognized.Raise(pointer.delta);
  } else if (glm::length(Travel(pointer)) > kTapSlack) {
    dragging = true;
    // The first report makes up for the slack, so the reports add up to the whole way from the
    // press.
    Recognized.Raise(pointer.position - pointer.pressPosition);
  }
}

void DragRecognizer::OnEnd(const Pointer& pointer) {
  if (dragging) Completed.Raise();
}

void CurveRecognizer::OnBegin(const Pointer& pointer) {
  lastPoint = Vec2(0);
  lastHeading.reset();
  unreportedTurn = 0;
  reported = false;
}

void CurveRecognizer::OnMove(const Pointer& pointer) {
  const Vec2 point = Travel(pointer);
  const Vec2 heading = point - lastPoint;
  // lastPoint stays put here, so small moves add up until they make a segment long enough to have
  // a steady direction.
  if (glm::length(heading) < kCurveSegmentLength) return;
  if (lastHeading) unreportedTurn += SignedAngle(*lastHeading, heading);
  lastPoint = point;
  lastHeading = heading;
  // With a step of 20, three turns of 8 degrees are reported as 24 at the third. Turns in opposite
  // directions cancel out.
  if (std::abs(unreportedTurn) < reportStep) return;
  reported = true;
  Recognized.Raise(std::exchange(unreportedTurn, 0));
}

void CurveRecognizer::OnEnd(const Pointer& pointer) {
  if (reported) Completed.Raise();
}

}  // namespace Engine
