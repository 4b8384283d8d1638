#include "core/version.h"

#include "core/text.h"

namespace Core {

Version Version::Parse(std::string_view text) {
  if (const auto parsed = TryParse(text)) return *parsed;
  throw ConversionError(Format("'{0}' is not a version.", text));
}

std::optional<Version> Version::TryParse(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '.');
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  int numbers[] = {-1, -1, -1, -1};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    numbers[i] = TryParseInt32(parts[i]).value_or(-1);
    if (numbers[i] < 0) return std::nullopt;
  }
  return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string Version::ToString() const {
  if (Build < 0) return Format("{0}.{1}", Major, Minor);
  if (Revision < 0) return Format("{0}.{1}.{2}", Major, Minor, Build);
  return Format("{0}.{1}.{2}.{3}", Major, Minor, Build, Revision);
}

}  // namespace Core
