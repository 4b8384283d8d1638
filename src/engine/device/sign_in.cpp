/*
 * Plays the part of two sign-in services with values made up on the device. The social login keeps
 * its account and its logged-in user in the preferences, so both outlast the object, while the
 * initialised flag does not. Initialize has to have answered before a login succeeds or a token is
 * given. Both services draw their text from one seeded generator, so the same seed yields the same
 * values again.
 */
#include "engine/device/sign_in.h"

#include "core/crypto.h"
#include "core/timer.h"

namespace Engine {
namespace {

constexpr const char* kSocialAccountKey = "social.account";
constexpr const char* kSocialLoginKey = "social.loggedInAs";

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kLowerLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kTokenLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives runs of characters that look random and depend only on the seed.
class MadeUpText {
 public:
  explicit MadeUpText(std::string seed) : seed(std::move(seed)) {}

  std::string Next(std::string_view alphabet, std::size_t length) {
    // The run number is the salt, so successive calls differ, yet the same calls in the same order
    // repeat exactly.
    std::string text = Core::Pbkdf2(Core::HashAlgorithm::Sha256, seed, std::to_string(++runs), 1, length);
    for (char& character : text)
      character = alphabet[static_cast<unsigned char>(character) % alphabet.size()];
    return text;
  }

 private:
  std::string seed;
  int runs = 0;
};

}  // namespace

void SocialSignIn::Initialize(int appIdIndex, Core::Action<> done) {
  Core::After(0, {this, [this, done] {
                    initialized = true;
                    done();
                  }});
}

std::optional<SocialAccessToken> SocialSignIn::CurrentAccessToken() const {
  const std::string userId = storage.GetString(kSocialLoginKey);
  if (!initialized || userId.empty()) return std::nullopt;
  // Nothing but the user id is stored; the token is worked out anew and comes out the same each
  // time.
  return SocialAccessToken{userId, MadeUpText(userId).Next(kTokenLetters, 64)};
}

void SocialSignIn::LogIn(const std::vector<std::string>& readPermissions,
                         Core::Action<SocialLoginResult> done) {
  const auto answer = [this, done] {
    // Taken when the answer runs, not when LogIn is called, and reset so that it serves one login.
    SocialLoginResult result = std::exchange(nextResult, {});
    if (!initialized) result.error = "The social login is not initialised";
    if (!result.cancelled && result.error.empty()) {
      storage.SetString(kSocialLoginKey, nextUserId.empty() ? AccountId() : std::exchange(nextUserId, ""));
      storage.Save();
    }
    done(result);
  };
  Core::After(0, {this, answer});
}

void SocialSignIn::LogOut() {
  storage.DeleteKey(kSocialLoginKey);
  storage.Save();
}

std::string SocialSignIn::AccountId() {
  if (!storage.HasKey(kSocialAccountKey)) {
    // Made once and then reused: LogOut deletes the login but not this key, so the next login
    // finds the same account.
    storage.SetString(kSocialAccountKey,
                      "1" + MadeUpText(Core::SecureRandomBytes(16)).Next(kDecimalDigits, 14));
  }
  return storage.GetString(kSocialAccountKey);
}

PlatformAccount MadeUpPlatformAccount(const std::string& deviceId) {
  // Each value depends on how many runs came before it, so adding or reordering calls to Next
  // changes the account of every device.
  MadeUpText text(deviceId);
  PlatformAccount account{.displayName = "Robin Lee Player", .email = "robinlee.player@example.com"};
  account.userId = text.Next(kDecimalDigits, 6) + ".";
  account.userId += text.Next(kHexDigits, 32) + ".";
  account.userId += text.Next(kDecimalDigits, 4);
  account.idToken = text.Next(kTokenLetters, 42) + ".";
  account.idToken += text.Next(kTokenLetters, 443) + ".";
  account.idToken += text.Next(kTokenLetters, 342);
  account.authCode = text.Next(kHexDigits, 33) + ".0.";
  account.authCode += text.Next(kLowerLetters, 5) + ".";
  account.authCode += text.Next(kTokenLetters, 22);
  return account;
}

}  // namespace Engine
