/*
 * Plays one motion on one node by evaluating its curves into bound fields and running its timed
 * calls. Prepare binds the tracks and notes their starting values, Begin sets the clock, and then
 * each step is Advance, Show and RunDueCalls. Settle or Stop ends the run. Writing a field or
 * running a call may stop the playback from within, so the loops check `running` again on each
 * turn.
 */
#include "engine/animation/playback.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/value_mapping.h"

namespace Engine {
namespace {

unsigned MaskOfCurves(const Track& track) {
  unsigned mask = 0;
  for (int i = 0; i < std::min(Core::Count(track.curves), Vec4::length()); ++i) {
    // Bit i stands for element i; an element without keys is never written.
    if (!track.curves[i].keys.empty()) mask |= 1u << i;
  }
  return mask;
}

template <class T>
const T& ItemAtFraction(const std::vector<T>& items, float fraction) {
  // The fraction 1 would index one past the end, so it is held to the last item: of three, 0.5
  // picks index 1 and 1 picks index 2. The list must not be empty.
  const auto index = static_cast<std::size_t>(Clamp01(fraction) * static_cast<float>(items.size()));
  return items[std::min(index, items.size() - 1)];
}

float TrackNumberAt(const Track& track, int element, float moment, float rest, float from) {
  const Curve& curve = track.curves[element];
  const float offset = track.mode == TrackMode::Add ? rest : 0;
  const float factor = track.mode == TrackMode::Multiply ? rest : 1;
  if (factor == 0) return 0;
  // The curve works in units relative to the rest, while `from` is absolute and has to be
  // converted. Adding to a rest of 10 from 14 starts the curve at 4, which gives 14 again. The
  // check for a zero factor above avoids dividing by it.
  const float number =
      track.fromCurrent ? curve.EvaluateFrom((from - offset) / factor, moment) : curve.Evaluate(moment);
  return offset + number * factor;
}

bool CallTimedMethod(Node& target, const TimedCall& call) {
  if (call.component.empty()) {
    if (target.CallByName(call.method, call.argument)) return true;
    const Core::MethodInfo* method = Core::TypeOf<Node>().FindMethod(call.method);
    if (method != nullptr) Core::CallMethod(*method, &target, call.argument);
    return method != nullptr;
  }
  for (const Core::Own<Component>& component : target.Components()) {
    if (component->GetTypeInfo().name == call.component)
      return component->CallByName(call.method, call.argument);
  }
  return false;
}

}  // namespace

void Playback::Prepare() {
  if (!std::exchange(bound, true)) {
    for (const Track& track : motion->tracks) {
      const unsigned mask = MaskOfCurves(track);
      AnimatedField* field = mask != 0 ? fields->Bind(*node, track) : nullptr;
      if (field != nullptr) tracks.push_back({&track, field, mask});
    }
  }
  // This is read anew before each run, though binding happens once.
  for (BoundTrack& each : tracks) each.from = each.field->Read();
}

void Playback::Begin(double seconds) {
  time = seconds;
  running = true;
  advanced = atEndOfPass = shownEnd = false;
  // Starting a one-second loop at 2.5 puts the pass at 2 and skips calls before 0.5; one at
  // exactly 0.5 still runs. The search needs the calls sorted by time.
  callPassStart = Loops() ? std::floor(time / motion->seconds) * motion->seconds : 0;
  nextCall = std::ranges::lower_bound(motion->calls, time - callPassStart, {}, &TimedCall::time) -
             motion->calls.begin();
  for (BoundTrack& each : tracks) each.found = each.field->Read();
}

void Playback::Advance(float seconds) {
  const float passesBefore = std::floor(NormalizedTime());
  time += seconds;
  advanced = true;
  atEndOfPass = Loops() ? std::floor(NormalizedTime()) > passesBefore : NormalizedTime() >= 1;
  shownEnd = shownEnd && atEndOfPass;
}

float Playback::NormalizedTime() const {
  if (motion->seconds <= 0) return advanced ? 1 : 0;
  // The tolerance lets steps that add up to just short of the end count as having reached it.
  return static_cast<float>((time + (advanced ? kTimeTolerance : 0)) / motion->seconds);
}

void Playback::Show(float weight) {
  const bool atEnd = !Loops() && (atEndOfPass || motion->seconds <= 0);
  shownEnd = atEnd;
  // A finished single pass is shown at exactly its end, however far the clock has overshot.
  ShowAt(atEnd ? motion->seconds : LoopedTime(time, motion->seconds, motion->looping), weight);
}

void Playback::ShowAt(float moment, float weight) {
  if (weight <= 0) return;
  for (const BoundTrack& each : tracks) {
    if (!running) return;
    const Track& track = *each.track;
    if (!track.texts.empty()) {
      // Texts and sprites cannot be mixed, so any weight above 0 shows them in full.
      each.field->Assign(ItemAtFraction(track.texts, track.curves[0].Evaluate(moment)));
    } else if (!track.sprites.empty()) {
      each.field->Assign(ItemAtFraction(track.sprites, track.curves[0].Evaluate(moment)));
    } else {
      const Vec4& rest = each.field->Rest();
      Vec4 numbers = rest;
      for (int i = 0; i < Vec4::length(); ++i) {
        if (each.mask >> i & 1) numbers[i] = TrackNumberAt(track, i, moment, rest[i], each.from[i]);
      }
      each.field->Write(weight < 1 ? LerpUnclamped(rest, numbers, weight) : numbers, each.mask);
    }
  }
}

void Playback::RunDueCalls() {
  const std::vector<TimedCall>& calls = motion->calls;
  while (running && !calls.empty()) {
    if (nextCall == calls.size()) {
      if (!Loops()) return;
      nextCall = 0;
      callPassStart += motion->seconds;
    }
    const TimedCall& call = calls[nextCall];
    if (callPassStart + call.time > time + kTimeTolerance) return;
    // Moving on before the call runs keeps it from being repeated if it fails or comes back here.
    ++nextCall;
    Core::Guarded([&] { Run(call); });
  }
}

void Playback::Run(const TimedCall& call) const {
  Node* target = node->Find(call.path);
  if (target == nullptr || !CallTimedMethod(*target, call)) {
    Core::LogError(
        fmt::format("Nothing answers the call '{}' in an animation of '{}'", call.method, node->Path()));
  }
}

void Playback::Settle(float weight) {
  if (running && Loops()) {
    for (const BoundTrack& each : tracks) {
      const bool isNumeric = each.track->texts.empty() && each.track->sprites.empty();
      // Numbers go back to what Begin found; texts and sprites have no such copy and are restored
      // by the field.
      isNumeric ? each.field->Write(each.found, each.mask) : each.field->Restore();
    }
  } else if (!shownEnd) {
    ShowAt(motion->seconds, weight);
  }
  // Stopping comes last, since ShowAt does nothing once `running` is false.
  Stop();
}

}  // namespace Engine
