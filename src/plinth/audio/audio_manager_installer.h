#pragma once

#include <string>

#include "engine/scene/context.h"
#include "plinth/audio/audio_sources.h"
#include "plinth/orchestration/task.h"

namespace Plinth::AudioManager {

// Binds the mixer service and the maker of sound sources.
class AudioManagerInstaller : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AudioManagerInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  Core::Ref<Engine::SoundSource> CreateAudioSource();

  bool bindDefaultAudioSources = true;
  Core::Own<Engine::AudioMixer> gameAudioMixer;
  bool useAudioMixerGroupsInitial = false;
  std::string masterAudioMixerGroupName = "Master";
  std::string fxAudioMixerGroupName = "FX";
  std::string volumeParamSuffix = "Volume";
  // When not set, the installer's own node.
  Core::Ref<Engine::Node> audioSourcesParent;
};

// Initialises the mixer service; start-up goes on even if that fails.
class InitAudioManagerServiceTask final : public Orchestration::TimedAbstractTask {
 public:
  explicit InitAudioManagerServiceTask(IAudioManagerService& service) : service(service) {}

  void Execute() override;

 private:
  IAudioManagerService& service;
};

}  // namespace Plinth::AudioManager
