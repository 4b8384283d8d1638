/*
 * Carries out the argument checks that are not templates, and supplies the text and throw helpers
 * that the templated ones call. A check tests its argument and either lets the caller go on,
 * usually with the same reference back, or raises an argument error. Texts are decoded from UTF-8
 * to judge blankness and length. The file checks ask the file system at the moment of the call, so
 * their answer can be outdated afterwards.
 */
#include "games/shared/validation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <utility>

#include "core/build.h"
#include "core/format.h"
#include "core/text.h"
#include "core/type_info.h"

namespace Games::Shared {
namespace {

// An empty name adds no suffix, like an absent one. "Empty Dictionary" with the name "map" becomes
// "Empty Dictionary (Parameter 'map')".
std::string Described(const std::string& message, const ParamName& paramName) {
  if (!paramName || paramName->empty()) return message;
  return message + " (Parameter '" + *paramName + "')";
}

bool IsWhiteSpace(char32_t point) {
  switch (point) {
    case 0x09:
    case 0x0a:
    case 0x0b:
    case 0x0c:
    case 0x0d:
    case 0x20:
    case 0x85:
    case 0xa0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202f:
    case 0x205f:
    case 0x3000:
      return true;
    default:
      return point >= 0x2000 && point <= 0x200a;
  }
}

// Both calls report trouble through `error` instead of throwing, so a path that cannot be resolved
// or read counts as no file. A directory is not a regular file and gives false too.
bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::absolute(path, error), error);
}

}  // namespace

// The base class is built first, so Described reads both parameters before they are moved into the
// members.
ArgumentError::ArgumentError(std::string message, ParamName paramName)
    : std::invalid_argument(Described(message, paramName)),
      message(std::move(message)),
      paramName(std::move(paramName)) {}

