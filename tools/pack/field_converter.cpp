/*
 * Converts authored documents into the values the game's reader loads, guided by the type
 * information of the field they are meant for. Convert picks a method by the kind of type, and
 * those methods call it again for items, members and fields. Records first resolve inheritance,
 * then let a notation expand them, then try the type's short form, and only then go field by
 * field. Names of nodes are resolved in the outline of the current site, names of assets by the
 * manifest. Mistakes are reported as ContentError at the place of the document that caused them.
 */
#include "pack/field_converter.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/content/asset.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/node.h"
#include "pack/doc_values.h"
#include "pack/manifest.h"

namespace Pack {
namespace {

using Core::TypeInfo;
using Core::TypeKind;
using Core::Value;

template <class Base>
bool IsKindOf(const TypeInfo& type) {
  return type.DerivesFrom(Core::TypeOf<Base>());
}

// Lets the game's own reader judge the value, so that the packer accepts exactly what will load.
Value CheckedByReading(Value value, const TypeInfo& type, const Doc& doc) {
  try {
    // Reads into a throwaway object. Only an exception matters here; the value goes on unchanged.
    Core::ReadValue(type, type.makeValue().get(), value);
  } catch (const std::exception& error) {
    doc.Fail(fmt::format("{}{}", doc.key.empty() ? "" : doc.key + ": ", error.what()));
  }
  return value;
}

Value ConvertScalar(const Doc& doc, const TypeInfo& type) {
  if (!doc.IsScalar()) doc.FailExpecting(type.kind == TypeKind::Text ? "text" : "a single value");
  Doc bare = doc;
  // The type decides about text, not the author's quotes: for the kinds from Decimal to Version
  // `1.10` keeps its last zero, and for the others a quoted "5" is still read as a number. The
  // test depends on the order in which TypeKind declares its kinds.
  bare.quoted = type.kind >= TypeKind::Decimal && type.kind <= TypeKind::Version;
  return CheckedByReading(PlainValue(bare), type, doc);
}

// Tries the short form on a throwaway object. False means that the value is to be read another
// way, while an exception from the reader ends the conversion.
bool ReadsAsShortForm(const Doc& doc, const TypeInfo& type) {
  if (!type.readShortForm || !type.makeValue) return false;
  try {
    return type.readShortForm(type.makeValue().get(), PlainValue(doc));
  } catch (const std::exception& error) {
    doc.Fail(fmt::format("not a {}: {}", type.name, error.what()));
  }
}

Value StoredTarget(const Outline::Target& target) {
  // A component is stored by its index, as in {node: 3, component: 1}. Without one the target is
  // the node itself.
  Value stored = Value::Map({{"node", target.node}});
  if (target.component) stored.Set("component", *target.component);
  return stored;
}

// `Target.Method(argument)`, taken apart.
struct WrittenCall {
  explicit WrittenCall(const Doc& call) {
    // The bracket is found first, so that a dot in the argument does not count. In `a.b.Open(1.5)`
    // the last dot before the bracket splits the target `a.b` from the method `Open`.
    const std::size_t bracket = call.Text().find('(');
    const std::string head = call.text.substr(0, bracket);
    const std::size_t dot = head.rfind('.');
    if (dot == std::string::npos || (bracket != std::string::npos && !call.text.ends_with(')'))) {
      call.FailExpecting("Target.Method or Target.Method(argument)");
    }
    target = head.substr(0, dot);
    method = head.substr(dot + 1);
    // In `Door.Open()` the bracket is at 9 and the size is 11, so the brackets are empty and there
    // is no argument.
    if (bracket == std::string::npos || bracket + 2 == call.text.size()) return;
    const std::string inside = call.text.substr(bracket + 1, call.text.size() - bracket - 2);
    // Surrounding quotes are dropped and the scalar is left unquoted, since the parameter's type
    // decides how it is read.
    argument = Doc::Scalar(Core::Trim(inside, " \"'"), call.place);
  }

