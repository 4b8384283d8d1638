/*
 * Turns an easing number into its function by arithmetic on the order of the enumeration, so that
 * order and the two tables must change together.
 */
#include "slots/animation/ease_map.h"

#include <array>
#include <stdexcept>

namespace Qor::Slots::EaseMap {

Between::EaseFunc EaseFunc(EaseType type) {
  namespace Ease = Between::Ease;
  if (type == EaseType::Linear) return Ease::LinearFunc();
  if (type < EaseType::Linear || type > EaseType::BounceInOut)
    throw std::out_of_range("type is out of range: " + std::to_string(static_cast<int>(type)));

  // After Linear, the enumeration lists In, Out and InOut of each of these.
  constexpr std::array kFamilies{&Ease::Quad, &Ease::Cubic, &Ease::Quart, &Ease::Quint,   &Ease::Sine,
                                 &Ease::Expo, &Ease::Circ,  &Ease::Back,  &Ease::Elastic, &Ease::Bounce};
  // Must keep the order in which the enumeration lists the variants of each family.
  constexpr std::array kVariants{&Between::IEase::InFunc, &Between::IEase::OutFunc,
                                 &Between::IEase::InOutFunc};
  // QuartOut is number 8, so index is 7: 7 / 3 picks family 2, Quart, and 7 % 3 picks variant 1,
  // Out.
  const std::size_t index = static_cast<std::size_t>(type) - 1;
  const Between::IEase& family = kFamilies[index / kVariants.size()]();
  return (family.*kVariants[index % kVariants.size()])();
}

}  // namespace Qor::Slots::EaseMap
