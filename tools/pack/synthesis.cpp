/*
 * Turns a score into the bytes of a WAV file. The score is first written as a MIDI file in memory,
 * fluidsynth plays that into raw stereo floats, and these are mixed to mono, fitted to the score's
 * length, scaled to its volume and packed as 16-bit samples. The MIDI bytes are also part of the
 * cache key, so they are made on every call, while the steps after them are handed to the cache as
 * a callback.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "pack/score.h"

namespace Pack {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kTicksPerBeat = 480;
// How long notes may ring on after the score's end.
constexpr double kRingSeconds = 1.5;
// Change this when the same score would come out as other samples.
constexpr std::string_view kSynthesisVersion = "sound 1";

// Takes the lowest `bytes` bytes of the number, highest first, and drops what lies above them: 480
// in 2 bytes gives 01 E0. `bytes` may be at most 4, the width of the number.
std::string BigEndian(std::uint32_t number, int bytes) {
  std::string text;
  while (bytes-- > 0) text += static_cast<char>(number >> (8 * bytes));
  return text;
}

std::string LittleEndian(std::uint32_t number, int bytes) {
  std::string text = BigEndian(number, bytes);
  std::ranges::reverse(text);
  return text;
}

// Seven bits go into each byte, and all but the last byte have the high bit set: 480 becomes 83
// 60. Zero still gives one byte, which an event at the same tick as the one before needs.
std::string MidiDelay(std::uint32_t ticks) {
  std::string text(1, static_cast<char>(ticks & 0x7F));
  while (ticks >>= 7) text.insert(text.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
  return text;
}

std::string MidiOf(const Score& score) {
  constexpr int kNoteOff = 0x80;
  constexpr int kNoteOn = 0x90;
  constexpr int kProgram = 0xC0;
  const auto ticks = [](double beats) { return static_cast<int>(std::lround(beats * kTicksPerBeat)); };

  // Sorted, a note's end comes before a start at the same tick.
  std::vector<std::tuple<int, int, int, int>> events;
  for (const Score::Note& note : score.notes) {
    events.emplace_back(ticks(note.start), kNoteOn | note.channel, note.key, note.velocity);
    // The end is rounded from the sum, not from the length alone, so rounding errors do not shift
    // it against the notes that start there.
    events.emplace_back(ticks(note.start + note.length), kNoteOff | note.channel, note.key, 0);
  }
  // A note-off that ends no note stretches the track past the last beat, leaving time to ring.
  // Seconds become beats here: at tempo 120, 1.5 seconds are 3 beats, or 1440 ticks.
  events.emplace_back(ticks(score.beats + kRingSeconds * score.tempo / 60), kNoteOff, 0, 0);
  std::ranges::sort(events);

  // The tempo event holds microseconds per beat in three bytes: 120 beats a minute give 500000, or
  // 07 A1 20.
  std::string track = BigEndian(0x00FF5103, 4) + BigEndian(std::lround(60e6 / score.tempo), 3);
  for (std::size_t channel = 0; channel < score.programs.size(); ++channel) {
    // A program change has two bytes; the third, leading one is zero and serves as its delay.
    track += BigEndian((kProgram | channel) << 8 | score.programs[channel], 3);
  }
  int now = 0;
  for (const auto& [tick, status, key, velocity] : events) {
    // Delays count from the event before, so the events must be sorted or the difference would
    // turn negative.
    track += MidiDelay(tick - now) + BigEndian(status << 16 | key << 8 | velocity, 3);
    now = tick;
  }
  track += BigEndian(0x00FF2F00, 4);
  // The four-byte 1 fills two fields of the header at once: format 0 and a count of one track.
  return "MThd" + BigEndian(6, 4) + BigEndian(1, 4) + BigEndian(kTicksPerBeat, 2) + "MTrk" +
         BigEndian(track.size(), 4) + track;
}

std::vector<float> Synthesize(const std::string& midi) {
  const ScratchFile input(".mid", midi);
  const ScratchFile output(".raw");
  RunProgram({"fluidsynth", "-niq", "-r", std::to_string(kSampleRate), "-T", "raw", "-O", "float", "-F",
              output.Path(), kSoundFont, input.Path()});
  const std::string bytes = ReadFile(output.Path());
  // The raw output has no header, just left and right floats in turn, so 8 bytes make one mono
  // sample.
  std::vector<float> mono(bytes.size() / (2 * sizeof(float)));
  for (std::size_t index = 0; index < mono.size(); ++index) {
    float pair[2];
    std::memcpy(pair, bytes.data() + index * sizeof pair, sizeof pair);
    // The sum may go beyond 1. That does no harm, as RenderSound later divides by the peak.
    mono[index] = pair[0] + pair[1];
  }
  return mono;
}

float PeakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// What rings past the end is laid over the start, so the loop has no seam.
void FoldIntoLoop(std::vector<float>& samples, std::size_t length) {
  // `length` must not be 0. With a length of 1000, sample 2300 is added to sample 300.
  for (std::size_t index = length; index < samples.size(); ++index) samples[index % length] += samples[index];
  // This also pads with silence when the synthesizer gave fewer samples than the loop needs.
  samples.resize(length);
}

// Drops the tail once it is fainter than a hundredth of the peak, but never cuts into the score's
// own length.
void TrimRing(std::vector<float>& samples, std::size_t length) {
  constexpr std::size_t kFadeSamples = kSampleRate / 50;
  const float faint = PeakOf(samples) / 100;
  while (samples.size() > length && std::abs(samples.back()) < faint) samples.pop_back();
  // Counts back from the end: the last sample is multiplied by 0 and earlier ones by more, so the
  // sound does not stop with a click.
  for (std::size_t step = 0; step < std::min(kFadeSamples, samples.size() / 2); ++step) {
    samples[samples.size() - 1 - step] *= static_cast<float>(step) / kFadeSamples;
  }
}

// `sample * gain` has to stay within -1 and 1 to fit 16 bits. RenderSound sees to it by dividing
// the volume by the peak, as long as the volume is at most 1.
std::string WavOf(const std::vector<float>& samples, double gain) {
  std::vector<std::int16_t> scaled;
  for (const float sample : samples)
    scaled.push_back(static_cast<std::int16_t>(std::lround(sample * gain * 32767)));
  const std::string data(reinterpret_cast<const char*>(scaled.data()), scaled.size() * 2);
  const std::string format = LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(kSampleRate, 4) +
                             LittleEndian(kSampleRate * 2, 4) + LittleEndian(2, 2) + LittleEndian(16, 2);
  // The 36 counts the header bytes after the size field: 4 for WAVE, 24 for the format chunk and 8
  // for the head of the data chunk.
  return "RIFF" + LittleEndian(36 + data.size(), 4) + "WAVEfmt " + LittleEndian(16, 4) + format + "data" +
         LittleEndian(data.size(), 4) + data;
}

}  // namespace

std::string RenderSound(const Score& score, const Cache& cache) {
  const std::string midi = MidiOf(score);
  // Loop and volume take effect after the MIDI is written, so the key must name them too;
  // otherwise scores that differ only there would share an entry.
  return cache.Get(fmt::format("{} {} {} {}", kSynthesisVersion, score.loop, score.volume, midi), [&] {
    std::vector<float> samples = Synthesize(midi);
    const auto length = static_cast<std::size_t>(std::max(1.0, std::round(score.Seconds() * kSampleRate)));
    if (score.loop) {
      FoldIntoLoop(samples, length);
    } else {
      TrimRing(samples, length);
    }
    const float peak = PeakOf(samples);
    // Must come before the division below, which silence would send towards infinity.
    if (peak < 1e-5F) throw ContentError(score.place, "the instruments have no sound for these notes");
    return WavOf(samples, score.volume / peak);
  });
}

// Measures the header by building an empty WAV, so the two cannot drift apart. It fits only what
// WavOf made: 1044 bytes less a header of 44 are 500 samples.
int SamplesIn(const std::string& wav) {
  return static_cast<int>((wav.size() - WavOf({}, 0).size()) / sizeof(std::int16_t));
}

}  // namespace Pack
