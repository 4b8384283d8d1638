/*
 * Divides the spin's win, together with any extra feature win, by the total bet and compares the
 * result with two neighbouring tiers.
 */
#include "slots/big_win/metrics.h"

#include "core/numbers.h"
#include "slots/big_win/models.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

Modules::Games::BigWinType MetricsCalculateObsoleteBigWinType::CalculateBigWinType(
    const WinDataVO& winData, IBetModel& betModel, Core::Container& resolver,
    std::int64_t additionalFeatureWin) const {
  using Modules::Games::BigWinType;
  const auto& config = resolver.Resolve<IBigWinConfigModel>();
  const float multiple = static_cast<float>(Core::SaturatingAdd(additionalFeatureWin, winData.TotalWin)) /
                         static_cast<float>(betModel.CurrentTotalBet());
  const auto reaches = [&](std::int32_t tier) {
    const auto& tiers = config.BigWinTiers();
    return Core::HasIndex(tiers, tier) && multiple >= static_cast<float>(tiers[tier].Value);
  };
  // The higher tier is asked first, since a huge win passes both. With bounds 30 and 50, 45 gives
  // BigWin, 50 HugeWin.
  if (reaches(config.BigWinTierIndex() + 1)) return BigWinType::HugeWin;
  return reaches(config.BigWinTierIndex()) ? BigWinType::BigWin : BigWinType::None;
}

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
