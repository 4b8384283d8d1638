/*
 * Lets content start music, play effects, route sources to mixer groups and set a mixer's volume.
 * Describe registers what content may set or call, and the components that need a service receive
 * it through Init. Most of the work then hangs on the node's lifecycle calls or on the registered
 * methods, and these use the references that Init stored.
 */
#include "app/audio/audio_proxies.h"

#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Audio {

// The quoted names are how content reaches these members, so a member can be renamed freely but
// its string cannot.
void MusicProxy::Describe(Core::TypeTable<MusicProxy>& type) {
  type.Base<Component>()
      .Inject(&MusicProxy::Init)
      .Field("theme", &MusicProxy::theme)
      .Field("playOnCreation", &MusicProxy::playOnCreation)
      .Method("PlayMusic", &MusicProxy::PlayMusic)
      .Method("PlayMusicDelayed", &MusicProxy::PlayMusicDelayed)
      .Method("StopMusic", &MusicProxy::StopMusic);
}

// Relies on Init having run already, since PlayMusic goes through the controller stored there.
void MusicProxy::OnCreate() {
  if (playOnCreation) PlayMusic();
}

void MusicProxy::PlayMusicDelayed(float delay) {
  // PlayMusic reads theme when the delay ends, so a theme changed in the meantime is the one
  // played.
  Core::After(delay, {this, &MusicProxy::PlayMusic});
}

void SetAudioChannel::Describe(Core::TypeTable<SetAudioChannel>& type) {
  type.Base<Component>()
      .Inject(&SetAudioChannel::Init)
      .Field("audioSource", &SetAudioChannel::audioSource)
      .Field("targetAudioChannel", &SetAudioChannel::targetAudioChannel);
}

void AddSFXMixerToAudioSource::Describe(Core::TypeTable<AddSFXMixerToAudioSource>& type) {
  type.Base<Component>().Inject(&AddSFXMixerToAudioSource::Init);
}

void AddSFXMixerToAudioSource::Init(Plinth::AudioManager::IAudioManagerService& service) {
  sfxAudioGroup = service.GetAudioMixerGroup(AudioChannels::SFXAudioGroup);
  // AddMixer runs here and again in OnStart, so a source that joins the node between the two is
  // routed as well.
  AddMixer();
}

void AddSFXMixerToAudioSource::AddMixer() {
  // A node without a source is left alone.
  if (auto* source = GetNode().Get<Engine::SoundSource>()) source->output = sfxAudioGroup;
}

void LoadMixerVolumeValue::Describe(Core::TypeTable<LoadMixerVolumeValue>& type) {
  type.Base<Component>()
      .Field("volumeParamSuffix", &LoadMixerVolumeValue::volumeParamSuffix)
      .Field("defaultVolumeValue", &LoadMixerVolumeValue::defaultVolumeValue)
      .Field("mixerGroupName", &LoadMixerVolumeValue::mixerGroupName)
      .Field("mixer", &LoadMixerVolumeValue::mixer);
}

void LoadMixerVolumeValue::OnStart() {
  using namespace Plinth::AudioManager;
  // One key serves both the stored preference and the mixer's parameter: the group "Music" with
  // the suffix "Volume" gives "MusicVolume". The mixer must expose a parameter of exactly that
  // name.
  const std::string key = mixerGroupName + volumeParamSuffix;
  // The preference holds a linear volume, which is converted to decibels for the mixer. If nothing
  // is stored, defaultVolumeValue is used.
  const float linear = Engine::Device::Current().preferences.GetFloat(key, defaultVolumeValue);
  if (mixer->SetParameter(key, AudioManagerService::SetLinearNormalizedToDb(linear))) return;
  // Reached when the mixer has no such parameter. The exception is logged and not thrown, so the
  // node goes on starting with the mixer's volume unchanged.
  Plinth::QorLog::LogError("AudioManagerService: No such exposed float named {0} in audio mixer {1}", key,
                           mixer->AssetName());
  Plinth::QorLog::LogHandledException(
      NoAudioMixerFoundException(mixerGroupName, volumeParamSuffix, mixer->AssetName()));
}

void TriggerSfxProxy::Describe(Core::TypeTable<TriggerSfxProxy>& type) {
  type.Base<Component>()
      .Inject(&TriggerSfxProxy::Init)
      .Field("soundNames", &TriggerSfxProxy::soundNames)
      .Method("Play", &TriggerSfxProxy::Play)
      .Method("LoadAndTriggerSound", &TriggerSfxProxy::LoadAndTriggerSound);
}

void TriggerSfxProxy::Init(BrightwellAudioSources& audioSources,
                           Plinth::AssetLoading::IAssetLoadingService& assetLoadingService) {
  this->audioSources = audioSources;
  this->assetLoadingService = assetLoadingService;
}

void TriggerSfxProxy::Play() {
  for (const std::string& soundName : soundNames) LoadAndTriggerSound(soundName);
}

void TriggerSfxProxy::LoadAndTriggerSound(const std::string& soundName) {
  // An empty entry in soundNames is skipped, and a call made before Init does nothing.
  if (soundName.empty() || !assetLoadingService) return;
  // The callback is tied to the effects source and captures nothing of this component, so a sound
  // still plays if the asking node goes away while its clip loads.
  Engine::SoundSource* effects = audioSources->SoundEffects.Get();
  assetLoadingService->Instantiate<Engine::SoundClip>(
      soundName,
      {effects, [effects](const Core::Own<Engine::SoundClip>& clip) { effects->PlayOneShot(clip); }});
}

void PlayDelayedSoundBehaviour::Describe(Core::TypeTable<PlayDelayedSoundBehaviour>& type) {
  type.Base<Component>()
      .Field("source", &PlayDelayedSoundBehaviour::source)
      .Field("startDelay", &PlayDelayedSoundBehaviour::startDelay)
      .Field("playOnEvent", &PlayDelayedSoundBehaviour::playOnEvent);
}

void PlayDelayedSoundBehaviour::OnCreate() {
  // Stops the source from starting by itself on enable, which would ignore startDelay.
  source->playOnEnable = false;
  Play(PlayEvent::Create);
}

void PlayDelayedSoundBehaviour::Play(PlayEvent currentEvent) {
  // All three lifecycle calls come through here and only the chosen one passes. With Enable
  // chosen, the sound is started again at each OnEnable.
  if (currentEvent == playOnEvent) source->PlayDelayed(startDelay);
}

}  // namespace Qor::Modules::Audio
