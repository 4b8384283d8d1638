/*
 * Follows a run of respins from one spin result to the next and does the reel work that belongs to
 * it. The model sorts each result into entering, continuing or leaving a run, and brings its
 * counters and the shared step config up to date before it raises its events. The conditions and
 * tasks then work from the step config and the current result: reels are started under a config
 * named after the free ones, the stop of the stack's reel is shifted, and its tiles are nudged.
 * Tasks that need a stack do nothing but complete when the config holds none.
 */
#include "games/kestrel_spin/respins.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/kestrel_spin/register.h"
#include "plinth/logger/qor_log.h"
#include "slots/animation/ticker.h"
#include "slots/keypad/executors.h"
#include "slots/reels/reels_container.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::KestrelSpin {

using Plinth::Logger::QorLog;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;

namespace {

// Limits for a draw from 0 to 100: up to 12.5 the stack lands in place, from 62.5 it lands two
// cells off, and between them one cell off. That makes chances of about 12.5, 37.5 and 50 percent
// for 0, 2 and 1 cells.
constexpr float kStayOnPlaceBelowPercent = 12.5f;
constexpr float kTwoCellsFromPercent = 62.5f;

const std::string kRespin = Core::EnumName(GameModeEnum::RESPIN);
const std::string kBaseGame = Core::EnumName(GameModeEnum::BASEGAME);

}  // namespace

// With the active flag down the reel strategy holds no reel back, so the empty list of free reels
// does not stop a normal spin.
void RespinCurrentStepConfig::Reset() {
  freeReelIndexes.clear();
  IsActiveRespinStepConfig = false;
  currentRespinStack.reset();
  currentRespinLandOffset.reset();
}

void RespinsModel::Describe(Core::TypeTable<RespinsModel>& type) {
  type.Inject(&RespinsModel::Init);
}

// The arguments passed as pointers may be null: without a retrigger config a default one is used,
// and the checker and provider are tested where they are needed.
void RespinsModel::Init(SpinResultReceivedSignal& received, const Config* retrigger,
                        const Modules::Games::PublishFreeSpinsStart& start,
                        const Modules::Games::PublishFreeSpinsCompleted& completed, IBetModel& betModel,
                        RespinCurrentStepConfig& stepConfig, ITumblingOnSessionChecker* checker,
                        ISpinDataProvider* provider) {
  config = retrigger ? *retrigger : Config();
  publishStart = start;
  publishCompleted = completed;
  bets = &betModel;
  step = &stepConfig;
  tumblingChecker = checker;
  spinData = provider;
  received.Event.Add(this, &RespinsModel::OnSpinResult);
  inside = false;
  exiting = false;
}

std::int64_t RespinsModel::GetRunningTotalWin() const {
  return Has("runningTotalWin") ? result->GetGameSpecificValue<std::int64_t>("runningTotalWin") : 0;
}

void RespinsModel::OnSpinResult(const SpinResultPtr& spin) {
  result = spin;
  // At most one of the three flags is set. Base game to respin is entering, respin to respin is
  // inside, and respin to anything else is exiting. A spin wholly outside a run sets none and
  // leaves the counters alone.
  entering = spin->GameState != kRespin && spin->NextGameState == kRespin;
  inside = spin->GameState == kRespin && spin->NextGameState == kRespin;
  exiting = spin->GameState == kRespin && spin->NextGameState != kRespin;
  // Must come before the events below, so that their listeners find the counters and the step
  // config already updated.
  if (entering || inside || exiting) UpdateCounters();
  if (entering) {
    if (Has("respinsRemaining") && publishStart)
      publishStart(result->GetGameSpecificValue<std::int32_t>("respinsRemaining"));
    // Keeps the win of the spin that opened the run, apart from the running total of the respins.
    baseGameTotalWin = result->WinData.TotalWin;
    EnteringFreeSpins.Raise();
  }
  if (exiting) {
    if (publishCompleted) publishCompleted(GetRunningTotalWin(), bets->CurrentTotalBet());
    ExitingFreeSpins.Raise();
  }
}

void RespinsModel::FreeEveryReelButTheFirst() {
  step->freeReelIndexes.clear();
  // Starts at 1, so the first reel is never freed: five stops give 1, 2, 3, 4.
  for (std::int32_t reel = 1; reel < Core::Count(result->ReelStops); ++reel)
    step->freeReelIndexes.push_back(reel);
}

