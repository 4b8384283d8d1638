/*
 * Turns updates of the free-spins model into the pair of numbers on the keypad, the spins left and
 * the total. One presentation model derives a missing total from the first count it sees. The
 * other holds back the new counts of a retrigger and runs them up with a tween, which needs a Tick
 * every frame and ends in a completion call. The views subscribe to the events of either and show
 * spins left or spins played, as reverseOrder says. Sound comes from the model's own source or,
 * without one, from events that a view may answer.
 */
#include "slots/keypad/free_spins_counter.h"

#include "core/format.h"
#include "slots/animation/ease_map.h"

namespace Qor::Slots::Keypad {
namespace {

bool CarriesFreeSpinCounts(const Core::Value& values) {
  return values.Contains(FreespinsValues::freespinsRemaining) && values.Contains(FreespinsValues::freespins);
}

}  // namespace

RemainingFreeSpinsPM::RemainingFreeSpinsPM(IFreeSpinsModel& provider) : provider(provider) {
  provider.Updated.Add(this, &RemainingFreeSpinsPM::OnUpdated);
}

void RemainingFreeSpinsPM::OnUpdated() {
  const Core::Value values = provider.GameSpecificValues();
  // An update without both keys raises no event, so the views keep their last numbers.
  if (!CarriesFreeSpinCounts(values)) return;
  // Clears the total of an earlier round, since the line that derives it acts only while it is 0.
  if (provider.IsEnteringFreespins()) calculatedTotalFreespins = 0;

  const Core::Value& givenRemaining = values[FreespinsValues::freespinsRemaining];
  const int remaining = givenRemaining.TryInt32().value_or(0);
  // The first count of 1 or more fixes the total at one above it, and later updates leave it
  // alone: 9 left gives 10, which a view can show as spin 1 of 10.
  if (remaining >= 1 && calculatedTotalFreespins == 0) calculatedTotalFreespins = remaining + 1;

  const int givenTotal = values[FreespinsValues::freespins].TryInt32().value_or(0);
  const int total = givenTotal != 0 ? givenTotal : calculatedTotalFreespins;
  // A key that is present without a value shows the full total as remaining, so no spin counts as
  // played.
  ShowRemainingFS.Raise(givenRemaining.HasValue() ? remaining : total, total);
}

RemainingFreeSpinsRetriggerPM::RemainingFreeSpinsRetriggerPM(
    IFreeSpinsModel& provider, QorTime::ITime& time, Audio::IAudioSources& audioSources,
    Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation,
    ITumblingOnSessionChecker* tumblingChecker)
    : provider(provider), time(time), tumblingChecker(tumblingChecker) {
  provider.Updated.Add(this, &RemainingFreeSpinsRetriggerPM::OnUpdated);
  // Leaves audioSource empty, which makes the count-up raise PlayAudio and StopAudio instead of
  // playing a clip itself.
  if (audioOnlyFromAnimation.value) return;
  audioSource = audioSources.GetIndependentAudioSource();
  audioSource->SetLoop(!provider.PlaySoundEachTick());
}

void RemainingFreeSpinsRetriggerPM::OnUpdated() {
  if (!CarriesFreeSpinCounts(provider.GameSpecificValues())) return;
  const bool tumbles = tumblingChecker != nullptr && tumblingChecker->HasTumblingOnSession();
  const Counts actual{provider.RemainingFreeSpins(), provider.TotalFreeSpins()};
  // On a retrigger the counts predicted by the last update stay on show until the count-up. After
  // 5 left of 10, next is 4 of 10; a retrigger to 9 of 15 shows 4 of 10 and sets next to 8 of 15.
  // This line must come first, as the one below overwrites the prediction.
  current = provider.IsRetriggeringFreespins() && !tumbles ? next : actual;
  next = {actual.remaining - 1, actual.total};

  const Counts shown = RollsUpFromZero() ? Counts{} : current;
  ShowRemainingFS.Raise(shown.remaining, shown.total);
}

void RemainingFreeSpinsRetriggerPM::UpdateRemaingFreeSpinsWithCountup(float timeInterval,
                                                                      Audio::AudioClip countupAudioClip,
                                                                      Core::Action<> onComplete) {
  // Only the total counts up; the remaining number stays as it was shown.
  StartCountup(true, timeInterval, countupAudioClip, std::move(onComplete));
}

void RemainingFreeSpinsRetriggerPM::UpdateRemaingAndTotalFSWithCountup(float timeInterval,
                                                                       Audio::AudioClip countupAudioClip,
                                                                       Core::Action<> onComplete) {
  StartCountup(false, timeInterval, countupAudioClip, std::move(onComplete));
}

void RemainingFreeSpinsRetriggerPM::StartCountup(bool onlyTotal, float timeInterval,
                                                 const Audio::AudioClip& clip, Core::Action<> onComplete) {
  // A completion may start a count-up of its own.
  while (countupTween) FinishCountup();
  // Set only after the loop, because FinishCountup reads totalOnly and takes onCountupCompleted
  // for the count-up it ends.
  totalOnly = onlyTotal;
  onCountupCompleted = std::move(onComplete);

  const Counts from = RollsUpFromZero() ? Counts{} : current;
  const int start = totalOnly ? from.total : from.remaining;
  // next.remaining is already one spin lower, so 1 is added back to reach the reported count: 8 +
  // 1 = 9.
  const int end = totalOnly ? next.total : next.remaining + 1;
  // Going from 10 to 15 at 0.2 seconds a step takes 1 second.
  const float seconds = static_cast<float>(end - start) * timeInterval;
  countupTween =
      Core::Make<Between::Runtime::IntTween>(start, end, seconds, EaseMap::EaseFunc(provider.EaseType()));
  StartSound(clip);
}

void RemainingFreeSpinsRetriggerPM::StartSound(const Audio::AudioClip& clip) {
  if (!audioSource) return PlayAudio.Raise();
  // Set in both modes, because Tick and FinishCountup replay whatever clip the source holds.
  audioSource->SetClip(clip);
  if (provider.PlaySoundEachTick()) {
    audioSource->PlayOneShot(clip);
  } else {
    audioSource->Play();
  }
}

void RemainingFreeSpinsRetriggerPM::Tick() {
  if (!countupTween) return;
  const int before = countupTween->Value();
  countupTween->Update(time.GetTimeDeltaInSeconds());
  if (!countupTween->Running()) return FinishCountup();

  const int value = countupTween->Value();
  if (value == next.total) return;
  if (totalOnly) {
    ShowTotalFS.Raise(value);
  } else {
    ShowRemainingFS.Raise(value, value);
  }
  // Several frames may pass within one step, so the clip is played only when the whole number has
  // moved.
  if (audioSource && provider.PlaySoundEachTick() && value != before)
    audioSource->PlayOneShot(audioSource->Clip());
}

void RemainingFreeSpinsRetriggerPM::FinishCountup() {
  // Cleared before the events and the completion, so a completion can start a new count-up without
  // this one being finished twice.
  countupTween = nullptr;
  if (!audioSource) {
    StopAudio.Raise();
  } else if (provider.PlaySoundEachTick()) {
    audioSource->PlayOneShot(audioSource->Clip());
  } else {
    audioSource->Stop();
  }
  if (totalOnly) {
    ShowTotalFS.Raise(next.total);
  } else {
    ShowRemainingFS.Raise(next.remaining + 1, next.total);
  }
  // The completion is moved out before it runs, so one that starts another count-up can store its
  // own without it being wiped.
  if (const Core::Action<> done = std::exchange(onCountupCompleted, nullptr)) done();
}

void FreeSpinsCounterElement::Describe(Core::TypeTable<FreeSpinsCounterElement>& type) {
  using Self = FreeSpinsCounterElement;
  type.Base<BaseButtonElement>()
      .Inject(&Self::Init)
      .Field("remainingText", &Self::remainingText)
      .Field("totalText", &Self::totalText)
      .Field("reverseOrder", &Self::reverseOrder)
      .Method("Stop", &Self::Stop);
}

void FreeSpinsCounterElement::Init(IRemainingFreeSpinsPM& pm, IStopSpinButtonPM& stopSpinButtonPm) {
  stopButton = stopSpinButtonPm;
  pm.ShowRemainingFS.Add(this, [this](int value, int total) {
    // With 9 left of 10 this shows 9 in reverse order and 1 otherwise.
    remainingText.SetText(Core::ToText(reverseOrder ? value : total - value));
    totalText.SetText(Core::ToText(total));
  });
  pm.ShowTotalFS.Add(this, [this](int total) { totalText.SetText(Core::ToText(total)); });
}

void RemainingFreeSpins::Describe(Core::TypeTable<RemainingFreeSpins>& type) {
  using Self = RemainingFreeSpins;
  type.Base<FreeSpinsCounterElement>().Inject(&Self::Init).Field("countupAudioId", &Self::countupAudioId);
}

void RemainingFreeSpins::Init(IRemainingFreeSpinsPM& pm) {
  const Core::Ref<Audio::AnimationDrivenAudioPlayer> player =
      GetNode().Get<Audio::AnimationDrivenAudioPlayer>();
  // Without a player on its node the element simply does not answer the sound events.
  if (!player) return;
  pm.PlayAudio.Add(this, [this, player] { player->PlayIndependentAudioClipLoop(countupAudioId); });
  pm.StopAudio.Add(this, [this, player] { player->StopIndependentAudioClipLoop(countupAudioId); });
}

void RemainingFreeSpinsSkip::Describe(Core::TypeTable<RemainingFreeSpinsSkip>& type) {
  using Self = RemainingFreeSpinsSkip;
  type.Base<FreeSpinsCounterElement>()
      .Inject(&Self::Init)
      .Field("shouldActAsStopToo", &Self::shouldActAsStopToo)
      .Method("Skip", &Self::Skip);
}

void RemainingFreeSpinsSkip::Init(WinSequence::IWinSequenceModel& model, Audio::IAudioClipModel& clips,
                                  Audio::IAudioSources& sources) {
  winSequenceModel = model;
  sounds = {clips, sources};
}

void RemainingFreeSpinsSkip::Stop() {
  // Unless the flag is set, a press bound to Stop has no effect here and only Skip acts.
  if (shouldActAsStopToo) FreeSpinsCounterElement::Stop();
}

void RemainingFreeSpinsSkip::Skip() {
  winSequenceModel->RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  sounds.Play(UserInteractionSFX::SkipButtonTouched);
}

void RemainingFreeSpinsView::Describe(Core::TypeTable<RemainingFreeSpinsView>& type) {
  using Self = RemainingFreeSpinsView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("remainingText", &Self::remainingText)
      .Field("totalText", &Self::totalText)
      .Field("reverseOrder", &Self::reverseOrder);
}

void RemainingFreeSpinsView::Init(IRemainingFreeSpinsPM& pm) {
  pm.ShowRemainingFS.Add(this, [this](int value, int total) {
    ShowRemaining(reverseOrder ? value : total - value);
    totalText.SetText(Core::ToText(total));
  });
}

void RemainingFreeSpinsView::OnEnable() {
  // With no label assigned, the text on this node is used and given the latest count, which may
  // have arrived before the component was enabled.
  if (remainingText.label) return;
  remainingText = TextFieldWrapper(GetNode());
  remainingText.SetText(initialText);
}

void RemainingFreeSpinsView::ShowRemaining(int spins) {
  // Remembered as well as shown, so that OnEnable can fill in a label it finds later.
  initialText = Core::ToText(spins);
  remainingText.SetText(initialText);
}

}  // namespace Qor::Slots::Keypad
