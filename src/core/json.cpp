/*
 * Reads JSON text into a Value, splits the text of an object into members without parsing their
 * values, and writes a Value back as text. Parsing feeds the library's events to JsonTreeBuilder,
 * which gathers finished values on a stack and folds them into their container when it closes.
 * JsonMemberSplitter scans the text by itself and turns to TryParseJson only for keys with
 * escapes. JsonTextWriter walks the Value recursively and appends to one string.
 */
#include "core/json.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/format.h"

namespace Core {
namespace {

// Builds a Value straight from the parser's events. Each container is made when it closes, from the
// entries gathered on one stack for all that are open, so that it is allocated once at its final size.
class JsonTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonTreeBuilder() { entries.reserve(64); }

  Value Root;
  std::string Error;

  bool null() override { return Place(Value::Null()); }
  bool boolean(bool value) override { return Place(value); }
  bool number_integer(std::int64_t value) override {
    return std::in_range<std::int32_t>(value) ? Place(static_cast<std::int32_t>(value)) : Place(value);
  }
  // The parser reports non-negative integers here and negative ones to number_integer, so those
  // that fit are passed on to be narrowed there. Above 9223372036854775807 the value becomes a
  // double and may lose its low digits.
  bool number_unsigned(std::uint64_t value) override {
    if (std::in_range<std::int64_t>(value)) return number_integer(static_cast<std::int64_t>(value));
    return Place(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) override { return Place(value); }
  // Copied rather than taken, so that the parser keeps its buffer for the next long text.
  bool string(std::string& value) override { return Place(Value(std::string_view(value))); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(std::string& value) override {
    // Held until the member's value arrives: Place uses it up for a scalar, Open for a container.
    pendingKey = value;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  // The parser's own message quotes the text, which may hold a secret.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
    Error = Format("Malformed JSON at byte {0}.", position);
    return false;
  }

 private:
  struct OpenContainer {
    bool isMap;
    // Where its entries start in `entries`.
    std::size_t start;
    // Its own key in the map that holds it.
    std::string key;
  };

  // Takes a finished value. With no container open it is the whole document; otherwise it joins
  // the innermost one's entries, with an empty key if that is an array.
  bool Place(Value value) {
    if (open.empty()) {
      Root = std::move(value);
    } else {
      entries.emplace_back(open.back().isMap ? std::move(pendingKey) : std::string(), std::move(value));
    }
    return true;
  }

  bool Open(bool isMap) {
    // Tested before the push, so the 129th nested container stops the parse. The parser does not
    // call parse_error when a handler returns false, so the message is set here.
    if (open.size() >= kMaxJsonDepth) {
      Error = "The JSON is nested too deeply.";
      return false;
    }
    // The key must be saved now, because keys inside the new container will overwrite pendingKey.
    const bool inMap = !open.empty() && open.back().isMap;
    open.push_back({isMap, entries.size(), inMap ? std::move(pendingKey) : std::string()});
    return true;
  }

  bool Close() {
    // Inner containers have already folded into single entries, so everything from `start` to the
    // end of the stack belongs to this one. In [1,[2,3]] the inner array starts at 1 and replaces
    // its two entries with one, which leaves two for the outer array.
    OpenContainer closed = std::move(open.back());
    open.pop_back();
    const auto first = entries.begin() + static_cast<std::ptrdiff_t>(closed.start);
    Value container;
    if (closed.isMap) {
      Value::MemberMap members;
      members.reserve(entries.size() - closed.start);
      for (auto entry = first; entry != entries.end(); ++entry)
        members.insert_or_assign(std::move(entry->first), std::move(entry->second));
      container = Value::Map(std::move(members));
    } else {
      Value::ItemList items;
      items.reserve(entries.size() - closed.start);
      for (auto entry = first; entry != entries.end(); ++entry) items.push_back(std::move(entry->second));
      container = Value::Array(std::move(items));
    }
    entries.erase(first, entries.end());
    // Place needs the container's own key back, and sees the parent as innermost because `open`
    // was popped above.
    pendingKey = std::move(closed.key);
    return Place(std::move(container));
  }

  std::vector<OpenContainer> open;
  std::vector<std::pair<std::string, Value>> entries;
  std::string pendingKey;
};

// Reads the outline of an object: its keys and where each value's text lies.
class JsonMemberSplitter {
 public:
  explicit JsonMemberSplitter(std::string_view text) : text(text) {}

  // The keys are copies, but the value views point into the caller's text and must not outlive it.
  // The text {"a": [1, 2]} gives one member, "a" with [1, 2].
  std::vector<std::pair<std::string, std::string_view>> Members() {
    std::vector<std::pair<std::string, std::string_view>> members;
    SkipSpace();
    Expect('{');
    SkipSpace();
    if (!Take('}')) {
      do {
        SkipSpace();
        std::string key = ReadKey();
        SkipSpace();
        Expect(':');
        SkipSpace();
        const std::size_t start = at;
        SkipValue();
        members.emplace_back(std::move(key), text.substr(start, at - start));
        SkipSpace();
      } while (Take(','));
      Expect('}');
    }
    SkipSpace();
    if (at != text.size()) Fail();
    return members;
  }

 private:
  [[noreturn]] void Fail() const { throw ConversionError(Format("Malformed JSON at byte {0}.", at)); }

  bool Take(char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
  }

  void Expect(char wanted) {
    if (!Take(wanted)) Fail();
  }

  void SkipSpace() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
      ++at;
  }

  // From the opening quote to past the closing one: the first quote after it that no odd run of
  // backslashes escapes.
  void SkipString() {
    // The first byte of the content, which also stops the backslash count from reaching the
    // opening quote.
    const std::size_t start = ++at;
    while (true) {
      const void* quote = std::memchr(text.data() + at, '"', text.size() - at);
      if (quote == nullptr) {
        at = text.size();
        Fail();
      }
      const std::size_t end = static_cast<const char*>(quote) - text.data();
      // An even run is made of escaped backslashes alone, so the quote ends the string. In "a\\"
      // two precede the last quote and it closes; in "a\"b" one precedes the middle quote and the
      // search goes on.
      std::size_t backslashes = 0;
      while (end - backslashes > start && text[end - backslashes - 1] == '\\') ++backslashes;
      at = end + 1;
      if (backslashes % 2 == 0) return;
    }
  }

  std::string ReadKey() {
    if (at >= text.size() || text[at] != '"') Fail();
    const std::size_t start = at;
    SkipString();
    const std::string_view quoted = text.substr(start, at - start);
    // A key without a backslash is copied as it stands, less its quotes; one with escapes is
    // parsed with its quotes on, as a JSON document of its own.
    if (quoted.find('\\') == std::string_view::npos) return std::string(quoted.substr(1, quoted.size() - 2));
    const std::optional<Value> key = TryParseJson(quoted);
    if (!key) Fail();
    return key->Text();
  }

  void SkipValue() {
    if (at >= text.size()) Fail();
    if (text[at] == '"') return SkipString();
    if (text[at] != '{' && text[at] != '[') {
      const std::size_t start = at;
      // A number or literal runs to the next delimiter, or to the end of the text when the search
      // gives npos. An empty run, as in {"a":,}, fails.
      at = std::min(text.find_first_of(",}] \n\r\t", at), text.size());
      if (at == start) Fail();
      return;
    }
    // The closing brackets still awaited, innermost last. It is not empty when a closer is met,
    // since the value starts with an opening bracket and the scan returns once the last one is
    // closed.
    std::string closers;
    while (true) {
      if (at >= text.size()) Fail();
      switch (text[at]) {
        case '"':
          SkipString();
          // SkipString already stands past the closing quote, so the step below the switch must
          // not run. Brackets inside strings are never counted.
          continue;
        case '{':
        case '[':
          if (closers.size() >= static_cast<std::size_t>(kMaxJsonDepth)) Fail();
          closers.push_back(text[at] == '{' ? '}' : ']');
          break;
        case '}':
        case ']':
          if (text[at] != closers.back()) Fail();
          closers.pop_back();
          if (closers.empty()) {
            ++at;
            return;
          }
          break;
        default:
          break;
      }
      ++at;
    }
  }

  std::string_view text;
  std::size_t at = 0;
};

// Writes a Value as JSON text. The library's own writer would round decimals and use exponents.
class JsonTextWriter {
 public:
  explicit JsonTextWriter(JsonStyle style) : indented(style == JsonStyle::Indented) {}

