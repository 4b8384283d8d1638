/*
 * Turns spin results into the data that the rest of the kit reads. Two of the classes each
 * subscribe one handler to the received signal, and to the uncounted one when it is given, so both
 * kinds of result are treated alike. A handler copies what it needs out of the result and raises
 * its update event last, so that listeners find every field already changed. The third class has
 * no handler and works out the session's win when asked.
 */
#include "slots/providers/data_providers.h"

#include "core/numbers.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Services::Providers {

SpinDataProvider::SpinDataProvider(SpinResultReceivedSignal& received,
                                   SkipSpinResultReceivedAnalyticsSignal* uncounted) {
  received.Event.Add(this, &SpinDataProvider::OnSpinResult);
  if (uncounted) uncounted->Event.Add(this, &SpinDataProvider::OnSpinResult);
}

void SpinDataProvider::OnSpinResult(const SpinResultPtr& result) {
  previous = std::exchange(current, result);
  // A retrigger inside a round has another game state, so it does not replace the result that
  // began the round.
  if (result->BonusTriggered && result->GameState == "BASEGAME") freeSpinsTrigger = result;
  Log::INFO("Spin Result Received {0}", *result);
  reelGridId = result->ReelGridId;
  nextGameState = result->NextGameState;
  // The old value is the provider's own state, so one set through SetGameState is what becomes the
  // previous state here.
  previousGameState = std::exchange(gameState, result->GameState);
  SpinDataUpdated.Raise();
}

WinDataProvider::WinDataProvider(SpinResultReceivedSignal& received,
                                 SkipSpinResultReceivedAnalyticsSignal* uncounted, IBetModel& bets,
                                 IBigWinConfigModel* bigWinConfig, const WinDataPostprocess* postprocess)
    : bets(bets), bigWinConfig(bigWinConfig), postprocess(postprocess) {
  received.Event.Add(this, &WinDataProvider::OnSpinResult);
  if (uncounted) uncounted->Event.Add(this, &WinDataProvider::OnSpinResult);
}

bool WinDataProvider::HasBigWin() const {
  if (!bigWinConfig || bigWinConfig->BigWinTiers().empty()) return false;
  return GetWinAsMultipleOfBet() >= static_cast<float>(bigWinConfig->BigWinTiers().front().Value);
}

std::int32_t WinDataProvider::GetWinLineCount() const {
  return Core::Count(winLines);
}

float WinDataProvider::GetWinAsMultipleOfBet() const {
  // Converted before dividing to keep the fraction: a win of 75 at a bet of 50 gives 1.5.
  return static_cast<float>(totalWin) / static_cast<float>(bets.CurrentTotalBet());
}

std::int32_t WinDataProvider::GetWinWaysTotal() const {
  std::int64_t ways = 0;
  for (const WinLineVO& line : winLines) ways += line.Ways;
  return Core::Saturate<std::int32_t>(ways);
}

void WinDataProvider::SaveTotalWin() {
  savedTotalWin = totalWin;
  Log::DEBUG("Saving Total Win : {0}", savedTotalWin);
}

void WinDataProvider::OnSpinResult(const SpinResultPtr& result) {
  totalWin = result->WinData.TotalWin;
  receivedWinLines = result->WinData.WinLines;
  winLines = postprocess ? (*postprocess)(receivedWinLines) : receivedWinLines;
  tumbling = result->WinData.TumblingOccurs;
  // Free-spin wins of 100 and 50 bring both sums to 150. A base-game result without tumbling then
  // sets the first to 0 and leaves the analytics sum at 150.
  if (tumbling || result->GameState == "FREESPINS") {
    accumulatedWin = Core::SaturatingAdd(accumulatedWin, totalWin);
    analyticsAccumulatedWin = accumulatedWin;
  } else {
    accumulatedWin = 0;
  }
  // Taken from the lines left after post-processing, so cells removed there are not reported as
  // winning.
  winningCoordinates = Data::DistinctCoordinates(winLines);
  WinDataUpdated.Raise();
}

std::int64_t SessionWinDataProvider::TotalSessionWin() const {
  const std::int64_t win = WinBeforeMultiplier();
  if (!freeTokens || !freeTokens->IsCPXMultiplierAwardAvailable()) return win;
  return Core::SaturatingMultiply(win, freeTokens->MultiplierValue());
}

std::int64_t SessionWinDataProvider::WinBeforeMultiplier() const {
  const GameSessionPtr session = spinService.GetCurrentGameSession();
  // A tumbling session is asked first, so its win is used even when the result also ends a round
  // of free spins.
  if (session && session->TumblingOccurs) return session->GameSessionWin;
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!freeSpins.IsExitingFreeSpins()) return result->WinData.TotalWin;
  if (!result->GameSpecificValues.Contains(FreespinsValues::runningTotalWin)) {
    throw std::out_of_range(Core::Format("The spin result has no \"{0}\"", FreespinsValues::runningTotalWin));
  }
  return result->GetGameSpecificValue<std::int64_t>(FreespinsValues::runningTotalWin);
}

}  // namespace Qor::Slots::Services::Providers
