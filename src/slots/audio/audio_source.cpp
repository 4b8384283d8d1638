/*
 * Implements the engine-backed source's delayed, looped and synced playback, and its disposal.
 */
#include "slots/audio/audio_source.h"

#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"

namespace Qor::Slots::Audio {

// Converts the delay at a fixed 44100 samples per second, whatever the clip's own rate: 22050
// samples wait 0.5 seconds.
void AudioSourceWrapper::Play(std::uint64_t delayInSamples) {
  constexpr float kOutputFrequency = 44100;
  if (delayInSamples == 0) {
    source->Play();
  } else {
    source->PlayDelayed(static_cast<float>(delayInSamples) / kOutputFrequency);
  }
}

void AudioSourceWrapper::PlayOneShot(const AudioClip& clip, float volumeScale) {
  source->PlayOneShot(clip, volumeScale);
}

void AudioSourceWrapper::PlayLoop(const AudioClip& clip, float fromSecond) {
  // Returns before touching the source, so its present clip and loop flag stay.
  if (!clip) {
    Core::LogError("PlayLoop received 'null' clip");
    return;
  }
  source->SetClip(clip);
  source->loop = true;
  // Uses the clip's own rate: 1.5 seconds into a 48000 Hz clip is sample 72000.
  source->SetTimeSamples(Core::Saturate<int>(static_cast<double>(clip->frequency) * fromSecond));
  source->Play();
}

void AudioSourceWrapper::PlayLoopSynced(const AudioClip& clip, const IAudioSource& syncReference) {
  // Wraps the reference's position into this clip: 7.5 seconds against a 2 second clip starts at
  // 1.5. A null clip has no length to read, so it goes on with 0 and PlayLoop reports it.
  PlayLoop(clip, clip ? std::fmod(syncReference.Time(), clip->Length()) : 0);
}

void AudioSourceWrapper::Dispose() {
  if (!source) return;
  source->output.Reset();
  source->DestroyComponent();
}

}  // namespace Qor::Slots::Audio
