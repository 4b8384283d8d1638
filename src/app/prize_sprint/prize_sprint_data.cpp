/*
 * Holds the larger pieces of the tournament's records: it builds them, registers the installer's
 * settings, and turns loosely typed input such as places and tier texts into checked values. The
 * constructors only move their arguments into place and check nothing. In particular the reward
 * total is handed in beside the rows, so whoever builds a model must work it out from the same
 * rows, as TotalRewardsOf does.
 */
#include "app/prize_sprint/prize_sprint_data.h"

#include <cmath>

#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Modules::PrizeSprint {

PrizeSprintDataModel::PrizeSprintDataModel(std::string id, TrophyTier trophyTier, bool trophyPlus,
                                           std::vector<RankedUserDataModel> rankedUsers,
                                           std::vector<RewardInfoDataModel> rewards,
                                           std::int64_t totalRewards, bool resultsPending, std::string status)
    : id(std::move(id)),
      trophyTier(trophyTier),
      trophyPlus(trophyPlus),
      rankedUsers(std::move(rankedUsers)),
      rewards(std::move(rewards)),
      totalRewards(totalRewards),
      resultsPending(resultsPending),
      status(std::move(status)) {}

// Flags are refused before any conversion is tried. A real number must be whole, so 3.0 goes on to
// the conversion and 3.5 names no place; a text skips that test and rests on TryInt32 alone.
std::optional<std::int32_t> PlaceOf(const Core::Value& position) {
  if (position.IsBool()) return std::nullopt;
  if (position.IsNumber() && !position.IsInteger()) {
    const std::optional<double> real = position.TryDouble();
    if (!real || *real != std::trunc(*real)) return std::nullopt;
  }
  return position.TryInt32();
}

std::int64_t TotalRewardsOf(const std::vector<RewardInfoDataModel>& rewards) {
  std::int64_t total = 0;
  for (const RewardInfoDataModel& row : rewards) {
    // Both ends count, so ranks 4 to 10 are 7 places, and at 500 chips each the row adds 3500.
    // Widening before the subtraction keeps the count from overflowing 32 bits.
    const std::int64_t places = static_cast<std::int64_t>(row.RankTo) - row.RankFrom + 1;
    total = Core::SaturatingAdd(total, Core::SaturatingMultiply(row.ChipReward, places));
  }
  return total;
}

ResultDataModel::ResultDataModel(std::string id, std::string assignedId, Core::DateTime serverDate,
                                 Core::DateTime assignationDate, Core::DateTime expirationDate,
                                 Core::DateTime updatedDate, std::int32_t rank, std::int64_t chipReward,
                                 std::int32_t medallionReward, std::string tier)
    : id(std::move(id)),
      assignedId(std::move(assignedId)),
      serverDate(serverDate),
      assignationDate(assignationDate),
      expirationDate(expirationDate),
      updatedDate(updatedDate),
      rank(rank),
      chipReward(chipReward),
      medallionReward(medallionReward),
      tier(std::move(tier)) {}

void PrizeSprintInstallerConfig::Describe(Core::TypeTable<PrizeSprintInstallerConfig>& type) {
  using Self = PrizeSprintInstallerConfig;
  type.Field("RightWidgetId", &Self::RightWidgetId)
      .Field("LeftWidgetId", &Self::LeftWidgetId)
      .Field("WinnerPopupId", &Self::WinnerPopupId)
      .Field("UpdateRateInMs", &Self::UpdateRateInMs)
      .Field("UnlockLevel", &Self::UnlockLevel)
      .Field("ImageFolderName", &Self::ImageFolderName)
      .Field("LastResultsCountKey", &Self::LastResultsCountKey)
      .Field("FirstPrizeSprintIdKey", &Self::FirstPrizeSprintIdKey)
      .Field("TierKey", &Self::TierKey)
      .Field("TierPlusKey", &Self::TierPlusKey);
}

// The result does not say whether a "+" was there, so the caller has to read that mark from the
// text itself. "platinum+" matches nothing and gives Unknown.
TrophyTier GetTrophyTier(const std::string& text) {
  if (text == "bronze" || text == "bronze+") return TrophyTier::Bronze;
  if (text == "silver" || text == "silver+") return TrophyTier::Silver;
  if (text == "gold" || text == "gold+") return TrophyTier::Gold;
  if (text == "platinum") return TrophyTier::Platinum;
  return TrophyTier::Unknown;
}

std::string TierTitle(TrophyTier tier, bool plus) {
  return Core::ToUpper(Core::EnumName(tier)) + (plus ? "+" : "");
}

}  // namespace Qor::Modules::PrizeSprint
