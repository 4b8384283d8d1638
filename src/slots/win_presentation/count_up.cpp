/*
 * Runs the win count-up: the amount climbs with the ticker while a sound chosen by the size of the
 * win plays. A start resets the state, subscribes to the ticker and picks the sound and length.
 * Ticks then move the amount until the time is up, and both that natural end and an abort go
 * through the same completion step. A target of zero doubles as the mark that nothing is being
 * counted.
 */
#include "slots/win_presentation/count_up.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::WinPresentation::Features::WinCountUp {

void WinCountUpRangeSoundVO::Describe(Core::TypeTable<WinCountUpRangeSoundVO>& type) {
  using Self = WinCountUpRangeSoundVO;
  type.Field("winRangeStart", &Self::WinRangeStart)
      .Field("audioClip", &Self::AudioClip)
      .Field("countUpTime", &Self::CountUpTime)
      .Field("isLoop", &Self::IsLoop);
}

void WinCountUpSettings::Describe(Core::TypeTable<WinCountUpSettings>& type) {
  using Self = WinCountUpSettings;
  type.Field("winCountUpTimeInSeconds", &Self::winCountUpTimeInSeconds)
      .Field("winCountUpTimeOffset", &Self::winCountUpTimeOffset)
      .Field("baseGameAutomaticAbortSound", &Self::baseGameAutomaticAbortSound)
      .Field("freeSpinsAutomaticAbortSound", &Self::freeSpinsAutomaticAbortSound)
      .Field("winCountUpRangeSounds", &Self::winCountUpRangeSounds)
      .Field("freeSpinsWinCountUpRangeSounds", &Self::freeSpinsWinCountUpRangeSounds);
}

const WinCountUpRangeSoundVO* FindRangeWithSound(const std::vector<WinCountUpRangeSoundVO>& ranges,
                                                 float win) {
  const WinCountUpRangeSoundVO* chosen = nullptr;
  for (const WinCountUpRangeSoundVO& range : ranges) {
    // Stopping here relies on ranges sorted by ascending start. With starts 0, 5 and 20, a win of
    // 7 picks the range at 5.
    if (range.WinRangeStart > win) break;
    chosen = &range;
  }
  // A chosen range without a clip gives null; the search doesn't fall back to a lower range.
  return chosen != nullptr && chosen->AudioClip ? chosen : nullptr;
}

void WinCountUpController::ExecuteWinCountUp(Core::Action<> onCompleted) {
  // Added before the start, because a zero win completes inside Execute and would otherwise miss
  // this callback.
  completed.Add(onCompleted);
  Execute(wins.TotalWin());
}

void WinCountUpController::Execute(std::int64_t targetValue) {
  target = targetValue;
  elapsedTime = 0;
  // Drops the subscription of a count-up still under way; with two, a tick would be counted twice.
  ticker.SecondsTicked.RemoveAll(this);
  model.SetCurrentCountUpWinAmount(0);
  if (target == 0) return ReportCompletion();
  ticker.SecondsTicked.Add(this, &WinCountUpController::OnTick);
  StartSound();
}

void WinCountUpController::StartSound() {
  const auto& ranges = spinData.GameState() == "FREESPINS" ? settings.freeSpinsWinCountUpRangeSounds
                                                           : settings.winCountUpRangeSounds;
  const WinCountUpRangeSoundVO* range = FindRangeWithSound(ranges, wins.GetWinAsMultipleOfBet());
  if (range == nullptr) return;
  totalTimeInSeconds = range->CountUpTime;
  if (range->IsLoop) {
    audioSource.PlayLoopSynced(range->AudioClip, sources.Music());
  } else {
    audioSource.PlayOneShot(range->AudioClip);
  }
}

void WinCountUpController::OnTick(float seconds) {
  if (target == 0) return;
  elapsedTime += seconds;
  if (totalTimeInSeconds <= elapsedTime) return CompleteCountUp();
  const double rollSeconds = totalTimeInSeconds - settings.winCountUpTimeOffset;
  // An offset as long as the whole count-up leaves no time to roll, so the full target shows at
  // once instead of dividing by zero.
  const double share = rollSeconds > 0 ? elapsedTime / rollSeconds : 1;
  // With a length of 5 s and an offset of 0.2 s, a target of 1000 stands at about 500 after 2.4 s.
  // From about 4.8 s the share exceeds 1 and the minimum holds it at 1000.
  model.SetCurrentCountUpWinAmount(
      std::min(target, Core::Saturate<std::int64_t>(share * static_cast<double>(target))));
}

void WinCountUpController::ShowTarget() {
  if (target == 0) return;
  // Moves the clock to the end of the roll, so later ticks keep the target on display and the
  // remaining offset still runs. The maximum keeps a clock that is already further on from going
  // back.
  elapsedTime = std::max(elapsedTime, totalTimeInSeconds - settings.winCountUpTimeOffset);
  model.SetCurrentCountUpWinAmount(target);
}

void WinCountUpController::Abort() {
  PlayAbortSound();
  CompleteCountUp();
}

void WinCountUpController::CompleteCountUp() {
  model.SetCurrentCountUpWinAmount(wins.TotalWin());
  // Cleared before completion is reported, so a listener that starts another count-up doesn't have
  // its new target wiped.
  target = 0;
  ticker.SecondsTicked.RemoveAll(this);
  const std::string state = spinData.GameState();
  if ((state == "BASEGAME" && settings.baseGameAutomaticAbortSound) ||
      (state == "FREESPINS" && settings.freeSpinsAutomaticAbortSound))
    PlayAbortSound();
  ReportCompletion();
}

void WinCountUpController::ReportCompletion() {
  model.Complete();
  completed.RaiseOnce();
}

void WinCountUpController::PlayAbortSound() {
  // Ends the count-up sound even when there is no abort clip to follow it.
  if (audioSource.IsPlaying()) audioSource.Stop();
  const Audio::AudioClip clip = clips.GetAudioClip(WinCountUpAbortAudio::WinCountUpAbort);
  if (clip != Audio::EmptyClip()) audioSource.PlayOneShot(clip);
}

}  // namespace Qor::Slots::WinPresentation::Features::WinCountUp
