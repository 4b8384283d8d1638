/*
 * Plays the disappear animation on the winning tiles and completes the task once the last one
 * reports, or at once on a skip. The tiles still awaited are kept in a list that both endings
 * empty. A small condition on the previous spin result sits beside it.
 */
#include "slots/tumbling/tasks.h"

namespace Qor::Slots::Reels::Tumbling {

bool WasPreviousTumblingOcurring::isMet() {
  const SpinResultPtr previous = spinData.PreviousSpinResult();
  return previous && previous->TumblingOccurs;
}

TumblingReelsMakeWinningSymbolsDisapearTask::TumblingReelsMakeWinningSymbolsDisapearTask(
    bool isUseWinlinesThatTriggeredFS, bool skippable, IWinDataProvider& winDataProvider,
    IVisibleStoppedTilesModel& visibleStoppedTilesModel, ISpinDataProvider& spinDataProvider,
    WinSequence::IWinSequenceModel& winSequenceModel)
    : usesTriggeringWin(isUseWinlinesThatTriggeredFS),
      skippable(skippable),
      wins(winDataProvider),
      stoppedTiles(visibleStoppedTilesModel),
      spinData(spinDataProvider),
      winSequence(winSequenceModel) {}

Models::GridCoords TumblingReelsMakeWinningSymbolsDisapearTask::WinningCoordinates() const {
  if (!usesTriggeringWin) return wins.GetWinningCoordinates();
  // With no triggering result the coordinates are empty, so Wait finds no tiles and completes at
  // once.
  const SpinResultPtr trigger = spinData.PreviousSpinResultFromFreeSpinsTrigger();
  return trigger ? trigger->WinData.GetAllWinCoords() : Models::GridCoords();
}

void TumblingReelsMakeWinningSymbolsDisapearTask::Wait() {
  const TileList tiles = stoppedTiles.GetTilesForCoords(WinningCoordinates());
  if (tiles.empty() || IsSkipping()) return Complete();
  if (skippable) winSequence.SkipEvent.Add(&run, [this] { OnSkip(); });

  // Filled before the first animation starts, so a report that arrives during the loop finds its
  // tile listed and cannot complete the task early.
  disappearing = tiles;
  for (const Core::Ref<ITileView>& tile : tiles) {
    // A skip during the loop has already completed the task; going on would restart tiles that
    // OnSkip stopped.
    if (IsSkipping()) return;
    tile->TileAnimator().Completed.Add(
        &run, [this](ITileView& gone, const std::string& animation) { OnTileGone(gone, animation); });
    tile->TileAnimator().Animate(TileAnimationId::DISAPPEAR);
  }
}

void TumblingReelsMakeWinningSymbolsDisapearTask::OnTileGone(ITileView& tile, const std::string& animation) {
  // The animation that this one interrupts reports too.
  if (animation != TileAnimationId::DISAPPEAR) return;
  std::erase_if(disappearing, [&](const Core::Ref<ITileView>& listed) { return listed.Get() == &tile; });
  if (disappearing.empty()) Complete();
}

void TumblingReelsMakeWinningSymbolsDisapearTask::OnSkip() {
  // Drops the subscriptions first, so that stopping the tiles cannot reach OnTileGone and complete
  // the task a second time.
  run.Clear();
  for (const Core::Ref<ITileView>& tile : std::exchange(disappearing, {}))
    tile->TileAnimator().Animate(TileAnimation::STOP);
  Complete();
}

}  // namespace Qor::Slots::Reels::Tumbling
