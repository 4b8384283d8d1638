/*
 * Reads an authored flow and the flows it extends into state machine records. The flows are first
 * listed as layers, each base before what extends it; then the sequences of all layers are
 * defined, and after that the states are applied as edits to drafts. The finished drafts are
 * checked together and only then written as records, nested states becoming inner machines. Faults
 * go to the context's Fail, and the code after such a call counts on it not returning.
 */
#include "plinth/flow/notation.h"

#include <algorithm>
#include <list>
#include <optional>

#include "core/value_mapping.h"
#include "plinth/flow/call_reader.h"
#include "plinth/flow/steps.h"

namespace Plinth::Flow {
namespace {

// The values that `at` members point at belong to the layers, which the reader keeps.
struct DraftTransition {
  std::string target;
  // None for the way that is taken when no other is.
  std::optional<SerializableCondition> condition;
  // Where a fault in this transition is reported.
  const Core::Value* at;
};

struct DraftState {
  Step entry;
  Step exit;
  std::vector<DraftTransition> transitions;
  std::string parent;
  // Set by 'wait' and written out negated, as TransitionOnSequenceCompleted.
  bool waits = false;
  const Core::Value* at = nullptr;
};

// Lays a flow over the ones it extends, the most basic first, and then writes the records.
class FlowReader {
 public:
  FlowReader(const Registry& names, Engine::IPackContext& context)
      : names(names), context(context), steps(names, context) {}

  SerializableStateMachine Read(const Core::Value& authored) {
    CollectLayers(authored);
    std::vector<std::string> introduced;
    // Each pass overwrites the result, so what remains is what the last layer introduced, and the
    // last layer is the authored flow itself.
    for (const Core::Value& layer : layers) introduced = DefineSequences(layer);
    // A second loop, because a state of a base flow may include a sequence that a later layer
    // defines anew. In a single loop it would be read before that definition.
    for (const Core::Value& layer : layers) {
      for (const auto& [name, state] : MembersOf(layer["states"])) ApplyState(name, state);
    }
    // Has to follow the reading of the states, since sequences are included there. A flow that
    // extends nothing is not checked.
    if (layers.size() > 1) CheckIncluded(authored, introduced);
    if (states.empty()) context.Fail(authored, "a flow needs 'states'");
    // Waits until all layers are applied: a later layer may add the state that a transition leads
    // to, or remove one that is still a target.
    for (const auto& [name, state] : states) CheckState(name, state);
    return WriteMachine("");
  }

 private:
  void CollectLayers(const Core::Value& flow) {
    for (const auto& [key, value] : MembersOf(flow)) {
      if (key != "type" && key != "extends" && key != "sequences" && key != "states") {
        context.Fail(value, "unknown key '" + key + "'; a flow has 'extends', 'sequences' and 'states'");
      }
    }
    // Bases are listed before the flow itself. If D extends B and C, and both extend A, the layers
    // are A, B, C, D.
    ForEach(flow["extends"], [&](const Core::Value& name) { CollectBase(name); });
    layers.push_back(flow);
  }

  // Two extensions of one base flow can be combined: the base is applied once.
  void CollectBase(const Core::Value& name) {
    const Core::Value base = context.Authored(name);
    if (std::ranges::find(layers, base) != layers.end()) return;
    // `layers` holds flows that are finished, `extending` those still being read, so a flow met
    // again in the latter closes a circle. With A extending B and B extending A, reading A puts B
    // and then A on the path, and the second B fails. Going on would recurse without end.
    if (std::ranges::find(extending, base) != extending.end()) context.Fail(name, "the flow extends itself");
    extending.push_back(base);
    CollectLayers(base);
    extending.pop_back();
  }

  // Returns the names that no earlier layer has.
  std::vector<std::string> DefineSequences(const Core::Value& layer) {
    std::vector<std::string> introduced;
    for (const auto& [name, sequence] : MembersOf(layer["sequences"])) {
      // Asked before Define, which would make every name a known one.
      if (!steps.IsDefined(name)) introduced.push_back(name);
      steps.Define(name, sequence);
    }
    return introduced;
  }

  // A title that misspells the sequence it means to replace would otherwise change nothing.
  void CheckIncluded(const Core::Value& flow, const std::vector<std::string>& introduced) {
    for (const std::string& name : introduced) {
      if (!steps.WasIncluded(name)) context.Fail(flow["sequences"][name], "nothing includes '" + name + "'");
    }
  }

