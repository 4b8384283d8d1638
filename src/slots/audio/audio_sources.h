#pragma once

#include <string>
#include <vector>

#include "engine/scene/context.h"
#include "host/presentation_services.h"
#include "slots/audio/audio_source.h"

namespace Qor::Slots::Audio {

// The game's named sources, and further ones for sounds that must play side by side.
class IAudioSources {
 public:
  virtual ~IAudioSources() = default;

  virtual IAudioSource& SoundEffects() const = 0;
  virtual IAudioSource& AnimationDrivenSoundEffects() const = 0;
  virtual IAudioSource& AnimationDrivenSoundMusic() const = 0;
  virtual IAudioSource& AnimationDrivenSoundSecondaryMusic() const = 0;
  virtual IAudioSource& Music() const = 0;
  virtual IAudioSource& SymbolsSFX() const = 0;

  // A new source, on the effects channel unless another is given. It lasts until it is removed or the game
  // ends.
  virtual IAudioSource& GetIndependentAudioSource(Core::Ref<Engine::MixerGroup> channel = {}) = 0;
  virtual void RemoveAudioSource(IAudioSource& audioSource) = 0;
};

class AudioSources final : public Core::Object, public IAudioSources, public Core::IDisposable {
 public:
  // Without the service, everything plays unmixed.
  AudioSources(AudioSourceCreationMethod createAudioSource,
               Qor::Services::AudioManager::IAudioManagerService* service);

  IAudioSource& SoundEffects() const override { return soundEffects; }
  IAudioSource& AnimationDrivenSoundEffects() const override { return animationEffects; }
  IAudioSource& AnimationDrivenSoundMusic() const override { return animationMusic; }
  IAudioSource& AnimationDrivenSoundSecondaryMusic() const override { return animationSecondaryMusic; }
  IAudioSource& Music() const override { return music; }
  IAudioSource& SymbolsSFX() const override { return symbols; }

  IAudioSource& GetIndependentAudioSource(Core::Ref<Engine::MixerGroup> channel = {}) override;
  void RemoveAudioSource(IAudioSource& audioSource) override;
  void Dispose() override;

 private:
  AudioSourceCreationMethod createAudioSource;
  Core::Ref<Engine::MixerGroup> musicChannel;
  Core::Ref<Engine::MixerGroup> sfxChannel;
  std::vector<Core::Own<IAudioSource>> activeSources;

  IAudioSource& music = GetIndependentAudioSource(musicChannel);
  IAudioSource& animationEffects = GetIndependentAudioSource();
  IAudioSource& animationMusic = GetIndependentAudioSource(musicChannel);
  IAudioSource& animationSecondaryMusic = GetIndependentAudioSource(musicChannel);
  IAudioSource& soundEffects = GetIndependentAudioSource();
  IAudioSource& symbols = GetIndependentAudioSource();
};

// Routes the sound source on its node to one of the app's mixer groups.
class AudioSourceInit final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AudioSourceInit>& type);

  void Inject(Qor::Services::AudioManager::IAudioManagerService* service) { audioManager = service; }
  void Construct(Core::Ref<Engine::SoundSource> source, std::string channelName);

 private:
  void OnStart() override;

  Qor::Services::AudioManager::IAudioManagerService* audioManager = nullptr;
  Core::Ref<Engine::SoundSource> audioSource;
  std::string channel = "Music";
};

// Binds the sources, which are made on the given node, and the clip registry.
class AudioNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit AudioNormalInstaller(Engine::Node& audioSourcesParent) : audioSourcesParent(audioSourcesParent) {}

  void InstallBindings(Core::Container& container) override;

 private:
  Core::Ref<Engine::Node> audioSourcesParent;
};

// The same from a scene, with its own node.
class AudioInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Install<AudioNormalInstaller>(GetNode());
  }
};

}  // namespace Qor::Slots::Audio
