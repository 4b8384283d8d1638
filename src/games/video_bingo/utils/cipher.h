// Deciphers the ball lists that the backend sends as hexadecimal text: a block cipher of 64 Feistel rounds
// over 32-bit words, whose mixing shifts right arithmetically, applied to each 8-byte block alone. The key is
// a setting shared with the backend; only its first 16 characters count.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace com::qorgames::videobingo {

// A hex text or a key that cannot be used.
class CipherError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class EncryptionUtilXTea {
 public:
  // The setting that holds the ball-list key.
  static constexpr char ENCRYPTION_KEY[] = "videobingo.ballListKey";

  // The empty text deciphers to the empty text. Throws CipherError for an odd length, a pair that is no
  // hex number, or a key of fewer than 9 characters.
  static std::string Decryptstring(std::string_view src, std::string_view key);
  static std::string Encryptstring(std::string_view src, std::string_view key);

  static void encrypt(std::vector<std::int32_t>& v, std::size_t index, const std::vector<std::int32_t>& key);
  static void decrypt(std::vector<std::int32_t>& v, std::size_t index, const std::vector<std::int32_t>& k);

  static std::vector<std::uint16_t> strToChars(std::string_view str);
  // Pads `chars` itself with zero codes to whole blocks.
  static std::vector<std::int32_t> charsToLongs(std::vector<std::uint16_t>& chars);
  static std::vector<std::uint16_t> longsToChars(const std::vector<std::int32_t>& longs);
  static std::string charsToHex(const std::vector<std::uint16_t>& chars);
  static std::vector<std::uint16_t> hexToChars(std::string_view hex);
  // Without the trailing code-0 characters.
  static std::string charsToStr(const std::vector<std::uint16_t>& codes);
  static std::int64_t asLong(std::int32_t delta) {
    return delta >= 0 ? delta : delta + (std::int64_t{1} << 32);
  }

 private:
  static std::vector<std::int32_t> KeyWords(std::string_view key);
};

}  // namespace com::qorgames::videobingo
