/*
 * Picks the recorded fall that starts nearest to a shared cyclic clock and replays it by writing
 * poses frame by frame. Loading unpacks and checks the tracks; the lookup then compares start
 * times around the cycle, and the replay routine shifts the chosen track onto a straight time line
 * before it walks the keyframes. Movers without a clock of their own read the same default source
 * as the ball, or engine time when none is registered, which keeps the two in step.
 */
#include "app/gilded_engine/recorded_track.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include <fmt/core.h>

#include "core/runtime.h"
#include "engine/physics/bodies.h"
#include "engine/scene/node.h"

namespace Qor::Physics {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr std::size_t kFloatsPerKeyframe = 6;

// source is a bare pointer, so it may be read only while holder is still set.
struct DefaultSource {
  Core::Ref<Core::Object> holder;
  ISynchronizedTimeSource* source = nullptr;
};

DefaultSource& Default() {
  return Core::Runtime::Current().Local<DefaultSource>();
}

float EngineTime() {
  return static_cast<float>(Core::Time().seconds);
}

// The shorter way round: with a cycle of 10, 9.5 and 0.5 are 9 apart one way and 1 the other, so
// the result is 1.
float CyclicDistance(float from, float to, float cycle) {
  const float d = WrapCycle(from - to, cycle);
  return d <= cycle / 2 ? d : cycle - d;
}

}  // namespace

ISynchronizedTimeSource* SynchronizedClock::DefaultTimeSource() {
  DefaultSource& registered = Default();
  return registered.holder ? registered.source : nullptr;
}

// A source that already holds the place may register again, and the place of an ended holder is
// free to take.
bool SynchronizedClock::Register(Core::Object& holder, ISynchronizedTimeSource& source) {
  DefaultSource& registered = Default();
  if (registered.holder && registered.source != &source) return false;
  registered = {Core::Ref<Core::Object>(&holder), &source};
  return true;
}

void SynchronizedClock::Unregister(const ISynchronizedTimeSource& source) {
  DefaultSource& registered = Default();
  if (registered.source == &source) registered = {};
}

void PhysicsRecordingData::Track::Describe(Core::TypeTable<Track>& type) {
  type.Field("resultIndex", &Track::resultIndex)
      .Field("resultKnownTime", &Track::resultKnownTime)
      .Field("frames", &Track::frames);
}

void PhysicsRecordingData::Describe(Core::TypeTable<PhysicsRecordingData>& type) {
  type.Base<Engine::Asset>()
      .Field("tracks", &PhysicsRecordingData::tracks)
      .Field("startCycleTime", &PhysicsRecordingData::startCycleTime)
      .Field("simulationDeltaTime", &PhysicsRecordingData::simulationDeltaTime);
}

// Throws at the first fault it meets. The raw floats are dropped once unpacked, so a second call
// on the same tracks would find no keyframes and throw.
void PhysicsRecordingData::OnLoaded() {
  if (startCycleTime <= 0 || simulationDeltaTime <= 0)
    throw std::invalid_argument("A recording needs a cycle and a step longer than 0");
  for (std::size_t index = 0; index < tracks.size(); ++index) {
    Track& track = tracks[index];
    const auto fail = [index](const char* why) {
      throw std::invalid_argument(fmt::format("Track {} {}", index, why));
    };
    if (track.frames.size() % kFloatsPerKeyframe != 0) fail("has a keyframe cut short");
    if (track.resultIndex < 0 || track.resultIndex > 5) fail("ends in no result");
    track.keyframes.clear();
    for (std::size_t at = 0; at < track.frames.size(); at += kFloatsPerKeyframe) {
      const float* f = &track.frames[at];
      track.keyframes.push_back({f[0], {f[1], f[2], f[3]}, {f[4], f[5]}});
    }
    track.frames.clear();
    if (track.keyframes.empty()) fail("has no keyframes");
    for (std::size_t k = 1; k < track.keyframes.size(); ++k) {
      if (track.keyframes[k].time < track.keyframes[k - 1].time) fail("goes back in time");
    }
    if (track.resultKnownTime < track.keyframes.front().time ||
        track.resultKnownTime > track.keyframes.back().time)
      fail("knows its result outside its keyframes");
  }
}

