/*
 * Expands `$name`, `$(arithmetic)` and repeats in a document tree, throwing `ContentError` with a
 * place when text cannot be resolved. `Substitute` walks the tree and hands scalars to
 * `Interpolate`, which copies plain text and passes dollar signs and `<repeat ` elements to
 * helpers that consume their part of a shared view. Repeats in the tree go through `Rounds`, which
 * builds a separate variable map for each round. `TakeConstants` fills a map that can serve as the
 * outermost variables.
 */
#include "pack/arguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Pack {
namespace {

// Limits each repeat by itself, so nested repeats can still multiply: two levels may reach 2000 *
// 2000 rounds.
constexpr int kMostRounds = 2000;

bool StartsName(char letter) {
  // `std::isalpha` is undefined for negative values, which a plain `char` may hold, hence the
  // cast.
  return std::isalpha(static_cast<unsigned char>(letter));
}

// Takes letters and digits only, so `$a_b` reads the name `a` and leaves `_b` as text. A leading
// digit is not refused here; callers that need a letter first check `StartsName`.
std::string_view LeadingName(std::string_view text) {
  const auto end = std::ranges::find_if_not(text, [](unsigned char letter) { return std::isalnum(letter); });
  return text.substr(0, end - text.begin());
}

// The result refers into `variables`, so it lasts only as long as that entry does.
const Doc& VariableNamed(std::string_view name, const Variables& variables, const Place& place) {
  const auto found = variables.find(name);
  if (found == variables.end()) {
    std::vector<std::string> known;
    for (const auto& [candidate, value] : variables) known.push_back(candidate);
    throw ContentError(place, fmt::format("unknown argument '${}'{}", name, Suggestion(name, known)));
  }
  return found->second;
}

// A number from 0 up to 1 that looks random and depends on the seed alone.
double NoiseOf(double seed) {
  // Rounds to thousandths, so seeds 1.0001 and 1.0002 give the same number.
  auto bits = static_cast<std::uint64_t>(std::llround(seed * 1000)) + 0x9E3779B97F4A7C15ULL;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
  // Shifting by 40 leaves 24 bits, and dividing by 2^24 keeps the result below 1.
  return static_cast<double>((bits ^ (bits >> 31)) >> 40) / (1 << 24);
}

// Evaluates the inside of `$(...)`.
class Arithmetic {
 public:
  // Keeps views and references only, so the text, variables and place must outlive the object.
  Arithmetic(std::string_view text, const Variables& variables, const Place& place)
      : whole(text), rest(text), variables(variables), place(place) {}

  double Evaluate() {
    const double value = Sum();
    // Leftover text such as the `)` in `1)` is an error, as is an infinite or NaN result, for
    // example from `1/0`.
    if (!rest.empty() || !std::isfinite(value)) Fail();
    return value;
  }

 private:
  [[noreturn]] void Fail() const { throw ContentError(place, fmt::format("cannot work out $({})", whole)); }

  // Skips spaces even when the sign does not match, so a failed try still leaves `rest` at the
  // next real character.
  bool Accept(char sign) {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    if (!rest.starts_with(sign)) return false;
    rest.remove_prefix(1);
    return true;
  }

  // Loops rather than recursing on the right, so `7-2-1` is (7-2)-1 = 4. `Product` takes its
  // operators first, which gives them precedence.
  double Sum() {
    double value = Product();
    while (true) {
      if (Accept('+')) {
        value += Product();
      } else if (Accept('-')) {
        value -= Product();
      } else {
        return value;
      }
    }
  }

  double Product() {
    double value = Factor();
    while (true) {
      if (Accept('*')) {
        value *= Factor();
      } else if (Accept('/')) {
        value /= Factor();
      } else if (Accept('%')) {
        value = std::fmod(value, Factor());
      } else {
        return value;
      }
    }
  }

  double Factor() {
    // Negates a single factor, so `-7%4` is (-7)%4 = -3, since `std::fmod` keeps the sign of its
    // first operand.
    if (Accept('-')) return -Factor();
    if (Accept('(')) return Bracketed();
    // The dollar sign is optional inside arithmetic: `$i+1` and `i+1` mean the same.
    Accept('$');
    if (!rest.empty() && StartsName(rest.front())) {
      const std::string_view name = LeadingName(rest);
      rest.remove_prefix(name.size());
      // A bracket after a name makes it a function call, even if a variable has that name.
      return Accept('(') ? Call(name, Bracketed()) : VariableNamed(name, variables, place).Number();
    }
    const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789."));
    const auto number = ParseNumber(digits);
    if (!number) Fail();
    rest.remove_prefix(digits.size());
    return *number;
  }

