#pragma once

#include <optional>

#include "host/game_events.h"
#include "host/network_services.h"
#include "host/preferred_bet.h"
#include "slots/bets/bet_up.h"
#include "slots/bets/coin_values_config.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Bets {

// Loads the coin values into the bet model and chooses the bet that the player starts with. For as long as it
// lives, it also sets the amounts that the host forces. A level is an index into the coin values.
class LoadAvailableCoinValuesTask final : public Sequences::AbstractTask {
 public:
  LoadAvailableCoinValuesTask(IBetModel& bets, IAvailableCoinValuesConfigVO& config,
                              Qor::Services::NetworkServices::IBalanceModel& balance,
                              const Modules::Games::PublishBetConfiguration& publishConfiguration,
                              Services::BetConfig::IUserPreferredBet& preferredBet, IBetUpModel* betUp,
                              Core::Named<const bool*, "HasBetUp"> hasBetUp);

  void Execute() override;

 private:
  void OnBetsFetched(std::optional<std::int32_t> balanceBucket, std::int64_t lastBet);
  void OnForceSetBetAmount(std::int64_t amount, bool equalOrGreater, const std::string& featureId);

  void ChoosePreferredBet(std::int32_t balanceBucket, std::int64_t lastBet);
  std::int32_t RaiseByChance(std::int32_t level);
  std::int32_t RaiseToMinimumBet(std::int32_t level) const;
  void ChooseLegacyBet(std::int64_t lastBet);

  void ApplyLevel(std::int32_t level);
  void PublishConfiguration(std::int32_t currentCoinValue);

  std::int32_t HighestLevelWithin(double amount) const;
  std::int32_t LowestLevelReaching(std::int64_t amount) const;
  std::int32_t LimitToMaxBet(std::int32_t level) const;
  std::int32_t LastLevel() const;
  std::int32_t CoinValueAt(std::int32_t level) const;
  std::int64_t TotalAt(std::int32_t level) const { return TotalOf(CoinValueAt(level)); }
  std::int64_t TotalOf(std::int32_t coinValue) const;

  IBetModel& bets;
  IAvailableCoinValuesConfigVO& config;
  Qor::Services::NetworkServices::IBalanceModel& balance;
  Modules::Games::PublishBetConfiguration publishConfiguration;
  Services::BetConfig::IUserPreferredBet& preferredBet;
  // Null in a game without bet zones.
  IBetUpModel* betUp;
};

}  // namespace Qor::Slots::Bets
