/*
 * Holds states as nodes with an optional parent and moves between them when a trigger arrives.
 * Fire handles the trigger at once or queues it, depending on the mode, and Handle looks for the
 * one rule that applies. It then runs the exit actions from the source outwards, changes the
 * current state, and runs the transition actions and then the entry actions from the outside
 * inwards. The same Step goes to each action, so they agree on source and destination even though
 * the current state changes midway.
 */
#include "core/state_machine.h"

#include <fmt/format.h>

#include <list>
#include <map>
#include <optional>
#include <vector>

namespace Core::Detail {

// Lists and a map, so that an action can configure the machine while the machine walks them.
struct StateGraph::Data {
  struct Rule {
    int trigger;
    // None when the trigger is ignored.
    std::optional<int> destination;
    std::function<bool()> guard;
  };

  struct Node {
    std::optional<int> parent;
    std::list<Rule> rules;
    std::list<StepAction> entryActions;
    std::list<StepAction> exitActions;
  };

  // The rules that apply now, from the innermost state that has any.
  std::vector<const Rule*> Matching(int trigger) {
    std::vector<const Rule*> matching;
    // A match in a substate hides the rules of its parents, while a rule whose guard fails does
    // not count and lets the search go on outwards. Two guards that hold in the same state give
    // two entries, which Handle rejects as ambiguous.
    for (std::optional<int> state = current; state && matching.empty(); state = nodes[*state].parent) {
      for (const Rule& rule : nodes[*state].rules) {
        if (rule.trigger == trigger && (!rule.guard || rule.guard())) matching.push_back(&rule);
      }
    }
    return matching;
  }

  FiringMode mode = FiringMode::Immediate;
  // Indexing makes an empty node, without rules or parent, for a state that was never configured,
  // so lookups need no check for a missing one.
  std::map<int, Node> nodes;
  std::list<StepAction> transitionActions;
  // The trigger being handled stays at the front until it is done.
  std::deque<int> queue;
  // StateMachine registers its initial state before any other, which gives that state the number
  // 0.
  int current = 0;
  bool ignoresUnhandled = false;
};

StateGraph::StateGraph(FiringMode mode) : data(std::make_unique<Data>()) {
  data->mode = mode;
}

StateGraph::~StateGraph() = default;

void StateGraph::Permit(int state, int trigger, int destination, std::function<bool()> guard) {
  data->nodes[state].rules.push_back({trigger, destination, std::move(guard)});
}

void StateGraph::Ignore(int state, int trigger) {
  data->nodes[state].rules.push_back({trigger, std::nullopt, nullptr});
}

void StateGraph::SetParent(int state, int parent) {
  // Refuses a cycle, including a state as its own parent, since the walks along parents would
  // never end in one.
  if (IsWithin(parent, state)) {
    throw StateMachineError(fmt::format("State '{}' would be a substate of itself.", StateName(state)));
  }
  data->nodes[state].parent = parent;
}

void StateGraph::AddEntryAction(int state, StepAction action) {
  data->nodes[state].entryActions.push_back(std::move(action));
}

void StateGraph::AddExitAction(int state, StepAction action) {
  data->nodes[state].exitActions.push_back(std::move(action));
}

void StateGraph::AddTransitionAction(StepAction action) {
  data->transitionActions.push_back(std::move(action));
}

void StateGraph::IgnoreUnhandledTriggers() {
  data->ignoresUnhandled = true;
}

int StateGraph::Current() const {
  return data->current;
}

bool StateGraph::IsWithin(int state, int ancestor) const {
  if (state == ancestor) return true;
  const std::optional<int> parent = data->nodes[state].parent;
  return parent && IsWithin(*parent, ancestor);
}

bool StateGraph::CanFire(int trigger) const {
  // An ignored trigger has a rule and counts here; one covered only by IgnoreUnhandledTriggers has
  // none and does not. The guards are run to find out.
  return data->Matching(trigger).size() == 1;
}

void StateGraph::Fire(int trigger) {
  if (data->mode == FiringMode::Immediate) {
    Handle(trigger);
    return;
  }
  data->queue.push_back(trigger);
  // More than one entry means that a Fire further up the stack is in the loop below and will get
  // to this trigger. If handling 3 fires 5, the queue is {3, 5}, the inner call returns, and the
  // outer loop handles 5 after removing 3.
  if (data->queue.size() > 1) return;
  try {
    for (; !data->queue.empty(); data->queue.pop_front()) Handle(data->queue.front());
  } catch (...) {
    // Left in the queue, the failed trigger would make every later Fire return at the size check
    // without handling anything.
    data->queue.clear();
    throw;
  }
}

void StateGraph::Handle(int trigger) {
  const std::vector<const Data::Rule*> rules = data->Matching(trigger);
  // Only a missing rule is forgiven here; more than one match still throws.
  if (rules.empty() && data->ignoresUnhandled) return;
  if (rules.size() != 1) {
    throw StateMachineError(fmt::format("State '{}' has {} transition for trigger '{}'.",
                                        StateName(data->current), rules.empty() ? "no" : "more than one",
                                        TriggerName(trigger)));
  }
  const std::optional<int> destination = rules.front()->destination;
  if (!destination) return;

  const Step step{data->current, *destination, trigger};
  Exit(step.source, step);
  data->current = step.destination;
  for (const StepAction& action : data->transitionActions) action(step);
  Enter(step.destination, step);
}

void StateGraph::Exit(int state, const Step& step) {
  const bool reentry = state == step.source && state == step.destination;
  // A state that also encloses the destination stays active, so the walk outwards ends there. With
  // A1 and A2 inside A, going from A1 to A2 leaves A1 only. A1 to A1 counts as reentry and does
  // leave A1, but the next call, for A, stops here.
  if (!reentry && IsWithin(step.destination, state)) return;
  const Data::Node& node = data->nodes[state];
  for (const StepAction& action : node.exitActions) action(step);
  if (node.parent) Exit(*node.parent, step);
}

void StateGraph::Enter(int state, const Step& step) {
  const bool reentry = state == step.source && state == step.destination;
  if (!reentry && IsWithin(step.source, state)) return;
  const Data::Node& node = data->nodes[state];
  // The parent goes first, so an outer state has been entered before its substate's actions run.
  // The recursion ends at a state that already encloses the source.
  if (node.parent) Enter(*node.parent, step);
  for (const StepAction& action : node.entryActions) action(step);
}

}  // namespace Core::Detail
