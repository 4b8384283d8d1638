/*
 * Turns hand-written motion notation into the plain values that motions, clips and clip-holding
 * components are read from. MotionReader settles the length of the motion first, then looping,
 * calls and tracks, because authored times are checked against that length. The name of a track is
 * resolved to a node, component and field through the pack context. Its keys become number curves,
 * or a list of texts or sprites with one curve that picks among them. Faults go to context.Fail
 * with the value at fault, and the code after such a call relies on it not returning.
 */
#include "engine/animation/motion_notation.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton.h"
#include "engine/render/canvas.h"

namespace Engine {
namespace {

using Core::TypeInfo;
using Core::Value;

// Any key that is neither here nor in the caller's otherKeys is read as a track, so a new setting
// of a motion has to be added to this list.
constexpr std::string_view kMotionKeys[] = {"seconds", "loop", "ease", "calls"};

// The node, and perhaps the component, that stands before the dot of a track or a call.
struct MotionTarget {
  std::string path;
  // Those that the name leaves to choose from.
  std::vector<const TypeInfo*> components;
  // True when a component type was written. That rules out the fields and methods of Node itself,
  // and the Group that alpha would otherwise imply.
  bool namesComponent = false;
};

// The field that a track's key names.
struct TrackSubject {
  Track track;
  const TypeInfo* type = nullptr;
  // Set when the track is of one number of a vector or colour.
  std::optional<int> element;
};

// The value points into the authored tree, which must outlive the keys; it also lets a failure be
// reported at the key itself.
struct AuthoredKey {
  float time;
  const Value* value;
};

std::optional<int> ElementNamed(std::string_view name) {
  // The letters of a colour share their slots with the axes: 'g' is found at 5, and 5 % 4 gives 1,
  // the same as 'y'. The size check is needed because find would also accept "xy" or an empty
  // name.
  const std::size_t index =
      name.size() == 1 ? std::string_view("xyzwrgba").find(name) : std::string_view::npos;
  return index != std::string_view::npos ? std::optional(static_cast<int>(index % 4)) : std::nullopt;
}

// The latest time that a member of a state is keyed at.
float LatestKeyTime(const Value& authored) {
  float latest = 0;
  for (const auto& [name, member] : authored.Members()) {
    // A member counts by its "to" and by those of its keys that parse as numbers, so {0: 1, 0.5:
    // 3} gives 0.5. Other names count as 0, and a motion with nothing timed gets length 0.
    latest = std::max(latest, member["to"].TryFloat().value_or(0));
    for (const auto& [key, value] : member.Members())
      latest = std::max(latest, Core::TryParseFloat(key).value_or(0));
  }
  return latest;
}

// Reads the tracks and calls of one motion.
class MotionReader {
 public:
  MotionReader(const Value& authored, IPackContext& context) : authored(authored), context(context) {}

  Value Read(std::span<const std::string_view> otherKeys) {
    if (!authored.IsMap()) context.Fail(authored, "expected a map of timing and tracks");
    // This has to come before the calls and tracks, since TimeOf and SpanOf measure against it and
    // "end" stands for it.
    motion.seconds = AuthoredOr(authored["seconds"], LatestKeyTime(authored), context);
    if (motion.seconds < 0) context.Fail(authored["seconds"], "seconds cannot be negative");
    ReadLooping(authored["loop"]);
    ReadCalls(authored["calls"]);

    Value tracks = Value::Array();
    for (const auto& [key, member] : authored.Members()) {
      const bool isReserved =
          std::ranges::count(kMotionKeys, key) > 0 || std::ranges::count(otherKeys, key) > 0;
      if (!isReserved) tracks.Add(ReadTrack(key, member));
    }
    return Core::ToValue(motion).Set("tracks", tracks);
  }

 private:
  void ReadLooping(const Value& loop) {
    // A plain true or false is short for Repeat or Once; anything else is read as a Looping value,
    // and an absent one stays Once.
    motion.looping = loop == Value(true) ? Looping::Repeat : Looping::Once;
    if (!loop.IsBool()) motion.looping = AuthoredOr(loop, Looping::Once, context);
  }

  float TimeOf(const std::string& text, const Value& at) const {
    const std::optional<float> time = text == "end" ? motion.seconds : Core::TryParseFloat(text);
    if (!time) context.Fail(at, fmt::format("expected a time or 'end', not '{}'", text));
    if (*time < 0 || *time > motion.seconds) {
      context.Fail(
          at, fmt::format("the time {} lies outside the {} seconds of the motion", text, motion.seconds));
    }
    return *time;
  }

