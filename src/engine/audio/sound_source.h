#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/component.h"

namespace Engine {

// Plays one clip, and any number of one-shots over it. Playback runs on the frame clock, whatever the time
// scale, and is the same with or without a sound device. Disabling or deactivating the source stops it.
class SoundSource final : public Component {
 public:
  static void Describe(Core::TypeTable<SoundSource>& type);

  const Core::Own<SoundClip>& Clip() const { return main.clip; }
  // Another clip stops the present one.
  void SetClip(const Core::Own<SoundClip>& clip);

  // Starts afresh, or from the time that was just set, or where the source was paused.
  void Play();
  void PlayDelayed(float seconds);
  // These take times of SoundSystem::Clock. The last two adjust the play that was asked for last.
  void PlayScheduled(double time);
  void SetScheduledStartTime(double time) { main.startsAt = time; }
  void SetScheduledEndTime(double time) { main.endsAt = time; }
  // Does nothing without a clip.
  void PlayOneShot(const Core::Own<SoundClip>& clip, float volumeScale = 1);

  // These three apply to the one-shots too.
  void Stop();
  void Pause() { paused = paused || IsPlaying(); }
  void UnPause() { paused = false; }
  // True also while waiting for a delayed start, and while only one-shots sound.
  bool IsPlaying() const { return !paused && (playing || !oneShots.empty()); }

  // The position in the clip.
  float Time() const { return static_cast<float>(main.seconds); }
  void SetTime(double seconds);
  int TimeSamples() const;
  void SetTimeSamples(int samples);

  float volume = 1;
  // The speed; below 0 the clip plays backwards.
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnEnable = false;
  // With none, the source is heard unmixed.
  Core::Ref<MixerGroup> output;

 private:
  friend class SoundSystem;

  struct Voice {
    Core::Own<SoundClip> clip;
    std::uint64_t id = 0;
    double seconds = 0;
    float volumeScale = 1;
    double startsAt = 0;
    double endsAt = std::numeric_limits<double>::infinity();
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  bool CanPlay() const;
  bool IsIdle() const { return !playing && oneShots.empty(); }
  void Advance(double clock, double seconds);
  // False once the voice is over.
  bool AdvanceVoice(Voice& voice, bool loops, double clock, double seconds) const;
  void Report(double clock, std::vector<AudibleSound>& sounds) const;

  Voice main;
  std::vector<Voice> oneShots;
  bool playing = false;
  bool paused = false;
  bool timeJustSet = false;
  bool listed = false;
};

// Steps the sources that are playing, and feeds the sound device if one was opened.
class SoundSystem final : public Core::Object {
 public:
  SoundSystem();
  ~SoundSystem() override;

  static SoundSystem& Current();

  // Without this, or where it gives false, the game is silent.
  bool OpenDevice();
  // Seconds of sound played so far.
  double Clock() const { return clock; }
  // What would be heard now.
  std::vector<AudibleSound> Audible() const;

  float volume = 1;
  // Holds all sound, as while the app is in the background.
  bool paused = false;

 private:
  friend class SoundSource;

  void Enlist(SoundSource& source);
  std::uint64_t NewVoiceId() { return ++lastVoiceId; }
  void Advance();
  void Feed();
  void Collect(std::vector<AudibleSound>& sounds) const;

  std::vector<Core::Ref<SoundSource>> sources;
  std::unique_ptr<SoundDevice> device;
  std::vector<AudibleSound> fed;
  double clock = 0;
  std::uint64_t lastVoiceId = 0;
};

}  // namespace Engine
