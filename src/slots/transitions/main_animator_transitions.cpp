/*
 * Runs a game's animator phase by phase and reports when each is over. A trigger call stores its
 * callback and raises an event; the view answers by setting an animator trigger and, for some
 * phases, changing the music. When the animator leaves the state with the phase's marker, the view
 * notifies the presenter, which runs the stored callback. Anticipation and idle have no callback.
 */
#include "slots/transitions/main_animator_transitions.h"

#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Transitions::MainAnimatorTransitions {

void MainAnimatorTransitionsPM::TriggerGameIntro(Core::Action<> completed) {
  // Stored before the event is raised, so a phase that ends at once finds its callback. The other
  // phases keep the same order.
  gameIntroCompleted = std::move(completed);
  GameIntroRequested.Raise();
}

void MainAnimatorTransitionsPM::TriggerFreeSpinsBonus(Core::Action<> completed) {
  bonusCompleted = std::move(completed);
  BonusTriggered.Raise();
}

void MainAnimatorTransitionsPM::TriggerFreeSpinsOutro(Core::Action<> completed) {
  freeSpinsOutroCompleted = std::move(completed);
  FreeSpinsOutroTriggered.Raise();
}

void MainAnimatorTransitionsPM::TriggerFreeSpinsIntro(Core::Action<> completed) {
  freeSpinsIntroCompleted = std::move(completed);
  FreeSpinsIntroTriggered.Raise();
}

void MainAnimatorTransitionsView::Describe(Core::TypeTable<MainAnimatorTransitionsView>& type) {
  using Self = MainAnimatorTransitionsView;
  type.Base<Component>().Inject(&Self::Init).Field("animator", &Self::animator);
}

void MainAnimatorTransitionsView::Init(IMainAnimatorTransitionsPM& pm, Audio::IAudioSources& sources,
                                       Audio::IAudioClipModel& clips,
                                       Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation) {
  using Self = MainAnimatorTransitionsView;
  transitionsPm = pm;
  audioClipModel = clips;
  // This one test switches off the view's own sound: each place that plays checks whether
  // audioSources is set, while triggers and callbacks go on as usual.
  if (!audioOnlyFromAnimation.value) audioSources = sources;
  pm.GameIntroRequested.Add(this, &Self::OnGameIntroRequested);
  // The string has to match a trigger in the animator.
  pm.AnticipationRequested.Add(this, [this] { animator->SetTrigger("TriggerAnticipation"); });
  pm.IdleTriggered.Add(this, [this] { animator->SetTrigger("TriggerIdle"); });
  pm.BonusTriggered.Add(this, &Self::OnBonusTriggered);
  pm.FreeSpinsOutroTriggered.Add(this, [this] { animator->SetTrigger("TriggerFreeSpinsOutro"); });
  pm.FreeSpinsIntroTriggered.Add(this, &Self::OnFreeSpinsIntroTriggered);
}

void MainAnimatorTransitionsView::OnStart() {
  using Self = MainAnimatorTransitionsView;
  OnMarkerExited<GameIntroCompletedEvent>(*animator, {this, &Self::OnGameIntroCompleted});
  // The same marker serves twice: leaving its state ends the bonus, and entering it starts the
  // wheel sound.
  OnMarkerExited<FreeSpinsBonusCompletedEvent>(*animator, {this, &Self::OnBonusCompleted});
  OnMarkerEntered<FreeSpinsBonusCompletedEvent>(*animator, {this, &Self::OnWheelSpinStarted});
  OnMarkerExited<FreeSpinsIntroCompletedEvent>(*animator, {this, &Self::OnFreeSpinsIntroCompleted});
  OnMarkerExited<FreeSpinsOutroCompletedEvent>(*animator, {this, &Self::OnFreeSpinsOutroCompleted});
  OnMarkerEntered<FreeSpinsOutroStartedEvent>(*animator, {this, &Self::OnFreeSpinsOutroStarted});
  OnMarkerEntered<FreeSpinsBonusWheelIntroEvent>(*animator, {this, &Self::OnFreeSpinsBonusWheelIntroEvent});
  OnMarkerEntered<FreeSpinsBonusWheelOutroEvent>(*animator, {this, &Self::OnFreeSpinsBonusWheelOutroEvent});
}

void MainAnimatorTransitionsView::OnBonusCompleted() {
  transitionsPm->NotifyBonusCompleted();
}

