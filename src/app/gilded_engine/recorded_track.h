// Falls recorded beforehand, replayed on a cyclic clock that the board's moving parts share, so that a fall
// that starts near the clock's present time meets the parts where they were when it was recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/event.h"
#include "core/routine.h"
#include "engine/content/asset.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace Qor::Physics {

class ISynchronizedTimeSource {
 public:
  virtual ~ISynchronizedTimeSource() = default;
  // In seconds.
  virtual float time() const = 0;
};

// The clock of every mover and ball that has none of its own. Its holder registers while enabled and gives
// the place up when disabled; a holder that has ended counts as none.
class SynchronizedClock {
 public:
  static ISynchronizedTimeSource* DefaultTimeSource();
  // False when another source holds the place.
  static bool Register(Core::Object& holder, ISynchronizedTimeSource& source);
  static void Unregister(const ISynchronizedTimeSource& source);
};

// The recorded falls, as the recorder writes them.
class PhysicsRecordingData final : public Engine::Asset {
 public:
  struct Keyframe {
    // On the track's time line, which is the cycle clock's reading when the ball is here.
    float time = 0;
    // The ball's local x and y, and its turn about z in degrees.
    Engine::Vec3 pos{0};
    // The sideways bulge of the path to the next keyframe: a quarter of it half-way.
    Engine::Vec2 arc{0};
  };

  struct Track {
    static void Describe(Core::TypeTable<Track>& type);

    std::int32_t resultIndex = -1;
    float resultKnownTime = 0;
    std::vector<Keyframe> keyframes;
    // As stored: time, x, y, angle and the two parts of the arc for each keyframe in turn.
    std::vector<float> frames;
  };

  static void Describe(Core::TypeTable<PhysicsRecordingData>& type);

  // Unpacks the keyframes, and throws for a track that is out of order or does not end in a result.
  void OnLoaded() override;

  std::vector<Track> tracks;
  // The length of the cycle, in seconds.
  float startCycleTime = 0;
  // The step at which the falls were recorded.
  float simulationDeltaTime = 0;
};

// The pose that a replay gives between two keyframes at time t, with a factor of 0.5 when both are at the
// same time: a straight line plus a parabolic bulge.
Engine::Vec3 PoseBetween(const PhysicsRecordingData::Keyframe& a, const PhysicsRecordingData::Keyframe& b,
                         float t, float* factor = nullptr);
// A time brought into [0, cycle).
float WrapCycle(float t, float cycle);
// The cycle's wave: a triangle for smoothness 0, a sine for 1, and a blend between them.
float Wave(float angle, float smoothness);

// On the ball: chooses a recorded fall and replays it.
class PhysicsPlayback final : public Engine::Component {
 public:
  using Validator = std::function<bool(std::int32_t)>;

  static void Describe(Core::TypeTable<PhysicsPlayback>& type);

  bool IsPlaying() const { return playbackTime < playbackEndTime; }
  float synchedTime() const;
  Engine::Vec3 extraRotation() const { return mExtraRotation; }
  // Wraps each angle into [0, 360).
  void SetExtraRotation(Engine::Vec3 degrees);

  // A replay that runs goes on.
  bool PlayTrack(std::int32_t trackIndex);
  // The nearest start by cyclic distance among the tracks that the validator accepts, skipping tracks
  // without keyframes; -1 when none.
  std::int32_t GetIndexOfTrackStartingNearTime(const Validator& validator, float baseTime) const;
  bool WouldPlayTrackStartingNearCurrentTime(const Validator& validator) const;
  bool PlayTrackStartingNearCurrentTime(const Validator& validator);

  Core::Own<PhysicsRecordingData> data;
  std::int32_t playOnStart = -1;
  float playbackTime = 0;
  float playbackEndTime = 0;
  float lastZAngle = 0;
  // What the replay moves; the component's own node when not set.
  Core::Ref<Engine::Node> target;

  Core::Event<std::int32_t> onPlaybackKeyframe;
  Core::Event<float> onResultKnown;

 private:
  void OnStart() override;
  Core::Routine Replay(std::int32_t trackIndex);
  void SetPose(Engine::Vec3 pose);
  Engine::Node& Moved() const;
  void MakeBodiesKinematic() const;

  Engine::Vec3 mExtraRotation{0};
};

// On a moving part of the board: moves it periodically on the cyclic clock.
class SynchronizedMover final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SynchronizedMover>& type);

  // A clock of its own: a component that is an ISynchronizedTimeSource. Without one the shared clock serves.
  Core::Ref<Engine::Component> timeSource;
  // Along x and y in local units, and about z in degrees.
  Engine::Vec3 amplitude{0};
  // The period of each axis in seconds; 0 keeps it still.
  Engine::Vec3 cycle{0};
  // Seconds added to the clock, per axis.
  Engine::Vec3 phase{0};
  // 0 is a triangle wave, 1 a sine.
  Engine::Vec3 smoothness{1};

 private:
  void OnCreate() override;
  void OnLateUpdate() override;

  Engine::Vec3 startPosition{0};
  Engine::Vec3 startRotation{0};
  float prevTime = -3.4e38f;
};

// The offset, in x and y, and the turn that a mover with these settings has at clock time t.
Engine::Vec3 MoverOffset(Engine::Vec3 amplitude, Engine::Vec3 cycle, Engine::Vec3 phase,
                         Engine::Vec3 smoothness, float t);

}  // namespace Qor::Physics
