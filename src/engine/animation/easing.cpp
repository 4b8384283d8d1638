/*
 * Computes one base curve for each easing family, from which Mirror and InOut derive the others.
 * Powers, sines and roots are worked out in double and narrowed to float at the end.
 */
#include "engine/animation/easing.h"

#include <cmath>
#include <numbers>

namespace Engine::Easing {
namespace {

float WidePower(float base, double exponent) {
  return static_cast<float>(std::pow(double{base}, exponent));
}

// A parabola whose lowest point is `floor`, at offset 0.
float BounceArc(float offset, double floor) {
  return static_cast<float>(7.5625 * (double{offset} * offset) + floor);
}

}  // namespace

float QuadIn(float percent) {
  return WidePower(percent, 2);
}

float CubicIn(float percent) {
  return WidePower(percent, 3);
}

float QuartIn(float percent) {
  return WidePower(percent, 4);
}

float QuintIn(float percent) {
  return WidePower(percent, 5);
}

float SineOut(float percent) {
  return static_cast<float>(std::sin(percent * (std::numbers::pi / 2)));
}

// Reaches 1 exactly at the end but starts near 0.001, not 0.
float ExpoIn(float percent) {
  return WidePower(2, (percent - 1.0f) * 10.0f);
}

float CircOut(float percent) {
  const double remaining = percent - 1.0f;
  return static_cast<float>(std::sqrt(1 - remaining * remaining));
}

// Negative until about 0.63, which makes the pull back: roughly -0.088 at 0.5.
float BackIn(float percent) {
  return (percent * 2.70158f - 1.70158f) * QuadIn(percent);
}

float ElasticOut(float percent) {
  const double decay = std::pow(2.0, double{percent * -10.0f});
  return static_cast<float>(decay * std::sin((percent - 0.075) * (2 * std::numbers::pi) / 0.3) + 1);
}

// Four arcs that meet at 1, with lowest points rising from 0 through 0.75 and 0.9375 to 0.984375.
float BounceOut(float percent) {
  if (percent < 0.36363637f) return BounceArc(percent, 0);
  if (percent < 0.72727275f) return BounceArc(percent - 0.54545456f, 0.75);
  if (percent < 0.90909094f) return BounceArc(percent - 0.8181818f, 0.9375);
  return BounceArc(percent - 0.95454544f, 0.984375);
}

}  // namespace Engine::Easing
