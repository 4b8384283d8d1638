/*
 * Implements the spin, stop and skip controls in two styles. SpinButton, StopButton and
 * SkipWinPresentationButton are keypad elements whose look is set by the mode table, while the
 * classes based on ControlButtonView follow the show, hide, enable and disable events of a
 * presentation model. Taps run the other way, from the control to an executor, a presentation
 * model or the win sequence model. Those references are set in Init, which therefore has to come
 * before the first tap.
 */
#include "slots/keypad/spin_buttons.h"

#include "engine/input/input.h"
#include "host/game_signals.h"

namespace Qor::Slots::Keypad {

SpinButtonPM::SpinButtonPM(bool autoplayDisablesControl, IAutoSpinModel& autoSpins,
                           SpinRequestedSignal& spinRequested, Core::SignalBus& signalBus)
    : AutoplayLockedPM(autoplayDisablesControl, autoSpins), spinRequested(spinRequested) {
  // Listens to the signal and not to the button, so spins requested by autoplay through the same
  // signal reach the host as well. The bus is held by reference and must outlive the subscription.
  spinRequested.Event.Add(
      this, [&signalBus] { signalBus.Fire<SlotGame::SlotGameSignals::SGSpinRequestedSignal>(); });
}

StopSpinButtonPM::StopSpinButtonPM(bool autoSpinDisablesControl, IAutoSpinModel& autoSpins,
                                   ISpinScheduler& spinScheduler,
                                   AbortWinPresentationRequestedSignal& abortRequested)
    : AutoplayLockedPM(autoSpinDisablesControl, autoSpins),
      spinScheduler(spinScheduler),
      abortRequested(abortRequested) {
  autoSpins.AutoSpinsCancelled.Add(this, &StopSpinButtonPM::OnAutoSpinsCancelled);
}

// When autoplay is cancelled in the middle of a spin, that spin can still be stopped, so the stop
// control is offered for it. Between spins there is nothing to stop and the control stays as it
// is.
void StopSpinButtonPM::OnAutoSpinsCancelled() {
  if (!spinScheduler.IsSpinning()) return;
  Show();
  Enable();
}

void SkipWinPresentationButtonPM::RequestSkipWinPresentation() {
  abortRequested.Fire();
  // Disabling after the request keeps further taps from asking again until something enables the
  // control.
  Disable();
}

void SpinButton::Describe(Core::TypeTable<SpinButton>& type) {
  using Self = SpinButton;
  type.Base<BaseButtonElement>().Inject(&Self::Init).Method("Spin", &Self::Spin);
}

void SpinButton::Init(ISpinButtonExecutor& spinButtonExecutor, Audio::IAudioClipModel& clips,
                      Audio::IAudioSources& sources) {
  executor = spinButtonExecutor;
  sounds = {clips, sources};
}

// Changes nothing about its own look; that is left to the next keypad mode.
void SpinButton::Spin() {
  sounds.Play(UserInteractionSFX::SpinButtonTouched);
  executor->RequestSpin();
}

void StopButton::Describe(Core::TypeTable<StopButton>& type) {
  using Self = StopButton;
  type.Base<BaseButtonElement>()
      .Inject(&Self::Init)
      .Field("spinButton", &Self::spinButton)
      .Field("tapAnyWhereToStop", &Self::tapAnyWhereToStop)
      .Field("AudioID", &Self::AudioID)
      .Method("Stop", &Self::Stop);
}

void StopButton::Init(IStopSpinButtonPM& stopSpinButtonPM,
                      Audio::IAnimationDrivenAudioPlayerController& audio) {
  pm = stopSpinButtonPM;
  audioPlayer = audio;
  // Enable goes through ShowAs, so this request also brings back a hidden button. The other
  // requests of the model are not followed here, as the modes cover them.
  pm->EnableRequested.Add(this, [this] { Enable(); });
}

void StopButton::Stop() {
  audioPlayer->PlayOneShotClip(AudioID);
  // The request comes last: if it ends the spin at once, the mode that the flow then sets must stand.
  Hide();
  // Disable shows a button as well, so the spin button takes the place of the hidden stop button,
  // visible but not interactable.
  if (spinButton) spinButton->Disable();
  pm->RequestStopSpin();
}

void StopButton::OnUpdate() {
  // The base call keeps the simulated taps running.
  BaseButtonElement::OnUpdate();
  // A press anywhere on the screen counts, but only while the button itself would accept a tap.
  if (tapAnyWhereToStop && Engine::Input::Current().PointerPressed() && button->interactable) Stop();
}

void SkipWinPresentationButton::Describe(Core::TypeTable<SkipWinPresentationButton>& type) {
  using Self = SkipWinPresentationButton;
  type.Base<BaseButtonElement>()
      .Inject(&Self::Init)
      .Field("skipBehaviour", &Self::skipBehaviour)
      .Method("SkipWinPresentation", &Self::SkipWinPresentation);
}

void SkipWinPresentationButton::Init(WinSequence::IWinSequenceModel& model, Audio::IAudioClipModel& clips,
                                     Audio::IAudioSources& sources) {
  winSequenceModel = model;
  sounds = {clips, sources};
}

void SkipWinPresentationButton::SkipWinPresentation() {
  winSequenceModel->RequestSkipWinSequence(skipBehaviour);
  sounds.Play(UserInteractionSFX::SkipButtonTouched);
}

void ControlButtonView::Describe(Core::TypeTable<ControlButtonView>& type) {
  using Self = ControlButtonView;
  type.Base<Engine::Component>()
      .Field("enabledStateObject", &Self::enabledStateObject)
      .Field("disabledStateObject", &Self::disabledStateObject);
}

// Subscribes for good, so it should run once per view; a second call would handle each event
// twice. The handlers go through SetShown and SetAvailable, where the derived views filter out
// what their mode ignores.
void ControlButtonView::Follow(IControlEvents& events) {
  events.ShowRequested.Add(this, [this] { SetShown(true); });
  events.HideRequested.Add(this, [this] { SetShown(false); });
  events.EnableRequested.Add(this, [this] { SetAvailable(true); });
  events.DisableRequested.Add(this, [this] { SetAvailable(false); });
}

void ControlButtonView::SetAvailable(bool available) {
  GetNode().Require<Engine::Button>().interactable = available;
  // Kept apart from the interactable flag, so a view can refuse taps without changing its picture.
  SwapLooks(available);
}

void ControlButtonView::SwapLooks(bool available) {
  // Swaps only when both objects are set. With just one of them, the view would be left with no
  // picture in one of its two states.
  if (!enabledStateObject || !disabledStateObject) return;
  enabledStateObject->SetActive(available);
  disabledStateObject->SetActive(!available);
}

void SpinButtonView::Describe(Core::TypeTable<SpinButtonView>& type) {
  using Self = SpinButtonView;
  type.Base<ControlButtonView>().Inject(&Self::Init).Method("Spin", &Self::Spin);
}

void SpinButtonView::Init(ISpinButtonExecutor& spinButtonExecutor, ISpinButtonPM& spinButtonPM,
                          Audio::IAudioClipModel& clips, Audio::IAudioSources& sources) {
  executor = spinButtonExecutor;
  pm = spinButtonPM;
  sounds = {clips, sources};
}

void SpinButtonView::OnEnable() {
  // Init only stores the model, and the subscription waits until the view is enabled. The order of
  // the test matters: without a model the flag is left untouched, so a later enabling can still
  // subscribe. Once the flag is cleared, switching the node off and on adds no second
  // subscription.
  if (pm && std::exchange(needsComponentInitialization, false)) Follow(*pm);
}

void SpinButtonView::Spin() {
  sounds.Play(UserInteractionSFX::SpinButtonTouched);
  executor->RequestSpin();
}

void StopSpinButtonView::Describe(Core::TypeTable<StopSpinButtonView>& type) {
  using Self = StopSpinButtonView;
  type.Base<ControlButtonView>()
      .Inject(&Self::Init)
      .Field("noFeedbackMode", &Self::noFeedbackMode)
      .Field("freeSpinsMode", &Self::freeSpinsMode)
      .Method("OnTouch", &Self::OnTouch);
}

void StopSpinButtonView::Init(IStopSpinButtonPM& stopSpinButtonPM) {
  pm = stopSpinButtonPM;
  Follow(stopSpinButtonPM);
}

void StopSpinButtonView::OnTouch() {
  pm->RequestStopSpin();
  // Blocks a second stop request at once, without waiting for the model. In free spins mode this
  // has no effect and the button stays tappable.
  SetAvailable(false);
}

void StopSpinButtonView::SetShown(bool shown) {
  // In free spins mode the view ignores the model's requests and stays as its scene sets it up.
  if (!freeSpinsMode) ControlButtonView::SetShown(shown);
}

void StopSpinButtonView::SetAvailable(bool available) {
  if (!freeSpinsMode) ControlButtonView::SetAvailable(available);
}

void StopSpinButtonView::SwapLooks(bool available) {
  // Without feedback the picture stays the same, although SetAvailable still switches the
  // interactable flag.
  if (!noFeedbackMode) ControlButtonView::SwapLooks(available);
}

void SkipWinPresentationButtonView::Describe(Core::TypeTable<SkipWinPresentationButtonView>& type) {
  using Self = SkipWinPresentationButtonView;
  type.Base<ControlButtonView>()
      .Inject(&Self::Init)
      .Field("freeSpinsMode", &Self::freeSpinsMode)
      .Method("OnTouch", &Self::OnTouch);
}

void SkipWinPresentationButtonView::Init(ISkipWinPresentationButtonPM& skipButtonPM,
                                         Audio::IAudioClipModel& clips, Audio::IAudioSources& sources) {
  pm = skipButtonPM;
  sounds = {clips, sources};
  Follow(skipButtonPM);
}

void SkipWinPresentationButtonView::OnTouch() {
  // In free spins mode the button's interactable flag does not follow the model, so a tap can
  // arrive while skipping is disabled and has to be dropped here.
  if (freeSpinsMode && !freeSpinsEnabled) return;
  pm->RequestSkipWinPresentation();
  sounds.Play(UserInteractionSFX::SkipButtonTouched);
}

void SkipWinPresentationButtonView::SetShown(bool shown) {
  if (!freeSpinsMode) ControlButtonView::SetShown(shown);
}

void SkipWinPresentationButtonView::SetAvailable(bool available) {
  // Stored before the mode is checked, because in free spins mode this field is the only trace of
  // the request, and OnTouch relies on it.
  freeSpinsEnabled = available;
  if (!freeSpinsMode) ControlButtonView::SetAvailable(available);
}

}  // namespace Qor::Slots::Keypad
