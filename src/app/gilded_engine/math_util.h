// The machine's own arithmetic: scalar, wrapped-range, vector, colour and integer helpers, a short number
// format, a seedable shuffle, and easing toward a target at a rate that does not depend on the frame rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/math.h"

namespace Engine {
// A forward declaration is enough, because the node overload of Towards takes its arguments by
// reference and is only declared here.
class Node;
}

namespace Qor::Modules::GildedEngine {

// The float and integer overloads share names, so both arguments should have the same type: Max(1,
// 2.f) does not compile, since neither overload is the better match for both.
struct MathUtil {
  // Far below the spacing of floats near 1, about 1e-7, so as a tolerance between ordinary values
  // it amounts to exact equality.
  static constexpr float Epsilon = 1e-30f;

  static float Abs(float x) { return x >= 0 ? x : -x; }
  static float Dist(float x, float y) { return Abs(x - y); }
  // The bound is inclusive, so an epsilon of 0 asks for exact equality. A NaN on either side gives
  // false, and so do two equal infinities, whose difference is NaN.
  static bool NearEqual(float x, float y, float epsilon) { return Abs(x - y) <= epsilon; }
  static bool NearZero(float x, float epsilon) { return Abs(x) <= epsilon; }
  // A comparison with NaN fails and picks b: Max(NaN, 1) is 1, while Max(1, NaN) is NaN. Min does
  // the same.
  static float Max(float a, float b) { return a >= b ? a : b; }
  static float Min(float a, float b) { return a <= b ? a : b; }
  // Halves go up.
  static float Round(float x);
  // The lower bound is tested first, so with min above max a low value gets min: Clamp(5, 10, 0)
  // is 10. NaN fails both tests and comes back unchanged.
  static float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
  // t is not limited, so a value outside 0 to 1 runs past the ends: Lerp(10, 20, 1.5) is 25.
  static float Lerp(float from, float to, float t) { return from + (to - from) * t; }
  static float LerpClamped(float from, float to, float t) { return Lerp(from, to, Clamp01(t)); }
  // Needs from and to to differ, as their difference is the divisor. A descending range works:
  // InverseLerp(20, 10, 15) is -5 / -10, or 0.5.
  static float InverseLerp(float from, float to, float value) { return (value - from) / (to - from); }
  static float InverseLerpClamped(float from, float to, float value) {
    return Clamp01(InverseLerp(from, to, value));
  }
  // Values outside the source range land outside the destination: from 10..20 onto 0..100, 15
  // gives 50 and 25 gives 150.
  static float Rescale(float value, float sourceFrom, float sourceTo, float destFrom, float destTo) {
    return Lerp(destFrom, destTo, InverseLerp(sourceFrom, sourceTo, value));
  }
  // Clamps the share, not the result, so a descending destination needs no special case: 25 from
  // 10..20 onto 100..0 has share 1 and gives 0.
  static float RescaleClamped(float value, float sourceFrom, float sourceTo, float destFrom, float destTo) {
    return Lerp(destFrom, destTo, InverseLerpClamped(sourceFrom, sourceTo, value));
  }

  // A circle of length 1 or n, with n > 0.
  static float Wrap01(float value);
  static float Wrap0N(float value, float n);
  static float DistWrapped01(float x, float y);
  static float DistWrapped0N(float x, float y, float n);
  static float DiffWrappedPlusMinusHalf(float x, float y, float n);
  static float DiffWrappedPlusMinusHalf(float x, float y);

  // A range whose from is above its to runs past the end of the circle.
  static bool InRange(float value, float from, float to) { return from <= value && value < to; }
  static bool InWrappedRange(float value, float from, float to);
  // Both ends count, unlike in InRange, so ranges that only touch overlap: 0..1 and 1..2 do. Each
  // from must not be above its to; WrappedRangesOverlap is for the others.
  static bool RangesOverlap(float aFrom, float aTo, float bFrom, float bTo) {
    return aFrom <= bTo && aTo >= bFrom;
  }
  static bool WrappedRangesOverlap(float aFrom, float aTo, float bFrom, float bTo);

