#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// What is known about the machine. The graphics figures are those that the renderer asks of any device.
struct SystemFacts {
  std::string deviceName;
  std::string deviceType = "Desktop";
  std::string manufacturer;
  std::string model;
  std::string hardware;
  std::string operatingSystem;
  std::string operatingSystemFamily = "Linux";
  // From the locale: "en" and "US" when it names none.
  std::string language;
  std::string country;
  // 0 to 1, or -1 when unknown.
  double batteryLevel = -1;

  std::string processorType;
  std::int32_t processorCount = 0;
  std::int32_t processorMegahertz = 0;
  std::int32_t memoryMegabytes = 0;

  std::int32_t graphicsMemoryMegabytes = 0;
  std::int32_t maxTextureSize = 4096;
  std::int32_t maxCubemapSize = 0;
  std::int32_t renderTargetCount = 1;
  std::string npotSupport = "Full";
  bool supports2DArrayTextures = false;
  bool supports32BitIndices = true;
  bool supports3DRenderTextures = false;
  bool supports3DTextures = false;
  bool supportsAccelerometer = false;
  bool supportsAudio = true;
  bool supportsVibration = false;
};

SystemFacts ReadSystemFacts();

// The memory that this process occupies.
std::int64_t ResidentKilobytes();

}  // namespace Engine
