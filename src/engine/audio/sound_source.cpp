/*
 * Keeps the position of each playing sound on the game side and tells the output what is audible.
 * Play and its variants give a voice a fresh id and enlist the source with SoundSystem, which in
 * the Input phase moves its clock and the listed sources, and drops those that have become idle.
 * In the Cleanup phase Feed gathers the voices through Report and submits them. The renderer goes
 * by the id, so a jump made by SetTime needs a new one.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Engine {

void SoundSource::Describe(Core::TypeTable<SoundSource>& type) {
  type.Base<Component>()
      .Property("clip", &SoundSource::Clip, &SoundSource::SetClip)
      .Field("volume", &SoundSource::volume)
      .Field("pitch", &SoundSource::pitch)
      .Field("loop", &SoundSource::loop)
      .Field("mute", &SoundSource::mute)
      .Field("playOnEnable", &SoundSource::playOnEnable)
      .Method("Play", &SoundSource::Play)
      .Method("PlayDelayed", &SoundSource::PlayDelayed)
      .Method("Stop", &SoundSource::Stop)
      .Method("Pause", &SoundSource::Pause)
      .Method("UnPause", &SoundSource::UnPause);
}

void SoundSource::OnEnable() {
  if (playOnEnable) Play();
}

// Not IsActiveAndEnabled: a component that is enabled before this one may already start a sound.
bool SoundSource::CanPlay() const {
  return Enabled() && HasNode() && GetNode().ActiveInHierarchy();
}

void SoundSource::SetClip(const Core::Own<SoundClip>& clip) {
  if (clip == main.clip) return;
  main = {.clip = clip};
  playing = false;
}

void SoundSource::Play() {
  PlayDelayed(0);
}

void SoundSource::PlayDelayed(float seconds) {
  PlayScheduled(SoundSystem::Current().Clock() + seconds);
}

void SoundSource::PlayScheduled(double time) {
  if (!main.clip || !CanPlay()) return;
  // A time set beforehand serves one play only. Otherwise the position is kept just when a paused
  // play resumes.
  const bool keepsTime = std::exchange(timeJustSet, false) || (paused && playing);
  SoundSystem& system = SoundSystem::Current();
  // The new voice has no end time, so SetScheduledEndTime has to follow the play call.
  main = {.clip = main.clip,
          .id = system.NewVoiceId(),
          .seconds = keepsTime ? main.seconds : 0,
          .startsAt = time};
  playing = true;
  paused = false;
  system.Enlist(*this);
}

void SoundSource::PlayOneShot(const Core::Own<SoundClip>& clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  SoundSystem& system = SoundSystem::Current();
  // With startsAt left at 0 it is due at once, though a paused source holds it.
  oneShots.push_back({.clip = clip, .id = system.NewVoiceId(), .volumeScale = volumeScale});
  system.Enlist(*this);
}

void SoundSource::Stop() {
  playing = paused = timeJustSet = false;
  main.seconds = 0;
  oneShots.clear();
}

void SoundSource::SetTime(double seconds) {
  main.seconds = main.clip && seconds > 0 ? std::min<double>(seconds, main.clip->Length()) : 0;
  main.id = SoundSystem::Current().NewVoiceId();
  timeJustSet = true;
}

int SoundSource::TimeSamples() const {
  return main.clip ? Core::RoundToInt32(main.seconds * main.clip->frequency) : 0;
}

void SoundSource::SetTimeSamples(int samples) {
  if (main.clip) SetTime(static_cast<double>(samples) / main.clip->frequency);
}

void SoundSource::Advance(double clock, double seconds) {
  if (paused) return;
  if (playing) {
    // A source that is playing has already made the jump, so a later Play starts afresh.
    timeJustSet = false;
    playing = AdvanceVoice(main, loop, clock, seconds);
    if (!playing) main.seconds = 0;
  }
  for (Voice& voice : oneShots) {
    // An empty clip marks the voice as over; PlayOneShot lets none in.
    if (!AdvanceVoice(voice, false, clock, seconds)) voice.clip.Reset();
  }
  std::erase_if(oneShots, [](const Voice& voice) { return !voice.clip; });
}

bool SoundSource::AdvanceVoice(Voice& voice, bool loops, double clock, double seconds) const {
  const double length = voice.clip->Length();
  // Only the part of the frame after the start counts: with a start at 10.00, a clock of 10.01 and
  // a frame of 0.05 s, 0.01 s is added. The upper bound keeps time spent paused out.
  voice.seconds += std::clamp(clock - voice.startsAt, 0.0, seconds) * pitch;
  if (loops && length > 0) voice.seconds -= std::floor(voice.seconds / length) * length;
  if (clock >= voice.endsAt) return false;
  // A voice still waiting is not over, wherever its position is. Played backwards without a loop,
  // it ends below 0.
  return loops || clock <= voice.startsAt || (voice.seconds >= 0 && voice.seconds < length);
}

void SoundSource::Report(double clock, std::vector<AudibleSound>& sounds) const {
  const float gain = mute || paused ? 0 : Clamp01(volume) * (output ? output->Gain() : 1);
  // A muted source still advances, so it comes back at the right place, and its clip is not
  // decoded here.
  if (gain <= 0) return;
  const auto report = [&](const Voice& voice, bool loops) {
    if (clock < voice.startsAt) return;
    sounds.push_back(
        {voice.id, voice.clip->Decoded(), voice.seconds, gain * voice.volumeScale, pitch, loops});
  };
  if (playing) report(main, loop);
  for (const Voice& voice : oneShots) report(voice, false);
}

SoundSystem::SoundSystem() {
  Core::Runtime::Current().On(Core::Phase::Input).Add(this, &SoundSystem::Advance);
  Core::Runtime::Current().On(Core::Phase::Cleanup).Add(this, &SoundSystem::Feed);
}

SoundSystem::~SoundSystem() = default;

SoundSystem& SoundSystem::Current() {
  return Core::Runtime::Current().Local<SoundSystem>();
}

bool SoundSystem::OpenDevice() {
  if (!device) device = SoundDevice::Open();
  return device != nullptr;
}

void SoundSystem::Enlist(SoundSource& source) {
  // The flag keeps a source from being listed twice, which would advance it twice a frame.
  if (!std::exchange(source.listed, true)) sources.push_back(source);
}

void SoundSystem::Advance() {
  // The clock stands still as well, so scheduled starts and ends are put off by the pause.
  if (paused) return;
  const double seconds = Core::Time().unscaledDelta;
  clock += seconds;
  for (const Core::Ref<SoundSource>& source : sources) {
    if (!source) continue;
    source->Advance(clock, seconds);
    source->listed = !source->IsIdle();
  }
  std::erase_if(sources, [](const Core::Ref<SoundSource>& source) { return !source || !source->listed; });
}

std::vector<AudibleSound> SoundSystem::Audible() const {
  std::vector<AudibleSound> sounds;
  Collect(sounds);
  return sounds;
}

void SoundSystem::Collect(std::vector<AudibleSound>& sounds) const {
  if (paused) return;
  for (const Core::Ref<SoundSource>& source : sources) {
    if (source) source->Report(clock, sounds);
  }
  // Scales the whole vector, so it must come in empty.
  for (AudibleSound& sound : sounds) sound.gain *= volume;
}

void SoundSystem::Feed() {
  if (!device) return;
  fed.clear();
  Collect(fed);
  device->renderer.Submit(fed);
}

}  // namespace Engine
