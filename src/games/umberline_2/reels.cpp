/*
 * Registers Umberline's payline type and two sequence tasks that act on the reels. One task
 * switches off animation nodes on the stopped tiles. The other turns the current spin's symbols
 * into stops with EvenOddStops and writes them back into the same result, so code that reads those
 * stops afterwards gets 0 or 1. Both tasks do their work at once and complete within Execute.
 */
#include "games/umberline_2/reels.h"

#include "core/type_registry.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Umberline {

std::vector<std::int32_t> EvenOddStops(const SymbolGrid& grid, const std::string& evenSymbol) {
  std::vector<std::int32_t> stops;
  // With even symbol A, reels that start with A, with B and with nothing give 0, 1, 1. The empty
  // check must come first, because front() on an empty vector is undefined.
  for (const std::vector<std::string>& reel : grid)
    stops.push_back(!reel.empty() && reel.front() == evenSymbol ? 0 : 1);
  return stops;
}

namespace {

class ResetAllAnimationsTask final : public Sequences::AbstractTask {
 public:
  explicit ResetAllAnimationsTask(IVisibleStoppedTilesModel& tiles) : tiles(tiles) {}

  void Execute() override {
    for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
      for (const Core::Ref<ITileView>& tile : tiles.GetTilesOnReel(reel)) {
        if (!tile || tile->TileAnimator().Animator() == nullptr) continue;
        Engine::Node& node = tile->TileNode();
        for (const Core::Own<Engine::Node>& child : node.Children()) {
          if (child->name.find("Anim") != std::string::npos) child->SetActive(false);
        }
      }
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
};

class SetEvenOddReelStopsTask final : public Sequences::AbstractTask {
 public:
  SetEvenOddReelStopsTask(std::string evenSymbol, ISpinDataProvider& spinData)
      : evenSymbol(std::move(evenSymbol)), spinData(spinData) {}

  void Execute() override {
    SpinResultVO& result = *spinData.CurrentSpinResult();
    const std::vector<std::int32_t> stops = EvenOddStops(result.ReelGridSymbols, evenSymbol);
    // The stop list and the symbol grid may differ in length, so the shorter one ends the loop: 5
    // stops and 3 reels of symbols rewrite stops 0 to 2.
    for (int reel = 0; reel < Core::Count(result.ReelStops) && reel < Core::Count(stops); ++reel)
      result.OverrideReelStop(reel, stops[reel]);
    Complete();
  }

 private:
  std::string evenSymbol;
  ISpinDataProvider& spinData;
};

}  // namespace

void RegisterReels(Core::TypeRegistry& registry) {
  registry.AddAs<ULShowVectorPaylines>("ULShowVectorPaylines");
  RFKTask<ResetAllAnimationsTask>(registry, "ResetAllAnimations");
  RFKTask<SetEvenOddReelStopsTask>(registry, "SetEvenOddReelStops",
                                   {RFKParameter<std::string>("EVEN SYMBOL")});
}

}  // namespace Qor::Slots::Umberline
