/*
 * Carries out the sequence steps that start, stop and restore the reels and choose their grid,
 * stops, replacements and motion. The simple tasks call their services and complete within
 * Execute. StopReelsSpinTask instead runs as a chain of events: an available multiplier is shown
 * and dismissed, then the stop is requested, and the task completes when the scheduler reports
 * that the reels are done.
 */
#include "slots/reels/reel_tasks.h"

#include "core/numbers.h"
#include "slots/reels/symbol_combinations.h"

namespace Qor::Slots::Reels::Tasks {

void StartReelsSpinTask::Execute() {
  if (freeSpinsKeypad != nullptr) freeSpinsKeypad->DisableSpinButton();
  scheduler.Start();
  // Completes while the reels are still spinning, so the following tasks run during the spin.
  Complete();
}

StopReelsSpinTask::StopReelsSpinTask(ISpinScheduler& scheduler, ISpinDataProvider& spinData,
                                     IBetModel& betModel, Audio::IAudioSources& audioSources,
                                     Core::SignalBus& bus, CoinPixie::ICoinPixieAwardModel* awardModel,
                                     CoinPixie::ICoinPixieTokenMultiplierPresenter* multiplierPresenter,
                                     CoinPixie::ICoinPixieAnalyticsService* analytics)
    : scheduler(scheduler),
      spinData(spinData),
      betModel(betModel),
      audioSources(audioSources),
      bus(bus),
      awardModel(awardModel),
      multiplierPresenter(multiplierPresenter),
      analytics(analytics) {}

// Clearing first drops a subscription left from an earlier run of the same task.
void StopReelsSpinTask::Execute() {
  currentStep.Clear();
  if (awardModel && awardModel->IsCPXMultiplierAwardAvailable()) {
    PresentMultiplier();
  } else {
    StopReels();
  }
}

void StopReelsSpinTask::PresentMultiplier() {
  const int multiplier = awardModel->MultiplierValue();
  const std::int64_t win = spinData.CurrentSpinResult()->WinData.TotalWin;
  bus.Fire(CoinPixie::CoinPixieAwardMultipierSignal{multiplier, win});
  // Subscribed before the sequence starts, so a presenter that finishes within the call is not
  // missed.
  multiplierPresenter->EntryPresenterSequenceComplete.Add(&currentStep, [this] { DismissMultiplier(); });
  multiplierPresenter->ExecuteCoinPixieMultiplierEntrySequence();
  analytics->FireGloamCofferMultiplierShown(betModel.CurrentTotalBet(), win, multiplier,
                                            Core::SaturatingMultiply(win, multiplier));
  // The music comes back when the multiplier slams into the win.
  audioSources.AnimationDrivenSoundMusic().Pause();
  audioSources.AnimationDrivenSoundSecondaryMusic().Pause();
  audioSources.Music().Pause();
}

void StopReelsSpinTask::DismissMultiplier() {
  currentStep.Clear();
  multiplierPresenter->ExitPresenterSequenceComplete.Add(&currentStep, [this] { StopReels(); });
  multiplierPresenter->ExecuteCoinPixieExitSequence();
}

void StopReelsSpinTask::StopReels() {
  currentStep.Clear();
  // Subscribed before the request, since the scheduler might complete at once.
  scheduler.Completed.Add(&currentStep, [this] { OnReelsStopped(); });
  scheduler.RequestStop(*spinData.CurrentSpinResult());
}

// The subscription goes before Complete, so the end of a later spin cannot complete this task
// again.
void StopReelsSpinTask::OnReelsStopped() {
  currentStep.Clear();
  Complete();
}

void WaitForReelEventTask::Wait() {
  IReelSpinEventDispatcher& reel = gridState.GetReelSpinEvents(reelIndex);
  CompleteOn(phase == ReelAnimationPhase::REEL_STOP ? reel.SpinCompleted : reel.BounceBackStarted);
}

void SelectReelGridTask::Execute() {
  reelsModel.SetReelGridId(GridId());
  Complete();
}

SetReelStopsTask::SetReelStopsTask(const std::string& stops, ISpinDataProvider& spinData)
    : stops(Utils::ParseIndexList(stops, Core::EmptyParts::Drop)), spinData(spinData) {}

// Reels past the end of the list keep the stops of the result, and an empty list changes nothing.
void SetReelStopsTask::Execute() {
  for (int reel = 0; reel < Core::Count(stops); ++reel) {
    spinData.CurrentSpinResult()->OverrideReelStop(reel, Core::At(stops, reel));
  }
  Complete();
}

SetDefaultReelsPositionTask::SetDefaultReelsPositionTask(const std::string& defaultStops,
                                                         IReelsModel& reelsModel)
    : defaultStops(Utils::ParseIndexList(defaultStops)), reelsModel(reelsModel) {}

void SetDefaultReelsPositionTask::Execute() {
  reelsModel.SetDefaultReelStops(defaultStops);
  Complete();
}

// The reels are put on their stops first. The visible tiles are then rebuilt, if asked for, from
// the same list.
void RestoreReelsFromSavedReelsTask::Execute() {
  const std::vector<int> stops = spinData.SavedSpinResult()->ReelStops;
  scheduler.ForceReelStops(stops);
  if (shouldRebuildVisibleTiles) scheduler.RestoreTilesModel(stops);
  Complete();
}

void SetReelReplacementsTask::Execute() {
  replacements.SetReelReplacements(substitutions.GetReelReplacements());
  // Must come before the new spin substitutions are set, or it would clear them too.
  replacements.ClearSubstitutionSymbols();
  replacements.SetSpinSubstitution(substitutions.GetSpinSubstitutions());
  Complete();
}

// Completes even when the set is already current and nothing changes.
void SetReelAnimationConfigStringTask::Execute() {
  changer.ChangeAnimationConfig(setName);
  Complete();
}

}  // namespace Qor::Slots::Reels::Tasks
