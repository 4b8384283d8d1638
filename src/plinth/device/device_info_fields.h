#pragma once

// The members that the plugin's system information may have.
namespace Plinth::Device::DeviceInfoFieldsNames {

inline constexpr char Platform[] = "platform";
inline constexpr char Model[] = "model";
inline constexpr char Hardware[] = "hardware";
inline constexpr char Device[] = "device";
inline constexpr char Manufacturer[] = "manufacturer";
inline constexpr char AppVersion[] = "appVersion";
inline constexpr char OsVersion[] = "osVersion";
inline constexpr char Jailbroken[] = "isJailbroken";
inline constexpr char MacAddress[] = "macAddress";
inline constexpr char IpAddress[] = "ipAddress";
inline constexpr char UserAgent[] = "userAgent";
inline constexpr char IosVendorId[] = "vendorId";
inline constexpr char IosAdvertisingId[] = "idForAdvertising";
inline constexpr char GoogleAdId[] = "googleAdId";
inline constexpr char AndroidId[] = "androidId";
inline constexpr char AndroidAdvertisingId[] = "androidAdvertisingId";
inline constexpr char PushToken[] = "pushToken";
inline constexpr char Country[] = "country";
inline constexpr char Language[] = "language";
inline constexpr char UtcOffset[] = "utcOffset";
inline constexpr char BatteryLevel[] = "batteryLevel";
inline constexpr char DeviceName[] = "deviceName";
inline constexpr char DeviceType[] = "deviceType";
inline constexpr char GraphicsMemorySize[] = "graphicsMemorySize";
inline constexpr char MaxCubemapSize[] = "maxCubemapSize";
inline constexpr char MaxTextureSize[] = "maxTextureSize";
inline constexpr char NPOTSupport[] = "npotSupport";
inline constexpr char OperatingSystem[] = "operating_system";
inline constexpr char ProcessorCount[] = "processorCount";
inline constexpr char ProcessorFrequency[] = "processorFrequency";
inline constexpr char ProcessorType[] = "processorType";
inline constexpr char SupportedRenderTargetCount[] = "supportedRenderTargetCount";
inline constexpr char Supports2DArrayTextures[] = "supports2DArrayTextures";
inline constexpr char Supports32BitsIndexBuffer[] = "supports32BitsIndexBuffer";
inline constexpr char Supports3DRenderTextures[] = "supports3DRenderTextures";
inline constexpr char Supports3DTextures[] = "supports3DTextures";
inline constexpr char SupportsAccelerometer[] = "supportsAccelerometer";
inline constexpr char SupportsAudio[] = "supportsAudio";
inline constexpr char SupportsVibration[] = "supportsVibration";
inline constexpr char SystemMemorySize[] = "systemMemorySize";
inline constexpr char InstallId[] = "installId";

}  // namespace Plinth::Device::DeviceInfoFieldsNames
