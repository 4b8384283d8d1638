// The random bytes that the card games shuffle with: the operating system's secure source, unless the process
// has put a repeatable one in its place (the scripted player does, so that its runs can be replayed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace Games::Shared {

class SecureRandom {
 public:
  using ByteSource = std::function<std::uint8_t()>;

  static std::uint8_t NextByte();
  // An empty source brings back the secure one. Lasts as long as the runtime.
  static void SetByteSource(ByteSource source);
};

// An in-place shuffle from the end, one byte a draw, with the bytes that would favour low positions drawn
// again. It serves lists of up to 255 elements.
class ListExtentsions {
 public:
  template <class List>
  static void Shuffle(List& list) {
    for (std::size_t n = std::size(list); n > 1;) {
      const std::size_t accepted = n * (255 / n);
      std::size_t byte = SecureRandom::NextByte();
      while (byte >= accepted) byte = SecureRandom::NextByte();
      const std::size_t k = byte % n;
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
};

}  // namespace Games::Shared
