#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/ordered_map.h"
#include "core/value.h"

namespace Qor::Slots::Features::CoinPixie {

CORE_ENUM(WinType, eNone, eSmallWin_1, eSmallWin_2, eMidWin, eBigWin);

// In multiples of the total bet; the largest 32-bit number stands for no upper bound.
struct WinRangeHolder {
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// Whether the free-token feature is on for this game, and how its awards are tuned.
class ICoinPixieConfigModel {
 public:
  // By the number of awards, a weight for each position.
  using FakeOutWeights = Core::OrderedMap<std::string, std::vector<std::int32_t>>;
  using WinCategories = Core::OrderedMap<WinType, WinRangeHolder>;

  virtual ~ICoinPixieConfigModel() = default;

  // Can switch the feature off, but never on against the feature configuration.
  virtual void CoinPixieEnabled(bool enable) = 0;
  virtual bool IsCoinPixieEnabled() const = 0;

  virtual void PopulateFakeOutData(FakeOutWeights weights) = 0;
  virtual void PopulateRewardsWinCategroy(const Core::Value& configs) = 0;
  virtual const FakeOutWeights& FakeOutWeightage() const = 0;
  virtual const WinCategories& RewardsWinCategory() const = 0;
};

}  // namespace Qor::Slots::Features::CoinPixie
