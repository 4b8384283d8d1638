#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/device/preferences.h"
#include "engine/scene/node.h"

namespace Plinth::AssetLoading {
class IAssetLoadingService;
}

namespace Plinth::AudioManager {

// The volumes of the app's mixer. A normalised volume is linear, from 0 to 1; setting one also stores it for
// the next run. The operations without a group apply to the master group.
class IAudioManagerService {
 public:
  virtual ~IAudioManagerService() = default;

  // Takes the mixer's present levels as the groups' limits, if so configured, and restores the stored
  // volumes.
  virtual void Initialize() = 0;
  // Empty, after an error in the log, when there is none.
  virtual Core::Ref<Engine::MixerGroup> GetAudioMixerGroup(const std::string& groupName) const = 0;

  virtual float GetVolumeNormalized() const = 0;
  virtual float GetVolumeGroupNormalized(const std::string& groupName) const = 0;
  virtual void SetVolumeNormalized(float value) = 0;
  virtual void SetVolumeGroupNormalized(float value, const std::string& groupName) = 0;

  // These give whether the sound is audible afterwards.
  virtual bool SwitchSound() = 0;
  virtual bool SwitchGroup(const std::string& groupName) = 0;

  virtual bool IsMuted() const = 0;
  virtual bool IsGroupMuted(const std::string& groupName) const = 0;
  virtual void Mute(bool value) = 0;
  virtual void MuteGroup(bool value, const std::string& groupName) = 0;
};

class NoAudioMixerFoundException : public std::runtime_error {
 public:
  NoAudioMixerFoundException(const std::string& groupName, const std::string& suffix,
                             const std::string& mixerName);
};

// The highest level, in decibels, that a group may be set to.
struct AudioMixerGroupPreset {
  std::string Name;
  float MaxVolume = 0;
};

// Owns the app's one mixer. A group's exposed parameter and its stored preference are both named after the
// group, followed by the suffix.
class AudioManagerService final : public Core::Object, public IAudioManagerService {
 public:
  static constexpr float MinVolume = -80;
  static constexpr float MaxVolume = 0;
  static constexpr float LinearDbConstant = 20;

  static void Describe(Core::TypeTable<AudioManagerService>& type);
  static float SetLinearNormalizedToDb(float value);
  static float SetDbToLinearNormalized(float decibels);

  AudioManagerService(Engine::Preferences& preferences, Core::Own<Engine::AudioMixer> audioMixer,
                      std::string masterAudioMixerGroupName, bool useAudioMixerGroupsInitial,
                      std::string fxMixerGroupName, std::string volumeParamSuffix);

  void Initialize() override;
  Core::Ref<Engine::MixerGroup> GetAudioMixerGroup(const std::string& groupName) const override;

  float GetVolumeNormalized() const override { return GetVolumeGroupNormalized(masterAudioMixerGroupName); }
  float GetVolumeGroupNormalized(const std::string& groupName) const override;
  void SetVolumeNormalized(float value) override {
    SetVolumeGroupNormalized(value, masterAudioMixerGroupName);
  }
  void SetVolumeGroupNormalized(float value, const std::string& groupName) override;

  bool SwitchSound() override { return SwitchGroup(masterAudioMixerGroupName); }
  bool SwitchGroup(const std::string& groupName) override;
  bool IsMuted() const override { return IsGroupMuted(masterAudioMixerGroupName); }
  bool IsGroupMuted(const std::string& groupName) const override {
    return GetVolumeGroup(groupName) <= MinVolume;
  }
  void Mute(bool value) override { MuteGroup(value, masterAudioMixerGroupName); }
  void MuteGroup(bool value, const std::string& groupName) override {
    SetVolumeGroupNormalized(value ? 0 : 1, groupName);
  }

  // In decibels, and not stored.
  float GetVolume() const { return GetVolumeGroup(masterAudioMixerGroupName); }
  void SetVolume(float decibels) { SetVolumeGroup(decibels, masterAudioMixerGroupName); }
  float GetVolumeGroup(const std::string& groupName) const;
  void SetVolumeGroup(float decibels, const std::string& groupName);

  void SaveVolumeNormalized(float value, const std::string& groupName);
  void LoadVolume(const std::string& groupName);

  // Sends every sound source of the instance that is not on this mixer to the effects group. The service
  // does this itself for all that the asset loading service instantiates.
  void RouteAudioSources(const Core::Ref<Engine::Node>& instance);

 private:
  void Init(AssetLoading::IAssetLoadingService* assetLoadingService);
  float UpperLimitOf(const std::string& groupName) const;
  std::string MissingParameterText(const std::string& groupName) const;

  Engine::Preferences& preferences;
  Core::Own<Engine::AudioMixer> audioMixer;
  bool useAudioMixerGroupsInitial;
  std::string masterAudioMixerGroupName;
  std::string fxMixerGroupName;
  std::string volumeParamSuffix;
  std::vector<AudioMixerGroupPreset> audioMixerGroupPresets;
};

}  // namespace Plinth::AudioManager
