#pragma once

#include <vector>

#include "slots/multiplier/multiplier_model.h"
#include "slots/spin/data.h"

namespace Qor::Slots {

// Chooses the multiplier symbols that are animated with a win.
class IAnimateMultiplierPM {
 public:
  virtual ~IAnimateMultiplierPM() = default;
  virtual std::vector<GridCoord> GetMultipliers(
      const GameFeatures::Multiplier::IMultiplierModel& multiplierModel) const = 0;
};

}  // namespace Qor::Slots
