/*
 * Plays one layer of an animator: it advances the current state's motion, picks transitions and
 * tells the behaviours what happened. Update either carries out a pending request, or continues
 * the current state and then looks for a transition; both ways of changing state meet in SwitchTo.
 * All playbacks of the layer share one set of animated fields, which can be put back to rest
 * together. Behaviours run in the middle of these steps and may rewind the layer or ask for
 * another state, so the steps check for that after calling out.
 */
#include "engine/animation/animator_layer.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"

namespace Engine {

// The animator must have its graph by now, and the layer keeps a reference into it, so the graph
// has to stay in place as long as the layer does.
AnimatorLayer::AnimatorLayer(Animator& animator, int index)
    : weight(animator.graph->layers[index].weight),
      animator(animator),
      graph(animator.graph->layers[index]),
      index(index),
      playbacks(graph.states.size()),
      armed(graph.transitions.size()),
      shownWeight(weight) {
  Rewind();
}

// Leaves the animated fields as they are; the next entry restores them, as there is then no
// previous state. Playbacks are stopped but kept, since a running update may still hold a
// reference to one.
void AnimatorLayer::Rewind() {
  ++rewindCount;
  for (std::optional<Playback>& playback : playbacks) {
    if (playback) playback->Stop();
  }
  current = graph.Innermost(0);
  entered = false;
  request.reset();
  quiet.known = false;
  // What holds while nothing is set, such as "not shown", is no change.
  const auto holdsUnset = [](const AnimatorGraph::Condition& condition) { return condition.Holds(0); };
  for (std::size_t i = 0; i < armed.size(); ++i) {
    // A transition that waits for "equal to 0" starts disarmed and must first see another value;
    // one that waits for "not equal to 0" starts armed.
    armed[i] = !std::ranges::all_of(graph.transitions[i].conditions, holdsUnset);
  }
}

// Leaves `entered` false and any request pending, so the first update still enters the state in
// full and reports it.
void AnimatorLayer::Preview() {
  if (entered) return;
  Playback& playback = PlaybackOf(request ? request->state : current);
  playback.Prepare();
  playback.Begin();
  playback.Show(weight);
  playback.Stop();
}

void AnimatorLayer::Request(NameId state, float normalizedTime) {
  // The caller must know that this layer has the state, as Innermost cannot take kNone.
  request = {graph.Innermost(Find(state)), normalizedTime};
}

void AnimatorLayer::Update(float seconds) {
  if (request) {
    // The request is cleared before the switch, so one made by a behaviour during it survives for
    // the next update.
    const PlayRequest taken = *std::exchange(request, std::nullopt);
    SwitchTo(taken.state, taken.normalizedTime);
    return;
  }
  const unsigned run = rewindCount;
  entered ? Continue(seconds) : SwitchTo(current, 0);
  // A transition is weighed only if no behaviour rewound the layer or asked for a state just now.
  // The first update may enter the starting state and leave it again here.
  if (run == rewindCount && !request) TakeTransition();
}

void AnimatorLayer::Continue(float seconds) {
  Playback& playback = PlaybackOf(current);
  playback.Advance(seconds);
  const bool reweighted = std::exchange(shownWeight, weight) != weight;
  // At weight 0 the layer shows nothing, so its fields go back to rest once, when the weight
  // drops.
  if (reweighted && weight <= 0) fields.Restore();
  // Once the final pose has been shown, only a new weight calls for showing it again.
  if (reweighted || !playback.HasShownEnd()) playback.Show(weight);
  playback.RunDueCalls();
  // A due call may have rewound the layer, and then there is no entered state to report on.
  if (entered) TellState(&StateBehaviour::OnStateUpdate);
}

void AnimatorLayer::TakeTransition() {
  const bool atEnd = entered && playbacks[current]->AtEndOfPass();
  const std::vector<double>& values = animator.Values();
  if (quiet.known && quiet.state == current && quiet.atEnd == atEnd && quiet.values == values) return;
  for (std::size_t i = 0; i < armed.size(); ++i) {
    const Transition& each = graph.transitions[i];
    // Transitions without `onChange` ignore `armed`. The others are armed whenever their
    // conditions fail, and lose it if the conditions hold while the target is already playing.
    if (!each.onChange) continue;
    // There is nothing left to do for one whose target is playing already.
    armed[i] = !Holds(each) || (armed[i] && !graph.IsWithin(current, each.target));
  }
  const Transition* due = DueTransition();
  if (due == nullptr) {
    // Before entry nothing is remembered, so the next call weighs the transitions again.
    quiet.known = entered;
    quiet.state = current;
    quiet.atEnd = atEnd;
    quiet.values = values;
    return;
  }
  quiet.known = false;

  armed[due - graph.transitions.data()] = false;
  for (const AnimatorGraph::Condition& condition : due->conditions) {
    // Only triggers named by the transition taken are used up. They are cleared before the switch,
    // so a behaviour that sets one again during it is heard.
    const bool isTrigger = animator.Parameters()[condition.parameter].kind == ParameterKind::Trigger;
    if (isTrigger) animator.Values()[condition.parameter] = 0;
  }
  SwitchTo(graph.Innermost(due->target), 0);
}

// The first match in the list wins. A source that is a machine matches while any state inside it
// is current. This changes nothing, so IsAboutToChange can ask between updates.
const AnimatorGraph::Transition* AnimatorLayer::DueTransition() const {
  const bool atEnd = entered && playbacks[current]->AtEndOfPass();
  for (std::size_t i = 0; i < armed.size(); ++i) {
    const Transition& each = graph.transitions[i];
    if ((each.atEnd && !atEnd) || (each.onChange && !armed[i])) continue;
    if (graph.IsWithin(current, each.source) && Holds(each)) return &each;
  }
  return nullptr;
}

// A transition with no conditions holds at all times.
bool AnimatorLayer::Holds(const Transition& transition) const {
  return std::ranges::all_of(transition.conditions, [this](const AnimatorGraph::Condition& condition) {
    return condition.Holds(animator.Values()[condition.parameter]);
  });
}

void AnimatorLayer::SwitchTo(int target, float normalizedTime) {
  const unsigned run = rewindCount;
  const int previous = entered ? current : AnimatorGraph::kNone;
  Playback& playback = PlaybackOf(target);
  playback.Prepare();
  // `entered` is tested at each step because an exit hook may rewind the layer, which clears it.
  if (entered) PlaybackOf(previous).Settle(weight);
  if (entered) TellState(&StateBehaviour::OnStateExit);
  if (entered) TellMachinesLeft(previous, target);
  if (previous == AnimatorGraph::kNone || graph.states[target].restores) fields.Restore();
  // After such a rewind the target is not entered; the layer stays at its starting state.
  if (run != rewindCount) return;

  // Set before the hooks below, so a behaviour that asks for the current state gets the new one.
  current = target;
  entered = true;
  shownWeight = weight;
  // A normalized time of 0.25 in a motion of 2 seconds starts it at 0.5 seconds.
  playback.Begin(normalizedTime * MotionOf(target).seconds);
  // Taken before the pose is shown, because showing it may rewind the layer and change what Info()
  // returns.
  const StateInfo info = Info();
  // A state that switches its own node off is still reported as entered.
  playback.Show(weight);
  TellMachinesEntered(graph.states[target].parent, previous);
  TellState(target, &StateBehaviour::OnStateEnter, info);
  playback.RunDueCalls();
}

// Most states and the machines around them have no behaviours, and hear of nothing each frame.
void AnimatorLayer::TellState(StateHook hook) {
  for (int holder = current; holder != AnimatorGraph::kNone; holder = graph.states[holder].parent) {
    if (!graph.states[holder].behaviours.empty()) return TellState(current, hook, Info());
  }
}

// Reports from the state outward through its machines. Behaviours of a machine get the info of the
// state, not of the machine.
void AnimatorLayer::TellState(int holder, StateHook hook, const StateInfo& info) {
  for (; holder != AnimatorGraph::kNone; holder = graph.states[holder].parent) {
    for (const int behaviour : graph.states[holder].behaviours) {
      Core::Guarded([&] { (*Core::At(animator.behaviours, behaviour).*hook)(animator, info, index); });
    }
  }
}

// Goes from the inside out and stops at the first machine that also holds the target. If machine 0
// holds machine 1 and state 3, and machine 1 holds state 2, going from 2 to 3 reports leaving 1
// but not 0.
void AnimatorLayer::TellMachinesLeft(int from, int to) {
  int machine = graph.states[from].parent;
  for (; machine != AnimatorGraph::kNone && !graph.IsWithin(to, machine);
       machine = graph.states[machine].parent) {
    const AnimatorGraph::State& left = graph.states[machine];
    for (const int behaviour : left.behaviours) {
      Core::Guarded(
          [&] { Core::At(animator.behaviours, behaviour)->OnStateMachineExit(animator, left.hash); });
    }
  }
}

void AnimatorLayer::TellMachinesEntered(int machine, int from) {
  if (machine == AnimatorGraph::kNone || graph.IsWithin(from, machine)) return;
  const AnimatorGraph::State& reached = graph.states[machine];
  // Recursing first reports the outer machines before the inner ones. With no previous state, that
  // begins at the outermost.
  TellMachinesEntered(reached.parent, from);
  for (const int behaviour : reached.behaviours) {
    Core::Guarded(
        [&] { Core::At(animator.behaviours, behaviour)->OnStateMachineEnter(animator, reached.hash); });
  }
}

int AnimatorLayer::Find(NameId state) const {
  // Skips the first entry, the machine around all others, so it cannot be found by name. Of
  // several states with one hash, the first is found.
  const auto found = std::ranges::find(graph.states.begin() + 1, graph.states.end(), state.hash,
                                       &AnimatorGraph::State::hash);
  return found != graph.states.end() ? static_cast<int>(found - graph.states.begin()) : AnimatorGraph::kNone;
}

// A motion that plays once no longer counts after its end, so Play starts it again. The current
// state is never a machine, so asking by a machine's name starts that machine afresh.
bool AnimatorLayer::IsPlaying(NameId state) const {
  const StateInfo info = Info();
  return entered && !request && info.nameHash == state.hash && (info.loops || info.normalizedTime < 1);
}

bool AnimatorLayer::IsAboutToChange() const {
  return request.has_value() || DueTransition() != nullptr;
}

StateInfo AnimatorLayer::Info() const {
  const AnimatorGraph::State& state = graph.states[current];
  const Motion& motion = MotionOf(current);
  return {.name = state.name,
          .tag = state.tag,
          .nameHash = state.hash,
          .length = motion.seconds,
          .normalizedTime = entered ? playbacks[current]->NormalizedTime() : 0,
          .loops = motion.looping != Looping::Once};
}

// Not for machines, which need not have a motion.
const Motion& AnimatorLayer::MotionOf(int state) const {
  return animator.graph->motions[graph.states[state].motion];
}

// Built on first use and kept for the life of the layer. The list is not resized after
// construction, so the references handed out stay valid.
Playback& AnimatorLayer::PlaybackOf(int state) {
  if (!playbacks[state]) playbacks[state].emplace(MotionOf(state), animator.GetNode(), fields);
  return *playbacks[state];
}

}  // namespace Engine
