/*
 * Changes values over time, on scene nodes or through callbacks. The functions at the end build a
 * pair of closures, one that reads the starting value and one that applies progress, and hand them
 * to the runner, which owns the tween. The runner steps its tweens in the Animate phase: a tween
 * counts off its delay, runs its begin closure once, then applies eased progress until its passes
 * are done. Ending a tween only retires it; the runner drops it from the list after the round, so
 * callbacks may start or cancel tweens at any point.
 */
#include "engine/animation/tweens.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/runtime.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"

namespace Engine {

// Owns and steps the tweens of the process.
class TweenRunner final : public Core::Object {
 public:
  TweenRunner() { Core::Runtime::Current().On(Core::Phase::Animate).Add(this, &TweenRunner::Step); }

  static TweenRunner& Current() { return Core::Runtime::Current().Local<TweenRunner>(); }

  // Tweens that `visit` starts are not visited.
  template <class Visitor>
  void ForEach(const Visitor& visit) {
    // Goes by index with the count fixed beforehand, because a visit may start a tween and make
    // the vector reallocate, which would break iterators.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
      if (tweens[i]->IsAlive()) visit(*tweens[i]);
    }
  }

  std::vector<Core::Own<Tween>> tweens;

 private:
  void Step() {
    ForEach([](Tween& tween) {
      // A tween that throws is cancelled without its completion callback, so that it cannot throw
      // again each frame, and the others still get their step.
      if (!Core::Guarded([&] { tween.Step(); })) tween.Cancel();
    });
    // Only here do tweens leave the list. Erasing during the round would shift the indices that
    // ForEach relies on.
    std::erase_if(tweens, [](const Core::Own<Tween>& tween) { return !tween->IsAlive(); });
  }
};

Tween::Tween(const Core::Object& owner, float seconds, std::function<void()> begin,
             std::function<void(float)> apply)
    : owner(owner), seconds(seconds), begin(std::move(begin)), apply(std::move(apply)) {}

Tween& Tween::WithEase(Ease newEase) {
  ease = newEase;
  return *this;
}

Tween& Tween::WithCurve(Curve newCurve) {
  curve = std::move(newCurve);
  return *this;
}

Tween& Tween::WithDelay(float delaySeconds) {
  // Time below zero is the delay. With 0.5 seconds and frames of 0.2, elapsed goes -0.3, -0.1,
  // 0.1, so the tween begins on the third frame, already 0.1 seconds in.
  elapsed = -delaySeconds;
  return *this;
}

Tween& Tween::WithLoop(Looping kind, int count) {
  looping = kind;
  // Three ping-pongs make 6 passes. Forever stays negative when doubled, and Step takes any
  // negative number as endless.
  passes = kind == Looping::Once ? 1 : count * (kind == Looping::PingPong ? 2 : 1);
  return *this;
}

Tween& Tween::Unscaled() {
  unscaled = true;
  return *this;
}

Tween& Tween::OnComplete(Core::Action<> callback) {
  completed = std::move(callback);
  return *this;
}

void Tween::Cancel(Completion completion) {
  // The callback is taken out first and called last, so the tween is already over when it runs.
  const Core::Action<> callback = completed.Take();
  Retire();
  if (completion == Completion::Run) callback();
}

void Tween::Step() {
  // The owner is tested before anything else, since the closures may hold plain references to it.
  // A paused tween ends with its owner too.
  if (!owner) return Cancel();
  if (paused) return;
  elapsed += unscaled ? Core::Time().unscaledDelta : Core::Time().delta;
  if (elapsed < 0) return;
  if (begin) std::exchange(begin, nullptr)();

  // A ping-pong of 0.3 seconds run twice has 4 passes and is over at 1.2 seconds, less the
  // tolerance. Its last pass leads back, so it ends on progress 0.
  const bool isOver = passes >= 0 && elapsed >= double{seconds} * passes - kTimeTolerance;
  const float endProgress = looping == Looping::PingPong ? 0 : 1;
  const float progress =
      isOver || seconds <= 0 ? endProgress : LoopedTime(elapsed, seconds, looping) / seconds;
  // A curve with keys takes the place of the ease.
  if (apply) apply(curve.keys.empty() ? Eased(ease, progress) : curve.Evaluate(progress));
  if (isOver) Cancel(Completion::Run);
}

