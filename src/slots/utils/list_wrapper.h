#pragma once

#include <string>
#include <vector>

namespace Qor::Slots::Tiles {
struct MechanimTileAnimationEventPayload;
}

namespace Qor::Slots::Utils {

// A list as an authored field or a task's parameter.
template <class T>
using ListWrapper = std::vector<T>;

using IntList = ListWrapper<int>;
using StringList = ListWrapper<std::string>;
using AnimationPayloadList = ListWrapper<Tiles::MechanimTileAnimationEventPayload>;

}  // namespace Qor::Slots::Utils
