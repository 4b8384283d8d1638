// Rushmoor's full-screen transitions: the game's intro, the free-spins and hot-mode intros and the free-spins
// outro, each started by a task of the flow and ended by a state of the transitions' animator.
#pragma once

#include "engine/scene/context.h"
#include "slots/animation/marker_wait.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/free_spins_model.h"
#include "slots/revealing_scatters/presenter.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Rushmoor {

// Keys under which the installer's sounds are looked up. The presenter plays Intro, Basegame,
// WelcomeToMyWorld and FreespinsAmbiance on the music source, and the other three on the
// sound-effects source.
CORE_ENUM(TransitionAudio, Intro, Basegame, WelcomeToMyWorld, FreespinsTransition, FreespinsOutro,
          FreespinsAmbiance, Hotmode);

// The free-spins value that chooses the hot-mode intro.
CORE_ENUM(SaltmarshFreespinsValues, HotMode);

// These four types hold no data of their own: the type itself tells one animator state from
// another, and the view passes it as the template argument of a wait. This one is awaited on exit,
// the other three on entry.
class GameIntroSplashScreenFadeCompleteEvent final : public MechanimAnimationEvent {};
class GameIntroCompleteEvent final : public MechanimAnimationEvent {};
class HotModeIntroStartedEvent final : public MechanimAnimationEvent {};
class HotModeIntroCompleteEvent final : public MechanimAnimationEvent {};

// The side that the tasks see. A Play call only starts a transition, and its end arrives as an
// event. Four calls share three events, because hot mode ends through
// FreespinsIntroAnimationCompleted.
class IGameTransitionsExecutor {
 public:
  virtual ~IGameTransitionsExecutor() = default;
  virtual void PlayIntro() = 0;
  virtual void PlayFreespinsIntro() = 0;
  virtual void PlayFreespinsOutro() = 0;
  virtual void PlayHotmodeIntro() = 0;

  Core::Event<> IntroAnimationCompleted;
  Core::Event<> FreespinsIntroAnimationCompleted;
  Core::Event<> FreespinsOutroAnimationCompleted;
};

// The side that the view sees. The events carry requests to the view, and the methods bring back
// what the animator has reached.
class IGameTransitionsContainerPM {
 public:
  virtual ~IGameTransitionsContainerPM() = default;
  virtual void SplashScreenCompleted() = 0;
  virtual void IntroCompleted() = 0;
  virtual void FreespinsIntroCompleted() = 0;
  virtual void FreespinsOutroCompleted() = 0;
  virtual void HotModeIntroStarted() = 0;
  virtual void NotifyFreespinsIntroReelHided() = 0;

  Core::Event<> IntroAnimationRequested;
  Core::Event<> FreespinsIntroRequested;
  Core::Event<> FreespinsOutroRequested;
  Core::Event<> HotmodeIntroRequested;
};

// Switches the music and plays the transitions' sounds between the tasks and the view.
class GameTransitionsContainerPM final : public Core::Object,
                                         public IGameTransitionsContainerPM,
                                         public IGameTransitionsExecutor {
 public:
  // Keeps references only, so the audio services and the scatter executor must outlive the
  // presenter.
  GameTransitionsContainerPM(Audio::IAudioSources& audioSources, Audio::IAudioClipModel& audioClipModel,
                             GameFeatures::RevealingScatter::IRevealingScatterExecutor& revealScatterExecutor)
      : audioSources(audioSources),
        audioClipModel(audioClipModel),
        revealScatterExecutor(revealScatterExecutor) {}

  // Plays no sound, unlike the other three Play calls: the jingle waits for SplashScreenCompleted.
  void PlayIntro() override { IntroAnimationRequested.Raise(); }
  void PlayFreespinsIntro() override;
  void PlayHotmodeIntro() override;
  void PlayFreespinsOutro() override;

  void SplashScreenCompleted() override;
  void IntroCompleted() override;
  void FreespinsIntroCompleted() override;
  void FreespinsOutroCompleted() override;
  void HotModeIntroStarted() override;
  // Comes in the course of the intro, not at its end, so it leaves the music and the waiting task
  // alone and only makes the scatters visible.
  void NotifyFreespinsIntroReelHided() override { revealScatterExecutor.SetScattersVisible(); }

 private:
  void PlayEffect(TransitionAudio clip) const;
  void PlayMusic(TransitionAudio clip) const;

  Audio::IAudioSources& audioSources;
  Audio::IAudioClipModel& audioClipModel;
  GameFeatures::RevealingScatter::IRevealingScatterExecutor& revealScatterExecutor;
};

// Sets the animator's triggers and reports the states that end each transition.
class GameTransitionsContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameTransitionsContainerView>& type);
  // Must run before OnFreespinsIntroReelsHided is called, which uses the presenter stored here.
  void Initialize(IGameTransitionsContainerPM& presenter);
  // Called by the free-spins intro once the reels are hidden.
  void OnFreespinsIntroReelsHided() { gameTransitionsContainerPM->NotifyFreespinsIntroReelHided(); }

 private:
  void SetTrigger(const std::string& trigger) const;
  Engine::Animator& StateAnimator() const;

  // The four strings must match the names of the animator's triggers exactly.
  const std::string introTrigger = "TriggerIntro";
  const std::string freespinsIntroTrigger = "TriggerFreespinsIntro";
  const std::string freespinsOutroTrigger = "TriggerFreespinsOutro";
  const std::string hotmodeTrigger = "TriggerHotModeIntro";
  // Set through the field named in Describe. It may be null, and SetTrigger checks for that.
  Core::Ref<Engine::Node> transitionObject;
  Core::Ref<IGameTransitionsContainerPM> gameTransitionsContainerPM;
  Animation::MarkerWait splashWait{this};
  // All four transitions arm this one wait, which suits a flow that plays one transition at a
  // time.
  Animation::MarkerWait completeWait{this};
  // Kept apart from completeWait because the hot-mode intro awaits its start and its end together.
  Animation::MarkerWait hotModeStartWait{this};
};

class GameTransitionsInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<GameTransitionsInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  // Read by TransitionAudio key when the bindings are installed, so it must be filled before then.
  Audio::AudioClipMap sounds;
};

// Completes when the view reports the intro's end state, not when the welcome clip that starts at
// that moment has finished.
class PlayIntroAnimationTask final : public Sequences::AbstractTask {
 public:
  explicit PlayIntroAnimationTask(IGameTransitionsExecutor& executor);
  void Execute() override { executor.PlayIntro(); }

 private:
  IGameTransitionsExecutor& executor;
};

// Chooses between the two intros as it runs, not as it is built, so the model must hold the new
// free spins' values by then. It waits for the same event in both cases.
class PlayFreespinsIntroTask final : public Sequences::AbstractTask {
 public:
  PlayFreespinsIntroTask(IGameTransitionsExecutor& executor, IFreeSpinsModel& freeSpins)
      : executor(executor), freeSpins(freeSpins) {}
  void Execute() override;

 private:
  IGameTransitionsExecutor& executor;
  IFreeSpinsModel& freeSpins;
};

// Completes when the state marked FreeSpinsOutroFadeInCompleteEvent is entered, so the tasks that
// follow it start from that point of the animation.
class PlayFreespinsOutroTask final : public Sequences::AbstractTask {
 public:
  explicit PlayFreespinsOutroTask(IGameTransitionsExecutor& executor);
  void Execute() override { executor.PlayFreespinsOutro(); }

 private:
  IGameTransitionsExecutor& executor;
};

}  // namespace Qor::Slots::Rushmoor
