/*
 * Answers what the machine pays and how far it has come by asking the progressions model for the
 * named progression on each call, so no level is stored here that could go stale. The level then
 * picks a row of a fixed table. A missing progression counts as level 1 with no progress, which
 * keeps the lookups valid before any progression exists.
 */
#include "app/gilded_engine/model.h"

#include <algorithm>

#include "core/text.h"
#include "plinth/progressions/progressions_model.h"

namespace Qor::Modules::GildedEngine {

// A row's place decides its level, the first being level 1, so inserting a row shifts all later
// levels. The table is built on the first call and lives until the program ends, so references to
// its rows stay valid.
const std::array<GildedEngineConfig, kMachineLevels>& MachineLevelTable() {
  constexpr float kJackpot = 0.0000143f;
  static const std::array<GildedEngineConfig, kMachineLevels> table{{
      {1, {2000, 500, 1000, 100, 10000, -1}, {0.30f, 0.25f, 0.35f, 0.05f, 0.05f, 0}},
      {2, {2000, 500, 1000, 100, 10000, -1}, {0.30f, 0.25f, 0.35f, 0.05f, 0.05f, kJackpot}},
      {2, {5000, 1000, 2000, 200, 20000, -1}, {0.26f, 0.25f, 0.28f, 0.15f, 0.06f, kJackpot}},
      {3, {5000, 1000, 2000, 500, 20000, -1}, {0.26f, 0.25f, 0.28f, 0.15f, 0.06f, kJackpot}},
      {3, {5000, 1500, 2000, 500, 20000, -1}, {0.26f, 0.25f, 0.28f, 0.15f, 0.06f, kJackpot}},
      {3, {5000, 1500, 3000, 500, 20000, -1}, {0.26f, 0.25f, 0.28f, 0.15f, 0.06f, kJackpot}},
      {3, {8000, 1500, 3000, 500, 20000, -1}, {0.26f, 0.25f, 0.28f, 0.15f, 0.06f, kJackpot}},
      {4, {10000, 2000, 5000, 1000, 100000, -1}, {0.27f, 0.25f, 0.29f, 0.15f, 0.04f, kJackpot}},
      {4, {10000, 2000, 5000, 1500, 100000, -1}, {0.27f, 0.25f, 0.28f, 0.15f, 0.05f, kJackpot}},
      {5, {10000, 3000, 5000, 1500, 100000, -1}, {0.27f, 0.25f, 0.28f, 0.15f, 0.05f, kJackpot}},
  }};
  return table;
}

GildedEngineModel::GildedEngineModel(std::string progressionName, std::string levelUpPrefix,
                                     std::string medallionPrefabName,
                                     Plinth::Progressions::IProgressionsModel& progressionModel)
    : gldnProgression(std::move(progressionName)),
      gldnLevelUpPrefix(std::move(levelUpPrefix)),
      medallionPrefabName(std::move(medallionPrefabName)),
      progressionModel(progressionModel) {}

// Clamping maps level 0 to the first row and anything past the end to the last.
const GildedEngineConfig& GildedEngineModel::ConfigOfLevel(std::int32_t level) {
  return MachineLevelTable()[static_cast<std::size_t>(std::clamp(level, 1, kMachineLevels) - 1)];
}

const GildedEngineConfig& GildedEngineModel::CurrentMachineConfig() const {
  return ConfigOfLevel(MachineLevel());
}

// At level 1 this asks for level 0 and gets level 1's row again.
const GildedEngineConfig& GildedEngineModel::PreviousMachineConfig() const {
  return ConfigOfLevel(MachineLevel() - 1);
}

std::string GildedEngineModel::GldnFTUENotificationKey() const {
  return gldnLevelUpPrefix + std::to_string(MachineLevel());
}

std::int32_t GildedEngineModel::MachineLevel() const {
  const auto progression = progressionModel.GetProgression(gldnProgression);
  return progression ? progression->Level : 1;
}

bool GildedEngineModel::HasReachedMaxLevel() const {
  const auto progression = progressionModel.GetProgression(gldnProgression);
  return progression && progression->IsLast;
}

// The percentage is stored as text; "45" becomes 0.45.
float GildedEngineModel::LevelProgress() const {
  const auto progression = progressionModel.GetProgression(gldnProgression);
  if (!progression) return 0;
  return static_cast<float>(Core::ParseDouble(progression->Percentage) / 100);
}

// Just after the step from level 7 to 8 this gives 3, while the current row already says 4.
std::int32_t GildedEngineModel::PreviousArtTier() const {
  return (justLeveledUp ? PreviousMachineConfig() : CurrentMachineConfig()).ArtTier;
}

}  // namespace Qor::Modules::GildedEngine
