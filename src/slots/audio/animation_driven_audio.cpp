/*
 * Plays sounds by id on the sources set aside for animations: one for effects, a main and a
 * secondary music layer, and a separate source for each independent loop. The controller fills a
 * map from ids to clips and volumes, first from the configuration and then from later additions,
 * and its play calls look their sounds up there. A music layer keeps its track's level in
 * ConfiguredVolume, which later volume changes multiply. The player component forwards calls to
 * the controller and, on each update, passes on changes to its two volume fields.
 */
#include "slots/audio/animation_driven_audio.h"

#include <utility>

#include "core/runtime.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Audio {
namespace {

// Multiplies the track's own level, not the live volume, so repeated changes do not compound: at a
// level of 0.5, a multiplier of 0.5 gives 0.25, and a following 1 gives 0.5 again.
float ApplyTrackVolume(IAudioSource& layer, float multiplier) {
  layer.SetVolume(layer.ConfiguredVolume * multiplier);
  return layer.Volume();
}

void StopLooping(IAudioSource& source) {
  source.SetLoop(false);
  source.Stop();
}

}  // namespace

void AnimationDrivenAudioVO::Describe(Core::TypeTable<AnimationDrivenAudioVO>& type) {
  type.Field("Id", &AnimationDrivenAudioVO::Id)
      .Field("AudioClip", &AnimationDrivenAudioVO::AudioClip)
      .Field("Volume", &AnimationDrivenAudioVO::Volume);
}

void AnimationDrivenAudioConfiguration::Describe(Core::TypeTable<AnimationDrivenAudioConfiguration>& type) {
  type.Field("audios", &AnimationDrivenAudioConfiguration::audios);
}

AnimationDrivenAudioPlayerController::AnimationDrivenAudioPlayerController(
    AnimationDrivenAudioConfiguration* configuration, IAudioSources& audioSources)
    : audioSources(audioSources) {
  // The configuration is optional; without one the map starts empty and sounds come only from
  // AddAnimationDrivenFeatureAudio.
  if (configuration == nullptr) return;
  for (const AnimationDrivenAudioVO& audio : configuration->audios) AddAnimationDrivenFeatureAudio(audio);
}

void AnimationDrivenAudioPlayerController::AddAnimationDrivenFeatureAudio(
    const AnimationDrivenAudioVO& audio) {
  // try_emplace leaves an existing entry alone, so the first of two sounds with one id wins,
  // within the configuration as well.
  audioVos.try_emplace(audio.Id, audio);
}

AnimationDrivenAudioVO AnimationDrivenAudioPlayerController::Lookup(const std::string& id) const {
  if (const auto found = audioVos.find(id); found != audioVos.end()) return found->second;
  Core::LogError("The audio with id " + id + " is not configured.");
  return {.Id = id, .Volume = 0};
}

// Stores the track's level but leaves the live volume as it is; the caller decides whether to
// apply it.
void AnimationDrivenAudioPlayerController::StartTrack(IAudioSource& layer, const std::string& id) const {
  const AnimationDrivenAudioVO track = Lookup(id);
  layer.ConfiguredVolume = track.Volume;
  layer.SetClip(track.AudioClip);
  layer.SetLoop(true);
  layer.Play();
}

// Sets the live volume directly and leaves ConfiguredVolume alone, as no multiplier is applied to
// the sources used for these loops.
void AnimationDrivenAudioPlayerController::StartLoop(IAudioSource& source, const std::string& id) const {
  const AnimationDrivenAudioVO sound = Lookup(id);
  source.SetVolume(sound.Volume);
  source.PlayLoop(sound.AudioClip);
}

void AnimationDrivenAudioPlayerController::PlayOneShotClip(const std::string& id) {
  // Searches the map itself instead of calling Lookup, which would log an error for an unknown id.
  const auto found = audioVos.find(id);
  if (found == audioVos.end()) return;
  audioSources.AnimationDrivenSoundEffects().PlayOneShot(found->second.AudioClip, found->second.Volume);
}

float AnimationDrivenAudioPlayerController::PlayMusic(const std::string& id) {
  StartTrack(audioSources.AnimationDrivenSoundMusic(), id);
  return ApplyTrackVolume(audioSources.AnimationDrivenSoundMusic(), 1);
}

// Leaves the layer's clip and loop flag as they are and plays over them, but the layer takes on
// this sound's level, which later ChangeMusicVolume calls then multiply.
void AnimationDrivenAudioPlayerController::PlayMusicOneShot(const std::string& id) {
  const auto found = audioVos.find(id);
  if (found == audioVos.end()) return;
  IAudioSource& layer = audioSources.AnimationDrivenSoundMusic();
  layer.ConfiguredVolume = found->second.Volume;
  ApplyTrackVolume(layer, 1);
  layer.PlayOneShot(found->second.AudioClip);
}

// The new track starts at whatever live volume the layer has, for example one lowered by a fade;
// its own level takes effect at the next ChangeMusicVolume.
void AnimationDrivenAudioPlayerController::PlayMusicWithoutChangingVolume(const std::string& id) {
  StartTrack(audioSources.AnimationDrivenSoundMusic(), id);
}

void AnimationDrivenAudioPlayerController::ChangeMusicVolume(float newVolume) {
  ApplyTrackVolume(audioSources.AnimationDrivenSoundMusic(), newVolume);
}

