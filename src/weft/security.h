#pragma once

#include <optional>
#include <string>
#include <string_view>

// Signs requests. Digests are lower-case hexadecimal.
namespace Weft::SDK::Security::SecurityUtil {

inline constexpr std::string_view AUTH = "Authorization";

// `path` holds neither the endpoint, the stage nor the query. The app id is not part of the signed text.
std::string Sign(std::string_view appId, std::string_view secret, std::string_view requestMethod,
                 std::string_view path, std::string_view date);
std::string Sign(std::string_view appId, std::string_view secret, std::optional<std::string_view> data,
                 std::string_view contentType, std::string_view requestMethod, std::string_view path,
                 std::string_view date);

std::string BuildAuthHeader(std::string_view tokenType, std::string_view algorithm, std::string_view appId,
                            std::string_view sessionToken, std::string_view date, std::string_view signature);
// What a request sends as AUTH: BuildAuthHeader("QOR1", "HMAC-SHA256", ...) with the signature that Sign
// gives, written into `header` in place of what it held.
void WriteSignedAuthHeader(std::string& header, std::string_view appId, std::string_view secret,
                           std::optional<std::string_view> data, std::string_view contentType,
                           std::string_view requestMethod, std::string_view path,
                           std::string_view sessionToken, std::string_view date);

std::string Md5(std::string_view input);
std::string HMACSHA256(std::string_view secret, std::string_view data);
std::string HMACSHA1(std::string_view secret, std::string_view data);
std::string Base64Encode(std::string_view plainText);

}  // namespace Weft::SDK::Security::SecurityUtil
