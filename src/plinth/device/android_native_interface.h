#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/object.h"
#include "plinth/device/native_interface.h"

namespace Plinth::Device {

// The plugin's shared preferences and storage permission.
namespace DeviceInfoAndroidWrapper {

inline constexpr char RuntimeHelpersClassName[] = "com.qor.androidplugin.RuntimeHelpers";

// The file in which the plugin stores its values; its default file while this is unset.
std::optional<std::string>& CustomPreferencesFileName();

bool IsExternalStorageGranted();
bool IsExternalStorageDenied();
void RequestExternalStorage();

std::string GetSharedPreferenceString(const std::string& key);
std::int32_t GetSharedPreferenceInt(const std::string& key);
bool GetSharedPreferenceBoolean(const std::string& key);
void SetSharedPreferenceString(const std::string& key, const std::string& value);
void SetSharedPreferenceInt(const std::string& key, std::int32_t value);
void SetSharedPreferenceBoolean(const std::string& key, bool value);

}  // namespace DeviceInfoAndroidWrapper

// The native interface over the Android plugin. This platform keeps nothing of a sign-in with Apple.
class AndroidNativeInterface : public Core::Object, public INativeInterface {
 public:
  static constexpr char WEFT_IS_BOOTSTRAPPED[] = "weft.is.bootstrapped";

  Core::Value SystemInfo() override;
  std::string Referrer() const override;

  bool ShouldEnableGuestMode() const override { return false; }
  bool GuestModeEnabled() const override;
  void SetGuestModeEnabled(bool enabled) override;
  void EnableGuestMode() override { SetGuestModeEnabled(true); }
  std::string GuestModeSeed() const override;
  void SetGuestModeSeed(const std::string& seed) override;
  void ResetGuestModeSeed() override { SetGuestModeSeed(""); }

  std::string WEFTUserId() const override;
  void SetWEFTUserId(const std::string& userId) override;
  std::string WEFTSessionToken() const override;
  void SetWEFTSessionToken(const std::string& token) override;
  bool WEFTHasFacebook() const override;
  void SetWEFTHasFacebook(bool hasFacebook) override;
  bool WeftHasBeenBootstrapped() const override;
  void SetWeftHasBeenBootstrapped(bool bootstrapped) override;

  bool WEFTHasAppleSignIn() const override { return false; }
  void SetWEFTHasAppleSignIn(bool) override {}
  std::string WEFTAppleUserId() const override { return {}; }
  void SetWEFTAppleUserId(const std::string&) override {}
  std::string WEFTAppleIdToken() const override { return {}; }
  void SetWEFTAppleIdToken(const std::string&) override {}
  std::string WEFTAppleAuthCode() const override { return {}; }
  void SetWEFTAppleAuthCode(const std::string&) override {}
  std::string WEFTAppleDisplayName() const override { return {}; }
  void SetWEFTAppleDisplayName(const std::string&) override {}
  std::string WEFTAppleEmail() const override { return {}; }
  void SetWEFTAppleEmail(const std::string&) override {}

  std::uint64_t GetFreeDiskspace(const std::string& filePath) const override;
  std::optional<std::int64_t> GetRealMemoryUsed() const override;

  void LaunchWebView(const std::string& url) override;
  void OnAddToCache(const std::string&) override {}
  void ShowAlert(const std::string& title, const std::string& body, const std::string& buttonText) override;
  void OpenAppSettings() override;

  bool IsLegacyUser(bool) const override { return false; }
  bool HasAcceptedLegacyLegal(const std::string&) const override { return false; }

  std::string getInstalledPackages(const std::string& separatedBy) const;
  bool OldFacebookLogin() const { return !GuestModeEnabled(); }

 private:
  Core::Value systemInfo;
};

}  // namespace Plinth::Device
