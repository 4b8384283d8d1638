// Tweens that run by themselves:
//
//   Tweens::Scale(node, Vec3(1), 0.3f).WithEase(Ease::OutBack).OnComplete({this, &View::OnShown});
//   Tweens::Delay(node, 2, {this, &View::Hide});
//   Tweens::Cancel(node);
#pragma once

#include <functional>
#include <vector>

#include "core/callback.h"
#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace Engine {

// Whether a cancelled tween still calls its completion callback.
enum class Completion { Skip, Run };

// One running tween. It ends with its owner, but goes on while a node is merely inactive. To control it later
// keep a Ref, which turns false when the tween is over.
class Tween final : public Core::Object {
 public:
  static constexpr int kForever = -1;

  // `begin` runs once when the delay is over; `apply` gets the eased progress of each frame.
  Tween(const Core::Object& owner, float seconds, std::function<void()> begin,
        std::function<void(float)> apply);

  // Linear unless given.
  Tween& WithEase(Ease newEase);
  Tween& WithCurve(Curve newCurve);
  Tween& WithDelay(float delaySeconds);
  // One ping-pong is there and back.
  Tween& WithLoop(Looping kind, int count = kForever);
  // Runs on while the game's time scale is 0.
  Tween& Unscaled();
  Tween& OnComplete(Core::Action<> callback);

  // Leaves the value where it is.
  void Cancel(Completion completion = Completion::Skip);
  bool BelongsTo(const Core::Object& object) const { return owner == &object; }

  bool paused = false;

 private:
  friend class TweenRunner;

  void Step();

  Core::Ref<const Core::Object> owner;
  float seconds;
  std::function<void()> begin;
  std::function<void(float)> apply;
  Core::Action<> completed;
  Ease ease = Ease::Linear;
  Curve curve;
  Looping looping = Looping::Once;
  int passes = 1;
  double elapsed = 0;
  bool unscaled = false;
};

// A point on a chain of cubic Bézier curves, given as start, control, control, end, control, control, end and
// so on. Equal steps of `progress` cover equal distances.
class BezierPath {
 public:
  // Throws unless the points make up whole curves.
  explicit BezierPath(std::vector<Vec3> points);
  // The smooth path that passes through each of at least two points in turn.
  static BezierPath Through(const std::vector<Vec3>& stops);

  Vec3 At(float progress) const;
  float Length() const { return distances.back(); }

 private:
  Vec3 AtParameter(float parameter) const;

  std::vector<Vec3> points;
  std::vector<float> distances;
};

// Each tween of a node is owned by the node, and starts from where the node is when its delay is over.
namespace Tweens {

Tween& Start(const Core::Object& owner, float seconds, std::function<void()> begin,
             std::function<void(float)> apply);

Tween& Delay(const Core::Object& owner, float seconds, Core::Action<> callback);

// For numbers, vectors and colours.
template <class T>
Tween& Value(const Core::Object& owner, T from, T to, float seconds,
             std::type_identity_t<Core::Action<T>> changed) {
  return Start(owner, seconds, {}, [=](float progress) { changed(LerpUnclamped(from, to, progress)); });
}

Tween& Move(Node& node, Vec3 worldPosition, float seconds);
Tween& MoveLocal(Node& node, Vec3 position, float seconds);
Tween& MoveLocalX(Node& node, float x, float seconds);
Tween& MoveLocalY(Node& node, float y, float seconds);
Tween& MoveAnchored(Node& node, Vec2 position, float seconds);
Tween& MoveAlong(Node& node, BezierPath worldPath, float seconds);
Tween& MoveAlongLocal(Node& node, BezierPath path, float seconds);
Tween& Scale(Node& node, Vec3 scale, float seconds);
Tween& Resize(Node& node, Vec2 size, float seconds);
// Takes the short way round on each axis.
Tween& Rotate(Node& node, Vec3 localEuler, float seconds);
// May be several turns.
Tween& RotateBy(Node& node, Vec3 degrees, float seconds);
// Fades the node's group, or else its graphic, or else a group that it adds.
Tween& Fade(Node& node, float alpha, float seconds);

void Cancel(const Core::Object& owner, Completion completion = Completion::Skip);
void SetPaused(const Core::Object& owner, bool paused);
bool IsRunning(const Core::Object& owner);

}  // namespace Tweens
}  // namespace Engine