// The count that this result should show if no respins were awarded. Without tumbling that is one
// less than before. With tumbling, a respin is used up only when this result tumbles and the
// previous one did not, or came from the base game. From 3 left, the first tumble expects 2, and a
// further tumble leaves the count as it stands.
std::int32_t RespinsModel::ExpectedRemaining() const {
  if (!tumblingChecker || !tumblingChecker->HasTumblingOnSession()) return remaining - 1;
  if (!spinData) return remaining;
  const SpinResultPtr previous = spinData->PreviousSpinResult();
  if (!previous || !result->WinData.TumblingOccurs) return remaining;
  if (!previous->WinData.TumblingOccurs || previous->GameState == kBaseGame) return remaining - 1;
  return remaining;
}

void RespinsModel::UpdateCounters() {
  // Without a count in the result nothing changes, the step config included.
  if (!Has("respinsRemaining")) return;
  const std::int32_t left = result->GetGameSpecificValue<std::int32_t>("respinsRemaining");
  if (entering) {
    remaining = left;
    if (Has(FreespinsMultiplierValues::multiplier))
      multiplier = result->GetGameSpecificValue<std::int32_t>(FreespinsMultiplierValues::multiplier);
    retriggering = false;
    // Reset also lowers the active flag, so the flag is raised after it.
    step->Reset();
    step->IsActiveRespinStepConfig = true;
    FreeEveryReelButTheFirst();
    return;
  }
  // Has to be worked out before remaining is overwritten, since it starts from the old count. With
  // 3 left and 2 expected, a result that says 5 means 3 respins awarded, while one that says 2
  // means none.
  const std::int32_t expected = ExpectedRemaining();
  retriggering = left > expected;
  remaining = left;
  if (left > expected) {
    awarded = left - expected;
    total += left - expected;
  }
  if (step->freeReelIndexes.empty()) FreeEveryReelButTheFirst();
  // The config still holds the previous result's stack here, so that reel is locked from this
  // respin on. The new stack's reel stays free for the spin that brings it in. With 1, 2, 3, 4
  // free and an earlier stack on 2, the list becomes 1, 3, 4 even if the new stack is on 4.
  if (step->currentRespinStack) std::erase(step->freeReelIndexes, *step->currentRespinStack);
  const Core::Value& stack = result->GameSpecificValues["respinStack"];
  if (stack.HasValue()) {
    step->currentRespinStack = stack["reel"].ToInt32();
    // Drawn once per result and stored, so that the shift of the stop and the nudge after it use
    // the same offset.
    const float draw = Core::SharedRandom().Range(0.0f, 100.0f);
    step->currentRespinLandOffset = draw <= kStayOnPlaceBelowPercent ? 0
                                    : draw >= kTwoCellsFromPercent   ? 2
                                                                     : 1;
  } else {
    step->currentRespinStack.reset();
    step->currentRespinLandOffset.reset();
  }
  // On the last respin an empty list would hold every reel still, so all but the first are freed
  // again.
  if (exiting && step->freeReelIndexes.empty()) FreeEveryReelButTheFirst();
}

std::string RespinAnimationName(const std::vector<std::int32_t>& freeReels) {
  std::string name = kRespin;
  // Reels are counted from 1 in the name, so free reels 1, 3, 4 add _2_4_5. The list's order
  // matters, as the name must match that of an animation config.
  for (const std::int32_t reel : freeReels) name += "_" + std::to_string(reel + 1);
  return name;
}

// Wraps around the strip's ends once, so the shift must be no longer than the strip. On a strip of
// 30, stop 29 plus 2 gives 1, and stop 0 minus 1 gives 29.
std::int32_t ShiftedStop(std::int32_t stop, std::int32_t cells, std::int32_t length) {
  stop += cells;
  if (stop < 0) stop += length;
  if (stop > length - 1) stop -= length;
  return stop;
}

namespace {

// A tile's position is its top edge, and this is the top edge of its lowest row: a tile three rows
// tall at 0 gives -2, and a one-row tile gives its own position. A height below 1 counts as 1.
float BottomOf(const ITileView& tile) {
  return tile.Position() - static_cast<float>(std::max(tile.Info().heightMultiplier, 1) - 1);
}

}  // namespace

