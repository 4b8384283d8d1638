/*
 * Turns a ball list into hexadecimal text and back with a keyed block cipher. Text is packed into
 * 32-bit words, each pair of words is run through 32 cycles, and the resulting bytes are written
 * as hex; deciphering takes the same steps backwards. Both directions share Pack, Unpack, KeyOf
 * and Mix, so a change to one of these changes the format for both.
 */
#include "backend/video_bingo/ball_cipher.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Backend {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

using Words = std::vector<std::uint32_t>;
using Key = std::array<std::uint32_t, 4>;

// The shift by 5 keeps the sign, as the game's does.
std::uint32_t Mix(std::uint32_t x) {
  // For 0x80000000 this gives 0xFC000000, where an unsigned shift would give 0x04000000.
  const auto arithmetic = static_cast<std::uint32_t>(static_cast<std::int32_t>(x) >> 5);
  return ((x << 4) ^ arithmetic) + x;
}

// Four bytes to a word, the first the lowest; whole blocks of two words, padded with zero bytes.
Words Pack(std::string_view bytes) {
  // Nine bytes need three words, which are rounded up to four, or 16 bytes.
  std::size_t words = (bytes.size() + 3) / 4;
  if (words % 2 == 1) ++words;
  Words packed(words, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The cast through unsigned char keeps bytes above 127 from spreading their sign over the
    // word. "abcd" becomes 0x64636261.
    packed[i / 4] |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * (i % 4));
  }
  return packed;
}

std::string Unpack(const Words& words) {
  std::string bytes;
  for (const std::uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
  }
  return bytes;
}

Key KeyOf(std::string_view text) {
  if (text.size() < 9) throw std::invalid_argument("The ball-list key is shorter than 9 characters.");
  // Nine to 16 characters pack into exactly four words, while eight would fill only two.
  // Characters after the 16th are dropped.
  const Words words = Pack(text.substr(0, 16));
  Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = i < words.size() ? words[i] : 0;
  return key;
}

void Encipher(std::uint32_t& first, std::uint32_t& second, const Key& key) {
  std::uint32_t sum = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    // The second half below mixes in the first as just changed, so the order of these steps is
    // part of the cipher.
    first += Mix(second) ^ (sum + key[sum & 3]);
    sum += kDelta;
    second += Mix(first) ^ (sum + key[(sum >> 11) & 3]);
  }
}

void Decipher(std::uint32_t& first, std::uint32_t& second, const Key& key) {
  // Starts at the sum that Encipher ends with, modulo 2^32: 0xC6EF3720.
  std::uint32_t sum = kDelta * kCycles;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    // Undoes the steps of Encipher in reverse: the second word first, with the sum not yet
    // reduced.
    second -= Mix(first) ^ (sum + key[(sum >> 11) & 3]);
    sum -= kDelta;
    first -= Mix(second) ^ (sum + key[sum & 3]);
  }
}

int HexDigit(char digit, std::string_view hex) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  throw std::invalid_argument(fmt::format("hex string: {} is not hexadecimal", hex));
}

}  // namespace

std::string EncipherBallList(std::string_view text, std::string_view key) {
  const Key words = KeyOf(key);
  Words blocks = Pack(text);
  // Pack returns an even number of words, so blocks[i + 1] exists; an empty text has no blocks and
  // gives an empty string.
  for (std::size_t i = 0; i < blocks.size(); i += 2) Encipher(blocks[i], blocks[i + 1], words);
  std::string hex;
  for (const char byte : Unpack(blocks)) hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
  return hex;
}

std::string DecipherBallList(std::string_view hex, std::string_view key) {
  const Key words = KeyOf(key);
  // An even length guarantees a second digit for each pair below. Removing "0x" takes two
  // characters and keeps it even.
  if (hex.size() % 2 != 0) {
    throw std::invalid_argument(fmt::format("hex string: {} must have even number of characters", hex));
  }
  std::string_view digits = hex.starts_with("0x") ? hex.substr(2) : hex;
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    // The high digit comes first: "4f" is 4 * 16 + 15 = 79.
    bytes.push_back(static_cast<char>(HexDigit(digits[i], hex) * 16 + HexDigit(digits[i + 1], hex)));
  }
  Words blocks = Pack(bytes);
  for (std::size_t i = 0; i < blocks.size(); i += 2) Decipher(blocks[i], blocks[i + 1], words);
  // The padding comes back as NUL characters, which cannot be told from NULs that ended the
  // original text; both are removed.
  std::string text = Unpack(blocks);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace Backend
