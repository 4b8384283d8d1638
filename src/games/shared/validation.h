// Argument checks that an operation runs on entry. Each gives its argument back unchanged, so that a call can
// check and assign in one expression, or throws one of the three argument errors below. None logs or keeps
// state.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/date_time.h"
#include "core/decimal.h"
#include "core/guid.h"
#include "core/ordered_map.h"
#include "core/value.h"

namespace Core {
// Named but not defined here, since this header only takes a pointer to it and returns a
// reference. Code that reads its members must include core/type_info.h.
struct TypeInfo;
}

namespace Games::Shared {

// The name of the caller's parameter, which may be absent.
using ParamName = std::optional<std::string>;

// The argument breaks a rule. `what()` gives the message and, when there is one, the parameter's name.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(std::string message, ParamName paramName);

  // For the message "Empty List" and the name "items" this gives "Empty List", while what() gives
  // "Empty List (Parameter 'items')".
  const std::string& Message() const { return message; }
  const ParamName& ParamNameOf() const { return paramName; }

 private:
  std::string message;
  ParamName paramName;
};

// A required value is absent.
class ArgumentNullError : public ArgumentError {
 public:
  static constexpr std::string_view kDefaultMessage = "Value cannot be null.";

  explicit ArgumentNullError(ParamName paramName, std::string message = std::string(kDefaultMessage))
      : ArgumentError(std::move(message), std::move(paramName)) {}
};

// A number lies outside its bounds or equals a forbidden value.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  // The name comes first here and in ArgumentNullError but last in ArgumentError. A string
  // converts to a ParamName, so two strings in the wrong order still compile and swap the message
  // with the name.
  ArgumentOutOfRangeError(ParamName paramName, std::string message)
      : ArgumentError(std::move(message), std::move(paramName)) {}
};

namespace Detail {

// Integers, floating-point numbers and decimals.
template <class T>
concept Number = (std::is_arithmetic_v<T> && !std::same_as<T, bool>) || std::same_as<T, Core::Decimal>;

// A cursor over a sequence that can step and start again.
template <class T>
concept Enumerator = requires(T& cursor) {
  { cursor.MoveNext() } -> std::convertible_to<bool>;
  cursor.Reset();
};

template <class T>
concept Sequence = requires(const T& items) {
  std::begin(items);
  std::end(items);
};

// BoundText picks among these overloads after widening. A 32-bit integer passed straight in would
// be ambiguous, since it converts equally well to each built-in type.
std::string NumberText(std::int64_t value);
std::string NumberText(std::uint64_t value);
std::string NumberText(double value);
std::string NumberText(float value);
std::string NumberText(const Core::Decimal& value);

// Turns a bound into text for an error message. Integers are widened to 64 bits with their own
// signedness, so an int32 of -5 takes the signed overload, and a char16_t goes in as its number,
// 65 for 'A'.
template <Number T>
std::string BoundText(const T& value) {
  if constexpr (std::same_as<T, Core::Decimal> || std::floating_point<T>) {
    return NumberText(value);
  } else if constexpr (std::is_unsigned_v<T>) {
    return NumberText(static_cast<std::uint64_t>(value));
  } else {
    return NumberText(static_cast<std::int64_t>(value));
  }
}

// Absent names are reported as empty ones by the checks that say so.
inline ParamName OrEmpty(const ParamName& name) {
  // An absent name becomes a present but empty one. ParamNameOf() shows the difference, while
  // what() stays the same because an empty name adds no suffix.
  return name ? name : ParamName(std::string());
}

// Neither this nor the three below return, so code after a check, such as a dereference, may rely
// on the test having passed.
[[noreturn]] void ThrowOutOfRange(const ParamName& name, std::string_view format, const std::string& bound);
[[noreturn]] void ThrowArgument(const ParamName& name, std::string message);
[[noreturn]] void ThrowNull(const ParamName& name);
[[noreturn]] void ThrowNull(const ParamName& name, std::string message);

// The upper bound for checks that set no limit of their own. The decimal value has more digits
// than a 64-bit integer can hold, so it is parsed from text.
template <Number T>
T Largest() {
  if constexpr (std::same_as<T, Core::Decimal>) {
    return Core::Decimal::Parse("79228162514264337593543950335");
  } else {
    return std::numeric_limits<T>::max();
  }
}

template <Number T>
T Zero() {
  if constexpr (std::same_as<T, Core::Decimal>) {
    return Core::Decimal::Parse("0.0");
  } else {
    return T{0};
  }
}

template <Number T>
T One() {
  if constexpr (std::same_as<T, Core::Decimal>) {
    return Core::Decimal::Parse("1.0");
  } else {
    return T{1};
  }
}

bool IsBlank(std::string_view text);
std::size_t Utf16Length(std::string_view text);
std::string FullTypeName(const char* mangled);

}  // namespace Detail

