/*
 * Turns text into hexadecimal ciphertext and back through three forms: 16-bit codes that each hold
 * one byte, 32-bit words made of four codes, and pairs of words that are ciphered in place. Both
 * directions check and expand the key first, then convert the source, run the block routine over
 * each pair and convert back. No state is kept between calls.
 */
#include "games/video_bingo/utils/cipher.h"

#include <cmath>

namespace com::qorgames::videobingo {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

// The shift right is arithmetic on the signed word; the rest wraps modulo 2^32.
std::uint32_t Mix(std::uint32_t x) {
  // For 0x80000000 the signed shift gives 0xFC000000, where an unsigned one would give 0x04000000;
  // x << 4 drops to 0, and adding x wraps to 0x7C000000. Both directions must get this same
  // result, or the text does not decipher.
  const auto arithmetic = static_cast<std::uint32_t>(static_cast<std::int32_t>(x) >> 5);
  return ((x << 4) ^ arithmetic) + x;
}

int HexDigit(char c, std::string_view pair) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw CipherError("hex string: the pair " + std::string(pair) + " is not a hexadecimal number");
}

}  // namespace

std::vector<std::int32_t> EncryptionUtilXTea::KeyWords(std::string_view key) {
  std::vector<std::uint16_t> chars = strToChars(key);
  std::vector<std::int32_t> words = charsToLongs(chars);
  // charsToLongs rounds up to an even count of words: 8 characters make 2 words and are refused, 9
  // make 3 and are padded to 4. The rounds index the key with `& 3`, so words past the fourth are
  // never read.
  if (words.size() < 4) throw CipherError("The ball-list key must have at least 9 characters");
  return words;
}

std::string EncryptionUtilXTea::Decryptstring(std::string_view src, std::string_view key) {
  const std::vector<std::int32_t> k = KeyWords(key);
  std::vector<std::uint16_t> chars = hexToChars(src);
  std::vector<std::int32_t> v = charsToLongs(chars);
  // The even word count from charsToLongs keeps i + 1 in range. Hex that stops inside a block has
  // been filled up with zero codes and is deciphered all the same.
  for (std::size_t i = 0; i < v.size(); i += 2) decrypt(v, i, k);
  return charsToStr(longsToChars(v));
}

std::string EncryptionUtilXTea::Encryptstring(std::string_view src, std::string_view key) {
  const std::vector<std::int32_t> k = KeyWords(key);
  std::vector<std::uint16_t> chars = strToChars(src);
  std::vector<std::int32_t> v = charsToLongs(chars);
  for (std::size_t i = 0; i < v.size(); i += 2) encrypt(v, i, k);
  return charsToHex(longsToChars(v));
}

void EncryptionUtilXTea::encrypt(std::vector<std::int32_t>& v, std::size_t index,
                                 const std::vector<std::int32_t>& key) {
  auto first = static_cast<std::uint32_t>(v.at(index));
  auto second = static_cast<std::uint32_t>(v.at(index + 1));
  std::uint32_t sum = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    first += Mix(second) ^ (sum + static_cast<std::uint32_t>(key.at(sum & 3)));
    sum += kDelta;
    second += Mix(first) ^ (sum + static_cast<std::uint32_t>(key.at((sum >> 11) & 3)));
  }
  v[index] = static_cast<std::int32_t>(first);
  v[index + 1] = static_cast<std::int32_t>(second);
}

void EncryptionUtilXTea::decrypt(std::vector<std::int32_t>& v, std::size_t index,
                                 const std::vector<std::int32_t>& k) {
  auto first = static_cast<std::uint32_t>(v.at(index));
  auto second = static_cast<std::uint32_t>(v.at(index + 1));
  // The value that sum has after the last cycle of encrypt, wrapped modulo 2^32. Each cycle undoes
  // second before first, because encrypt computed second from the first it had just updated.
  std::uint32_t sum = kDelta * kCycles;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    second -= Mix(first) ^ (sum + static_cast<std::uint32_t>(k.at((sum >> 11) & 3)));
    sum -= kDelta;
    first -= Mix(second) ^ (sum + static_cast<std::uint32_t>(k.at(sum & 3)));
  }
  v[index] = static_cast<std::int32_t>(first);
  v[index + 1] = static_cast<std::int32_t>(second);
}

std::vector<std::uint16_t> EncryptionUtilXTea::strToChars(std::string_view str) {
  std::vector<std::uint16_t> codes;
  codes.reserve(str.size());
  // The unsigned loop variable keeps bytes above 0x7F from being sign-extended: 0xE9 stays 0x00E9
  // and does not become 0xFFE9.
  for (const unsigned char c : str) codes.push_back(c);
  return codes;
}

std::vector<std::int32_t> EncryptionUtilXTea::charsToLongs(std::vector<std::uint16_t>& chars) {
  auto count = static_cast<std::size_t>(std::ceil(static_cast<float>(chars.size()) * 0.25f));
  if (count % 2 == 1) ++count;
  chars.resize(count * 4, 0);
  std::vector<std::int32_t> words(count);
  for (std::size_t j = 0; j < count; ++j) {
    // Low byte first: the codes 1, 2, 3, 4 become 0x04030201. Each code must fit in 8 bits, or it
    // would spill into the next one.
    const std::uint32_t word = std::uint32_t{chars[4 * j]} + (std::uint32_t{chars[4 * j + 1]} << 8) +
                               (std::uint32_t{chars[4 * j + 2]} << 16) +
                               (std::uint32_t{chars[4 * j + 3]} << 24);
    words[j] = static_cast<std::int32_t>(word);
  }
  return words;
}

std::vector<std::uint16_t> EncryptionUtilXTea::longsToChars(const std::vector<std::int32_t>& longs) {
  std::vector<std::uint16_t> chars;
  chars.reserve(longs.size() * 4);
  for (const std::int32_t signedWord : longs) {
    const auto word = static_cast<std::uint32_t>(signedWord);
    for (int shift = 0; shift < 32; shift += 8)
      chars.push_back(static_cast<std::uint16_t>((word >> shift) & 0xFF));
  }
  return chars;
}

std::string EncryptionUtilXTea::charsToHex(const std::vector<std::uint16_t>& chars) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(chars.size() * 2);
  for (const std::uint16_t code : chars) {
    hex += kDigits[(code >> 4) & 0xF];
    hex += kDigits[code & 0xF];
  }
  return hex;
}

std::vector<std::uint16_t> EncryptionUtilXTea::hexToChars(std::string_view hex) {
  if (hex.size() % 2 != 0) {
    throw CipherError("hex string: " + std::string(hex) + " must have even number of characters");
  }
  if (hex.starts_with("0x")) hex.remove_prefix(2);
  std::vector<std::uint16_t> codes;
  codes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const std::string_view pair = hex.substr(i, 2);
    codes.push_back(static_cast<std::uint16_t>(HexDigit(pair[0], pair) * 16 + HexDigit(pair[1], pair)));
  }
  return codes;
}

// Zeros inside the text stay. Zeros that ended the source are lost with the padding, as the two
// look the same.
std::string EncryptionUtilXTea::charsToStr(const std::vector<std::uint16_t>& codes) {
  std::string text(codes.begin(), codes.end());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace com::qorgames::videobingo
