// Every reel of Kestrel Spin: the kit's scrolling reel, except that a reel locked in a respin run stays
// still, that in the round of gifts a tall symbol is as tall as its run on the strip, that the stop sound
// plays at its source's own volume, and that clearing the reels leaves their tiles.
#include "core/type_registry.h"
#include "games/kestrel_spin/register.h"
#include "games/kestrel_spin/respins.h"
#include "slots/reels/reels_container.h"
#include "slots/reels/spinning_strategy.h"

namespace Qor::Slots::KestrelSpin {

using Reels::IReelsAnimationChanger;
using Reels::IReelsAnimationGetter;
using Reels::IReelSpinningStrategy;
using Reels::Models::IReelSpinEventDispatcher;

class RespinStrategy final : public Reels::ReelSpinningStrategy {
 public:
  RespinStrategy(IReelsModel& reelsModel, IReelsAnimationGetter& animationGetter,
                 IReelsAnimationChanger& animationChanger,
                 IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                 IReelsGridStateModel& reelsGridsStateModel, IFastplayModel& fastPlayModel,
                 Audio::IAudioSources& audioSources, Audio::IAudioClipModel& audioModel,
                 const GameSymbolsSet& symbolSet,
                 const Reels::ReelChangeAnimationConfig* changeAnimationConfig, RespinCurrentStepConfig& step,
                 ISpinDataProvider& spins)
      : ReelSpinningStrategy(reelsModel, animationGetter, animationChanger, visibleStoppedTilesModel,
                             reelsGridsStateModel, fastPlayModel, audioSources, audioModel, symbolSet,
                             nullptr, changeAnimationConfig),
        step(step),
        spins(spins) {}

  void StartSpin() override {
    if (step.IsActiveRespinStepConfig && std::ranges::count(step.freeReelIndexes, Index()) == 0) return;
    ReelSpinningStrategy::StartSpin();
  }

  void ClearTiles() override {}

 private:
  // The round of gifts rewrites the strips around the result, so a tall symbol may stand only partly there.
  int HeightOf(const ITileView& tile, int stripIndex) const override {
    const SpinResultPtr result = spins.CurrentSpinResult();
    if (!result || !result->GameSpecificValues.Contains("picks"))
      return ReelSpinningStrategy::HeightOf(tile, stripIndex);
    if (tile.Info().heightMultiplier <= 1) return 1;
    int height = 0;
    for (int cell = stripIndex - 1; cell <= stripIndex + 1; ++cell) {
      if (Reels().GetSymbolOnReel(Index(), Wrap(cell)) == tile.SymbolId()) ++height;
    }
    return std::max(height, 1);
  }

  RespinCurrentStepConfig& step;
  ISpinDataProvider& spins;
};

void BindRespinStrategy(Core::Container& container) {
  container.BindFactory<IReelSpinningStrategy, RespinStrategy>().For<Reels::ReelsContainerPM>();
  container.Bind<RespinStrategy>()
      .As<IReelSpinningStrategy, IReelSpinEventDispatcher>()
      .Transient()
      .For<Reels::ReelsContainerPM>();
}

}  // namespace Qor::Slots::KestrelSpin
