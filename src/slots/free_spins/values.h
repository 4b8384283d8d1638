#pragma once

#include <stdexcept>
#include <string_view>

#include "core/format.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots::GameFeatures::Freespins {

// A game-specific value of the latest result. It may be null; when there is no such entry, this throws.
inline Core::Value RequiredEntry(const IFreeSpinsModel& model, std::string_view key) {
  const Core::Value values = model.GameSpecificValues();
  if (!values.Contains(key)) throw std::out_of_range(Core::Format("The spin result has no \"{0}\"", key));
  return values[key];
}

}  // namespace Qor::Slots::GameFeatures::Freespins
