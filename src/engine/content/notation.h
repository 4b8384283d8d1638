#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/type_registry.h"
#include "core/value.h"

namespace Engine {

// What a notation may ask of the packer. An `at` argument is a part of the authored value (pass the
// reference you read, not a converted copy); it gives an error its file and line.
class IPackContext {
 public:
  virtual ~IPackContext() = default;

  [[noreturn]] virtual void Fail(const Core::Value& at, const std::string& message) = 0;
  virtual const Core::TypeRegistry& Types() const = 0;

  // The authored value of the asset that `name` names, with its arguments filled in.
  virtual Core::Value Authored(const Core::Value& name) = 0;

  // Checks a value against a type and returns its stored form.
  virtual Core::Value Convert(const Core::Value& authored, const Core::TypeInfo& type) = 0;

  // False while an asset is packed on its own, outside any template.
  virtual bool HasNode() const = 0;
  // The full path, from the node that carries the component being packed, of the node below it that
  // `path` (a path or a unique name) means; empty for the node itself. Fails when there is none.
  virtual std::string NodePath(std::string_view path, const Core::Value& at) = 0;
  // The types of that node's components, in order.
  virtual std::vector<const Core::TypeInfo*> ComponentsAt(std::string_view path, const Core::Value& at) = 0;
};

// Turns the compact form of a value into the plain fields of its type, which the packer then checks. An
// asset field may hold a name or a map of the asset's fields. Maps that the expander has built itself are
// not handed to it again.
using Expander = Core::Value (*)(const Core::Value& authored, IPackContext& context);

enum class Inheritance {
  Merged,  // the packer has already merged the value over the one that it `extends`
  Own,     // the expander reads `extends` itself, with IPackContext::Authored, and reports cycles
};

// The compact notations that the packer knows, kept as a catalog of the type registry.
struct Notations {
  struct Entry {
    const Core::TypeInfo* type;
    Expander expand;
    Inheritance inheritance;
  };

  std::vector<Entry> entries;
};

// Makes `expand` read every authored T: an asset, a component or a record.
template <class T>
void AddNotation(Core::TypeRegistry& registry, Expander expand,
                 Inheritance inheritance = Inheritance::Merged) {
  registry.Catalog<Notations>().entries.push_back({&Core::TypeOf<T>(), expand, inheritance});
}

}  // namespace Engine
