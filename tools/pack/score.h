#pragma once

#include <string>
#include <vector>

#include "pack/document.h"
#include "pack/files.h"

namespace Pack {

// A sound as notes for the synthesiser.
struct Score {
  struct Note {
    int channel = 0;
    int key = 0;
    int velocity = 0;
    double start = 0;  // in beats
    double length = 0;
  };

  double Seconds() const { return beats * 60 / tempo; }

  std::vector<int> programs;  // by channel
  std::vector<Note> notes;
  double tempo = 120;
  double beats = 0;
  double volume = 0.7;
  bool loop = false;
  Place place;
};

inline constexpr int kDrumChannel = 9;
inline constexpr int kSampleRate = 44100;

Score ReadScore(const Doc& doc);

// The score as a WAV file of 16-bit mono samples.
std::string RenderSound(const Score& score, const Cache& cache);
int SamplesIn(const std::string& wav);

}  // namespace Pack