namespace Detail {

std::string NumberText(std::int64_t value) {
  return Core::FormatNumber(value);
}
std::string NumberText(std::uint64_t value) {
  return Core::FormatNumber(value);
}
std::string NumberText(double value) {
  return Core::FormatNumber(value);
}
std::string NumberText(float value) {
  return Core::FormatNumber(value);
}
std::string NumberText(const Core::Decimal& value) {
  return value.ToString();
}

// `format` holds {0} where the bound goes: with the bound "1", "Value must be >= {0}" becomes
// "Value must be >= 1".
void ThrowOutOfRange(const ParamName& name, std::string_view format, const std::string& bound) {
  throw ArgumentOutOfRangeError(OrEmpty(name), Core::Replace(format, "{0}", bound));
}

void ThrowArgument(const ParamName& name, std::string message) {
  throw ArgumentError(std::move(message), name);
}

void ThrowNull(const ParamName& name) {
  throw ArgumentNullError(name);
}

void ThrowNull(const ParamName& name, std::string message) {
  throw ArgumentNullError(name, std::move(message));
}

// A text with no characters never enters the loop and counts as blank. One character outside the
// white-space set settles it as not blank.
bool IsBlank(std::string_view text) {
  for (const char32_t point : Core::DecodeUtf8(text)) {
    if (!IsWhiteSpace(point)) return false;
  }
  return true;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  // A code point above 0xffff needs two 16-bit units, so "a" followed by U+1F600 gives 3.
  for (const char32_t point : Core::DecodeUtf8(text)) units += point > 0xffff ? 2 : 1;
  return units;
}

std::string FullTypeName(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free. On failure
  // the mangled name serves instead.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace Detail

void Validation::Check(bool evaluation, const ParamName& name) {
  if (!evaluation) Detail::ThrowArgument(name, "Evaluation failed");
}

void Validation::DebugCheck(bool evaluation, const ParamName& name) {
  // The caller still evaluates the argument in other builds; only the test is left out.
  if constexpr (Core::kDevelopmentBuild) Check(evaluation, name);
}

const std::optional<std::string>& Validation::CheckNotEmpty(const std::optional<std::string>& str,
                                                            const ParamName& name) {
  if (str) CheckNotEmpty(*str, name);
  return str;
}

const std::string& Validation::CheckNotEmpty(const std::string& str, const ParamName& name) {
  if (Detail::IsBlank(str)) Detail::ThrowArgument(Detail::OrEmpty(name), "String cannot be empty");
  return str;
}

const std::optional<std::string>& Validation::CheckString(const std::optional<std::string>& str,
                                                          const ParamName& name) {
  // The inner call must come first: it throws ArgumentNullError for an absent text, which the
  // outer one would let pass.
  return CheckNotEmpty(CheckNotNull(str, name), name);
}

const std::string& Validation::CheckString(const std::string& str, const ParamName& name) {
  return CheckNotEmpty(str, name);
}

void Validation::DebugCheckString(const std::optional<std::string>& str, const ParamName& name) {
  if constexpr (Core::kDevelopmentBuild) CheckString(str, name);
}

const std::optional<std::string>& Validation::CheckString(const std::optional<std::string>& str,
                                                          const ParamName& name, std::int32_t maxLength) {
  CheckString(str, name);
  const std::size_t length = Detail::Utf16Length(*str);
  // std::cmp_greater compares by value across signedness, so a negative limit rejects every text
  // instead of turning into a huge unsigned one.
  if (std::cmp_greater(length, maxLength)) {
    throw ArgumentError(Core::Format("String exceeds maximum length: {0} > {1}",
                                     static_cast<std::int64_t>(length), maxLength),
                        std::nullopt);
  }
  return str;
}

const std::optional<std::string>& Validation::CheckString(const std::optional<std::string>& str,
                                                          const ParamName& name, std::int32_t minLength,
                                                          std::int32_t maxLength) {
  CheckNotNull(str, name);
  const std::size_t length = Detail::Utf16Length(*str);
  // Both bounds are allowed lengths: for [2,4], 2 and 4 pass, 1 and 5 throw. An empty text passes
  // when the range includes 0.
  if (std::cmp_less(length, minLength) || std::cmp_greater(length, maxLength)) {
    Detail::ThrowArgument(name,
                          Core::Format("String length must be in range: [{0},{1}]", minLength, maxLength));
  }
  return str;
}

const Core::OrderedMap<std::string, Core::Value>& Validation::CheckNotEmpty(
    const Core::OrderedMap<std::string, Core::Value>& myDict, const ParamName& name) {
  if (myDict.begin() == myDict.end()) Detail::ThrowArgument(name, "Empty Dictionary");
  return myDict;
}

void Validation::CheckContainsKey(const Core::OrderedMap<std::string, Core::Value>& dictionary,
                                  const std::string& key) {
  // The missing key stands in as the parameter name, so for "id" the text of what() ends in
  // (Parameter 'id').
  if (!dictionary.contains(key)) Detail::ThrowArgument(key, "Dictionary does not contain specified key");
}

const Core::TypeInfo& Validation::CheckEnumType(const Core::TypeInfo* enumType, const ParamName& name) {
  CheckNotNull(enumType, name);
  const Core::TypeInfo* type = enumType;
  // Takes off one wrapper only. An optional without a known element keeps its kind and fails the
  // test below.
  if (type->kind == Core::TypeKind::Optional && type->element != nullptr) type = &type->element();
  if (type->kind != Core::TypeKind::Enum) Detail::ThrowArgument(name, "Expecting type to be Enum");
  return *type;
}

void Validation::CheckDates(const Core::DateTime& start, const Core::DateTime& end, const ParamName& name) {
  if (!(start < end)) Detail::ThrowArgument(name, "start date >= end date");
}

void Validation::CheckDates(const std::optional<Core::DateTime>& start,
                            const std::optional<Core::DateTime>& end, const ParamName& name) {
  // A range open at either end has nothing to compare and passes.
  if (start && end) CheckDates(*start, *end, name);
}

const Core::Guid& Validation::CheckNotEmpty(const Core::Guid& guid, const ParamName& name) {
  if (guid.IsEmpty()) Detail::ThrowArgument(Detail::OrEmpty(name), "Guid cannot be empty");
  return guid;
}

const std::optional<Core::Guid>& Validation::CheckNotEmpty(const std::optional<Core::Guid>& guid,
                                                           const ParamName& name) {
  if (guid) CheckNotEmpty(*guid, name);
  return guid;
}

void Validation::CheckExists(const std::optional<std::filesystem::path>& fileInfo, const ParamName& name) {
  CheckNotNull(fileInfo, name);
  if (!FileExists(*fileInfo)) Detail::ThrowArgument(name, "Expecting file to exist");
}

void Validation::CheckNullOrExists(const std::optional<std::filesystem::path>& fileInfo,
                                   const ParamName& name) {
  if (fileInfo && !FileExists(*fileInfo)) Detail::ThrowArgument(name, "Expecting file to exist");
}

void Validation::CheckPathIsValid(const std::optional<std::string>& path, const ParamName& name) {
  const bool resolves = [&] {
    // A null character would end the path early once it is handed to the system as a C string.
    if (!path || path->empty() || path->find('\0') != std::string::npos) return false;
    std::error_code error;
    // Only makes the path absolute, so a file that does not exist can still have a valid path.
    const std::filesystem::path full = std::filesystem::absolute(*path, error);
    return !error && !full.empty();
  }();
  if (!resolves) Detail::ThrowArgument(name, "Path is not valid");
}

const std::optional<std::int32_t>& Validation::CheckNotZero(const std::optional<std::int32_t>& value,
                                                            const ParamName& name) {
  if (value) CheckNotZero(*value, name);
  return value;
}

std::string Validation::CastMessage(const ParamName& name, const std::string& typeName) {
  // An absent name shows as empty quotes.
  return Core::Format("Expecting '{0}' to be non-null and castable to {1}", name.value_or(""), typeName);
}

}  // namespace Games::Shared