  // A null removes the state, and fails if there is none. Otherwise the draft is created or edited
  // in place, so keys that a layer leaves out keep what earlier layers gave them. A state removed
  // and given again by a later layer starts empty.
  void ApplyState(const std::string& name, const Core::Value& authored) {
    if (!authored.HasValue()) {
      if (states.erase(name) == 0) context.Fail(authored, "there is no state '" + name + "' to remove");
      return;
    }
    DraftState& state = states[name];
    state.at = &authored;
    // Keys act in the order the map gives them: an 'append' after 'do' adds to the new steps,
    // while one before it is overwritten.
    for (const auto& [key, value] : MembersOf(authored)) {
      if (key == "do") {
        state.entry = steps.Read(value);
      } else if (key == "exit") {
        state.exit = steps.Read(value);
      } else if (key == "to") {
        ApplyTransitions(state, value);
      } else if (key == "within") {
        state.parent = steps.TextOf(value, "the name of a state");
      } else if (key == "wait" && names.statesCanWait) {
        if (!value.IsBool()) context.Fail(value, "expected true or false");
        state.waits = value.ToBool();
      } else {
        ApplyPatch(state, key, value);
      }
    }
  }

  void ApplyPatch(DraftState& state, const std::string& operation, const Core::Value& value) {
    // Selectors are looked up in both the entry and the exit steps, whereas 'prepend' and 'append'
    // touch the entry alone.
    const std::vector<Step*> roots{&state.entry, &state.exit};
    if (operation == "prepend" || operation == "append") {
      Insert(state.entry, steps.Read(value), operation == "append");
    } else if (operation == "before" || operation == "after") {
      for (const auto& [selector, added] : MembersOf(value)) {
        Insert(steps.Find(roots, selector, added), steps.Read(added), operation == "after");
      }
    } else if (operation == "replace") {
      for (const auto& [selector, replacement] : MembersOf(value)) {
        steps.Find(roots, selector, replacement) = steps.Read(replacement);
      }
    } else if (operation == "remove") {
      // A removed task is replaced by an empty step, so the steps around it keep their places.
      ForEach(value,
              [&](const Core::Value& task) { steps.Find(roots, steps.TextOf(task, "a task"), task) = {}; });
    } else {
      context.Fail(value, "unknown key '" + operation +
                              "'; a state has 'do', 'exit', 'to' and 'within', and is patched with 'before', "
                              "'after', 'replace', 'remove', 'prepend' and 'append'");
    }
  }

  // Puts a chain of two steps where the anchor was, so whatever holds the anchor needs no change.
  // Anchor X and added N become {X, N}, or {N, X} when N goes before. The anchor is moved out
  // before it is overwritten.
  static void Insert(Step& anchor, Step added, bool after) {
    Step chain{.steps = {std::move(anchor), std::move(added)}};
    if (!after) std::ranges::reverse(chain.steps);
    anchor = std::move(chain);
  }

  void ApplyTransitions(DraftState& state, const Core::Value& authored) {
    if (authored.IsText()) {
      // A bare name drops all inherited transitions and leaves one that is taken without a
      // condition.
      state.transitions = {{authored.Text(), std::nullopt, &authored}};
      return;
    }
    std::vector<DraftTransition> merged;
    for (const auto& [target, guard] : MembersOf(authored)) {
      const bool isFallback = guard == Core::Value("else");
      // A new entry displaces the inherited one with the same target, and a new 'else' also
      // displaces the inherited 'else', wherever it leads. The count matters only for a null,
      // which must have removed something.
      const std::size_t replaced = std::erase_if(state.transitions, [&](const DraftTransition& inherited) {
        return inherited.target == target || (isFallback && !inherited.condition);
      });
      if (guard.HasValue()) {
        merged.push_back(
            {target, isFallback ? std::nullopt : std::optional(steps.ReadCondition(guard)), &guard});
      } else if (replaced == 0) {
        context.Fail(guard, "there is no transition to '" + target + "' to remove");
      }
    }
    // New transitions come before inherited ones and so take precedence. Inherited {Menu: A, Game:
    // else} with {Shop: B} added gives Shop, Menu, Game.
    merged.insert(merged.end(), state.transitions.begin(), state.transitions.end());
    const auto isFallback = [](const DraftTransition& way) { return !way.condition; };
    // An inherited 'else' is gone by now if a new one was given, so two can only come from the
    // same map.
    if (std::ranges::count_if(merged, isFallback) > 1) context.Fail(authored, "a state has only one 'else'");
    if (const auto fallback = std::ranges::find_if(merged, isFallback); fallback != merged.end()) {
      // Moves the 'else' to the end and keeps the order of the rest. WriteTransitions rules out
      // only the guards before an entry, so the 'else' has to follow them all.
      std::rotate(fallback, fallback + 1, merged.end());
    }
    state.transitions = std::move(merged);
  }

