/*
 * Declares the presenter that plays the music around free spins, the delegates that reach it and
 * two installers for it. The bound delegates call presenter methods; the presenter drives the
 * music and effects sources and leaves the reward to its executor. The order is intro, intro
 * completed, outro, since the outro uses what the second step stored.
 */
#pragma once

#include "core/delegate.h"
#include "core/enum.h"
#include "engine/scene/context.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/free_spins/presenters.h"

// The music of the way into free spins and back. Titles reach it through the delegates.
namespace Qor::Slots::Transitions {

// The keys under which the installers' sound map holds the clips.
CORE_ENUM(GameTransitionSFX, FreeSpinsIntro, FreeSpinsOutro, BaseBackground, BonusBackground, FreeSpinsTotal,
          OpeningTitle);

CORE_DELEGATE(PlayFreespinsIntroTransition, Core::Action<> complete);
// Bound to FreespinsIntroCompleted, so calling it also ends the intro and runs its callback.
CORE_DELEGATE(PlayFreespinsBackgroundMusic);
CORE_DELEGATE(PlayFreeSpinsOutroTransition, Core::Action<> complete);
CORE_DELEGATE(PlayBackgroundMusic);
CORE_DELEGATE(StopBackgroundMusic);

class IGameTransitionPM {
 public:
  virtual ~IGameTransitionPM() = default;

  // `complete` runs once, at the next FreespinsIntroCompleted.
  virtual void FreeSpinsPlayIntroTransition(Core::Action<> complete) = 0;
  // Runs the intro's waiting callback before it changes the music, so a clip set by the callback
  // is replaced.
  virtual void FreespinsIntroCompleted() = 0;
  // Shows the round's reward; `complete` runs once, when that is over.
  virtual void FreeSpinsPlayOutroTransition(Core::Action<> complete) = 0;
  virtual void PlayBackgroundMusic() = 0;
  virtual void StopBackgroundMusic() = 0;

  Core::Event<> FreeSpinsPlayIntroRequested;
  // Raised by FreespinsIntroCompleted; the intro's callback hangs on it.
  Core::Event<> FreeSpinsOnIntroTransitionsComplete;
  Core::Event<> FreeSpinsOnScreenObsecured;
};

class GameTransitionPM : public Core::Object, public IGameTransitionPM {
 public:
  GameTransitionPM(GameFeatures::Freespins::IFreeSpinsRewardExecutor& rewardExecutor,
                   Audio::IAudioSources& sources, Audio::IAudioClipModel& clips)
      : rewardExecutor(rewardExecutor),
        music(sources.Music()),
        effects(sources.SoundEffects()),
        clips(clips) {}

  void FreeSpinsPlayIntroTransition(Core::Action<> complete) override;
  void FreespinsIntroCompleted() override;
  void FreeSpinsPlayOutroTransition(Core::Action<> complete) override;
  void PlayBackgroundMusic() override;
  void StopBackgroundMusic() override { music.Stop(); }
  // Outside the interface, so a caller needs the class itself for this and for PlayFreeSpinsOutro.
  void PlayOpeningTitleMusic();
  void PlayFreeSpinsOutro();

 private:
  void CallOnce(Core::Event<>& event, Core::Action<> complete);

  GameFeatures::Freespins::IFreeSpinsRewardExecutor& rewardExecutor;
  // Both sources are references taken from the constructor's audio sources and must outlive this
  // object.
  Audio::IAudioSource& music;
  Audio::IAudioSource& effects;
  Audio::IAudioClipModel& clips;
  // Whether the music looped before the free spins.
  bool previousLoop = false;
};

class TransitionsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit TransitionsInstaller(Audio::AudioClipMap sounds) : sounds(std::move(sounds)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  Audio::AudioClipMap sounds;
};

// The same from a scene.
class TransitionsMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<TransitionsMonoInstaller>& type);

  // Passes the scene's sounds on to TransitionsInstaller, so both ways of installing give the same
  // bindings.
  void InstallBindings(Core::Container& container) override {
    container.Install<TransitionsInstaller>(sounds);
  }

 private:
  Audio::AudioClipMap sounds;
};

}  // namespace Qor::Slots::Transitions
