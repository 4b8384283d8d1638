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

// The path of the current time, which anyone may ask for, without signing.
inline constexpr std::string_view kSignedTimePath = "/facebook/rest/api/liveOps/currenttime";
// The time in seconds since 1970, as text with a decimal point, and its RSA signature with SHA-1.
Reply SignedTime(const Clock& clock, const std::string& signingKey);
// A medallion spent opens a drop; a reward closes one.
std::int64_t ApplyGildedEngineChange(Services& services, const BalanceChange& change);

}  // namespace Backend
