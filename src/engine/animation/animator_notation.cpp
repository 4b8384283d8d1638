/*
 * Turns the authored map of an animator into the component's fields: a graph of parameters, layers
 * and motions, a list of behaviours, and a few settings copied as written. Each layer is read in
 * passes. Its states are first flattened depth first into one list, and then transitions are read,
 * with targets looked up by name in that list. Parameters, motions and behaviours are gathered
 * across all layers and referred to by index, while the state lists start afresh for each layer.
 * Mistakes go to the context's Fail with the authored value at fault, and the code after such a
 * call counts on it not returning.
 */
#include "engine/animation/animator_notation.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/animation/animator.h"
#include "engine/animation/motion_notation.h"

namespace Engine {
namespace {

using Core::Value;

// Read copies these to the component unchanged, and DeclareMachine skips them so that they are not
// taken for states.
constexpr std::string_view kAnimatorFields[] = {"enabled", "speed", "keepState", "unscaledTime"};
// Keys of a machine that do not name a state. At the top of a layer, a state with one of these
// names has to be written under "states".
constexpr std::string_view kMachineKeys[] = {"start",  "on",     "when",       "behaviours",
                                             "states", "weight", "parameters", "layers"};
// Keys that sit in the same map as a state's motion but belong to the animator; ExpandMotion is
// handed them along with the map.
constexpr std::string_view kStateKeys[] = {"then", "on", "when", "behaviours", "tag", "restore"};

// The longer signs come first, since the shorter ones are part of them.
constexpr std::pair<std::string_view, Comparison> kComparisonSigns[] = {
    {"==", Comparison::Equal},          {"!=", Comparison::NotEqual}, {"<=", Comparison::LessOrEqual},
    {">=", Comparison::GreaterOrEqual}, {"<", Comparison::Less},      {">", Comparison::Greater}};

// Which key a transition was written under: "on", "when" or a map in "then". It decides how the
// first term is read and which flags the transition gets.
enum class TransitionCause { Trigger, Condition, End };

// UseParameter lets these two kinds stand in for each other.
bool IsNumberKind(ParameterKind kind) {
  return kind == ParameterKind::Int || kind == ParameterKind::Float;
}

// Reads one animator. States are declared first, so that a transition may name any of its layer.
class AnimatorReader {
 public:
  explicit AnimatorReader(IPackContext& context) : context(context) {}

  // Declared parameters come first, so they take the lowest indexes in the order written, and
  // their kinds are known before a condition uses them. The base layer is read from the animator's
  // own map, so its states may stand beside "parameters" and "layers".
  Value Read(const Value& authored) {
    for (const auto& [name, declared] : authored["parameters"].Members()) DeclareParameter(name, declared);
    Value layers = Value::Array({ReadLayer("Base", authored)});
    for (const auto& [name, machine] : authored["layers"].Members()) layers.Add(ReadLayer(name, machine));

    // Built after every layer has been read, because reading a layer can still add parameters,
    // motions and behaviours.
    const Value graph =
        Value::Map({{"parameters", Core::ToValue(parameters)}, {"layers", layers}, {"motions", motions}});
    Value fields = Value::Map({{"graph", graph}, {"behaviours", behaviours}});
    for (const std::string_view name : kAnimatorFields) {
      if (authored.Contains(name)) fields.Set(name, authored[name]);
    }
    return fields;
  }

