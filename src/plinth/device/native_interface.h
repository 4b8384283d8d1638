#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value.h"

namespace Plinth::Device {

// Everything that the app asks of its Android plugin. Stored values last over restarts, and an empty text
// stands for none.
class INativeInterface {
 public:
  virtual ~INativeInterface() = default;

  // A map whose keys are among the DeviceInfoFieldsNames.
  virtual Core::Value SystemInfo() = 0;
  virtual std::string Referrer() const = 0;

  virtual bool ShouldEnableGuestMode() const = 0;
  virtual bool GuestModeEnabled() const = 0;
  virtual void SetGuestModeEnabled(bool enabled) = 0;
  virtual void EnableGuestMode() = 0;
  virtual std::string GuestModeSeed() const = 0;
  virtual void SetGuestModeSeed(const std::string& seed) = 0;
  virtual void ResetGuestModeSeed() = 0;

  virtual std::string WEFTUserId() const = 0;
  virtual void SetWEFTUserId(const std::string& userId) = 0;
  virtual std::string WEFTSessionToken() const = 0;
  virtual void SetWEFTSessionToken(const std::string& token) = 0;
  virtual bool WEFTHasFacebook() const = 0;
  virtual void SetWEFTHasFacebook(bool hasFacebook) = 0;
  virtual bool WeftHasBeenBootstrapped() const = 0;
  virtual void SetWeftHasBeenBootstrapped(bool bootstrapped) = 0;

  virtual bool WEFTHasAppleSignIn() const = 0;
  virtual void SetWEFTHasAppleSignIn(bool hasApple) = 0;
  virtual std::string WEFTAppleUserId() const = 0;
  virtual void SetWEFTAppleUserId(const std::string& userId) = 0;
  virtual std::string WEFTAppleIdToken() const = 0;
  virtual void SetWEFTAppleIdToken(const std::string& token) = 0;
  virtual std::string WEFTAppleAuthCode() const = 0;
  virtual void SetWEFTAppleAuthCode(const std::string& code) = 0;
  virtual std::string WEFTAppleDisplayName() const = 0;
  virtual void SetWEFTAppleDisplayName(const std::string& name) = 0;
  virtual std::string WEFTAppleEmail() const = 0;
  virtual void SetWEFTAppleEmail(const std::string& email) = 0;

  // Both in bytes.
  virtual std::uint64_t GetFreeDiskspace(const std::string& filePath) const = 0;
  virtual std::optional<std::int64_t> GetRealMemoryUsed() const = 0;

  virtual void LaunchWebView(const std::string& url) = 0;
  virtual void OnAddToCache(const std::string& filePath) = 0;
  virtual void ShowAlert(const std::string& title, const std::string& body,
                         const std::string& buttonText) = 0;
  virtual void OpenAppSettings() = 0;

  virtual bool IsLegacyUser(bool usingFb) const = 0;
  virtual bool HasAcceptedLegacyLegal(const std::string& documentName) const = 0;
};

}  // namespace Plinth::Device