// The names tell how absence is treated. CheckNotNull rejects an absent value; CheckNotEmpty lets
// an absent pointer or optional pass and rejects a present, empty one; CheckArray,
// CheckEnumerator, CheckEnumerable and the CheckString forms without a minimum reject both. Checks
// that return a reference refer to the caller's argument, so a result taken from a temporary is
// gone at the end of that full expression.
class Validation {
 public:
  // General and presence checks.
  static void Check(bool evaluation, const ParamName& name);
  // Checks only in development builds, where the same failure as Check is raised.
  static void DebugCheck(bool evaluation, const ParamName& name);

  template <class T>
  static T* CheckNotNull(T* obj, const ParamName& name) {
    if (obj == nullptr) Detail::ThrowNull(Detail::OrEmpty(name));
    return obj;
  }
  // More specialised than the plain-value form below, so an optional is tested here instead of
  // passing through unchecked.
  template <class T>
  static const std::optional<T>& CheckNotNull(const std::optional<T>& obj, const ParamName& name) {
    if (!obj) Detail::ThrowNull(Detail::OrEmpty(name));
    return obj;
  }
  // A plain value cannot be absent.
  template <class T>
    requires(!std::is_pointer_v<T>)
  static const T& CheckNotNull(const T& obj, const ParamName&) {
    return obj;
  }
  template <class T>
  static const std::vector<T>* CheckNotNull(const std::vector<T>* array, const ParamName& name) {
    if (array == nullptr) Detail::ThrowNull(name, "Array cannot be null");
    return array;
  }

  // `obj` viewed as a T.
  template <class T, class From>
  static T* CheckNotNullAs(From* obj, const ParamName& name) {
    // A missing object and one of another type both end as null here, so both raise
    // ArgumentNullError. From must be polymorphic unless T is From itself or one of its bases.
    T* cast = obj == nullptr ? nullptr : dynamic_cast<T*>(obj);
    if (cast == nullptr) Detail::ThrowNull(name, CastMessage(name, Detail::FullTypeName(typeid(T).name())));
    return cast;
  }
  // Absent stays absent.
  template <class T, class From>
  static T* CheckNotEmptyAs(From* instance, const ParamName& paramName) {
    return instance == nullptr ? nullptr : CheckNotNullAs<T>(instance, paramName);
  }

  // Texts. Blank is empty once white space is trimmed from both ends; lengths count 16-bit units.
  static const std::optional<std::string>& CheckNotEmpty(const std::optional<std::string>& str,
                                                         const ParamName& name);
  static const std::string& CheckNotEmpty(const std::string& str, const ParamName& name);
  static const std::optional<std::string>& CheckString(const std::optional<std::string>& str,
                                                       const ParamName& name);
  static const std::string& CheckString(const std::string& str, const ParamName& name);
  // Other builds run neither test, so code after it must still cope with an absent or blank text.
  static void DebugCheckString(const std::optional<std::string>& str, const ParamName& name);
  // Blankness is tested before length, so a long run of spaces is reported as empty rather than as
  // too long. A text of exactly `maxLength` units passes.
  static const std::optional<std::string>& CheckString(const std::optional<std::string>& str,
                                                       const ParamName& name, std::int32_t maxLength);
  // No test for blankness.
  static const std::optional<std::string>& CheckString(const std::optional<std::string>& str,
                                                       const ParamName& name, std::int32_t minLength,
                                                       std::int32_t maxLength);

