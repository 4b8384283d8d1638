#include "core/random.h"

namespace Core {
namespace {

// Uniform in [0, bound): draws from the uneven remainder of the range are rejected.
std::uint64_t DrawBelow(Random& random, std::uint64_t bound) {
  if (bound == 0) return 0;
  const std::uint64_t uneven = -bound % bound;
  std::uint64_t bits = random.NextBits();
  while (bits < uneven) bits = random.NextBits();
  return bits % bound;
}

}  // namespace

// SplitMix64. The standard distributions differ between libraries, so they cannot replay a seed.
std::uint64_t Random::NextBits() {
  state += 0x9e3779b97f4a7c15;
  std::uint64_t bits = state;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

double Random::NextDouble() {
  return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float Random::NextFloat() {
  return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  return static_cast<std::int32_t>(Range(std::int64_t{min}, std::int64_t{max}));
}

std::int64_t Random::Range(std::int64_t min, std::int64_t max) {
  const auto from = static_cast<std::uint64_t>(min);
  const auto to = static_cast<std::uint64_t>(max);
  return static_cast<std::int64_t>(min <= max ? from + DrawBelow(*this, to - from)
                                              : from - DrawBelow(*this, from - to));
}

float Random::Range(float min, float max) {
  return static_cast<float>(Range(double{min}, double{max}));
}

double Random::Range(double min, double max) {
  // A statement of its own, so that no processor fuses it with the addition and rounds differently.
  const double offset = (max - min) * NextDouble();
  return min + offset;
}

std::size_t Random::Index(std::size_t count) {
  return DrawBelow(*this, count);
}

}  // namespace Core