void AnimationDrivenAudioPlayerController::StopMusic() {
  StopLooping(audioSources.AnimationDrivenSoundMusic());
}

float AnimationDrivenAudioPlayerController::PlaySecondaryMusic(const std::string& id) {
  StartTrack(audioSources.AnimationDrivenSoundSecondaryMusic(), id);
  return ApplyTrackVolume(audioSources.AnimationDrivenSoundSecondaryMusic(), 1);
}

void AnimationDrivenAudioPlayerController::ChangeSecondaryMusicVolume(float newVolume) {
  ApplyTrackVolume(audioSources.AnimationDrivenSoundSecondaryMusic(), newVolume);
}

void AnimationDrivenAudioPlayerController::StopSecondaryMusic() {
  StopLooping(audioSources.AnimationDrivenSoundSecondaryMusic());
}

void AnimationDrivenAudioPlayerController::StopAudioClip() {
  IAudioSource& effects = audioSources.AnimationDrivenSoundEffects();
  // PlayAudioClipLoop leaves its sound's volume on this source, which PlayOneShotClip shares, so
  // the volume goes back to 1.
  effects.SetVolume(1);
  StopLooping(effects);
  effects.SetClip(nullptr);
}

void AnimationDrivenAudioPlayerController::PlayAudioClipLoop(const std::string& id) {
  StartLoop(audioSources.AnimationDrivenSoundEffects(), id);
}

void AnimationDrivenAudioPlayerController::PlayIndependentAudioClipLoop(const std::string& id) {
  // Checked before a source is requested: a second one under the same id would replace the first
  // in the map, and the first could no longer be stopped by id.
  if (independentSources.contains(id)) {
    Log::WARNING("The audio clip with id {0} is already playing.", id);
    return;
  }
  IAudioSource& source = audioSources.GetIndependentAudioSource();
  independentSources[id] = source;
  StartLoop(source, id);
}

void AnimationDrivenAudioPlayerController::StopIndependentAudioClipLoop(const std::string& id) {
  // Takes the entry out of the map and keeps its source in hand, so the id is free for a new loop;
  // an empty handle means the id was not there.
  const auto playing = independentSources.extract(id);
  if (playing.empty()) {
    Log::WARNING("The audio clip with id {0} is not playing therefore cannot stop it.", id);
    return;
  }
  Release(*playing.mapped());
}

void AnimationDrivenAudioPlayerController::StopAllIndependentAudioClipLoops() {
  // Empties the member first and walks the old contents, so the loop does not depend on the member
  // while sources are being released.
  for (const auto& [id, source] : std::exchange(independentSources, {})) Release(*source);
}

// The caller must already have taken the source out of independentSources, so that no entry refers
// to a source that has been given back.
void AnimationDrivenAudioPlayerController::Release(IAudioSource& source) {
  source.Stop();
  audioSources.RemoveAudioSource(source);
}

void AnimationDrivenAudioPlayer::Describe(Core::TypeTable<AnimationDrivenAudioPlayer>& type) {
  using Self = AnimationDrivenAudioPlayer;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("MusicVolume", &Self::MusicVolume)
      .Field("SecondaryMusicVolume", &Self::SecondaryMusicVolume)
      .Method("PlayAudioClip", &Self::PlayAudioClip)
      .Method("PlayAudioClipLoop", &Self::PlayAudioClipLoop)
      .Method("PlayMusic", &Self::PlayMusic)
      .Method("PlayMusicOneShot", &Self::PlayMusicOneShot)
      .Method("PlayMusicWithoutChangingVolume", &Self::PlayMusicWithoutChangingVolume)
      .Method("PlaySecondaryMusic", &Self::PlaySecondaryMusic)
      .Method("StopAudioClip", &Self::StopAudioClip)
      .Method("StopMusic", &Self::StopMusic)
      .Method("StopSecondaryMusic", &Self::StopSecondaryMusic)
      .Method("ChangeMusicVolume", &Self::ChangeMusicVolume)
      .Method("ChangeSecondaryMusicVolume", &Self::ChangeSecondaryMusicVolume)
      .Method("PlayIndependentAudioClipLoop", &Self::PlayIndependentAudioClipLoop)
      .Method("StopIndependentAudioClipLoop", &Self::StopIndependentAudioClipLoop)
      .Method("StopAllIndependentAudioClipLoops", &Self::StopAllIndependentAudioClipLoops);
}

// The controller is set only here, so this must run before any of the methods that forward to it.
void AnimationDrivenAudioPlayer::Init(IAnimationDrivenAudioPlayerController& audioPlayerController) {
  controller = audioPlayerController;
  // Not the update hook: the volumes are watched on an inactive node too.
  Core::Runtime::Current().On(Core::Phase::Update).Add(this, &AnimationDrivenAudioPlayer::PassOnVolumes);
}

void AnimationDrivenAudioPlayer::PassOnVolumes() {
  // Stores the present value and compares it with the one before. The stored values start empty,
  // which differs from any number, so the first update passes both volumes on; later ones do so
  // only after a change.
  if (std::exchange(passedMusicVolume, MusicVolume) != MusicVolume) ChangeMusicVolume(MusicVolume);
  if (std::exchange(passedSecondaryVolume, SecondaryMusicVolume) != SecondaryMusicVolume) {
    ChangeSecondaryMusicVolume(SecondaryMusicVolume);
  }
}

}  // namespace Qor::Slots::Audio
