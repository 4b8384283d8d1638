#pragma once

#include <string>

#include "core/type_table.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::WinPresentation::Features::ScatterBucks {

// Bound only in games whose scatters carry token values.
struct ScatterBucksConfigVO {
  static void Describe(Core::TypeTable<ScatterBucksConfigVO>& type) {
    type.Field("sbSymbolIdBasegame", &ScatterBucksConfigVO::sbSymbolIdBasegame)
        .Field("sbSymbolIdFreegames", &ScatterBucksConfigVO::sbSymbolIdFreegames)
        .Field("coinFormat", &ScatterBucksConfigVO::coinFormat);
  }

  std::string sbSymbolIdBasegame;
  std::string sbSymbolIdFreegames;
  // How values are printed on the symbols.
  Utils::CoinFormat coinFormat{};
};

}  // namespace Qor::Slots::WinPresentation::Features::ScatterBucks
