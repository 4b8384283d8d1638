#pragma once

#include <cstdint>
#include <vector>

#include "slots/partner/models.h"
#include "slots/partner/win_lines_config.h"
#include "slots/paytable/models.h"
#include "slots/reels/grid_models.h"
#include "slots/scatter_bucks/config.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Apex5 {

// A partner's spin record names stops and winning symbols, but no cells. This works them out; whatever does
// not fit the strips, paylines or symbol table throws.
class IFinalStopsGridModel {
 public:
  using Numbers = std::vector<std::int32_t>;

  virtual ~IFinalStopsGridModel() = default;

  // Row r of a reel shows the strip's entry at its stop plus r.
  virtual NumberGrid GetFinalPositionGrid(const Numbers& reelStops, const Numbers& reelReplacements,
                                          const NumberGrid& reelStrips) const = 0;
  // The previous grid without its winning cells, each reel filled up from the top of the new grid.
  virtual NumberGrid GetTumblingFinalPositionGrid(const NumberGrid& newGrid, const NumberGrid& previousGrid,
                                                  const std::vector<GridCoord>& previousWinCoords) const = 0;
  // The cells of a ways win on the grid that these stops show.
  virtual std::vector<GridCoord> GetWinningCoordinatesForReelStops(
      const Numbers& reelStops, std::int32_t symbol, std::int32_t ofAKindCount, bool rightToLeft,
      const Numbers& reelReplacements, const NumberGrid& reelStrips, bool bonus,
      const Numbers& multiplierSymbols) const = 0;
  // The cells of a ways win. A reel without a match does not end it.
  virtual std::vector<GridCoord> GetWinningCoordinatesForReelStops(
      const NumberGrid& finalPositionGrid, std::int32_t symbol, std::int32_t ofAKindCount, bool rightToLeft,
      bool bonus, const Numbers& multiplierSymbols) const = 0;
  // The cells of a payline win: the whole run from the first reel.
  virtual std::vector<GridCoord> GetWinningCoordinatesForPayline(const NumberGrid& finalPositionGrid,
                                                                 std::int32_t payLineSymbolType,
                                                                 std::int32_t paylineId,
                                                                 bool isBonus) const = 0;
};

class FinalStopsGridModel final : public Core::Object, public IFinalStopsGridModel {
 public:
  using ScatterBucksConfigVO = WinPresentation::Features::ScatterBucks::ScatterBucksConfigVO;

  FinalStopsGridModel(Numbers replacementMarkers, ITilesGridInfoModel& gridInfo, IPaylinesModel& paylines,
                      IApex5SymbolsModel& symbols, const Apex5WinlinesConfigVO& winLines,
                      const ScatterBucksConfigVO* scatterBucks)
      : replacementMarkers(std::move(replacementMarkers)),
        gridInfo(gridInfo),
        paylines(paylines),
        symbols(symbols),
        winLines(winLines),
        scatterBucks(scatterBucks) {}

  NumberGrid GetFinalPositionGrid(const Numbers& reelStops, const Numbers& reelReplacements,
                                  const NumberGrid& reelStrips) const override;
  NumberGrid GetTumblingFinalPositionGrid(const NumberGrid& newGrid, const NumberGrid& previousGrid,
                                          const std::vector<GridCoord>& previousWinCoords) const override;
  std::vector<GridCoord> GetWinningCoordinatesForReelStops(const Numbers& reelStops, std::int32_t symbol,
                                                           std::int32_t ofAKindCount, bool rightToLeft,
                                                           const Numbers& reelReplacements,
                                                           const NumberGrid& reelStrips, bool bonus,
                                                           const Numbers& multiplierSymbols) const override;
  std::vector<GridCoord> GetWinningCoordinatesForReelStops(const NumberGrid& finalPositionGrid,
                                                           std::int32_t symbol, std::int32_t ofAKindCount,
                                                           bool rightToLeft, bool bonus,
                                                           const Numbers& multiplierSymbols) const override;
  std::vector<GridCoord> GetWinningCoordinatesForPayline(const NumberGrid& finalPositionGrid,
                                                         std::int32_t payLineSymbolType,
                                                         std::int32_t paylineId, bool isBonus) const override;

 private:
  bool IsWaysWild(const std::string& name, bool bonus) const;
  bool IsPaylineWild(const std::string& name, bool bonus) const;

  Numbers replacementMarkers;
  ITilesGridInfoModel& gridInfo;
  IPaylinesModel& paylines;
  IApex5SymbolsModel& symbols;
  const Apex5WinlinesConfigVO& winLines;
  const ScatterBucksConfigVO* scatterBucks;
};

}  // namespace Qor::Slots::Apex5
