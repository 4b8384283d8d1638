#pragma once

#include "core/type_table.h"

namespace Qor::Slots {

struct LocknSpinConfigVO {
  static void Describe(Core::TypeTable<LocknSpinConfigVO>& type) {
    type.Field("numberOfReels", &LocknSpinConfigVO::numberOfReels);
  }

  // The cells of the respin grid, each of which is a reel.
  int numberOfReels = 0;
};

}  // namespace Qor::Slots
