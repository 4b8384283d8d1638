#pragma once

#include <vector>

#include "core/type_table.h"

namespace Engine {

// Named easing curves. Punch and Shake swing about the start and come back to it; Step jumps at the end;
// Spring swings past the end and settles on it.
CORE_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
          InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
          InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
          InBounce, OutBounce, InOutBounce, Punch, Shake, Step, Spring);

// What follows the end of a curve, a clip or a tween.
CORE_ENUM(Looping, Once, Repeat, PingPong);

// Frame times are floats, so the frames that make up a duration can sum to a hair less than it.
inline constexpr double kTimeTolerance = 1e-5;

// The eased progress, exact at both ends; `progress` is held between 0 and 1.
float Eased(Ease ease, float progress);

// Brings a time into the span from 0 to `length`.
float LoopedTime(double time, float length, Looping looping);

struct CurveKey {
  static void Describe(Core::TypeTable<CurveKey>& type);

  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A number as a function of time, through keys in ascending order of time.
struct Curve {
  static void Describe(Core::TypeTable<Curve>& type);
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  // The same, as if the first key held `firstValue`.
  float EvaluateFrom(float firstValue, float time) const;
  float LastKeyTime() const { return keys.empty() ? 0 : keys.back().time; }

  // Keeps the keys in order and gives them smooth tangents.
  void AddKey(float time, float value);

  std::vector<CurveKey> keys;
  // When not empty these shape the segments in turn, over and over, and the tangents are ignored.
  std::vector<Ease> eases;
  Looping looping = Looping::Once;
};

}  // namespace Engine
