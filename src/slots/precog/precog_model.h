#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ordered_map.h"

namespace Qor::Slots::GameFeatures::Precog {

// The least that a spin must win to be of this type.
struct PrecogConfigurationWinTypeVO {
  // Symbol-combination patterns.
  std::vector<std::string> Combinations;
  std::int32_t MinTimesBet = 0;
  std::int32_t MinPayLines = 0;
  std::int32_t MinFreespinsWon = 0;
};

struct PrecogConfigurationVO {
  // By precog name.
  Core::OrderedMap<std::string, std::int32_t> PrecogSelectionWeights;
  std::int32_t WinTypeSelectionWeight = 0;
  PrecogConfigurationWinTypeVO WinType;
};

// Chooses how the reels' stop hints at the win that is about to show.
class IPrecogModel {
 public:
  virtual ~IPrecogModel() = default;

  // Empty when there is none.
  virtual std::string SelectedPrecog() const = 0;
  virtual void Configure(std::vector<PrecogConfigurationVO> precogConfigurations) = 0;
  virtual std::string SelectPrecog(float winTypeDiceRoll, float precogDiceRoll,
                                   const std::string& precogOverride) = 0;
};

}  // namespace Qor::Slots::GameFeatures::Precog