  // Collections.
  template <class T>
  static const std::vector<T>* CheckNotEmpty(const std::vector<T>* array, const ParamName& name) {
    if (array != nullptr && array->empty()) Detail::ThrowArgument(name, "Array cannot be empty");
    return array;
  }
  template <class T>
  static const std::vector<T>* CheckArray(const std::vector<T>* array, const ParamName& name) {
    return CheckNotEmpty(CheckNotNull(array, name), name);
  }
  // The list must be present.
  template <class T>
  static const std::vector<T>& CheckNotEmpty(const std::vector<T>& list, const ParamName& name) {
    if (list.empty()) Detail::ThrowArgument(name, "Empty List");
    return list;
  }
  // The map must be present.
  static const Core::OrderedMap<std::string, Core::Value>& CheckNotEmpty(
      const Core::OrderedMap<std::string, Core::Value>& myDict, const ParamName& name);
  static void CheckContainsKey(const Core::OrderedMap<std::string, Core::Value>& dictionary,
                               const std::string& key);

  // Steps the cursor once to probe it, then starts it again.
  template <Detail::Enumerator E>
  static E* CheckNotEmpty(E* enumerator, const ParamName& name) {
    if (enumerator == nullptr) return nullptr;
    // The probe uses up a step, so Reset must really start the cursor again. A cursor already
    // partway is tested from there and then sent back to the start, not to where it stood.
    if (!enumerator->MoveNext()) Detail::ThrowArgument(name, "IEnumerator cannot be empty");
    enumerator->Reset();
    return enumerator;
  }
  template <Detail::Enumerator E>
  static E* CheckEnumerator(E* enumerator, const ParamName& name) {
    return CheckNotEmpty(CheckNotNull(enumerator, name), name);
  }
  // Probes a fresh cursor of the sequence, which is then dropped.
  template <Detail::Sequence S>
    requires(!Detail::Enumerator<S>)
  static const S* CheckNotEmpty(const S* enumerable, const ParamName& name) {
    if (enumerable != nullptr && std::begin(*enumerable) == std::end(*enumerable)) {
      Detail::ThrowArgument(name, "IEnumerator cannot be empty");
    }
    return enumerable;
  }
  // For a vector both calls choose the array forms, so the messages speak of an array.
  template <Detail::Sequence S>
  static const S* CheckEnumerable(const S* enumerable, const ParamName& name) {
    return CheckNotEmpty(CheckNotNull(enumerable, name), name);
  }

  // Other kinds. The optional wrapper of an enumeration stands for the enumeration itself.
  static const Core::TypeInfo& CheckEnumType(const Core::TypeInfo* enumType, const ParamName& name);
  static void CheckDates(const Core::DateTime& start, const Core::DateTime& end, const ParamName& name);
  static void CheckDates(const std::optional<Core::DateTime>& start, const std::optional<Core::DateTime>& end,
                         const ParamName& name);
  static const Core::Guid& CheckNotEmpty(const Core::Guid& guid, const ParamName& name);
  static const std::optional<Core::Guid>& CheckNotEmpty(const std::optional<Core::Guid>& guid,
                                                        const ParamName& name);
  static void CheckExists(const std::optional<std::filesystem::path>& fileInfo, const ParamName& name);
  static void CheckNullOrExists(const std::optional<std::filesystem::path>& fileInfo, const ParamName& name);
  static void CheckPathIsValid(const std::optional<std::string>& path, const ParamName& name);

