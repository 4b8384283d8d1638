/*
 * Mixes the audible sounds into a stereo float stream for SDL. The game calls Submit with the full
 * list of what sounds now, and the audio thread calls Render through FillDeviceBuffer; one mutex
 * guards the channels they share. Submit matches a sound to its channel by id and sets the gain to
 * aim for, while Mix moves the channel's position and level frame by frame.
 */
#include "engine/audio/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/math.h"

namespace Engine {
namespace {

constexpr int kDeviceBufferFrames = 1024;
// A change of level from 0 to 1 takes 441 frames, which is 10 ms.
constexpr float kLevelStepPerFrame = 1 / (0.01f * SoundRenderer::kFrequency);
constexpr float kFullScale = 32768;

void FillDeviceBuffer(void* renderer, Uint8* buffer, int size) {
  static_cast<SoundRenderer*>(renderer)->Render({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

}  // namespace

void SoundRenderer::Submit(std::span<const AudibleSound> sounds) {
  const std::lock_guard lock(mutex);
  // Sounds missing from the list keep this target of 0 and ramp down in Mix; those listed get
  // their gain back below.
  for (Channel& channel : channels) channel.sound.gain = 0;
  for (const AudibleSound& sound : sounds) {
    const auto known =
        std::ranges::find(channels, sound.id, [](const Channel& each) { return each.sound.id; });
    if (known != channels.end()) {
      // The channel's frame and level stay as they are, so a new `seconds` under a known id does
      // not move the sound.
      known->sound = sound;
    } else if (sound.gain > 0 && !sound.waveform->samples.empty()) {
      // A sound that starts at its beginning keeps its attack; one joined midway fades in.
      channels.push_back(
          {sound, sound.seconds * sound.waveform->frequency, sound.seconds == 0 ? sound.gain : 0});
    }
  }
  std::erase_if(channels,
                [](const Channel& channel) { return channel.sound.gain <= 0 && channel.level <= 0; });
}

void SoundRenderer::Render(std::span<float> output) {
  std::ranges::fill(output, 0.f);
  const std::lock_guard lock(mutex);
  for (Channel& channel : channels) Mix(channel, output);
  for (float& sample : output) sample = std::clamp(sample, -1.f, 1.f);
}

// The mixer library's own channels can neither seek nor change pitch, hence this resampler.
void SoundRenderer::Mix(Channel& channel, std::span<float> output) {
  const AudibleSound& sound = channel.sound;
  const Waveform& wave = *sound.waveform;
  const std::size_t frameCount = wave.samples.size() / wave.channels;
  const auto length = static_cast<double>(frameCount);
  // Source frames per output frame: a 22050 Hz wave at pitch 1 moves 0.5 frames each time.
  const double step = double{sound.pitch} * wave.frequency / kFrequency;

  for (std::size_t at = 0; at + kChannels <= output.size(); at += kChannels, channel.frame += step) {
    channel.level = MoveTowards(channel.level, sound.gain, kLevelStepPerFrame);
    // Works backwards too: in a wave of 100 frames, -0.5 becomes 99.5.
    if (sound.loop) channel.frame -= std::floor(channel.frame / length) * length;
    // The level has already moved, so an unlisted sound past its end still reaches 0 and Submit
    // can drop it.
    if (!(channel.frame >= 0 && channel.frame < length)) continue;

    const auto first = static_cast<std::size_t>(channel.frame);
    const std::size_t second = sound.loop ? (first + 1) % frameCount : std::min(first + 1, frameCount - 1);
    const auto between = static_cast<float>(channel.frame - static_cast<double>(first));
    for (int side = 0; side < kChannels; ++side) {
      // Mono goes to both sides; of more than two channels the first two are heard.
      const int source = std::min(side, wave.channels - 1);
      const float sample = LerpUnclamped<float>(wave.samples[first * wave.channels + source],
                                                wave.samples[second * wave.channels + source], between);
      output[at + side] += sample * channel.level / kFullScale;
    }
  }
}

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The final 0 allows no deviation from the format asked for, which FillDeviceBuffer and Mix rely
  // on.
  if (!hasDriver || Mix_OpenAudioDevice(SoundRenderer::kFrequency, AUDIO_F32SYS, SoundRenderer::kChannels,
                                        kDeviceBufferFrames, nullptr, 0) != 0) {
    Core::LogWarning(std::string("Playing without sound: ") + SDL_GetError());
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SoundDevice> device(new SoundDevice);
  Mix_HookMusic(FillDeviceBuffer, &device->renderer);
  return device;
}

SoundDevice::~SoundDevice() {
  // The callback must be gone before the renderer it points to is destroyed.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
