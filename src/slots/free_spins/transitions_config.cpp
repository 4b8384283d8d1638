/*
 * Binds the free spins settings to their field names and turns a win into the index of its outro
 * tier. The tier search relies on the bounds standing in ascending order.
 */
#include "slots/free_spins/transitions_config.h"

#include <algorithm>

#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::Freespins {

void FreeSpinsOutroTiersConfigVO::Describe(Core::TypeTable<FreeSpinsOutroTiersConfigVO>& type) {
  type.Field("tiers", &FreeSpinsOutroTiersConfigVO::tiers);
}

int FreeSpinsOutroTiersConfigVO::GetTierBasedOnWinDividedByBet(std::int64_t totalBet,
                                                               std::int64_t win) const {
  // Returned before the search, since with bounds -1, 0, 5 a multiple of 0 would reach index 1
  // instead of the first tier.
  if (win == 0) return 0;
  // A bet of 0 or less skips the division and is logged below.
  const float multiple = totalBet > 0 ? static_cast<float>(win) / static_cast<float>(totalBet) : 0;
  // Searching from the end finds the highest bound not above the multiple. With bounds -1, 0, 5,
  // 10, a win of 700 at a bet of 100 gives 7, which passes over 10 and stops at 5, so the result
  // is index 2.
  const auto reached =
      std::find_if(tiers.rbegin(), tiers.rend(), [multiple](float tier) { return tier <= multiple; });
  if (totalBet <= 0 || reached == tiers.rend()) {
    Log::ERROR("No free spins outro tier fits a win of {0} at a bet of {1}", win, totalBet);
    return 0;
  }
  // Looks the bound up again from the front to get a forward index; of equal bounds, the first
  // counts.
  return static_cast<int>(std::ranges::find(tiers, *reached) - tiers.begin());
}

void FreeSpinsTransitionsConfigVO::Describe(Core::TypeTable<FreeSpinsTransitionsConfigVO>& type) {
  using Self = FreeSpinsTransitionsConfigVO;
  type.Field("freeSpinsIntroPrefab", &Self::freeSpinsIntroPrefab)
      .Field("freeSpinsPopupIntroMusic", &Self::freeSpinsPopupIntroMusic)
      .Field("freeSpinsIntroTime", &Self::freeSpinsIntroTime)
      .Field("FreeSpinsOutroPrefab", &Self::FreeSpinsOutroPrefab)
      .Field("freeSpinsPopupOutroMusic", &Self::freeSpinsPopupOutroMusic)
      .Field("FreeSpinsOutroTime", &Self::FreeSpinsOutroTime)
      .Field("freeSpinsRetriggerPrefab", &Self::freeSpinsRetriggerPrefab)
      .Field("freeSpinsRetriggerTime", &Self::freeSpinsRetriggerTime)
      .Field("freeSpinsTriggeredMusic", &Self::freeSpinsTriggeredMusic)
      .Field("FreeSpinsOutroTiersConfig", &Self::FreeSpinsOutroTiersConfig)
      .Field("LastFreeSpin", &Self::LastFreeSpin)
      .Field("sfx", &Self::sfx);
}

}  // namespace Qor::Slots::GameFeatures::Freespins