// Works out the nudge without moving any tile. With one-row tiles at 1, 0, -1, -2 and an offset of
// 2, the top tile is to move down, so the tiles at 0 and -1 count and the distance is |0 - 1| * 2
// = 2 cells.
NudgePlan PlanNudge(const TileList& tiles, std::int32_t offset) {
  NudgePlan plan;
  if (tiles.size() < 2) return plan;
  // The caller puts the top tile one cell under the last one, which fits only if the last is a
  // single row tall.
  plan.movesTopTileDown = offset >= 2 && tiles.back()->Info().heightMultiplier <= 1;
  // After the move the second tile leads the list.
  const ITileView& first = plan.movesTopTileDown ? *tiles[1] : *tiles[0];
  // With just two tiles, the one moved down becomes the second.
  const ITileView& second = plan.movesTopTileDown ? (tiles.size() > 2 ? *tiles[2] : *tiles[0]) : *tiles[1];
  plan.distance = std::fabs(BottomOf(first) + BottomOf(second)) * static_cast<float>(offset);
  return plan;
}

namespace {

// Conditions.

class IsGridIdCondition final : public AbstractCondition {
 public:
  IsGridIdCondition(std::string gridId, ISpinDataProvider& spins) : gridId(std::move(gridId)), spins(spins) {}
  bool isMet() override { return spins.CurrentReelGridId() == gridId; }

 private:
  std::string gridId;
  ISpinDataProvider& spins;
};

class StateCondition : public AbstractCondition {
 public:
  explicit StateCondition(ISpinDataProvider& spins) : spins(spins) {}

 protected:
  ISpinDataProvider& spins;
};

class IsNextRoundEnterRespinCondition final : public StateCondition {
 public:
  using StateCondition::StateCondition;
  // Only a change from the base game counts, whereas the model treats a change from any other
  // state as entering a run too.
  bool isMet() override { return spins.GameState() == kBaseGame && spins.NextGameState() == kRespin; }
};

class IsNextRoundRespinsCondition final : public StateCondition {
 public:
  using StateCondition::StateCondition;
  // True both for the spin that opens a run and for each respin that has another after it.
  bool isMet() override { return spins.NextGameState() == kRespin; }
};

// Registered under this title's name: the kit has a condition of the same class name.
class KSIsNextRoundExitFreespinsCondition final : public StateCondition {
 public:
  using StateCondition::StateCondition;
  // Needs the base game to come next, while the model takes any state but the respin as the end of
  // the run.
  bool isMet() override { return spins.GameState() == kRespin && spins.NextGameState() == kBaseGame; }
};

class IsFreeReelCondition final : public AbstractCondition {
 public:
  IsFreeReelCondition(int reel, RespinCurrentStepConfig& step) : reel(reel), step(step) {}
  bool isMet() override { return std::ranges::count(step.freeReelIndexes, reel) > 0; }

 private:
  int reel;
  RespinCurrentStepConfig& step;
};

// Tasks.

class StartRespinTask final : public AbstractTask {
 public:
  StartRespinTask(RespinCurrentStepConfig& step, IReelsAnimationChanger& animations,
                  ISpinScheduler& scheduler, Keypad::IFreeSpinsKeypadExecutor* keypad)
      : step(step), animations(animations), scheduler(scheduler), keypad(keypad) {}
  void Execute() override {
    if (keypad) keypad->DisableSpinButton();
    // The config is changed before the start, so that the reels set off with the one meant for
    // this set of free reels. The task then completes without waiting for them to stop.
    animations.ChangeAnimationConfig(RespinAnimationName(step.freeReelIndexes));
    scheduler.Start();
    Complete();
  }

 private:
  RespinCurrentStepConfig& step;
  IReelsAnimationChanger& animations;
  ISpinScheduler& scheduler;
  Keypad::IFreeSpinsKeypadExecutor* keypad;
};

class OverrideStopPositionTask final : public AbstractTask {
 public:
  OverrideStopPositionTask(int direction, RespinCurrentStepConfig& step, ISpinDataProvider& spins,
                           IReelsModel& reels)
      : direction(direction), step(step), spins(spins), reels(reels) {}
  void Execute() override {
    // Without a stack the stops stay as they are and the task just completes.
    if (step.currentRespinStack && step.currentRespinLandOffset) {
      const std::int32_t reel = *step.currentRespinStack;
      const std::vector<std::int32_t> stops = spins.GetReelStops();
      if (Core::HasIndex(stops, reel)) {
        const std::int32_t length = reels.GetNumberOfSymbolsOnReel(reel);
        // Direction sets the sign of the shift: with direction -1, offset 2 and stop 1 on a strip
        // of 30, the sum is -1 and the stop becomes 29.
        spins.CurrentSpinResult()->OverrideReelStop(
            reel, ShiftedStop(Core::At(stops, reel), direction * *step.currentRespinLandOffset, length));
      }
    }
    Complete();
  }

