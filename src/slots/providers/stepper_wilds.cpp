/*
 * Narrows wild win lines to the cells that show a wild, working on a copy so the received lines
 * stay whole.
 */
#include "slots/providers/stepper_wilds.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::Services::Providers {

void StepperWildsConfiguration::Describe(Core::TypeTable<StepperWildsConfiguration>& type) {
  type.Field("WildSymbols", &StepperWildsConfiguration::WildSymbols);
}

std::vector<WinLineVO> RemoveCoordsThatAreNotWildIfWildWinline(std::vector<WinLineVO> winLines,
                                                               const std::vector<std::string>& wildSymbols,
                                                               const ISpinDataProvider& spinData) {
  // Read at the time of the call, so the spin data must already hold the result these lines belong
  // to.
  const SymbolGrid& grid = spinData.GetReelGridSymbols();
  const auto isWild = [&](const std::string& symbol) { return std::ranges::count(wildSymbols, symbol) > 0; };
  for (WinLineVO& line : winLines) {
    if (!isWild(line.SymbolID)) continue;
    // Cells showing W, A, W on a line for W keep the first and third. The line stays even if no
    // cell is left, so line counts do not change.
    std::erase_if(line.WinCoordinates,
                  [&](GridCoord cell) { return !isWild(Core::At(Core::At(grid, cell.x), cell.y)); });
  }
  return winLines;
}

}  // namespace Qor::Slots::Services::Providers
