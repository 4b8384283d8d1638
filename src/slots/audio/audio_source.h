/*
 * Gives callers one interface for playing sound, with one implementation that drives an engine
 * source and one that stays silent. The first passes settings and playback calls on to the engine
 * and holds no playback state of its own. The second stores the settings in fields and ignores
 * playback, so code can run unchanged where nothing should be heard. ConfiguredVolume is shared by
 * both and is not read by either; callers combine it with SetVolume themselves.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/callback.h"
#include "engine/audio/sound_source.h"

namespace Qor::Slots::Audio {

using AudioClip = Core::Own<Engine::SoundClip>;

// One playable source: a clip, and any number of one-shots over it.
class IAudioSource {
 public:
  virtual ~IAudioSource() = default;

  virtual AudioClip Clip() const = 0;
  virtual void SetClip(const AudioClip& clip) = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool Loop() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool Mute() const = 0;
  virtual void SetMute(bool mute) = 0;
  // Position in the clip in seconds; TimeSamples gives it in samples.
  virtual float Time() const = 0;
  virtual void SetTime(float seconds) = 0;
  virtual int TimeSamples() const = 0;
  virtual void SetTimeSamples(int samples) = 0;
  // The live volume, with any multiplier a caller has already worked in.
  virtual float Volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual Core::Ref<Engine::MixerGroup> Output() const = 0;
  virtual void SetOutput(Core::Ref<Engine::MixerGroup> output) = 0;

  // The delay is counted in samples here, but in seconds in PlayDelayed.
  virtual void Play(std::uint64_t delayInSamples = 0) = 0;
  virtual void PlayDelayed(float seconds) = 0;
  virtual void PlayScheduled(double time) = 0;
  virtual void SetScheduledStartTime(double time) = 0;
  virtual void SetScheduledEndTime(double time) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void UnPause() = 0;
  // The scale applies to this one shot and does not change Volume.
  virtual void PlayOneShot(const AudioClip& clip, float volumeScale = 1) = 0;
  // fromSecond is a position within the clip, not a delay before it starts.
  virtual void PlayLoop(const AudioClip& clip, float fromSecond = 0) = 0;
  // Starts the loop in step with one that is already playing.
  virtual void PlayLoopSynced(const AudioClip& clip, const IAudioSource& syncReference) = 0;

  // Null when there is none.
  virtual Engine::SoundSource* GetRealAudioSource() const = 0;
  // Ends the use of this source; an engine-backed one loses its component, so make no further
  // calls on it.
  virtual void Dispose() = 0;

  // The present clip's own level, kept apart from the live volume so that a multiplier can be applied later.
  float ConfiguredVolume = 0;
};

// A distinct type, not an alias, so it cannot be confused with another callback of the same
// signature. Whoever calls it receives ownership of the new source.
struct AudioSourceCreationMethod : Core::Callback<Core::Own<IAudioSource>()> {
  using Callback::Callback;
};

// Plays through an engine source, which it destroys when it is disposed.
class AudioSourceWrapper final : public Core::Object, public IAudioSource {
 public:
  explicit AudioSourceWrapper(Engine::SoundSource& source) : source(source) {}

  AudioClip Clip() const override { return source->Clip(); }
  void SetClip(const AudioClip& clip) override { source->SetClip(clip); }
  bool IsPlaying() const override { return source->IsPlaying(); }
  bool Loop() const override { return source->loop; }
  // PlayLoop turns this flag on and no other playback method turns it off, so a source reused for
  // a single play needs SetLoop(false) first.
  void SetLoop(bool loop) override { source->loop = loop; }
  bool Mute() const override { return source->mute; }
  void SetMute(bool mute) override { source->mute = mute; }
  float Time() const override { return source->Time(); }
  void SetTime(float seconds) override { source->SetTime(seconds); }
  int TimeSamples() const override { return source->TimeSamples(); }
  void SetTimeSamples(int samples) override { source->SetTimeSamples(samples); }
  float Volume() const override { return source->volume; }
  void SetVolume(float volume) override { source->volume = volume; }
  Core::Ref<Engine::MixerGroup> Output() const override { return source->output; }
  void SetOutput(Core::Ref<Engine::MixerGroup> output) override { source->output = output; }

  // Default arguments follow the static type of the call, not the override that runs, so they must
  // match those in IAudioSource.
  void Play(std::uint64_t delayInSamples = 0) override;
  void PlayDelayed(float seconds) override { source->PlayDelayed(seconds); }
  void PlayScheduled(double time) override { source->PlayScheduled(time); }
  void SetScheduledStartTime(double time) override { source->SetScheduledStartTime(time); }
  void SetScheduledEndTime(double time) override { source->SetScheduledEndTime(time); }
  void Stop() override { source->Stop(); }
  void Pause() override { source->Pause(); }
  void UnPause() override { source->UnPause(); }
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1) override;
  void PlayLoop(const AudioClip& clip, float fromSecond = 0) override;
  void PlayLoopSynced(const AudioClip& clip, const IAudioSource& syncReference) override;

  // Lends the engine source without giving up the reference; the pointer must not be kept beyond
  // Dispose.
  Engine::SoundSource* GetRealAudioSource() const override { return source.Get(); }
  void Dispose() override;

 private:
  // Dispose checks this reference before using it, but the forwarding methods do not, so it must
  // be set whenever they are called.
  Core::Ref<Engine::SoundSource> source;
};

// Remembers its settings and makes no sound.
class SilentAudioSource final : public Core::Object, public IAudioSource {
 public:
  AudioClip Clip() const override { return clip; }
  void SetClip(const AudioClip& value) override { clip = value; }
  // Stays false even right after Play, so code that polls for the end of a sound sees it as
  // finished at once.
  bool IsPlaying() const override { return false; }
  bool Loop() const override { return loop; }
  void SetLoop(bool value) override { loop = value; }
  bool Mute() const override { return mute; }
  void SetMute(bool value) override { mute = value; }
  // Does not advance: it returns the last value set, or 0. A loop synced to this source therefore
  // starts from that fixed position.
  float Time() const override { return time; }
  void SetTime(float value) override { time = value; }
  int TimeSamples() const override { return timeSamples; }
  // Kept apart from time: setting one does not move the other, and no clip rate is used to convert
  // between them.
  void SetTimeSamples(int value) override { timeSamples = value; }
  float Volume() const override { return volume; }
  void SetVolume(float value) override { volume = value; }
  Core::Ref<Engine::MixerGroup> Output() const override { return output; }
  void SetOutput(Core::Ref<Engine::MixerGroup> value) override { output = value; }

  void Play(std::uint64_t = 0) override {}
  void PlayDelayed(float) override {}
  void PlayScheduled(double) override {}
  void SetScheduledStartTime(double) override {}
  void SetScheduledEndTime(double) override {}
  void Stop() override {}
  void Pause() override {}
  void UnPause() override {}
  void PlayOneShot(const AudioClip&, float = 1) override {}
  // Unlike the engine-backed version, this neither stores the clip nor turns looping on, so Clip
  // and Loop still return what was set before.
  void PlayLoop(const AudioClip&, float = 0) override {}
  void PlayLoopSynced(const AudioClip&, const IAudioSource&) override {}

  // Callers that reach for the engine source must handle this null.
  Engine::SoundSource* GetRealAudioSource() const override { return nullptr; }
  // Drops only the mixer group; the clip and the other settings stay readable.
  void Dispose() override { output.Reset(); }

 private:
  AudioClip clip;
  Core::Ref<Engine::MixerGroup> output;
  float time = 0;
  int timeSamples = 0;
  // Reads as 0 until SetVolume is called, and playback calls do not alter it.
  float volume = 0;
  bool loop = false;
  bool mute = false;
};

}  // namespace Qor::Slots::Audio
