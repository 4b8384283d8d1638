#include "plinth/device/device_tasks.h"

#include "plinth/device/device_info.h"
#include "plinth/device/native_interface.h"
#include "plinth/device/network_devices_service.h"

namespace Plinth::Device {

void SendDeviceInfoToWeftTask::Execute() {
  TimedAbstractTask::Execute();
  networkDevicesService.RegisterDevice(deviceInfoService.GetDeviceInfo(),
                                       {this, &TimedAbstractTask::Complete});
}

void EnableGuestModeIfNeededTask::Execute() {
  TimedAbstractTask::Execute();
  if (nativeInterface.ShouldEnableGuestMode()) nativeInterface.EnableGuestMode();
  Complete();
}

}  // namespace Plinth::Device
