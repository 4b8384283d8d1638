/*
 * Supplies arithmetic on wrapped values, vectors and colors, short number texts, and easing that
 * moves a value a share of the way to its target. The functions keep no state, so a caller passes
 * the current value in and stores the result. The Towards family in Easer gets its share from
 * AdjustRate, which fits a rate to the time step, and leans on MathUtil for clamping, wrapping and
 * blending.
 */
#include "app/gilded_engine/math_util.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"

namespace Qor::Modules::GildedEngine {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
float MathUtil::Round(float x) {
  return std::floor(x + 0.5f);
}

float MathUtil::Wrap01(float value) {
  if (0 <= value && value < 1) return value;
  // Taking off the floor also brings negatives into range: -0.25 - (-1) = 0.75.
  return value - std::floor(value);
}

// Needs n above 0. With n = 360, -30 has a floor of -1 and becomes 330.
float MathUtil::Wrap0N(float value, float n) {
  if (0 <= value && value < n) return value;
  return value - std::floor(value / n) * n;
}

// The shorter way round a circle of length 1: 0.9 and 0.1 differ by 0.8 one way, so the result is
// 0.2.
float MathUtil::DistWrapped01(float x, float y) {
  const float d = Wrap01(x - y);
  return d <= 0.5f ? d : 1 - d;
}

float MathUtil::DistWrapped0N(float x, float y, float n) {
  const float d = Wrap0N(x - y, n);
  return d <= n / 2 ? d : n - d;
}

// Signed difference, brought within half of n on either side by whole steps of n, which must be
// above 0. A difference of exactly half keeps its sign.
float MathUtil::DiffWrappedPlusMinusHalf(float x, float y, float n) {
  float d = x - y;
  while (d < -n / 2) d += n;
  while (d > n / 2) d -= n;
  return d;
}

float MathUtil::DiffWrappedPlusMinusHalf(float x, float y) {
  const float d = Wrap01(x - y);
  // From 0.9 and 0.1 comes 0.8, then -0.2. Exactly half stays positive.
  return d <= 0.5f ? d : d - 1;
}

// The start is included and the end is not. When from is above to, the range runs through the
// wrap: 350 to 10 holds 355 and 5 but not 10. Equal ends hold nothing.
bool MathUtil::InWrappedRange(float value, float from, float to) {
  if (from <= to) return from <= value && value < to;
  return value >= from || value < to;
}

bool MathUtil::WrappedRangesOverlap(float aFrom, float aTo, float bFrom, float bTo) {
  const bool aWraps = aFrom > aTo;
  const bool bWraps = bFrom > bTo;
  if (!aWraps && !bWraps) return RangesOverlap(aFrom, aTo, bFrom, bTo);
  // A wrapping range covers everything from its start upward and everything up to its end, so
  // reaching either part is enough; touching ends count.
  if (!aWraps) return aTo >= bFrom || aFrom <= bTo;
  if (!bWraps) return bFrom <= aTo || bTo >= aFrom;
  // Two wrapping ranges both contain the wrap point, so they always meet.
  return true;
}

// Meant for parallel vectors, where either component gives the same ratio. Dividing by the larger
// one avoids a zero component: (0, 2) by (0, 4) gives 0.5.
float MathUtil::DivideToScalar(Engine::Vec2 num, Engine::Vec2 denom) {
  return Abs(denom.x) >= Abs(denom.y) ? num.x / denom.x : num.y / denom.y;
}

Engine::Vec2 MathUtil::Rescale(Engine::Vec2 value, float dist) {
  const float length = glm::length(value);
  // A vector too short to have a dependable direction gives zero instead of a division by almost
  // nothing.
  return length > 1e-5f ? value * (dist / length) : Engine::Vec2(0);
}

Engine::Vec3 MathUtil::Rescale(Engine::Vec3 value, float dist) {
  const float length = glm::length(value);
  return length > 1e-5f ? value * (dist / length) : Engine::Vec3(0);
}

Engine::Vec3 MathUtil::Clamp(Engine::Vec3 value, Engine::Vec3 min, Engine::Vec3 max) {
  return {Clamp(value.x, min.x, max.x), Clamp(value.y, min.y, max.y), Clamp(value.z, min.z, max.z)};
}

Engine::Vec3 MathUtil::Max(Engine::Vec3 a, Engine::Vec3 b) {
  return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)};
}

Engine::Vec3 MathUtil::Min(Engine::Vec3 a, Engine::Vec3 b) {
  return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)};
}

bool MathUtil::Equals(Engine::Color a, Engine::Color b) {
  return a == b;
}

// Exact comparison of the three channels; alpha may differ.
bool MathUtil::EqualsRGB(Engine::Color a, Engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

Engine::Color MathUtil::Scale(Engine::Color a, Engine::Color b) {
  return a * b;
}

// Alpha comes unchanged from the first color, as in the other RGB variants.
Engine::Color MathUtil::ScaleRGB(Engine::Color a, Engine::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a};
}

Engine::Color MathUtil::Scale(Engine::Color a, float b) {
  return {a.r * b, a.g * b, a.b * b, a.a * b};
}

Engine::Color MathUtil::ScaleRGB(Engine::Color a, float b) {
  return {a.r * b, a.g * b, a.b * b, a.a};
}

Engine::Color MathUtil::Lerp(Engine::Color from, Engine::Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Engine::Color MathUtil::LerpRGB(Engine::Color from, Engine::Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), from.a};
}

std::int32_t MathUtil::Wrap0N(std::int32_t value, std::int32_t n) {
  if (0 <= value && value < n) return value;
  const std::int32_t remainder = value % n;
  // The remainder takes the sign of the value, so -1 with n = 5 gives -1 and is lifted to 4.
  return remainder < 0 ? remainder + n : remainder;
}