 private:
  // The layer itself becomes state 0, a machine with no parent, and everything else in it is
  // declared below that.
  Value ReadLayer(const std::string& name, const Value& authored) {
    layer = {.name = name, .weight = AuthoredOr(authored["weight"], 1.f, context)};
    authoredStates.clear();
    DeclareState(name, authored, AnimatorGraph::kNone);
    const int first = layer.Innermost(0);
    // DeclareState defaults "restore" to false; for the state that Innermost finds from the root,
    // the default is true instead. An authored value wins in both cases.
    layer.states[first].restores = AuthoredOr((*authoredStates[first])["restore"], true, context);

    // Inner states were declared after the machines around them, and their transitions take precedence.
    for (int state = Core::Count(layer.states) - 1; state >= 0; --state) {
      // With the root at 0, a machine at 1 and its state at 2, the list gets the transitions of 2,
      // then 1, then 0. Within one state, those under "on" come before those under "when".
      ReadTransitions(state, (*authoredStates[state])["on"], TransitionCause::Trigger);
      ReadTransitions(state, (*authoredStates[state])["when"], TransitionCause::Condition);
    }
    // State 0 is the layer's own machine, for which "then" is not read.
    for (int state = 1; state < Core::Count(layer.states); ++state)
      ReadEnding(state, (*authoredStates[state])["then"]);
    return Core::ToValue(layer);
  }

  // Names must be unique within a layer at every depth, because transitions refer to states by
  // name alone. The index is taken before any inner state is added, so a machine always precedes
  // what it contains.
  void DeclareState(const std::string& name, const Value& authored, int parent) {
    if (!authored.IsMap()) context.Fail(authored, fmt::format("expected the state '{}' to be a map", name));
    if (FindState(name)) context.Fail(authored, fmt::format("there is already a state '{}'", name));
    const int index = Core::Count(layer.states);
    layer.states.push_back({.name = name,
                            .tag = AuthoredOr<std::string>(authored["tag"], "", context),
                            .parent = parent,
                            .restores = AuthoredOr(authored["restore"], false, context),
                            .behaviours = ReadBehaviours(authored["behaviours"])});
    // Kept parallel to layer.states. The authored value has to outlive the later passes of
    // ReadLayer, which read its transitions through this pointer.
    authoredStates.push_back(&authored);
    // The root counts as a machine even without "states"; any other state needs that key to be
    // one.
    if (parent == AnimatorGraph::kNone || authored.Contains("states")) {
      DeclareMachine(index, authored);
    } else {
      AddMotion(index, ExpandMotion(authored, kStateKeys, context));
    }
  }

  void DeclareMachine(int index, const Value& authored) {
    for (const auto& [key, member] : authored.Members()) {
      if (std::ranges::count(kMachineKeys, key) > 0 || std::ranges::count(kAnimatorFields, key) > 0) continue;
      // The shorthand of writing states directly among the other keys works for the root alone; an
      // inner machine lists them under "states".
      if (index != 0) context.Fail(member, fmt::format("a machine of states cannot have '{}'", key));
      DeclareState(key, member, index);
    }
    for (const auto& [name, state] : authored["states"].Members()) DeclareState(name, state, index);
    // Inner states are appended behind their machine, so a count of index + 1 means that none were
    // added. An idle state with an empty motion then gives the machine something to start in.
    if (Core::Count(layer.states) == index + 1) {
      layer.states.push_back({.name = "Idle", .parent = index});
      authoredStates.push_back(&noState);
      AddMotion(index + 1, Value::Map());
    }

    const Value& start = authored["start"];
    layer.states[index].start = start.HasValue() ? StateNamed(start) : index + 1;
    // Nothing beyond this machine has been declared yet, so each index above its own lies inside
    // it, at whatever depth. For a machine at 3 with states 4 and 5, a start at 2 is refused;
    // without "start" it begins in 4.
    if (layer.states[index].start <= index) context.Fail(start, "a machine starts in one of its own states");
  }

  // The index is the count before adding, and it runs on from layer to layer.
  void AddMotion(int state, Value motion) {
    layer.states[state].motion = Core::Count(motions.Items());
    motions.Add(std::move(motion));
  }

  // Skips state 0, so a state may share its layer's name and no transition can target the layer
  // itself.
  std::optional<int> FindState(const std::string& name) const {
    for (int i = 1; i < Core::Count(layer.states); ++i) {
      if (layer.states[i].name == name) return i;
    }
    return std::nullopt;
  }