// Floor makes negative times wrap upwards: with a cycle of 10, -1 gives 9 and 23 gives 3. The
// cycle must be greater than 0.
float WrapCycle(float t, float cycle) {
  if (t < 0 || t >= cycle) return t - cycle * std::floor(t / cycle);
  return t;
}

// The bulge f * (1 - f) is 0 at both ends, so the path still meets its keyframes; an arc of 8 adds
// 2 half-way. The angle is blended as a plain number: 350 to 370 turns 20 degrees on, but 350 to
// 10 turns 340 back.
Engine::Vec3 PoseBetween(const PhysicsRecordingData::Keyframe& a, const PhysicsRecordingData::Keyframe& b,
                         float t, float* factor) {
  const float f = a.time == b.time ? 0.5f : std::clamp((t - a.time) / (b.time - a.time), 0.f, 1.f);
  if (factor != nullptr) *factor = f;
  return a.pos + (b.pos - a.pos) * f + Engine::Vec3(a.arc, 0) * (f * (1 - f));
}

float Wave(float angle, float smoothness) {
  const float sine = smoothness == 0 ? 0 : std::sin(angle);
  float triangle = 0;
  if (smoothness != 1) {
    float wrapped = angle - kTwoPi * std::floor(angle / kTwoPi);
    // Scales one turn to the range 0 to 4: the crest is at 1, the zero crossing at 2, the trough
    // at 3, and past 3 the line climbs back to 0.
    const float a = wrapped * 0.63661975f;
    triangle = a > 3 ? a - 4 : (a > 1 ? 2 - a : a);
  }
  return triangle + (sine - triangle) * smoothness;
}

// Phase shifts the clock, not the angle: with amplitude 2, cycle 4 and phase 1, time 0 is already
// a quarter through and gives 2. Skipping an axis with cycle 0 also avoids a division by zero.
Engine::Vec3 MoverOffset(Engine::Vec3 amplitude, Engine::Vec3 cycle, Engine::Vec3 phase,
                         Engine::Vec3 smoothness, float t) {
  Engine::Vec3 offset{0};
  if (cycle.x != 0) offset.x = amplitude.x * Wave(kTwoPi / cycle.x * (t + phase.x), smoothness.x);
  if (cycle.y != 0) offset.y = amplitude.y * Wave(kTwoPi / cycle.y * (t + phase.y), smoothness.y);
  if (cycle.z != 0) offset.z = amplitude.z * Wave((t + phase.z) * kTwoPi / cycle.z, smoothness.z);
  return offset;
}

void PhysicsPlayback::Describe(Core::TypeTable<PhysicsPlayback>& type) {
  type.Base<Engine::Component>()
      .Field("data", &PhysicsPlayback::data)
      .Field("playOnStart", &PhysicsPlayback::playOnStart)
      .Field("target", &PhysicsPlayback::target);
}

float PhysicsPlayback::synchedTime() const {
  const ISynchronizedTimeSource* source = SynchronizedClock::DefaultTimeSource();
  const float t = source != nullptr ? source->time() : EngineTime();
  const float cycle = data ? data->startCycleTime : std::numeric_limits<float>::max();
  return WrapCycle(t, cycle);
}

void PhysicsPlayback::SetExtraRotation(Engine::Vec3 degrees) {
  for (int axis = 0; axis < 3; ++axis) {
    const float v = degrees[axis];
    mExtraRotation[axis] = v < 0 || v >= 360 ? v - 360 * std::floor(v / 360) : v;
  }
  // A running replay applies the new rotation with its next pose; at rest nothing here would, so
  // the last angle is set again with it.
  if (!IsPlaying()) {
    Engine::Node& moved = Moved();
    moved.SetLocalRotation(Engine::FromEuler({0, 0, lastZAngle}) * Engine::FromEuler(mExtraRotation));
  }
}

