/*
 * Makes sound sources through a callback, routes each to a mixer group and lists it until it is
 * removed. The default group is looked up once, at construction, so the mixer service must be able
 * to find it by then.
 */
#include "plinth/audio/audio_sources.h"

namespace Plinth::AudioManager {

AudioSources::AudioSources(AudioSourceCreationMethod createAudioSource, IAudioManagerService& service,
                           std::string defaultGroupName)
    : createAudioSource(std::move(createAudioSource)),
      defaultChannel(service.GetAudioMixerGroup(defaultGroupName)) {}

Core::Ref<Engine::SoundSource> AudioSources::GetIndependentAudioSource(
    Core::Ref<Engine::MixerGroup> channel) {
  const Core::Ref<Engine::SoundSource> source = createAudioSource();
  // If the default group was not found either, the source is left without an output group.
  source->output = channel ? channel : defaultChannel;
  activeAudiosources.push_back(source);
  return source;
}

void AudioSources::RemoveAudioSource(Core::Ref<Engine::SoundSource> audioSource) {
  std::erase(activeAudiosources, audioSource);
  if (!audioSource) return;
  // Off its group it would be heard unmuted for the rest of the frame.
  audioSource->Stop();
  audioSource->output.Reset();
  audioSource->DestroyComponent();
}

}  // namespace Plinth::AudioManager
