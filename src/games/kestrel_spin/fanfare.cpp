/*
 * Turns a win level into seconds of fanfare and a star count into a win level.
 */
#include "games/kestrel_spin/fanfare.h"

namespace Qor::Slots::KestrelSpin {

// Times of 1, 2, 3 and 4 at level 2 give 3, or 6 when counting from zero.
float FanfareDisplayTime(const std::vector<float>& displayTimes, std::int32_t winLevel, bool countFromZero) {
  const std::int32_t count = winLevel + (countFromZero ? 1 : 0);
  float total = 0;
  for (std::int32_t index = 0; index < count && index < Core::Count(displayTimes); ++index)
    total += Core::At(displayTimes, index);
  return total;
}

std::int32_t WinLevelForStars(std::int32_t stars) {
  if (stars == 12) return 4;
  if (stars > 8) return 3;
  if (stars > 5) return 2;
  if (stars > 2) return 1;
  return 0;
}

void RegisterFanfare(Core::TypeRegistry& registry) {
  registry.Add<FanfareItem>();
}

}  // namespace Qor::Slots::KestrelSpin
