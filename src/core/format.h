#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/conversion_error.h"

// Composite and numeric formats, as content and the backend write them. Nothing depends on the locale.
namespace Core {

class Decimal;
class Value;

// A numeric format is empty (the shortest digits that read back the same), a letter with an optional
// precision (C, D, E, F, G, N, P, R, X), or a picture of "0", "#", ".", "," and "%" among literal text, with
// up to three sections for positive, negative and zero: "n0", "#,0", "#.##K", "#,0,,M". Halves round away
// from zero. An unknown letter throws ConversionError.
std::string FormatNumber(std::int32_t value, std::string_view format = {});
std::string FormatNumber(std::int64_t value, std::string_view format = {});
std::string FormatNumber(std::uint64_t value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(const Decimal& value, std::string_view format = {});

// The shortest digits that read back the same, never with an exponent.
std::string FormatPlain(double value);

// Null and absent print as nothing, arrays and maps as JSON.
std::string FormatValue(const Value& value, std::string_view format = {});

// Prints text, a bool ("True", "False"), a number, a Value, an optional (nothing when empty), an enum that
// has a `ToString(value)` beside it, or anything with a `ToString` member.
template <class T>
std::string ToText(const T& value, std::string_view format = {}) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::unsigned_integral<T>) {
    return FormatNumber(std::uint64_t{value}, format);
  } else if constexpr (std::integral<T>) {
    return FormatNumber(std::conditional_t<sizeof(T) <= 4, std::int32_t, std::int64_t>{value}, format);
  } else if constexpr (std::floating_point<T> || std::same_as<T, Decimal>) {
    return FormatNumber(value, format);
  } else if constexpr (std::same_as<T, Value>) {
    return FormatValue(value, format);
  } else if constexpr (requires { value.has_value(); }) {
    return value ? ToText(*value, format) : std::string();
  } else if constexpr (requires { value.ToString(format); }) {
    return format.empty() ? value.ToString() : value.ToString(format);
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else {
    return std::string(ToString(value));
  }
}

// A borrowed argument of Format, whatever its type.
class FormatArgument {
 public:
  template <class T>
  explicit FormatArgument(const T& value)
      : value(&value), print([](const void* erased, std::string_view format) {
          return ToText(*static_cast<const T*>(erased), format);
        }) {}

  std::string Print(std::string_view format) const { return print(value, format); }

 private:
  const void* value;
  std::string (*print)(const void*, std::string_view);
};

std::string FormatArguments(std::string_view format, std::span<const FormatArgument> arguments);

// Fills in "{index[,width][:format]}"; "{{" and "}}" are braces. A negative width aligns left. A malformed
// format or an index without an argument throws ConversionError.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
  return FormatArguments(format, arguments);
}

// The same with arguments known only at run time.
std::string FormatValues(std::string_view format, std::span<const Value> arguments);

}  // namespace Core
