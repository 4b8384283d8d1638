/*
 * Runs the multiplier award: the presenter passes commands to its view and the view's events on to
 * its own listeners. A signal with the factor opens the view before a sequence plays in it. The
 * task starts the slam, changes the win box at the impact and completes when the slam is over.
 */
#include "slots/coin_pixie/multiplier.h"

#include "core/numbers.h"

namespace Qor::Slots::Features::CoinPixie {

CoinPixieTokenMultiplierPresenter::CoinPixieTokenMultiplierPresenter(Core::SignalBus& bus) {
  bus.Subscribe<CoinPixieAwardMultipierSignal>(
      this, &CoinPixieTokenMultiplierPresenter::CoinPixieMultiplierEventHandler);
}

void CoinPixieTokenMultiplierPresenter::RegisterView(ICoinPixieTokenMultipierView& multiplierView) {
  view = multiplierView;
  // Listeners attach to the presenter, so they need not know the view or wait for its
  // registration.
  view->EntryViewSequenceComplete.Add(this, [this] { EntryPresenterSequenceComplete.Raise(); });
  view->ExitViewSequenceComplete.Add(this, [this] { ExitPresenterSequenceComplete.Raise(); });
  view->SlamViewSequenceOnEnter.Add(this, [this] { SlamPresenterSequenceOnEnter.Raise(); });
  view->SlamViewSequenceComplete.Add(this, [this] { SlamPresenterSequenceComplete.Raise(); });
}

void CoinPixieTokenMultiplierPresenter::CoinPixieMultiplierEventHandler(
    const CoinPixieAwardMultipierSignal& signal) {
  if (view) view->ShowAwardMultipier(signal.Multipier);
}

void CoinPixieTokenMultiplierPresenter::ExecuteCoinPixieMultiplierEntrySequence() {
  if (view) return view->ExecuteCoinPixieMultiplierEntrySequence();
  // Nothing will play, so the end is reported here, or a listener would wait for good.
  EntryPresenterSequenceComplete.Raise();
}

void CoinPixieTokenMultiplierPresenter::ExecuteCoinPixieExitSequence() {
  if (view) return view->ExecuteCoinPixieExitSequence();
  ExitPresenterSequenceComplete.Raise();
}

void CoinPixieTokenMultiplierPresenter::ExecuteMultiplierSlamSequence() {
  if (view) return view->ExecuteMultiplierSlamSequence();
  // Same order as with a view: the impact, then the end, so the win box changes before the task
  // completes.
  SlamPresenterSequenceOnEnter.Raise();
  SlamPresenterSequenceComplete.Raise();
}

void UpdateMultiplierWinAmountTask::Wait() {
  // This query also reads the factor that OnSlam uses.
  if (!awardModel.IsCPXMultiplierAwardAvailable()) return Complete();
  // Both listeners go in before the slam starts, since without a view its events are raised inside
  // the call.
  CompleteOn(presenter.SlamPresenterSequenceComplete);
  presenter.SlamPresenterSequenceOnEnter.Add(&run, [this] { OnSlam(); });
  presenter.ExecuteMultiplierSlamSequence();
}

void UpdateMultiplierWinAmountTask::OnSlam() {
  // TotalWin is the win before the factor: 500 with a factor of 3 shows 1500.
  if (winBox)
    winBox->ShowWinAmount(Core::SaturatingMultiply(winData.TotalWin(), awardModel.MultiplierValue()));
  // The sound resumes at the impact, not at the end, and without a win box too.
  audioSources.AnimationDrivenSoundMusic().UnPause();
  audioSources.AnimationDrivenSoundSecondaryMusic().UnPause();
  audioSources.Music().UnPause();
}

}  // namespace Qor::Slots::Features::CoinPixie
