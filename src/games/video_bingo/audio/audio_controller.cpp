/*
 * Plays clips looked up by name on a music source, a voice source and a small pool of effect
 * sources. Init must follow Inject and come before any playing, since it fills the pool and routes
 * the sources. A ducking clip also saves the volumes of the pool and the music, lowers them, and
 * starts a routine that waits out the clip and then restores them. The saved volumes match the
 * pool by index, and a count of running ducking clips decides when to save and when to restore.
 */
#include "games/video_bingo/audio/audio_controller.h"

#include <algorithm>

#include "core/runtime.h"
#include "engine/scene/node.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void VBAudioController::Describe(Core::TypeTable<VBAudioController>& type) {
  using Self = VBAudioController;
  type.Base<Engine::Component>()
      .Inject(&Self::Inject)
      .Field("_AmbientMusic", &Self::_AmbientMusic)
      .Field("_Vocals", &Self::_Vocals)
      .Field("_GameSounds", &Self::_GameSounds)
      .Field("min_Sfx_Volume", &Self::min_Sfx_Volume)
      .Field("min_Ambient_Volume", &Self::min_Ambient_Volume);
}

void VBAudioController::Inject(AssetManager& newAssetManager, IContainerManager& newContainerManager) {
  assetManager = &newAssetManager;
  containerManager = &newContainerManager;
}

void VBAudioController::Init() {
  // The volume is read before any clip changes it, because sources added to the pool later start
  // from it.
  defaultVolGame = _GameSounds->volume;
  sfxAudioSourcePool = {_GameSounds};
  _AmbientMusic->output = containerManager->GetGameAudioMixerGroup();
  _Vocals->output = containerManager->GetSFXAudioMixerGroup();
  _GameSounds->output = containerManager->GetSFXAudioMixerGroup();
  PauseVocals(true);
  PauseSound(true);
  sfxVolume.clear();
  highPriorityClipCount = 0;
}

void VBAudioController::PauseSound(bool isPause) {
  for (const auto& source : sfxAudioSourcePool) {
    if (source) source->mute = isPause;
  }
}

void VBAudioController::PauseVocals(bool isPause) {
  _Vocals->mute = isPause;
}

void VBAudioController::PauseMusic(bool isPause) {
  if (isPause) {
    _AmbientMusic->Pause();
  } else {
    _AmbientMusic->UnPause();
  }
}

const AudioAsset* VBAudioController::Find(const std::string& clipName) const {
  const AudioAsset* asset = assetManager->GetAudioAsset(clipName);
  return asset != nullptr && asset->clip ? asset : nullptr;
}

void VBAudioController::PlayAmbientMusic() {
  const AudioAsset* asset = Find(VBAudioClips::THEME_MUSIC);
  if (asset == nullptr) return;
  _AmbientMusic->volume = asset->volume;
  _AmbientMusic->SetClip(asset->clip);
  _AmbientMusic->Play();
}

// Takes the first idle source, and adds one to the node of _GameSounds when the pool is busy and
// holds fewer than three. With one busy source, i = 1 finds no second entry and adds it; with
// three busy, the loop ends at i = 3 and the third is returned although it is still playing. The
// pool must not be empty.
Engine::SoundSource& VBAudioController::GetAvailableSFXAudioSource() {
  Engine::SoundSource* current = sfxAudioSourcePool.front().Get();
  for (std::size_t i = 1; current->IsPlaying() && i < MAX_SFX_POOL_SIZE; ++i) {
    if (i < sfxAudioSourcePool.size()) {
      current = sfxAudioSourcePool[i].Get();
    } else {
      auto& added = _GameSounds->GetNode().Add<Engine::SoundSource>();
      added.volume = defaultVolGame;
      added.output = containerManager->GetSFXAudioMixerGroup();
      sfxAudioSourcePool.emplace_back(&added);
      current = &added;
    }
  }
  return *current;
}

void VBAudioController::PlaySound(const std::string& clipName, bool loop) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) {
    Core::LogError("Clip Not Found " + clipName);
    return;
  }
  // Played first, so that the clip's source is in the pool when LowerOtherClipVolume saves the
  // volumes and spares the source holding this clip.
  PlaySound(asset->clip, asset->volume, loop, asset->ducking);
  if (asset->ducking) {
    LowerOtherClipVolume(asset->clip);
    StartRoutine(DelayedCallback(asset->clip->Length(), {}, true, asset->clip));
  }
}

void VBAudioController::PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume, bool loop,
                                  bool isDucking) {
  Engine::SoundSource& source = GetAvailableSFXAudioSource();
  source.SetClip(audioClip);
  source.loop = loop;
  // A plain sound started during ducking is played low, and its real volume goes into the slot of
  // its source for the later restore. At 0.8 on source 1 with two volumes saved, sfxVolume[1]
  // becomes 0.8 and the sound plays at min_Sfx_Volume; on a newly added source 2 the value is
  // appended, which gives it index 2.
  if (IsDucking() && !isDucking) {
    const auto index =
        static_cast<std::size_t>(std::find(sfxAudioSourcePool.begin(), sfxAudioSourcePool.end(),
                                           Core::Ref<Engine::SoundSource>(&source)) -
                                 sfxAudioSourcePool.begin());
    if (index < sfxVolume.size()) {
      sfxVolume[index] = volume;
    } else {
      sfxVolume.push_back(volume);
    }
    volume = min_Sfx_Volume;
  }
  source.volume = volume;
  source.Play();
}

void VBAudioController::PlaySound(const std::string& clipName, Core::Action<> callback) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) {
    Core::LogError("Clip Not Found " + clipName);
    // The callback still runs, so a sequence waiting on the clip goes on without it.
    callback();
    return;
  }
  PlaySound(asset->clip, asset->volume, std::move(callback), asset->ducking);
}

