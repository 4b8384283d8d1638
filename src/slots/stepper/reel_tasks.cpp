/*
 * Tasks that set the main animator's nudge, anticipation and symbol mask from the spin's result.
 * Each does its work within Execute and calls Complete at the end, so a flow never waits on them.
 * The nudge search goes from win lines to a winning cell on a nudging reel, then to the cells
 * above and below it.
 */
#include "slots/stepper/reel_tasks.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/random.h"

namespace Qor::Slots::Reels::Stepper {

void NudgeConfiguration::Describe(Core::TypeTable<NudgeConfiguration>& type) {
  using Self = NudgeConfiguration;
  type.Field("nudgeId", &Self::nudgeId)
      .Field("ReelsThatNudge", &Self::ReelsThatNudge)
      .Field("SymbolsThatNudge", &Self::SymbolsThatNudge)
      .Field("NudgeResetValue", &Self::NudgeResetValue)
      .Field("NudgeUpValue", &Self::NudgeUpValue)
      .Field("NudgeDownValue", &Self::NudgeDownValue);
}

void ResetReelsNudgeTask::Execute() {
  reels.SetReelsNudge(config.NudgeResetValue);
  Complete();
}

SetReelsNudgeTask::SetReelsNudgeTask(IReelsContainerStepperExecutor& reels, const NudgeConfiguration& config,
                                     GameFeatures::Precog::IPrecogModel& precog, IWinDataProvider& wins,
                                     IVisibleStoppedTilesModel& stoppedTiles,
                                     NumberOfTilesPerReel reelHeights)
    : reels(reels),
      config(config),
      precog(precog),
      wins(wins),
      stoppedTiles(stoppedTiles),
      reelHeights(std::move(reelHeights.value)) {}

void SetReelsNudgeTask::Execute() {
  const std::string selected = precog.SelectedPrecog();
  // An empty selection never matches, even if nudgeId is empty too. The value is cut toward zero,
  // so 1.9 is sent as 1.
  if (!selected.empty() && selected == config.nudgeId) reels.SetReelsNudge(std::trunc(ChooseNudge()));
  Complete();
}

float SetReelsNudgeTask::ChooseNudge() const {
  const auto isOnNudgingReel = [this](GridCoord cell) {
    return std::ranges::count(config.ReelsThatNudge, cell.x) > 0;
  };
  // The first line that yields a nudge decides. Only the first cell of a line on a nudging reel is
  // tried; if it has no listed neighbour, the search moves on to the next line, not the next cell.
  for (const WinLineVO& line : wins.GetWinLines()) {
    const auto cell = std::ranges::find_if(line.WinCoordinates, isOnNudgingReel);
    if (cell == line.WinCoordinates.end()) continue;
    if (const std::optional<float> nudge = NudgeAt(*cell)) return *nudge;
  }
  return config.NudgeResetValue;
}

std::optional<float> SetReelsNudgeTask::NudgeAt(GridCoord winningCell) const {
  const bool above = HasNudgingSymbol({winningCell.x, winningCell.y - 1});
  const bool below = HasNudgingSymbol({winningCell.x, winningCell.y + 1});
  if (!above && !below) return std::nullopt;
  // With a listed symbol on one side only, that side wins and no random number is drawn. With
  // both, a draw above 0.5 means up.
  const bool up = above && (!below || Core::SharedRandom().NextDouble() > 0.5);
  return up ? config.NudgeUpValue : config.NudgeDownValue;
}

bool SetReelsNudgeTask::HasNudgingSymbol(GridCoord cell) const {
  // Neighbours of an edge row can fall outside the reel: for a winning cell at row 0, the cell
  // above is row -1 and counts as having no symbol.
  if (cell.y < 0 || cell.y >= Core::At(reelHeights, cell.x)) return false;
  const Core::Ref<ITileView> tile = stoppedTiles.GetTileForCoord(cell);
  return tile && std::ranges::count(config.SymbolsThatNudge, tile->SymbolId()) > 0;
}

void SetReelsAnticipationTask::Execute() {
  reels.SetReelsAnticipation(MainStepperAnimatorConstants::ANTICIPATION_SPIN_TYPE, static_cast<float>(type),
                             skippable);
  Complete();
}

ShowAnimationInReelIfSymbolPresentTask::ShowAnimationInReelIfSymbolPresentTask(
    std::string symbolId, std::string parameter, IMainStepperAnimatorPresenter& mainAnimator,
    IVisibleStoppedTilesModel& stoppedTiles, NumberOfReels reelCount)
    : symbolId(std::move(symbolId)),
      parameter(parameter),
      mainAnimator(mainAnimator),
      stoppedTiles(stoppedTiles),
      reelCount(reelCount.value) {}

void ShowAnimationInReelIfSymbolPresentTask::Execute() {
  float mask = 0;
  for (int reel = 0; reel < reelCount; ++reel) {
    // Each reel adds its own power of two, so a symbol on reels 0 and 2 gives 1 + 4 = 5, and on
    // none gives 0.
    if (!stoppedTiles.GetTilesWithSymbolIDOnReel(reel, symbolId).empty()) mask += std::ldexp(1.0f, reel);
  }
  mainAnimator.Animator()->Component().SetFloat(parameter, mask);
  Complete();
}

}  // namespace Qor::Slots::Reels::Stepper