  std::vector<const TypeInfo*> ComponentsNamed(const std::string& path, const std::string& name,
                                               const Value& at) const {
    // With no node in the context there are no components to offer, so a track without a target
    // can reach only the fields of Node and the implied Group.
    if (path.empty() && !context.HasNode()) return {};
    std::vector<const TypeInfo*> components = context.ComponentsAt(path, at);
    if (name.empty()) return components;
    const TypeInfo* wanted = context.Types().Find(name);
    // The name of a base type keeps each component derived from it. An exact match of names is
    // enough even when the registry does not find the type.
    std::erase_if(components, [&](const TypeInfo* type) {
      return type->name != name && (wanted == nullptr || !type->DerivesFrom(*wanted));
    });
    return components;
  }

  // Reads "", "Type", "Node" or "Node:Type".
  MotionTarget TargetOf(const std::string& written, const Value& at) const {
    // The text is tried first as a component of the animated node, so a component type wins over a
    // node of the same name. When nothing is written, all of the node's own components stay as
    // candidates.
    if (auto own = ComponentsNamed("", written, at); written.empty() || !own.empty()) {
      return {"", std::move(own), !written.empty()};
    }
    const std::size_t colon = written.find(':');
    // "Door:Group" gives the node Door and the type Group. Without a colon the whole text is the
    // node, and all its components stay as candidates.
    const std::string node = written.substr(0, colon);
    const std::string type = colon == std::string::npos ? "" : written.substr(colon + 1);
    MotionTarget target{context.NodePath(node, at), ComponentsNamed(node, type, at), !type.empty()};
    if (target.namesComponent && target.components.empty())
      context.Fail(at, fmt::format("the node {} has no {}", node, type));
    return target;
  }

  static std::optional<TrackSubject> FindField(const MotionTarget& target, const std::string& name) {
    const auto subject = [&](const TypeInfo& owner, std::string component) {
      return TrackSubject{{.path = target.path, .component = std::move(component), .field = name},
                          &owner.FindField(name)->type()};
    };
    const TypeInfo& node = Core::TypeOf<Node>();
    // Node's own fields win over those of components unless a component was written. The empty
    // component name marks the field as Node's.
    if (!target.namesComponent && node.FindField(name) != nullptr) return subject(node, "");

    const TypeInfo& group = Core::TypeOf<Group>();
    // The first component that has the field owns it, in the order the context lists them. For
    // alpha, a Group among them is preferred to that owner.
    const auto owner =
        std::ranges::find_if(target.components, [&](const TypeInfo* type) { return type->FindField(name); });
    const bool hasOwner = owner != target.components.end();
    const bool hasGroup = std::ranges::count(target.components, &group) > 0;
    // A node with nothing to fade gets a group when the track is bound.
    if (name == "alpha" && (hasGroup || (!hasOwner && !target.namesComponent)))
      return subject(group, group.name);
    // The name stored is that of the component found, which may be a type derived from the one
    // written.
    return hasOwner ? std::optional(subject(**owner, (*owner)->name)) : std::nullopt;
  }

  // Reads "[target.]field[.element][+|*]".
  TrackSubject SubjectOf(const std::string& key, const Value& at) const {
    std::vector<std::string> parts = Core::Split(Core::TrimEnd(key, "+*"), '.');
    // Two parts are ambiguous. If the animated node has a field `at`, "at.x" is the element x of
    // it, while "Door.x" is the field x of the node Door as long as Door is no field.
    const bool startsWithField = parts.size() == 2 && FindField(TargetOf("", at), parts[0]).has_value();
    const std::optional<int> element =
        parts.size() == 3 || startsWithField ? ElementNamed(parts.back()) : std::nullopt;
    // What remains is [target.]field. A third part that is no element letter stays in the list and
    // fails the check below.
    if (element) parts.pop_back();
    if (parts.size() > 2) context.Fail(at, fmt::format("expected Node.field, not '{}'", key));

    const std::string targetName = parts.size() == 2 ? parts[0] : "";
    std::optional<TrackSubject> subject = FindField(TargetOf(targetName, at), parts.back());
    if (!subject) {
      context.Fail(at, fmt::format("unknown field '{}' of {}", parts.back(),
                                   targetName.empty() ? "the animated node" : targetName));
    }
    // An element must lie within the field, so z, which is 2, is refused for a field of two
    // numbers.
    if (element && *element >= NumberCountOf(*subject->type))
      context.Fail(at, fmt::format("there is no '{}'", key));
    subject->element = element;
    if (key.ends_with('+')) subject->track.mode = TrackMode::Add;
    if (key.ends_with('*')) subject->track.mode = TrackMode::Multiply;
    return *subject;
  }

