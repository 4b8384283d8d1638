#include "plinth/device/keep_alive_service.h"

#include "core/timer.h"
#include "engine/device/device.h"

namespace Plinth::Device {

void KeepAliveService::SetKeepAlive(bool value) {
  if (value == keepAlive) return;
  keepAlive = value;
  if (keepAlive) {
    delayedCall.Cancel();
    device.SetKeepAwake(true);
  } else {
    delayedCall = Core::After(0, {this, [this] { device.SetKeepAwake(false); }}, Core::Clock::Real);
  }
}

}  // namespace Plinth::Device
