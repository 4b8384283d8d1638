/*
 * Declares the steps that a flow runs around its free spins: the intro, retrigger, last spin and
 * outro popups, the trigger music and the number on the symbols. The tasks keep references to
 * their models, audio and config, so these must outlive them. Constructors only store what they
 * get and the models are read in Execute, so a task can be built before the result it shows is
 * known. The debug component drives the outro task by itself, outside a flow.
 */
#pragma once

#include <string>

#include "core/container.h"
#include "engine/scene/component.h"
#include "engine/ui/input_field.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/free_spins/transitions_config.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Freespins {

// When it holds, the popups' music comes from their animations.
using AudioOnlyFromAnimation = Core::Named<bool, "AudioOnlyFromAnimation">;

// Throws when the result has no "freespins".
class ShowUniversalFreeSpinsIntroPopupTask : public Sequences::AbstractTask {
 public:
  ShowUniversalFreeSpinsIntroPopupTask(Core::Container& instantiator,
                                       const FreeSpinsTransitionsConfigVO& config,
                                       IFreeSpinsModel& freeSpinsModel, Audio::IAudioSources& audioSources,
                                       AudioOnlyFromAnimation audioOnlyFromAnimation)
      : instantiator(instantiator),
        config(config),
        freeSpinsModel(freeSpinsModel),
        audioSources(audioSources),
        audioOnlyFromAnimation(audioOnlyFromAnimation.value) {}

  // Completes at once, without a popup, when the result lacks the number of spins or when that
  // number and the multiplier are both null. Otherwise the popup completes it.
  void Execute() override;

 private:
  Core::Container& instantiator;
  const FreeSpinsTransitionsConfigVO& config;
  IFreeSpinsModel& freeSpinsModel;
  Audio::IAudioSources& audioSources;
  bool audioOnlyFromAnimation;
};

// Shows the number of spins awarded and leaves the music as it is, which is why it takes no audio
// sources.
class ShowUniversalFreeSpinsReTriggerPopupTask : public Sequences::AbstractTask {
 public:
  ShowUniversalFreeSpinsReTriggerPopupTask(Core::Container& instantiator,
                                           const FreeSpinsTransitionsConfigVO& config,
                                           IFreeSpinsModel& freeSpinsModel)
      : instantiator(instantiator), config(config), freeSpinsModel(freeSpinsModel) {}

  void Execute() override;

 private:
  Core::Container& instantiator;
  const FreeSpinsTransitionsConfigVO& config;
  IFreeSpinsModel& freeSpinsModel;
};

// Needs the bet model besides the free spins model because the popup's tier follows from the win
// measured in total bets.
class ShowUniversalFreeSpinsOutroPopupTask : public Sequences::AbstractTask {
 public:
  // The audio flag arrives in a type of its own, which keeps it from being mixed up with the plain
  // bool in front; only its value is stored.
  ShowUniversalFreeSpinsOutroPopupTask(bool shouldRemoveBaseGameWin, Core::Container& instantiator,
                                       const FreeSpinsTransitionsConfigVO& config,
                                       IFreeSpinsModel& freeSpinsModel, IBetModel& betModel,
                                       Audio::IAudioSources& audioSources,
                                       AudioOnlyFromAnimation audioOnlyFromAnimation)
      : shouldRemoveBaseGameWin(shouldRemoveBaseGameWin),
        instantiator(instantiator),
        config(config),
        freeSpinsModel(freeSpinsModel),
        betModel(betModel),
        audioSources(audioSources),
        audioOnlyFromAnimation(audioOnlyFromAnimation.value) {}

  void Execute() override;

 private:
  // A derived task can override this to show another amount and still keep the tier choice, popup
  // and music of Execute.
  virtual std::int64_t WinToShow() const;

  // When set, the base game win is subtracted and the model is not asked whether to include it.
  bool shouldRemoveBaseGameWin;
  Core::Container& instantiator;
  const FreeSpinsTransitionsConfigVO& config;
  IFreeSpinsModel& freeSpinsModel;
  IBetModel& betModel;
  Audio::IAudioSources& audioSources;
  bool audioOnlyFromAnimation;
};

// Plays its sound through the effects source, so the music is not stopped, and takes the clip from
// the clip model instead of a field of the config.
class ShowLastFreeSpinTask final : public Sequences::AbstractTask {
 public:
  ShowLastFreeSpinTask(Core::Container& instantiator, Audio::IAudioSources& audioSources,
                       Audio::IAudioClipModel& audioClipModel, const FreeSpinsTransitionsConfigVO& config)
      : instantiator(instantiator),
        audioSources(audioSources),
        audioClipModel(audioClipModel),
        config(config) {}

  void Execute() override;

 private:
  Core::Container& instantiator;
  Audio::IAudioSources& audioSources;
  Audio::IAudioClipModel& audioClipModel;
  const FreeSpinsTransitionsConfigVO& config;
};

// Replaces the music regardless of AudioOnlyFromAnimation, which it does not take, and completes
// without waiting for the clip to end.
class PlayFreeSpinsTriggeredMusicTask final : public Sequences::AbstractTask {
 public:
  PlayFreeSpinsTriggeredMusicTask(const FreeSpinsTransitionsConfigVO& config,
                                  Audio::IAudioSources& audioSources)
      : config(config), audioSources(audioSources) {}

  void Execute() override;

 private:
  const FreeSpinsTransitionsConfigVO& config;
  Audio::IAudioSources& audioSources;
};

// Writes the number of spins won into the label of that name in each stopped tile of the symbol.
class SetFreespinsNumberOnSymbolsTask final : public Sequences::AbstractTask {
 public:
  SetFreespinsNumberOnSymbolsTask(std::string symbolID, std::string textComponentName,
                                  IVisibleStoppedTilesModel& visibleTilesModel,
                                  IFreeSpinsModel& freeSpinsModel)
      : symbolID(std::move(symbolID)),
        textComponentName(std::move(textComponentName)),
        visibleTilesModel(visibleTilesModel),
        freeSpinsModel(freeSpinsModel) {}

  void Execute() override;

 private:
  std::string symbolID;
  // Compared exactly with the name of the node that carries the label. A tile without a match is
  // passed over.
  std::string textComponentName;
  IVisibleStoppedTilesModel& visibleTilesModel;
  IFreeSpinsModel& freeSpinsModel;
};

// Previews the outro popup for the win typed into a field.
class DebugUniversalFreeSpinsOutroPopup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugUniversalFreeSpinsOutroPopup>& type);
  void Init(Core::Container& container) { game = container; }

  void ShowTier();

 private:
  Core::Ref<Engine::InputField> inputField;
  // Kept from Init because ShowTier resolves the models and creates the task only when it is
  // called.
  Core::Ref<Core::Container> game;
  // Owned here because no sequence holds this task, and its popup calls it back after ShowTier has
  // returned.
  Core::Own<ShowUniversalFreeSpinsOutroPopupTask> preview;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