  // The z part of the 3D cross product. Its sign tells the side: (1, 0) with (0, 1) gives 1,
  // swapped it gives -1, and parallel vectors give 0.
  static float Cross(Engine::Vec2 a, Engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
  // The z axis crossed with a, in that order, which is a quarter turn: (1, 0) becomes (0, 1). The
  // opposite order would turn the other way.
  static Engine::Vec2 CrossWithZ(Engine::Vec2 a) { return {-a.y, a.x}; }
  static float DivideToScalar(Engine::Vec2 num, Engine::Vec2 denom);
  static Engine::Vec2 Rescale(Engine::Vec2 value, float dist);
  static Engine::Vec3 Rescale(Engine::Vec3 value, float dist);
  static Engine::Vec3 Lerp(Engine::Vec3 from, Engine::Vec3 to, float t) { return from + (to - from) * t; }
  static Engine::Vec3 LerpClamped(Engine::Vec3 from, Engine::Vec3 to, float t) {
    return Lerp(from, to, Clamp01(t));
  }
  static Engine::Vec3 Clamp(Engine::Vec3 value, Engine::Vec3 min, Engine::Vec3 max);
  static Engine::Vec3 Clamp01(Engine::Vec3 value) { return Clamp(value, Engine::Vec3(0), Engine::Vec3(1)); }
  static Engine::Vec3 Max(Engine::Vec3 a, Engine::Vec3 b);
  static Engine::Vec3 Min(Engine::Vec3 a, Engine::Vec3 b);
  // Divides component by component, so no component of denom may be 0: (6, 8, 10) by (2, 4, 5)
  // gives (3, 2, 2).
  static Engine::Vec3 DivideXYZ(Engine::Vec3 numer, Engine::Vec3 denom) { return numer / denom; }

  static bool Equals(Engine::Color a, Engine::Color b);
  static bool EqualsRGB(Engine::Color a, Engine::Color b);
  static Engine::Color Scale(Engine::Color a, Engine::Color b);
  static Engine::Color ScaleRGB(Engine::Color a, Engine::Color b);
  static Engine::Color Scale(Engine::Color a, float b);
  static Engine::Color ScaleRGB(Engine::Color a, float b);
  static Engine::Color Lerp(Engine::Color from, Engine::Color to, float t);
  static Engine::Color LerpRGB(Engine::Color from, Engine::Color to, float t);
  static Engine::Color LerpClamped(Engine::Color from, Engine::Color to, float t) {
    return Lerp(from, to, Clamp01(t));
  }
  static Engine::Color LerpClampedRGB(Engine::Color from, Engine::Color to, float t) {
    return LerpRGB(from, to, Clamp01(t));
  }

  // The lowest 32-bit value must not come in, as its negation does not fit the type.
  static std::int32_t Abs(std::int32_t x) { return x >= 0 ? x : -x; }
  // The difference itself has to fit in 32 bits, so two far-apart values of opposite sign are out
  // of range.
  static std::int32_t Dist(std::int32_t x, std::int32_t y) { return x - y < 0 ? y - x : x - y; }
  static std::int32_t Max(std::int32_t a, std::int32_t b) { return a < b ? b : a; }
  static std::int32_t Min(std::int32_t a, std::int32_t b) { return b < a ? b : a; }
  static std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
    return value < min ? min : (max < value ? max : value);
  }
  static std::int32_t Wrap0N(std::int32_t value, std::int32_t n);
  // Of two positive numbers.
  static std::int32_t LCM(std::int32_t a, std::int32_t b);

  // At most four significant figures, with K, M or B; `n` decimals, from 0 to 9.
  static std::string AbbreviateNumber(std::int64_t input, std::int32_t n);

  // Shuffles the first `length` elements, or all with a negative one, drawing from the shared generator.
  template <class Sequence>
  static void Shuffle(Sequence& items, std::int32_t length) {
    // Only a negative length is replaced by the size; a positive one is not checked and must not
    // exceed it.
    if (length < 0) length = static_cast<std::int32_t>(std::size(items));
    // Fills slots from the back: with three items, m = 3 settles slot 2, m = 2 settles slot 1, and
    // slot 0 takes what is left. Lengths 0 and 1 draw nothing from the generator.
    for (std::int32_t m = length; m >= 2; --m) {
      using std::swap;
      // The pick has to lie in 0 to m - 1. Slot m - 1 must be among the choices, or an element
      // could never keep its place.
      const std::int32_t j = Core::SharedRandom().Range(0, m);
      // Unqualified, so an element type's own swap is preferred to the standard one.
      swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(m - 1)]);
    }
  }
};

// Moves a value toward a target by a share of the distance per second, whatever the frame rate. Without
// `dt` the game's frame step is used.
struct Easer {
  static float AdjustRate(float rate, float dt);
  static float AdjustRate2(float rate, float dt, float fps);
  static float Towards(float curr, float target, float rate, float dt);
  // Covers one frame's share of the way, so call it once per frame; a second call in the same
  // frame moves the value again.
  static float Towards(float curr, float target, float rate) { return Towards(curr, target, rate, Step()); }
  static float DegreesTowards(float curr, float target, float rate, float dt);
  static float DegreesTowards(float curr, float target, float rate) {
    return DegreesTowards(curr, target, rate, Step());
  }
  static Engine::Vec2 Towards(Engine::Vec2 curr, Engine::Vec2 target, float rate, float dt);
  static Engine::Vec2 Towards(Engine::Vec2 curr, Engine::Vec2 target, float rate) {
    return Towards(curr, target, rate, Step());
  }
  static Engine::Vec3 Towards(Engine::Vec3 curr, Engine::Vec3 target, float rate, float dt);
  static Engine::Vec3 Towards(Engine::Vec3 curr, Engine::Vec3 target, float rate) {
    return Towards(curr, target, rate, Step());
  }
  static Engine::Quat Towards(Engine::Quat curr, Engine::Quat target, float rate, float dt);
  static Engine::Quat Towards(Engine::Quat curr, Engine::Quat target, float rate) {
    return Towards(curr, target, rate, Step());
  }
  static Engine::Color Towards(Engine::Color curr, Engine::Color target, float rate, float dt);
  static Engine::Color Towards(Engine::Color curr, Engine::Color target, float rate) {
    return Towards(curr, target, rate, Step());
  }
  static Engine::Vec3 SlerpTowards(Engine::Vec3 curr, Engine::Vec3 target, float rate, float dt);
  static Engine::Vec3 SlerpTowards(Engine::Vec3 curr, Engine::Vec3 target, float rate) {
    return SlerpTowards(curr, target, rate, Step());
  }
  static Engine::Quat SlerpTowards(Engine::Quat curr, Engine::Quat target, float rate, float dt);
  static Engine::Quat SlerpTowards(Engine::Quat curr, Engine::Quat target, float rate) {
    return SlerpTowards(curr, target, rate, Step());
  }
  // Moves root's position and rotation toward target's.
  static void Towards(Engine::Node& root, const Engine::Node& target, float rate);

 private:
  // Read anew on each call, so the overloads without dt follow a frame step that varies.
  static float Step() { return Core::Time().delta; }
};

}  // namespace Qor::Modules::GildedEngine