namespace {

constexpr int kSamplesPerCurve = 32;

// Tweens what `get` reads at the start to what `target` makes of that.
template <class Get, class Set, class Target>
Tween& TweenFromCurrent(Node& node, float seconds, Get get, Set set, Target target) {
  using T = std::invoke_result_t<Get, Node&>;
  // The begin and apply closures are stored apart, so they share the two ends through this pair,
  // which is empty until the delay is over.
  const auto ends = std::make_shared<std::pair<T, T>>();
  const auto begin = [=, &node] {
    ends->first = std::invoke(get, node);
    ends->second = target(ends->first);
  };
  return Tweens::Start(node, seconds, begin, [=, &node](float progress) {
    // The end is set exactly at progress 1, as interpolation could miss it by rounding. Eases that
    // overshoot pass beyond it, hence the unclamped form.
    std::invoke(set, node, progress == 1 ? ends->second : LerpUnclamped(ends->first, ends->second, progress));
  });
}

template <class Get, class Set, class T>
Tween& TweenTo(Node& node, float seconds, Get get, Set set, T to) {
  return TweenFromCurrent(node, seconds, get, set, [to](const T&) { return to; });
}

Tween& TweenLocalAxis(Node& node, int axis, float to, float seconds) {
  const auto get = [axis](Node& moved) { return moved.LocalPosition()[axis]; };
  // Reads the position anew each frame and replaces one axis, so tweens of X and Y can run on a
  // node together.
  const auto set = [axis](Node& moved, float value) {
    Vec3 position = moved.LocalPosition();
    position[axis] = value;
    moved.SetLocalPosition(position);
  };
  return TweenTo(node, seconds, get, set, to);
}

template <class Faded>
Tween& TweenAlpha(Node& node, Core::Ref<Faded> faded, float alpha, float seconds) {
  // The component may go while its node lives on; the tween then runs to its end without effect.
  const auto get = [faded](Node&) { return faded ? faded->alpha : 0; };
  const auto set = [faded](Node&, float value) {
    if (faded) faded->alpha = value;
  };
  return TweenTo(node, seconds, get, set, alpha);
}

}  // namespace

BezierPath::BezierPath(std::vector<Vec3> pathPoints) : points(std::move(pathPoints)), distances{0} {
  if (points.size() < 4 || points.size() % 3 != 1)
    throw std::invalid_argument("A path needs 4, 7, 10... points");
  // Seven points are two curves, so 64 samples and 65 distances, each the length of the straight
  // steps up to that sample.
  const std::size_t samples = points.size() / 3 * kSamplesPerCurve;
  Vec3 previous = points.front();
  for (std::size_t i = 1; i <= samples; ++i) {
    const Vec3 point = AtParameter(static_cast<float>(i) / kSamplesPerCurve);
    distances.push_back(distances.back() + glm::distance(std::exchange(previous, point), point));
  }
}

BezierPath BezierPath::Through(const std::vector<Vec3>& stops) {
  if (stops.size() < 2) throw std::invalid_argument("A path through points needs two of them");
  // Each stretch leaves a point along the line from the point before it to the point after it.
  const auto at = [&](std::size_t i) { return stops[std::min(i, stops.size() - 1)]; };
  // On one axis, stops 0, 6, 18 give 0, 1, 3, 6, 9, 16, 18. The controls 3 and 9 lie evenly about
  // 6, which keeps the path smooth there. At either end the missing neighbour is the end stop
  // itself.
  std::vector<Vec3> curves{stops.front()};
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const Vec3 before = at(i == 0 ? 0 : i - 1);
    curves.push_back(at(i) + (at(i + 1) - before) / 6.0f);
    curves.push_back(at(i + 1) - (at(i + 2) - at(i)) / 6.0f);
    curves.push_back(at(i + 1));
  }
  return BezierPath(std::move(curves));
}

Vec3 BezierPath::At(float progress) const {
  if (progress >= 1) return points.back();
  const float distance = Clamp01(progress) * Length();
  // The search leaves out the first and last entries, so next[-1] and *next both exist. With
  // distances 0, 2, 6, a distance of 3 gives sample 1.25.
  const auto next = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance);
  const float sample =
      static_cast<float>(next - distances.begin() - 1) + InverseLerp(next[-1], *next, distance);
  return AtParameter(sample / kSamplesPerCurve);
}

