/*
 * Makes, reads and prints 16-byte identifiers. Both New overloads pass their bytes through
 * FromRandomBytes, which stamps the fixed bits, and Parse turns an empty TryParse result into a
 * ConversionError. TryParse in turn prints what it read to check the hyphens.
 */
#include "core/guid.h"

#include <algorithm>

#include "core/crypto.h"
#include "core/random.h"
#include "core/text.h"

namespace Core {

Guid Guid::New() {
  return FromRandomBytes(SecureRandomBytes(16));
}

Guid Guid::New(Random& random) {
  std::string drawn(16, '\0');
  for (char& byte : drawn) byte = static_cast<char>(random.NextBits());
  return FromRandomBytes(drawn);
}

Guid Guid::FromRandomBytes(std::string_view random) {
  Guid guid;
  // The copy does not check the length, so `random` must hold no more than 16 bytes.
  std::ranges::copy(random, guid.bytes.begin());
  guid.bytes[6] = (guid.bytes[6] & 0x0f) | 0x40;  // version
  guid.bytes[8] = (guid.bytes[8] & 0x3f) | 0x80;  // variant
  return guid;
}

Guid Guid::Parse(std::string_view text) {
  if (const auto parsed = TryParse(text)) return *parsed;
  throw ConversionError(Format("'{0}' is not a GUID.", text));
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  std::string bare = Trim(text);
  if (bare.starts_with('{') && bare.ends_with('}')) bare = bare.substr(1, bare.size() - 2);
  const auto decoded = TryFromHex(Replace(bare, "-", ""));
  if (!decoded || decoded->size() != 16) return std::nullopt;
  Guid guid;
  std::ranges::copy(*decoded, guid.bytes.begin());
  // Decoding ignored the hyphens, so a text that has some must match the printed form exactly,
  // apart from case.
  if (Contains(bare, "-") && !EqualsIgnoreCase(bare, guid.ToString())) return std::nullopt;
  return guid;
}

std::string Guid::ToString() const {
  std::string text = ToDigits();
  // Each position counts the hyphens already inserted: 8, 12 + 1, 16 + 2, 20 + 3.
  for (const std::size_t position : {8u, 13u, 18u, 23u}) text.insert(position, 1, '-');
  return text;
}

std::string Guid::ToDigits() const {
  return ToHex(std::string(bytes.begin(), bytes.end()));
}

}  // namespace Core
