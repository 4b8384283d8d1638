// Up to 32 flags named by the values of an enumeration, as the card games keep their pause reasons.
#pragma once

#include <cstdint>
#include <string>

namespace Games::Shared {

// Bit n is the flag whose enumeration value is n, taken modulo 32: values 32 and 0 address the same bit.
class BitField {
 public:
  template <class E>
  void SetBit(E bit) {
    value |= Mask(bit);
  }
  template <class E>
  void UnsetBit(E bit) {
    value &= ~Mask(bit);
  }
  template <class E>
  bool IsSetBit(E bit) const {
    return ((value >> Shift(bit)) & 1U) != 0;
  }
  // Base 2, most significant bit first, 32 characters.
  std::string ToString() const {
    std::string bits(32, '0');
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
      if (((value >> bit) & 1U) != 0) bits[31 - bit] = '1';
    }
    return bits;
  }

  std::uint32_t value = 0;

 private:
  template <class E>
  static std::uint32_t Shift(E bit) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(bit)) & 31U;
  }
  template <class E>
  static std::uint32_t Mask(E bit) {
    return 1U << Shift(bit);
  }
};

}  // namespace Games::Shared