Vec3 BezierPath::AtParameter(float parameter) const {
  // The whole part picks the curve and the rest is the place on it. The limit keeps the very end,
  // such as 2 for two curves, on the last curve at t = 1.
  const std::size_t curve = std::min(static_cast<std::size_t>(parameter), points.size() / 3 - 1);
  const Vec3* p = &points[curve * 3];
  const float t = parameter - static_cast<float>(curve);
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

namespace Tweens {

Tween& Start(const Core::Object& owner, float seconds, std::function<void()> begin,
             std::function<void(float)> apply) {
  // The reference is to the tween itself, so it survives growth of the list, but not the tween's
  // removal after it ends.
  return *TweenRunner::Current().tweens.emplace_back(
      Core::Make<Tween>(owner, seconds, std::move(begin), std::move(apply)));
}

Tween& Delay(const Core::Object& owner, float seconds, Core::Action<> callback) {
  return Start(owner, seconds, {}, {}).OnComplete(std::move(callback));
}

Tween& Move(Node& node, Vec3 worldPosition, float seconds) {
  return TweenTo(node, seconds, &Node::Position, &Node::SetPosition, worldPosition);
}

Tween& MoveLocal(Node& node, Vec3 position, float seconds) {
  const auto set = [](Node& moved, Vec3 value) { moved.SetLocalPosition(value); };
  return TweenTo(node, seconds, &Node::LocalPosition, set, position);
}

Tween& MoveLocalX(Node& node, float x, float seconds) {
  return TweenLocalAxis(node, 0, x, seconds);
}

Tween& MoveLocalY(Node& node, float y, float seconds) {
  return TweenLocalAxis(node, 1, y, seconds);
}

Tween& MoveAnchored(Node& node, Vec2 position, float seconds) {
  return TweenTo(node, seconds, &Node::AnchoredPosition, &Node::SetAnchoredPosition, position);
}

Tween& MoveAlong(Node& node, BezierPath worldPath, float seconds) {
  // The node's own place is not read: it jumps to the start of the path when the delay is over.
  return Start(node, seconds, {},
               [&node, path = std::move(worldPath)](float at) { node.SetPosition(path.At(at)); });
}

Tween& MoveAlongLocal(Node& node, BezierPath path, float seconds) {
  return Start(node, seconds, {},
               [&node, path = std::move(path)](float at) { node.SetLocalPosition(path.At(at)); });
}

Tween& Scale(Node& node, Vec3 scale, float seconds) {
  const auto set = [](Node& scaled, Vec3 value) { scaled.SetLocalScale(value); };
  return TweenTo(node, seconds, &Node::LocalScale, set, scale);
}

Tween& Resize(Node& node, Vec2 size, float seconds) {
  return TweenTo(node, seconds, &Node::Size, &Node::SetSize, size);
}

Tween& Rotate(Node& node, Vec3 localEuler, float seconds) {
  return TweenFromCurrent(node, seconds, &Node::LocalEuler, &Node::SetLocalEuler, [localEuler](Vec3 from) {
    for (int axis = 0; axis < Vec3::length(); ++axis)
      from[axis] += AngleDifference(from[axis], localEuler[axis]);
    return from;
  });
}

Tween& RotateBy(Node& node, Vec3 degrees, float seconds) {
  const auto turned = [degrees](Vec3 from) { return from + degrees; };
  return TweenFromCurrent(node, seconds, &Node::LocalEuler, &Node::SetLocalEuler, turned);
}

Tween& Fade(Node& node, float alpha, float seconds) {
  // The component is chosen, and a missing group added, at the call and not after the delay.
  Graphic* graphic = node.Get<Group>() == nullptr ? node.Get<Graphic>() : nullptr;
  if (graphic != nullptr) return TweenAlpha<Graphic>(node, graphic, alpha, seconds);
  return TweenAlpha<Group>(node, node.GetOrAdd<Group>(), alpha, seconds);
}

void Cancel(const Core::Object& owner, Completion completion) {
  // Tweens that the completion callbacks start for the same owner are not cancelled.
  TweenRunner::Current().ForEach([&](Tween& tween) {
    if (tween.BelongsTo(owner)) tween.Cancel(completion);
  });
}

void SetPaused(const Core::Object& owner, bool paused) {
  TweenRunner::Current().ForEach([&](Tween& tween) {
    if (tween.BelongsTo(owner)) tween.paused = paused;
  });
}

bool IsRunning(const Core::Object& owner) {
  return std::ranges::any_of(TweenRunner::Current().tweens, [&](const Core::Own<Tween>& tween) {
    // Cancelled tweens stay listed until the next step, so being alive is tested too. Paused and
    // delayed ones count as running.
    return tween->IsAlive() && tween->BelongsTo(owner);
  });
}

}  // namespace Tweens
}  // namespace Engine
