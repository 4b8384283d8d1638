/*
 * Works out which multipliers are on the grid and which of them lie on win lines. VisibleSymbols
 * rebuilds the stopped grid from the current reel stops on every call and gives each cell its
 * catalogue value; the two list methods then filter that result in different ways. The overall
 * amount comes straight from the spin result instead.
 */
#include "slots/multiplier/partner_model.h"

namespace Qor::Slots::Features::Multiplier {

int Apex5MultiplierModel::GetMultiplierAmount() const {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  return result ? result->Multiplier : 0;
}

std::vector<MultiplierVO> Apex5MultiplierModel::GetMultipliers() const {
  std::vector<MultiplierVO> multipliers = VisibleSymbols();
  // Runs before the substitutions are added, so those are kept whatever their multiplier is.
  std::erase_if(multipliers,
                [](const MultiplierVO& symbol) { return symbol.Value == Symbols::GameSymbolId::UNDEFINED; });
  if (substitutions == nullptr) return multipliers;
  for (const Symbols::SubstitutionVO& substitution : substitutions->GetSpinSubstitutions()) {
    multipliers.push_back(
        {{substitution.Coord.x, substitution.Coord.y}, substitution.Name, substitution.Multiplier});
  }
  return multipliers;
}

std::vector<MultiplierVO> Apex5MultiplierModel::GetWinningMultipliers() const {
  std::vector<MultiplierVO> multipliers;
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result) return multipliers;
  for (const MultiplierVO& symbol : VisibleSymbols()) {
    // Without a replacement model no symbol qualifies and the result is empty. Symbols are chosen
    // by name here, not by value, so one that the catalogue lacks can appear with UNDEFINED as its
    // value.
    if (replacements == nullptr || !replacements->IsSubstitutionSymbol(symbol.Name)) continue;
    for (const WinLineVO& line : result->WinData.WinLines) {
      for (const GridCoord& cell : line.WinCoordinates) {
        // No break follows a match: a symbol crossed by two win lines is listed twice.
        if (Engine::Vec2(cell.x, cell.y) == symbol.Coordinates) multipliers.push_back(symbol);
      }
    }
  }
  return multipliers;
}

std::vector<MultiplierVO> Apex5MultiplierModel::VisibleSymbols() const {
  const auto grid = symbols.GetSymbols(
      finalGrid.GetFinalPositionGrid(spinData.GetReelStops(), {}, initConfig.GetReelStrips()));
  std::vector<MultiplierVO> visible;
  for (std::size_t reel = 0; reel < grid.size(); ++reel) {
    for (std::size_t row = 0; row < grid[reel].size(); ++row) {
      const std::string& name = grid[reel][row].Name;
      visible.push_back({{reel, row}, name, ValueOf(name)});
    }
  }
  return visible;
}

int Apex5MultiplierModel::ValueOf(const std::string& name) const {
  const auto found = catalogue.SymbolsMap().find(name);
  return found != catalogue.SymbolsMap().end() ? found->second.Value() : Symbols::GameSymbolId::UNDEFINED;
}

}  // namespace Qor::Slots::Features::Multiplier
