/*
 * Controls the group volumes of one mixer, which works in decibels, and converts them to and from
 * the linear scale used by callers and preferences. Setting a normalised volume converts it,
 * limits it, writes the mixer parameter and then stores the linear value; Initialize sends stored
 * volumes down the same path. Apart from that, the service listens for instantiated prefabs and
 * routes their sound sources to the effects group.
 */
#include "plinth/audio/audio_manager_service.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_source.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AudioManager {
namespace {

// Keeps the logarithm finite, since log10(0) is minus infinity. 20 * log10(0.0001) is -80, which
// equals MinVolume, so a linear 0 counts as muted.
constexpr float kQuietestLinearVolume = 0.0001f;

std::string MissingGroupText(const std::string& groupName, const std::string& mixerName) {
  return "AudioManagerService: No such audio mixer group named " + groupName + " in audio mixer " + mixerName;
}

}  // namespace

NoAudioMixerFoundException::NoAudioMixerFoundException(const std::string& groupName,
                                                       const std::string& suffix,
                                                       const std::string& mixerName)
    : runtime_error(MissingGroupText(groupName + suffix, mixerName)) {}

void AudioManagerService::Describe(Core::TypeTable<AudioManagerService>& type) {
  type.Inject(&AudioManagerService::Init);
}

// The input is clamped before the conversion: 1 gives 0 dB, 0.5 about -6 dB, 0.1 gives -20 dB, and
// 1.5 is treated as 1.
float AudioManagerService::SetLinearNormalizedToDb(float value) {
  return LinearDbConstant * std::log10(std::max(Engine::Clamp01(value), kQuietestLinearVolume));
}

float AudioManagerService::SetDbToLinearNormalized(float decibels) {
  return Engine::DecibelsToGain(decibels);
}

AudioManagerService::AudioManagerService(Engine::Preferences& preferences,
                                         Core::Own<Engine::AudioMixer> audioMixer,
                                         std::string masterAudioMixerGroupName,
                                         bool useAudioMixerGroupsInitial, std::string fxMixerGroupName,
                                         std::string volumeParamSuffix)
    : preferences(preferences),
      audioMixer(std::move(audioMixer)),
      useAudioMixerGroupsInitial(useAudioMixerGroupsInitial),
      masterAudioMixerGroupName(std::move(masterAudioMixerGroupName)),
      fxMixerGroupName(std::move(fxMixerGroupName)),
      volumeParamSuffix(std::move(volumeParamSuffix)) {}

// Asset loading is optional: without the service nothing is subscribed, and instances are routed
// only by direct calls to RouteAudioSources.
void AudioManagerService::Init(AssetLoading::IAssetLoadingService* assetLoadingService) {
  if (assetLoadingService == nullptr) return;
  assetLoadingService->OnPrefabInstantiated.Add(this, &AudioManagerService::RouteAudioSources);
}

void AudioManagerService::Initialize() {
  const auto groups = audioMixer->FindGroups(masterAudioMixerGroupName);
  // On a second run the levels are the player's, and a muted group would become its own limit.
  if (useAudioMixerGroupsInitial && audioMixerGroupPresets.empty()) {
    // The limits must be read before the stored volumes are applied below. If a group stands at -6
    // dB and the stored volume is 0.1, its limit is -6; read afterwards it would be -20, and the
    // player could not turn the group up again.
    for (const auto& group : groups)
      audioMixerGroupPresets.push_back({group->Name(), GetVolumeGroup(group->Name())});
  }
  for (const auto& group : groups) LoadVolume(group->Name());
}

Core::Ref<Engine::MixerGroup> AudioManagerService::GetAudioMixerGroup(const std::string& groupName) const {
  const auto groups = audioMixer->FindGroups(groupName);
  if (!groups.empty()) return groups.front();
  QorLog::LogError(MissingGroupText(groupName, audioMixer->AssetName()));
  return nullptr;
}

