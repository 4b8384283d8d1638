// Strict conversion between described types and values, for authored content and stored files.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/type_table.h"

namespace Core {

// A value that does not fit its type.
class MappingError : public std::exception {
 public:
  explicit MappingError(std::string problem) : problem(problem), message(std::move(problem)) {}

  // Records that the fault lies inside this key or index.
  void Within(const std::string& step);
  const char* what() const noexcept override { return message.c_str(); }

  std::string problem;
  // From the outermost value inward.
  std::vector<std::string> path;

 private:
  std::string message;
};

// Lets a loader take over some types, such as the references that only it can follow.
class IValueReader {
 public:
  virtual ~IValueReader() = default;
  // Asked first for every value at every depth. False leaves the value to the standard rules.
  virtual bool Read(const TypeInfo& type, void* target, const Value& value) = 0;
};

// Members that a map leaves out keep what they hold; lists and maps are replaced. Enumerations are read by
// name or number, and a number serves as text. Throws MappingError for an unknown member or a wrong kind.
void ReadValue(const TypeInfo& type, void* target, const Value& value, IValueReader* reader = nullptr);
void ReadField(const FieldInfo& field, void* instance, const Value& value, IValueReader* reader = nullptr);

// Enumerations are written by name, references as null, and empty optional members not at all.
Value WriteValue(const TypeInfo& type, const void* source);
Value WriteField(const FieldInfo& field, const void* instance);

// Calls a method of no parameters, or of one that is read from `argument` (its default, when absent).
void CallMethod(const MethodInfo& method, void* instance, const Value& argument = {},
                IValueReader* reader = nullptr);

template <class T>
T FromValue(const Value& value) {
  T result{};
  ReadValue(TypeOf<T>(), &result, value);
  return result;
}

template <class T>
Value ToValue(const T& source) {
  return WriteValue(TypeOf<T>(), &source);
}

}  // namespace Core
