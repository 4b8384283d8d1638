#include <fmt/core.h>

#include <cmath>
#include <utility>

#include "core/json.h"
#include "core/text.h"
#include "weft/json/json_parser.h"

namespace Weft::SDK::Utils::Json {
namespace {

bool IsFinite(const Core::Value& number) {
  return number.GetKind() != Core::Value::Kind::Double || std::isfinite(number.ToDouble());
}

// Appends values to one text.
class Serializer {
 public:
  std::string Text;

  void Write(const Core::Value& value, int depth) {
    if (value.IsArray() || value.IsMap()) {
      WriteContainer(value, depth);
    } else if (value.IsText() || value.GetKind() == Core::Value::Kind::Decimal) {
      WriteQuoted(value.ToText());
    } else if (value.IsBool()) {
      Text += value.ToBool() ? "true" : "false";
    } else if (value.IsNumber() && IsFinite(value)) {
      Text += value.ToText();
    } else {
      // No reader takes an infinity or NaN, so they go as null.
      Text += "null";
    }
  }

 private:
  void WriteContainer(const Core::Value& value, int depth) {
    if (depth >= Core::kMaxJsonDepth) throw Core::ConversionError("The value is nested too deeply for JSON.");
    Text += value.IsArray() ? '[' : '{';
    const char* separator = "";
    for (const Core::Value& item : value.Items()) {
      Text += std::exchange(separator, ",");
      Write(item, depth + 1);
    }
    for (const auto& [key, member] : value.Members()) {
      if (member.IsAbsent()) continue;
      Text += std::exchange(separator, ",");
      WriteQuoted(key);
      Text += ':';
      Write(member, depth + 1);
    }
    Text += value.IsArray() ? ']' : '}';
  }

  void WriteQuoted(std::string_view text) {
    Text += '"';
    for (const char32_t codePoint : Core::DecodeUtf8(text)) {
      if (codePoint < 0x10000) {
        WriteCodeUnit(codePoint);
      } else {
        WriteCodeUnit(0xd800 + ((codePoint - 0x10000) >> 10));
        WriteCodeUnit(0xdc00 + (codePoint & 0x3ff));
      }
    }
    Text += '"';
  }

  void WriteCodeUnit(char32_t unit) {
    constexpr std::u32string_view kSpecial = U"\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapes = "\"\\bfnrt";
    if (const std::size_t special = kSpecial.find(unit); special != std::u32string_view::npos) {
      Text += '\\';
      Text += kEscapes[special];
    } else if (unit >= ' ' && unit <= '~') {
      Text += static_cast<char>(unit);
    } else {
      Text += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
  }
};

// `indent` is that of the line on which the value starts.
void AppendIndented(std::string& text, const Core::Value& value, std::size_t indent) {
  if (!value.IsArray() && !value.IsMap()) {
    text += Core::FormatValue(value);
    return;
  }
  const std::size_t inner = indent + (value.IsArray() ? 2 : 4);
  const char* separator = "\n";
  const auto appendEntry = [&](const std::string& key, const Core::Value& entry) {
    text.append(std::exchange(separator, ",\n")).append(inner, ' ');
    if (!key.empty()) text += '"' + key + "\": ";
    AppendIndented(text, entry, inner);
  };
  text += value.IsArray() ? '[' : '{';
  for (const Core::Value& item : value.Items()) appendEntry("", item);
  for (const auto& [key, member] : value.Members()) appendEntry(key, member);
  text.append("\n").append(indent, ' ').append(value.IsArray() ? "]" : "}");
}

}  // namespace

std::string JsonParser::Serialize(const Core::Value& value) {
  Serializer serializer;
  serializer.Write(value, 0);
  return std::move(serializer.Text);
}

std::string JsonFormatter::FormatJson(const Core::Value& map) {
  std::string text;
  AppendIndented(text, map, 0);
  return text + '\n';
}

}  // namespace Weft::SDK::Utils::Json
