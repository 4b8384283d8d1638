/*
 * Declares the bet state that the rest of a game reads through IBetModel. The total bet is not
 * stored but worked out from coin value and base bet on each call, so it cannot lag behind either.
 * The setters for host state are public on the class so that signal handlers and the constructor
 * share them. Those for the big-win and level-up flags, event data and feature map raise no
 * Updated, so readers have to ask again.
 */
#pragma once

#include "core/signal_bus.h"
#include "host/game_features.h"
#include "host/level_progression.h"
#include "slots/bets/bet_model.h"

namespace Qor::Slots::Bets {

// Starts from what the host's models say, and follows the host's signals from then on.
class BetModel final : public Core::Object, public IBetModel {
 public:
  // Only bigWinMoment may be null, which counts as the feature being off. The dependencies model
  // is kept by reference and must outlive this object.
  BetModel(const Modules::Games::PublishBetLevelChangedEvent& publishBetLevel,
           Qor::Services::LevelProgression::IUserLevelProgressionModel& level, Core::SignalBus& signals,
           Modules::Games::IBigWinMomentModel* bigWinMoment,
           Modules::FeatureEvent::IGameDependencyDataModel& dependencies);

  const std::vector<std::int32_t>& AvailableCoinValues() const override { return coinValues; }
  void SetAvailableCoinValues(std::vector<std::int32_t> values) override;
  std::int32_t CurrentCoinValue() const override { return coinValue; }
  void SetCurrentCoinValue(std::int32_t value) override;
  std::int32_t CurrentBaseBet() const override { return baseBet; }
  void SetCurrentBaseBet(std::int32_t value) override;
  // At least 1, whatever was stored.
  std::int32_t BetInflationMultiplier() const override;
  void SetBetInflationMultiplier(std::int32_t value) override { inflationMultiplier = value; }
  std::int64_t CurrentTotalBet() const override { return TotalOf(coinValue); }

  bool HasMaxBet() const override { return maxBet > 0; }
  bool IsBigWin() const override { return isBigWin; }
  bool IsLevelUp() const override { return isLevelUp; }
  bool IsCustomEvent() const override { return isCustomEvent; }

  void IncreaseBet() override { StepBy(1); }
  void DecreaseBet() override { StepBy(-1); }
  // At the top of the list this is the current total, so a caller can compare it with
  // CurrentTotalBet to see whether a step is possible; the next line does the same at the bottom.
  std::int64_t NextIncreaseBetValue() const override { return TotalOf(ValueAfter(1).value_or(coinValue)); }
  std::int64_t NextDecreaseBetValue() const override { return TotalOf(ValueAfter(-1).value_or(coinValue)); }

  std::int64_t GetMaxBet() const override { return maxBet; }
  std::int64_t GetLevelDefaultBet() const override { return levelDefaultBet; }
  void SetLevelBets(std::int64_t newMaxBet, std::int64_t newLevelDefaultBet) override;

  const TextMap& ActiveFeaturesMap() const override { return activeFeatures; }

  void SetBigWin(bool enabled) { isBigWin = enabled; }
  void SetIsLevelUp(bool enabled) { isLevelUp = enabled; }
  void SetCustomEventData(std::string eventName, std::string eventKey, bool isCustomLongTermEnabled);
  void SetActiveEventsData(TextMap events) { ActiveEventsMap = std::move(events); }
  void SetActiveFeaturesData(TextMap features) { activeFeatures = std::move(features); }

 private:
  void FollowHost(Core::SignalBus& signals);
  // Widened before multiplying, since two 32-bit factors can overflow: 50,000 times 50,000 is
  // 2,500,000,000.
  std::int64_t TotalOf(std::int32_t value) const { return std::int64_t{value} * baseBet; }
  // A coin value that is not in the list counts as standing before its first entry.
  std::optional<std::int32_t> ValueAfter(std::int32_t step) const;
  void StepBy(std::int32_t step);
  void AnnounceChange();

  Modules::Games::PublishBetLevelChangedEvent publishBetLevel;
  Modules::FeatureEvent::IGameDependencyDataModel& dependencies;
  std::vector<std::int32_t> coinValues;
  // Zero until the first non-empty list arrives or a value is set.
  std::int32_t coinValue = 0;
  std::int32_t baseBet = 0;
  std::int32_t inflationMultiplier = 0;
  // Zero or less means that there is no maximum.
  std::int64_t maxBet = 0;
  std::int64_t levelDefaultBet = 0;
  // This flag and the next have no default here; the constructor's initialiser list must set them.
  bool isBigWin;
  bool isLevelUp;
  bool isCustomEvent = false;
  TextMap activeFeatures;
};

}  // namespace Qor::Slots::Bets
