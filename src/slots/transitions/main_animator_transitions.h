#pragma once

#include "core/delegate.h"
#include "slots/animation/markers.h"
#include "slots/free_spins/transitions_config.h"
#include "slots/transitions/game_transitions.h"

// Takes a game's main animator through its intro, the bonus and the way into and out of free spins.
namespace Qor::Slots::Transitions::MainAnimatorTransitions {

// A phase is over when the state with its "Completed" marker is left.
class GameIntroCompletedEvent final : public MechanimAnimationEvent {};
class FreeSpinsBonusCompletedEvent final : public MechanimAnimationEvent {};
class FreeSpinsIntroCompletedEvent final : public MechanimAnimationEvent {};
class FreeSpinsOutroCompletedEvent final : public MechanimAnimationEvent {};
// These three start a sound when their state is entered.
class FreeSpinsOutroStartedEvent final : public MechanimAnimationEvent {};
class FreeSpinsBonusWheelIntroEvent final : public MechanimAnimationEvent {};
class FreeSpinsBonusWheelOutroEvent final : public MechanimAnimationEvent {};
class FreeSpinsBonusIdleEvent final : public MechanimAnimationEvent {};

CORE_DELEGATE(TriggerGameIntroAnim, Core::Action<> completed);
CORE_DELEGATE(TriggerBackgroundAnticipationAnim);
CORE_DELEGATE(TriggerFreeSpinsBonusAnim, Core::Action<> completed);
CORE_DELEGATE(TriggerFreeSpinsIntroAnim, Core::Action<> completed);
CORE_DELEGATE(TriggerFreeSpinsOutroAnim, Core::Action<> completed);
CORE_DELEGATE(TriggerIdleAnim);

class IMainAnimatorTransitionsPM {
 public:
  virtual ~IMainAnimatorTransitionsPM() = default;

  virtual void NotifyGameIntroCompleted() = 0;
  virtual void NotifyBonusCompleted() = 0;
  virtual void NotifyFreeSpinsOutroCompleted() = 0;
  virtual void NotifyFreeSpinsIntroCompleted() = 0;

  Core::Event<> GameIntroRequested;
  Core::Event<> AnticipationRequested;
  Core::Event<> IdleTriggered;
  Core::Event<> BonusTriggered;
  Core::Event<> FreeSpinsOutroTriggered;
  Core::Event<> FreeSpinsIntroTriggered;
};

// Of those who trigger a phase, the latest is called back, once.
class MainAnimatorTransitionsPM : public Core::Object, public IMainAnimatorTransitionsPM {
 public:
  void TriggerGameIntro(Core::Action<> completed);
  void TriggerAnticipation() { AnticipationRequested.Raise(); }
  void TriggerFreeSpinsBonus(Core::Action<> completed);
  void TriggerFreeSpinsOutro(Core::Action<> completed);
  void TriggerFreeSpinsIntro(Core::Action<> completed);
  void TriggerIdle() { IdleTriggered.Raise(); }

  void NotifyGameIntroCompleted() override { gameIntroCompleted.Take()(); }
  void NotifyBonusCompleted() override { bonusCompleted.Take()(); }
  void NotifyFreeSpinsOutroCompleted() override { freeSpinsOutroCompleted.Take()(); }
  void NotifyFreeSpinsIntroCompleted() override { freeSpinsIntroCompleted.Take()(); }

 private:
  Core::Action<> gameIntroCompleted;
  Core::Action<> bonusCompleted;
  Core::Action<> freeSpinsOutroCompleted;
  Core::Action<> freeSpinsIntroCompleted;
};

// Sets the animator's triggers and plays the music, unless the game leaves all sound to its animations.
class MainAnimatorTransitionsView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MainAnimatorTransitionsView>& type);
  void Init(IMainAnimatorTransitionsPM& pm, Audio::IAudioSources& sources, Audio::IAudioClipModel& clips,
            Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation);

 protected:
  void OnStart() override;

  Core::Ref<Engine::Animator> animator;

 private:
  void OnGameIntroRequested();
  void OnGameIntroCompleted();
  void OnBonusTriggered();
  void OnFreeSpinsIntroTriggered();
  void OnBonusCompleted();
  void OnWheelSpinStarted();
  void OnFreeSpinsIntroCompleted();
  void OnFreeSpinsOutroStarted();
  void OnFreeSpinsOutroCompleted();
  void OnFreeSpinsBonusWheelIntroEvent();
  void OnFreeSpinsBonusWheelOutroEvent();
  // The new music loops if the old one did.
  void PlayMusic(GameTransitionSFX sound);
  void PlayEffect(GameFeatures::Freespins::FreeSpinsSFX sound);

  Core::Ref<IMainAnimatorTransitionsPM> transitionsPm;
  // Empty in a game whose sound comes from its animations.
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioClipModel> audioClipModel;
};

class MainAnimatorTransitionsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit MainAnimatorTransitionsInstaller(Audio::AudioClipMap sounds) : sounds(std::move(sounds)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  Audio::AudioClipMap sounds;
};

}  // namespace Qor::Slots::Transitions::MainAnimatorTransitions
