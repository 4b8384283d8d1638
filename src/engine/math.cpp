/*
 * Does the arithmetic for rectangles, colours, easing and rotations. The functions keep no state;
 * Damp alone writes back to its caller, through the velocity it is given. PingPong and
 * AngleDifference are built on Wrap, and FromEuler on FromAngleAxis, so a change to either base
 * reaches them. Angles stay in degrees until a trigonometric or glm call needs radians.
 */
#include "engine/math.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", Color::White()},
    {"black", Color::Black()},
    {"clear", Color::Clear()},
    {"red", Color::FromBytes(255, 0, 0)},
    {"green", Color::FromBytes(0, 128, 0)},
    {"lime", Color::FromBytes(0, 255, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
    {"cyan", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
};

template <class Vector>
Vector StepVectorTowards(Vector current, Vector target, float maxStep) {
  const float distance = glm::distance(current, target);
  // The zero test matters for a negative maxStep, where the division below would otherwise give
  // not-a-number.
  if (distance == 0 || distance <= maxStep) return target;
  return current + (target - current) * (maxStep / distance);
}

template <class Vector>
Vector UnitVectorOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector(0);
}

}  // namespace

bool Rect::Contains(Vec2 point) const {
  // The far edges are left out, so a point on the border of two adjoining rectangles belongs to
  // one of them.
  return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
  return !Intersection(other).IsEmpty();
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 min = glm::max(Min(), other.Min());
  // Holding the far corner at or above `min` gives rectangles that lie apart a zero size, not a
  // negative one: spans 0 to 2 and 5 to 6 give 5 to 5.
  return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
  // An empty rectangle still counts by its corners: a union with a default one reaches to the
  // origin.
  return FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

std::optional<Color> Color::Parse(std::string_view text) {
  for (const NamedColor& named : kNamedColors) {
    if (named.name == text) return named.color;
  }
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const std::size_t digits = text.size() > 4 ? 2 : 1;
  // Alpha stays at 255 when the text has no digits for it.
  std::array<int, 4> channels{255, 255, 255, 255};
  for (std::size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    // Comparing the end pointer also refuses a channel that is only partly hexadecimal, such as
    // "1g".
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    // A single digit stands for itself doubled, and d * 16 + d is d * 17: "8" gives 136, which is
    // 0x88.
    channels[i] = static_cast<int>(digits == 1 ? value * 17 : value);
  }
  return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
  // Rounding to the nearest byte returns what FromBytes was given; the clamp keeps each channel to
  // two digits.
  const auto byte = [](float channel) { return std::lround(Clamp01(channel) * 255); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

Color LerpUnclamped(const Color& from, const Color& to, float t) {
  return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
          LerpUnclamped(from.a, to.a, t)};
}

float InverseLerp(float from, float to, float value) {
  // A falling range works too: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float Wrap(float value, float length) {
  if (length <= 0) return 0;
  // Rounding down, not towards zero, brings negative values up into range: -30 with length 360
  // gives -30 + 360 = 330.
  const float wrapped = value - std::floor(value / length) * length;
  // A tiny negative value can round to exactly `length`, which is outside the range and becomes 0,
  // as does not-a-number.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) {
  // One cycle is twice the length. With length 3, the value 4 is 1 past the turning point and
  // gives 3 - 1 = 2.
  return length - std::abs(Wrap(value, length * 2) - length);
}

float AngleDifference(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20. A half turn comes out as 180.
  const float turn = Wrap(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

bool NearlyEqual(float a, float b) {
  // The tolerance is absolute for numbers up to 1 and grows with larger ones: about 0.001 at 1000.
  return std::abs(a - b) <= 1e-6f * std::max({1.f, std::abs(a), std::abs(b)});
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
  return StepVectorTowards(current, target, maxStep);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  return StepVectorTowards(current, target, maxStep);
}

// Uses the exact solution of the spring's motion, so a long frame cannot make it overshoot through
// step error. The caller must keep `velocity` between calls. With seconds 0.5 the frequency is 4;
// from rest at offset 1, a deltaTime of 0.5 leaves (1 + 2) * exp(-2), about 0.41.
float Damp(float current, float target, float& velocity, float seconds, float deltaTime) {
  const float frequency = 2 / std::max(seconds, 1e-4f);
  const float decay = std::exp(-frequency * deltaTime);
  const float offset = current - target;
  const float drift = (velocity + frequency * offset) * deltaTime;
  velocity = (velocity - frequency * drift) * decay;
  return target + (offset + drift) * decay;
}

Vec2 Normalized(Vec2 vector) {
  return UnitVectorOrZero(vector);
}

Vec3 Normalized(Vec3 vector) {
  return UnitVectorOrZero(vector);
}

Vec2 Rotated(Vec2 vector, float degrees) {
  const float sine = std::sin(ToRadians(degrees));
  const float cosine = std::cos(ToRadians(degrees));
  return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

float SignedAngle(Vec2 from, Vec2 to) {
  // Both arguments of atan2 scale with the two lengths, so the vectors need not be unit vectors.
  return ToDegrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

Quat FromEuler(Vec3 degrees) {
  // Quaternion products act from right to left, so the last factor turns first. ToEuler undoes
  // exactly this order and must change with it.
  return FromAngleAxis(degrees.y, {0, 1, 0}) * FromAngleAxis(degrees.x, {1, 0, 0}) *
         FromAngleAxis(degrees.z, {0, 0, 1});
}

Vec3 ToEuler(const Quat& rotation) {
  // A rotation animated number by number is off the unit length between its keys.
  const float length = glm::length(rotation);
  const glm::mat3 axes = glm::mat3_cast(length > 0 ? rotation / length : Quat(1, 0, 0, 0));
  // The turned z axis has -sin(x) as its y component. Rounding can carry it just past 1, where
  // asin would give not-a-number.
  const float sineX = std::clamp(-axes[2][1], -1.f, 1.f);
  if (std::abs(sineX) > 0.999999f) {
    // Looking straight along y, the other two turns share an axis: give all of it to y.
    return {sineX > 0 ? 90 : -90, ToDegrees(std::atan2(-axes[0][2], axes[0][0])), 0};
  }
  return {ToDegrees(std::asin(sineX)), ToDegrees(std::atan2(axes[2][0], axes[2][2])),
          ToDegrees(std::atan2(axes[0][1], axes[1][1]))};
}

Quat FromAngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(ToRadians(degrees), Normalized(axis));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
  return glm::slerp(from, to, Clamp01(t));
}

std::optional<Mat4> Inverse(const Mat4& matrix) {
  // The determinant shrinks with the cube of a uniform scale: 1e-5 gives 1e-15 and is still
  // inverted, 1e-7 gives 1e-21 and is refused.
  if (std::abs(glm::determinant(matrix)) < 1e-18f) return std::nullopt;
  return glm::inverse(matrix);
}

}  // namespace Engine
