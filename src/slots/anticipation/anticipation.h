/*
 * Holds the configuration, state and control of the build-up shown over a reel. The configuration
 * enters through an installer, which builds a model with the rules and the playing flag, and a
 * presentation model that handles sound and raises events for the view. Callers use ShowOnReel and
 * Hide; the presentation model keeps the playing flag in step, so that other code can ask the
 * model whether a build-up is running.
 */
#pragma once

#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/scene_installer.h"

// The build-up over a reel that could still complete a feature's trigger.
namespace Qor::Slots::GameFeatures::Anticipation {

// Keys the clips in the configuration's sfx. ShowOnReel looks up its sound by this value.
CORE_ENUM(AnticipationSFX, AnticipationLoop);

// One rule: this symbol on these reels.
struct AnticipationConfiguration {
  static void Describe(Core::TypeTable<AnticipationConfiguration>& type);

  std::string Symbol;
  std::vector<int> ReelIndexesTriggeringAnticipation;
};

struct AnticipationConfigVO {
  static void Describe(Core::TypeTable<AnticipationConfigVO>& type);

  // By AnticipationSFX.
  Audio::AudioClipMap sfx;
  std::vector<AnticipationConfiguration> anticipationConfigurations;
  bool anticipationAudioClipLooped = true;
  // Its root carries an AnticipationOnReelView.
  Core::Own<Engine::Template> anticipationPrefab;
};

// Keeps the rules and the playing flag, but starts no sound and shows nothing itself.
class IAnticipationModel {
 public:
  virtual ~IAnticipationModel() = default;

  // Only records the flag. Calling it directly leaves the music, the effect and the view as they
  // are.
  virtual void SetPlaying(bool playing) = 0;
  virtual bool AnticipationAudioClipLooped() const = 0;
  virtual bool IsPlaying() const = 0;
  // Refers to the model's own list, so the result must not be kept beyond the model's life.
  virtual const std::vector<AnticipationConfiguration>& AnticipationConfigurations() const = 0;
};

class AnticipationModel final : public Core::Object, public IAnticipationModel {
 public:
  AnticipationModel(std::vector<AnticipationConfiguration> configurations, bool audioClipLooped)
      : configurations(std::move(configurations)), audioClipLooped(audioClipLooped) {}

  void SetPlaying(bool value) override { playing = value; }
  bool AnticipationAudioClipLooped() const override { return audioClipLooped; }
  bool IsPlaying() const override { return playing; }
  const std::vector<AnticipationConfiguration>& AnticipationConfigurations() const override {
    return configurations;
  }

 private:
  std::vector<AnticipationConfiguration> configurations;
  bool audioClipLooped;
  // False until the first show.
  bool playing = false;
};

// Drives the scene's one AnticipationView. The music is paused from a show to the hide.
class IAnticipationPresentationModel {
 public:
  virtual ~IAnticipationPresentationModel() = default;

  // May be called again for another reel without a hide between: all steps run again, and the
  // event carries the new reel's centre.
  virtual void ShowOnReel(int reelIndex) = 0;
  virtual void Hide() = 0;

  // With the reel's centre, in world space.
  Core::Event<Engine::Vec2> OnShowRequested;
  // Carries no reel, as it ends whichever show is running.
  Core::Event<> OnHideRequested;
};

class AnticipationPresentationModel : public Core::Object, public IAnticipationPresentationModel {
 public:
  AnticipationPresentationModel(ITilesGridInfoModel& tilesModel, Audio::IAudioSources& audioSources,
                                Audio::IAudioClipModel& audioModel, IAnticipationModel& anticipationModel)
      : tilesModel(tilesModel),
        audioModel(audioModel),
        anticipationModel(anticipationModel),
        bgm(audioSources.Music()),
        sfx(audioSources.GetIndependentAudioSource()) {}

  void ShowOnReel(int reelIndex) override;
  void Hide() override;

 private:
  ITilesGridInfoModel& tilesModel;
  Audio::IAudioClipModel& audioModel;
  IAnticipationModel& anticipationModel;
  Audio::IAudioSource& bgm;
  // Fetched once at construction and kept, so Hide stops the same source that ShowOnReel started.
  Audio::IAudioSource& sfx;
};

class AnticipationInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit AnticipationInstaller(AnticipationConfigVO config) : config(std::move(config)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  // Owned by the installer, which took it by value, and read when InstallBindings runs.
  AnticipationConfigVO config;
};

// The same from a scene.
class AnticipationMonoInstaller final : public SceneInstaller<AnticipationInstaller, AnticipationConfigVO> {
 public:
  static void Describe(Core::TypeTable<AnticipationMonoInstaller>& type);
};

}  // namespace Qor::Slots::GameFeatures::Anticipation
