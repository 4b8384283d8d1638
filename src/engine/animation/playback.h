#pragma once

#include <vector>

#include "engine/animation/animated_field.h"

namespace Engine {

// One motion being played on one node. Tracks are bound on the first run; later runs allocate nothing.
// Tracks and calls run game code, which may call Stop; the motion, the node and the fields must outlive that.
class Playback {
 public:
  Playback(const Motion& motion, Node& node, AnimatedFields& fields)
      : motion(&motion), node(&node), fields(&fields) {}

  // Notes where the fields stand, for tracks that go on from there. Call it before the last motion settles.
  void Prepare();
  // Starts a run without showing it. Calls that lie before `seconds` are skipped.
  void Begin(double seconds = 0);
  void Advance(float seconds);
  // Shows the present moment; at a weight below 1, mixed with the fields' resting values.
  void Show(float weight = 1);
  void RunDueCalls();
  // Leaves no field halfway: a loop gives back what it found, and a single pass jumps to its end.
  void Settle(float weight = 1);
  // Ends the run where it stands.
  void Stop() { running = false; }

  double Seconds() const { return time; }
  // Counts passes: 1 at the end of the first. A motion of no length is at 1 as soon as it has advanced.
  float NormalizedTime() const;
  // Whether the last Advance crossed the end of a pass or, for a single pass, stands at or past it.
  bool AtEndOfPass() const { return atEndOfPass; }
  bool HasShownEnd() const { return shownEnd; }

 private:
  struct BoundTrack {
    const Track* track;
    AnimatedField* field;
    unsigned mask;
    Vec4 from;
    Vec4 found;
  };

  bool Loops() const { return motion->looping != Looping::Once && motion->seconds > 0; }
  void ShowAt(float moment, float weight);
  void Run(const TimedCall& call) const;

  const Motion* motion;
  Node* node;
  AnimatedFields* fields;
  std::vector<BoundTrack> tracks;
  double time = 0;
  double callPassStart = 0;
  std::size_t nextCall = 0;
  bool bound = false;
  bool running = false;
  bool advanced = false;
  bool atEndOfPass = false;
  bool shownEnd = false;
};

}  // namespace Engine
