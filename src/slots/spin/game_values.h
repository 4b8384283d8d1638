// The common game-specific values as typed records. Each member has the name of its key.
#pragma once

#include <cstdint>
#include <optional>

#include "slots/rocket/rocket_data.h"

namespace Qor::Slots::Services::Data {

struct KelJSONGameValues {
  std::optional<std::int32_t> multiplier;
  std::optional<std::int32_t> freespins;
  std::optional<bool> hotMode;
  std::optional<std::int32_t> freespinsRemaining;
  std::optional<std::int64_t> runningTotalWin;
};

struct DefaultGameValues : KelJSONGameValues {
  std::optional<GameFeatures::Rocket::Data::RocketWildInfo> rocketWild;
};

}  // namespace Qor::Slots::Services::Data
