/*
 * Runs each transition as a round trip between a task, the presenter and the view. The task calls
 * the presenter, which raises a request; the view arms its waits on the animator and then sets a
 * trigger. When the awaited state is reported, the view calls the presenter back, which sees to
 * the sound and raises the event that completes the task. Hot mode has its own request and trigger
 * but ends through the free-spins intro's event.
 */
#include "games/rushmoor/transitions.h"

#include "core/text.h"
#include "slots/free_spins/views.h"

namespace Qor::Slots::Rushmoor {

using GameFeatures::Freespins::FreeSpinsIntroCompleteEvent;
using GameFeatures::Freespins::FreeSpinsOutroFadeInCompleteEvent;

void GameTransitionsContainerPM::PlayFreespinsIntro() {
  PlayEffect(TransitionAudio::FreespinsTransition);
  FreespinsIntroRequested.Raise();
}

// Opens with the same sound as the free-spins intro; the hot-mode sound follows later, from
// HotModeIntroStarted.
void GameTransitionsContainerPM::PlayHotmodeIntro() {
  PlayEffect(TransitionAudio::FreespinsTransition);
  HotmodeIntroRequested.Raise();
}

void GameTransitionsContainerPM::PlayFreespinsOutro() {
  PlayEffect(TransitionAudio::FreespinsOutro);
  FreespinsOutroRequested.Raise();
}

void GameTransitionsContainerPM::SplashScreenCompleted() {
  Audio::IAudioSource& music = audioSources.Music();
  const Audio::AudioClip intro = audioClipModel.GetAudioClip(TransitionAudio::Intro);
  music.PlayOneShot(intro);
  // The base game's music begins as the jingle ends.
  music.SetLoop(true);
  music.SetClip(audioClipModel.GetAudioClip(TransitionAudio::Basegame));
  // With a jingle of length 3 the delay is 3; with no clip it is 0 and the music starts without a
  // wait.
  music.PlayDelayed(intro ? intro->Length() : 0);
}

void GameTransitionsContainerPM::IntroCompleted() {
  audioSources.Music().PlayOneShot(audioClipModel.GetAudioClip(TransitionAudio::WelcomeToMyWorld));
  IntroAnimationCompleted.Raise();
}

// The ambience is set before the event goes out, so whatever follows the intro finds the new music
// in place.
void GameTransitionsContainerPM::FreespinsIntroCompleted() {
  PlayMusic(TransitionAudio::FreespinsAmbiance);
  FreespinsIntroAnimationCompleted.Raise();
}

void GameTransitionsContainerPM::FreespinsOutroCompleted() {
  PlayMusic(TransitionAudio::Basegame);
  FreespinsOutroAnimationCompleted.Raise();
}

// Plays a sound and raises no event, so the task goes on waiting for the end of the intro.
void GameTransitionsContainerPM::HotModeIntroStarted() {
  PlayEffect(TransitionAudio::Hotmode);
}

void GameTransitionsContainerPM::PlayEffect(TransitionAudio clip) const {
  audioSources.SoundEffects().PlayOneShot(audioClipModel.GetAudioClip(clip));
}

// Leaves the loop flag alone; SplashScreenCompleted is where it is turned on.
void GameTransitionsContainerPM::PlayMusic(TransitionAudio clip) const {
  audioSources.Music().SetClip(audioClipModel.GetAudioClip(clip));
  audioSources.Music().Play();
}

void GameTransitionsContainerView::Describe(Core::TypeTable<GameTransitionsContainerView>& type) {
  using Self = GameTransitionsContainerView;
  type.Base<Component>()
      .Inject(&Self::Initialize)
      .Field("transitionObject", &Self::transitionObject)
      .Method("OnFreespinsIntroReelsHided", &Self::OnFreespinsIntroReelsHided);
}

// Stores the presenter, then subscribes to its four requests. Each handler arms its waits before
// it sets the trigger, so that a state reached at once is not missed.
void GameTransitionsContainerView::Initialize(IGameTransitionsContainerPM& presenter) {
  gameTransitionsContainerPM = presenter;
  presenter.IntroAnimationRequested.Add(this, [this] {
    // The splash is awaited by its exit and the intro's end by its entry, so the two callbacks
    // come at different moments of one animation.
    splashWait.OnExit<GameIntroSplashScreenFadeCompleteEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->SplashScreenCompleted(); }});
    completeWait.OnEntry<GameIntroCompleteEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->IntroCompleted(); }});
    SetTrigger(introTrigger);
  });
  presenter.FreespinsIntroRequested.Add(this, [this] {
    completeWait.OnEntry<FreeSpinsIntroCompleteEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->FreespinsIntroCompleted(); }});
    SetTrigger(freespinsIntroTrigger);
  });
  presenter.FreespinsOutroRequested.Add(this, [this] {
    completeWait.OnEntry<FreeSpinsOutroFadeInCompleteEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->FreespinsOutroCompleted(); }});
    SetTrigger(freespinsOutroTrigger);
  });
  // The hot-mode intro ends as the free-spins intro does.
  presenter.HotmodeIntroRequested.Add(this, [this] {
    hotModeStartWait.OnEntry<HotModeIntroStartedEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->HotModeIntroStarted(); }});
    completeWait.OnEntry<HotModeIntroCompleteEvent>(
        StateAnimator(), {this, [this] { gameTransitionsContainerPM->FreespinsIntroCompleted(); }});
    SetTrigger(hotmodeTrigger);
  });
}

