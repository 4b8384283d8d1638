/*
 * Keeps texts unreadable and tamper-evident in storage. The constructor loads 64 key bytes, or
 * makes them, and splits them into a cipher key and a tag key. Seal encrypts and then tags the
 * result; Open runs the same steps backwards and decrypts only after the tag matches.
 */
#include "engine/device/secret_box.h"

#include "core/crypto.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

// A sealed text is the Base64 of: tag, initialisation vector, cipher text. The tag covers the other two.
constexpr std::size_t kSecretKeyBytes = 32;
constexpr std::size_t kSecretTagBytes = 32;
constexpr std::size_t kSecretVectorBytes = 16;

}  // namespace

SecretBox::SecretBox(const std::filesystem::path& keyFile) {
  std::string keys = ReadFile(keyFile).value_or("");
  // A file of any other length counts as missing: new keys overwrite it, and texts sealed under
  // the old ones no longer open.
  if (keys.size() != 2 * kSecretKeyBytes) {
    keys = Core::SecureRandomBytes(2 * kSecretKeyBytes);
    WriteFileAtomically(keyFile, keys);
  }
  cipherKey = keys.substr(0, kSecretKeyBytes);
  tagKey = keys.substr(kSecretKeyBytes);
}

std::string SecretBox::Seal(std::string_view plain) const {
  const std::string vector = Core::SecureRandomBytes(kSecretVectorBytes);
  const std::string data = vector + Core::AesEncrypt(cipherKey, vector, plain);
  return Core::ToBase64(Tag(data) + data);
}

std::optional<std::string> SecretBox::Open(std::string_view sealed) const {
  const std::string bytes = Core::TryFromBase64(sealed).value_or("");
  // At least one byte must follow the 32 + 16 of tag and vector, which also keeps the substr calls
  // below in range.
  if (bytes.size() <= kSecretTagBytes + kSecretVectorBytes) return std::nullopt;
  const std::string data = bytes.substr(kSecretTagBytes);
  if (!Core::SecretsEqual(bytes.substr(0, kSecretTagBytes), Tag(data))) return std::nullopt;
  return Core::AesDecrypt(cipherKey, data.substr(0, kSecretVectorBytes), data.substr(kSecretVectorBytes));
}

std::string SecretBox::Tag(std::string_view data) const {
  return Core::Hmac(Core::HashAlgorithm::Sha256, tagKey, data);
}

}  // namespace Engine
