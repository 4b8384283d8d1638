/*
 * Turns calls from the game into toaster events for the views. Both presenters send their
 * free-games win through one helper, so the two strips get the same sum. The ways presenter also
 * subscribes itself to win lines and paylines in Init.
 */
#include "slots/toasters/presenters.h"

#include "slots/keypad/win_box.h"

namespace Qor::Slots::Keypad::Toasters {
namespace {

void ToastFreeGamesWin(IToasterEvents& toaster, const IWinDataProvider& wins,
                       const ISpinDataProvider& spinData) {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  // Without a result an empty value is looked up; if no total comes back, nothing is raised and
  // the strip keeps its message. A saved win of 500 and a running 200 raise 700.
  if (const auto total = ExpectRunningTotalWin(result ? result->GameSpecificValues : Core::Value())) {
    toaster.OnDisplayFreeGamesWin.Raise(wins.SavedTotalWin() + *total);
  }
}

}  // namespace

GameToasterPM::GameToasterPM(IWinDataProvider& wins, ISpinDataProvider& spinData, IBetModel& bets)
    : wins(wins), spinData(spinData) {
  bets.Updated.Add(this, &GameToasterPM::Clear);
}

void GameToasterPM::ShowFreeGamesWin() {
  ToastFreeGamesWin(*this, wins, spinData);
}

void WaysToasterPM::Init(
    WinPresentation::Features::WinLines::IWinLinesLoopPM& loopPresenter,
    WinPresentation::Features::WinLines::IPaylinesHighlightNotifier* paylinesHighlightNotifier) {
  loopPresenter.WinLinesStarted.Add(this, &WaysToasterPM::ShowWinline);
  // The notifier may be null; the strip then follows the win-line loop alone.
  if (paylinesHighlightNotifier != nullptr) {
    paylinesHighlightNotifier->PaylineHighlighted.Add(this, &WaysToasterPM::ShowPayLine);
  }
}

void WaysToasterPM::ShowFreeGamesWin() {
  ToastFreeGamesWin(*this, wins, spinData);
}

}  // namespace Qor::Slots::Keypad::Toasters