  // Numbers. An absent bound is not tested, and the lower one is tested first; NaN passes every test.
  template <Detail::Number T>
  static T CheckRangeInclusive(T value, const std::optional<T>& min, const std::optional<T>& max,
                               const ParamName& name) {
    // Callers with plain bounds must name T, as in CheckRangeInclusive<int>(value, 1, 10, name),
    // because T cannot be deduced for an optional from a plain number. With those bounds 1 and 10
    // pass, 0 gives "Value must be >= 1" and 11 gives "Value must be <= 10".
    if (min && value < *min) Detail::ThrowOutOfRange(name, "Value must be >= {0}", Detail::BoundText(*min));
    if (max && value > *max) Detail::ThrowOutOfRange(name, "Value must be <= {0}", Detail::BoundText(*max));
    return value;
  }
  template <Detail::Number T>
  static T CheckRangeExclusive(T value, const std::optional<T>& min, const std::optional<T>& max,
                               const ParamName& name) {
    // Both ends are shut out: with bounds 0 and 1, a float of 0.5 passes while 0 and 1 throw, and
    // no integer can pass.
    if (min && value <= *min) Detail::ThrowOutOfRange(name, "Value must be > {0}", Detail::BoundText(*min));
    if (max && value >= *max) Detail::ThrowOutOfRange(name, "Value must be < {0}", Detail::BoundText(*max));
    return value;
  }
  template <Detail::Number T>
  static T CheckPositive(T value, const ParamName& name) {
    if constexpr (std::integral<T>) {
      return CheckRangeInclusive<T>(value, T{1}, Detail::Largest<T>(), name);
    } else {
      // Fractions such as 0.5 are positive too, so the test is against zero and not one. No upper
      // bound applies, and positive infinity passes.
      if (value <= Detail::Zero<T>()) Detail::ThrowOutOfRange(name, "Value must be > {0}", "0");
      return value;
    }
  }
  // Unsigned types have no negative values and are left out. The upper bound admits every finite
  // number, so for floating-point types it stops only positive infinity.
  template <Detail::Number T>
    requires(!std::is_unsigned_v<T>)
  static T CheckNotNegative(T value, const ParamName& name) {
    return CheckRangeInclusive<T>(value, Detail::Zero<T>(), Detail::Largest<T>(), name);
  }
  // Accepts the closed range from 0 to 1: 0, 0.25 and 1 pass, -0.1 and 1.5 throw.
  template <Detail::Number T>
    requires(std::floating_point<T> || std::same_as<T, Core::Decimal>)
  static T CheckNormalized(T value, const ParamName& name) {
    return CheckRangeInclusive<T>(value, Detail::Zero<T>(), Detail::One<T>(), name);
  }
  template <class T>
    requires(std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, char16_t>)
  static T CheckNotZero(T value, const ParamName& name) {
    // The message has no {0}, so the bound text is left empty. For floats, -0.0 equals zero and is
    // rejected as well.
    if (value == T{0}) Detail::ThrowOutOfRange(name, "Value cannot be 0", "");
    return value;
  }

  // The optional forms: an absent value passes and comes back absent.
  template <Detail::Number T>
  static const std::optional<T>& CheckRangeInclusive(const std::optional<T>& value,
                                                     const std::optional<T>& min, const std::optional<T>& max,
                                                     const ParamName& name) {
    // `*value` is exactly a T, so this picks the plain form above rather than calling itself. Its
    // result is dropped because the caller gets back a reference to its own optional.
    if (value) CheckRangeInclusive<T>(*value, min, max, name);
    return value;
  }
  template <Detail::Number T>
  static const std::optional<T>& CheckRangeExclusive(const std::optional<T>& value,
                                                     const std::optional<T>& min, const std::optional<T>& max,
                                                     const ParamName& name) {
    if (value) CheckRangeExclusive<T>(*value, min, max, name);
    return value;
  }
  template <Detail::Number T>
  static const std::optional<T>& CheckPositive(const std::optional<T>& value, const ParamName& name) {
    if (value) CheckPositive<T>(*value, name);
    return value;
  }
  template <Detail::Number T>
  static const std::optional<T>& CheckNotNegative(const std::optional<T>& value, const ParamName& name) {
    if (value) CheckNotNegative<T>(*value, name);
    return value;
  }
  template <Detail::Number T>
  static const std::optional<T>& CheckNormalized(const std::optional<T>& value, const ParamName& name) {
    if (value) CheckNormalized<T>(*value, name);
    return value;
  }
  // Covers only std::int32_t, unlike the plain form, which also takes float and char16_t.
  static const std::optional<std::int32_t>& CheckNotZero(const std::optional<std::int32_t>& value,
                                                         const ParamName& name);

 private:
  // Builds the one text that CheckNotNullAs uses for both a null and a wrongly typed object,
  // naming the parameter and the type wanted.
  static std::string CastMessage(const ParamName& name, const std::string& typeName);
};

}  // namespace Games::Shared
