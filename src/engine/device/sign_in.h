#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "engine/device/preferences.h"

namespace Engine {

struct SocialAccessToken {
  std::string userId;
  std::string tokenString;
};

// Neither cancelled nor an error means success.
struct SocialLoginResult {
  bool cancelled = false;
  std::string error;
};

// Stands in for the social network's login, with one made-up account per device. It answers in a later
// frame, and a login lasts over restarts.
class SocialSignIn final : public Core::Object {
 public:
  explicit SocialSignIn(Preferences& storage) : storage(storage) {}

  bool IsInitialized() const { return initialized; }
  void Initialize(int appIdIndex, Core::Action<> done);

  bool IsLoggedIn() const { return CurrentAccessToken().has_value(); }
  std::optional<SocialAccessToken> CurrentAccessToken() const;
  void LogIn(const std::vector<std::string>& readPermissions, Core::Action<SocialLoginResult> done);
  void LogOut();

  // What the player will do at the next login, and as whom if not as this device's account.
  SocialLoginResult nextResult;
  std::string nextUserId;

 private:
  std::string AccountId();

  Preferences& storage;
  bool initialized = false;
};

struct PlatformAccount {
  std::string userId;
  std::string idToken;
  std::string authCode;
  std::string displayName;
  std::string email;
};

// Stands in for the platform's account sign-in. The account is made up from the device's id, and its
// values have the form of real ones.
PlatformAccount MadeUpPlatformAccount(const std::string& deviceId);

}  // namespace Engine
