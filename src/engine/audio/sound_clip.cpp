/*
 * Turns a clip's WAV file into 16-bit samples the first time they are wanted, and keeps the result
 * with the clip. Decoded hands the file to DecodeWav, which first tries FindPcm16 to use the
 * samples where they lie, and otherwise lets SDL read the file and copies what it gives. Either
 * way the storage pointer of the Waveform owns the memory that its samples point into.
 */
#include "engine/audio/sound_clip.h"

#include <SDL.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

// The samples of a plain 16-bit WAV file, where they lie in its bytes; none for any other file.
std::optional<Waveform> FindPcm16(const FileAsset& file) {
  const std::string_view bytes = file.Bytes();
  if constexpr (std::endian::native != std::endian::little) return std::nullopt;
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<Waveform> found;
  bool plain = false;
  // Each chunk is 4 bytes of id, 4 of size and a body; the first starts at 12, after the RIFF
  // header. A 16-byte "fmt " chunk there has its body at 20, so the next chunk starts at 36.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = std::min<std::size_t>(ReadLittleEndian(bytes, at + 4, 4), bytes.size() - at - 8);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16) {
      plain = ReadLittleEndian(bytes, body, 2) == 1 && ReadLittleEndian(bytes, body + 14, 2) == 16;
      found = Waveform{.channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2)),
                       .frequency = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4))};
    } else if (id == "data" && found && plain && found->channels > 0 && found->frequency > 0 &&
               (reinterpret_cast<std::uintptr_t>(bytes.data() + body) % alignof(std::int16_t)) == 0) {
      // Reached only for an aligned body, since the samples are read in place as 16-bit integers;
      // at an odd address the file is left to SDL.
      found->samples = {reinterpret_cast<const std::int16_t*>(bytes.data() + body),
                        size / sizeof(std::int16_t)};
      found->storage = file.Owner();
      return found;
    }
    // Bodies are padded to an even length: one of 5 bytes takes 6.
    at = body + size + size % 2;
  }
  return std::nullopt;
}

Waveform DecodeWav(const FileAsset& file) {
  if (std::optional<Waveform> inPlace = FindPcm16(file)) return *inPlace;

  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 size = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(file.Bytes().data(), Core::Count(file.Bytes()));
  if (SDL_LoadWAV_RW(stream, 1, &format, &data, &size) == nullptr) return {};

  std::vector<std::int16_t> samples;
  if (format.format == AUDIO_S16SYS && size >= sizeof(std::int16_t)) {
    samples.resize(size / sizeof(std::int16_t));
    std::memcpy(samples.data(), data, samples.size() * sizeof(std::int16_t));
  }
  SDL_FreeWAV(data);
  return Waveform::Copied(std::move(samples), format.channels, format.freq);
}

}  // namespace

Waveform Waveform::Copied(std::vector<std::int16_t> samples, int channels, int frequency) {
  // The span must point into the shared vector, not into the parameter, which dies on return.
  auto storage = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
  return {.samples = *storage, .channels = channels, .frequency = frequency, .storage = storage};
}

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
  // No samples at all is allowed, but a frequency of 0 would make Length divide by zero.
  if (samples < 0 || channels < 1 || frequency < 1) {
    throw std::invalid_argument("The sound '" + AssetName() + "' has an impossible format");
  }
}

const std::shared_ptr<const Waveform>& SoundClip::Decoded() {
  if (waveform) return waveform;
  // An empty result is kept too, so a file that cannot be decoded is tried and logged only once.
  waveform = std::make_shared<Waveform>(file ? DecodeWav(*file) : Waveform());
  if (file && waveform->samples.empty())
    Core::LogWarning("The sound '" + AssetName() + "' cannot be decoded");
  return waveform;
}

}  // namespace Engine
