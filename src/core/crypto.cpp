/*
 * Wraps OpenSSL for digests, authentication codes, key derivation, AES in CBC mode, random bytes
 * and RSA signatures, and turns bytes into Base64 or hex text and back. Bytes travel in strings,
 * and small helpers give OpenSSL the pointers and int lengths it takes. A failed operation throws
 * CryptoError, but the Try functions return nullopt for malformed text, and RsaVerify returns
 * false for a key or signature it cannot accept. No state is kept between calls: keys and contexts
 * are made and freed inside each one.
 */
#include "core/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <charconv>
#include <memory>
#include <utility>

#include "core/text.h"

namespace Core {
namespace {

constexpr std::size_t kAesBlockSize = 16;

void RequireCrypto(bool succeeded, const char* failure) {
  if (!succeeded) throw CryptoError(failure);
}

// Never null: to OpenSSL a null key is not an empty one.
const unsigned char* InputBytes(std::string_view data) {
  return reinterpret_cast<const unsigned char*>(data.empty() ? "" : data.data());
}

unsigned char* OutputBytes(std::string& data) {
  return reinterpret_cast<unsigned char*>(data.data());
}

// OpenSSL takes int lengths here. Testing twice the size leaves room for output longer than the
// input, such as Base64 or AES padding: 1073741823 bytes pass, one more throws.
int ByteCount(std::string_view data) {
  RequireCrypto(std::in_range<int>(data.size() * 2), "The data is too large.");
  return static_cast<int>(data.size());
}

const EVP_MD* DigestMethod(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Md5:
      return EVP_md5();
    case HashAlgorithm::Sha1:
      return EVP_sha1();
    case HashAlgorithm::Sha256:
      return EVP_sha256();
    case HashAlgorithm::Sha512:
      return EVP_sha512();
  }
  throw CryptoError("Unknown hash algorithm.");
}

const EVP_CIPHER* AesForKey(std::string_view key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  RequireCrypto(key.size() == 32, "An AES key has 16, 24 or 32 bytes.");
  return EVP_aes_256_cbc();
}

std::string RunAes(std::string_view key, std::string_view iv, std::string_view input, bool encrypt) {
  // OpenSSL gets the vector as a bare pointer and reads a whole block, so a shorter one would be
  // read past its end.
  RequireCrypto(iv.size() == kAesBlockSize, "An AES initialisation vector has 16 bytes.");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes. Encrypting 16 bytes gives a body of 16 and a tail of 16, which
  // just fills these 32.
  std::string output(input.size() + kAesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // Each step runs only if those before it succeeded. Final writes behind the body, and when
  // decrypting it checks the padding, so a wrong key usually fails there.
  const bool done =
      context &&
      EVP_CipherInit_ex(context.get(), AesForKey(key), nullptr, InputBytes(key), InputBytes(iv), encrypt) &&
      EVP_CipherUpdate(context.get(), OutputBytes(output), &body, InputBytes(input), ByteCount(input)) &&
      EVP_CipherFinal_ex(context.get(), OutputBytes(output) + body, &tail);
  RequireCrypto(done, encrypt ? "The data could not be encrypted." : "The data could not be decrypted.");
  output.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
  return output;
}

}  // namespace

std::string Digest(HashAlgorithm algorithm, std::string_view data) {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned size = 0;
  RequireCrypto(
      EVP_Digest(InputBytes(data), data.size(), OutputBytes(digest), &size, DigestMethod(algorithm), nullptr),
      "The digest could not be computed.");
  digest.resize(size);
  return digest;
}

std::string Hmac(HashAlgorithm algorithm, std::string_view key, std::string_view data) {
  std::string code(kMostDigestBytes, '\0');
  code.resize(Hmac(algorithm, key, data, std::span<char, kMostDigestBytes>(code.data(), kMostDigestBytes)));
  return code;
}

std::size_t Hmac(HashAlgorithm algorithm, std::string_view key, std::string_view data,
                 std::span<char, kMostDigestBytes> code) {
  // HMAC is not told the size of the buffer, so the span must have room for the longest digest.
  static_assert(kMostDigestBytes == EVP_MAX_MD_SIZE);
  unsigned size = 0;
  RequireCrypto(HMAC(DigestMethod(algorithm), InputBytes(key), ByteCount(key), InputBytes(data), data.size(),
                     reinterpret_cast<unsigned char*>(code.data()), &size),
                "The authentication code could not be computed.");
  return size;
}

// The result has the requested length whatever the digest: 48 bytes with SHA-256 come from two
// 32-byte blocks, the second cut to 16. Each block costs the full number of iterations.
std::string Pbkdf2(HashAlgorithm algorithm, std::string_view password, std::string_view salt, int iterations,
                   std::size_t length) {
  std::string key(length, '\0');
  RequireCrypto(PKCS5_PBKDF2_HMAC(password.data(), ByteCount(password), InputBytes(salt), ByteCount(salt),
                                  iterations, DigestMethod(algorithm), ByteCount(key), OutputBytes(key)),
                "The key could not be derived.");
  return key;
}

std::string SecureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // The buffer holds zeros until RAND_bytes fills it, so a failure must throw and not let them
  // pass for random bytes.
  RequireCrypto(RAND_bytes(OutputBytes(bytes), ByteCount(bytes)) == 1, "No secure randomness is available.");
  return bytes;
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, unlike ==. Different lengths return
// at once, so the length itself is not hidden.
bool SecretsEqual(std::string_view left, std::string_view right) {
  return left.size() == right.size() && CRYPTO_memcmp(InputBytes(left), InputBytes(right), left.size()) == 0;
}

std::string AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return RunAes(key, iv, plain, true);
}

std::string AesDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  return RunAes(key, iv, cipher, false);
}