  // In a list, `slices` spreads the keys so that the last has as much time as the others.
  std::vector<AuthoredKey> KeysOf(const Value& track, bool slices) const {
    std::vector<AuthoredKey> keys;
    if (track.IsMap() && !track.Contains("keys")) {
      for (const auto& [time, value] : track.Members()) {
        if (time != "ease") keys.push_back({TimeOf(time, value), &value});
      }
      // Members may be written in any order, but 'now' is looked for in the front key, which must
      // be the earliest. Equal times, such as "1" and "end" in a motion of one second, keep their
      // written order.
      std::ranges::stable_sort(keys, {}, &AuthoredKey::time);
    } else {
      const auto [from, to] = SpanOf(track);
      const std::span<const Value> items = AuthoredItems(track.IsMap() ? track["keys"] : track);
      // Several keys on an empty span would all fall on one moment. This happens when neither
      // seconds nor a timed key gives the motion a length.
      if (items.size() > 1 && to <= from) context.Fail(track, "a track with several keys needs 'seconds'");
      // Three items from 0 to 1 land at 0, 0.5 and 1, or with slices at 0, 1/3 and 2/3. The lower
      // bound of 1 keeps a lone item from dividing by zero. Below, keys.size() is the index of the
      // item being added.
      const int steps = std::max(1, Core::Count(items) - (slices ? 0 : 1));
      for (const Value& item : items)
        keys.push_back({Lerp(from, to, static_cast<float>(keys.size()) / steps), &item});
    }
    if (keys.empty()) context.Fail(track, "a track needs at least one key");
    return keys;
  }

  std::pair<float, float> SpanOf(const Value& track) const {
    for (const auto& [key, value] : track.Members()) {
      if (key != "keys" && key != "from" && key != "to" && key != "ease")
        context.Fail(value, fmt::format("unknown key '{}' of a track", key));
    }
    const auto timeAt = [&](const Value& time, float fallback) {
      return time.HasValue() ? TimeOf(time.ToText(), time) : fallback;
    };
    return {timeAt(track["from"], 0), timeAt(track["to"], motion.seconds)};
  }

  std::vector<Ease> EasesOf(const Value& track) const {
    std::vector<Ease> eases;
    // A track's own ease replaces that of the motion altogether; the two lists are not merged.
    for (const Value& name : AuthoredItems(track.Contains("ease") ? track["ease"] : authored["ease"])) {
      eases.push_back(AuthoredOr(name, Ease::Linear, context));
    }
    return eases.empty() ? std::vector{Ease::Linear} : eases;
  }

  Value ReadTrack(const std::string& key, const Value& written) const {
    TrackSubject subject = SubjectOf(key, written);
    if (NumberCountOf(*subject.type) > 0) {
      ReadNumberKeys(subject, written);
      return Core::ToValue(subject.track);
    }
    const bool isText = subject.type->kind == Core::TypeKind::Text;
    if (!isText && subject.type != &Core::TypeOf<Core::Own<Sprite>>()) {
      context.Fail(written,
                   fmt::format("the field '{}' is of a type that cannot be animated", subject.track.field));
    }
    // Texts and sprites cannot be blended, so the items are stored as written and a single curve
    // carries the fraction that chooses among them.
    const std::vector<AuthoredKey> keys = KeysOf(written, true);
    Value items = Value::Array();
    for (const AuthoredKey& each : keys) items.Add(*each.value);
    subject.track.curves = {CurveAcrossItems(keys, written)};
    return Core::ToValue(subject.track).Set(isText ? "texts" : "sprites", items);
  }

  // A list is crossed evenly, since a name with `*` may turn into any number of sprites.
  Curve CurveAcrossItems(const std::vector<AuthoredKey>& keys, const Value& written) const {
    if (!written.IsMap() || written.Contains("keys")) {
      const auto [from, to] = SpanOf(written);
      // Playback shows the item at floor(fraction * count), so a straight line from 0 to 1 gives
      // each item an equal share of the span, however many there turn out to be.
      return Curve::Linear(from, 0, to, 1);
    }
    Curve curve{.eases = {Ease::Step}};
    for (const AuthoredKey& key : keys) {
      // Each key aims at the middle of its item's slot, away from rounding at the edges. The
      // second of four gets 1.5 / 4 = 0.375, and 0.375 * 4 = 1.5 picks index 1.
      curve.keys.push_back(
          {key.time, (static_cast<float>(curve.keys.size()) + 0.5f) / static_cast<float>(keys.size())});
    }
    return curve;
  }

