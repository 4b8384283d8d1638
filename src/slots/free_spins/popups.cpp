/*
 * Plays the free spins popups by following the states of their animators. A popup subscribes to
 * marker events, shows its values, holds or counts up where it has to, sets the trigger for its
 * ending and finishes when the closing state reports. The last-spin popup has no hold and simply
 * plays through. All of them end in Finish, which runs CompletedCallback, so the callback has to
 * be set before then.
 */
#include "slots/free_spins/popups.h"

#include "core/runtime.h"
#include "core/timer.h"
#include "engine/render/label.h"
#include "slots/animation/ease_map.h"
#include "slots/free_spins/transitions_config.h"

namespace Qor::Slots::GameFeatures::Freespins {

void FreeSpinsPopup::Finish() {
  GetNode().Destroy();
  CompletedCallback.Take()();
}

void FreeSpinsCountPopup::Describe(Core::TypeTable<FreeSpinsCountPopup>& type) {
  type.Base<Component>().Field("freespinsText", &FreeSpinsCountPopup::freespinsText);
}

// Keeps the number as well as showing it, because the intro popup's roll-up needs it as its end
// value.
void FreeSpinsCountPopup::SetFreespins(int count) {
  freespins = count;
  freespinsText.SetText(Core::ToText(count));
}

void FreeSpinsCountPopup::OnStart() {
  RequireMarker<UniversalFreeSpinsIntroPopupIntroCompletedEvent>(GetAnimator())
      .OnStateExited.Add(this, &FreeSpinsCountPopup::OnIntroCompleted);
}

void FreeSpinsCountPopup::OnIntroCompleted() {
  Core::After(Time, {this, &FreeSpinsCountPopup::StartEnding});
}

// Reached from the hold timer, or from the end of the roll-up in the intro popup. It must run once
// per popup, since each call adds another subscription that finishes it.
void FreeSpinsCountPopup::StartEnding() {
  GetAnimator().SetTrigger(endingTrigger);
  RequireMarker<UniversalFreeSpinsIntroPopupOutroCompletedEvent>(GetAnimator())
      .OnStateExited.Add(this, [this] { Finish(); });
}

void UniversalFreeSpinsIntroPopup::Describe(Core::TypeTable<UniversalFreeSpinsIntroPopup>& type) {
  using Self = UniversalFreeSpinsIntroPopup;
  type.Base<FreeSpinsCountPopup>()
      .Inject(&Self::Init)
      .Field("multiplierText", &Self::multiplierText)
      .Field("rollUp", &Self::rollUp)
      .Field("interval", &Self::interval)
      .Field("easeType", &Self::easeType)
      .Field("audioClip", &Self::audioClip);
}

// With a roll-up the text starts at 0, while the base call has already stored the real count for
// RollUp to reach.
void UniversalFreeSpinsIntroPopup::SetFreespins(int count) {
  FreeSpinsCountPopup::SetFreespins(count);
  if (rollUp) freespinsText.SetText("0");
}

void UniversalFreeSpinsIntroPopup::SetMultiplier(int multiplier) {
  multiplierText.SetText(Core::Format("{0}x", multiplier));
}

// Without a roll-up the base class's timed hold applies; with one, Time is not used. A source is
// obtained only when there are both a clip and audio sources, so RollUp need only test tickSource.
void UniversalFreeSpinsIntroPopup::OnIntroCompleted() {
  if (!rollUp) return FreeSpinsCountPopup::OnIntroCompleted();
  if (audioClip && audioSources) tickSource = audioSources->GetIndependentAudioSource();
  StartRoutine(RollUp());
}

Core::Routine UniversalFreeSpinsIntroPopup::RollUp() {
  // The duration grows with the count: 10 spins at the default interval of 0.2 take 2 seconds.
  const auto count = Core::Make<Between::Runtime::IntTween>(
      0, freespins, interval * static_cast<float>(freespins), EaseMap::EaseFunc(easeType));
  for (int shown = 0; count->Running();) {
    co_await Core::NextFrame();
    count->Update(Core::Time().delta);
    // A frame that leaves the whole number as it was is skipped, so the text changes and the sound
    // plays once per new number. A long frame may jump from 3 to 5 and still ticks once.
    if (count->Value() == shown) continue;
    shown = count->Value();
    freespinsText.SetText(Core::ToText(shown));
    if (tickSource) tickSource->PlayOneShot(audioClip);
  }
  StartEnding();
}

// Gives back the source that OnIntroCompleted obtained. Without a roll-up or a clip there is none
// to return.
void UniversalFreeSpinsIntroPopup::OnDestroy() {
  if (audioSources && tickSource) audioSources->RemoveAudioSource(*tickSource);
}

void UniversalReTriggerFreeSpinsPopup::Describe(Core::TypeTable<UniversalReTriggerFreeSpinsPopup>& type) {
  type.Base<FreeSpinsCountPopup>().Inject(&UniversalReTriggerFreeSpinsPopup::Init);
}

void UniversalReTriggerFreeSpinsPopup::Init(Audio::IAudioSources& sources, Audio::IAudioClipModel& clips) {
  audioSources = sources;
  audioClipModel = clips;
}

void UniversalReTriggerFreeSpinsPopup::OnStart() {
  FreeSpinsCountPopup::OnStart();
  audioSources->SoundEffects().PlayOneShot(audioClipModel->GetAudioClip(FreeSpinsSFX::Retrigger));
}

void UniversalFreeSpinsOutroPopup::Describe(Core::TypeTable<UniversalFreeSpinsOutroPopup>& type) {
  using Self = UniversalFreeSpinsOutroPopup;
  type.Base<Component>().Field("winText", &Self::winText).Field("coinFormat", &Self::coinFormat);
}

void UniversalFreeSpinsOutroPopup::OnStart() {
  winText.SetText(Utils::FormattingTools::FormatCoins(WinAmount, coinFormat));
  Engine::Animator& animator = GetAnimator();
  OnMarkerEntered<UniversalFreeSpinsOutroPopupIntroCompletedEvent>(
      animator, {this, &UniversalFreeSpinsOutroPopup::Hold});
  RequireMarker<UniversalFreeSpinsOutroPopupOutroCompletedEvent>(animator).OnStateEntered.Add(
      this, [this] { Finish(); });
  // The markers are subscribed before the tier is set, so that a state this change leads to cannot
  // be missed. A TierIndex of 0 selects the animator's tier 1.
  animator.SetInt(TRIGGER_TIER_INDEX, TierIndex + 1);
}

// Cancels an earlier timer first, so that entering the intro state again restarts the hold instead
// of setting the outro trigger twice.
void UniversalFreeSpinsOutroPopup::Hold() {
  timer.Cancel();
  timer = Core::After(Seconds, {this, [this] { GetAnimator().SetTrigger(TRIGGER_OUTRO); }});
}

void LastFreeSpinPopupView::OnStart() {
  // OnComplete is raised ahead of Finish, so its listeners run before the node is told to go and
  // before CompletedCallback.
  RequireMarker<LastFreeSpinAnimationEvent>(GetAnimator()).OnStateExited.Add(this, [this] {
    OnComplete.RaiseOnce();
    Finish();
  });
  GetAnimator().SetTrigger("Play_LastSpin");
}

void FreeSpinsMultiplierValueView::Describe(Core::TypeTable<FreeSpinsMultiplierValueView>& type) {
  type.Base<Component>().Inject(&FreeSpinsMultiplierValueView::Init);
}

// A multiplier that changes while the label stays enabled does not show until the next time it is
// enabled.
void FreeSpinsMultiplierValueView::OnEnable() {
  GetNode().Require<Engine::Label>().text = Core::ToText(freeSpinsModel->FreeSpinsMultiplier());
}

}  // namespace Qor::Slots::GameFeatures::Freespins