bool PhysicsPlayback::PlayTrack(std::int32_t trackIndex) {
  if (trackIndex < 0 || !data) return false;
  StartRoutine(Replay(trackIndex));
  return true;
}

std::int32_t PhysicsPlayback::GetIndexOfTrackStartingNearTime(const Validator& validator,
                                                              float baseTime) const {
  if (!data || data->tracks.empty()) return -1;
  const float cycle = data->startCycleTime;
  std::vector<std::size_t> order(data->tracks.size());
  std::iota(order.begin(), order.end(), 0);
  const auto distance = [&](std::size_t index) {
    const auto& keyframes = data->tracks[index].keyframes;
    return keyframes.empty() ? std::numeric_limits<float>::max()
                             : CyclicDistance(keyframes.front().time, baseTime, cycle);
  };
  // Stable, so of two starts equally near the lower index wins; tracks without keyframes sort to
  // the end.
  std::ranges::stable_sort(order, {}, distance);
  for (const std::size_t index : order) {
    const auto& track = data->tracks[index];
    if (track.keyframes.empty()) continue;
    if (!validator || validator(track.resultIndex)) return static_cast<std::int32_t>(index);
  }
  return -1;
}

bool PhysicsPlayback::WouldPlayTrackStartingNearCurrentTime(const Validator& validator) const {
  return data && GetIndexOfTrackStartingNearTime(validator, synchedTime()) >= 0;
}

bool PhysicsPlayback::PlayTrackStartingNearCurrentTime(const Validator& validator) {
  return PlayTrack(GetIndexOfTrackStartingNearTime(validator, synchedTime()));
}

void PhysicsPlayback::OnStart() {
  if (playOnStart >= 0 && data && playOnStart < static_cast<std::int32_t>(data->tracks.size()))
    PlayTrack(playOnStart);
}

Engine::Node& PhysicsPlayback::Moved() const {
  return target ? *target : GetNode();
}

// Physics would otherwise move the bodies between poses. Replay does not set the flag back when it
// ends.
void PhysicsPlayback::MakeBodiesKinematic() const {
  for (Engine::Body2D* body : Moved().GetAllInChildren<Engine::Body2D>(Engine::Inactive::Include)) {
    body->kinematic = true;
  }
}

void PhysicsPlayback::SetPose(Engine::Vec3 pose) {
  Engine::Node& moved = Moved();
  moved.SetLocalPosition(Engine::Vec3(pose.x, pose.y, moved.LocalPosition().z));
  moved.SetLocalRotation(Engine::FromEuler({0, 0, pose.z}) * Engine::FromEuler(mExtraRotation));
  lastZAngle = pose.z;
}