float AudioManagerService::GetVolumeGroupNormalized(const std::string& groupName) const {
  return SetDbToLinearNormalized(GetVolumeGroup(groupName));
}

// The stored value is the one requested, not the limited one. With a limit of -6 dB, a value of 1
// sets the mixer to -6 dB but stores 1.
void AudioManagerService::SetVolumeGroupNormalized(float value, const std::string& groupName) {
  SetVolumeGroup(SetLinearNormalizedToDb(value), groupName);
  SaveVolumeNormalized(value, groupName);
}

// Unmuting asks for the full volume, not the level before the mute: a group at -20 dB goes to -80
// and then to its upper limit. The result is read back from the mixer, so it shows the level
// really in force.
bool AudioManagerService::SwitchGroup(const std::string& groupName) {
  MuteGroup(!IsGroupMuted(groupName), groupName);
  return !IsGroupMuted(groupName);
}

float AudioManagerService::GetVolumeGroup(const std::string& groupName) const {
  const std::optional<float> decibels = audioMixer->Parameter(groupName + volumeParamSuffix);
  if (!decibels) QorLog::LogError(MissingParameterText(groupName));
  // A missing parameter reads as 0 dB, so such a group counts as audible.
  return decibels.value_or(0);
}

void AudioManagerService::SetVolumeGroup(float decibels, const std::string& groupName) {
  // With an upper limit of -6, a request for 0 gives -6 and one for -100 gives -80.
  const float limited = std::max(MinVolume, std::min(decibels, UpperLimitOf(groupName)));
  if (audioMixer->SetParameter(groupName + volumeParamSuffix, limited)) return;
  QorLog::LogError(MissingParameterText(groupName));
  // The exception is only logged, not thrown, so callers carry on; SetVolumeGroupNormalized still
  // stores its value.
  QorLog::LogHandledException(
      NoAudioMixerFoundException(groupName, volumeParamSuffix, audioMixer->AssetName()));
}

void AudioManagerService::SaveVolumeNormalized(float value, const std::string& groupName) {
  preferences.SetFloat(groupName + volumeParamSuffix, value);
  preferences.Save();
}

void AudioManagerService::LoadVolume(const std::string& groupName) {
  const std::string key = groupName + volumeParamSuffix;
  // Without a stored value the group keeps the mixer's present level. Otherwise the value passes
  // through the usual limit and is saved again.
  if (preferences.HasKey(key)) SetVolumeGroupNormalized(preferences.GetFloat(key), groupName);
}

void AudioManagerService::RouteAudioSources(const Core::Ref<Engine::Node>& instance) {
  if (!instance) {
    QorLog::LogHandledException(
        std::runtime_error("The object was destroyed before its audio sources were set up"));
    return;
  }
  for (Engine::SoundSource* source :
       instance->GetAllInChildren<Engine::SoundSource>(Engine::Inactive::Include)) {
    // The name only narrows the search; the group itself is then compared, so a group of the same
    // name on another mixer does not count. A source without output fails the first test, before
    // its name is read.
    const bool isOnThisMixer =
        source->output &&
        std::ranges::count(audioMixer->FindGroups(source->output->Name()), source->output) > 0;
    if (!isOnThisMixer) source->output = GetAudioMixerGroup(fxMixerGroupName);
  }
}

float AudioManagerService::UpperLimitOf(const std::string& groupName) const {
  // Presets exist only if useAudioMixerGroupsInitial was set when Initialize ran; a group without
  // one may go up to 0 dB.
  const auto preset = std::ranges::find(audioMixerGroupPresets, groupName, &AudioMixerGroupPreset::Name);
  return preset != audioMixerGroupPresets.end() ? preset->MaxVolume : MaxVolume;
}

std::string AudioManagerService::MissingParameterText(const std::string& groupName) const {
  return "AudioManagerService: No such exposed float named " + groupName + volumeParamSuffix +
         " in audio mixer " + audioMixer->AssetName();
}

}  // namespace Plinth::AudioManager
