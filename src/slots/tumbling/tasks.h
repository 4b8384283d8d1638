// What a flow drives tumbling reels with.
#pragma once

#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_tasks.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/spin_service.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Reels::Tumbling {

// The session still holds results, which the next spin takes without asking the backend.
class HasRemainingSpinRecords final : public Sequences::AbstractCondition {
 public:
  explicit HasRemainingSpinRecords(ISpinService& spinService) : spinService(spinService) {}
  bool isMet() override { return spinService.SpinRecordsLeft() > 0; }

 private:
  ISpinService& spinService;
};

class IsTumblingOcurring final : public Sequences::AbstractCondition {
 public:
  explicit IsTumblingOcurring(IWinDataProvider& wins) : wins(wins) {}
  bool isMet() override { return wins.TumblingOcurrs(); }

 private:
  IWinDataProvider& wins;
};

class WasPreviousTumblingOcurring final : public Sequences::AbstractCondition {
 public:
  explicit WasPreviousTumblingOcurring(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override;

 private:
  ISpinDataProvider& spinData;
};

struct StartTumblingSpinTask final : Tasks::ServiceCallTask<ISpinScheduler, &ISpinScheduler::Start> {
  using ServiceCallTask::ServiceCallTask;
};

struct TumblingReelsClearTilesTask final
    : Tasks::ServiceCallTask<ISpinScheduler, &ISpinScheduler::ClearTiles> {
  using ServiceCallTask::ServiceCallTask;
};

// Leaves the strips alone: the stops of a tumbling result count on the whole strips.
class TumblingRemoveWinningSymbolsFromMathTask final : public Sequences::AbstractTask {
 public:
  void Execute() override { Complete(); }
};

// Plays the winning symbols out. Their tiles stay in the columns until the next stop tumbles them away.
class TumblingReelsMakeWinningSymbolsDisapearTask final : public Sequences::EventTask {
 public:
  TumblingReelsMakeWinningSymbolsDisapearTask(bool isUseWinlinesThatTriggeredFS, bool skippable,
                                              IWinDataProvider& winDataProvider,
                                              IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                                              ISpinDataProvider& spinDataProvider,
                                              WinSequence::IWinSequenceModel& winSequenceModel);

 private:
  void Wait() override;
  Models::GridCoords WinningCoordinates() const;
  bool IsSkipping() const { return skippable && winSequence.IsSkipingNow(); }
  void OnTileGone(ITileView& tile, const std::string& animation);
  void OnSkip();

  bool usesTriggeringWin;
  bool skippable;
  IWinDataProvider& wins;
  IVisibleStoppedTilesModel& stoppedTiles;
  ISpinDataProvider& spinData;
  WinSequence::IWinSequenceModel& winSequence;
  TileList disappearing;
};

}  // namespace Qor::Slots::Reels::Tumbling