 private:
  int direction;
  RespinCurrentStepConfig& step;
  ISpinDataProvider& spins;
  IReelsModel& reels;
};

class OverrideDefaultStopPositionTask final : public AbstractTask {
 public:
  OverrideDefaultStopPositionTask(const std::string& text, ISpinDataProvider& spins) : spins(spins) {
    // The text is parsed once, at construction: "3, 0, 12" gives stops 3, 0 and 12 for reels 0, 1
    // and 2. Reels past the end of the list keep the result's own stops.
    for (const std::string& entry : Core::Split(text, ','))
      stops.push_back(Core::ParseInt32(Core::Trim(entry)));
  }
  void Execute() override {
    for (std::int32_t reel = 0; reel < Core::Count(stops); ++reel)
      spins.CurrentSpinResult()->OverrideReelStop(reel, Core::At(stops, reel));
    Complete();
  }

 private:
  std::vector<std::int32_t> stops;
  ISpinDataProvider& spins;
};

// Moves the stack reel's tiles up at one cell a second of the reels' clock, by exactly the nudge's distance.
class PlayNudgeReelAnimationTask final : public AbstractTask {
 public:
  PlayNudgeReelAnimationTask(RespinCurrentStepConfig& step, IReelsContainerPM& reels,
                             Animation::ITicker& ticker, IVisibleStoppedTilesModel& stopped)
      : step(step), reels(reels), ticker(ticker), stopped(stopped) {}
  void Execute() override {
    // With nothing to nudge the task must still complete, or the sequence would wait on it.
    if (!step.currentRespinStack || !step.currentRespinLandOffset || *step.currentRespinLandOffset == 0)
      return Complete();
    reel = *step.currentRespinStack;
    const std::vector<TileList> all = reels.GetCurrentTilesInReels();
    if (!Core::HasIndex(all, reel)) return Complete();
    // Kept in a member because the ticks need the tiles after Execute has returned. It is a copy,
    // so the rotation below does not reorder the container's list.
    tiles = Core::At(all, reel);
    const std::int32_t offset = *step.currentRespinLandOffset;
    const NudgePlan plan = PlanNudge(tiles, offset);
    if (plan.movesTopTileDown) {
      tiles.front()->SetPosition(tiles.back()->Position() - 1);
      // Puts the moved tile last, so that the list again runs from top to bottom.
      std::rotate(tiles.begin(), tiles.begin() + 1, tiles.end());
    }
    for (const Core::Ref<ITileView>& tile : tiles) {
      QorLog::LogDebug("position: {0}, index: {1}, symbolID: {2}", tile->Position(), tile->Index(),
                       tile->SymbolId());
    }
    if (tiles.size() >= 2) {
      QorLog::LogDebug("tile0Pos: {0}", BottomOf(*tiles[0]));
      QorLog::LogDebug("tile1Pos: {0}", BottomOf(*tiles[1]));
    }
    QorLog::LogDebug("offset: {0}", offset);
    QorLog::LogDebug("Target position: {0}",
                     tiles.empty() ? 0.0f : tiles.front()->Position() + plan.distance);
    left = plan.distance;
    // Execute ends here without completing: OnTick does that once the distance is covered.
    ticker.SecondsTicked.Add(this, &PlayNudgeReelAnimationTask::OnTick);
  }

 private:
  void OnTick(float seconds) {
    Move(seconds);
    left -= seconds;
    if (left > 0) return;
    // The last tick may overshoot, and left is then negative and moves the tiles back. For a
    // distance of 2 and ticks of 0.75, the third brings them to 2.25 and left to -0.25, so they
    // end at exactly 2.
    Move(left);
    ticker.SecondsTicked.RemoveAll(this);
    // The rows are registered after the final correction and before Complete, so the next step of
    // the sequence finds the tiles where they came to rest.
    stopped.RegisterReelInStopPosition(reel, TilesInRows());
    Complete();
  }

