/*
 * Plays a win as a row of tier steps while an amount counts up. ShowWin copies the steps, shows
 * the first tier and starts the count; the animator reports each idle state back through the view,
 * and after the step's duration the next tier follows. When no steps are left, a delay leads to
 * the outro, and the animator's end marker brings OnEnded, which calls back. Three scopes separate
 * the subscriptions: skipping for skip requests, counting for the amount, waiting for the current
 * step or outro. Skip empties the steps and goes to the fast outro.
 */
#include "slots/win_tiers/celebration.h"

#include <limits>

#include "core/format.h"
#include "core/runtime.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::WinTiersSystem {

void WinTiersPresentation::SetView(WinTiersView& tiersView) {
  view = tiersView;
}

void WinTiersPresentation::ShowWin(WinTiers tier, std::int64_t startingWinAmount, std::int64_t totalWinAmount,
                                   float outroTimeDelay, Core::Action<> onCompleteCallback) {
  if (tier >= WinTiers::BigWin)
    publishAwarded(bets.CurrentTotalBet(), totalWinAmount - startingWinAmount, Core::EnumName(tier));
  // Drops what a former win left subscribed, or its count would write over this one.
  skipping.Clear();
  counting.Clear();
  winSequence.SkipEvent.Add(&skipping,
                            [this](WinSequence::Skip::SkipWinSequenceBehaviour how) { Skip(how); });
  outroDelay = outroTimeDelay;
  onComplete = std::move(onCompleteCallback);
  total = totalWinAmount;
  const auto& tierSteps = model.GetFlowStepsForTier(tier);
  steps.assign(tierSteps.begin(), tierSteps.end());
  currentStepTier.reset();
  // Reset first: with no steps, TransitionToNextStep would otherwise raise the former win's
  // amount.
  countUp.reset();
  TransitionToNextStep();

  const float duration = model.GetTotalDurationForTier(tier);
  // A tier without a duration shows the total at once and does not count.
  view->ShowAmount(duration == 0 ? total : startingWinAmount);
  if (duration != 0) StartCountUp(startingWinAmount, duration);
}

void WinTiersPresentation::StartCountUp(std::int64_t start, float seconds) {
  countUp.emplace().Init(start, total, seconds);
  showingWin = true;
  ticker.SecondsTicked.Add(&counting, [this](float delta) {
    const std::int64_t amount = countUp->Tick(delta);
    view->ShowAmount(amount);
    OnWinAmountUpdate.Raise(amount);
  });
  PlayCountUpSound();
}

void WinTiersPresentation::StopCountUp() {
  using WinPresentation::Features::WinCountUp::WinCountUpAbortAudio;
  // The exchange lets the abort sound play once; on the shared source it replaces the count-up
  // sound.
  if (countUp && std::exchange(abortSoundDue, false))
    view->PlayCountUpSound(clips.GetAudioClip(WinCountUpAbortAudio::WinCountUpAbort), false);
  counting.Clear();
  showingWin = false;
}

void WinTiersPresentation::FinishCountUp() {
  if (!showingWin || !countUp || countUp->IsFinished()) return;
  const std::int64_t amount = countUp->Tick(std::numeric_limits<float>::max());
  view->ShowAmount(amount);
  OnWinAmountUpdate.Raise(amount);
  // Cleared so that StopCountUp does not add the abort sound to a count that was finished.
  abortSoundDue = false;
  view->StopCountUpSound();
  StopCountUp();
}

// Here the ranges are read as tokens, not as multiples of the bet.
void WinTiersPresentation::PlayCountUpSound() {
  const auto& ranges = spinData.GameState() == "FREESPINS" ? components.freeSpinsWinCountUpRangeSounds
                                                           : components.winCountUpRangeSounds;
  const auto* range =
      WinPresentation::Features::WinCountUp::FindRangeWithSound(ranges, static_cast<float>(total));
  // Without a matching range there is no sound, and so no abort sound either.
  if (range == nullptr) return;
  view->PlayCountUpSound(range->AudioClip, range->IsLoop);
  abortSoundDue = true;
}

// The shown step stays at the front until TickIdle removes it, so an empty queue means the last
// one is over.
void WinTiersPresentation::TransitionToNextStep() {
  elapsedInIdle = 0;
  waiting.Clear();
  if (!steps.empty()) {
    currentStepTier = steps.front().StepTier;
    stepStartedAt = Core::RealTime();
    view->ShowTier(*currentStepTier);
    view->PlayTierSound(model.GetTierSFX(*currentStepTier));
    return;
  }
  // In hard sync the count may run on into the outro; OnEnded stops it at the latest.
  if (!model.IsHardSyncWithWinRollup()) StopCountUp();
  if (countUp) OnWinAmountUpdate.Raise(countUp->CurrentValue());
  view->ShowAmount(total);
  elapsedAfterCountUp = 0;
  ticker.SecondsTicked.Add(&waiting, [this](float seconds) { TickOutro(seconds); });
}

void WinTiersPresentation::OnIdleEntered() {
  if (steps.empty()) return;
  // Prevents a second timer if idle is entered again.
  waiting.Clear();
  ticker.SecondsTicked.Add(&waiting, [this](float seconds) { TickIdle(seconds); });
  if (!model.IsHardSyncWithWinRollup()) return;
  const auto intro = static_cast<float>(Core::RealTime() - stepStartedAt);
  // Counts the intro into the step: with a duration of 3 and an intro of 0.8, 2.2 seconds of idle
  // remain.
  elapsedInIdle += intro;
  Core::Log(Core::LogLevel::Debug, Core::Format("Time adjustment is {0}", intro));
}

