/*
 * Keeps analytics apart from the presentation of awards: one call covers a multiplier, the other a
 * list of award values, and both carry the bet, the win and the coins gained.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace Qor::Slots::Features::CoinPixie {

// Reports the free-token awards that the player was shown.
class ICoinPixieAnalyticsService {
 public:
  virtual ~ICoinPixieAnalyticsService() = default;
  virtual void FireGloamCofferMultiplierShown(std::int64_t betValue, std::int64_t winAmount, int multiplier,
                                              std::int64_t coinsGained) = 0;
  virtual void FireGloamCofferRandomAwardShown(std::int64_t betValue, std::int64_t winAmount,
                                               const std::vector<std::int64_t>& awardValues,
                                               std::int64_t coinsGained) = 0;
};

}  // namespace Qor::Slots::Features::CoinPixie
