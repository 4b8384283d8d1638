#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/json.h"
#include "core/text.h"
#include "weft/json/json_parser.h"

namespace Weft::SDK::Utils::Json {
namespace {

constexpr std::string_view kJsonWhiteSpace = " \t\n\r";
constexpr std::string_view kJsonWordBreak = " \t\n\r{}[],:\"";

// The four digits of a "\u" escape at the front of `text`.
std::optional<char32_t> PeekCodeUnit(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  std::uint16_t unit = 0;
  if (std::from_chars(text.data(), text.data() + 4, unit, 16).ptr != text.data() + 4) return std::nullopt;
  return unit;
}

// Takes a second escape too where the two form a surrogate pair.
char32_t TakeEscapedCodePoint(std::string_view& rest) {
  const std::optional<char32_t> unit = PeekCodeUnit(rest);
  if (!unit) throw Core::ConversionError("The JSON has a malformed \\u escape.");
  rest.remove_prefix(4);
  const char32_t next = rest.starts_with("\\u") ? PeekCodeUnit(rest.substr(2)).value_or(0) : 0;
  if ((*unit & 0xfc00) != 0xd800 || (next & 0xfc00) != 0xdc00) return *unit;
  rest.remove_prefix(6);
  return 0x10000 + ((*unit & 0x3ff) << 10) + (next & 0x3ff);
}

// Moves one character or escape from `rest` to `text`. An unknown escape is dropped.
void TakeTextCharacter(std::string_view& rest, std::string& text) {
  const char first = rest.front();
  rest.remove_prefix(1);
  if (first != '\\') {
    text += first;
    return;
  }
  if (rest.empty()) return;

  constexpr std::string_view kEscapes = "\"\\/bfnrt";
  constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
  const std::string escape = Core::FirstCharacters(rest, 1);
  rest.remove_prefix(escape.size());
  if (escape == "u") {
    Core::AppendUtf8(text, TakeEscapedCodePoint(rest));
  } else if (const std::size_t known = kEscapes.find(escape); known != std::string_view::npos) {
    text += kMeanings[known];
  }
}

Core::Value NumberOfWord(std::string_view word) {
  const bool hasPoint = Core::Contains(word, ".");
  if (const auto whole = Core::TryParseInt64(word)) return *whole;
  std::optional<double> real = Core::TryParseDouble(word);
  if (real && !std::isfinite(*real)) real.reset();

  if (hasPoint && word.find_first_of("eE") != std::string_view::npos) {
    const Core::Decimal exact = Core::Decimal::TryParse(word).value_or(0);
    // Beyond a decimal's range a double is closer than 0.
    if (exact != 0 || real.value_or(0) == 0) return exact;
  }
  if (real) return *real;
  return hasPoint ? Core::Value(0.0) : Core::Value(std::int64_t{0});
}

// Reads one text from its start.
class Parser {
 public:
  Parser(std::string_view text, JsonRules rules) : rest(text), rules(rules) {}

  Core::Value ReadValue() { return ReadByToken(NextToken()); }

 private:
  enum class JsonToken {
    NONE,
    CURLY_OPEN,
    CURLY_CLOSE,
    SQUARED_OPEN,
    SQUARED_CLOSE,
    COLON,
    COMMA,
    STRING,
    NUMBER,
    TRUE_,
    FALSE_,
    NULL_
  };

  // Consumes closing brackets, commas and words; every other token is left for its reader.
  JsonToken NextToken() {
    rest.remove_prefix(std::min(rest.find_first_not_of(kJsonWhiteSpace), rest.size()));
    if (rest.empty()) {
      if (depth > 0 && !rules.CutShortIsNull) throw Core::ConversionError("The JSON is cut short.");
      return JsonToken::NONE;
    }
    switch (rest.front()) {
      case '{':
        return JsonToken::CURLY_OPEN;
      case '[':
        return JsonToken::SQUARED_OPEN;
      case '"':
        return JsonToken::STRING;
      case ':':
        return JsonToken::COLON;
      case '}':
        return Consumed(JsonToken::CURLY_CLOSE);
      case ']':
        return Consumed(JsonToken::SQUARED_CLOSE);
      case ',':
        return Consumed(JsonToken::COMMA);
      default:
        return WordToken();
    }
  }

  JsonToken Consumed(JsonToken token) {
    Skip();
    return token;
  }

  JsonToken WordToken() {
    if (rest.front() == '-' || (rest.front() >= '0' && rest.front() <= '9')) return JsonToken::NUMBER;
    const std::string_view word = TakeWord();
    if (word == "true") return JsonToken::TRUE_;
    if (word == "false") return JsonToken::FALSE_;
    return word == "null" ? JsonToken::NULL_ : JsonToken::NONE;
  }

