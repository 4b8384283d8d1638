// The classes behind "slots/providers/providers.h". Only installers need them.
#pragma once

#include "slots/bets/bet_model.h"
#include "slots/big_win/models.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Services::Providers {

// Keeps the latest result along with the previous, the saved and the triggering one. The grid id
// and the game states are copies that can be set apart from the result, and they last until the
// next result overwrites them.
class SpinDataProvider final : public Core::Object, public ISpinDataProvider {
 public:
  SpinDataProvider(SpinResultReceivedSignal& received, SkipSpinResultReceivedAnalyticsSignal* uncounted);

  std::vector<std::int32_t> GetReelStops() const override { return current->ReelStops; }
  // A reference into the current result, not a copy: a change made through it alters that result
  // for whoever else holds it. It does not follow along when another result becomes current.
  SymbolGrid& GetReelGridSymbols() const override { return current->ReelGridSymbols; }
  // False before the first result.
  bool HasGameSpecificValue(std::string_view paramName) const override {
    return current && current->GameSpecificValues.Contains(paramName);
  }

  std::string CurrentReelGridId() const override { return reelGridId; }
  void SetCurrentReelGridId(std::string id) override { reelGridId = std::move(id); }
  std::string NextGameState() const override { return nextGameState; }
  void SetNextGameState(std::string state) override { nextGameState = std::move(state); }
  std::string GameState() const override { return gameState; }
  void SetGameState(std::string state) override { gameState = std::move(state); }
  std::string PreviousGameState() const override { return previousGameState; }
  void SetPreviousGameState(std::string state) override { previousGameState = std::move(state); }

  SpinResultPtr CurrentSpinResult() const override { return current; }
  SpinResultPtr SavedSpinResult() const override { return saved; }
  SpinResultPtr PreviousSpinResult() const override { return previous; }
  SpinResultPtr PreviousSpinResultFromFreeSpinsTrigger() const override { return freeSpinsTrigger; }

  // Copies the pointer and not the result, so later changes to the result show in the saved one
  // too.
  void SaveCurrentResult() override { saved = current; }
  // Only the pointer goes back. The grid id, the game states and the previous result stay as they
  // are, and with nothing saved the current result becomes empty.
  void RestoreSpinResultToSaved() override { current = saved; }

 private:
  void OnSpinResult(const SpinResultPtr& result);

  SpinResultPtr current;
  SpinResultPtr previous;
  SpinResultPtr freeSpinsTrigger;
  SpinResultPtr saved;
  std::string reelGridId = "BASEGAME";
  std::string nextGameState;
  std::string gameState = "BASEGAME";
  std::string previousGameState = "BASEGAME";
};

// Keeps the wins of the latest result, both as received and after post-processing, and sums them
// over a run of tumbling or free-spin results. The setters and the save and restore methods change
// single fields without recomputing the others, so after using them a caller must not expect
// lines, coordinates and totals to match.
class WinDataProvider final : public Core::Object, public IWinDataProvider {
 public:
  using IBigWinConfigModel = WinPresentation::Features::BigWin::IBigWinConfigModel;

  WinDataProvider(SpinResultReceivedSignal& received, SkipSpinResultReceivedAnalyticsSignal* uncounted,
                  IBetModel& bets, IBigWinConfigModel* bigWinConfig, const WinDataPostprocess* postprocess);

  std::int64_t TotalWin() const override { return totalWin; }
  // Also changes what HasBigWin and GetWinAsMultipleOfBet answer, but neither the accumulated sums
  // nor the lines.
  void SetTotalWin(std::int64_t win) override { totalWin = win; }
  std::int64_t SavedTotalWin() const override { return savedTotalWin; }
  void SetSavedTotalWin(std::int64_t win) override { savedTotalWin = win; }
  bool HasBigWin() const override;

  bool TumblingOcurrs() const override { return tumbling; }
  std::int64_t AcummulatedTumblingWin() const override { return accumulatedWin; }
  std::int64_t AnalyticsAccumulatedTumblingWin() const override { return analyticsAccumulatedWin; }
  // During a run this lasts only until the next result, which copies the whole accumulated sum
  // here again.
  void ResetAnalyticsAccumulatedTumblingWin() override { analyticsAccumulatedWin = 0; }

  // Refers to the member itself, whose contents the next result or a restore replaces. Copy the
  // lines to keep them longer.
  const std::vector<WinLineVO>& GetWinLines() const override { return winLines; }
  const std::vector<WinLineVO>& GetWinLinesBeforePostProcess() const override { return receivedWinLines; }
  std::int32_t GetWinLineCount() const override;
  const std::vector<GridCoord>& GetWinningCoordinates() const override { return winningCoordinates; }
  bool HasWin() const override { return !winLines.empty(); }
  float GetWinAsMultipleOfBet() const override;
  std::int32_t GetWinWaysTotal() const override;

  void SaveTotalWin();
  void SaveCurrentWinLines() { savedWinLines = winLines; }
  // Leaves the winning coordinates as they are, and raises no event.
  void RestoreSavedWinLines() { winLines = savedWinLines; }
  // Tells listeners to read again after a change that raised no event, such as
  // RestoreSavedWinLines.
  void UpdateSubscribers() { WinDataUpdated.Raise(); }

 private:
  void OnSpinResult(const SpinResultPtr& result);

  IBetModel& bets;
  // May be null; no win then counts as big.
  IBigWinConfigModel* bigWinConfig;
  // May be null; the lines are then used as received.
  const WinDataPostprocess* postprocess;
  std::vector<WinLineVO> receivedWinLines;
  std::vector<WinLineVO> winLines;
  std::vector<WinLineVO> savedWinLines;
  std::vector<GridCoord> winningCoordinates;
  std::int64_t totalWin = 0;
  std::int64_t savedTotalWin = 0;
  bool tumbling = false;
  std::int64_t accumulatedWin = 0;
  std::int64_t analyticsAccumulatedWin = 0;
};

// Computes the win afresh on each call from the objects it refers to, which must outlive it. The
// spin data and the free-spins model must both have handled the same result before the call, or
// the phase of one result would be combined with the win of another.
class SessionWinDataProvider final : public Core::Object, public ISessionWinDataProvider {
 public:
  SessionWinDataProvider(ISpinDataProvider& spinData, IFreeSpinsModel& freeSpins, ISpinService& spinService,
                         Features::CoinPixie::ICoinPixieAwardModel* freeTokens)
      : spinData(spinData), freeSpins(freeSpins), spinService(spinService), freeTokens(freeTokens) {}

  std::int64_t TotalSessionWin() const override;

 private:
  std::int64_t WinBeforeMultiplier() const;

  ISpinDataProvider& spinData;
  IFreeSpinsModel& freeSpins;
  ISpinService& spinService;
  // May be null, in which case the win is never multiplied.
  Features::CoinPixie::ICoinPixieAwardModel* freeTokens;
};

}  // namespace Qor::Slots::Services::Providers
