#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/event.h"
#include "core/format.h"
#include "engine/math.h"
#include "plinth/between/ease.h"

namespace Between {

// From (start, end, eased progress) to a value.
template <class T>
using LerpFunc = NamedFunction<T, T, T, float>;

namespace LerpFunction {

// Rounds toward minus infinity.
std::int32_t IntLerp(std::int32_t start, std::int32_t end, float percent);

}  // namespace LerpFunction

namespace Detail {

template <class T>
std::string TweenValueText(const T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    return Core::ToText(value);
  } else {
    std::string text;
    for (int i = 0; i < T::length(); ++i) {
      text += (i == 0 ? "(" : ", ") + Core::ToText(value[i]);
    }
    return text + ")";
  }
}

}  // namespace Detail

// Moves a value from a start to an end. It has no clock: its owner calls Update. A new tween is running.
template <class T>
class Tween : public Core::Object {
 public:
  Tween(T start, T end, float duration, LerpFunc<T> lerpFunc, EaseFunc easeFunc = {})
      : value(start),
        start(start),
        end(end),
        duration(duration),
        easeFunc(easeFunc ? std::move(easeFunc) : Ease::LinearFunc()),
        lerpFunc(std::move(lerpFunc)) {}

  const T& Value() const { return value; }
  bool Running() const { return running; }

  void Start() { running = true; }
  void Stop() { running = false; }

  void Update(float deltaTime) {
    if (!running) return;
    elapsed += deltaTime;
    if (elapsed < duration) {
      MoveTo(elapsed / duration);
      return;
    }
    const float unusedTime = elapsed - duration;
    elapsed = duration;
    MoveTo(1);
    running = false;
    Ended(unusedTime);
  }

  // The three ways to rewind leave Running as it is.
  void Reset() {
    elapsed = 0;
    value = start;
  }
  // Goes on from the current value toward a new end.
  void Reset(T to) {
    elapsed = 0;
    start = value;
    end = to;
  }
  void Reverse() {
    elapsed = 0;
    std::swap(start, end);
  }

  std::string ToString() const {
    return Core::Format("{0}.{1}.\n{2}.{3}.\nTween {4} -> {5} in {6}s. _elapsed {7:##0.##}s",
                        easeFunc.DeclaringType(), easeFunc.Name(), lerpFunc.DeclaringType(), lerpFunc.Name(),
                        Detail::TweenValueText(start), Detail::TweenValueText(end), duration, elapsed);
  }

  // Carries the seconds by which the last update overshot the duration.
  Core::Event<float> Completed;
  Core::Event<T> ValueUpdated;

 private:
  static T Calculate(const T& start, const T& end, float percent, const EaseFunc& easeFunc,
                     const LerpFunc<T>& lerpFunc) {
    return lerpFunc(start, end, easeFunc(percent));
  }

  void MoveTo(float percent) {
    value = Calculate(start, end, percent, easeFunc, lerpFunc);
    ValueUpdated.Raise(T(value));
  }

  void Ended(float unusedTime) { Completed.Raise(unusedTime); }

  T value;
  bool running = true;
  T start;
  T end;
  float elapsed = 0;
  float duration;
  EaseFunc easeFunc;
  LerpFunc<T> lerpFunc;
};

namespace Runtime {

// A tween of floats or vectors; it follows a curve that overshoots.
template <class T>
class UnclampedTween : public Tween<T> {
 public:
  UnclampedTween(T start, T end, float duration, EaseFunc easeFunc = {})
      : Tween<T>(start, end, duration, {&Engine::LerpUnclamped<T>, "Engine", "LerpUnclamped"},
                 std::move(easeFunc)) {}
};

using FloatTween = UnclampedTween<float>;
using Vector2Tween = UnclampedTween<Engine::Vec2>;
using Vector3Tween = UnclampedTween<Engine::Vec3>;
using Vector4Tween = UnclampedTween<Engine::Vec4>;

class IntTween : public Tween<std::int32_t> {
 public:
  IntTween(std::int32_t start, std::int32_t end, float duration, EaseFunc easeFunc = {});
};

// Turns the short way round.
class QuaternionTween : public Tween<Engine::Quat> {
 public:
  QuaternionTween(Engine::Quat start, Engine::Quat end, float duration, EaseFunc easeFunc = {});
};

// A plain timer, whose value is the seconds elapsed.
class TimerTween : public Tween<float> {
 public:
  explicit TimerTween(float duration);
};

}  // namespace Runtime
}  // namespace Between