std::string ToBase64(std::string_view data) {
  // Four characters for each begun group of three bytes, plus the null that EVP_EncodeBlock
  // writes: 5 bytes need 8 + 1, and resize drops the 1.
  std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(
      static_cast<std::size_t>(EVP_EncodeBlock(OutputBytes(text), InputBytes(data), ByteCount(data))));
  return text;
}

std::string FromBase64(std::string_view text) {
  if (auto data = TryFromBase64(text)) return *std::move(data);
  throw ConversionError("The text is not valid Base64.");
}

std::optional<std::string> TryFromBase64(std::string_view text) {
  std::string packed(text);
  // Text broken into lines is accepted, and the counts below must not include the white space.
  std::erase_if(packed, [](char c) { return kWhiteSpace.find(c) != std::string_view::npos; });
  const std::string digits = TrimEnd(packed, "=");
  const std::size_t padding = packed.size() - digits.size();
  // OpenSSL lets these two through.
  if (digits.find_first_of("=-") != std::string::npos) return std::nullopt;
  if (packed.size() % 4 != 0 || padding > 2) return std::nullopt;

  std::string data(packed.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(OutputBytes(data), InputBytes(packed), ByteCount(packed)) < 0) return std::nullopt;
  // EVP_DecodeBlock counts three bytes for each group, padding included. "TWE=" gives three bytes
  // and has one padding character, which leaves "Ma".
  data.resize(data.size() - padding);
  return data;
}

std::string ToHex(std::string_view data) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(data.size() * 2);
  for (const char c : data) {
    // A char may be signed, and shifting a negative value would give an index outside the digits.
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
  return text;
}

std::optional<std::string> TryFromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string data;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const char* pair = text.data() + i;
    unsigned char byte = 0;
    // Both characters must be hex digits, in either case. For "4g" the parse stops after one, and
    // for "-1" it takes none, so both are refused.
    if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
    data += static_cast<char>(byte);
  }
  return data;
}

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string BigEndianParameter(EVP_PKEY* key, const char* name) {
  // Left null so that OpenSSL allocates the number, which is then freed here. The bytes have no
  // leading zeros: an exponent of 65537 gives 01 00 01.
  BIGNUM* number = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &number) != 1) throw CryptoError("The RSA key has no such part");
  std::string bytes(static_cast<std::size_t>(BN_num_bytes(number)), '\0');
  BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
  BN_free(number);
  return bytes;
}

// The inverse of BigEndianParameter. Returns null when OpenSSL refuses the parts, which RsaVerify
// turns into false.
KeyPointer PublicKeyOf(std::string_view modulus, std::string_view exponent) {
  const auto bignum = [](std::string_view bytes) {
    return BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                     nullptr);
  };
  BIGNUM* n = bignum(modulus);
  BIGNUM* e = bignum(exponent);
  OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
  OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n);
  OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e);
  // The builder only points to `n` and `e` until this call copies them, so they are freed
  // afterwards.
  OSSL_PARAM* parameters = OSSL_PARAM_BLD_to_param(builder);
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* key = nullptr;
  if (context != nullptr && EVP_PKEY_fromdata_init(context) == 1)
    EVP_PKEY_fromdata(context, &key, EVP_PKEY_PUBLIC_KEY, parameters);
  EVP_PKEY_CTX_free(context);
  OSSL_PARAM_free(parameters);
  OSSL_PARAM_BLD_free(builder);
  BN_free(n);
  BN_free(e);
  return KeyPointer(key);
}

}  // namespace

RsaKey GenerateRsaKey(int bits) {
  KeyPointer key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
  if (!key) throw CryptoError("No RSA key could be made");
  // Null makes i2d_PrivateKey allocate the buffer, which is why it is released with OPENSSL_free
  // once its bytes are copied.
  unsigned char* der = nullptr;
  const int length = i2d_PrivateKey(key.get(), &der);
  if (length <= 0) throw CryptoError("The RSA key could not be written");
  RsaKey made{
      .modulus = BigEndianParameter(key.get(), OSSL_PKEY_PARAM_RSA_N),
      .exponent = BigEndianParameter(key.get(), OSSL_PKEY_PARAM_RSA_E),
      .privateKey = std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length))};
  OPENSSL_free(der);
  return made;
}

std::string RsaSign(HashAlgorithm algorithm, std::string_view privateKey, std::string_view data) {
  // d2i_AutoPrivateKey moves the pointer it is given past what it has read, so it gets a local
  // one.
  const auto* bytes = reinterpret_cast<const unsigned char*>(privateKey.data());
  KeyPointer key(d2i_AutoPrivateKey(nullptr, &bytes, static_cast<long>(privateKey.size())));
  if (!key) throw CryptoError("The RSA key does not read");
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  std::size_t length = 0;
  // With no padding mode set, OpenSSL signs with PKCS#1 v1.5, and RsaVerify relies on the same
  // default. The call without a buffer only asks for the largest length.
  if (EVP_DigestSignInit(context.get(), nullptr, DigestMethod(algorithm), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                     data.size()) != 1)
    throw CryptoError("The data could not be signed");
  std::string signature(length, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    throw CryptoError("The data could not be signed");
  signature.resize(length);
  return signature;
}

bool RsaVerify(HashAlgorithm algorithm, std::string_view modulus, std::string_view exponent,
               std::string_view data, std::string_view signature) {
  const KeyPointer key = PublicKeyOf(modulus, exponent);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (EVP_DigestVerifyInit(context.get(), nullptr, DigestMethod(algorithm), nullptr, key.get()) != 1)
    return false;
  // Only 1 means a match: 0 is a mismatch and a negative value another error, so a test for
  // nonzero would accept errors.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                          data.size()) == 1;
}

}  // namespace Core
