#include "plinth/device/device_info.h"

#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/net/addresses.h"
#include "plinth/device/device_info_fields.h"
#include "plinth/device/native_interface.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::Device {
namespace {

Core::Value TextOrNull(const std::optional<std::string>& text) {
  return text ? Core::Value(*text) : Core::Value::Null();
}

// A member of another type counts as absent.
std::optional<std::string> SystemInfoText(const Core::Value& systemInfo, std::string_view fieldName) {
  const Core::Value& member = systemInfo[fieldName];
  return member.IsText() ? std::optional(member.Text()) : std::nullopt;
}

std::string ProbeLocalAddress() {
  try {
    for (const std::string& address : Engine::ResolveHost(Engine::HostName())) {
      const bool isIPv4 = !Core::Contains(address, ":");
      if (isIPv4) return address;
    }
  } catch (const Engine::NetworkError&) {
    QorLog::LogWarning("Can't get IP Address");
  }
  return "";
}

std::int32_t ReadBuildNumber(const Engine::Device& device) {
  const auto text = Engine::ReadFile(device.PackageFolder() / DeviceInfoService::buildNumberFileName);
  return Core::TryParseInt32(text.value_or("")).value_or(0);
}

}  // namespace

std::string DeviceInfoModel::AppVersionWithBuildNumber() const {
  return Core::Format("{0}.{1}", AppVersion, BuildNumber);
}

Core::Value DeviceInfoModel::ToMap() const {
  return Core::Value::Map({
      {"platform", TextOrNull(Platform)},
      {"model", TextOrNull(Model)},
      {"hardware", TextOrNull(Hardware)},
      {"device", TextOrNull(Device)},
      {"manufacturer", TextOrNull(Manufacturer)},
      {"appVersion", AppVersion},
      {"buildNumber", BuildNumber},
      {"appVersionWithBuildNumber", AppVersionWithBuildNumber()},
      {"osVersion", TextOrNull(OsVersion)},
      {"jailbroken", Jailbroken},
      {"macAddress", MacAddress},
      {"imei", TextOrNull(Imei)},
      {"ipAddress", IpAddress},
      {"webUserAgent", TextOrNull(WebUserAgent)},
      {"iosVendorId", TextOrNull(IosVendorId)},
      {"iosAdvertisingId", TextOrNull(IosAdvertisingId)},
      {"androidId", TextOrNull(AndroidId)},
      {"androidAdvertisingId", TextOrNull(AndroidAdvertisingId)},
      {"pushToken", PushToken},
      {"country", TextOrNull(Country)},
      {"language", TextOrNull(Language)},
      {"utcOffset", UtcOffset},
      {"batteryLevel", BatteryLevel},
      {"deviceName", DeviceName},
      {"deviceType", DeviceType},
      {"graphicsMemorySize", GraphicsMemorySize},
      {"maxCubemapSize", MaxCubemapSize},
      {"maxTextureSize", MaxTextureSize},
      {"npotSupport", NpotSupport},
      {"operatingSystemFamily", OperatingSystemFamily},
      {"processorCount", ProcessorCount},
      {"processorFrequency", ProcessorFrequency},
      {"processorType", ProcessorType},
      {"supportedRenderTargetCount", SupportedRenderTargetCount},
      {"supports2DArrayTextures", Supports2DArrayTextures},
      {"supports32bitsIndexBuffer", Supports32bitsIndexBuffer},
      {"supports3DRenderTextures", Supports3DRenderTextures},
      {"supports3DTextures", Supports3DTextures},
      {"supportsAccelerometer", SupportsAccelerometer},
      {"supportsAudio", SupportsAudio},
      {"supportsVibration", SupportsVibration},
      {"systemMemorySize", SystemMemorySize},
      {"runtimeUniqueIdentifier", RuntimeUniqueIdentifier},
      {"installId", TextOrNull(InstallId)},
  });
}

DeviceInfoService::DeviceInfoService(INativeInterface& nativeInterface, Engine::Device& device) {
  ReadPluginMembers(nativeInterface.SystemInfo());
  info.UtcOffset = Core::LocalUtcOffset(Core::UtcNow()).ToString();
  info.MacAddress = MacAddressAmong(Engine::NetworkInterfaces());
  info.IpAddress = ProbeLocalAddress();
  info.AppVersion = device.AppVersion();
  info.BuildNumber = ReadBuildNumber(device);
  ReadEngineFacts(device);
}

std::string DeviceInfoService::MacAddressAmong(const std::vector<Engine::NetworkInterface>& interfaces) {
  for (const Engine::NetworkInterface& candidate : interfaces) {
    if (!candidate.isUp || candidate.isLoopback) continue;
    std::vector<std::string> pairs;
    for (const unsigned char byte : candidate.hardwareAddress) pairs.push_back(Core::ToText(byte, "X2"));
    const std::string address = Core::Join(pairs, ":");
    if (!address.empty() && !address.starts_with("00:00")) return address;
  }
  return "";
}

void DeviceInfoService::ReadPluginMembers(const Core::Value& systemInfo) {
  namespace Names = DeviceInfoFieldsNames;
  info.AndroidId = SystemInfoText(systemInfo, Names::AndroidId);
  info.AndroidAdvertisingId = SystemInfoText(systemInfo, Names::GoogleAdId);
  info.Platform = SystemInfoText(systemInfo, Names::Platform);
  info.Model = SystemInfoText(systemInfo, Names::Model);
  info.Hardware = SystemInfoText(systemInfo, Names::Hardware);
  info.Device = SystemInfoText(systemInfo, Names::Device);
  info.OsVersion = SystemInfoText(systemInfo, Names::OperatingSystem);
  info.WebUserAgent = SystemInfoText(systemInfo, Names::UserAgent);
  info.Country = SystemInfoText(systemInfo, Names::Country);
  info.Language = SystemInfoText(systemInfo, Names::Language);
  info.Manufacturer = SystemInfoText(systemInfo, Names::Manufacturer);
  info.InstallId = SystemInfoText(systemInfo, Names::InstallId);
  info.Jailbroken = systemInfo[Names::Jailbroken] == Core::Value(true);
}

void DeviceInfoService::ReadEngineFacts(Engine::Device& device) {
  const Engine::SystemFacts& facts = device.Facts();
  info.BatteryLevel = facts.batteryLevel;
  info.DeviceName = facts.deviceName;
  info.DeviceType = facts.deviceType;
  info.GraphicsMemorySize = facts.graphicsMemoryMegabytes;
  info.MaxCubemapSize = facts.maxCubemapSize;
  info.MaxTextureSize = facts.maxTextureSize;
  info.NpotSupport = facts.npotSupport;
  info.OperatingSystemFamily = facts.operatingSystemFamily;
  info.ProcessorCount = facts.processorCount;
  info.ProcessorFrequency = facts.processorMegahertz;
  info.ProcessorType = facts.processorType;
  info.SupportedRenderTargetCount = facts.renderTargetCount;
  info.Supports2DArrayTextures = facts.supports2DArrayTextures;
  info.Supports32bitsIndexBuffer = facts.supports32BitIndices;
  info.Supports3DRenderTextures = facts.supports3DRenderTextures;
  info.Supports3DTextures = facts.supports3DTextures;
  info.SupportsAccelerometer = facts.supportsAccelerometer;
  info.SupportsAudio = facts.supportsAudio;
  info.SupportsVibration = facts.supportsVibration;
  info.SystemMemorySize = facts.memoryMegabytes;
  info.RuntimeUniqueIdentifier = device.Id();
}

}  // namespace Plinth::Device
