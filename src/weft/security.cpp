#include "weft/security.h"

#include <fmt/core.h>

#include "core/crypto.h"

namespace Weft::SDK::Security::SecurityUtil {

std::string Sign(std::string_view, std::string_view secret, std::string_view requestMethod,
                 std::string_view path, std::string_view date) {
  return HMACSHA256(secret, fmt::format("{}\n{}\n{}", requestMethod, path, date));
}

std::string Sign(std::string_view appId, std::string_view secret, std::optional<std::string_view> data,
                 std::string_view contentType, std::string_view requestMethod, std::string_view path,
                 std::string_view date) {
  if (!data) return Sign(appId, secret, requestMethod, path, date);
  return HMACSHA256(secret,
                    fmt::format("{}\n{}\n{}\n{}\n{}", requestMethod, Md5(*data), contentType, path, date));
}

std::string BuildAuthHeader(std::string_view tokenType, std::string_view algorithm, std::string_view appId,
                            std::string_view sessionToken, std::string_view date,
                            std::string_view signature) {
  const std::string caller = sessionToken.empty() ? "appId" : fmt::format("session|{}", sessionToken);
  return fmt::format("{}-{} Credentials:{}|{}|{} Signature:{}", tokenType, algorithm, appId, caller, date,
                     signature);
}

std::string Md5(std::string_view input) {
  return Core::ToHex(Core::Digest(Core::HashAlgorithm::Md5, input));
}

std::string HMACSHA256(std::string_view secret, std::string_view data) {
  return Core::ToHex(Core::Hmac(Core::HashAlgorithm::Sha256, secret, data));
}

std::string HMACSHA1(std::string_view secret, std::string_view data) {
  return Core::ToHex(Core::Hmac(Core::HashAlgorithm::Sha1, secret, data));
}

std::string Base64Encode(std::string_view plainText) {
  return Core::ToBase64(plainText);
}

}  // namespace Weft::SDK::Security::SecurityUtil
