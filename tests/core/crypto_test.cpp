/*
 * Checks hashing, keyed hashing, key derivation, AES, Base64, GUIDs and RSA signatures against
 * known answers or by a round trip. Bytes travel in std::string and are compared as hex text.
 * Malformed input either throws CryptoError or gives an empty or false result, depending on the
 * call.
 */
#include "core/crypto.h"

#include <gtest/gtest.h>

#include "core/guid.h"
#include "core/pattern.h"

namespace Core {
namespace {

// From RFC 1321, 4231 and 6070.
TEST(CryptoTest, MatchesPublishedVectors) {
  EXPECT_EQ(ToHex(Digest(HashAlgorithm::Md5, {})), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ToHex(Hmac(HashAlgorithm::Sha256, "Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // Two iterations and a 20-byte result, hence 40 hex digits.
  EXPECT_EQ(ToHex(Pbkdf2(HashAlgorithm::Sha1, "password", "salt", 2, 20)),
            "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
}

// The first block is from NIST SP 800-38A.
TEST(CryptoTest, EncryptsInCbcWithPadding) {
  const std::string key = TryFromHex("2b7e151628aed2a6abf7158809cf4f3c").value();
  const std::string iv = TryFromHex("000102030405060708090a0b0c0d0e0f").value();
  const std::string plain = TryFromHex("6bc1bee22e409f96e93d7e117393172a").value();
  const std::string cipher = AesEncrypt(key, iv, plain);
  // The plaintext fills one 16-byte block exactly, so padding adds a second; only the first can be
  // compared with the published one.
  EXPECT_EQ(ToHex(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
  EXPECT_EQ(AesDecrypt(key, iv, cipher), plain);
  // Without the padding block the data ends in byte 2a, which is no valid padding length for
  // 16-byte blocks.
  EXPECT_THROW(AesDecrypt(key, iv, cipher.substr(0, 16)), CryptoError);
  EXPECT_THROW(AesEncrypt("short", iv, plain), CryptoError);
}

TEST(CryptoTest, CodesBase64) {
  for (const auto& [data, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(ToBase64(data), text);
    EXPECT_EQ(FromBase64(text), data);
  }
  // In turn: padding missing, too much padding, padding in the middle, a character outside the
  // alphabet, and dashes, which the standard alphabet lacks.
  for (const char* text : {"Zg", "Z===", "Z=g=", "Zm9*", "Zm9v----"})
    EXPECT_FALSE(TryFromBase64(text)) << text;
}

TEST(GuidTest, IsVersionFourAndReadsBack) {
  const Guid guid = Guid::New();
  // The 4 opening the third group is the version; 8, 9, a or b opening the fourth is the variant.
  EXPECT_TRUE(Pattern("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                  .IsMatch(guid.ToString()));
  EXPECT_TRUE(Guid::Parse("{" + guid.ToString() + "}") == guid);
  EXPECT_TRUE(Guid::New() != guid);
  EXPECT_FALSE(Guid::TryParse("-" + guid.ToDigits()));
}

}  // namespace
}  // namespace Core

namespace Core {
namespace {

TEST(CryptoTest, AnRsaSignatureVerifiesOnlyForItsDataAndKey) {
  const RsaKey key = GenerateRsaKey(1024);
  const RsaKey other = GenerateRsaKey(1024);
  // 1024 bits are 128 bytes. The exponent is the big-endian bytes of 65537.
  EXPECT_EQ(key.modulus.size(), 128u);
  EXPECT_EQ(ToHex(key.exponent), "010001");
  const std::string signature = RsaSign(HashAlgorithm::Sha1, key.privateKey, "1767000000.25");

  EXPECT_TRUE(RsaVerify(HashAlgorithm::Sha1, key.modulus, key.exponent, "1767000000.25", signature));
  EXPECT_FALSE(RsaVerify(HashAlgorithm::Sha1, key.modulus, key.exponent, "1767000000.26", signature));
  EXPECT_FALSE(RsaVerify(HashAlgorithm::Sha1, other.modulus, other.exponent, "1767000000.25", signature));
  // A signature of the wrong shape counts as a mismatch and gives false, whereas an unreadable
  // private key throws.
  EXPECT_FALSE(RsaVerify(HashAlgorithm::Sha1, key.modulus, key.exponent, "1767000000.25", "not a signature"));
  EXPECT_THROW(RsaSign(HashAlgorithm::Sha1, "not a key", "data"), CryptoError);
}

}  // namespace
}  // namespace Core
