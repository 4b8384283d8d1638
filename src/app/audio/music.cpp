/*
 * Plays one looping track at a time on the lobby's music source and changes its volume by fades. A
 * theme is looked up to find a clip name, the clip is loaded if it is not already set, and a tween
 * then raises the volume as Tick advances it. Without Tick a fade would stand still. The tasks
 * wrap starting and stopping for a task sequence, and the installer binds the sources and the
 * controller.
 */
#include "app/audio/music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "plinth/audio/audio_manager_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Audio {

// Music gets a source of its own in the music group, while the base class is given the effects
// group.
BrightwellAudioSources::BrightwellAudioSources(
    Plinth::AudioManager::AudioSourceCreationMethod createAudioSource,
    Plinth::AudioManager::IAudioManagerService& service)
    : AudioSources(std::move(createAudioSource), service, AudioChannels::SFXAudioGroup),
      Music(GetIndependentAudioSource(service.GetAudioMixerGroup(AudioChannels::MusicAudioGroup))),
      SoundEffects(GetIndependentAudioSource()) {}

void MusicController::MusicEntry::Describe(Core::TypeTable<MusicEntry>& type) {
  type.Field("theme", &MusicEntry::theme).Field("soundName", &MusicEntry::soundName);
}

MusicController::MusicController(BrightwellAudioSources& audioSources,
                                 Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                                 std::vector<MusicEntry> musicEntries)
    : mainMusic(audioSources.Music),
      assetLoadingService(assetLoadingService),
      musicEntries(std::move(musicEntries)) {
  mainMusic->loop = true;
}

void MusicController::PlayMusic(MusicTheme theme) {
  // The first entry with the theme wins, so a duplicate further down is not reached. A theme
  // without an entry throws, and callers other than PlayMusicTask have to expect that.
  const auto entry = std::ranges::find(musicEntries, theme, &MusicEntry::theme);
  if (entry == musicEntries.end()) throw std::out_of_range("No music for the theme " + Core::EnumName(theme));
  PlayMusic(entry->soundName);
}

void MusicController::PlayMusic(const std::string& newClipName) {
  // The clip is already set, so it is not loaded again. Clip() is tested first because no clip is
  // set before the first track.
  if (mainMusic->Clip() && mainMusic->Clip()->AssetName() == newClipName) return FadeIn();
  assetLoadingService.Instantiate<Engine::SoundClip>(newClipName,
                                                     {this, [this](const Core::Own<Engine::SoundClip>& clip) {
                                                        // Until the load ends the earlier track plays on.
                                                        // The volume is not reset either, so the fade begins
                                                        // from wherever it stands.
                                                        mainMusic->SetClip(clip);
                                                        FadeIn();
                                                      }});
}

void MusicController::FadeIn() {
  mainMusic->Play();
  FadeTo(1);
}

void MusicController::FadeTo(float volume) {
  constexpr float kFullFadeSeconds = 2;
  // Keeps the speed of a fade the same whatever its distance: from 0.25 to 1 takes 2 * 0.75 = 1.5
  // seconds, and a full fade takes 2.
  const float seconds = kFullFadeSeconds * std::abs(volume - mainMusic->volume);
  // Replaces any fade still running and starts from the present volume, so a change of direction
  // makes no jump.
  mainSoundFade = Core::Make<Between::Runtime::FloatTween>(mainMusic->volume, volume, seconds);
  mainSoundFade->ValueUpdated.Add(this, [this](float value) { mainMusic->volume = value; });
  mainSoundFade->Completed.Add(this, [this, volume] {
    mainSoundFade.Reset();
    mainMusic->volume = volume;
    // The exact comparison works because volume is the target that was passed in, not a value
    // computed by the tween.
    if (volume == 0) mainMusic->Stop();
  });
}

void MusicController::Tick() {
  // There is no tween between fades, as the completion handler resets it.
  if (mainSoundFade && mainMusic) mainSoundFade->Update(Core::Time().delta);
}

void PlayMusicTask::Execute() {
  TimedAbstractTask::Execute();
  Plinth::QorLog::LeaveBreadcrumbTrail();
  // A theme without music must not hold up the sequence: the exception is logged and Complete is
  // still reached. The task does not wait for the clip to load.
  try {
    musicController.PlayMusic(theme);
  } catch (const std::exception& error) {
    Plinth::QorLog::LogHandledException(error);
  }
  Complete();
}

void StopMusicTask::Execute() {
  TimedAbstractTask::Execute();
  musicController.StopMusic();
  // Completes as soon as StopMusic returns.
  Complete();
}

void AudioInstaller::Describe(Core::TypeTable<AudioInstaller>& type) {
  type.Base<AudioManagerInstaller>().Field("musicEntries", &AudioInstaller::musicEntries);
}

void AudioInstaller::InstallBindings(Core::Container& container) {
  AudioManagerInstaller::InstallBindings(container);
  container.Bind<BrightwellAudioSources>().As<Plinth::AudioManager::IAudioSources>();
  // The entries set in content are handed to the controller's constructor as its list of themes.
  container.Bind<MusicController>().As<IMusicController>().With(musicEntries);
}

}  // namespace Qor::Modules::Audio
