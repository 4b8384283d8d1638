#pragma once

#include "core/container.h"
#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/spin/data.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

// Classifies a win for analytics by the big-win tiers, in games that have no win tiers.
class MetricsCalculateObsoleteBigWinType final : public Core::Object {
 public:
  Modules::Games::BigWinType CalculateBigWinType(const WinDataVO& winData, IBetModel& betModel,
                                                 Core::Container& resolver,
                                                 std::int64_t additionalFeatureWin) const;
};

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
