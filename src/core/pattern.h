#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// An invalid pattern, or a match that ran into the limit on work.
class PatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One occurrence of a pattern in a text.
struct PatternMatch {
  // In bytes.
  std::size_t Position = 0;
  // The whole match, then each capture; a capture that took no part is empty.
  std::vector<std::string> Groups;

  const std::string& Text() const { return Groups.front(); }
};

// A compiled regular expression over UTF-8. Options go in the pattern itself, as in "(?i)". The work for
// one match is limited, so a hostile text cannot stall the game. Cheap to copy.
class Pattern {
 public:
  explicit Pattern(std::string_view expression);

  // These search anywhere in the text unless the pattern is anchored.
  bool IsMatch(std::string_view text) const;
  std::optional<PatternMatch> Find(std::string_view text) const;
  std::vector<PatternMatch> FindAll(std::string_view text) const;

  // Replaces every match. In the replacement "$0" to "$9" stand for the groups and "$$" for a dollar.
  std::string Replace(std::string_view text, std::string_view replacement) const;
  std::string Replace(std::string_view text,
                      const std::function<std::string(const PatternMatch&)>& replacement) const;
  // The texts between the matches.
  std::vector<std::string> Split(std::string_view text) const;

 private:
  struct Compiled;

  std::optional<PatternMatch> FindFrom(std::string_view text, std::size_t start) const;

  std::shared_ptr<const Compiled> compiled;
};

}  // namespace Core
