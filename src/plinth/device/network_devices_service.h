#pragma once

#include <string>

#include "core/callback.h"
#include "weft/client.h"
#include "weft/environment.h"

namespace Weft::SDK::devices {
class WeftDevices;
}

namespace Plinth::Device {

struct DeviceInfoModel;

// Makes this device known to the backend. The callbacks run whether or not that succeeds.
class INetworkDevicesService {
 public:
  virtual ~INetworkDevicesService() = default;

  virtual std::string DeviceId() const = 0;
  virtual void RegisterDevice(const DeviceInfoModel& deviceInfoModel, Core::Action<> callback) = 0;
  virtual void LinkDevice(const std::string& sessionToken, Core::Action<> callback) = 0;
  virtual bool Registered() const = 0;
};

// Repeats a failed registration every ten seconds until one succeeds. A failed link is not repeated.
class NetworkDevicesService final : public Core::Object, public INetworkDevicesService {
 public:
  static constexpr char AndroidIdPrefix[] = "ANDROID_ID:";
  static constexpr char IosVendorIdPrefix[] = "IOS_VENDOR_ID:";
  static constexpr char RuntimeDevicedPrefix[] = "UUID:";

  NetworkDevicesService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options);

  std::string DeviceId() const override;
  void RegisterDevice(const DeviceInfoModel& deviceInfoModel, Core::Action<> callback) override;
  void LinkDevice(const std::string& sessionToken, Core::Action<> callback) override;
  bool Registered() const override { return registered; }

 private:
  Core::Own<Weft::SDK::devices::WeftDevices> weftDevicesClient;
  bool registered = false;
};

}  // namespace Plinth::Device
