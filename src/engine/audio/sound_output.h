#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace Engine {

// One sound as it should be heard now.
struct AudibleSound {
  // Stays the same for as long as the sound plays on without a jump.
  std::uint64_t id = 0;
  std::shared_ptr<const Waveform> waveform;
  double seconds = 0;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

// Turns the game's account of what is playing into samples. It keeps its own position in each sound, so a
// slow frame is not heard, and ramps every change of level, so that nothing clicks.
class SoundRenderer {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  // Sounds that are no longer listed fade out.
  void Submit(std::span<const AudibleSound> sounds);
  // Fills interleaved samples. May be called from another thread.
  void Render(std::span<float> output);

 private:
  struct Channel {
    AudibleSound sound;
    double frame = 0;
    float level = 0;
  };

  static void Mix(Channel& channel, std::span<float> output);

  std::mutex mutex;
  std::vector<Channel> channels;
};

// The machine's speakers, fed by a renderer.
class SoundDevice {
 public:
  // Null, after a line in the log, where there is no sound device.
  static std::unique_ptr<SoundDevice> Open();
  ~SoundDevice();

  SoundRenderer renderer;

 private:
  SoundDevice() = default;
};

}  // namespace Engine
