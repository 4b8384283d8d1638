#pragma once

#include <string>

#include "core/callback.h"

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

}  // namespace Plinth::Device
