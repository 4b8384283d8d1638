#pragma once

#include <optional>

#include "slots/partner/final_grid.h"
#include "slots/symbols/substitutions.h"

namespace Qor::Slots::Apex5 {

// Builds the win lines of a partner's spin records, which must come in the order of play: it follows cascades
// from record to record, also across replies.
class Apex5WinDataParser {
 public:
  Apex5WinDataParser(IFinalStopsGridModel& finalGrid, IApex5SymbolsModel& symbols,
                     Symbols::IReelsReplacementModel& replacements,
                     Symbols::ISubstitutionModel& substitutions, IApex5InitConfigModel& initConfig)
      : finalGrid(finalGrid),
        symbols(symbols),
        replacements(replacements),
        substitutions(substitutions),
        initConfig(initConfig) {}

  // What the record's stops show, regardless of tumbling.
  NumberGrid GridOf(const SpinRecord& spinRecord) const;
  // Also hands the record's multiplier substitutions to the substitution model.
  WinDataVO PopulateWinData(const SpinRecord& spinRecord);

 private:
  struct PlayedSpin {
    NumberGrid grid;
    std::vector<GridCoord> winCoords;
    bool bonus = false;
    bool bonusTriggered = false;
    bool tumblingOccurs = false;
  };

  struct Multipliers {
    std::vector<std::int32_t> symbols;
    std::vector<Symbols::SubstitutionVO> substitutions;
  };

  Multipliers HandleMultiplierOutcomes(const SpinRecord& record, const NumberGrid& grid) const;
  // The reel of the grid's n-th symbol that is configured with this multiplier.
  std::optional<std::int32_t> FindWildCharacter(const NumberGrid& grid, std::int32_t wildCharacterCounter,
                                                std::int32_t multiplier) const;
  NumberGrid CalculateTumblingFinalPositionGrid(const SpinRecord& record, const NumberGrid& grid) const;
  WinLineVO ReelsLine(const SpinOutcome& outcome, const NumberGrid& grid, bool bonus,
                      const Multipliers& multipliers) const;
  WinLineVO ScatterLine(const SpinOutcome& outcome) const;

  IFinalStopsGridModel& finalGrid;
  IApex5SymbolsModel& symbols;
  Symbols::IReelsReplacementModel& replacements;
  Symbols::ISubstitutionModel& substitutions;
  IApex5InitConfigModel& initConfig;
  std::optional<PlayedSpin> previous;
  // The last base-game spin that triggered the bonus.
  std::optional<PlayedSpin> beforeFreeSpins;
};

}  // namespace Qor::Slots::Apex5
