#include "slots/transitions/main_animator_transitions.h"

#include "slots/free_spins/transitions_config.h"
#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Transitions::MainAnimatorTransitions {

void MainAnimatorTransitionsPM::TriggerGameIntro(Core::Action<> completed) {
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
  if (!audioOnlyFromAnimation.value) audioSources = sources;
  pm.GameIntroRequested.Add(this, &Self::OnGameIntroRequested);
  pm.AnticipationRequested.Add(this, [this] { animator->SetTrigger("TriggerAnticipation"); });
  pm.IdleTriggered.Add(this, [this] { animator->SetTrigger("TriggerIdle"); });
  pm.BonusTriggered.Add(this, &Self::OnBonusTriggered);
  pm.FreeSpinsOutroTriggered.Add(this, [this] { animator->SetTrigger("TriggerFreeSpinsOutro"); });
  pm.FreeSpinsIntroTriggered.Add(this, &Self::OnFreeSpinsIntroTriggered);
}

template <class Marker, class Sound>
void MainAnimatorTransitionsView::PlayEffectOnEntry(Sound sound) {
  if (!audioSources) return;
  const auto play = [this, sound] {
    audioSources->SoundEffects().PlayOneShot(audioClipModel->GetAudioClip(sound));
  };
  OnMarkerEntered<Marker>(*animator, {this, play});
}

void MainAnimatorTransitionsView::OnStart() {
  using GameFeatures::Freespins::FreeSpinsSFX;
  using PM = IMainAnimatorTransitionsPM;
  PM* pm = transitionsPm.Get();
  OnMarkerExited<GameIntroCompletedEvent>(*animator,
                                          {this, &MainAnimatorTransitionsView::OnGameIntroCompleted});
  OnMarkerExited<FreeSpinsBonusCompletedEvent>(*animator, {pm, &PM::NotifyBonusCompleted});
  OnMarkerExited<FreeSpinsIntroCompletedEvent>(*animator, {pm, &PM::NotifyFreeSpinsIntroCompleted});
  OnMarkerExited<FreeSpinsOutroCompletedEvent>(*animator, {pm, &PM::NotifyFreeSpinsOutroCompleted});
  OnMarkerEntered<FreeSpinsOutroStartedEvent>(
      *animator, {this, [this] { PlayMusic(GameTransitionSFX::FreeSpinsOutro); }});
  PlayEffectOnEntry<FreeSpinsBonusCompletedEvent>(FreeSpinsSFX::WheelSpinning);
  PlayEffectOnEntry<FreeSpinsBonusWheelIntroEvent>(FreeSpinsSFX::WheelIntro);
  PlayEffectOnEntry<FreeSpinsBonusWheelOutroEvent>(FreeSpinsSFX::WheelOutro);
}

void MainAnimatorTransitionsView::OnGameIntroRequested() {
  animator->SetTrigger("TriggerGameIntro");
  if (audioSources)
    audioSources->Music().PlayOneShot(audioClipModel->GetAudioClip(GameTransitionSFX::OpeningTitle));
}

void MainAnimatorTransitionsView::OnGameIntroCompleted() {
  if (audioSources) audioSources->Music().SetLoop(true);
  PlayMusic(GameTransitionSFX::BaseBackground);
  transitionsPm->NotifyGameIntroCompleted();
}

void MainAnimatorTransitionsView::OnBonusTriggered() {
  PlayMusic(GameTransitionSFX::FreeSpinsIntro);
  animator->SetTrigger("TriggerBonus");
}

void MainAnimatorTransitionsView::OnFreeSpinsIntroTriggered() {
  PlayMusic(GameTransitionSFX::BonusBackground);
  animator->SetTrigger("TriggerFreeSpinsIntro");
}

void MainAnimatorTransitionsView::PlayMusic(GameTransitionSFX sound) {
  if (!audioSources) return;
  audioSources->Music().SetClip(audioClipModel->GetAudioClip(sound));
  audioSources->Music().Play();
}

void MainAnimatorTransitionsInstaller::InstallBindings(Core::Container& container) {
  using PM = MainAnimatorTransitionsPM;
  container.Bind<PM>().As<IMainAnimatorTransitionsPM>();
  BindDelegate<TriggerGameIntroAnim>(container, &PM::TriggerGameIntro);
  BindDelegate<TriggerBackgroundAnticipationAnim>(container, &PM::TriggerAnticipation);
  BindDelegate<TriggerFreeSpinsBonusAnim>(container, &PM::TriggerFreeSpinsBonus);
  BindDelegate<TriggerFreeSpinsIntroAnim>(container, &PM::TriggerFreeSpinsIntro);
  BindDelegate<TriggerFreeSpinsOutroAnim>(container, &PM::TriggerFreeSpinsOutro);
  BindDelegate<TriggerIdleAnim>(container, &PM::TriggerIdle);
  Audio::AudioMapUtils::InstallAudio(container, sounds.GetValues<GameTransitionSFX>());
}

}  // namespace Qor::Slots::Transitions::MainAnimatorTransitions