  void ReadNumberKeys(TrackSubject& subject, const Value& written) const {
    const TypeInfo& type = subject.element ? Core::TypeOf<float>() : *subject.type;
    const bool steps = type.kind == Core::TypeKind::Bool || type.kind == Core::TypeKind::Enum;
    const std::vector<AuthoredKey> keys = KeysOf(written, false);
    Track& track = subject.track;
    track.fromCurrent = *keys.front().value == Value("now");
    if (track.fromCurrent && keys.size() == 1) context.Fail(written, "'now' needs a key to go to");

    const int first = subject.element.value_or(0);
    int count = NumberCountOf(type);
    // Curves before the chosen element stay without keys. "at.y" makes two curves of which only
    // the second is filled, and playback leaves elements with empty curves alone.
    track.curves.assign(first + count, {.eases = steps ? std::vector{Ease::Step} : EasesOf(written)});
    for (const AuthoredKey& key : keys) {
      const bool isCurrent = track.fromCurrent && &key == keys.data();
      // The zeros for 'now' only hold the place of the key; playback starts such a track from the
      // value it read in Prepare.
      const Vec4 numbers = isCurrent ? Vec4(0) : NumbersOfKey(*key.value, type, track.field);
      for (int i = 0; i < count; ++i) track.curves[first + i].keys.push_back({key.time, numbers[i]});
      // The shortest list decides how many elements are animated. With [[0, 40], [10, 20, 5]] on a
      // field of three numbers, the first key adds to three curves and lowers count to 2, the
      // second adds to two, and the resize below drops the third.
      if (key.value->IsArray()) count = std::min(count, Core::Count(key.value->Items()));
    }
    track.curves.resize(first + count);
  }

  Vec4 NumbersOfKey(const Value& key, const TypeInfo& type, const std::string& field) const {
    // Otherwise `at: [0, 40]` would be taken for two keys.
    if (key.IsNumber() && NumberCountOf(type) > 1 && field != "scale") {
      context.Fail(key, fmt::format("each key of '{0}' is a list of its own, as in {0}: [[0, 40]]", field));
    }
    const std::shared_ptr<void> value = type.makeValue();
    ReadAuthored(type, value.get(), key, context);
    return NumbersOf(type, value.get());
  }

  void ReadCalls(const Value& calls) {
    const auto addAll = [&](float time, const Value& written) {
      for (const Value& call : AuthoredItems(written)) motion.AddCall(ReadCall(time, call));
    };
    // Calls written without times, as a list or a single text, all run at 0.
    if (!calls.IsMap()) addAll(0, calls);
    for (const auto& [time, written] : calls.Members()) addAll(TimeOf(time, written), written);
  }

  // Reads "[target.]Method[(argument)]".
  TimedCall ReadCall(float time, const Value& written) const {
    const std::string text = AuthoredOr<std::string>(written, "", context);
    // Cutting at the parenthesis first keeps a dot inside the argument, as in "Wait(0.5)", from
    // being taken for the one before the method.
    const std::string head = text.substr(0, text.find('('));
    if (head != text && !text.ends_with(')')) context.Fail(written, "expected Method(argument)");
    const std::size_t dot = head.rfind('.');
    const MotionTarget target = TargetOf(dot == std::string::npos ? "" : head.substr(0, dot), written);
    // Without a dot, npos + 1 wraps to 0 and the whole head is the method name.
    TimedCall call{.time = time, .method = head.substr(dot + 1), .path = target.path};

    const Core::MethodInfo& method = FindMethod(target, call, written);
    // For "Play(hit)" the text has 9 characters and the head 4, so 3 characters from index 5 give
    // "hit". "Stop()" gives an empty argument and is treated like "Stop".
    const std::string argument =
        head == text ? "" : text.substr(head.size() + 1, text.size() - head.size() - 2);
    if (argument.empty()) return call;
    if (method.parameters.size() != 1 || method.parameters[0]().setObject != nullptr) {
      context.Fail(written, fmt::format("{} takes no plain argument", call.method));
    }
    call.argument = ArgumentOf(Core::Trim(argument, " \"'"), method.parameters[0](), written);
    return call;
  }

