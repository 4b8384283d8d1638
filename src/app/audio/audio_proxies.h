#pragma once

#include <string>
#include <vector>

#include "app/audio/music.h"
#include "engine/device/preferences.h"
#include "plinth/audio/audio_manager_service.h"

// Components through which content reaches the music, the effects and the mixer.
namespace Qor::Modules::Audio {

class MusicProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MusicProxy>& type);

  void PlayMusic() { musicController->PlayMusic(theme); }
  void PlayMusicDelayed(float delay);
  void StopMusic() { musicController->StopMusic(); }

 private:
  void Init(IMusicController& music) { musicController = music; }
  void OnCreate() override;

  MusicTheme theme{};
  bool playOnCreation = false;
  Core::Ref<IMusicController> musicController;
};

// Routes one source to a group of the mixer.
class SetAudioChannel final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SetAudioChannel>& type);

 private:
  void Init(Plinth::AudioManager::IAudioManagerService& service) { audioManagerService = service; }
  void OnStart() override {
    audioSource->output = audioManagerService->GetAudioMixerGroup(targetAudioChannel);
  }

  Core::Ref<Engine::SoundSource> audioSource;
  std::string targetAudioChannel;
  Core::Ref<Plinth::AudioManager::IAudioManagerService> audioManagerService;
};

// Routes the source on its own node to the effects.
class AddSFXMixerToAudioSource final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AddSFXMixerToAudioSource>& type);

  void AddMixer();

 private:
  void Init(Plinth::AudioManager::IAudioManagerService& service);
  void OnStart() override { AddMixer(); }

  Core::Ref<Engine::MixerGroup> sfxAudioGroup;
};

// Gives a mixer of its own the volume that the player has chosen for a group.
class LoadMixerVolumeValue final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LoadMixerVolumeValue>& type);

 private:
  void OnStart() override;

  std::string volumeParamSuffix = "Volume";
  float defaultVolumeValue = 1;
  std::string mixerGroupName = AudioChannels::SFXAudioGroup;
  Core::Own<Engine::AudioMixer> mixer;
};

// Plays sounds on the lobby's effects source, which outlasts the node that asks.
class TriggerSfxProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TriggerSfxProxy>& type);

  void Play();
  void LoadAndTriggerSound(const std::string& soundName);

 private:
  void Init(BrightwellAudioSources& audioSources,
            Plinth::AssetLoading::IAssetLoadingService& assetLoadingService);

  std::vector<std::string> soundNames{"UI_Button_20.3"};
  Core::Ref<BrightwellAudioSources> audioSources;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetLoadingService;
};

CORE_ENUM(PlayEvent, Create, Start, Enable);

// Starts a source a while after a moment of its node's life.
class PlayDelayedSoundBehaviour final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PlayDelayedSoundBehaviour>& type);

  void Play(PlayEvent currentEvent);

 private:
  void OnCreate() override;
  void OnEnable() override { Play(PlayEvent::Enable); }
  void OnStart() override { Play(PlayEvent::Start); }

  Core::Ref<Engine::SoundSource> source;
  float startDelay = 0;
  PlayEvent playOnEvent = PlayEvent::Start;
};

}  // namespace Qor::Modules::Audio