void WinTiersPresentation::TickIdle(float seconds) {
  elapsedInIdle += seconds;
  if (elapsedInIdle < steps.front().Duration) return;
  steps.pop_front();
  TransitionToNextStep();
}

void WinTiersPresentation::TickOutro(float seconds) {
  elapsedAfterCountUp += seconds;
  // With a delay of 1 and ticks of 0.4, the outro comes on the third, at 1.2; even a zero delay
  // takes one tick.
  if (elapsedAfterCountUp <= outroDelay) return;
  waiting.Clear();
  view->ShowOutro();
  PlayTerminator();
}

void WinTiersPresentation::PlayTerminator() {
  // If this win has shown no step, the clip is null and the view just stops the tier sound.
  view->PlayTerminator(currentStepTier ? model.GetTierSFXTerminator(*currentStepTier) : nullptr);
}

void WinTiersPresentation::Skip(WinSequence::Skip::SkipWinSequenceBehaviour behaviour) {
  skipping.Clear();
  // No steps left means the outro is already due or running, and OnEnded will complete.
  if (steps.empty()) return;
  StopCountUp();
  view->ShowAmount(total);
  OnWinAmountUpdate.Raise(total);
  // The win ends on its last tier, even if that was not reached yet.
  const WinTiers lastTier = steps.back().StepTier;
  view->ShowTier(lastTier);
  view->ShowFastOutro();
  PlayTerminator();
  steps.clear();
  waiting.Clear();
  if (lastTier >= WinTiers::BigWin) publishSkipped();
  // Other behaviours leave the callback to OnEnded. It comes last, as a new ShowWin would refill
  // the steps cleared above.
  if (behaviour == WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip) onComplete.Take()();
}

// The callback comes last, since it may start the next celebration.
void WinTiersPresentation::OnEnded() {
  skipping.Clear();
  waiting.Clear();
  steps.clear();
  // The count can outlast the steps in hard sync.
  if (showingWin) StopCountUp();
  onComplete.Take()();
}

void WinTiersView::ShowTier(WinTiers tier) {
  const auto& indexes = WinTiersPresentation::WinTiersToAnimationTriggerIndex;
  const auto found = indexes.find(tier);
  // A tier missing from the map gets 0, the same value OnEnded sets.
  WinTiersAnimator->SetInt("TierIndex", found == indexes.end() ? 0 : found->second);
}

void WinTiersView::Describe(Core::TypeTable<WinTiersView>& type) {
  using Self = WinTiersView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("WinTiersAnimator", &Self::WinTiersAnimator)
      .Field("_amountText", &Self::amountText)
      .Field("OptionalKeypadAmountText", &Self::OptionalKeypadAmountText)
      .Field("_countupAudio", &Self::countupAudio);
}

void WinTiersView::Init(WinTiersPresentation& tiersPresentation, Audio::IAudioSources& sources,
                        Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation) {
  presentation = tiersPresentation;
  presentation->SetView(*this);
  // Both sources stay null, which silences the sound methods below.
  if (audioOnlyFromAnimation.value) return;
  tierSource = sources.GetIndependentAudioSource();
  if (countupAudio) countUpSource = sources.GetIndependentAudioSource();
}

void WinTiersView::OnStart() {
  for (auto* marker : WinTiersAnimator->Behaviours<WinTiersIdleMechanimEvent>())
    marker->OnEntered.Add(this, [this] { presentation->OnIdleEntered(); });
  for (auto* marker : WinTiersAnimator->Behaviours<WinTiersEndMechanimEvent>())
    marker->OnEntered.Add(this, &WinTiersView::OnEnded);
  for (auto* marker : WinTiersAnimator->Behaviours<WinTiersTouchScreenAnywhereToSkipMechanimEvent>())
    marker->OnEntered.Add(this, &WinTiersView::ListenForTouch);
}

void WinTiersView::ShowAmount(std::int64_t amount) {
  const std::string text = Utils::FormattingTools::FormatCoins(amount);
  if (amountText) amountText->text = text;
  if (OptionalKeypadAmountText) OptionalKeypadAmountText->text = text;
}

void WinTiersView::PlayTierSound(const Audio::AudioClip& clip) {
  if (!tierSource || !clip) return;
  tierSource->SetClip(clip);
  tierSource->Play();
}

void WinTiersView::PlayTerminator(const Audio::AudioClip& clip) {
  if (tierSource) tierSource->Stop();
  PlayTierSound(clip);
}

void WinTiersView::StopCountUpSound() {
  if (countUpSource) countUpSource->Stop();
}

void WinTiersView::PlayCountUpSound(const Audio::AudioClip& clip, bool loop) {
  if (!countUpSource) return;
  countUpSource->Stop();
  countUpSource->SetLoop(loop);
  countUpSource->SetClip(clip);
  countUpSource->Play();
}

void WinTiersView::OnEnded() {
  // Reset before the presentation hears of the end, since its callback may show the next tier at
  // once.
  WinTiersAnimator->SetInt("TierIndex", 0);
  WinTiersAnimator->ResetTrigger("TriggerOutro");
  WinTiersAnimator->ResetTrigger("TriggerFastOutro");
  touch = nullptr;
  presentation->OnEnded();
}

void WinTiersView::ListenForTouch() {
  if (!presentation->CanSkipByTouch()) return;
  touch = Core::Make<Engine::TouchRecognizer>();
  touch->Recognized.Add(this, [this] {
    touch = nullptr;
    presentation->OnTouched();
  });
  touch->Start();
}

void WinTiersInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config);
  container.Bind<WinTiersModel>();
  container.Bind<WinTiersPresentation>().As<IWinTiersPresentation>();
}

}  // namespace Qor::Slots::WinTiersSystem
