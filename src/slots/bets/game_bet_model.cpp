/*
 * Keeps the current coin value and base bet, and tells listeners when they change. The constructor
 * copies the host's starting state and then subscribes to the signals that replace it. Changes of
 * coin value, whether set directly or by a step, pass through SetCurrentCoinValue, which accepts
 * only listed values. Both it and SetCurrentBaseBet finish in AnnounceChange, which also reports
 * when the next step up would break the maximum bet.
 */
#include "slots/bets/game_bet_model.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "host/game_signals.h"

namespace Qor::Slots::Bets {

BetModel::BetModel(const Modules::Games::PublishBetLevelChangedEvent& publishBetLevel,
                   Qor::Services::LevelProgression::IUserLevelProgressionModel& level,
                   Core::SignalBus& signals, Modules::Games::IBigWinMomentModel* bigWinMoment,
                   Modules::FeatureEvent::IGameDependencyDataModel& dependencies)
    : publishBetLevel(publishBetLevel),
      dependencies(dependencies),
      isBigWin(bigWinMoment && bigWinMoment->IsFeatureEnabled()),
      isLevelUp(level.IsFeatureEnabled()) {
  // The signal is followed only if the host already gives a positive maximum at construction.
  // Otherwise maxBet stays 0, which HasMaxBet reads as no maximum, unless SetLevelBets is called
  // directly.
  if (level.CurrentMaxBet() > 0) {
    SetLevelBets(level.CurrentMaxBet(), level.CurrentDefaultBet());
    signals.Subscribe<Modules::Games::SetUnlockedMaxBetSignal>(
        this, [this](const auto& signal) { SetLevelBets(signal.MaxBet, signal.LevelDefaultBet); });
  }
  if (dependencies.IsCustomEventEnabled()) {
    const auto event =
        dependencies.CustomInfoForSpinRequest().value_or(Modules::FeatureEvent::CustomEventBetInfo());
    SetCustomEventData(event.EventName, event.EventKey, event.IsCustomLongTermEnabled);
  }
  SetActiveEventsData(dependencies.ActiveEventsMap().value_or(TextMap()));
  SetActiveFeaturesData(dependencies.ActiveFeaturesMap().value_or(TextMap()));
  FollowHost(signals);
}

void BetModel::FollowHost(Core::SignalBus& signals) {
  using namespace Modules::Games;
  signals.Subscribe<SetIsBigWinEnabledSignal>(this,
                                              [this](const auto& signal) { SetBigWin(signal._isBigWin); });
  signals.Subscribe<SetIsLevelUpEnabledSignal>(
      this, [this](const auto& signal) { SetIsLevelUp(signal._isLevelUp); });
  signals.Subscribe<SetCustomEventDataSignal>(this, [this](const auto& signal) {
    SetCustomEventData(signal.CustomEventName, signal.CustomEventKey, signal.IsCustomLongTermEnabled);
  });
  signals.Subscribe<SetActiveEventDataSignal>(
      this, [this](const auto& signal) { SetActiveEventsData(signal.ActiveEventsMap); });
  signals.Subscribe<SetActiveFeaturesDataSignal>(
      this, [this](const auto& signal) { SetActiveFeaturesData(signal.ActiveFeaturesMap); });
}

void BetModel::SetAvailableCoinValues(std::vector<std::int32_t> values) {
  coinValues = std::move(values);
  // Zero means that no coin value has been chosen yet. A value chosen earlier is kept even if the
  // new list lacks it; ValueAfter copes with that case.
  if (coinValue == 0 && !coinValues.empty()) SetCurrentCoinValue(coinValues.front());
}

void BetModel::SetCurrentCoinValue(std::int32_t value) {
  // The check comes before the assignment, so a rejected value leaves the bet unchanged and raises
  // nothing.
  if (std::ranges::count(coinValues, value) == 0) {
    std::string message = "The coin value be one of the following: ";
    for (const std::int32_t available : coinValues) message += Core::ToText(available) + " , ";
    throw InvalidCoinValueIndexException(message);
  }
  coinValue = value;
  AnnounceChange();
}

void BetModel::SetCurrentBaseBet(std::int32_t value) {
  baseBet = value;
  AnnounceChange();
}

std::int32_t BetModel::BetInflationMultiplier() const {
  // The field starts at 0, so without this floor a multiplier nobody has set would read as 0
  // instead of 1.
  return std::max(inflationMultiplier, 1);
}

void BetModel::SetLevelBets(std::int64_t newMaxBet, std::int64_t newLevelDefaultBet) {
  maxBet = newMaxBet;
  levelDefaultBet = newLevelDefaultBet;
  // Only Updated is raised; the check for MaxBetReached waits for the next change of coin value or
  // base bet.
  Updated.Raise();
}

void BetModel::SetCustomEventData(std::string eventName, std::string eventKey, bool isCustomLongTermEnabled) {
  CustomEventName = std::move(eventName);
  CustomEventKey = std::move(eventKey);
  IsCustomLongTermEnabled = isCustomLongTermEnabled;
  // The flag is read from the host's model and not derived from the arguments, so a name and key
  // alone do not turn it on.
  isCustomEvent = dependencies.IsCustomEventEnabled();
}

std::optional<std::int32_t> BetModel::ValueAfter(std::int32_t step) const {
  const auto current = std::ranges::find(coinValues, coinValue);
  // For a value outside the list, -1 makes a step of 1 land on the first entry, while a step of -1
  // gives -2 and so no value.
  const std::ptrdiff_t position = current == coinValues.end() ? -1 : current - coinValues.begin();
  if (!Core::HasIndex(coinValues, position + step)) return std::nullopt;
  return Core::At(coinValues, position + step);
}

void BetModel::StepBy(std::int32_t step) {
  const std::optional<std::int32_t> value = ValueAfter(step);
  // At either end of the list the bet stays put and the host hears nothing.
  if (!value) return;
  SetCurrentCoinValue(*value);
  publishBetLevel(CurrentTotalBet(), coinValue);
}

void BetModel::AnnounceChange() {
  Updated.Raise();
  // Checked after the Updated listeners have run, so it sees what they changed. With a base bet of
  // 50, a next coin value of 10 and a maximum of 400, the next total of 500 raises the event.
  if (HasMaxBet() && maxBet < NextIncreaseBetValue()) MaxBetReached.Raise();
}

}  // namespace Qor::Slots::Bets