  void CheckState(const std::string& name, const DraftState& state) {
    // Also reached when a later layer has removed the last transition.
    if (state.transitions.empty()) context.Fail(*state.at, "the state '" + name + "' needs a 'to'");
    for (const DraftTransition& way : state.transitions) {
      if (!states.contains(way.target)) context.Fail(*way.at, "unknown state '" + way.target + "'");
    }
    std::size_t depth = 0;
    for (std::string parent = state.parent; !parent.empty(); parent = states.at(parent).parent) {
      if (!states.contains(parent)) context.Fail(*state.at, "unknown state '" + parent + "'");
      // A chain of parents longer than the number of states must repeat one. With A within B and B
      // within A, the third step exceeds two and fails. The check for an unknown parent comes
      // first because at() needs an existing name.
      if (++depth > states.size()) context.Fail(*state.at, "the state '" + name + "' lies within itself");
    }
  }

  // Writes the states that lie directly within `parent`, and calls itself with each one's name for
  // those inside it. The empty name stands for the top level.
  SerializableStateMachine WriteMachine(const std::string& parent) const {
    SerializableStateMachine machine;
    for (const auto& [name, draft] : states) {
      if (draft.parent != parent) continue;
      SerializableGameState& state = machine.States.emplace_back();
      state.Name = name;
      state.onEntrySequence = draft.entry.ToSequence(name + "_ENTRY", names);
      state.onExitSequence = draft.exit.ToSequence(name + "_EXIT", names);
      state.Transitions = WriteTransitions(draft.transitions);
      state.TransitionOnSequenceCompleted = !draft.waits;
      // Has to come before the recursion: an empty name would ask for the top level again, without
      // end.
      if (name.empty()) context.Fail(*draft.at, "a state needs a name");
      SerializableStateMachine inner = WriteMachine(name);
      if (!inner.States.empty()) state.innerStateMachine = std::make_shared<SerializableStateMachine>(inner);
    }
    return machine;
  }

  // The machine refuses to move when two guards hold, so each guard also rules out those before it.
  std::vector<SerializableStateTransition> WriteTransitions(const std::vector<DraftTransition>& ways) const {
    std::vector<SerializableStateTransition> transitions;
    std::vector<SerializableCondition> earlierFail;
    for (const DraftTransition& way : ways) {
      std::vector<SerializableCondition> guard = earlierFail;
      if (way.condition) {
        guard.push_back(*way.condition);
        earlierFail.push_back(ComposeConditions(names, "Not", {*way.condition}));
      }
      SerializableStateTransition& transition = transitions.emplace_back("", way.target);
      if (!guard.empty()) transition.Condition = ComposeConditions(names, "And", std::move(guard));
      // Operands are stored only in their flattened form, which this call fills in, so it must
      // follow the assignment of the condition.
      transition.Condition.OnBeforeStore(names);
    }
    return transitions;
  }

  // An absent value passes, so that optional keys need no check of their own.
  const Core::Value::MemberMap& MembersOf(const Core::Value& value) const {
    if (value.HasValue() && !value.IsMap()) context.Fail(value, "expected a map");
    return value.Members();
  }

  // Visits one value, or each of a list of them.
  template <class Visit>
  static void ForEach(const Core::Value& oneOrMany, Visit visit) {
    if (oneOrMany.IsArray()) {
      std::ranges::for_each(oneOrMany.Items(), visit);
    } else if (oneOrMany.HasValue()) {
      visit(oneOrMany);
    }
  }

  const Registry& names;
  Engine::IPackContext& context;
  StepReader steps;
  // Filled completely before the first state is applied and left alone afterwards, because the
  // drafts point into it.
  std::list<Core::Value> layers;
  std::vector<Core::Value> extending;
  Core::OrderedMap<std::string, DraftState> states;
};

}  // namespace

SerializableStateMachine ReadFlow(const Core::Value& authored, const Registry& names,
                                  Engine::IPackContext& context) {
  return FlowReader(names, context).Read(authored);
}

void FlowAsset::Describe(Core::TypeTable<FlowAsset>& type) {
  type.Field("machine", &FlowAsset::machine);
}

SerializableStateMachine FlowAsset::Load(const Registry& names) const {
  SerializableStateMachine loaded = machine.Load(names);
  // The name is not among a machine's stored fields, so it is set from the asset on each load.
  loaded.name = AssetName();
  return loaded;
}

Core::Value FlowAsset::Store(const SerializableStateMachine& machine) {
  // The key has to match the field name in Describe.
  return Core::Value::Map({{"machine", Core::ToValue(machine)}});
}

}  // namespace Plinth::Flow