  int StateNamed(const Value& written) const {
    const auto name = AuthoredOr<std::string>(written, "", context);
    const std::optional<int> state = FindState(name);
    if (!state) context.Fail(written, fmt::format("unknown state '{}'", name));
    return *state;
  }

  // Reads names, maps from name to fields, or a list of both.
  std::vector<int> ReadBehaviours(const Value& written) {
    std::vector<int> indexes;
    for (const Value& item : AuthoredItems(written)) {
      // A bare name is passed as its own fields, which is how AddBehaviour recognises that none
      // were given.
      if (!item.IsMap()) indexes.push_back(AddBehaviour(AuthoredOr<std::string>(item, "", context), item));
      for (const auto& [name, fields] : item.Members()) indexes.push_back(AddBehaviour(name, fields));
    }
    return indexes;
  }

  int AddBehaviour(const std::string& name, const Value& fields) {
    const Core::TypeInfo* type = context.Types().Find(name);
    if (type == nullptr || !type->DerivesFrom(Core::TypeOf<StateBehaviour>())) {
      context.Fail(fields, fmt::format("unknown behaviour '{}'", name));
    }
    if (fields.IsMap()) {
      context.Convert(fields, *type);  // to report a mistake at its own line
    } else if (fields != Value(name)) {
      context.Fail(fields, fmt::format("expected the fields of {}", name));
    }
    // A bare name has no members, so it becomes a map with nothing but "class".
    behaviours.Add(Value::Map(fields.Members()).Set("class", name));
    return Core::Count(behaviours.Items()) - 1;
  }

  // A plain name gives one transition without conditions at the end of the state; a map picks the
  // target by condition. Without a value no transition is added.
  void ReadEnding(int state, const Value& then) {
    if (then.IsMap()) {
      ReadTransitions(state, then, TransitionCause::End);
    } else if (then.HasValue()) {
      layer.transitions.push_back({.source = state, .target = StateNamed(then), .atEnd = true});
    }
  }

  // Here "|" binds more loosely than "&". Under "when", "speed>1 & grounded | falling" gives two
  // transitions to the same target, the first with two conditions and the second with one.
  void ReadTransitions(int source, const Value& written, TransitionCause cause) {
    if (written.HasValue() && !written.IsMap())
      context.Fail(written, "expected a map from conditions to states");
    for (const auto& [condition, target] : written.Members()) {
      for (const std::string& alternative : Core::Split(condition, '|', Core::EmptyParts::Drop)) {
        AnimatorGraph::Transition transition{.source = source, .target = StateNamed(target)};
        transition.conditions = ReadConditions(alternative, cause, target);
        transition.atEnd = cause == TransitionCause::End;
        // Otherwise a machine would fall back into the target for as long as the condition holds.
        transition.onChange = cause == TransitionCause::Condition &&
                              layer.states[source].start != AnimatorGraph::kNone &&
                              layer.IsWithin(transition.target, source);
        layer.transitions.push_back(std::move(transition));
      }
    }
  }

  std::vector<AnimatorGraph::Condition> ReadConditions(const std::string& text, TransitionCause cause,
                                                       const Value& at) {
    std::vector<AnimatorGraph::Condition> conditions;
    // No conditions at all, so this transition depends on nothing but the end of the state.
    if (cause == TransitionCause::End && text == "else") return conditions;
    for (const std::string& term : Core::Split(text, '&', Core::EmptyParts::Drop)) {
      // Under "on" the first term names the trigger and the rest are ordinary conditions, as in
      // "hit & speed>2".
      if (cause == TransitionCause::Trigger && conditions.empty()) {
        conditions.push_back({UseParameter(Core::Trim(term), ParameterKind::Trigger, at)});
      } else {
        conditions.push_back(ReadCondition(Core::Trim(term), at));
      }
    }
    return conditions;
  }