  std::string Text;

  // `depth` is the number of containers around the value; it limits the recursion and sets the
  // indent.
  void Write(const Value& value, int depth) {
    if (value.IsArray() || value.IsMap()) {
      WriteContainer(value, depth);
    } else if (value.IsText()) {
      WriteQuoted(value.Text());
    } else if (value.IsBool()) {
      Text += value.ToBool() ? "true" : "false";
    } else if (value.GetKind() == Value::Kind::Double) {
      WriteDouble(value.ToDouble());
    } else {
      Text += value.IsNumber() ? value.ToText() : "null";
    }
  }

 private:
  void WriteContainer(const Value& value, int depth) {
    if (depth >= kMaxJsonDepth) throw ConversionError("The value is nested too deeply for JSON.");
    Text += value.IsArray() ? '[' : '{';
    // Stays false if nothing is written, so an empty array, or a map with only absent members,
    // gets no line break inside its brackets.
    bool any = false;
    const auto startEntry = [&] {
      if (std::exchange(any, true)) Text += ',';
      BreakLine(depth + 1);
    };
    for (const Value& item : value.Items()) {
      startEntry();
      Write(item, depth + 1);
    }
    for (const auto& [key, member] : value.Members()) {
      if (member.IsAbsent()) continue;
      startEntry();
      WriteQuoted(key);
      Text += indented ? ": " : ":";
      Write(member, depth + 1);
    }
    if (any) BreakLine(depth);
    Text += value.IsArray() ? ']' : '}';
  }

  void WriteQuoted(const std::string& text) {
    // Invalid UTF-8 becomes the replacement character, where the library's default handler would
    // throw.
    Text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  void WriteDouble(double number) {
    if (!std::isfinite(number)) {
      Text += "null";
      return;
    }
    Text += FormatPlain(number);
    if (number == std::trunc(number)) Text += ".0";
  }

  void BreakLine(int depth) {
    if (!indented) return;
    Text += '\n';
    Text.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  bool indented;
};

}  // namespace

Value ParseJson(std::string_view text) {
  JsonTreeBuilder builder;
  // Whether the text is malformed or Open refuses it, Error is set before sax_parse returns false.
  if (!nlohmann::json::sax_parse(text, &builder)) throw ConversionError(builder.Error);
  return std::move(builder.Root);
}

std::optional<Value> TryParseJson(std::string_view text) {
  JsonTreeBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return std::move(builder.Root);
}

std::vector<std::pair<std::string, std::string_view>> JsonMembers(std::string_view text) {
  return JsonMemberSplitter(text).Members();
}

std::string ToJson(const Value& value, JsonStyle style) {
  JsonTextWriter writer(style);
  writer.Write(value, 0);
  return std::move(writer.Text);
}

}  // namespace Core
