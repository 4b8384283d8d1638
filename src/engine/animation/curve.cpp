/*
 * Evaluates curves through timed keys, provides the named easings, and reads the short authored
 * forms of a curve. A short form is turned into the same keys, eases and looping that the full
 * form sets directly. Evaluation first folds the time into the span of the keys, then finds the
 * segment around it, and blends that segment's two values by an ease or, without eases, by the
 * keys' tangents.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/animation/easing.h"
#include "engine/math.h"

namespace Engine {
namespace {

// One formula per family is enough, as the other two curves are derived from it. `baseIsIn` tells
// whether that formula is the in curve or the out curve.
struct EaseFamily {
  float (*base)(float);
  bool baseIsIn;
};

// In the order of Ease, which lists each family as In, Out and InOut.
constexpr std::array<EaseFamily, 10> kEaseFamilies{{
    {Easing::QuadIn, true},
    {Easing::CubicIn, true},
    {Easing::QuartIn, true},
    {Easing::QuintIn, true},
    {Easing::SineOut, false},
    {Easing::ExpoIn, true},
    {Easing::CircOut, false},
    {Easing::BackIn, true},
    {Easing::ElasticOut, false},
    {Easing::BounceOut, false},
}};

// Relies on the order of Ease. OutCubic lies 4 past InQuad, so 4 / 3 = 1 picks the cubic family
// and 4 % 3 = 1 its out curve.
float EasedByFamily(Ease ease, float progress) {
  const auto index = static_cast<std::size_t>(ease) - static_cast<std::size_t>(Ease::InQuad);
  const EaseFamily& family = kEaseFamilies.at(index / 3);
  const auto out = [&](float at) {
    return family.baseIsIn ? Easing::Mirror(at, family.base) : family.base(at);
  };
  switch (index % 3) {
    case 0:
      return Easing::Mirror(progress, out);
    case 1:
      return out(progress);
    default:
      return Easing::InOut(progress, out);
  }
}

// A cubic Hermite blend. Tangents are in value per unit of time, hence the factor `span`; with
// both at 0 this is the plain smooth step, 0.15625 of the way at t = 0.25.
float HermiteBetween(const CurveKey& from, const CurveKey& to, float t) {
  const float span = to.time - from.time;
  const float rest = 1 - t;
  const float slopes = span * t * rest * (from.outTangent * rest - to.inTangent * t);
  return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) + slopes;
}

void ReadTimedKeys(Curve& curve, const Core::Value& value) {
  for (const auto& [key, member] : value.Members()) {
    if (key == "ease") {
      // One ease serves every segment. Without this key the smooth tangents from AddKey shape the
      // curve.
      curve.eases = {Core::FromValue<Ease>(member)};
    } else if (key == "loop") {
      curve.looping = member == Core::Value(true) ? Looping::Repeat : Core::FromValue<Looping>(member);
    } else if (const std::optional<float> time = Core::TryParseFloat(key)) {
      curve.AddKey(*time, Core::FromValue<float>(member));
    } else {
      throw Core::MappingError("expected a time, 'ease' or 'loop', not '" + key + "'");
    }
  }
}

// The first item decides the form: lists of four numbers with times and tangents, or plain values
// spread evenly from 0 to 1.
void ReadListedKeys(Curve& curve, const Core::Value& value) {
  const bool hasTangents = value[0].IsArray();
  if (!hasTangents) curve.eases = {Ease::Linear};
  // Three values give 2 steps and the times 0, 0.5 and 1. The minimum of 2 avoids dividing by zero
  // for a single value, which lands at time 0.
  const auto steps = static_cast<float>(std::max<std::size_t>(value.Size(), 2) - 1);
  for (const Core::Value& item : value.Items()) {
    if (hasTangents) {
      const auto numbers = Core::FromValue<std::vector<float>>(item);
      if (numbers.size() != 4) throw Core::MappingError("expected [time, value, inTangent, outTangent]");
      curve.keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    } else {
      curve.keys.push_back({static_cast<float>(curve.keys.size()) / steps, Core::FromValue<float>(item)});
    }
  }
  std::ranges::stable_sort(curve.keys, {}, &CurveKey::time);
}

// Returns false for the full form with "keys", leaving the curve untouched. A lone ease name
// becomes a curve from 0 to 1 over the times 0 to 1.
bool ReadShortCurve(Curve& curve, const Core::Value& value) {
  if (value.Contains("keys") || !(value.IsText() || value.IsArray() || value.IsMap())) return false;
  curve = {};
  if (value.IsText()) {
    curve = {.keys = {{0, 0}, {1, 1}}, .eases = {Core::FromValue<Ease>(value)}};
  } else if (value.IsArray()) {
    ReadListedKeys(curve, value);
  } else {
    ReadTimedKeys(curve, value);
  }
  return true;
}

}  // namespace

float Eased(Ease ease, float progress) {
  const float t = Clamp01(progress);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      // Since t is clamped, this is 0 until the very end and 1 there.
      return std::floor(t);
    case Ease::Punch:
      return std::sin(t * 5 * kPi) * Easing::CubicIn(1 - t);
    case Ease::Shake:
      return std::sin(t * 8 * kPi) * (1 - t);
    case Ease::Spring:
      // Past the end and back, twice, settling there.
      return 1 - std::cos(t * 2.5f * kPi) * (1 - t) * (1 - t) * (1 - t);
    default:
      // The formulas can miss the ends slightly: ExpoIn gives about 0.001 at 0.
      return t == 0 || t == 1 ? t : EasedByFamily(ease, t);
  }
}

// With a length of 2, a time of 3.5 is 1.5 into the second pass: Repeat gives 1.5 and PingPong,
// running backwards, 0.5. Taking the floor also brings negative times into the span. The division
// is done in double to keep long-running times precise.
float LoopedTime(double time, float length, Looping looping) {
  if (length <= 0) return 0;
  if (looping == Looping::Once) return std::clamp(static_cast<float>(time), 0.f, length);
  const double passes = std::floor(time / length);
  const auto within = static_cast<float>(time - passes * length);
  const bool backwards = looping == Looping::PingPong && std::fmod(passes, 2) != 0;
  return backwards ? length - within : within;
}

void CurveKey::Describe(Core::TypeTable<CurveKey>& type) {
  type.Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("inTangent", &CurveKey::inTangent)
      .Field("outTangent", &CurveKey::outTangent);
}

void Curve::Describe(Core::TypeTable<Curve>& type) {
  type.ShortForm(ReadShortCurve)
      .Field("keys", &Curve::keys)
      .Field("eases", &Curve::eases)
      .Field("looping", &Curve::looping);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  return {.keys = {{startTime, startValue}, {endTime, endValue}}, .eases = {Ease::Linear}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  // No eases and flat tangents, so the Hermite blend eases at both ends.
  return {.keys = {{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
  return keys.empty() ? 0 : EvaluateFrom(keys.front().value, time);
}

float Curve::EvaluateFrom(float firstValue, float time) const {
  if (keys.size() < 2) return firstValue;
  const float start = keys.front().time;
  if (looping != Looping::Once) time = start + LoopedTime(time - start, LastKeyTime() - start, looping);
  if (time < start) return firstValue;

  // Leaves out the first and last keys, so `next` is a valid key even past the end. With keys at
  // 0, 1 and 2, a time of 1 already belongs to the second segment.
  const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end() - 1, time, {}, &CurveKey::time);
  const auto segment = static_cast<std::size_t>(next - keys.begin() - 1);
  CurveKey from = keys[segment];
  if (segment == 0) from.value = firstValue;
  // Testing against the next key first also avoids a division by zero when two keys share a time.
  const float t = time >= next->time ? 1 : InverseLerp(from.time, next->time, time);
  const float weight = eases.empty() ? t : Eased(eases[segment % eases.size()], t);
  // Returns the key's exact value, free of rounding. The weight is checked too because Punch and
  // Shake finish at 0, back at the segment's first value.
  if (t == 1 && weight == 1) return next->value;
  return eases.empty() ? HermiteBetween(from, *next, t) : LerpUnclamped(from.value, next->value, weight);
}

// Recomputes the tangents of all keys, each as the slope between its neighbours. For values 0, 1
// and 4 at times 0, 1 and 2 the middle slope is 4 / 2 = 2, while the end keys use their single
// neighbour. A lone key gets 0.
void Curve::AddKey(float time, float value) {
  keys.insert(std::ranges::upper_bound(keys, time, {}, &CurveKey::time), {time, value});
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const CurveKey& before = keys[i == 0 ? 0 : i - 1];
    const CurveKey& after = keys[std::min(i + 1, keys.size() - 1)];
    const float span = after.time - before.time;
    keys[i].inTangent = keys[i].outTangent = span > 0 ? (after.value - before.value) / span : 0;
  }
}

}  // namespace Engine