  // The way a term is written settles the kind of its parameter. "speed>=2" compares an Int with
  // 2, "speed>0.5" compares a Float, and a term without a comparison sign tests a Bool.
  AnimatorGraph::Condition ReadCondition(const std::string& term, const Value& at) {
    for (const auto& [sign, comparison] : kComparisonSigns) {
      const std::size_t place = term.find(sign);
      if (place == std::string::npos) continue;
      const std::string operand = term.substr(place + sign.size());
      const std::optional<float> number = Core::TryParseFloat(operand);
      if (!number) context.Fail(at, fmt::format("expected a number after '{}' in '{}'", sign, term));
      const std::optional<std::int32_t> whole = Core::TryParseInt32(operand);
      const int parameter = UseParameter(Core::Trim(term.substr(0, place)),
                                         whole ? ParameterKind::Int : ParameterKind::Float, at);
      return {parameter, comparison, whole ? static_cast<double>(*whole) : double{*number}};
    }
    const std::size_t negation = term.starts_with("not ") ? 4 : term.starts_with('!') ? 1 : 0;
    // Both forms leave the number to compare with at its default; negation just swaps NotEqual for
    // Equal.
    return {UseParameter(Core::Trim(term.substr(negation)), ParameterKind::Bool, at),
            negation > 0 ? Comparison::Equal : Comparison::NotEqual};
  }

  void DeclareParameter(const std::string& name, const Value& declared) {
    if (declared == Value("trigger")) {
      parameters.push_back({name, ParameterKind::Trigger});
    } else if (declared.IsBool()) {
      parameters.push_back({name, ParameterKind::Bool, declared.ToDouble()});
    } else if (declared.IsNumber()) {
      // A first value of 1 declares an Int, which UseParameter turns into a Float if a condition
      // compares it with a fraction.
      parameters.push_back(
          {name, declared.IsInteger() ? ParameterKind::Int : ParameterKind::Float, declared.ToDouble()});
    } else {
      context.Fail(declared, "expected 'trigger' or the parameter's first value");
    }
  }

  // Finds a parameter by name, or adds it with the kind that this use implies, so declaring one is
  // optional. New ones go at the end, which keeps the indexes already stored in conditions valid.
  int UseParameter(const std::string& name, ParameterKind kind, const Value& at) {
    // Catches a comparison such as "speed>2" written first under "on", where the whole term would
    // otherwise become a trigger's name.
    if (name.empty() || name.find_first_of("=<>!") != std::string::npos) {
      context.Fail(at, fmt::format("'{}' is not the name of a parameter; conditions go under 'when'", name));
    }
    auto known = std::ranges::find(parameters, name, &AnimatorParameter::name);
    if (known == parameters.end()) known = parameters.insert(known, {name, kind});
    if (known->kind != kind && !(IsNumberKind(known->kind) && IsNumberKind(kind))) {
      context.Fail(at, fmt::format("the parameter '{}' is used as {} and as {}", name,
                                   Core::EnumName(known->kind), Core::EnumName(kind)));
    }
    // Widening goes one way: a later whole number does not turn a Float back into an Int.
    // Conditions read earlier still hold, since they store their numbers as doubles.
    if (kind == ParameterKind::Float) known->kind = kind;
    return static_cast<int>(known - parameters.begin());
  }

  IPackContext& context;
  std::vector<AnimatorParameter> parameters;
  Value motions = Value::Array();
  Value behaviours = Value::Array();
  // Stands in for the authored value of an added idle state, so that looking up its transitions
  // finds nothing. As a member it lives as long as the pointers to it.
  const Value noState;

  // The layer being read.
  AnimatorGraph::Layer layer;
  // The authored value of each entry in layer.states, at the same index.
  std::vector<const Value*> authoredStates;
};

}  // namespace

// Text is first exchanged for the authored value that the context gives for it. The reader serves
// one animator, since its lists keep growing as it reads.
Value ExpandAnimator(const Value& authored, IPackContext& context) {
  return AnimatorReader(context).Read(authored.IsText() ? context.Authored(authored) : authored);
}

}  // namespace Engine
