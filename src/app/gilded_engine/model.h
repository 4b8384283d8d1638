// What the big-prize machine knows about itself: its level, from its progression, and the table of its ten
// levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "core/object.h"

namespace Plinth::Progressions {
class IProgressionsModel;
}

namespace Qor::Modules::GildedEngine {

// One level of the machine. Both arrays are by result index; index 5 is the jackpot, whose amount comes from
// its claim.
struct GildedEngineConfig {
  std::int32_t ArtTier = 1;
  std::array<std::int32_t, 6> Rewards{};
  std::array<float, 6> Chances{};
};

inline constexpr std::int32_t kMachineLevels = 10;

// Level n is entry n - 1.
const std::array<GildedEngineConfig, kMachineLevels>& MachineLevelTable();

class IGildedEngineModel {
 public:
  virtual ~IGildedEngineModel() = default;

  virtual const GildedEngineConfig& CurrentMachineConfig() const = 0;
  // Read only after a level-up.
  virtual const GildedEngineConfig& PreviousMachineConfig() const = 0;
  virtual std::string GldnFTUENotificationKey() const = 0;
  // 1 without a progression.
  virtual std::int32_t MachineLevel() const = 0;
  virtual bool HasReachedMaxLevel() const = 0;
  // From 0 to 1.
  virtual float LevelProgress() const = 0;
  virtual bool JustLeveledUp() const = 0;
  virtual void SetJustLeveledUp(bool value) = 0;
  virtual std::int32_t PreviousArtTier() const = 0;
  virtual const std::string& MedallionPrefabName() const = 0;

  // An empty name when there is none.
  std::string LastJackpotWinner;
  std::int64_t LastJackpotReward = 0;
  Core::DateTime LastJackpotWinTime;
};

class GildedEngineModel final : public Core::Object, public IGildedEngineModel {
 public:
  GildedEngineModel(std::string progressionName, std::string levelUpPrefix, std::string medallionPrefabName,
                    Plinth::Progressions::IProgressionsModel& progressionModel);

  const GildedEngineConfig& CurrentMachineConfig() const override;
  const GildedEngineConfig& PreviousMachineConfig() const override;
  std::string GldnFTUENotificationKey() const override;
  std::int32_t MachineLevel() const override;
  bool HasReachedMaxLevel() const override;
  float LevelProgress() const override;
  bool JustLeveledUp() const override { return justLeveledUp; }
  void SetJustLeveledUp(bool value) override { justLeveledUp = value; }
  std::int32_t PreviousArtTier() const override;
  const std::string& MedallionPrefabName() const override { return medallionPrefabName; }

 private:
  // Levels outside the table read its nearest end.
  static const GildedEngineConfig& ConfigOfLevel(std::int32_t level);

  std::string gldnProgression;
  std::string gldnLevelUpPrefix;
  std::string medallionPrefabName;
  Plinth::Progressions::IProgressionsModel& progressionModel;
  bool justLeveledUp = false;
};

}  // namespace Qor::Modules::GildedEngine
