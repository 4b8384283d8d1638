#pragma once

#include <optional>
#include <string>

#include "core/dependency.h"
#include "core/type_info.h"
#include "core/value.h"

namespace Plinth::Flow {

// One constructor value that a flow gives to a task or a condition. At run time a value of an enumeration
// is its number, and a record is a map of its fields; in storage each is a text.
struct Parameter {
  // A text, a bool, a number or an enumeration.
  bool IsScalar() const;
  bool Accepts(const Core::Value& value) const;
  Core::Value Default() const;

  std::string Encode(const Core::Value& value) const;
  // A malformed text gives the default.
  Core::Value Decode(const std::string& text) const;
  // As a person would write it; nothing when it does not fit.
  std::optional<Core::Value> ReadScalar(const Core::Value& authored) const;
  std::string Display(const Core::Value& value) const;
  // "a whole number", "one of A, B" and so on.
  std::string Expectation() const;

  // A value that is not of this parameter's type gives the type's default.
  Core::Argument ToArgument(const Core::Value& value) const;

  std::string Name;
  const Core::TypeInfo* Type = nullptr;
};

}  // namespace Plinth::Flow