Core::Routine PhysicsPlayback::Replay(std::int32_t trackIndex) {
  using Keyframe = PhysicsRecordingData::Keyframe;
  // A copy, so that the recording may be replaced while this runs.
  PhysicsRecordingData::Track track = data->tracks.at(static_cast<std::size_t>(trackIndex));
  const float cycle = data->startCycleTime;
  MakeBodiesKinematic();
  bool pending = true;
  bool waited = false;
  const auto last = static_cast<std::int32_t>(track.keyframes.size()) - 1;
  if (track.keyframes.empty()) {
    co_await Core::NextFrame();
    waited = true;
  } else {
    // Read from the clock once and then advanced by frame time, so it runs on past the end of the
    // cycle instead of wrapping in mid-fall.
    playbackTime = synchedTime();
    // The track was chosen by its distance around the cycle: a start that lies more than half a cycle
    // away on the straight clock is one cycle nearer.
    const float gap = track.keyframes.front().time - playbackTime;
    // With a cycle of 10, a clock at 9.8 and a start at 0.3, the gap is -9.5, so the track moves
    // on to start at 10.3, half a second ahead.
    const float shift = gap > cycle / 2 ? -cycle : (gap < -cycle / 2 ? cycle : 0);
    for (Keyframe& keyframe : track.keyframes) keyframe.time += shift;
    track.resultKnownTime += shift;
    playbackEndTime = track.keyframes.back().time;

    const Engine::Node& moved = Moved();
    const Engine::Vec3 position = moved.LocalPosition();
    const float angle = Engine::ToEuler(moved.Rotation()).z;
    Keyframe a{playbackTime, {position.x, position.y, angle}, {0, 0}};
    // Step -1 leads from where the ball is now to the first keyframe. A step that the frame time
    // jumps over sets no pose but still raises its event.
    for (std::int32_t i = -1; i < last && Enabled(); ++i) {
      onPlaybackKeyframe.Raise(i);
      const Keyframe b = track.keyframes[static_cast<std::size_t>(i + 1)];
      while (playbackTime <= b.time && Enabled()) {
        SetPose(PoseBetween(a, b, playbackTime));
        playbackTime += Core::Time().delta;
        // Held back until a frame has passed, so a listener added right after the replay starts
        // does not miss the result.
        if (pending && waited && playbackTime >= track.resultKnownTime) {
          pending = false;
          onResultKnown.Raise(track.resultKnownTime);
        }
        co_await Core::NextFrame();
        waited = true;
      }
      a = b;
    }
    // The loop can end short of the last time. Two equal keyframes give a factor of 0.5 whatever
    // the time, so this is the last position plus a quarter of its arc.
    if (Enabled()) SetPose(PoseBetween(track.keyframes.back(), track.keyframes.back(), 0));
    if (!waited) {
      co_await Core::NextFrame();
      waited = true;
    }
  }
  if (Enabled()) onPlaybackKeyframe.Raise(last);
  // Reached also when the component is disabled in mid-fall: the result is still raised, so
  // whoever waits for it is not left hanging.
  if (pending) onResultKnown.Raise(track.resultKnownTime);
  playbackTime = playbackEndTime;
}

void SynchronizedMover::Describe(Core::TypeTable<SynchronizedMover>& type) {
  type.Base<Engine::Component>()
      .Field("timeSource", &SynchronizedMover::timeSource)
      .Field("amplitude", &SynchronizedMover::amplitude)
      .Field("cycle", &SynchronizedMover::cycle)
      .Field("phase", &SynchronizedMover::phase)
      .Field("smoothness", &SynchronizedMover::smoothness);
}

void SynchronizedMover::OnCreate() {
  startPosition = GetNode().LocalPosition();
  startRotation = GetNode().LocalEuler();
}

// Offsets are added to the start pose, not to the current one, so errors do not build up. prevTime
// starts far below any real clock reading, so the first update runs; later ones are skipped while
// the clock stands still.
void SynchronizedMover::OnLateUpdate() {
  const auto* own = dynamic_cast<const ISynchronizedTimeSource*>(timeSource.Get());
  const ISynchronizedTimeSource* source = own != nullptr ? own : SynchronizedClock::DefaultTimeSource();
  const float t = source != nullptr ? source->time() : EngineTime();
  if (t == prevTime) return;
  prevTime = t;
  const Engine::Vec3 offset = MoverOffset(amplitude, cycle, phase, smoothness, t);
  Engine::Node& node = GetNode();
  if (cycle.x != 0 || cycle.y != 0)
    node.SetLocalPosition(startPosition + Engine::Vec3(offset.x, offset.y, 0));
  if (cycle.z != 0) node.SetLocalEuler({startRotation.x, startRotation.y, startRotation.z + offset.z});
}

}  // namespace Qor::Physics
