// The cipher in which video bingo sends its ball lists. It is a block cipher of two 32-bit words whose mixing
// shifts right arithmetically, so it matches no standard implementation; the game deciphers with the same
// one.
#pragma once

#include <string>
#include <string_view>

namespace Backend {

// Lower-case hexadecimal, 16 digits to each block of 8 bytes; the empty text stays empty. Only the first 16
// characters of the key count. Throws std::invalid_argument for a key shorter than 9 characters.
std::string EncipherBallList(std::string_view text, std::string_view key);
// The inverse, with trailing NUL characters removed. Takes an optional "0x" and digits of either case; throws
// std::invalid_argument for text that is not hexadecimal of even length, and for a short key.
std::string DecipherBallList(std::string_view hex, std::string_view key);

}  // namespace Backend