  // Expects the opening bracket to be consumed already.
  double Bracketed() {
    const double value = Sum();
    if (!Accept(')')) Fail();
    return value;
  }

  double Call(std::string_view function, double argument) const {
    // Angles are given in degrees.
    const double radians = argument * std::numbers::pi / 180;
    if (function == "sin") return std::sin(radians);
    if (function == "cos") return std::cos(radians);
    if (function == "abs") return std::abs(argument);
    if (function == "floor") return std::floor(argument);
    if (function == "noise") return NoiseOf(argument);
    Fail();
  }

  std::string_view whole;
  std::string_view rest;
  const Variables& variables;
  const Place& place;
};

// The length of the bracketed text at the start of `text`, brackets included.
std::size_t BracketedLength(std::string_view text, const Place& place) {
  int depth = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '(') ++depth;
    if (text[index] == ')' && --depth == 0) return index + 1;
  }
  throw ContentError(place, "'$(' is never closed");
}

// Consumes what follows a dollar sign and returns the text that it stands for.
std::string TakeArgument(std::string_view& rest, const Variables& variables, const Place& place) {
  if (rest.starts_with('(')) {
    const std::string_view inside = rest.substr(1, BracketedLength(rest, place) - 2);
    rest.remove_prefix(inside.size() + 2);
    // An exact name is tried before arithmetic, so `$(name)` also works for values that are not
    // numbers and can be followed directly by letters.
    if (const auto found = variables.find(inside); found != variables.end()) return found->second.Text();
    return FormatNumber(Arithmetic(inside, variables, place).Evaluate());
  }
  if (!rest.empty() && StartsName(rest.front())) {
    const std::string_view name = LeadingName(rest);
    rest.remove_prefix(name.size());
    return VariableNamed(name, variables, place).Text();
  }
  // `$$` yields one dollar sign, and a dollar sign before anything else stays as it is.
  if (rest.starts_with('$')) rest.remove_prefix(1);
  return "$";
}

constexpr std::string_view kRepeatOpen = "<repeat ";
constexpr std::string_view kRepeatClose = "</repeat>";

// Starts at depth 1 because the caller has already consumed the opening tag; nested repeats raise
// it.
std::size_t MatchingRepeatClose(std::string_view body, const Place& place) {
  int depth = 1;
  for (std::size_t index = 0; index < body.size(); ++index) {
    if (body.substr(index).starts_with(kRepeatOpen)) ++depth;
    if (body.substr(index).starts_with(kRepeatClose) && --depth == 0) return index;
  }
  throw ContentError(place, "<repeat> is never closed");
}

// Consumes `<repeat i="12">...</repeat>` and returns its rounds.
std::string TakeRepeatElement(std::string_view& rest, const Variables& variables, const Place& place) {
  rest.remove_prefix(kRepeatOpen.size());
  const std::string counter(LeadingName(rest));
  rest.remove_prefix(counter.size());
  const std::size_t headEnd = rest.find("\">");
  // The check `headEnd < 2` keeps `headEnd - 2` below from wrapping around, as it would for `=">`.
  if (!rest.starts_with("=\"") || headEnd == std::string_view::npos || headEnd < 2) {
    throw ContentError(place, "expected <repeat i=\"COUNT\">");
  }
  const Doc count = Doc::Scalar(Interpolate(rest.substr(2, headEnd - 2), variables, place), place);
  rest.remove_prefix(headEnd + 2);
  const std::string_view body = rest.substr(0, MatchingRepeatClose(rest, place));
  rest.remove_prefix(body.size() + kRepeatClose.size());

  std::string result;
  // A copy keeps the counter from leaking out of the element. The body is interpolated afresh each
  // round, so inner repeats can use it.
  Variables inner = variables;
  for (int round = 0; round < count.Integer(0, kMostRounds); ++round) {
    inner[counter] = Doc::Scalar(std::to_string(round), place);
    result += Interpolate(body, inner, place);
  }
  return result;
}

Doc SubstituteScalar(const Doc& doc, const Variables& variables) {
  const std::string_view text = doc.text;
  // A scalar that is exactly `$name` takes over the whole value, so a list or map survives instead
  // of becoming text.
  const bool isWhole = text.size() > 1 && text[0] == '$' && StartsName(text[1]) &&
                       LeadingName(text.substr(1)).size() == text.size() - 1;
  Doc result = isWhole ? VariableNamed(text.substr(1), variables, doc.place) : doc;
  if (!isWhole) result.text = Interpolate(text, variables, doc.place);
  if (text.starts_with("$(")) result.quoted = false;
  // The value moves to this position, so it must carry this entry's key, not the variable's.
  result.key = doc.key;
  result.keyPlace = doc.keyPlace;
  return result;
}

