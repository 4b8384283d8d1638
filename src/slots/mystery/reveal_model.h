#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "slots/game_states/names.h"

namespace Qor::Slots::GameFeatures::Mystery {

// Where the mystery symbols stand in each game mode.
class IMysteryRevealModel {
 public:
  // Under the keys "reel1", "reel2" and so on.
  using IndexesByReel = Core::OrderedMap<std::string, std::vector<std::int32_t>>;

  virtual ~IMysteryRevealModel() = default;

  virtual void Populate(const IndexesByReel& mysteryReelIndexes, GameStates::GameModeEnum gameMode) = 0;
  virtual bool Contains(GameStates::GameModeEnum gameMode, std::int32_t reel, std::int32_t index) const = 0;
};

}  // namespace Qor::Slots::GameFeatures::Mystery