  std::string target;
  std::string method;
  std::optional<Doc> argument;
};

// Narrows a target to whatever on it has the method.
const Core::MethodInfo& FindCallee(const Outline& outline, Outline::Target& target, const std::string& name,
                                   const Doc& at) {
  // Collects the names of all methods looked at, for the suggestion in the error message.
  std::vector<std::string> known;
  const auto lookIn = [&](const TypeInfo& type) {
    for (const Core::MethodInfo& method : type.methods) known.push_back(method.name);
    return type.FindMethod(name);
  };
  const Outline::Node& node = outline.Nodes()[target.node];
  // The first component with the method wins, and its index is written into the target. A
  // component that was already chosen is the only one searched.
  for (int index = 0; index < std::ssize(node.components); ++index) {
    if (target.component && target.component != index) continue;
    if (const Core::MethodInfo* method = lookIn(*node.components[index].type)) {
      target.component = index;
      return *method;
    }
  }
  // The node's own methods come last, and only if no component was chosen.
  if (const Core::MethodInfo* method = target.component ? nullptr : lookIn(Core::TypeOf<Engine::Node>())) {
    return *method;
  }
  const std::string& owner = target.component ? node.components[*target.component].typeName : node.name;
  at.Fail(fmt::format("unknown method '{}' of {}{}", name, owner, Suggestion(name, known)));
}

}  // namespace

// What one run of a notation sees of the packer.
class FieldConverter::NotationContext final : public Engine::IPackContext {
 public:
  // The notation's address serves as the borrower, which ends up in `madeBy` and is compared in
  // ConvertRecord.
  NotationContext(FieldConverter& converter, const Engine::Notations::Entry& notation, const Place& place)
      : loans(&notation, place), converter(converter), notation(notation) {}

  [[noreturn]] void Fail(const Value& at, const std::string& message) override {
    loans.TakeBack(at).Fail(message);
  }
  const Core::TypeRegistry& Types() const override { return converter.types; }

  // Hands the notation an object definition by name. Taking the name back first lets a failed
  // lookup point to where it was written. The type's name is removed, since it is not part of the
  // content.
  Value Authored(const Value& name) override {
    Library& library = converter.library;
    Doc doc = library.Instantiate(library.Get(Section::Object, loans.TakeBack(name)));
    if (notation.inheritance == Engine::Inheritance::Merged) {
      doc = library.Flatten(Section::Object, std::move(doc));
      DropRemovals(doc);
    }
    doc.Take("type");
    return loans.Lend(doc);
  }

  Value Convert(const Value& authored, const TypeInfo& type) override {
    // Taking the value back restores its places and marks collections the notation built, so a
    // nested conversion does not expand them with that notation again.
    return converter.Convert(loans.TakeBack(authored), type);
  }

  bool HasNode() const override { return converter.site.outline != nullptr; }

  std::string NodePath(std::string_view path, const Value& at) override {
    const int node = NodeAt(path, at);
    return converter.site.outline->PathBetween(converter.site.node, node);
  }

  std::vector<const TypeInfo*> ComponentsAt(std::string_view path, const Value& at) override {
    const int node = NodeAt(path, at);
    std::vector<const TypeInfo*> found;
    for (const auto& component : converter.site.outline->Nodes()[node].components)
      found.push_back(component.type);
    return found;
  }

  ValueLoans loans;

 private:
  int NodeAt(std::string_view path, const Value& at) {
    // Must come before the outline is used, which is null outside a template.
    if (!HasNode()) Fail(at, "there are no nodes outside a template");
    return converter.site.outline->FindBelow(converter.site.node, std::string(path), loans.TakeBack(at));
  }

