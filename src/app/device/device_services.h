// The app's view of the device: its orientation, its native interface and its cipher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/preferences.h"
#include "engine/scene/context.h"
#include "plinth/device/android_native_interface.h"

namespace Qor::Modules::DeviceOrientation {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class IOrientationService {
 public:
  virtual ~IOrientationService() = default;

  Core::Event<ScreenOrientation> ScreenOrientationChanged;
};

// Polls the screen's shape.
class OrientationService final : public Core::Object, public IOrientationService {
 public:
  explicit OrientationService(std::int32_t orientationCheckIntervalMs);

 private:
  void Check();

  ScreenOrientation currentScreenOrientation;
};

class OrientationServiceMock final : public Core::Object, public IOrientationService {
 public:
  void ForceOrientation(ScreenOrientation orientation) { ScreenOrientationChanged.Raise(orientation); }
};

class OrientationServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<OrientationServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  std::int32_t orientationCheckIntervalMs = 500;
};

}  // namespace Qor::Modules::DeviceOrientation

namespace Qor::Modules::Device {

// Also recognises the players of the app's earlier generation.
class BrightwellAndroidNativeInterface final : public Plinth::Device::AndroidNativeInterface {
 public:
  explicit BrightwellAndroidNativeInterface(Engine::Preferences& preferences);

  bool HasAcceptedLegacyLegal(const std::string& documentName) const override;
  bool IsLegacyUser(bool usingFb) const override {
    return !GuestModeSeed().empty() && usingFb != GuestModeEnabled();
  }

 private:
  Engine::Preferences& preferences;
};

class DeviceInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Device

// A block is a salt of 32 bytes, an initialisation vector of 16, and the text under AES-256.
namespace Qor::Modules::Encryption::AESEncryption {

std::string GenerateKeyFromPassword(std::string_view password, std::string_view salt);
std::string Encrypt(std::string_view password, std::string_view plainText);
// Throws Core::CryptoError for a wrong password or a damaged block.
std::string Decrypt(std::string_view password, std::string_view cipherData);

}  // namespace Qor::Modules::Encryption::AESEncryption
