/*
 * Keeps the lobby's music and its effects on two separate sources, and lets a sequence start and
 * stop the music as steps. A task passes its request to the controller interface; the controller
 * behind it takes a theme or a clip name, plays the track on the music source and moves the volume
 * with a tween. The installer carries the rows that pair themes with clip names.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/audio/audio_manager_installer.h"
#include "plinth/audio/audio_sources.h"
#include "plinth/between/tween.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::Audio {

// Groups of the app's mixer.
namespace AudioChannels {
inline constexpr char SFXAudioGroup[] = "FX";
inline constexpr char MusicAudioGroup[] = "Music";
}  // namespace AudioChannels

CORE_ENUM(MusicTheme, Sublobby, MainLobby, LoginScreen, BonusHall);

// The lobby's one source for music and its one for effects.
class BrightwellAudioSources final : public Plinth::AudioManager::AudioSources {
 public:
  BrightwellAudioSources(Plinth::AudioManager::AudioSourceCreationMethod createAudioSource,
                         Plinth::AudioManager::IAudioManagerService& service);

  Core::Ref<Engine::SoundSource> Music;
  Core::Ref<Engine::SoundSource> SoundEffects;
};

class IMusicController {
 public:
  virtual ~IMusicController() = default;

  // Throws for a theme that has no clip.
  virtual void PlayMusic(MusicTheme theme) = 0;
  virtual void PlayMusic(const std::string& newClipName) = 0;
  virtual void StopMusic() = 0;
};

// Loops one track at a time, and fades it in and out.
class MusicController final : public Core::Object, public IMusicController, public Core::ITickable {
 public:
  // One row of the table that pairs a theme with the name of its clip. It is described to the type
  // table so that rows can be filled in as data.
  struct MusicEntry {
    static void Describe(Core::TypeTable<MusicEntry>& type);

    MusicTheme theme{};
    std::string soundName;
  };

  MusicController(BrightwellAudioSources& audioSources,
                  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                  std::vector<MusicEntry> musicEntries);

  void PlayMusic(MusicTheme theme) override;
  void PlayMusic(const std::string& newClipName) override;
  // Stopping is a fade to volume 0; this call itself neither halts the source nor clears its clip.
  void StopMusic() override { FadeTo(0); }
  void Tick() override;

 private:
  void FadeIn();
  void FadeTo(float volume);

  Core::Ref<Engine::SoundSource> mainMusic;
  // Held by reference, so the service must outlive the controller.
  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService;
  std::vector<MusicEntry> musicEntries;
  Core::Own<Between::Runtime::FloatTween> mainSoundFade;
};

// The theme is fixed when the task is made, not when the sequence reaches it.
class PlayMusicTask final : public Plinth::Orchestration::TimedAbstractTask,
                            public Plinth::Orchestration::IAbortable {
 public:
  PlayMusicTask(IMusicController& musicController, MusicTheme theme)
      : musicController(musicController), theme(theme) {}

  void Execute() override;
  // Ends the step without a word to the controller, so music that was already asked for plays on.
  void Abort() override { Complete(); }

 private:
  IMusicController& musicController;
  MusicTheme theme;
};

// Does not wait for the fade.
class StopMusicTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit StopMusicTask(IMusicController& musicController) : musicController(musicController) {}

  void Execute() override;

 private:
  IMusicController& musicController;
};

class AudioInstaller final : public Plinth::AudioManager::AudioManagerInstaller {
 public:
  static void Describe(Core::TypeTable<AudioInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  std::vector<MusicController::MusicEntry> musicEntries;
};

}  // namespace Qor::Modules::Audio
