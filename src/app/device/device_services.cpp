/*
 * Provides three separate device services. The first polls the screen size on a timer and raises
 * an event when the orientation changes. The second answers, from stored preferences, whether a
 * player of the earlier app has accepted a legal document. The third encrypts text under a
 * password into one block that carries its own salt and vector, so decryption needs just the block
 * and the password.
 */
#include "app/device/device_services.h"

#include "core/crypto.h"
#include "core/timer.h"
#include "engine/render/view.h"

namespace Qor::Modules::DeviceOrientation {
namespace {

// Only the shape is known, so the result is one of two values: 1080 by 1920 is Portrait, while
// 1920 by 1080 and an exact square are LandscapeLeft.
ScreenOrientation CurrentOrientation() {
  const Engine::Vec2 size = Engine::ScreenSize();
  return size.y > size.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace

OrientationService::OrientationService(std::int32_t orientationCheckIntervalMs)
    : currentScreenOrientation(CurrentOrientation()) {
  // Dividing by 1000.0 keeps the fraction: 500 ms becomes 0.5 s, where whole-number division would
  // give 0.
  Core::Every(orientationCheckIntervalMs / 1000.0, {this, &OrientationService::Check}, Core::Clock::Real);
}

void OrientationService::Check() {
  const ScreenOrientation now = CurrentOrientation();
  // The new value is stored before the event is raised, so each change is announced once. The
  // constructor has already recorded the starting orientation, which is therefore not announced.
  if (std::exchange(currentScreenOrientation, now) != now) ScreenOrientationChanged.Raise(now);
}

void OrientationServiceInstaller::Describe(Core::TypeTable<OrientationServiceInstaller>& type) {
  type.Base<Component>().Field("orientationCheckIntervalMs",
                               &OrientationServiceInstaller::orientationCheckIntervalMs);
}

void OrientationServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<OrientationService>().As<IOrientationService>().With(orientationCheckIntervalMs);
}

}  // namespace Qor::Modules::DeviceOrientation

namespace Qor::Modules::Device {

BrightwellAndroidNativeInterface::BrightwellAndroidNativeInterface(Engine::Preferences& preferences)
    : preferences(preferences) {
  Plinth::Device::DeviceInfoAndroidWrapper::CustomPreferencesFileName() = "QorSharedPreferences";
}

bool BrightwellAndroidNativeInterface::HasAcceptedLegacyLegal(const std::string& documentName) const {
  // Either stored id is enough, but only for these two document names. Any other name gives false
  // even when an id exists.
  return (documentName == "GDPR" || documentName == "ToS") &&
         (!preferences.GetString("LAST_GUEST_ID").empty() || !preferences.GetString("LAST_FB_ID").empty());
}

void DeviceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BrightwellAndroidNativeInterface>().As<Plinth::Device::INativeInterface>();
}

}  // namespace Qor::Modules::Device

namespace Qor::Modules::Encryption::AESEncryption {
namespace {

// These sizes and the iteration count are not written into the block. Changing one makes blocks
// encrypted earlier unreadable.
constexpr std::size_t kSaltSize = 32;
constexpr std::size_t kVectorSize = 16;
constexpr std::size_t kKeySize = 32;
constexpr int kIterations = 10000;

}  // namespace

std::string GenerateKeyFromPassword(std::string_view password, std::string_view salt) {
  return Core::Pbkdf2(Core::HashAlgorithm::Sha1, password, salt, kIterations, kKeySize);
}

std::string Encrypt(std::string_view password, std::string_view plainText) {
  // A fresh salt and vector for each call make the same text and password give a different block
  // each time.
  const std::string salt = Core::SecureRandomBytes(kSaltSize);
  const std::string vector = Core::SecureRandomBytes(kVectorSize);
  return salt + vector + Core::AesEncrypt(GenerateKeyFromPassword(password, salt), vector, plainText);
}

std::string Decrypt(std::string_view password, std::string_view cipherData) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The salt and vector take 32 + 16 = 48 bytes. A shorter block is refused here, before the
  // substr calls could run past its end.
  if (cipherData.size() < kSaltSize + kVectorSize) throw Core::CryptoError("The block is too short");
  const std::string text =
      Core::AesDecrypt(GenerateKeyFromPassword(password, cipherData.substr(0, kSaltSize)),
                       cipherData.substr(kSaltSize, kVectorSize), cipherData.substr(kSaltSize + kVectorSize));
  // Text that begins with a UTF-8 byte order mark comes back without those three bytes.
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

}  // namespace Qor::Modules::Encryption::AESEncryption
