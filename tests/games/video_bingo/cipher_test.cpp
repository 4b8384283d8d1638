/*
 * Pins a text cipher to a known key, text and hex triple, checked in both directions. The other
 * tests vary one part at a time: the length of the text, the case and prefix of the hex, the
 * length of the key, and input that must end in CipherError. Each call is given its own text and
 * key, so no test leans on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/video_bingo/utils/cipher.h"

namespace com::qorgames::videobingo {
namespace {

using Cipher = EncryptionUtilXTea;

// Eighteen characters, two more than the sixteen that count.
constexpr char kKey[] = "abcdefghijklmnopqr";
// Worked out apart from this code; the backend's tests use the same pair.
constexpr char kBalls[] = "[1,2,3,4,5,6,7,8,9,10]";
constexpr char kEnciphered[] = "88f620e501fe82bb4c7bab388aa96265689102b9be129ba4";

TEST(BallListCipher, MatchesTheVectorSharedWithTheBackend) {
  EXPECT_EQ(Cipher::Encryptstring(kBalls, kKey), kEnciphered);
  EXPECT_EQ(Cipher::Decryptstring(kEnciphered, kKey), kBalls);
  EXPECT_EQ(Cipher::Encryptstring("B", kKey), "a6c16da82dc82abe");
}

TEST(BallListCipher, GrowsByWholeBlocksAndRoundTrips) {
  // A block is eight characters and gives sixteen hex digits: 9 characters need two blocks, 32
  // digits, and 17 need three, 48. Empty text gives no block at all.
  for (const auto& [text, digits] : {std::pair<std::string, std::size_t>{"", 0},
                                     {"1", 16},
                                     {"12345678", 16},
                                     {"123456789", 32},
                                     {std::string(16, 'x'), 32},
                                     {std::string(17, 'x'), 48},
                                     {std::string(24, 'x'), 48}}) {
    const std::string hex = Cipher::Encryptstring(text, kKey);
    EXPECT_EQ(hex.size(), digits) << text;
    EXPECT_EQ(Cipher::Decryptstring(hex, kKey), text);
  }
  const std::string high = "\xff\x80 balls \x01";
  EXPECT_EQ(Cipher::Decryptstring(Cipher::Encryptstring(high, kKey), kKey), high);
  // Zero bytes at the end do not survive the round trip, so four bytes come back as two.
  EXPECT_EQ(Cipher::Decryptstring(Cipher::Encryptstring(std::string("ab\0\0", 4), kKey), kKey), "ab");
}

TEST(BallListCipher, ReadsAPrefixAndEitherCaseButNotACapitalPrefix) {
  std::string upper = kEnciphered;
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  EXPECT_EQ(Cipher::Decryptstring(std::string("0x") + kEnciphered, kKey), kBalls);
  EXPECT_EQ(Cipher::Decryptstring(upper, kKey), kBalls);
  EXPECT_THROW(Cipher::Decryptstring(std::string("0X") + kEnciphered, kKey), CipherError);
}

TEST(BallListCipher, OnlyTheFirstSixteenCharactersOfTheKeyCount) {
  EXPECT_EQ(Cipher::Encryptstring(kBalls, "abcdefghijklmnopzz"), kEnciphered);
  // Differs from kKey within the first sixteen only at the sixteenth character, the last that
  // counts.
  EXPECT_NE(Cipher::Encryptstring(kBalls, "abcdefghijklmnoz"), kEnciphered);
  const std::string shortKey = Cipher::Encryptstring(kBalls, "abcdefghi");
  EXPECT_EQ(Cipher::Decryptstring(shortKey, "abcdefghi"), kBalls);
}

TEST(BallListCipher, RefusesWhatItCannotRead) {
  try {
    Cipher::Decryptstring("abc", kKey);
    ADD_FAILURE();
  } catch (const CipherError& error) {
    EXPECT_STREQ(error.what(), "hex string: abc must have even number of characters");
  }
  // Sixteen digits pass the rule of even length, so here it is the letter z that is refused.
  EXPECT_THROW(Cipher::Decryptstring("zz00000000000000", kKey), CipherError);
  EXPECT_THROW(Cipher::Decryptstring(kEnciphered, "abcdefgh"), CipherError);
  EXPECT_THROW(Cipher::Encryptstring(kBalls, ""), CipherError);
  EXPECT_EQ(Cipher::Decryptstring("", kKey), "");
}

}  // namespace
}  // namespace com::qorgames::videobingo
