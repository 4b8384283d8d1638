/*
 * Picks a starting bet by turning money amounts into levels and then applying one level to the bet
 * model. Execute loads the coin values and asks for the player's preferred bet; the reply leads
 * either to the bucket route or to the legacy route, and then completes the task. An amount forced
 * by the host takes a third route, which does not complete anything. All three end in ApplyLevel,
 * which respects the maximum bet, aligns the base bet with the bet zone and tells the host the
 * result.
 */
#include "slots/bets/default_bet.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::Bets {
namespace {

using Plinth::Logger::QorLog;

constexpr double kDefaultShareOfBalance = 0.0375;

// Picks the highest balance step that is reached: a balance of 250,000 gives a minimum of 5,000.
// Below 1,000 the result is 0, which no total undercuts, so no raise follows.
std::int64_t MinimumBetFor(std::int64_t balance) {
  if (balance >= 100'000'000) return 500'000;
  if (balance >= 10'000'000) return 50'000;
  if (balance >= 1'000'000) return 15'000;
  if (balance >= 100'000) return 5'000;
  return balance >= 1'000 ? 1'000 : 0;
}

}  // namespace

// The zone model is kept only if the flag is present and true; later code tests betUp alone to
// know whether the game has zones.
LoadAvailableCoinValuesTask::LoadAvailableCoinValuesTask(
    IBetModel& bets, IAvailableCoinValuesConfigVO& config,
    Qor::Services::NetworkServices::IBalanceModel& balance,
    const Modules::Games::PublishBetConfiguration& publishConfiguration,
    Services::BetConfig::IUserPreferredBet& preferredBet, IBetUpModel* betUp,
    Core::Named<const bool*, "HasBetUp"> hasBetUp)
    : bets(bets),
      config(config),
      balance(balance),
      publishConfiguration(publishConfiguration),
      preferredBet(preferredBet),
      betUp(hasBetUp.value && *hasBetUp.value ? betUp : nullptr) {
  preferredBet.OnForceSetBetAmount.Add(this, &LoadAvailableCoinValuesTask::OnForceSetBetAmount);
}

void LoadAvailableCoinValuesTask::Execute() {
  // The list has to be in place first: levels index into it, and the bet model throws on a coin
  // value outside it. The base bet comes next because levels are compared by total bet.
  bets.SetAvailableCoinValues(config.GetCoinValues());
  if (config.ShouldUseConfiguredBaseBet()) bets.SetCurrentBaseBet(config.GetConfiguredBaseBet());
  preferredBet.FetchUserPreferredBets({this, &LoadAvailableCoinValuesTask::OnBetsFetched});
  bets.DefaultBet = bets.CurrentTotalBet();
}

void LoadAvailableCoinValuesTask::OnBetsFetched(std::optional<std::int32_t> balanceBucket,
                                                std::int64_t lastBet) {
  // A missing bucket, or one below -1, means the legacy choice.
  if (balanceBucket && *balanceBucket >= -1) {
    ChoosePreferredBet(*balanceBucket, lastBet);
  } else {
    ChooseLegacyBet(lastBet);
  }
  Complete();
}

void LoadAvailableCoinValuesTask::OnForceSetBetAmount(std::int64_t amount, bool equalOrGreater,
                                                      const std::string& featureId) {
  // With totals of 50, 100, 250 and 500, a forced 300 becomes 500 if equalOrGreater is set and 250
  // if not.
  ApplyLevel(equalOrGreater ? LowestLevelReaching(amount) : HighestLevelWithin(static_cast<double>(amount)));
  bets.DefaultBetReason = featureId;
  bets.DefaultBet = bets.CurrentTotalBet();
}

void LoadAvailableCoinValuesTask::ChoosePreferredBet(std::int32_t balanceBucket, std::int64_t lastBet) {
  const std::int32_t lastLevel = HighestLevelWithin(static_cast<double>(lastBet));
  // Bucket -1 moves the last bet up one level, 0 leaves it and 1 moves it down one; from 2 upwards
  // it is left alone as well.
  const std::int32_t delta = balanceBucket <= 1 ? -balanceBucket : 0;
  QorLog::LogDebug("UserBetConfig : By User Bucket, betIndex = {0} + {1}", lastLevel, delta);

  // The shift and the chance can leave the list at either end, so the level is clamped before
  // RaiseToMinimumBet looks up its total. That call may itself go one past the end, hence the
  // second limit.
  const std::int32_t raised = std::clamp(RaiseByChance(lastLevel + delta), 0, LastLevel());
  const std::int32_t level = std::min(RaiseToMinimumBet(raised), LastLevel());
  QorLog::LogDebug("UserBetConfig : CheckForMaximumBetExceeded, betIndex = {0}", level);
  ApplyLevel(level);
  bets.DefaultBet = bets.CurrentTotalBet();
}

std::int32_t LoadAvailableCoinValuesTask::RaiseByChance(std::int32_t level) {
  // Without percentages from the host, 20 and 8 apply: a draw below 0.20 keeps the level, one from
  // 0.20 to below 0.28 adds one, and the rest add two. The result is not limited here; the caller
  // clamps it.
  const auto percentages = preferredBet.GetBetIndexPercentage().value_or(std::vector{20, 8});
  const float chanceToKeep = static_cast<float>(Core::At(percentages, 0)) / 100;
  const float chanceOfOneUp = static_cast<float>(Core::At(percentages, 1)) / 100;
  QorLog::LogDebug("UserBetConfig : Chance for bet level increment {0}, {1}", chanceToKeep, chanceOfOneUp);

  const float draw = Core::SharedRandom().Range(0.0f, 1.0f);
  if (draw < chanceToKeep) {
    bets.DefaultBetReason = "lastbet";
  } else if (draw < chanceToKeep + chanceOfOneUp) {
    bets.DefaultBetReason = "lastbet+1";
    level += 1;
  } else {
    bets.DefaultBetReason = "lastbet+2";
    level += 2;
  }
  QorLog::LogDebug("UserBetConfig : Chance for bet level increment {0}, betIndex = {1}", draw, level);
  return level;
}

// May go one past the last level.
std::int32_t LoadAvailableCoinValuesTask::RaiseToMinimumBet(std::int32_t level) const {
  const std::int64_t minimum = MinimumBetFor(balance.Balance());
  if (TotalAt(level) >= minimum) return level;
  // The highest level within the minimum usually falls just short of it, so the next one up is
  // taken. For a minimum of 1,000 and totals of 400, 800 and 1,600, level 1 becomes level 2.
  level = HighestLevelWithin(static_cast<double>(minimum));
  if (TotalAt(level) < minimum) ++level;
  QorLog::LogDebug("UserBetConfig : ForceBetToMinimumThreshold, betInex = {0}", level);
  return level;
}

void LoadAvailableCoinValuesTask::ChooseLegacyBet(std::int64_t lastBet) {
  QorLog::LogDebug("UserBetConfig : Legacy Bet");
  const double shareOfBalance = static_cast<double>(balance.Balance()) * kDefaultShareOfBalance;
  // A last bet of at least 1 is used as it is; otherwise the share of the balance decides. A
  // balance of 10,000 gives 375, which selects 250 from totals of 50, 100, 250 and 500.
  ApplyLevel(HighestLevelWithin(lastBet >= 1 ? static_cast<double>(lastBet) : shareOfBalance));
  bets.DefaultBetReason = "balance 3.75";
}

void LoadAvailableCoinValuesTask::ApplyLevel(std::int32_t level) {
  const auto setHighestWithin = [this](std::int64_t amount) {
    bets.SetCurrentCoinValue(CoinValueAt(HighestLevelWithin(static_cast<double>(amount))));
  };
  const std::int32_t wanted = CoinValueAt(level);
  // Asked anew after each change, as a bet zone may have brought another base bet.
  const auto wantedTotal = [&] { return std::int64_t{wanted} * bets.CurrentBaseBet(); };

  // With coin values 1, 2, 5 and 10, a base bet of 50 and a maximum of 300, a wanted 10 would
  // total 500, so 5 is set for a total of 250.
  if (bets.HasMaxBet() && wantedTotal() > bets.GetMaxBet()) {
    setHighestWithin(bets.GetMaxBet());
  } else {
    bets.SetCurrentCoinValue(wanted);
  }
  // Here the level's default bet acts as a floor and the maximum bet as a ceiling: a wanted total
  // of 300, a default of 500 and a maximum of 400 give 400.
  const bool followsPlayerLevel = bets.HasMaxBet() && bets.IsLevelUp();
  if (followsPlayerLevel) {
    setHighestWithin(std::min(bets.GetMaxBet(), std::max(bets.GetLevelDefaultBet(), wantedTotal())));
  }
  if (betUp) {
    // Done last, since the zone depends on the coin value finally chosen.
    bets.SetCurrentBaseBet(
        Core::Saturate<std::int32_t>(betUp->GetBaseBetForMultiplier(bets.CurrentCoinValue())));
  }
  PublishConfiguration(followsPlayerLevel ? bets.CurrentCoinValue() : wanted);
}

// The host is told total bets in a game with bet zones, and bare coin values in any other.
void LoadAvailableCoinValuesTask::PublishConfiguration(std::int32_t currentCoinValue) {
  std::vector<std::int32_t> affordable = bets.AvailableCoinValues();
  // Erasing keeps the order, so front and back are the lowest and highest values left. The single
  // 0 keeps both calls valid when nothing is left.
  std::erase_if(affordable, [this](std::int32_t value) { return value > balance.Balance(); });
  if (affordable.empty()) affordable = {0};
  const auto amountOf = [this](std::int32_t value) { return betUp ? TotalOf(value) : value; };
  try {
    publishConfiguration(amountOf(affordable.front()), amountOf(currentCoinValue),
                         amountOf(affordable.back()), bets.AvailableCoinValues(), bets.CurrentBaseBet(),
                         betUp != nullptr);
  } catch (const std::exception& error) {
    // A failure in the host's handler is logged and goes no further, so OnBetsFetched still
    // reaches Complete.
    QorLog::LogError("LoadAvailableCoinValues Exception while firing :{0} Exception:{1}",
                     Core::FullName(typeid(publishConfiguration)), error.what());
  }
}

// Walks up until a total exceeds the amount, then steps back one. If even the first total is too
// high the result is level 0, not -1. Relies on totals that ascend with the level.
std::int32_t LoadAvailableCoinValuesTask::HighestLevelWithin(double amount) const {
  std::int32_t level = 0;
  while (level <= LastLevel() && static_cast<double>(TotalAt(level)) <= amount) ++level;
  return LimitToMaxBet(std::max(level - 1, 0));
}

// Stops at the last level when no total reaches the amount.
std::int32_t LoadAvailableCoinValuesTask::LowestLevelReaching(std::int64_t amount) const {
  std::int32_t level = 0;
  while (level < LastLevel() && TotalAt(level) < amount) ++level;
  return LimitToMaxBet(level);
}

// Never falls to the first level: when no other fits, the level stays.
std::int32_t LoadAvailableCoinValuesTask::LimitToMaxBet(std::int32_t level) const {
  // The limit applies only while level-up is on. If the maximum bet is still 0, no positive total
  // fits and the level is returned unchanged.
  if (!bets.IsLevelUp()) return level;
  for (std::int32_t lower = level; lower >= 1; --lower) {
    if (TotalAt(lower) <= bets.GetMaxBet()) return lower;
  }
  return level;
}

std::int32_t LoadAvailableCoinValuesTask::LastLevel() const {
  // Throwing here keeps an empty list from yielding -1 as a level.
  if (bets.AvailableCoinValues().empty()) throw std::logic_error("The game has no coin values");
  return Core::Count(bets.AvailableCoinValues()) - 1;
}

std::int32_t LoadAvailableCoinValuesTask::CoinValueAt(std::int32_t level) const {
  return Core::At(bets.AvailableCoinValues(), level);
}

// With zones, the base bet is that of the zone holding this coin value, which need not be the
// current one. Totals of different levels can therefore rest on different base bets.
std::int64_t LoadAvailableCoinValuesTask::TotalOf(std::int32_t coinValue) const {
  return Core::SaturatingMultiply(coinValue,
                                  betUp ? betUp->GetBaseBetForMultiplier(coinValue) : bets.CurrentBaseBet());
}

}  // namespace Qor::Slots::Bets
