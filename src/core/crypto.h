#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/conversion_error.h"

// Binary data is held in std::string throughout.
namespace Core {

// A key of the wrong size, or data that does not decrypt.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class HashAlgorithm { Md5, Sha1, Sha256, Sha512 };

std::string Digest(HashAlgorithm algorithm, std::string_view data);
std::string Hmac(HashAlgorithm algorithm, std::string_view key, std::string_view data);
// The longest code that any of the algorithms gives.
inline constexpr std::size_t kMostDigestBytes = 64;
// The same, written into `code`; returns how many bytes it wrote.
std::size_t Hmac(HashAlgorithm algorithm, std::string_view key, std::string_view data,
                 std::span<char, kMostDigestBytes> code);
std::string Pbkdf2(HashAlgorithm algorithm, std::string_view password, std::string_view salt, int iterations,
                   std::size_t length);
std::string SecureRandomBytes(std::size_t count);
// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view left, std::string_view right);

// CBC with PKCS #7 padding. The key has 16, 24 or 32 bytes and the initialisation vector 16.
std::string AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

// An RSA key: its modulus and public exponent as big-endian bytes, and for a private key its PKCS #8 form.
struct RsaKey {
  std::string modulus;
  std::string exponent;
  std::string privateKey;
};

RsaKey GenerateRsaKey(int bits);
// RSASSA-PKCS1-v1_5. Signing throws CryptoError for a key that does not read; verifying gives false.
std::string RsaSign(HashAlgorithm algorithm, std::string_view privateKey, std::string_view data);
bool RsaVerify(HashAlgorithm algorithm, std::string_view modulus, std::string_view exponent,
               std::string_view data, std::string_view signature);

std::string ToBase64(std::string_view data);
// White space is skipped; anything else that is malformed throws ConversionError.
std::string FromBase64(std::string_view text);
std::optional<std::string> TryFromBase64(std::string_view text);

// Lower case.
std::string ToHex(std::string_view data);
std::optional<std::string> TryFromHex(std::string_view text);

}  // namespace Core
