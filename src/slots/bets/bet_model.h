#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/ordered_map.h"

namespace Qor::Slots::Bets {

class InvalidCoinValueIndexException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A game's bet: one of its coin values times the base bet. It also holds what every spin request carries.
class IBetModel {
 public:
  using TextMap = Core::OrderedMap<std::string, std::string>;

  virtual ~IBetModel() = default;

  // Ascending. Setting them selects the first when none is selected yet.
  virtual const std::vector<std::int32_t>& AvailableCoinValues() const = 0;
  virtual void SetAvailableCoinValues(std::vector<std::int32_t> values) = 0;
  virtual std::int32_t CurrentCoinValue() const = 0;
  // Throws InvalidCoinValueIndexException for a value that is not available.
  virtual void SetCurrentCoinValue(std::int32_t value) = 0;
  virtual std::int32_t CurrentBaseBet() const = 0;
  virtual void SetCurrentBaseBet(std::int32_t value) = 0;
  // Reads as at least 1.
  virtual std::int32_t BetInflationMultiplier() const = 0;
  virtual void SetBetInflationMultiplier(std::int32_t value) = 0;
  virtual std::int64_t CurrentTotalBet() const = 0;

  virtual bool HasMaxBet() const = 0;
  virtual bool IsBigWin() const = 0;
  virtual bool IsLevelUp() const = 0;
  virtual bool IsCustomEvent() const = 0;

  // Stepping does nothing at either end of the list, and does not look at the maximum bet.
  virtual void IncreaseBet() = 0;
  virtual void DecreaseBet() = 0;
  // The total bet after such a step.
  virtual std::int64_t NextIncreaseBetValue() const = 0;
  virtual std::int64_t NextDecreaseBetValue() const = 0;

  virtual std::int64_t GetMaxBet() const = 0;
  virtual std::int64_t GetLevelDefaultBet() const = 0;
  // A `maxBet` of 0 or less means none.
  virtual void SetLevelBets(std::int64_t maxBet, std::int64_t levelDefaultBet) = 0;

  virtual const TextMap& ActiveFeaturesMap() const = 0;

  // The total bet chosen when the game opened, and why.
  std::int64_t DefaultBet = 0;
  std::string DefaultBetReason;
  std::int64_t SlotBetCategory = 0;
  std::string CustomEventKey;
  std::string CustomEventName;
  bool IsCustomLongTermEnabled = false;
  TextMap ActiveEventsMap;
  // Stands in for the total bet during some features; 0 means none.
  std::int64_t CurrentTotalAverageBet = 0;

  // The coin value, the base bet or the level bets have been set.
  Core::Event<> Updated;
  // Follows a change that leaves no room for a step up within the maximum bet.
  Core::Event<> MaxBetReached;
};

}  // namespace Qor::Slots::Bets

namespace Qor::Slots {
using Bets::IBetModel;
}
