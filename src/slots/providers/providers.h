// What the rest of the kit reads instead of spin replies. A provider subscribes to the results when it is
// made, so whoever is given one finds it up to date in a handler of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Services::Providers {

// The game states start as "BASEGAME". Before the first result the results are empty, and the operations
// that read the current one throw.
class ISpinDataProvider {
 public:
  virtual ~ISpinDataProvider() = default;

  virtual std::vector<std::int32_t> GetReelStops() const = 0;
  // The current result's own grid.
  virtual SymbolGrid& GetReelGridSymbols() const = 0;
  // Also true for a key whose value is null.
  virtual bool HasGameSpecificValue(std::string_view paramName) const = 0;

  virtual std::string CurrentReelGridId() const = 0;
  virtual void SetCurrentReelGridId(std::string id) = 0;
  virtual std::string NextGameState() const = 0;
  virtual void SetNextGameState(std::string state) = 0;
  virtual std::string GameState() const = 0;
  virtual void SetGameState(std::string state) = 0;
  virtual std::string PreviousGameState() const = 0;
  virtual void SetPreviousGameState(std::string state) = 0;

  virtual SpinResultPtr CurrentSpinResult() const = 0;
  virtual SpinResultPtr SavedSpinResult() const = 0;
  virtual SpinResultPtr PreviousSpinResult() const = 0;
  // The last base-game result with BonusTriggered.
  virtual SpinResultPtr PreviousSpinResultFromFreeSpinsTrigger() const = 0;

  virtual void SaveCurrentResult() = 0;
  // Raises no event.
  virtual void RestoreSpinResultToSaved() = 0;

  Core::Event<> SpinDataUpdated;
};

// The wins of the current result. Lines are those left by the game's WinDataPostprocess.
class IWinDataProvider {
 public:
  virtual ~IWinDataProvider() = default;

  virtual std::int64_t TotalWin() const = 0;
  virtual void SetTotalWin(std::int64_t win) = 0;
  virtual std::int64_t SavedTotalWin() const = 0;
  virtual void SetSavedTotalWin(std::int64_t win) = 0;
  // The win reaches the first big-win tier.
  virtual bool HasBigWin() const = 0;

  virtual bool TumblingOcurrs() const = 0;
  // The sum over the present run of tumbling and free-spin results.
  virtual std::int64_t AcummulatedTumblingWin() const = 0;
  // The same, but kept after the run until it is reset.
  virtual std::int64_t AnalyticsAccumulatedTumblingWin() const = 0;
  virtual void ResetAnalyticsAccumulatedTumblingWin() = 0;

  virtual const std::vector<WinLineVO>& GetWinLines() const = 0;
  virtual const std::vector<WinLineVO>& GetWinLinesBeforePostProcess() const = 0;
  virtual std::int32_t GetWinLineCount() const = 0;
  virtual const std::vector<GridCoord>& GetWinningCoordinates() const = 0;
  // There are lines, whatever the total.
  virtual bool HasWin() const = 0;
  virtual float GetWinAsMultipleOfBet() const = 0;
  virtual std::int32_t GetWinWaysTotal() const = 0;

  Core::Event<> WinDataUpdated;
};

class ISessionWinDataProvider {
 public:
  virtual ~ISessionWinDataProvider() = default;
  // The whole cascade's or the whole free-spins round's win when one ends, else the current result's; times
  // the free-token multiplier.
  virtual std::int64_t TotalSessionWin() const = 0;
};

// A game may bind this to change the win lines before they are shown.
struct WinDataPostprocess : Core::Callback<std::vector<WinLineVO>(const std::vector<WinLineVO>&)> {
  using Callback::Callback;
};

namespace SpinDataProviderDelegates {
struct SaveCurrentResult : Core::Action<> {
  using Callback::Callback;
};
}  // namespace SpinDataProviderDelegates

namespace WinDataProviderDelegates {
struct SaveCurrentWinLines : Core::Action<> {
  using Callback::Callback;
};
struct RestoreSavedWinLines : Core::Action<> {
  using Callback::Callback;
};
struct SaveTotalWin : Core::Action<> {
  using Callback::Callback;
};
}  // namespace WinDataProviderDelegates

}  // namespace Qor::Slots::Services::Providers

namespace Qor::Slots {
using Services::Providers::ISessionWinDataProvider;
using Services::Providers::ISpinDataProvider;
using Services::Providers::IWinDataProvider;
}  // namespace Qor::Slots
