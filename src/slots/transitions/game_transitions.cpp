/*
 * Moves the music from the base game into free spins and back, and calls the game back when each
 * step is over. The intro plays its clip and waits for FreespinsIntroCompleted, which starts the
 * looping bonus music; the outro stops that and shows the reward. The loop flag saved on the way
 * in is restored on the way out, so the steps belong in that order.
 */
#include "slots/transitions/game_transitions.h"

#include <memory>

#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Transitions {

void GameTransitionPM::FreeSpinsPlayIntroTransition(Core::Action<> complete) {
  // Subscribed before the request is raised, so a listener that finishes at once still reaches the
  // callback.
  CallOnce(FreeSpinsOnIntroTransitionsComplete, std::move(complete));
  FreeSpinsPlayIntroRequested.Raise();
  music.Stop();
  music.SetClip(clips.GetAudioClip(GameTransitionSFX::FreeSpinsIntro));
  music.Play();
}

void GameTransitionPM::FreespinsIntroCompleted() {
  FreeSpinsOnIntroTransitionsComplete.Raise();
  effects.Stop();
  // Read before SetLoop below overwrites it; the outro puts it back.
  previousLoop = music.Loop();
  music.SetClip(clips.GetAudioClip(GameTransitionSFX::BonusBackground));
  music.SetLoop(true);
  music.Play();
}

void GameTransitionPM::FreeSpinsPlayOutroTransition(Core::Action<> complete) {
  // The subscription comes before Show, so a reward that completes at once is not missed.
  CallOnce(rewardExecutor.Completed, std::move(complete));
  effects.Stop();
  music.SetLoop(previousLoop);
  music.Stop();
  effects.PlayOneShot(clips.GetAudioClip(GameTransitionSFX::FreeSpinsTotal));
  rewardExecutor.Show();
}

void GameTransitionPM::PlayBackgroundMusic() {
  music.PlayLoop(clips.GetAudioClip(GameTransitionSFX::BaseBackground));
}

void GameTransitionPM::PlayOpeningTitleMusic() {
  music.PlayOneShot(clips.GetAudioClip(GameTransitionSFX::OpeningTitle));
}

void GameTransitionPM::PlayFreeSpinsOutro() {
  effects.Stop();
  effects.PlayOneShot(clips.GetAudioClip(GameTransitionSFX::FreeSpinsOutro));
}

void GameTransitionPM::CallOnce(Core::Event<>& event, Core::Action<> complete) {
  // The handler has to cancel the subscription that Add returns only after the handler is built,
  // so both share a handle that is filled in afterwards.
  const auto subscription = std::make_shared<Core::Handle>();
  *subscription = event.Add(this, [subscription, complete] {
    subscription->Cancel();
    complete();
  });
}

void TransitionsInstaller::InstallBindings(Core::Container& container) {
  container.Bind<GameTransitionPM>().As<IGameTransitionPM>();
  Audio::AudioMapUtils::InstallAudio(container, sounds.GetValues<GameTransitionSFX>());
  BindDelegate<PlayFreespinsIntroTransition>(container, &GameTransitionPM::FreeSpinsPlayIntroTransition);
  BindDelegate<PlayFreespinsBackgroundMusic>(container, &GameTransitionPM::FreespinsIntroCompleted);
  BindDelegate<PlayFreeSpinsOutroTransition>(container, &GameTransitionPM::FreeSpinsPlayOutroTransition);
  BindDelegate<PlayBackgroundMusic>(container, &GameTransitionPM::PlayBackgroundMusic);
  BindDelegate<StopBackgroundMusic>(container, &GameTransitionPM::StopBackgroundMusic);
}

void TransitionsMonoInstaller::Describe(Core::TypeTable<TransitionsMonoInstaller>& type) {
  type.Base<Component>().Field("sounds", &TransitionsMonoInstaller::sounds);
}

}  // namespace Qor::Slots::Transitions