void MainAnimatorTransitionsView::OnWheelSpinStarted() {
  PlayEffect(GameFeatures::Freespins::FreeSpinsSFX::WheelSpinning);
}

void MainAnimatorTransitionsView::OnFreeSpinsIntroCompleted() {
  transitionsPm->NotifyFreeSpinsIntroCompleted();
}

void MainAnimatorTransitionsView::OnFreeSpinsOutroStarted() {
  // Played from the marker and not from the trigger's handler, so the music changes when the
  // animator reaches the state and not when the outro is asked for.
  PlayMusic(GameTransitionSFX::FreeSpinsOutro);
}

void MainAnimatorTransitionsView::OnFreeSpinsOutroCompleted() {
  transitionsPm->NotifyFreeSpinsOutroCompleted();
}

void MainAnimatorTransitionsView::OnFreeSpinsBonusWheelIntroEvent() {
  PlayEffect(GameFeatures::Freespins::FreeSpinsSFX::WheelIntro);
}

void MainAnimatorTransitionsView::OnFreeSpinsBonusWheelOutroEvent() {
  PlayEffect(GameFeatures::Freespins::FreeSpinsSFX::WheelOutro);
}

void MainAnimatorTransitionsView::PlayEffect(GameFeatures::Freespins::FreeSpinsSFX sound) {
  if (audioSources) audioSources->SoundEffects().PlayOneShot(audioClipModel->GetAudioClip(sound));
}

void MainAnimatorTransitionsView::OnGameIntroRequested() {
  animator->SetTrigger("TriggerGameIntro");
  if (audioSources)
    audioSources->Music().PlayOneShot(audioClipModel->GetAudioClip(GameTransitionSFX::OpeningTitle));
}

void MainAnimatorTransitionsView::OnGameIntroCompleted() {
  // PlayMusic leaves the loop flag alone, so setting it here also lets the later bonus and
  // free-spins music loop.
  if (audioSources) audioSources->Music().SetLoop(true);
  PlayMusic(GameTransitionSFX::BaseBackground);
  // Comes last, so the base music has been started when the callback runs and perhaps triggers
  // another phase.
  transitionsPm->NotifyGameIntroCompleted();
}

void MainAnimatorTransitionsView::OnBonusTriggered() {
  PlayMusic(GameTransitionSFX::FreeSpinsIntro);
  animator->SetTrigger("TriggerBonus");
}

void MainAnimatorTransitionsView::OnFreeSpinsIntroTriggered() {
  // The bonus music starts together with the intro animation, not after it; the end of the intro
  // touches no sound.
  PlayMusic(GameTransitionSFX::BonusBackground);
  animator->SetTrigger("TriggerFreeSpinsIntro");
}

void MainAnimatorTransitionsView::PlayMusic(GameTransitionSFX sound) {
  if (!audioSources) return;
  // Play takes no clip, so the clip must be set first.
  audioSources->Music().SetClip(audioClipModel->GetAudioClip(sound));
  audioSources->Music().Play();
}

void MainAnimatorTransitionsInstaller::InstallBindings(Core::Container& container) {
  using PM = MainAnimatorTransitionsPM;
  // The view asks for the interface and the delegates call the class; both have to reach the same
  // presenter, since the callbacks are stored in it.
  container.Bind<PM>().As<IMainAnimatorTransitionsPM>();
  // Callers use these delegates to start a phase and need to know neither the presenter nor the
  // view.
  BindDelegate<TriggerGameIntroAnim>(container, &PM::TriggerGameIntro);
  BindDelegate<TriggerBackgroundAnticipationAnim>(container, &PM::TriggerAnticipation);
  BindDelegate<TriggerFreeSpinsBonusAnim>(container, &PM::TriggerFreeSpinsBonus);
  BindDelegate<TriggerFreeSpinsIntroAnim>(container, &PM::TriggerFreeSpinsIntro);
  BindDelegate<TriggerFreeSpinsOutroAnim>(container, &PM::TriggerFreeSpinsOutro);
  BindDelegate<TriggerIdleAnim>(container, &PM::TriggerIdle);
  // Covers only the GameTransitionSFX keys; the wheel sounds in PlayEffect use FreeSpinsSFX, which
  // this installer does not supply.
  Audio::AudioMapUtils::InstallAudio(container, sounds.GetValues<GameTransitionSFX>());
}

}  // namespace Qor::Slots::Transitions::MainAnimatorTransitions
