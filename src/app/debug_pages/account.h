// The debug console's page of the device's login state, and the login test cases that prepare accounts on
// the studio's legacy user service.
#pragma once

#include <cstdint>
#include <string>

#include "app/debug_pages/diagnostics.h"
#include "core/date_time.h"
#include "core/value.h"

namespace Qor::DebugPanel {

// The session token is shown and edited here, because a tester needs it; it is never written to the log.
class CredentialsSROptions final : public NotifyOnPropertyChangedSROptions {
 public:
  static constexpr char QaTesterKey[] = "qaTester";
  static constexpr char DeviceUsernamePrefix[] = "k7pqzw2mx_";
  static constexpr char SeedPrefix[] = "FFFF";
  // Where the legacy user service takes new accounts.
  static constexpr char kLegacyUserPath[] = "/facebook/rest/api/mobileUser";
  // The setting that holds the legacy user service's address.
  static constexpr char kLegacyAddressSetting[] = "LegacyUserServiceAddress";

  struct LumoAccount {
    bool facebook = false;
    bool guestConversion = false;
    double btd = 0;
    Core::DateTime creationDate;
    Core::DateTime firstPaymentDate;
    std::int64_t tokenBalance = 0;
    std::int64_t medallionBalance = 0;
  };

  // The device store, read and written on each use.
  bool IsQaTester() const;
  void SetIsQaTester(bool value);
  std::string WEFTSessionToken() const;
  // Also the token of the running session.
  void SetWEFTSessionToken(const std::string& token);
  std::string WEFTUserId() const;
  void SetWEFTUserId(const std::string& userId);
  bool WEFTHasFB() const;
  void SetWEFTHasFB(bool value);
  bool GuestModeEnabled() const;
  void SetGuestModeEnabled(bool value);
  std::string LumoGuestSeed() const;
  void SetLumoGuestSeed(const std::string& seed);
  bool WeftHasBeenBootstrapped() const;
  void SetWeftHasBeenBootstrapped(bool value);

  void RetrieveUserProfile(Core::Action<Core::Value> callback);
  void RefreshIsQaTester();
  void SetQaTester(bool value);
  void DeleteWEFTUser(Core::Action<> onSuccess = {}, Core::Action<> onFailure = {});
  void DeleteWEFTSessionToken();
  void DeleteWEFTUserId();
  void EnableGuestMode();
  void DeleteLumoGuestSeed();
  void SetAsFB();
  void GenerateSeed();
  std::string GetDeviceUsername() const;
  // The map that the legacy service is sent for one account; none, with an error, when a social-network
  // account has no FBId.
  static std::optional<Core::Value> LumoUserBody(const LumoAccount& account,
                                                 const std::string& deviceUserName, const std::string& fbId);
  // "FFFF" in place of the first four hexadecimal digits of a tick count.
  static std::string SeedOf(std::int64_t ticks);
  void CreateUserOnLumo(const LumoAccount& account, Core::Action<> onSuccess = {},
                        Core::Action<> onFailure = {});

  void AutoLoginLumoSeed();
  void AutoLoginLumoGuestAndFB();
  void ExistingLumoGuestAndFBNewDevice();
  void ExistingLumoFBOnlyNewDevice();
  void ExistingLumoFBAndGuestForUpgradeNewDevice();

  std::string FBId;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  // Creates the accounts one after the other, then deletes the backend user, trying that twice, and then
  // runs `after`.
  void RunCase(LumoAccount first, std::optional<LumoAccount> second, Core::Action<> after);
  void DeleteAfterCase(Core::Action<> after);
};

}  // namespace Qor::DebugPanel