  Core::Value ReadByToken(JsonToken token) {
    switch (token) {
      case JsonToken::CURLY_OPEN:
        return ReadNested(&Parser::ReadObject);
      case JsonToken::SQUARED_OPEN:
        return ReadNested(&Parser::ReadList);
      case JsonToken::STRING:
        return ReadText();
      case JsonToken::NUMBER:
        return NumberOfWord(TakeWord());
      case JsonToken::TRUE_:
        return true;
      case JsonToken::FALSE_:
        return false;
      default:
        return Core::Value::Null();
    }
  }

  Core::Value ReadNested(Core::Value (Parser::*read)()) {
    if (++depth > Core::kMaxJsonDepth) throw Core::ConversionError("The JSON is nested too deeply.");
    Skip();
    Core::Value value = (this->*read)();
    --depth;
    return value;
  }

  // Each object and list is made when it closes, from the entries gathered on one stack for all that are
  // open, so that it is allocated once at its final size.
  Core::Value ReadObject() {
    const std::size_t start = entries.size();
    for (JsonToken token = NextToken(); token != JsonToken::NONE; token = NextToken()) {
      if (token == JsonToken::CURLY_CLOSE) return Core::Value::Map(TakeMembers(start));
      if (token == JsonToken::COMMA) continue;
      std::string key = ReadText();
      if (NextToken() != JsonToken::COLON) break;
      Skip();
      Core::Value value = ReadValue();
      entries.emplace_back(std::move(key), std::move(value));
    }
    entries.resize(start);
    return Core::Value::Null();
  }

  Core::Value ReadList() {
    const std::size_t start = entries.size();
    for (JsonToken token = NextToken(); token != JsonToken::NONE; token = NextToken()) {
      if (token == JsonToken::SQUARED_CLOSE) return Core::Value::Array(TakeItems(start));
      if (token == JsonToken::COLON) throw Core::ConversionError("The JSON has a colon in a list.");
      if (token != JsonToken::COMMA) {
        Core::Value item = ReadByToken(token);
        entries.emplace_back(std::string(), std::move(item));
      }
    }
    entries.resize(start);
    return Core::Value::Null();
  }

  // Of two equal keys the last value wins, in the first one's place.
  Core::Value::MemberMap TakeMembers(std::size_t start) {
    Core::Value::MemberMap members;
    members.reserve(entries.size() - start);
    for (std::size_t i = start; i < entries.size(); ++i)
      members.insert_or_assign(std::move(entries[i].first), std::move(entries[i].second));
    entries.resize(start);
    return members;
  }

  Core::Value::ItemList TakeItems(std::size_t start) {
    Core::Value::ItemList items;
    items.reserve(entries.size() - start);
    for (std::size_t i = start; i < entries.size(); ++i) items.push_back(std::move(entries[i].second));
    entries.resize(start);
    return items;
  }

  // Runs without escapes are copied whole.
  std::string ReadText() {
    Skip();
    std::string text;
    while (!rest.empty() && rest.front() != '"') {
      const std::size_t plain = std::min(rest.find_first_of("\"\\"), rest.size());
      if (plain == 0) {
        TakeTextCharacter(rest, text);
        continue;
      }
      text.append(rest.substr(0, plain));
      rest.remove_prefix(plain);
    }
    Skip();
    return text;
  }

  std::string_view TakeWord() {
    const std::string_view word = rest.substr(0, rest.find_first_of(kJsonWordBreak));
    rest.remove_prefix(word.size());
    return word;
  }

  void Skip() {
    if (!rest.empty()) rest.remove_prefix(1);
  }

  std::string_view rest;
  JsonRules rules;
  int depth = 0;
  // The entries of the objects and lists that are open, innermost last; a list's have no key.
  std::vector<std::pair<std::string, Core::Value>> entries;
};

}  // namespace

Core::Value JsonParser::Deserialize(std::string_view json, JsonRules rules) {
  if (json.empty() && !rules.CutShortIsNull) throw Core::ConversionError("The JSON is empty.");
  return Parser(json, rules).ReadValue();
}

std::string StringParser::ParseJson(std::string_view jsonString) {
  std::string text(jsonString.substr(0, 1));
  jsonString.remove_prefix(text.size());
  while (!jsonString.empty()) TakeTextCharacter(jsonString, text);
  return text;
}

}  // namespace Weft::SDK::Utils::Json