  FieldConverter& converter;
  const Engine::Notations::Entry& notation;
};

FieldConverter::FieldConverter(Manifest& manifest, Site site)
    : manifest(manifest), library(manifest.Sources()), types(manifest.Types()), site(site) {}

// A removal becomes null whatever the type. Optional and shared types add nothing to the stored
// form, so their element is converted in their stead.
Value FieldConverter::Convert(const Doc& doc, const TypeInfo& type) {
  if (doc.IsRemoved()) return Value::Null();
  if (type.kind == TypeKind::Value) return PlainValue(doc);
  switch (type.kind) {
    case TypeKind::Optional:
    case TypeKind::Shared:
      return Convert(doc, type.element());
    case TypeKind::List:
      return ConvertList(doc, type.element());
    case TypeKind::Map:
      return ConvertMap(doc, type);
    case TypeKind::Reference:
    case TypeKind::Owned:
      return ConvertPointer(doc, type);
    case TypeKind::Record:
      return ConvertRecord(doc, type);
    default:
      return ConvertScalar(doc, type);
  }
}

// The first entry whose type is the given type or a base of it wins, so the order of the catalog
// matters when entries are related.
const Engine::Notations::Entry* FieldConverter::NotationOf(const TypeInfo& type) const {
  for (const Engine::Notations::Entry& entry : types.Catalog<Engine::Notations>().entries) {
    if (type.DerivesFrom(*entry.type)) return &entry;
  }
  return nullptr;
}

// Merges in what the document inherits. It stays as written if the notation handles inheritance
// itself, or if the type has a field `use` or `extends`, because the key is then ordinary data.
Doc FieldConverter::Flatten(const Doc& doc, const TypeInfo& type) {
  const Engine::Notations::Entry* notation = NotationOf(type);
  const bool inheritsItself = notation && notation->inheritance == Engine::Inheritance::Own;
  if (inheritsItself || type.FindField("use") || type.FindField("extends")) return doc;
  return library.Flatten(Section::Object, doc);
}

// Finds the name of the concrete type, under `class` if that key is present or if `base` has a
// field `type` of its own, and under `type` otherwise. It is taken out of the document so that it
// is not read as a field. If the document names none, the definition it builds on is asked, with
// the key chosen afresh.
std::optional<Doc> FieldConverter::TakeTypeName(Doc& doc, const TypeInfo& base) {
  const auto keyIn = [&](const auto& find) {
    return find("class") || base.FindField("type") ? "class" : "type";
  };
  if (auto name = doc.Take(keyIn([&](const char* key) { return doc.Find(key); }))) return name;
  const Doc* baseName = BaseName(doc);
  if (!baseName) return std::nullopt;
  const Definition& parent = library.Get(Section::Object, *baseName);
  const Doc* name =
      library.Inherited(parent, keyIn([&](const char* key) { return library.Inherited(parent, key); }));
  return name ? std::optional(*name) : std::nullopt;
}

Doc FieldConverter::Expand(Doc doc, const Engine::Notations::Entry& notation) {
  // Before lending, because a removal would reach the notation as a null.
  if (notation.inheritance == Engine::Inheritance::Merged) DropRemovals(doc);
  NotationContext context(*this, notation, doc.place);
  try {
    // The result is taken back while the context is alive, since the loans that know the places
    // belong to it.
    return context.loans.TakeBack(notation.expand(context.loans.Lend(doc), context));
  } catch (const ContentError&) {
    // Already carries a more exact place than that of the whole document.
    throw;
  } catch (const std::exception& error) {
    doc.Fail(fmt::format("not a {}: {}", notation.type->name, error.what()));
  }
}

Value FieldConverter::ConvertRecord(const Doc& written, const TypeInfo& type) {
  if (IsKindOf<Engine::AuthoredCalls>(type)) {
    Value calls = Value::Array();
    // AsList accepts a single call as well as a list, and a blank gives no calls.
    for (const Doc& call : written.AsList()) calls.Add(ConvertCall(call));
    return Value::Map({{"calls", calls}});
  }
  Doc doc = Flatten(written, type);
  // A base that is an asset brings its type's name along.
  if (!written.Find("type") && !doc.Take("class") && !type.FindField("type")) doc.Take("type");
  const Engine::Notations::Entry* notation = NotationOf(type);
  // Without the test of `madeBy`, a notation whose result has the type it expands would be applied
  // to its own output.
  if (notation && doc.madeBy != notation) doc = Expand(std::move(doc), *notation);
  // A blank would otherwise be taken for a record with no field set.
  if (type.readShortForm && written.IsBlank() && !notation) doc.FailExpecting("a " + type.name);
  // The short form is stored as written, since the game's reader understands it.
  if (ReadsAsShortForm(doc, type)) return PlainValue(doc);
  if (!doc.IsMap()) written.FailExpecting("a " + type.name);
  return ConvertFields(std::move(doc), type);
}

Value FieldConverter::ConvertFields(Doc doc, const TypeInfo& type) {
  // A style lies beneath the component's own members, which win in the merge. It is taken out
  // first, so that it is not reported as an unknown field; a type with its own field `style` keeps
  // it as data.
  if (const auto name =
          IsKindOf<Engine::Component>(type) && !type.FindField("style") ? doc.Take("style") : std::nullopt) {
    Doc styled = library.Style(*name);
    MergeOver(styled, doc);
    doc = std::move(styled);
  }
  Value fields = Value::Map();
  for (const Doc& member : doc.Members()) {
    if (member.IsRemoved()) continue;
    const Core::FieldInfo* field = type.FindField(member.key);
    if (!field) {
      std::vector<std::string> known;
      for (const Core::FieldInfo& candidate : type.fields) known.push_back(candidate.name);
      member.FailAtKey(
          fmt::format("unknown field '{}' of {}{}", member.key, type.name, Suggestion(member.key, known)));
    }
    fields.Set(member.key, Convert(member, field->type()));
  }
  return fields;
}

Value FieldConverter::ConvertList(const Doc& doc, const TypeInfo& element) {
  Value list = Value::Array();
  // A single value may stand for a list of one.
  for (const Doc& item : doc.AsList()) {
    // For elements that refer to objects, `*` makes a pattern whose matches are inserted at its
    // position: [door, lamp*] with two lamps gives three entries. The text of a nested list or map
    // is empty, so those are converted as usual.
    if (element.setObject && item.text.find('*') != std::string::npos) {
      const Value matches = ConvertMatches(item, element.element());
      for (const Value& match : matches.Items()) list.Add(match);
    } else {
      list.Add(Convert(item, element));
    }
  }
  return list;
}

Value FieldConverter::ConvertMatches(const Doc& pattern, const TypeInfo& expected) {
  if (IsKindOf<Engine::Asset>(expected)) return manifest.KeysMatching(pattern, expected);
  Value list = Value::Array();
  // A matched node that lacks the expected component is an error in ConvertTarget and is not
  // skipped.
  for (const int node : NodesAround(pattern).Match(site.node, pattern.text, pattern)) {
    list.Add(ConvertTarget({node}, expected, pattern));
  }
  return list;
}

Value FieldConverter::ConvertMap(const Doc& doc, const TypeInfo& type) {
  Value map = Value::Map();
  for (const Doc& member : doc.Members()) {
    if (member.IsRemoved()) continue;
    // Converted only to check that the key fits its type; the result is dropped and the key is
    // stored as written. The key's own place makes the error point to it.
    ConvertScalar(Doc::Scalar(member.key, member.keyPlace), type.key());
    map.Set(member.key, Convert(member, type.element()));
  }
  return map;
}

// Assets are stored by key, and references, nodes and components by a target in the outline. What
// remains is an object owned by the field, written as a map, as the name of an object definition
// or as a bare type name.
Value FieldConverter::ConvertPointer(const Doc& doc, const TypeInfo& pointer) {
  const TypeInfo& expected = pointer.element();
  if (IsKindOf<Engine::Asset>(expected)) return manifest.KeyOf(doc, expected, {site.outline, site.node});
  if (pointer.kind == TypeKind::Reference || IsKindOf<Engine::Node>(expected) ||
      IsKindOf<Engine::Component>(expected)) {
    if (!doc.IsScalar()) doc.FailExpecting("the name of a node");
    return ConvertTarget(NodesAround(doc).Resolve(site.node, doc.text, doc), expected, doc);
  }
  if (!doc.IsScalar()) return ConvertOwnedObject(doc, expected);
  // A definition takes precedence over a type of the same name.
  if (library.Find(Section::Object, doc)) return manifest.KeyOf(doc, expected, {});
  // The bare name `Fade` is treated like {class: Fade}, an object with no fields set.
  Doc bare = Doc::Map(doc.place);
  bare.Set("class", doc);
  return ConvertOwnedObject(std::move(bare), expected);
}

Value FieldConverter::ConvertOwnedObject(Doc doc, const TypeInfo& base) {
  // Must precede the conversion below, which would otherwise meet the type's name among the
  // fields.
  const std::optional<Doc> name = TakeTypeName(doc, base);
  // Without a name the base itself has to be created, which needs makeObject.
  if (!name && !base.makeObject) doc.Fail(fmt::format("say with 'type' which {} this is", base.name));
  Value stored = Value::Map({{"fields", Convert(doc, name ? TypeNamed(*name, base, types) : base)}});
  if (name) stored.Set("type", name->text);
  return stored;
}

// Callers go through NodesAround first, because the outline is used here unchecked.
Value FieldConverter::ConvertTarget(Outline::Target target, const TypeInfo& expected, const Doc& at) const {
  const Outline::Node& node = site.outline->Nodes()[target.node];
  // A chosen component is dropped, as only its node was asked for.
  if (IsKindOf<Engine::Node>(expected)) return StoredTarget({target.node});
  // Where `expected` is a base of Node, the node itself fits and no component is looked for.
  if (!target.component && Core::TypeOf<Engine::Node>().DerivesFrom(expected)) return StoredTarget(target);
  if (!target.component) target.component = site.outline->ComponentOf(target.node, expected);
  // Also covers a component chosen by the author, whose type has not been compared with `expected`
  // until here.
  if (!target.component || !node.components[*target.component].type->DerivesFrom(expected)) {
    at.Fail(fmt::format("the node {} has no {}", node.name, expected.name));
  }
  return StoredTarget(target);
}

// `Door.Open(fast)` is stored as {target, method: Open, argument}. FindCallee may add a component
// to the target, so it has to run before the target is stored.
Value FieldConverter::ConvertCall(const Doc& call) {
  const WrittenCall written(call);
  const Outline& outline = NodesAround(call);
  Outline::Target target = outline.Resolve(site.node, written.target, call);
  const Core::MethodInfo& method = FindCallee(outline, target, written.method, call);
  if (method.parameters.size() > 1) call.Fail(fmt::format("{} takes more than one argument", method.name));
  Value stored = Value::Map({{"target", StoredTarget(target)}, {"method", method.name}});
  // A call written without an argument is stored without one, whether or not the method has a
  // parameter.
  if (!written.argument) return stored;
  if (method.parameters.empty()) call.Fail(fmt::format("{} takes no argument", method.name));
  const TypeInfo& parameter = method.parameters[0]();
  // The argument would need a target or an asset key, which authored calls do not take.
  if (parameter.setObject) call.Fail("the argument of an authored call cannot be an asset or a node");
  return stored.Set("argument", Convert(*written.argument, parameter));
}

// The gate for all lookups of nodes by name. The flag is tested before the outline is
// dereferenced, so a site that sets it must have an outline.
const Outline& FieldConverter::NodesAround(const Doc& at) const {
  if (!site.mayReferToNodes)
    at.Fail("an asset cannot refer to a node; is the field meant to be a Core::Own?");
  return *site.outline;
}

}  // namespace Pack