// Drives the animator on transitionObject, while the waits listen to the one on this node. With no
// object, or no animator on it, nothing is set.
void GameTransitionsContainerView::SetTrigger(const std::string& trigger) const {
  if (auto* animator = transitionObject ? transitionObject->Get<Engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

// Dereferences without a check, so this node must carry an animator.
Engine::Animator& GameTransitionsContainerView::StateAnimator() const {
  return *GetNode().Get<Engine::Animator>();
}

void GameTransitionsInstaller::Describe(Core::TypeTable<GameTransitionsInstaller>& type) {
  type.Base<InstallerComponent>().Field("sounds", &GameTransitionsInstaller::sounds);
}

// Both interfaces are bound to one presenter type, since a task's request and the view's report
// have to meet in the same object's events.
void GameTransitionsInstaller::InstallBindings(Core::Container& container) {
  Audio::AudioMapUtils::InstallAudio(container, sounds.GetValues<TransitionAudio>());
  container.Bind<GameTransitionsContainerPM>()
      .As<IGameTransitionsContainerPM, IGameTransitionsExecutor, GameTransitionsContainerPM>();
}

// Listens from construction on and stops at the first completion, so the task suits a single run.
// The parameter hides the member of the same name, hence this->executor in the handler.
PlayIntroAnimationTask::PlayIntroAnimationTask(IGameTransitionsExecutor& executor) : executor(executor) {
  executor.IntroAnimationCompleted.Add(this, [this] {
    this->executor.IntroAnimationCompleted.RemoveAll(this);
    Complete();
  });
}

// Subscribes at each run, as the handler removes itself, and does so before the request goes out.
void PlayFreespinsIntroTask::Execute() {
  executor.FreespinsIntroAnimationCompleted.Add(this, [this] {
    executor.FreespinsIntroAnimationCompleted.RemoveAll(this);
    Complete();
  });
  const Core::Value hot = freeSpins.GameSpecificValues()[Core::EnumName(SaltmarshFreespinsValues::HotMode)];
  // The flag may come as a bool, a number or text. A bool decides alone, even when false;
  // otherwise 1 or "TRUE" selects hot mode, while 0 or any other text gives the free-spins intro.
  const bool hotMode = hot.TryBool().value_or(hot.TryInt64().value_or(0) != 0 ||
                                              Core::EqualsIgnoreCase(hot.TryText().value_or(""), "true"));
  hotMode ? executor.PlayHotmodeIntro() : executor.PlayFreespinsIntro();
}

// The handler stays subscribed after it has fired, so the same task can run again when later free
// spins end.
PlayFreespinsOutroTask::PlayFreespinsOutroTask(IGameTransitionsExecutor& executor) : executor(executor) {
  executor.FreespinsOutroAnimationCompleted.Add(this, [this] { Complete(); });
}

}  // namespace Qor::Slots::Rushmoor
