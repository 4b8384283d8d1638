/*
 * Describes the parts of an animator graph to the type system, tests conditions and walks the tree
 * of states. States lie in one flat list and refer to parents, starting states and motions by
 * index. OnLoaded checks those indexes before a layer is used, which lets IsWithin and Innermost
 * follow them without checks and be sure to come to an end.
 */
#include "engine/animation/animator_graph.h"

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"

namespace Engine {

// The hash is left out here because OnLoaded computes it from the name.
void AnimatorParameter::Describe(Core::TypeTable<AnimatorParameter>& type) {
  type.Field("name", &AnimatorParameter::name)
      .Field("kind", &AnimatorParameter::kind)
      .Field("initial", &AnimatorParameter::initial);
}

void AnimatorGraph::Condition::Describe(Core::TypeTable<Condition>& type) {
  type.Field("parameter", &Condition::parameter)
      .Field("comparison", &Condition::comparison)
      .Field("operand", &Condition::operand);
}

// Every kind of parameter is compared as a double. A set trigger is 1, so the default condition,
// not equal to 0, holds just while the trigger is set.
bool AnimatorGraph::Condition::Holds(double value) const {
  switch (comparison) {
    case Comparison::Equal:
      return value == operand;
    case Comparison::NotEqual:
      return value != operand;
    case Comparison::Less:
      return value < operand;
    case Comparison::LessOrEqual:
      return value <= operand;
    case Comparison::Greater:
      return value > operand;
    case Comparison::GreaterOrEqual:
      return value >= operand;
  }
  return false;
}

void AnimatorGraph::Transition::Describe(Core::TypeTable<Transition>& type) {
  type.Field("source", &Transition::source)
      .Field("target", &Transition::target)
      .Field("conditions", &Transition::conditions)
      .Field("atEnd", &Transition::atEnd)
      .Field("onChange", &Transition::onChange);
}

void AnimatorGraph::State::Describe(Core::TypeTable<State>& type) {
  type.Field("name", &State::name)
      .Field("tag", &State::tag)
      .Field("parent", &State::parent)
      .Field("start", &State::start)
      .Field("motion", &State::motion)
      .Field("restores", &State::restores)
      .Field("behaviours", &State::behaviours);
}

void AnimatorGraph::Layer::Describe(Core::TypeTable<Layer>& type) {
  type.Field("name", &Layer::name)
      .Field("weight", &Layer::weight)
      .Field("states", &Layer::states)
      .Field("transitions", &Layer::transitions);
}

// Climbs from the state through its parents until it meets the machine or runs out. A state of
// kNone is within nothing, which callers use for "no previous state".
bool AnimatorGraph::Layer::IsWithin(int state, int machine) const {
  while (state != kNone && state != machine) state = states[state].parent;
  return state != kNone;
}

// Needs a valid index, not kNone. The result is a state with a motion, as IsSound lets only
// machines have a start.
int AnimatorGraph::Layer::Innermost(int state) const {
  while (states[state].start != kNone) state = states[state].start;
  return state;
}

void AnimatorGraph::Describe(Core::TypeTable<AnimatorGraph>& type) {
  type.Field("parameters", &AnimatorGraph::parameters)
      .Field("layers", &AnimatorGraph::layers)
      .Field("motions", &AnimatorGraph::motions);
}

void AnimatorGraph::OnLoaded() {
  for (AnimatorParameter& parameter : parameters) parameter.hash = NameHash(parameter.name);
  for (Layer& layer : layers) {
    // The check comes first, so a damaged layer stops the load with an exception.
    if (!IsSound(layer)) throw std::invalid_argument("The animator layer '" + layer.name + "' is damaged");
    for (State& state : layer.states) state.hash = NameHash(state.name);
  }
}

bool AnimatorGraph::IsSound(const Layer& layer) const {
  for (int i = 0; i < Core::Count(layer.states); ++i) {
    const State& state = layer.states[i];
    // A parent must come earlier in the list, so climbing reaches kNone in the end. The first
    // state can therefore have no parent.
    if (state.parent < kNone || state.parent >= i) return false;
    // A start must come later than its machine, so descending cannot go in circles: a state at
    // index 2 with a start of 1 is refused.
    const bool isMachine = state.start > i && Core::HasIndex(layer.states, state.start);
    // Whatever is not a machine must have no start at all and a motion that exists.
    if (!isMachine && (state.start != kNone || !Core::HasIndex(motions, state.motion))) return false;
  }
  const auto hasParameter = [&](const Condition& each) { return Core::HasIndex(parameters, each.parameter); };
  // An empty layer is refused because rewinding begins at state 0.
  return !layer.states.empty() && std::ranges::all_of(layer.transitions, [&](const Transition& each) {
    return Core::HasIndex(layer.states, each.source) && Core::HasIndex(layer.states, each.target) &&
           std::ranges::all_of(each.conditions, hasParameter);
  });
}

}  // namespace Engine
