#pragma once

#include "core/runtime.h"
#include "engine/math.h"

namespace Engine {

// The pull on the device, in g. A desktop has no such sensor, so it stays zero unless a test sets it.
struct Accelerometer {
  static Accelerometer& Current() { return Core::Runtime::Current().Local<Accelerometer>(); }

  Vec3 acceleration{0};
};

}  // namespace Engine
