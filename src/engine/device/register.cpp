/*
 * Builds the device and binds it, together with the services it holds as members, so that other
 * code can get each from the container. The bindings refer to parts of that one device.
 */
#include "engine/device/register.h"

#include "core/container.h"

namespace Engine {

Device& InstallDevice(Core::Container& container, DeviceOptions options) {
  const Core::Own<Device> device = Core::Make<Device>(std::move(options));
  // The local handle ends with this function, so the container's hold is what keeps the returned
  // reference valid.
  container.Keep(device);
  container.BindInstance(*device);
  container.BindInstance(device->preferences);
  container.BindInstance(device->crashReporter);
  container.BindInstance(device->plugin);
  container.BindInstance(device->store);
  container.BindInstance(device->socialSignIn);
  container.BindInstance(device->reviewPrompt);
  container.BindInstance(device->dynamicLinks);
  container.BindInstance(device->supportDesk);
  container.BindInstance(device->notifications);
  container.BindInstance(device->marketing);
  return *device;
}

}  // namespace Engine
