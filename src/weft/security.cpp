#include "weft/security.h"

#include <fmt/format.h>

#include <array>

#include "core/crypto.h"

namespace Weft::SDK::Security::SecurityUtil {
namespace {

// The text that is signed, written where it is needed.
void WriteSignedText(fmt::memory_buffer& text, std::optional<std::string_view> data,
                     std::string_view contentType, std::string_view requestMethod, std::string_view path,
                     std::string_view date) {
  if (data) {
    fmt::format_to(std::back_inserter(text), "{}\n{}\n{}\n{}\n{}", requestMethod, Md5(*data), contentType,
                   path, date);
  } else {
    fmt::format_to(std::back_inserter(text), "{}\n{}\n{}", requestMethod, path, date);
  }
}

void AppendHex(std::string& text, std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
}

std::string Hex(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  AppendHex(text, bytes);
  return text;
}

// The header up to its signature, in `header`, with room for a signature of that size.
void WriteAuthHeaderStart(std::string& header, std::string_view tokenType, std::string_view algorithm,
                          std::string_view appId, std::string_view sessionToken, std::string_view date,
                          std::size_t signatureSize) {
  constexpr std::string_view kCredentials = " Credentials:";
  constexpr std::string_view kSession = "session|";
  constexpr std::string_view kSignature = " Signature:";
  const std::string_view caller = sessionToken.empty() ? "appId" : sessionToken;
  header.clear();
  header.reserve(tokenType.size() + 1 + algorithm.size() + kCredentials.size() + appId.size() + 1 +
                 kSession.size() + caller.size() + 1 + date.size() + kSignature.size() + signatureSize);
  header.append(tokenType).append("-").append(algorithm).append(kCredentials).append(appId).append("|");
  if (!sessionToken.empty()) header.append(kSession);
  header.append(caller).append("|").append(date).append(kSignature);
}

}  // namespace

std::string Sign(std::string_view, std::string_view secret, std::string_view requestMethod,
                 std::string_view path, std::string_view date) {
  fmt::memory_buffer text;
  WriteSignedText(text, std::nullopt, {}, requestMethod, path, date);
  return HMACSHA256(secret, {text.data(), text.size()});
}

std::string Sign(std::string_view, std::string_view secret, std::optional<std::string_view> data,
                 std::string_view contentType, std::string_view requestMethod, std::string_view path,
                 std::string_view date) {
  fmt::memory_buffer text;
  WriteSignedText(text, data, contentType, requestMethod, path, date);
  return HMACSHA256(secret, {text.data(), text.size()});
}

std::string BuildAuthHeader(std::string_view tokenType, std::string_view algorithm, std::string_view appId,
                            std::string_view sessionToken, std::string_view date,
                            std::string_view signature) {
  std::string header;
  WriteAuthHeaderStart(header, tokenType, algorithm, appId, sessionToken, date, signature.size());
  header.append(signature);
  return header;
}

void WriteSignedAuthHeader(std::string& header, std::string_view appId, std::string_view secret,
                           std::optional<std::string_view> data, std::string_view contentType,
                           std::string_view requestMethod, std::string_view path,
                           std::string_view sessionToken, std::string_view date) {
  fmt::memory_buffer text;
  WriteSignedText(text, data, contentType, requestMethod, path, date);
  std::array<char, Core::kMostDigestBytes> code{};
  const std::size_t size = Core::Hmac(Core::HashAlgorithm::Sha256, secret, {text.data(), text.size()}, code);
  WriteAuthHeaderStart(header, "QOR1", "HMAC-SHA256", appId, sessionToken, date, size * 2);
  AppendHex(header, {code.data(), size});
}

std::string Md5(std::string_view input) {
  return Hex(Core::Digest(Core::HashAlgorithm::Md5, input));
}

std::string HMACSHA256(std::string_view secret, std::string_view data) {
  return Hex(Core::Hmac(Core::HashAlgorithm::Sha256, secret, data));
}

std::string HMACSHA1(std::string_view secret, std::string_view data) {
  return Hex(Core::Hmac(Core::HashAlgorithm::Sha1, secret, data));
}

std::string Base64Encode(std::string_view plainText) {
  return Core::ToBase64(plainText);
}

}  // namespace Weft::SDK::Security::SecurityUtil
