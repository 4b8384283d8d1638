// The win highlight of Kestrel Spin, whose symbols stand one to three rows tall: as the kit's, except that
// stopping it returns every symbol on the reels to rest, whether it was lit or not.
#include "core/type_registry.h"
#include "games/kestrel_spin/register.h"
#include "plinth/logger/qor_log.h"
#include "slots/reels/grid_models.h"
#include "slots/stepper/win_highlight_looper.h"
#include "slots/stepper/win_tasks.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::KestrelSpin {
namespace {

using WinPresentation::Features::WinLines::TileHighlightPresenter;

class TileHighlightForDifferentTileHeightPresenter final : public Core::Object,
                                                           public ITileHighlightPresenter {
 public:
  TileHighlightForDifferentTileHeightPresenter(TileHighlightPresenter& kit,
                                               IVisibleStoppedTilesModel& stopped)
      : kit(kit), stopped(stopped) {}

  void Start(const TileHighlightConfigVO& config, Core::Action<> onComplete) override {
    kit.Start(config, std::move(onComplete));
  }

  void Stop() override {
    kit.Stop();
    for (int reel = 0; reel < stopped.GetNumReels(); ++reel) {
      for (const Core::Ref<ITileView>& tile : stopped.GetTilesOnReel(reel)) {
        if (tile) tile->TileAnimator().BackToIdle();
      }
    }
    Plinth::Logger::QorLog::LogError("------------------------------------");
  }

 private:
  TileHighlightPresenter& kit;
  IVisibleStoppedTilesModel& stopped;
};

}  // namespace

void BindTileHighlight(Core::Container& container) {
  namespace WinLines = WinPresentation::Features::WinLines;
  container.Bind<TileHighlightForDifferentTileHeightPresenter>()
      .As<ITileHighlightPresenter>()
      .For<WinLines::AnimateAllSymbolsTask, WinLines::AnimateSymbolsTask,
           WinLines::AnimateAllSymbolsWithScatterBucksTask, InformationPhase::WinLinesAnimationLooper,
           InformationPhase::WinLinesAnimationLooperHighlight,
           WinLines::Stepper::StepperShowAllWinHighlightsTask,
           WinLines::Stepper::WinHighlightStepperLooper>();
}

}  // namespace Qor::Slots::KestrelSpin
