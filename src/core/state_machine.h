#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/callback.h"

namespace Core {

// A trigger that the current state neither permits nor ignores, or permits in more than one way.
class StateMachineError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What happens to a trigger that is fired from inside a transition.
enum class FiringMode {
  // It is handled at once, nested in the running action.
  Immediate,
  // It waits until the running transition and its actions are done.
  Queued,
};

namespace Detail {

// The untyped half of StateMachine: states and triggers are numbers from 0.
class StateGraph {
 public:
  struct Step {
    int source;
    int destination;
    int trigger;
  };
  using StepAction = std::function<void(const Step&)>;

  explicit StateGraph(FiringMode mode);
  virtual ~StateGraph();

  // An empty guard always holds.
  void Permit(int state, int trigger, int destination, std::function<bool()> guard);
  void Ignore(int state, int trigger);
  void SetParent(int state, int parent);
  void AddEntryAction(int state, StepAction action);
  void AddExitAction(int state, StepAction action);
  void AddTransitionAction(StepAction action);
  void IgnoreUnhandledTriggers();

  int Current() const;
  bool IsWithin(int state, int ancestor) const;
  bool CanFire(int trigger) const;
  void Fire(int trigger);

 protected:
  virtual std::string StateName(int state) const = 0;
  virtual std::string TriggerName(int trigger) const = 0;

 private:
  struct Data;

  void Handle(int trigger);
  void Exit(int state, const Step& step);
  void Enter(int state, const Step& step);

  std::unique_ptr<Data> data;
};

// How a state or a trigger appears in an error.
template <class T>
std::string StateLabel(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(value);
  } else if constexpr (requires { std::string(value->Name()); }) {
    return value ? std::string(value->Name()) : "none";
  } else if constexpr (requires { std::string(value->Name); }) {
    return value ? std::string(value->Name) : "none";
  } else if constexpr (requires { std::string(ToString(value)); }) {
    return std::string(ToString(value));
  } else if constexpr (std::is_enum_v<T> || std::integral<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return "unnamed";
  }
}

}  // namespace Detail

// A machine over any states and triggers that compare with `==`: texts, enums, or Refs to objects.
//
//   machine.Configure(Phase::Idle).Permit(Cue::Spin, Phase::Spinning).OnEntry({this, &Reel::OnIdle});
//
// A transition runs the exit actions, changes the state, runs the transition callbacks and then the entry
// actions, each in the order added. The initial state's entry actions do not run. A substate inherits the
// triggers it does not handle itself, and moving within a parent neither leaves nor enters that parent.
// An action may destroy the machine.
template <class TState, class TTrigger>
class StateMachine {
  struct Graph;

 public:
  struct Transition {
    TState Source;
    TState Destination;
    TTrigger Trigger;
  };
  // The handler takes the transition or nothing.
  using TransitionAction = Action<const Transition&>;

  // Sets up one state. Cheap to copy, and valid for as long as the machine is.
  class Configuration {
   public:
    // A state that is its own destination is left and entered again.
    Configuration Permit(const TTrigger& trigger, const TState& destination) const {
      graph->Permit(state, graph->TriggerId(trigger), graph->StateId(destination), nullptr);
      return *this;
    }
    Configuration PermitIf(const TTrigger& trigger, const TState& destination, Callback<bool()> guard) const {
      graph->Permit(state, graph->TriggerId(trigger), graph->StateId(destination), std::move(guard));
      return *this;
    }
    Configuration Ignore(const TTrigger& trigger) const {
      graph->Ignore(state, graph->TriggerId(trigger));
      return *this;
    }
    Configuration SubstateOf(const TState& parent) const {
      graph->SetParent(state, graph->StateId(parent));
      return *this;
    }
    Configuration OnEntry(TransitionAction action) const {
      graph->AddEntryAction(state, graph->Erase(std::move(action)));
      return *this;
    }
    Configuration OnExit(TransitionAction action) const {
      graph->AddExitAction(state, graph->Erase(std::move(action)));
      return *this;
    }

   private:
    friend class StateMachine;
    Configuration(Graph& graph, int state) : graph(&graph), state(state) {}

    Graph* graph;
    int state;
  };

  explicit StateMachine(const TState& initial, FiringMode mode = FiringMode::Immediate)
      : graph(std::make_shared<Graph>(mode)) {
    graph->StateId(initial);
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // May be called again for the same state, to add to it.
  Configuration Configure(const TState& state) { return {*graph, graph->StateId(state)}; }
  void OnTransition(TransitionAction action) { graph->AddTransitionAction(graph->Erase(std::move(action))); }
  // Makes every trigger that a state does not handle do nothing instead of throwing.
  void IgnoreUnhandledTriggers() { graph->IgnoreUnhandledTriggers(); }

  const TState& State() const { return graph->StateAt(graph->Current()); }
  // Whether the machine is in that state or in one of its substates.
  bool IsInState(const TState& state) const {
    return graph->IsWithin(graph->Current(), graph->StateId(state));
  }
  // Whether the current state permits or ignores the trigger now.
  bool CanFire(const TTrigger& trigger) const { return graph->CanFire(graph->TriggerId(trigger)); }

  // An exception from an action or a guard reaches the caller, and drops any queued triggers.
  void Fire(const TTrigger& trigger) {
    const std::shared_ptr<Graph> running = graph;
    running->Fire(running->TriggerId(trigger));
  }

 private:
  // Numbers the states and triggers in the order in which they are first seen.
  struct Graph final : Detail::StateGraph {
    using StateGraph::StateGraph;

    template <class T>
    static int IdIn(std::deque<T>& known, const T& value) {
      const auto id = std::find(known.begin(), known.end(), value) - known.begin();
      if (id == std::ssize(known)) known.push_back(value);
      return static_cast<int>(id);
    }
    int StateId(const TState& state) { return IdIn(states, state); }
    int TriggerId(const TTrigger& trigger) { return IdIn(triggers, trigger); }
    const TState& StateAt(int id) const { return *(states.begin() + id); }
    const TTrigger& TriggerAt(int id) const { return *(triggers.begin() + id); }

    std::string StateName(int id) const override { return Detail::StateLabel(StateAt(id)); }
    std::string TriggerName(int id) const override { return Detail::StateLabel(TriggerAt(id)); }

    StepAction Erase(TransitionAction action) {
      return [this, action = std::move(action)](const Step& step) {
        action(Transition{StateAt(step.source), StateAt(step.destination), TriggerAt(step.trigger)});
      };
    }

    std::deque<TState> states;
    std::deque<TTrigger> triggers;
  };

  std::shared_ptr<Graph> graph;
};

}  // namespace Core