  // The tile that each of the reel's rows shows now: a stack stands for all the rows it covers, so the last
  // tiles of the list are not the rows once a stack is among them. Row r's middle is at -(r + 1.5).
  TileList TilesInRows() const {
    const int rows = tiles.empty() || !tiles.front() ? 0 : std::max(tiles.front()->ReelTileCount(), 1);
    TileList visible;
    for (int row = 0; row < rows; ++row) {
      const float middle = -static_cast<float>(row) - 1.5f;
      Core::Ref<ITileView> covering;
      for (const Core::Ref<ITileView>& tile : tiles) {
        if (!tile) continue;
        const auto height = static_cast<float>(std::max(tile->Info().heightMultiplier, 1));
        // A tile covers a row if the row's middle lies between its top and bottom edges. A stack
        // three rows tall at -1 reaches down to -4 and covers the middles -1.5, -2.5 and -3.5, so
        // it stands in all three rows.
        if (tile->Position() > middle && tile->Position() - height < middle) covering = tile;
      }
      // A row that no tile covers gets an empty reference, so that places in the list still match
      // rows.
      visible.push_back(covering);
    }
    return visible;
  }

  void Move(float cells) {
    for (const Core::Ref<ITileView>& tile : tiles) {
      if (tile) tile->SetPosition(tile->Position() + cells);
    }
  }

  RespinCurrentStepConfig& step;
  IReelsContainerPM& reels;
  Animation::ITicker& ticker;
  IVisibleStoppedTilesModel& stopped;
  TileList tiles;
  std::int32_t reel = 0;
  // Cells still to move, which drop below zero when a tick overshoots.
  float left = 0;
};

class ResetRespinConfigTask final : public AbstractTask {
 public:
  explicit ResetRespinConfigTask(RespinCurrentStepConfig& step) : step(step) {}
  void Execute() override {
    // Also lowers the active flag, after which the reel strategy lets every reel spin again.
    step.Reset();
    Complete();
  }

 private:
  RespinCurrentStepConfig& step;
};

// The respins left in a run, shown while it lasts.
class RespinCounterView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RespinCounterView>& type) {
    type.Base<Component>().Inject(&RespinCounterView::Init).Field("counter", &RespinCounterView::counter);
  }
  void Init(SpinResultReceivedSignal& received, RespinsModel& respins) {
    model = &respins;
    // After the model, which subscribed first.
    received.Event.Add(this, [this](const SpinResultPtr&) { Show(); });
  }
  void OnStart() override { Show(); }

  Core::Ref<Engine::Node> counter;

 private:
  void Show() {
    // The result that ends a run is neither entering nor inside, so the counter disappears with
    // it.
    const bool inRun = model && (model->IsEnteringFreespins() || model->IsInFreespins());
    GetNode().SetActive(inRun);
    if (!inRun || !counter) return;
    // Gives "1 RESPIN LEFT" for one and "3 RESPINS LEFT" for three. Zero takes the plural.
    if (auto* label = counter->Get<Engine::Label>())
      label->text = Core::Format("{0} {1} LEFT", model->RemainingFreeSpins(),
                                 model->RemainingFreeSpins() == 1 ? "RESPIN" : "RESPINS");
  }

  RespinsModel* model = nullptr;
};

}  // namespace

// Several registered names differ from their class names, such as NextRoundRespin for
// IsNextRoundRespinsCondition, so renaming a class does not change the name it is registered
// under.
void RegisterRespins(Core::TypeRegistry& registry) {
  registry.Add<RespinsModel, RespinCounterView>();
  RFKCondition<IsGridIdCondition>(registry, "IsGridId", {RFKParameter<std::string>("Grid ID")}).Description =
      "Returns TRUE if current grid id is found in parameters";
  RFKCondition<IsNextRoundEnterRespinCondition>(registry, "IsNextRoundEnterRespin");
  RFKCondition<IsNextRoundRespinsCondition>(registry, "NextRoundRespin");
  RFKCondition<KSIsNextRoundExitFreespinsCondition>(registry, "NextRoundExitRespins");
  RFKCondition<IsFreeReelCondition>(registry, "IsFreeReel", {RFKParameter<int>("Reel index")});
  RFKTask<StartRespinTask>(registry, "StartRespin");
  RFKTask<OverrideStopPositionTask>(registry, "OverrideStopPosition", {RFKParameter<int>("Direction")})
      .Description = "Sets new stop position to play nudge animation";
  RFKTask<OverrideDefaultStopPositionTask>(registry, "OverrideDefaultStopPosition",
                                           {RFKParameter<std::string>("Stop positions")})
      .Description = "Sets new stop position";
  RFKTask<PlayNudgeReelAnimationTask>(registry, "PlayNudgeReelAnimation");
  RFKTask<ResetRespinConfigTask>(registry, "ResetRespinConfig");
}

}  // namespace Qor::Slots::KestrelSpin
