#pragma once

#include <string>
#include <vector>

#include "core/callback.h"
#include "engine/audio/sound_source.h"
#include "plinth/audio/audio_manager_service.h"

namespace Plinth::AudioManager {

// Makes one new sound source.
struct AudioSourceCreationMethod : Core::Callback<Core::Ref<Engine::SoundSource>()> {
  using Callback::Callback;
};

// Hands out sound sources for sounds that must be controlled apart from all others.
class IAudioSources {
 public:
  virtual ~IAudioSources() = default;

  // With no channel, the source is routed to the default group.
  virtual Core::Ref<Engine::SoundSource> GetIndependentAudioSource(
      Core::Ref<Engine::MixerGroup> channel = nullptr) = 0;
  // Destroys the source.
  virtual void RemoveAudioSource(Core::Ref<Engine::SoundSource> audioSource) = 0;
};

class AudioSources : public Core::Object, public IAudioSources {
 public:
  AudioSources(AudioSourceCreationMethod createAudioSource, IAudioManagerService& service,
               std::string defaultGroupName);

  Core::Ref<Engine::SoundSource> GetIndependentAudioSource(
      Core::Ref<Engine::MixerGroup> channel = nullptr) override;
  void RemoveAudioSource(Core::Ref<Engine::SoundSource> audioSource) override;

 private:
  AudioSourceCreationMethod createAudioSource;
  Core::Ref<Engine::MixerGroup> defaultChannel;
  std::vector<Core::Ref<Engine::SoundSource>> activeAudiosources;
};

}  // namespace Plinth::AudioManager
