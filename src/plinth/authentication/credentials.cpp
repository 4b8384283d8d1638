#include "plinth/authentication/credentials.h"

#include <algorithm>

#include "core/crypto.h"
#include "weft/utils.h"

namespace Plinth::Authentication {

Credential SessionCredential(const std::string& sessionToken) {
  return {.type = "session", .sessionToken = sessionToken};
}

Credential SilentCredential() {
  return {.type = "silent", .silentId = Weft::SDK::WeftUtil::GetDeviceId()};
}

Credential SeedCredential(const std::string& guestModeSeed) {
  return {.type = "seed", .seedId = guestModeSeed};
}

Credential FacebookCredential(const Engine::SocialAccessToken& token) {
  return {.type = "facebook", .facebookId = token.userId, .accessToken = token.tokenString};
}

Credential AppleCredential(const Engine::PlatformAccount& account) {
  return {.type = "apple",
          .accessToken = Core::ToBase64(account.idToken),
          .authCode = account.authCode,
          .appleId = account.userId,
          .attributes = Core::Value::Map({{"isVarlowApp", true}})};
}

bool HasSessionCredential(const Credentials& credentials) {
  return std::ranges::any_of(credentials, [](const Credential& each) { return each.type == "session"; });
}

}  // namespace Plinth::Authentication
