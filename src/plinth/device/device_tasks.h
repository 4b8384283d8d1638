#pragma once

#include "plinth/orchestration/task.h"

namespace Plinth::Device {

class IDeviceInfoService;
class INativeInterface;
class INetworkDevicesService;

// Registers the device. It completes at the first reply, whatever that says.
class SendDeviceInfoToWeftTask final : public Orchestration::TimedAbstractTask {
 public:
  SendDeviceInfoToWeftTask(IDeviceInfoService& deviceInfoService,
                           INetworkDevicesService& networkDevicesService)
      : deviceInfoService(deviceInfoService), networkDevicesService(networkDevicesService) {}

  void Execute() override;

 private:
  IDeviceInfoService& deviceInfoService;
  INetworkDevicesService& networkDevicesService;
};

// Switches guest mode on when the native interface asks for it.
class EnableGuestModeIfNeededTask final : public Orchestration::TimedAbstractTask {
 public:
  explicit EnableGuestModeIfNeededTask(INativeInterface& nativeInterface)
      : nativeInterface(nativeInterface) {}

  void Execute() override;

 private:
  INativeInterface& nativeInterface;
};

}  // namespace Plinth::Device
