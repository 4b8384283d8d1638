#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/playback.h"

namespace Engine {

// The running state of one layer of an animator. Only Animator uses it.
class AnimatorLayer {
 public:
  AnimatorLayer(Animator& animator, int index);

  void Update(float seconds);
  // Shows the first pose without entering the first state, for a frame that is drawn before the first update.
  void Preview();
  void Rewind();
  void Request(NameId state, float normalizedTime);

  int Find(NameId state) const;
  bool IsPlaying(NameId state) const;
  bool IsAboutToChange() const;
  StateInfo Info() const;

  float weight;

 private:
  using Transition = AnimatorGraph::Transition;
  using StateHook = void (StateBehaviour::*)(Animator&, const StateInfo&, int);

  struct PlayRequest {
    int state;
    float normalizedTime;
  };

  const Motion& MotionOf(int state) const;
  Playback& PlaybackOf(int state);

  void Continue(float seconds);
  void TakeTransition();
  const Transition* DueTransition() const;
  bool Holds(const Transition& transition) const;
  void SwitchTo(int target, float normalizedTime);

  void TellState(StateHook hook);
  void TellState(int holder, StateHook hook, const StateInfo& info);
  void TellMachinesLeft(int from, int to);
  void TellMachinesEntered(int machine, int from);

  Animator& animator;
  const AnimatorGraph::Layer& graph;
  int index;
  AnimatedFields fields;
  std::vector<std::optional<Playback>> playbacks;  // by state
  std::vector<bool> armed;  // by transition: it has not fired since it last failed to hold
  std::optional<PlayRequest> request;
  // What the transitions were last found to wait on with none due: while the state, the end of its pass
  // and the animator's parameters stay as they were, none can become due, and they are not weighed again.
  struct Quiet {
    bool known = false;
    int state = 0;
    bool atEnd = false;
    std::vector<double> values;
  } quiet;
  int current = 0;
  bool entered = false;
  float shownWeight;
  // Behaviours may rewind the layer under a running update, which then sees this change and gives up.
  unsigned rewindCount = 0;
};

}  // namespace Engine
