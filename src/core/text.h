#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_error.h"
#include "core/format.h"

// Text is UTF-8, and nothing here depends on the locale. Case and white space mean ASCII's.
namespace Core {

// Empty, or white space only.
bool IsBlank(std::string_view text);

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool Contains(std::string_view text, std::string_view part);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Replaces every occurrence; an empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Without the colour tags of rich text, "<color=...>" and "</color>", for a reader that shows text plainly.
std::string WithoutColourTags(std::string_view text);

// Widths count characters, not bytes.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

enum class EmptyParts { Keep, Drop };
// With EmptyParts::Keep an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyParts empty = EmptyParts::Keep);

// Joins anything that Format can print.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& item : items) {
    joined += before;
    joined += ToText(item);
    before = separator;
  }
  return joined;
}

// White space around the text and a leading sign are allowed. The Parse forms throw ConversionError.
std::optional<std::int32_t> TryParseInt32(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

// Percent-encodes every byte but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
// Malformed escapes stay as they are, and so does "+".
std::string UnescapeUrl(std::string_view text);

// Malformed bytes and invalid code points become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& text, char32_t codePoint);
int CharacterCount(std::string_view text);
// At most `count` characters from the start.
std::string FirstCharacters(std::string_view text, int count);

}  // namespace Core
