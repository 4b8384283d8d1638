#pragma once

#include <string>
#include <vector>

#include "engine/scene/context.h"
#include "slots/multiplier/multiplier_model.h"
#include "slots/partner/final_grid.h"
#include "slots/providers/providers.h"
#include "slots/symbols/substitutions.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::Features::Multiplier {

using GameFeatures::Multiplier::IMultiplierModel;
using GameFeatures::Multiplier::MultiplierVO;

// The multipliers of a game in the partner's dialect. A symbol's multiplier is its base-game value; one that
// the catalogue does not list has none.
class Apex5MultiplierModel final : public Core::Object, public IMultiplierModel {
 public:
  // A game without substitutions has neither of their models.
  Apex5MultiplierModel(Apex5::IFinalStopsGridModel& finalGrid, Apex5::IApex5SymbolsModel& symbols,
                       ISpinDataProvider& spinData, GameSymbolsSet& catalogue,
                       Symbols::IReelsReplacementModel* replacements,
                       Symbols::ISubstitutionModel* substitutions, Apex5::IApex5InitConfigModel& initConfig)
      : finalGrid(finalGrid),
        symbols(symbols),
        spinData(spinData),
        catalogue(catalogue),
        replacements(replacements),
        substitutions(substitutions),
        initConfig(initConfig) {}

  // 0 before the first spin.
  int GetMultiplierAmount() const override;
  // Those on the grid, then the spin's substitutions.
  std::vector<MultiplierVO> GetMultipliers() const override;
  // The substitution symbols on the grid, once for each win line that they lie on; none before the first
  // spin.
  std::vector<MultiplierVO> GetWinningMultipliers() const;

 private:
  // Every visible symbol, reel by reel.
  std::vector<MultiplierVO> VisibleSymbols() const;
  int ValueOf(const std::string& name) const;

  Apex5::IFinalStopsGridModel& finalGrid;
  Apex5::IApex5SymbolsModel& symbols;
  ISpinDataProvider& spinData;
  GameSymbolsSet& catalogue;
  Symbols::IReelsReplacementModel* replacements;
  Symbols::ISubstitutionModel* substitutions;
  Apex5::IApex5InitConfigModel& initConfig;
};

class Apex5MultiplierMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<Apex5MultiplierModel>().As<IMultiplierModel>();
  }
};

}  // namespace Qor::Slots::Features::Multiplier