// Expects positive numbers. The smaller multiple steps up until both meet: 4 and 6 go through 8
// and 6, 8 and 12, to 12 and 12. The sums are 64-bit, but the result has to fit 32.
std::int32_t MathUtil::LCM(std::int32_t a, std::int32_t b) {
  if (a == 1) return b;
  if (a == b) return a;
  std::int64_t multipleOfA = a;
  std::int64_t multipleOfB = b;
  while (multipleOfA != multipleOfB) {
    if (multipleOfA < multipleOfB) {
      multipleOfA += a;
    } else {
      multipleOfB += b;
    }
  }
  return static_cast<std::int32_t>(multipleOfA);
}

std::string MathUtil::AbbreviateNumber(std::int64_t input, std::int32_t n) {
  n = Clamp(n, 0, 9);
  const auto scaled = [n](std::int64_t value, std::int64_t unit, char suffix) {
    // Taking off a twentieth of the unit keeps text with one decimal from rounding up: 19,999
    // becomes 19.949 and reads 19.9K, not 20.0K.
    const double shown = static_cast<double>(value - unit / 20) / static_cast<double>(unit);
    return fmt::format("{:.{}f}{}", shown, n, suffix);
  };
  // Numbers up to 9,999 are written in full, and so are all negative ones.
  if (input <= 9'999) return std::to_string(input);
  if (input <= 999'999) return scaled(input, 1'000, 'K');
  if (input <= 999'999'999) return scaled(input, 1'000'000, 'M');
  return scaled(input, 1'000'000'000, 'B');
}

// The rate is the share of the gap closed per unit of dt, so the steps compound evenly: a rate of
// 0.5 gives 0.75 for dt = 2, the same as two steps of dt = 1.
float Easer::AdjustRate(float rate, float dt) {
  return 1 - std::pow(1 - rate, dt);
}

float Easer::AdjustRate2(float rate, float dt, float fps) {
  return std::pow(rate, 1 / (dt * fps));
}

float Easer::Towards(float curr, float target, float rate, float dt) {
  return curr + (target - curr) * AdjustRate(rate, dt);
}

float Easer::DegreesTowards(float curr, float target, float rate, float dt) {
  float d = MathUtil::Clamp(MathUtil::Wrap0N(target - curr, 360.f), 0.f, 360.f);
  // Turns the shorter way: from 350 to 10 the wrapped gap is 20, while 10 to 350 gives 340 and so
  // -20. The result is not wrapped and may pass 360.
  if (d > 180) d -= 360;
  return curr + AdjustRate(rate, dt) * d;
}

Engine::Vec2 Easer::Towards(Engine::Vec2 curr, Engine::Vec2 target, float rate, float dt) {
  return curr + (target - curr) * AdjustRate(rate, dt);
}

Engine::Vec3 Easer::Towards(Engine::Vec3 curr, Engine::Vec3 target, float rate, float dt) {
  return curr + (target - curr) * MathUtil::Clamp01(AdjustRate(rate, dt));
}

Engine::Quat Easer::Towards(Engine::Quat curr, Engine::Quat target, float rate, float dt) {
  const float k = MathUtil::Clamp01(AdjustRate(rate, dt));
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way. The blend is shorter than unit length, hence the normalize.
  if (glm::dot(curr, target) < 0) target = -target;
  return glm::normalize(curr * (1 - k) + target * k);
}

Engine::Color Easer::Towards(Engine::Color curr, Engine::Color target, float rate, float dt) {
  return MathUtil::Lerp(curr, target, MathUtil::Clamp01(AdjustRate(rate, dt)));
}

// Turns the direction along the arc and blends the length separately, so the vector does not
// shrink midway as in a straight blend. A nearly closed gap snaps to the target.
Engine::Vec3 Easer::SlerpTowards(Engine::Vec3 curr, Engine::Vec3 target, float rate, float dt) {
  const Engine::Vec3 gap = target - curr;
  if (glm::dot(gap, gap) < 1e-5f) return target;
  const float k = AdjustRate(rate, dt);
  if (k < 1e-5f) return curr;
  if (k > 0.99999f) return target;
  const float lengthFrom = glm::length(curr);
  const float lengthTo = glm::length(target);
  // Without a usable direction at either end, a straight blend has to do.
  if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return MathUtil::Lerp(curr, target, k);
  const Engine::Vec3 from = curr / lengthFrom;
  const Engine::Vec3 to = target / lengthTo;
  // Rounding can push the dot product just past 1, where acos gives no number.
  const float angle = std::acos(MathUtil::Clamp(glm::dot(from, to), -1.f, 1.f));
  const float length = MathUtil::Lerp(lengthFrom, lengthTo, k);
  // Keeps the division by the sine below away from zero for directions that almost agree.
  if (angle < 1e-5f) return MathUtil::Lerp(curr, target, k);
  const Engine::Vec3 direction =
      (from * std::sin((1 - k) * angle) + to * std::sin(k * angle)) / std::sin(angle);
  return direction * length;
}

Engine::Quat Easer::SlerpTowards(Engine::Quat curr, Engine::Quat target, float rate, float dt) {
  const float k = AdjustRate(rate, dt);
  if (k < 1e-30f) return curr;
  if (k > 1) return target;
  return glm::slerp(curr, target, k);
}

// Eases position and rotation only, with the default time step; the node's scale is left as it is.
void Easer::Towards(Engine::Node& root, const Engine::Node& target, float rate) {
  root.SetPosition(Towards(root.Position(), target.Position(), rate));
  root.SetRotation(Towards(root.Rotation(), target.Rotation(), rate));
}

}  // namespace Qor::Modules::GildedEngine
