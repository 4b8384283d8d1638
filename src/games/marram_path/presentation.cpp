// Marram Path's win presentation on the kit's: the names its flow gives the line loop and the all-symbols
// highlight, the loop stopped by a change of bet, a symbol's animation on one reel, and the bar's own
// triggers.
#include <algorithm>

#include "core/text.h"
#include "core/type_registry.h"
#include "engine/scene/context.h"
#include "games/marram_path/features.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/animation/animated_views.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/registry.h"
#include "slots/tiles/tile.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::MarramPath {
namespace {

class MRPDisableToasterOnBetChangeTask final : public Sequences::AbstractTask {
 public:
  MRPDisableToasterOnBetChangeTask(IBetModel& bets, Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                                   InformationPhase::IWinLinesAnimationLooper& looper, Core::Container& game)
      : bets(bets), views(views), looper(looper), game(game) {}

  void Execute() override {
    waiting.Clear();
    bets.Updated.Add(&waiting, [this] {
      waiting.Clear();
      // A machine without toasters has nothing to hide.
      const Engine::Node* scene = Engine::DefaultParent(game);
      if (scene != nullptr && scene->FindDescendant("Toaster") != nullptr)
        views.SetBool("Toaster", "Show", false);
      looper.StopLooping({});
    });
    Complete();
  }

 private:
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  InformationPhase::IWinLinesAnimationLooper& looper;
  Core::Container& game;
  Core::Scope waiting{this};
};

// The tiles of the symbol on the reel, then those of each alternative, play the named animation.
class MRPShowAnimationForSymbolOnReelTask final : public Sequences::AbstractTask {
 public:
  MRPShowAnimationForSymbolOnReelTask(std::string animation, int reel, std::string symbol,
                                      std::string alternates, IVisibleStoppedTilesModel& tiles)
      : animation(std::move(animation)), reel(reel), tiles(tiles) {
    symbols.push_back(std::move(symbol));
    for (const std::string& id : Core::Split(alternates, ',')) {
      if (!Core::Trim(id).empty()) symbols.push_back(Core::Trim(id));
    }
  }

  void Execute() override {
    if (reel >= 0 && reel < tiles.GetNumReels()) {
      for (const std::string& symbol : symbols) {
        for (const auto& tile : tiles.GetTilesWithSymbolIDOnReel(reel, symbol)) {
          if (tile) tile->TileAnimator().Animate(animation);
        }
      }
    }
    Complete();
  }

 private:
  std::string animation;
  int reel;
  std::vector<std::string> symbols;
  IVisibleStoppedTilesModel& tiles;
};

class MRPSetProgressBarAnimationTask final : public Sequences::AbstractTask {
 public:
  MRPSetProgressBarAnimationTask(std::string trigger, IMRPProgressBar& bar)
      : trigger(std::move(trigger)), bar(bar) {}
  void Execute() override {
    bar.ResetAnimationTriggers();
    bar.SetAnimationTrigger(trigger);
    Complete();
  }

 private:
  std::string trigger;
  IMRPProgressBar& bar;
};

}  // namespace

void RegisterPresentation(Core::TypeRegistry& registry) {
  using namespace InformationPhase;
  RFKTask<StartLoopingWinLinesAnimations>(
      registry, "MRPStartLoopingWinlinesAnimationsTask",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<bool>("WithAudio"),
       RFKParameter<bool>("ShouldShowMessage"), RFKParameter<bool>("WithIconsOnMessage"),
       RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<std::string>("MessageFormat (eg. pays {0})"),
       RFKParameter<Utils::CoinFormat>("Coins Format"), RFKParameter<bool>("HasSpecialMessageForWays"),
       RFKParameter<std::string>("MessageFormatWithWays (eg. x {2} pays {0})"),
       RFKParameter<Utils::CoinFormat>("Win Line Coins Format")})
      .Description = "For the message format {0}=CoinsWon {1}=PaylineId {2}=Ways";
  RFKTask<StopLoopingWinLinesAnimations>(registry, "MRPStopLooplinWinlinesAnimationsTask");
  RFKTask<WinPresentation::Features::WinLines::AnimateAllSymbolsTask>(
      registry, "MRPAnimateAllSymbolsTask",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<Utils::CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget")});
  RFKTask<MRPDisableToasterOnBetChangeTask>(registry, "MRPDisableToasterOnBetChangeTask");
  RFKTask<MRPShowAnimationForSymbolOnReelTask>(
      registry, "MRPShowAnimationForSymbolOnReelTask",
      {RFKParameter<std::string>("Animation string"), RFKParameter<int>("Reel index"),
       RFKParameter<std::string>("Symbol Id"), RFKParameter<std::string>("Alternate symbol Id")});
  RFKTask<MRPSetProgressBarAnimationTask>(registry, "MRPSetProgressBarAnimationTask",
                                          {RFKParameter<std::string>("Trigger name")});
}

}  // namespace Qor::Slots::MarramPath
