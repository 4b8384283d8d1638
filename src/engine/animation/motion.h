// What a state of an animator, or a clip, does over time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/content/asset.h"
#include "engine/render/sprite.h"

namespace Engine {

// How a track's numbers combine with the value that its field had before anything animated it.
CORE_ENUM(TrackMode, Replace, Add, Multiply);

// The course of one field of one node or component.
struct Track {
  static void Describe(Core::TypeTable<Track>& type);

  // From the animated node.
  std::string path;
  // Empty for the node's own field of that name, or else that of the first component with one.
  std::string component;
  std::string field;
  // One for each number of the field; a number whose curve has no keys is left alone.
  std::vector<Curve> curves;
  TrackMode mode = TrackMode::Replace;
  // The first key stands for whatever the field holds when the motion begins.
  bool fromCurrent = false;
  // For a field of one of these kinds the only curve runs from 0 to 1 across the list.
  std::vector<std::string> texts;
  std::vector<Core::Own<Sprite>> sprites;
};

// A method that is called by name at a moment of a motion.
struct TimedCall {
  static void Describe(Core::TypeTable<TimedCall>& type);

  float time = 0;
  std::string method;
  Core::Value argument;
  std::string path;
  // Empty for every component that has the method, or else the node itself.
  std::string component;
};

struct Motion {
  static void Describe(Core::TypeTable<Motion>& type);

  // Sets the curve of a number of the animated node or one below, as in SetCurve("", "scale", 1, curve) for
  // the vertical scale, and lengthens the motion to hold it.
  void SetCurve(std::string_view path, std::string_view field, int element, Curve curve);
  // Keeps the calls in order of time, and lengthens the motion to hold this one.
  void AddCall(TimedCall call);

  // Of one pass.
  float seconds = 0;
  Looping looping = Looping::Once;
  std::vector<Track> tracks;
  std::vector<TimedCall> calls;
};

// A motion that stands alone, for a ClipPlayer.
class AnimationClip final : public Asset {
 public:
  static void Describe(Core::TypeTable<AnimationClip>& type);

  float Length() const { return motion.seconds; }

  Motion motion;
};

// How many numbers a track of this type holds: one for a bool, an enumeration or a number, more for a vector,
// a rotation or a colour, and none for anything else.
int NumberCountOf(const Core::TypeInfo& type);

}  // namespace Engine
