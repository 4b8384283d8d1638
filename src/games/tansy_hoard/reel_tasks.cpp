// The reel grids of the two reel sets, symbol animations up to a reel, and the symbol-count conditions.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/scarabs.h"
#include "games/tansy_hoard/tasks.h"
#include "slots/animation/executors.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;

// The switch takes effect inside Execute, so there is nothing to wait for and the task completes
// in the same call.
class TNHSetReelGridIDTask final : public AbstractTask {
 public:
  TNHSetReelGridIDTask(std::string id, ISpinDataProvider& spins) : id(std::move(id)), spins(spins) {}
  void Execute() override {
    spins.SetCurrentReelGridId(id);
    Complete();
  }

 private:
  std::string id;
  ISpinDataProvider& spins;
};

// Goes back to the grid a saved spin was played on. Without a saved result the current grid stays
// as it is, and the task still completes, so that the sequence can move on.
class TNHSetReelGreedRromSavedResult final : public AbstractTask {
 public:
  explicit TNHSetReelGreedRromSavedResult(ISpinDataProvider& spins) : spins(spins) {}
  void Execute() override {
    if (const auto saved = spins.SavedSpinResult()) spins.SetCurrentReelGridId(saved->ReelGridId);
    Complete();
  }

 private:
  ISpinDataProvider& spins;
};

// The tillReel bound is exclusive: 3 sends the trigger to matching tiles on reels 0, 1 and 2.
// Completes right after setting the triggers and doesn't wait for the animations to end.
class TNHAnimateOrStopSymbolTillXReel final : public AbstractTask {
 public:
  TNHAnimateOrStopSymbolTillXReel(std::string symbol, std::string trigger, int tillReel,
                                  IVisibleStoppedTilesModel& tiles)
      : symbol(std::move(symbol)), trigger(std::move(trigger)), tillReel(tillReel), tiles(tiles) {}
  void Execute() override {
    // The smaller bound keeps the loop on reels that exist: a tillReel of 8 on five reels stops
    // after reel 4. Zero or a negative number runs no reel.
    for (int reel = 0; reel < std::min(tillReel, tiles.GetNumReels()); ++reel)
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { tile.TileAnimator().Animate(trigger); });
    Complete();
  }

 private:
  std::string symbol;
  std::string trigger;
  int tillReel;
  IVisibleStoppedTilesModel& tiles;
};

// Unlike the other animation tasks here, this one holds the sequence until an animation ends. The
// first tile found stands for the rest: they get the same trigger, but their ends are not waited
// for.
class TNHAnimateSymbolWithID final : public Sequences::EventTask {
 public:
  TNHAnimateSymbolWithID(std::string symbol, std::string trigger, IVisibleStoppedTilesModel& tiles)
      : symbol(std::move(symbol)), trigger(std::move(trigger)), tiles(tiles) {}

 private:
  void Wait() override {
    TileList found = tiles.GetTilesWithSymbolID(symbol);
    // Null tiles go first, because front() and the loop below are dereferenced without a check.
    std::erase_if(found, [](const Core::Ref<ITileView>& tile) { return !tile; });
    // With no tile to animate, no end would be reported and the sequence would hang, so the task
    // completes here.
    if (found.empty()) return Complete();
    // Its end may be reported from inside Animate.
    CompleteOn(found.front()->TileAnimator().Completed);
    for (const Core::Ref<ITileView>& tile : found) tile->TileAnimator().Animate(trigger);
  }

  std::string symbol;
  std::string trigger;
  IVisibleStoppedTilesModel& tiles;
};

// Works on a single reel, counted from 0, and completes without waiting for the animation.
class FSAnimateSymbolOnReelTask final : public AbstractTask {
 public:
  FSAnimateSymbolOnReelTask(int reel, std::string symbol, std::string trigger,
                            IVisibleStoppedTilesModel& tiles)
      : reel(reel), symbol(std::move(symbol)), trigger(std::move(trigger)), tiles(tiles) {}
  void Execute() override {
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) { tile.TileAnimator().Animate(trigger); });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  std::string trigger;
  IVisibleStoppedTilesModel& tiles;
};

// Counts reels that show the symbol, not the symbols themselves. AtLeast picks the comparison at
// compile time, and both forms accept equality: 3 reels against a symbolCount of 3 meet either
// one.
template <bool AtLeast>
class SymbolCountCondition final : public AbstractCondition {
 public:
  SymbolCountCondition(std::string symbol, int tillReel, int symbolCount, ISpinDataProvider& spins)
      : symbol(std::move(symbol)), tillReel(tillReel), symbolCount(symbolCount), spins(spins) {}
  // Before there is a spin result the count is 0, so a symbolCount of 1 fails the at-least form
  // and meets the at-most form.
  bool isMet() override {
    const int count =
        spins.CurrentSpinResult() ? CountReelsWithSymbol(spins.GetReelGridSymbols(), symbol, tillReel) : 0;
    return AtLeast ? count >= symbolCount : count <= symbolCount;
  }

 private:
  std::string symbol;
  int tillReel;
  int symbolCount;
  ISpinDataProvider& spins;
};

}  // namespace

// Parameters are listed in the order of the leading constructor arguments, so changing one means
// changing the other. The service references that follow them are not listed.
void RegisterReelTasks(Core::TypeRegistry& registry) {
  RFKTask<TNHSetReelGridIDTask>(registry, "TNHSetReelGridIDTask",
                                {RFKParameter<std::string>("Reel Grid ID")});
  RFKTask<TNHSetReelGreedRromSavedResult>(registry, "TNHSetReelGreedRromSavedResult");
  RFKTask<TNHAnimateOrStopSymbolTillXReel>(
      registry, "TNHAnimateOrStopSymbolTillXReel",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Animation Trigger"),
       RFKParameter<int>("Till Reel")});
  RFKTask<TNHAnimateSymbolWithID>(
      registry, "TNHAnimateSymbolWithID",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Animation Trigger")});
  RFKTask<FSAnimateSymbolOnReelTask>(registry, "FSAnimateSymbolOnReelTask",
                                     {RFKParameter<int>("Reel index"), RFKParameter<std::string>("Symbol ID"),
                                      RFKParameter<std::string>("Animation Trigger")});
  // One list serves both conditions, as they are two instances of one template with one
  // constructor.
  const std::vector counts{RFKParameter<std::string>("Symbol"), RFKParameter<int>("TillReel"),
                           RFKParameter<int>("symbolCount")};
  RFKCondition<SymbolCountCondition<true>>(registry, "TNHHasXcountSymbolOnReelsTillReelY", counts);
  RFKCondition<SymbolCountCondition<false>>(registry, "TNHSymbolCountTillReelLessThanX", counts);
}

}  // namespace Qor::Slots::TansyHoard
