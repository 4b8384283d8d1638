/*
 * Binds the mixer service, a method that makes sound sources and, if bindDefaultAudioSources is
 * set, the object that hands them out. A separate task initialises the service during start-up.
 * The service and the default sources get the same master group name, so sources without a channel
 * go to the master group.
 */
#include "plinth/audio/audio_manager_installer.h"

#include "plinth/logger/qor_log.h"

namespace Plinth::AudioManager {

void AudioManagerInstaller::Describe(Core::TypeTable<AudioManagerInstaller>& type) {
  type.Base<Engine::Component>()
      .Field("bindDefaultAudioSources", &AudioManagerInstaller::bindDefaultAudioSources)
      .Field("gameAudioMixer", &AudioManagerInstaller::gameAudioMixer)
      .Field("useAudioMixerGroupsInitial", &AudioManagerInstaller::useAudioMixerGroupsInitial)
      .Field("masterAudioMixerGroupName", &AudioManagerInstaller::masterAudioMixerGroupName)
      .Field("fxAudioMixerGroupName", &AudioManagerInstaller::fxAudioMixerGroupName)
      .Field("volumeParamSuffix", &AudioManagerInstaller::volumeParamSuffix)
      .Field("audioSourcesParent", &AudioManagerInstaller::audioSourcesParent);
}

void AudioManagerInstaller::InstallBindings(Core::Container& container) {
  // Eager, so that it hears of the very first template that is instantiated.
  container.Bind<AudioManagerService>()
      .As<IAudioManagerService>()
      .With(gameAudioMixer, masterAudioMixerGroupName, useAudioMixerGroupsInitial, fxAudioMixerGroupName,
            volumeParamSuffix)
      .Eager();
  // The callback runs on this installer, and audioSourcesParent is read at each call, not when the
  // binding is made.
  container.BindValue(AudioSourceCreationMethod(this, &AudioManagerInstaller::CreateAudioSource));
  if (bindDefaultAudioSources)
    container.Bind<AudioSources>().As<IAudioSources>().With(masterAudioMixerGroupName);
}

Core::Ref<Engine::SoundSource> AudioManagerInstaller::CreateAudioSource() {
  return (audioSourcesParent ? *audioSourcesParent : GetNode()).Add<Engine::SoundSource>();
}

void InitAudioManagerServiceTask::Execute() {
  TimedAbstractTask::Execute();
  try {
    service.Initialize();
  } catch (const std::exception& error) {
    QorLog::LogHandledException(error);
  }
  // Complete stands outside the try block, so it is reached whether Initialize returns or throws a
  // std::exception, and an exception from Complete itself is not logged as an audio failure.
  Complete();
}

}  // namespace Plinth::AudioManager
