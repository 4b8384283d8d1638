// What the other routes ask of the big-prize machine's rules.
#pragma once

#include <cstdint>
#include <string>

#include "backend/router.h"

namespace Backend {

bool IsGildedEngineJackpot(const Services& services, const std::string& gameId);
Core::Value GildedEngineTiers(Services& services, bool withConfiguration);
// Pays the jackpot for a medallion that has been dropped.
Reply ClaimGildedEngineJackpot(Services& services, const Call& call);

bool IsGildedEngineChange(const BalanceChange& change);
// A medallion spent opens a drop; a reward closes one.
std::int64_t ApplyGildedEngineChange(Services& services, const BalanceChange& change);

}  // namespace Backend
