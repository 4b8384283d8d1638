#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace Engine {

// Decoded sound. The output thread shares it, so it never changes.
struct Waveform {
  static Waveform Copied(std::vector<std::int16_t> samples, int channels, int frequency);

  std::span<const std::int16_t> samples;  // interleaved
  int channels = 1;
  int frequency = 44100;
  // What holds the samples: a file's bytes, where they lie in it as they are, or a copy.
  std::shared_ptr<const void> storage;
};

// A piece of sound. Its length is known without decoding it, and a clip without a file is silent.
class SoundClip final : public Asset {
 public:
  static void Describe(Core::TypeTable<SoundClip>& type);
  static Core::Own<SoundClip> Silent(std::string name, int samples, int channels = 1, int frequency = 44100);

  void OnLoaded() override;

  // In seconds.
  float Length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }
  // Decoded on first use. Empty for a silent clip, and for one whose file is no 16-bit WAV.
  const std::shared_ptr<const Waveform>& Decoded();
  // Of the samples decoded so far; 0 before the first use.
  std::size_t DecodedBytes() const { return waveform ? waveform->samples.size_bytes() : 0; }

  Core::Own<FileAsset> file;
  int samples = 0;  // of one channel
  int channels = 1;
  int frequency = 44100;

 private:
  std::shared_ptr<const Waveform> waveform;
};

}  // namespace Engine
