/*
 * Declares the lookup of win sounds and the task that plays one. The configured list passes from
 * the scene installer to the plain installer and into the controller, which WinningSounds queries
 * with the symbols and multipliers of the spin. Condition and task both ask WinningSounds, and the
 * task then polls its own audio source until the clip has ended.
 */
#pragma once

#include <map>

#include "engine/scene/context.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_sources.h"
#include "slots/free_spins/round_conditions.h"
#include "slots/multiplier/multiplier_model.h"
#include "slots/sequences/event_task.h"
#include "slots/symbols/substitutions.h"

namespace Qor::Slots::WinPresentation {

// The win sounds of a symbol or a multiplier.
struct WinAudioId {
  static void Describe(Core::TypeTable<WinAudioId>& type);

  // Matched against a win line's symbol id or a substitution name.
  std::string Id;
  Audio::AudioClip BaseAudioClip;
  Audio::AudioClip BonusAudioClip;
  // The priority: the highest among the winners plays.
  int AudioId = 0;
};

// Holds two tables with the same keys, one for base play and one for bonus play.
class WinAudioController final : public Core::Object {
 public:
  struct Sound {
    int priority = 0;
    Audio::AudioClip clip;
  };

  // Throws std::invalid_argument for a repeated id.
  explicit WinAudioController(std::vector<WinAudioId> sfx);
  // The reference stays valid as long as the controller; the tables do not change after
  // construction.
  const std::map<std::string, Sound>& GetWinAudio(bool baseAudio) const { return baseAudio ? base : bonus; }

 private:
  std::map<std::string, Sound> base;
  std::map<std::string, Sound> bonus;
};

// Finds the sounds of the current spin's winning symbols and multipliers.
class WinningSounds final : public Core::Object {
 public:
  WinningSounds(WinAudioController& controller, IWinDataProvider& wins,
                GameFeatures::Multiplier::IMultiplierModel& multipliers,
                Symbols::IReelsReplacementModel* replacements)
      : controller(controller), wins(wins), multipliers(multipliers), replacements(replacements) {}

  // Lists winners in the order of the win lines, then the multipliers from the largest down; a
  // winner can occur more than once, and the list may be empty.
  std::vector<WinAudioController::Sound> Find(bool baseAudio) const;

 private:
  WinAudioController& controller;
  IWinDataProvider& wins;
  GameFeatures::Multiplier::IMultiplierModel& multipliers;
  // May be null, in which case multipliers add no sounds.
  Symbols::IReelsReplacementModel* replacements;
};

class WinningSymbolHasAudioCondition final
    : public GameFeatures::Freespins::Conditions::IsFreespinsCondition {
 public:
  WinningSymbolHasAudioCondition(ISpinDataProvider& spinData, WinningSounds& sounds)
      : IsFreespinsCondition(spinData), sounds(sounds) {}
  bool isMet() override;

 private:
  WinningSounds& sounds;
};

// Plays the most important winner's sound to its end.
class WinAudioTask final : public Sequences::EventTask, public Sequences::IAbortable {
 public:
  WinAudioTask(WinningSounds& sounds, Audio::IAudioSources& sources, Animation::ITicker& ticker,
               Core::Container& container)
      : sounds(sounds), sources(sources), ticker(ticker), container(container) {}

  // Also serves as the normal end: stops the source and completes.
  void Abort() override;

 private:
  void Wait() override;

  WinningSounds& sounds;
  Audio::IAudioSources& sources;
  Animation::ITicker& ticker;
  Core::Container& container;
  // This and the next two initializers read the references above, which must therefore stay
  // declared first.
  Audio::IAudioSource& source = sources.GetIndependentAudioSource();
  Core::Own<Sequences::ICondition> inFreeSpins =
      container.Create<GameFeatures::Freespins::Conditions::IsFreespinsCondition>();
  // Lets the spin that leaves free spins keep the bonus sounds.
  Core::Own<Sequences::ICondition> leavingFreeSpins =
      container.Create<GameFeatures::Freespins::Conditions::IsNextRoundExitFreespinsCondition>();
};

class WinPresentationAudioInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit WinPresentationAudioInstaller(std::vector<WinAudioId> config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  std::vector<WinAudioId> config;
};

class WinPresentationAudioMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<WinPresentationAudioMonoInstaller>& type);
  void InstallBindings(Core::Container& container) override {
    container.Install<WinPresentationAudioInstaller>(sfx);
  }

 private:
  std::vector<WinAudioId> sfx;
};

}  // namespace Qor::Slots::WinPresentation
