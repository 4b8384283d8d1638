/*
 * Compiles regular expressions with PCRE2 and uses them to search, replace in and split UTF-8
 * text. Searching comes down to FindFrom, which runs one match from a byte offset and copies the
 * matched groups into a PatternMatch. FindAll repeats it along the text, and Replace and Split
 * build their results from the gaps between the matches it returns. Copies of a Pattern share one
 * compiled expression, constant once the constructor ends, while each search makes its own match
 * data.
 */
#include "core/pattern.h"

#ifndef PCRE2_CODE_UNIT_WIDTH
// Must come before pcre2.h, whose unsuffixed names map to the 8-bit functions through it.
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include "core/format.h"

namespace Core {
namespace {

constexpr std::uint32_t kPatternStepLimit = 1'000'000;
constexpr std::uint32_t kPatternHeapLimitKiB = 16 * 1024;

template <class T>
using PatternResource = std::unique_ptr<T, void (*)(T*)>;

PCRE2_SPTR PatternUnits(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string PatternErrorText(int code) {
  PCRE2_UCHAR message[256] = {};
  pcre2_get_error_message(code, message, sizeof message);
  return reinterpret_cast<const char*>(message);
}

std::string ExpandGroups(std::string_view replacement, const PatternMatch& match) {
  std::string text;
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    // Stays '\0' unless a '$' has a character after it. With three groups "$12" gives group 1 and
    // then "2", "$7" stays as it is, and "$$5" gives "$5".
    const char next = replacement[i] == '$' && i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    const auto group = static_cast<std::size_t>(next - '0');
    if (next >= '0' && next <= '9' && group < match.Groups.size()) {
      text += match.Groups[group];
      ++i;
    } else {
      text += replacement[i];
      if (next == '$') ++i;
    }
  }
  return text;
}

}  // namespace

struct Pattern::Compiled {
  PatternResource<pcre2_code> Code{nullptr, &pcre2_code_free};
  PatternResource<pcre2_match_context> Limits{pcre2_match_context_create(nullptr), &pcre2_match_context_free};
};

Pattern::Pattern(std::string_view expression) {
  auto made = std::make_shared<Compiled>();
  int error = 0;
  PCRE2_SIZE offset = 0;
  made->Code.reset(pcre2_compile(PatternUnits(expression), expression.size(),
                                 PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr));
  if (!made->Code) {
    throw PatternError(
        Format("Invalid pattern '{0}' at {1}: {2}", expression, offset, PatternErrorText(error)));
  }
  pcre2_set_match_limit(made->Limits.get(), kPatternStepLimit);
  pcre2_set_heap_limit(made->Limits.get(), kPatternHeapLimitKiB);
  compiled = std::move(made);
}

bool Pattern::IsMatch(std::string_view text) const {
  return Find(text).has_value();
}

std::optional<PatternMatch> Pattern::Find(std::string_view text) const {
  return FindFrom(text, 0);
}

std::optional<PatternMatch> Pattern::FindFrom(std::string_view text, std::size_t start) const {
  const PatternResource<pcre2_match_data> data(
      pcre2_match_data_create_from_pattern(compiled->Code.get(), nullptr), &pcre2_match_data_free);
  // The whole text is passed with an offset, not cut at it, so lookbehind sees what comes before
  // and positions count from the beginning of the text.
  const int outcome = pcre2_match(compiled->Code.get(), PatternUnits(text), text.size(), start, 0, data.get(),
                                  compiled->Limits.get());
  if (outcome == PCRE2_ERROR_NOMATCH) return std::nullopt;
  // Running into the step or heap limit ends here, as an error and not as a missing match.
  if (outcome < 0) throw PatternError(PatternErrorText(outcome));

  const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
  // `outcome` is one more than the highest group that took part, so later groups keep their empty
  // strings. "(a)|(b)|(c)" on "b" gives 3 and the groups "b", "", "b", "".
  PatternMatch match{bounds[0], std::vector<std::string>(pcre2_get_ovector_count(data.get()))};
  for (std::size_t group = 0; group < static_cast<std::size_t>(outcome); ++group) {
    const PCRE2_SIZE first = bounds[2 * group];
    if (first != PCRE2_UNSET) match.Groups[group] = text.substr(first, bounds[2 * group + 1] - first);
  }
  return match;
}

std::vector<PatternMatch> Pattern::FindAll(std::string_view text) const {
  std::vector<PatternMatch> matches;
  std::size_t start = 0;
  // The end itself is searched too, for an empty match there: "a*" on "baa" matches at 0, 1 and 3.
  while (start <= text.size()) {
    auto match = FindFrom(text, start);
    if (!match) break;
    start = match->Position + match->Text().size();
    if (match->Text().empty()) {
      // Step over one whole character, or the same empty match would be found for ever.
      ++start;
      while (start < text.size() && (text[start] & 0xc0) == 0x80) ++start;
    }
    matches.push_back(*std::move(match));
  }
  return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
  return Replace(text, [replacement](const PatternMatch& match) { return ExpandGroups(replacement, match); });
}

std::string Pattern::Replace(std::string_view text,
                             const std::function<std::string(const PatternMatch&)>& replacement) const {
  std::string result;
  std::size_t copied = 0;
  for (const PatternMatch& match : FindAll(text)) {
    result += text.substr(copied, match.Position - copied);
    result += replacement(match);
    copied = match.Position + match.Text().size();
  }
  result += text.substr(copied);
  return result;
}

std::vector<std::string> Pattern::Split(std::string_view text) const {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (const PatternMatch& match : FindAll(text)) {
    parts.emplace_back(text.substr(start, match.Position - start));
    start = match.Position + match.Text().size();
  }
  // The rest is added even when empty, so there is one part more than there are matches: "," on
  // ",a," gives "", "a", "".
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace Core
