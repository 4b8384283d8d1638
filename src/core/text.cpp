/*
 * Works on UTF-8 held as plain bytes. Searching, trimming, splitting and case changes compare
 * bytes directly, while counting, padding, cutting and decoding all step through TakeCodePoint and
 * so agree on what one character is, malformed input included. The Parse functions wrap their
 * TryParse counterparts and turn an empty result into a ConversionError.
 */
#include "core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/crypto.h"

namespace Core {
namespace {

constexpr char32_t kReplacementCharacter = 0xfffd;

// Bytes of multi-byte characters lie outside A to Z whether char is signed or not, so they pass
// through unchanged.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  // std::from_chars takes a minus but no plus, so one plus is skipped by hand. "+-5" is left as it
  // is, because skipping its plus would let it pass as -5.
  const bool plus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
  const char* end = trimmed.data() + trimmed.size();
  Number number = 0;
  const auto [stop, error] = std::from_chars(trimmed.data() + plus, end, number);
  // Parsing has to use up the whole text, so "12x" fails although 12 was read. Empty text and
  // values out of range for the type come back as errors.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

template <class T>
T ParsedOrThrow(std::optional<T> parsed, std::string_view text, std::string_view wanted) {
  // The message quotes the text as the caller gave it, before trimming.
  if (!parsed) throw ConversionError(fmt::format("'{}' is not {}.", text, wanted));
  return *parsed;
}

bool IsUnreservedInUrl(char c) {
  const char lower = LowerAscii(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || Contains("-._~", {&c, 1});
}

// Surrogates, 0xd800 to 0xdfff, are no characters of their own and have no valid UTF-8 form.
bool IsCodePoint(char32_t value) {
  return value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
}

// Removes one character from the front of a text that is not empty.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // Bytes 0x80 to 0xbf only continue a character, 0xc0 and 0xc1 could only start overlong forms,
  // and those above 0xf4 would exceed 0x10ffff. Just this one byte is used up.
  if (lead < 0xc2 || lead > 0xf4) return kReplacementCharacter;

  const int following = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
  // Keeps the payload bits of the lead byte: five, four or three for one, two or three following
  // bytes. For E2 82 AC the value starts as 2, becomes 0x82 and ends as 0x20ac.
  char32_t value = lead & (0x3fu >> following);
  for (int i = 0; i < following; ++i) {
    // The byte that does not fit stays in the text and starts the next character, so C3 41 gives a
    // replacement character and then "A".
    if (text.empty() || (text.front() & 0xc0) != 0x80) return kReplacementCharacter;
    value = (value << 6) | static_cast<char32_t>(text.front() & 0x3f);
    text.remove_prefix(1);
  }
  constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
  // A value below the lowest for its length was encoded overlong: E0 80 80 yields 0, less than
  // 0x800, and becomes one replacement character for all three bytes.
  return value >= kLowest[following] && IsCodePoint(value) ? value : kReplacementCharacter;
}

std::string PaddingFor(std::string_view text, int width, char fill) {
  const int length = CharacterCount(text);
  // Taking the larger of the two keeps the difference from going negative, so text already wide
  // enough gets no padding and is never cut.
  return std::string(static_cast<std::size_t>(std::max(width, length) - length), fill);
}

}  // namespace

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

std::string Trim(std::string_view text, std::string_view characters) {
  // When nothing but trimmed characters is found, the search gives npos, and adding 1 wraps it to
  // 0, which leaves an empty text.
  return TrimStart(text.substr(0, text.find_last_not_of(characters) + 1), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  // substr throws for a start beyond the end, so npos is brought down to the size, giving an empty
  // result.
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), LowerAscii);
  return lower;
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), UpperAscii);
  return upper;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, {}, LowerAscii, LowerAscii);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
  return Contains(ToLower(text), ToLower(part));
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix gives a shorter piece, which then compares as unequal.
  return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string WithoutColourTags(std::string_view text) {
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  std::string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    if (text.starts_with(kClose)) {
      text.remove_prefix(kClose.size());
    } else if (const std::size_t end = text.find('>');
               text.starts_with(kOpen) && end != std::string_view::npos) {
      text.remove_prefix(end + 1);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Without the list of parts, as numbers are formatted through here.
  if (!from.empty() && text.find(from) == std::string_view::npos) return std::string(text);
  // An empty `from` also arrives here; Split then gives the whole text as one part, and Join
  // returns it unchanged. Inserted text is not searched again.
  return Join(Split(text, from), to);
}

std::string PadLeft(std::string_view text, int width, char fill) {
  return PaddingFor(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
  return std::string(text) + PaddingFor(text, width, fill);
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
  std::vector<std::string> parts;
  while (true) {
    // Searching for an empty separator would succeed at 0 each time and never advance, so the text
    // is taken as one part.
    const std::size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view part = text.substr(0, end);
    if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
    // The part after the last separator is added before returning, so "a," gives "a" and an empty
    // part under Keep, and only "a" under Drop.
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + separator.size());
  }
}

std::optional<std::int32_t> TryParseInt32(std::string_view text) {
  return TryParseNumber<std::int32_t>(text);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text) {
  return TryParseNumber<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
  return TryParseNumber<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
  return TryParseNumber<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

std::int32_t ParseInt32(std::string_view text) {
  return ParsedOrThrow(TryParseInt32(text), text, "a 32-bit integer");
}

std::int64_t ParseInt64(std::string_view text) {
  return ParsedOrThrow(TryParseInt64(text), text, "a 64-bit integer");
}

float ParseFloat(std::string_view text) {
  return ParsedOrThrow(TryParseFloat(text), text, "a number");
}

double ParseDouble(std::string_view text) {
  return ParsedOrThrow(TryParseDouble(text), text, "a number");
}

std::string EscapeUrl(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (IsUnreservedInUrl(c)) {
      escaped += c;
    } else {
      // The cast keeps bytes from 0x80 up from being formatted as negative numbers. The two bytes
      // of "é" become "%C3%A9".
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return escaped;
}

std::string UnescapeUrl(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    // A "%" with fewer than two characters after it is copied alone, and the scan goes on right
    // behind it. Decoded bytes are not looked at again, so "%2541" gives "%41".
    const auto byte = text.front() == '%' && text.size() >= 3 ? TryFromHex(text.substr(1, 2)) : std::nullopt;
    plain += byte ? byte->front() : text.front();
    text.remove_prefix(byte ? 3 : 1);
  }
  return plain;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  while (!text.empty()) codePoints += TakeCodePoint(text);
  return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
  return text;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  const char32_t value = IsCodePoint(codePoint) ? codePoint : kReplacementCharacter;
  // Each threshold passed adds one following byte. For 0xe9 there is one: the lead is 0xc0 | 3 =
  // C3 and the low six bits give 0x80 | 0x29 = A9.
  const int following = (value >= 0x80) + (value >= 0x800) + (value >= 0x10000);
  constexpr char32_t kLeadMarks[] = {0x00, 0xc0, 0xe0, 0xf0};
  text += static_cast<char>(kLeadMarks[following] | (value >> (6 * following)));
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((value >> (6 * i)) & 0x3f));
}

int CharacterCount(std::string_view text) {
  int count = 0;
  // Each call removes at least one byte, so the loop ends on malformed text too.
  for (; !text.empty(); ++count) TakeCodePoint(text);
  return count;
}

std::string FirstCharacters(std::string_view text, int count) {
  std::string_view rest = text;
  for (int i = 0; i < count && !rest.empty(); ++i) TakeCodePoint(rest);
  // What is left in `rest` tells how many bytes the characters took. The original bytes are
  // copied, so malformed ones stay as they were, and a count of zero or less gives an empty text.
  return std::string(text.substr(0, text.size() - rest.size()));
}

}  // namespace Core
