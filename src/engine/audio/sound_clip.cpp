#include "engine/audio/sound_clip.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "core/numbers.h"
#include "core/runtime.h"

namespace Engine {
namespace {

Waveform DecodeWav(const std::string& bytes) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 size = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), Core::Count(bytes));
  if (SDL_LoadWAV_RW(stream, 1, &format, &data, &size) == nullptr) return {};

  Waveform waveform{.channels = format.channels, .frequency = format.freq};
  if (format.format == AUDIO_S16SYS && size >= sizeof(std::int16_t)) {
    waveform.samples.resize(size / sizeof(std::int16_t));
    std::memcpy(waveform.samples.data(), data, waveform.samples.size() * sizeof(std::int16_t));
  }
  SDL_FreeWAV(data);
  return waveform;
}

}  // namespace

void SoundClip::Describe(Core::TypeTable<SoundClip>& type) {
  type.Field("file", &SoundClip::file)
      .Field("samples", &SoundClip::samples)
      .Field("channels", &SoundClip::channels)
      .Field("frequency", &SoundClip::frequency);
}

Core::Own<SoundClip> SoundClip::Silent(std::string name, int samples, int channels, int frequency) {
  auto clip = Core::Make<SoundClip>();
  clip->SetAssetName(std::move(name));
  clip->samples = samples;
  clip->channels = channels;
  clip->frequency = frequency;
  clip->OnLoaded();
  return clip;
}

void SoundClip::OnLoaded() {
  if (samples < 0 || channels < 1 || frequency < 1) {
    throw std::invalid_argument("The sound '" + AssetName() + "' has an impossible format");
  }
}

const std::shared_ptr<const Waveform>& SoundClip::Decoded() {
  if (waveform) return waveform;
  waveform = std::make_shared<Waveform>(file ? DecodeWav(file->Bytes()) : Waveform());
  if (file && waveform->samples.empty())
    Core::LogWarning("The sound '" + AssetName() + "' cannot be decoded");
  return waveform;
}

}  // namespace Engine