bool MentionsArgument(const Doc& doc) {
  return doc.text.find('$') != std::string::npos || std::ranges::any_of(doc.items, MentionsArgument);
}

void AddSubstituted(Doc& parent, const Doc& item, const Variables& variables) {
  Doc result = Substitute(item, variables);
  if (parent.IsList()) {
    parent.items.push_back(std::move(result));
    return;
  }
  std::string key = Interpolate(item.key, variables, item.keyPlace);
  // Two items may end up with the same key after interpolation; the later one is then merged over
  // the earlier.
  if (Doc* earlier = parent.Find(key)) {
    MergeOver(*earlier, result);
  } else {
    parent.Set(std::move(key), std::move(result));
  }
}

// A repeated item that is no map is written as `{repeat: 3, value: ...}`.
Doc RepeatedBody(Doc item) {
  item.Take("repeat");
  // Other members beside `value` mean the item is a real map, which is kept without its `repeat`.
  if (item.items.size() != 1 || !item.Find("value")) return item;
  Doc value = item.items.front();
  value.key = item.key;
  value.keyPlace = item.keyPlace;
  return value;
}

}  // namespace

// Inserted values are not scanned again, so a dollar sign inside one stays literal.
std::string Interpolate(std::string_view text, const Variables& variables, const Place& place) {
  std::string result;
  while (!text.empty()) {
    if (text.front() == '$') {
      text.remove_prefix(1);
      result += TakeArgument(text, variables, place);
    } else if (text.front() == '<' && text.starts_with(kRepeatOpen)) {
      result += TakeRepeatElement(text, variables, place);
    } else {
      result += text.front();
      text.remove_prefix(1);
    }
  }
  return result;
}

void TakeConstants(Doc& file, Variables& constants) {
  const std::optional<Doc> section = file.Take("constants");
  if (!section) return;
  // Constants are added one by one, so each can use those before it, and a repeated name replaces
  // the earlier value.
  for (const Doc& constant : section->Members()) constants[constant.key] = Substitute(constant, constants);
}

// A count of 3 gives `i` 0, 1, 2 and `n` 1, 2, 3; a list or map gives one round per item.
std::vector<Variables> Rounds(const Doc& repeat, const Variables& outer) {
  const Doc source = Substitute(repeat, outer);
  const std::size_t count = source.IsScalar() ? source.Integer(0, kMostRounds) : source.items.size();
  std::vector<Variables> rounds(count, outer);
  for (std::size_t index = 0; index < count; ++index) {
    Variables& round = rounds[index];
    // Must read the enclosing `i` from `outer`, since the next line replaces it in `round`.
    if (outer.contains("i")) round["outer"] = outer.at("i");
    round["i"] = Doc::Scalar(std::to_string(index), repeat.place);
    round["n"] = Doc::Scalar(std::to_string(index + 1), repeat.place);
    if (source.IsScalar()) continue;
    const Doc& item = source.items[index];
    round["item"] = item;
    if (source.IsMap()) round["key"] = Doc::Scalar(item.key, item.keyPlace);
    if (!item.IsMap()) continue;
    // Runs last, so an item's member named `i`, `n` or `item` wins over the built-in one.
    for (const Doc& member : item.items) round[member.key] = member;
  }
  return rounds;
}

bool IsRepeatedMember(const Doc& member) {
  // Without a dollar sign in the key every round would produce the same key, so such a member is
  // treated as ordinary data.
  return member.Find("repeat") && member.key.find('$') != std::string::npos;
}

Doc Substitute(const Doc& doc, const Variables& variables) {
  if (doc.IsScalar()) return SubstituteScalar(doc, variables);
  // Items are left out on purpose, as the loop adds them in their expanded form.
  Doc result{.kind = doc.kind, .place = doc.place, .key = doc.key, .keyPlace = doc.keyPlace};
  for (const Doc& item : doc.items) {
    const bool repeated =
        doc.IsMap() ? IsRepeatedMember(item) : item.Find("repeat") && MentionsArgument(item);
    if (!repeated) {
      AddSubstituted(result, item, variables);
      continue;
    }
    const Doc body = RepeatedBody(item);
    for (const Variables& round : Rounds(*item.Find("repeat"), variables))
      AddSubstituted(result, body, round);
  }
  return result;
}

}  // namespace Pack
