// The win highlight of Kestrel Spin, whose symbols stand one to three rows tall: as the kit's, except that
// stopping it returns every symbol on the reels to rest, whether it was lit or not.
#include "core/type_registry.h"
#include "games/kestrel_spin/register.h"
#include "plinth/logger/qor_log.h"
#include "slots/reels/grid_models.h"
#include "slots/win_lines/highlights.h"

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

// In place of the kit's presenter for everyone who asks for one, the kit's own loopers too, which look it up
// in the container; the kit's stays bound under its own type, and this one passes the highlights to it.
void BindTileHighlight(Core::Container& container) {
  container.Unbind<ITileHighlightPresenter>();
  container.Bind<TileHighlightForDifferentTileHeightPresenter>().As<ITileHighlightPresenter>();
}

}  // namespace Qor::Slots::KestrelSpin
