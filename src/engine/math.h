#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Core {
template <class T>
class TypeTable;

// Content writes these as lists: [x, y]. A single number stands for every component of a vector, a missing z
// keeps its value, and a rotation is its three angles.
void Describe(TypeTable<glm::vec2>& type);
void Describe(TypeTable<glm::vec3>& type);
void Describe(TypeTable<glm::vec4>& type);
void Describe(TypeTable<glm::quat>& type);
}  // namespace Core

// One world unit is one design pixel. X points right, y up and z away from the viewer; the origin is the
// middle of the design. Angles are in degrees, and a positive turn about z is anticlockwise.
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 720;
inline constexpr float kPi = 3.14159265358979f;

// An axis-aligned rectangle; (x, y) is the corner with the least coordinates.
struct Rect {
  static void Describe(Core::TypeTable<Rect>& type);

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  static Rect Around(Vec2 center, Vec2 size) { return FromCorners(center - size / 2.f, center + size / 2.f); }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 point) const;
  bool Overlaps(const Rect& other) const;
  Rect Intersection(const Rect& other) const;
  Rect Union(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

// A colour with straight alpha, each channel from 0 to 1. Opaque white by default, the neutral tint.
struct Color {
  static void Describe(Core::TypeTable<Color>& type);

  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
  }
  // Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (the "#" is optional) or a basic colour name.
  static std::optional<Color> Parse(std::string_view text);

  // "#rrggbbaa".
  std::string ToHex() const;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};

inline float ToRadians(float degrees) {
  return degrees * (kPi / 180);
}

inline float ToDegrees(float radians) {
  return radians * (180 / kPi);
}

// Not-a-number gives 0.
inline float Clamp01(float value) {
  return value > 0 ? (value < 1 ? value : 1) : 0;
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

Color LerpUnclamped(const Color& from, const Color& to, float t);

// Interpolates numbers, vectors or colours, with `t` held between 0 and 1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between `from` and `to`, held between 0 and 1; 0 when the two are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
// Wraps `value` into [0, length).
float Wrap(float value, float length);
// Runs from 0 to `length` and back as `value` grows.
float PingPong(float value, float length);
// The shortest signed turn from one angle to another.
float AngleDifference(float from, float to);
bool NearlyEqual(float a, float b);

float MoveTowards(float current, float target, float maxStep);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
// One step of a critically damped spring that reaches `target` in about `seconds`.
float Damp(float current, float target, float& velocity, float seconds, float deltaTime);

// The unit vector, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec2 Rotated(Vec2 vector, float degrees);
// The turn from one direction to another, from -180 to 180.
float SignedAngle(Vec2 from, Vec2 to);

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(const Quat& rotation);
Quat FromAngleAxis(float degrees, Vec3 axis);
Quat Slerp(const Quat& from, const Quat& to, float t);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
  return Vec3(matrix[0]) * point.x + Vec3(matrix[1]) * point.y + Vec3(matrix[2]) * point.z + Vec3(matrix[3]);
}

// The inverse of a transform; nothing when it flattens space, as a zero scale does.
std::optional<Mat4> Inverse(const Mat4& matrix);

}  // namespace Engine