void VBAudioController::PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume,
                                  Core::Action<> callback, bool isDucking) {
  PlaySound(audioClip, volume, false, isDucking);
  if (isDucking) LowerOtherClipVolume(audioClip);
  StartRoutine(DelayedCallback(audioClip->Length(), std::move(callback), isDucking, audioClip));
}

void VBAudioController::PlaySoundDelayed(const std::string& clipName, float delay) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) return;
  Engine::SoundSource& source = GetAvailableSFXAudioSource();
  source.SetClip(asset->clip);
  source.PlayDelayed(delay);
}

void VBAudioController::PlayOneshot(const std::string& clipName, float vScale) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) return;
  GetAvailableSFXAudioSource().PlayOneShot(asset->clip, vScale);
}

void VBAudioController::StopSound(const std::string& clipName, bool isFadeOut) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) return;
  for (const auto& source : sfxAudioSourcePool) {
    if (!source || source->Clip().Get() != asset->clip.Get()) continue;
    if (isFadeOut) {
      StartRoutine(FadeOutAudioVolume(source->volume, 0, source));
    } else {
      source->loop = false;
      source->Stop();
    }
  }
}

void VBAudioController::PlayVocal(const std::string& clipName) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) {
    Core::LogError("Clip Not Found " + clipName);
    return;
  }
  PlayVocal(asset->clip);
}

void VBAudioController::PlayVocal(const Core::Own<Engine::SoundClip>& audioClip) {
  _Vocals->SetClip(audioClip);
  _Vocals->Play();
}

void VBAudioController::PlayVocal(const std::string& clipName, Core::Action<> callback) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) {
    Core::LogError("Clip Not Found " + clipName);
    callback();
    return;
  }
  PlayVocal(asset->clip, std::move(callback));
}

void VBAudioController::PlayVocal(const Core::Own<Engine::SoundClip>& audioClip, Core::Action<> callback) {
  PlayVocal(audioClip);
  StartRoutine(DelayedCallback(audioClip->Length(), std::move(callback), false, audioClip));
}

Core::Routine VBAudioController::PlayVocalDelayed(std::string clipName, float delay) {
  const AudioAsset* asset = Find(clipName);
  if (asset == nullptr) {
    Core::LogError("Clip Not Found " + clipName);
    co_return;
  }
  // The handle is held across the wait, so nothing is read from the catalogue entry afterwards.
  const Core::Own<Engine::SoundClip> clip = asset->clip;
  co_await Core::Seconds(delay);
  PlayVocal(clip);
}

void VBAudioController::PlayCalledNumber(const BingoNumber& bingoNumber) {
  // A letter named B with the number 7 asks for the clip VO_B_7, so the catalogue must use names
  // of this form.
  const std::string name =
      "VO_" + Core::EnumName(bingoNumber.letter) + "_" + std::to_string(bingoNumber.number);
  VBLog::LeaveBreadcrumb(name);
  PlayVocal(name);
}

void VBAudioController::LowerOtherClipVolume(const Core::Own<Engine::SoundClip>& clip) {
  // Only the first ducking clip saves volumes. One that overlaps it just raises the count to 2;
  // saving again would record the lowered values as the real ones.
  if (highPriorityClipCount++ > 0) return;
  for (const auto& source : sfxAudioSourcePool) {
    sfxVolume.push_back(source->volume);
    if (source->Clip().Get() != clip.Get()) source->volume = min_Sfx_Volume;
  }
  ambientVolume = _AmbientMusic->volume;
  _AmbientMusic->volume = min_Ambient_Volume;
}

void VBAudioController::Release(const Core::Own<Engine::SoundClip>& clip) {
  // With two overlapping ducking clips the count first goes from 2 to 1 and nothing changes; the
  // volumes come back when it reaches 0.
  if (--highPriorityClipCount <= 0) ResetAllClipVolume(clip);
}

void VBAudioController::ResetAllClipVolume(const Core::Own<Engine::SoundClip>& clip) {
  for (std::size_t i = 0; i < sfxAudioSourcePool.size(); ++i) {
    const auto& source = sfxAudioSourcePool[i];
    if (source->Clip().Get() != clip.Get() && i < sfxVolume.size()) source->volume = sfxVolume[i];
  }
  _AmbientMusic->volume = ambientVolume;
  sfxVolume.clear();
}

// Moves the volume in a straight line while the frame deltas add up to 1, then stops the source.
// Fading from 0.8 to 0, the volume is 0.4 at t = 0.5.
Core::Routine VBAudioController::FadeOutAudioVolume(float startVolume, float endVolume,
                                                    Core::Ref<Engine::SoundSource> source) {
  for (float t = 0; t < 1; t += Core::Time().delta) {
    if (!source) co_return;
    source->volume = startVolume + std::clamp(t, 0.0f, 1.0f) * (endVolume - startVolume);
    co_await Core::NextFrame();
  }
  if (!source) co_return;
  source->loop = false;
  source->Stop();
}

Core::Routine VBAudioController::DelayedCallback(float time, Core::Action<> callback, bool isDucking,
                                                 Core::Own<Engine::SoundClip> clip) {
  co_await Core::Seconds(time);
  // Runs before Release, so a plain sound started by the callback of a ducking clip still enters
  // low and is raised right after, while another ducking clip started there keeps the rest low
  // without a gap.
  callback();
  if (isDucking) Release(clip);
}

void VBAudioController::OnDestroy() {
  for (const auto& source : {_AmbientMusic, _Vocals, _GameSounds}) {
    if (source) source->DestroyComponent();
  }
}

}  // namespace com::qorgames::videobingo