  const Core::MethodInfo& FindMethod(const MotionTarget& target, TimedCall& call, const Value& at) const {
    // Components are searched before Node, the reverse of FindField. The component is recorded
    // only if one was written; otherwise the method is looked up by name again when the call runs.
    for (const TypeInfo* type : target.components) {
      const Core::MethodInfo* method = type->FindMethod(call.method);
      if (method == nullptr) continue;
      if (target.namesComponent) call.component = type->name;
      return *method;
    }
    const Core::MethodInfo* method =
        target.namesComponent ? nullptr : Core::TypeOf<Node>().FindMethod(call.method);
    if (method == nullptr) context.Fail(at, fmt::format("unknown method '{}'", call.method));
    return *method;
  }

  Value ArgumentOf(const std::string& text, const TypeInfo& parameter, const Value& at) const {
    Value argument = text;
    if (parameter.kind != Core::TypeKind::Text) {
      // A later parse overrides an earlier one, so "3" ends as a whole number and "0.5" as a
      // double. A text parameter skips this and keeps "12" as text.
      if (const auto flag = Core::TryParseBool(text)) argument = *flag;
      if (const auto number = Core::TryParseDouble(text)) argument = *number;
      if (const auto whole = Core::TryParseInt64(text)) argument = *whole;
    }
    try {
      // The value read here is thrown away. It only shows that the argument fits the parameter, so
      // that a wrong one fails while packing; the unconverted argument is what gets returned.
      Core::ReadValue(parameter, parameter.makeValue().get(), argument);
    } catch (const Core::MappingError& error) {
      context.Fail(at, fmt::format("wrong argument: {}", error.what()));
    }
    return argument;
  }

  const Value& authored;
  IPackContext& context;
  Motion motion;
};

}  // namespace

std::span<const Value> AuthoredItems(const Value& authored) {
  if (authored.IsArray()) return authored.Items();
  // The span points at the argument itself, so the argument must outlive it, for a single value as
  // much as for a list.
  return {&authored, authored.HasValue() ? 1u : 0u};
}

void ReadAuthored(const TypeInfo& type, void* target, const Value& authored, IPackContext& context) {
  try {
    Core::ReadValue(type, target, authored);
  } catch (const Core::MappingError& error) {
    context.Fail(authored, error.what());
  }
}

Value ExpandMotion(const Value& authored, std::span<const std::string_view> otherKeys,
                   IPackContext& context) {
  return MotionReader(authored, context).Read(otherKeys);
}

Value ExpandAnimationClip(const Value& authored, IPackContext& context) {
  // A map under "motion" is taken as already expanded and passed through, so expanding a clip a
  // second time changes nothing.
  const Value& motion = authored["motion"];
  return Value::Map({{"motion", motion.IsMap() ? motion : ExpandMotion(authored, {}, context)}});
}

namespace {

// The fields of the component, and every other member a clip of the list `listName`, started by `first`.
Value ExpandClips(const Value& authored, const Core::TypeInfo& type, std::string_view listName,
                  std::string_view firstName, IPackContext& context) {
  Value fields = Value::Map();
  Value clips = Value::Map();
  for (const auto& [key, member] : authored.Members()) {
    // Only names that the type does not describe can be clips; a clip named like a field would be
    // read as that field. The list's own name is excepted and counts as a clip.
    if (key != listName && type.FindField(key) != nullptr) {
      fields.Set(key, member);
    } else {
      // A clip given as text stands for content that the context looks up, and what it returns is
      // expanded in its place.
      const Value clip = member.IsText() ? context.Authored(member) : member;
      clips.Set(key, ExpandAnimationClip(clip, context));
    }
  }
  const Value& first = authored[firstName];
  // Checking the first clip here makes a misspelt name fail while packing instead of when the
  // component starts.
  if (first.HasValue() && !clips.Contains(first.ToText()))
    context.Fail(first, fmt::format("unknown clip '{}'", first.ToText()));
  return fields.Set(std::string(listName), clips);
}

}  // namespace

Value ExpandClipPlayer(const Value& authored, IPackContext& context) {
  return ExpandClips(authored, Core::TypeOf<ClipPlayer>(), "clips", "playOnEnable", context);
}

Value ExpandSkeleton(const Value& authored, IPackContext& context) {
  return ExpandClips(authored, Core::TypeOf<Skeleton>(), "animations", "startAnimation", context);
}

}  // namespace Engine
