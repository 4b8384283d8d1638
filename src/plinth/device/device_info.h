#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/value.h"

namespace Engine {
class Device;
struct NetworkInterface;
}  // namespace Engine

namespace Plinth::Device {

class INativeInterface;

namespace DevicePlatform {
inline constexpr char Android[] = "android";
inline constexpr char iOS[] = "ios";
inline constexpr char Amazon[] = "amazon";
}  // namespace DevicePlatform

namespace DeviceModel {
inline constexpr char iPod[] = "iPod";
inline constexpr char iPad[] = "iPad";
inline constexpr char iPhone[] = "iPhone";
inline constexpr char tablet[] = "tablet";
inline constexpr char phone[] = "phone";
}  // namespace DeviceModel

// The device as it was at start-up. An optional text is unset where the plugin did not report it.
struct DeviceInfoModel {
  std::string AppVersionWithBuildNumber() const;
  // Every property, in order, under its name in lower camel case; null where it is unset.
  Core::Value ToMap() const;

  std::optional<std::string> Platform;
  std::optional<std::string> Model;
  std::optional<std::string> Hardware;
  std::optional<std::string> Device;
  std::optional<std::string> Manufacturer;
  std::string AppVersion;
  std::int32_t BuildNumber = 0;
  std::optional<std::string> OsVersion;
  bool Jailbroken = false;
  std::string MacAddress;
  std::optional<std::string> Imei;
  std::string IpAddress;
  std::optional<std::string> WebUserAgent;
  std::optional<std::string> IosVendorId;
  std::optional<std::string> IosAdvertisingId;
  std::optional<std::string> AndroidId;
  std::optional<std::string> AndroidAdvertisingId;
  std::string PushToken;
  std::optional<std::string> Country;
  std::optional<std::string> Language;
  std::string UtcOffset;
  // 0 to 1, or -1 when unknown.
  double BatteryLevel = -1;
  std::string DeviceName;
  std::string DeviceType;
  // Memory is in megabytes, and the frequency in megahertz.
  std::int32_t GraphicsMemorySize = 0;
  std::int32_t MaxCubemapSize = 0;
  std::int32_t MaxTextureSize = 0;
  std::string NpotSupport;
  std::string OperatingSystemFamily;
  std::int32_t ProcessorCount = 0;
  std::int32_t ProcessorFrequency = 0;
  std::string ProcessorType;
  std::int32_t SupportedRenderTargetCount = 0;
  bool Supports2DArrayTextures = false;
  bool Supports32bitsIndexBuffer = false;
  bool Supports3DRenderTextures = false;
  bool Supports3DTextures = false;
  bool SupportsAccelerometer = false;
  bool SupportsAudio = false;
  bool SupportsVibration = false;
  std::int32_t SystemMemorySize = 0;
  std::string RuntimeUniqueIdentifier;
  std::optional<std::string> InstallId;
};

class IDeviceInfoService {
 public:
  virtual ~IDeviceInfoService() = default;
  virtual DeviceInfoModel& GetDeviceInfo() = 0;
};

// Describes the device once, from the plugin's system information, the engine's facts and a few probes.
class DeviceInfoService final : public Core::Object, public IDeviceInfoService {
 public:
  static constexpr char buildNumberFileName[] = "buildNumber.txt";

  DeviceInfoService(INativeInterface& nativeInterface, Engine::Device& device);

  DeviceInfoModel& GetDeviceInfo() override { return info; }

  // That of the first real interface which is up, as "02:00:00:00:00:00"; empty when there is none.
  static std::string MacAddressAmong(const std::vector<Engine::NetworkInterface>& interfaces);

 private:
  void ReadPluginMembers(const Core::Value& systemInfo);
  void ReadEngineFacts(Engine::Device& device);

  DeviceInfoModel info;
};

}  // namespace Plinth::Device
