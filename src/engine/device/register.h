#pragma once

#include "engine/device/device.h"

namespace Core {
class Container;
}

namespace Engine {

// Creates the Device, which the container then owns, and binds it and each of its services.
Device& InstallDevice(Core::Container& container, DeviceOptions options);

}  // namespace Engine
