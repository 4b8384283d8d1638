#pragma once

#include "plinth/between/ease.h"
#include "slots/animation/ease_type.h"

namespace Qor::Slots::EaseMap {

// Throws std::out_of_range for a number that names no curve.
Between::EaseFunc EaseFunc(EaseType type);

}  // namespace Qor::Slots::EaseMap
