#include "slots/audio/audio_clips.h"

#include "core/numbers.h"
#include "core/runtime.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Audio {

AudioClip EmptyClip() {
  struct Placeholder {
    AudioClip clip = Engine::SoundClip::Silent("Empty", 1, 1, 1000);
  };
  return Core::Runtime::Current().Local<Placeholder>().clip;
}

void EnumAudioClipPair::Describe(Core::TypeTable<EnumAudioClipPair>& type) {
  type.Field("enumValue", &EnumAudioClipPair::enumValue).Field("audioClip", &EnumAudioClipPair::audioClip);
}

void AudioClipMap::Describe(Core::TypeTable<AudioClipMap>& type) {
  type.Field("innerList", &AudioClipMap::innerList);
}

void IAudioClipModel::RegisterPair(const ClipPairs<std::string>& pairs) {
  for (const auto& [soundId, clip] : pairs) RegisterAudioClip(soundId, clip);
}

AudioClip AudioClipModel::GetAudioClip(const std::string& soundId) const {
  const auto found = registeredAudioClips.find(soundId);
  // An id registered with a null clip counts as missing too, so the caller gets the silent clip
  // instead of null.
  if (found != registeredAudioClips.end() && found->second) return found->second;
  Log::WARNING("No sound registered for ID {0}", soundId);
  return EmptyClip();
}

void AudioClipModel::RegisterAudioClip(const std::string& soundId, AudioClip clip) {
  registeredAudioClips[soundId] = std::move(clip);
}

void AudioRegistration::Initialize() {
  for (const Core::Own<AudioSet>& set : sets) model.RegisterPair(set->pairs);
  // The pairs now live in the model, so the sets are let go; a second call would register nothing.
  sets.clear();
}

int DrawSoundIndex(int count) {
  return Core::SharedRandom().Range(0, count - 1);
}

void RandomAudioClipProvider::Describe(Core::TypeTable<RandomAudioClipProvider>& type) {
  type.Field("voices", &RandomAudioClipProvider::voices);
}

AudioClip RandomAudioClipProvider::GetRandomVoice() const {
  // Must come before the draw, which for a count of 0 would ask for a range from 0 to -1.
  if (voices.empty()) return Engine::SoundClip::Silent("Empty", 1, 1, 1);
  return Core::At(voices, DrawSoundIndex(Core::Count(voices)));
}

}  // namespace Qor::Slots::Audio
