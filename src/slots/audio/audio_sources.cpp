/*
 * Hands out the game's sound sources and sends each to a mixer group. The installer binds a
 * factory that adds an engine sound source to one shared node. AudioSources calls that factory for
 * its six named sources while it is being built, and again for each independent one. A single list
 * owns them all, and the named references point at its entries.
 */
#include "slots/audio/audio_sources.h"

#include <algorithm>

#include "slots/audio/audio_clips.h"

namespace Qor::Slots::Audio {

namespace AudioChannels = Qor::Services::AudioManager::AudioChannels;

// The header's reference members call GetIndependentAudioSource during construction, so the
// factory, both channels and the list must stay declared before them.
AudioSources::AudioSources(AudioSourceCreationMethod createAudioSource,
                           Qor::Services::AudioManager::IAudioManagerService* service)
    : createAudioSource(std::move(createAudioSource)),
      musicChannel(service != nullptr ? service->GetAudioMixerGroup(AudioChannels::MusicAudioGroup)
                                      : nullptr),
      sfxChannel(service != nullptr ? service->GetAudioMixerGroup(AudioChannels::SFXAudioGroup) : nullptr) {}

IAudioSource& AudioSources::GetIndependentAudioSource(Core::Ref<Engine::MixerGroup> channel) {
  IAudioSource& source = *activeSources.emplace_back(createAudioSource());
  source.SetOutput(channel ? channel : sfxChannel);
  return source;
}

void AudioSources::RemoveAudioSource(IAudioSource& audioSource) {
  // Dispose has to come first: the erase drops the owner, and the reference must not be used after
  // that.
  audioSource.Dispose();
  std::erase(activeSources, &audioSource);
}

void AudioSources::Dispose() {
  for (const Core::Own<IAudioSource>& source : activeSources) source->Dispose();
  activeSources.clear();
}

void AudioSourceInit::Describe(Core::TypeTable<AudioSourceInit>& type) {
  type.Base<Component>().Inject(&AudioSourceInit::Inject).Field("channel", &AudioSourceInit::channel);
}

void AudioSourceInit::Construct(Core::Ref<Engine::SoundSource> source, std::string channelName) {
  audioSource = source;
  channel = std::move(channelName);
}

void AudioSourceInit::OnStart() {
  // A source given through Construct wins over the one on the node. With no source or no service
  // the output stays as it was.
  if (!audioSource) audioSource = GetNode().Get<Engine::SoundSource>();
  if (audioSource && audioManager != nullptr) audioSource->output = audioManager->GetAudioMixerGroup(channel);
}

void AudioNormalInstaller::InstallBindings(Core::Container& container) {
  container.Bind<AudioSources>().As<IAudioSources>();
  container.Bind<AudioClipModel>().As<IAudioClipModel>();
  container.Bind<AudioRegistration>();
  container.BindValue(AudioSourceCreationMethod(this, [this] {
    return Core::Own<IAudioSource>(
        Core::Make<AudioSourceWrapper>(audioSourcesParent->Add<Engine::SoundSource>()));
  }));
}

}  // namespace Qor::Slots::Audio
