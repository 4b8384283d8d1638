// Marram Path's win presentation on the kit's: its own line loop and all-symbols highlight, with the sticky
// wilds shining on the winning cells, the wilds drawn above the other symbols, the loop stopped by a change
// of bet, a symbol's animation on one reel, and the bar's own triggers.
#include <algorithm>

#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/render/canvas.h"
#include "engine/scene/context.h"
#include "games/marram_path/features.h"
#include "games/marram_path/presentation.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/animation/animated_views.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/registry.h"
#include "slots/tiles/tile.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::MarramPath {

// Sticky wilds come from two owners. The sticky wilds model is asked in every state, the free
// spins handler only in a state other than the base game and respins. A cell that both know
// triggers both views, and a cell without a sticky wild is passed over.
void AnimateStickyWilds(const std::vector<GridCoord>& cells, const IMRPStickyWildsModel& stickyWilds,
                        const IMRPFreeSpinsFeatureHandler& freeSpins, const ISpinDataProvider& spins) {
  // The game state is read only once there is a spin result; until then it stays empty, which
  // counts as not being in free games.
  const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
  const bool freeGames = !state.empty() && state != "BASEGAME" && state != "RESPINS";
  for (const GridCoord cell : cells) {
    if (MRPStickyWildSymbolView* wild = stickyWilds.ContainsStickyWildAt(cell))
      wild->AnimateSymbol("TriggerWinLine");
    if (!freeGames) continue;
    if (MRPStickyWildSymbolView* wild = freeSpins.ContainsStickyWildAt(cell))
      wild->AnimateSymbol("TriggerWinLine");
  }
}

void MRPWinlinesAnimatorLooper::Describe(Core::TypeTable<MRPWinlinesAnimatorLooper>& type) {
  type.Base<WinLinesAnimationLooper>().Inject(&MRPWinlinesAnimatorLooper::Init);
}

// AnimateLine uses both references without a check, so injection has to happen before the first
// line is animated.
void MRPWinlinesAnimatorLooper::Init(IMRPStickyWildsModel& wilds, IMRPFreeSpinsFeatureHandler& handler) {
  stickyWilds = wilds;
  freeSpins = handler;
}

// Goes through the same helper as the all-symbols task, so a sticky wild responds alike whether
// its line is shown alone or with the others.
void MRPWinlinesAnimatorLooper::AnimateLine(const WinLineVO& line) {
  AnimateStickyWilds(line.WinCoordinates, *stickyWilds, *freeSpins, *spinData);
}

namespace {

using WinPresentation::Features::WinLines::HighlightTask;

// Every winning cell at once; a wild on the reels is heard over it.
class MRPAnimateAllSymbolsTask final : public HighlightTask {
 public:
  MRPAnimateAllSymbolsTask(bool withDarkOverlay, Utils::CoinFormat format, bool fireAndForget,
                           IMRPStickyWildsModel& stickyWilds, IMRPFreeSpinsFeatureHandler& freeSpins,
                           ISpinDataProvider& spins)
      : withDarkOverlay(withDarkOverlay),
        format(format),
        fireAndForget(fireAndForget),
        stickyWilds(stickyWilds),
        freeSpins(freeSpins),
        spins(spins) {}

 private:
  void Wait() override {
    DrawWinLines(format);
    bool wild = false;
    // Looks at the whole grid, not just the winning cells, for either kind of wild. The flag makes
    // the sound play once, however many there are.
    for (const auto& reel : spins.GetReelGridSymbols())
      wild = wild || std::ranges::count(reel, MRPConstants::WILD_SYMBOL_ID) > 0 ||
             std::ranges::count(reel, MRPConstants::STICKY_WILD_SYMBOL_ID) > 0;
    // Taken line by line, so a sticky wild shared by two lines is triggered twice in a row.
    for (const WinLineVO& line : wins->GetWinLines())
      AnimateStickyWilds(line.WinCoordinates, stickyWilds, freeSpins, spins);
    if (wild) freeSpins.PlayWildWinSfx();
    Highlight(
        {wins->GetWinningCoordinates(), TileAnimation::WIN, withDarkOverlay, true, nullptr, fireAndForget});
  }

  bool withDarkOverlay;
  Utils::CoinFormat format;
  bool fireAndForget;
  IMRPStickyWildsModel& stickyWilds;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  ISpinDataProvider& spins;
};

// Keeps the wilds of each reel drawn above its other symbols once the reel bounces back.
class MRPAdjustSymbolsOrder final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPAdjustSymbolsOrder>& type) {
    type.Base<Component>().Inject(&MRPAdjustSymbolsOrder::Init);
  }

  void Init(Reels::IReelsContainerPM& reels, IReelsGridStateModel& gridState,
            IVisibleStoppedTilesModel& stopped) {
    grid = gridState;
    tiles = stopped;
    reels.Started.Add(this, &MRPAdjustSymbolsOrder::OnSpinStarted);
    reels.Completed.Add(this, [this] { bounces.Clear(); });
  }

 private:
  // The number of reels is fixed here and not read from the grid; a reel beyond it would not have
  // its wilds raised.
  static constexpr int kReels = 5;
  // Above the common order of 0 that OnSpinStarted gives back, with the wilds of a reel counting
  // up from here.
  static constexpr int kFirstOrder = 51;

  void OnSpinStarted() {
    // A pooled tile that shows another symbol next goes back to the common order.
    for (const Core::Ref<Engine::SortingGroup>& group : std::exchange(raised, {}))
      if (group) group->sortingOrder = 0;
    // Cleared here as well as on completion, so that a spin that starts without the last one
    // completing does not leave two handlers on a reel.
    bounces.Clear();
    for (int reel = 0; reel < kReels; ++reel)
      grid->GetReelSpinEvents(reel).BounceBackStarted.Add(&bounces, [this](int stopped) { Raise(stopped); });
  }

  void Raise(int reel) {
    // Counting starts anew for each reel: two wilds on one reel get 51 and 52, and the first wild
    // on the next reel gets 51 again. The distinct numbers settle which wild of a reel is drawn on
    // top.
    int order = kFirstOrder;
    for (const auto& tile : tiles->GetTilesWithSymbolIDOnReel(reel, MRPConstants::WILD_SYMBOL_ID)) {
      if (!tile) continue;
      // A tile without a sorting group gets one here and keeps it; resetting later only puts its
      // order back to 0.
      auto& group = tile->TileNode().GetOrAdd<Engine::SortingGroup>();
      group.sortingOrder = order++;
      raised.emplace_back(group);
    }
  }

  Core::Ref<IReelsGridStateModel> grid;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  std::vector<Core::Ref<Engine::SortingGroup>> raised;
  Core::Scope bounces{this};
};

// On a wild's win state: the wild is drawn a layer above where it stood, and back on leaving.
class MRPWIldSymbolWinAnimationBehaviour final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<MRPWIldSymbolWinAnimationBehaviour>& type) {
    type.Base<StateBehaviour>();
  }

  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    auto* group = animator.GetNode().Get<Engine::SortingGroup>();
    if (group == nullptr) return;
    // Remembered on entering, because a wild may already have been raised after its reel stopped:
    // one at 51 is drawn at 151 while it wins and returns to 51. Entering twice without leaving
    // would remember the raised value instead.
    defaultLayer = group->sortingOrder;
    group->sortingOrder = defaultLayer + kRaise;
  }
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    if (auto* group = animator.GetNode().Get<Engine::SortingGroup>()) group->sortingOrder = defaultLayer;
  }

 private:
  static constexpr int kRaise = 100;
  int defaultLayer = 0;
};

// Completes at once and leaves a listener behind that acts on the next change of bet only. The
// listener belongs to the task's scope, so the task has to live on after Execute.
class MRPDisableToasterOnBetChangeTask final : public Sequences::AbstractTask {
 public:
  MRPDisableToasterOnBetChangeTask(IBetModel& bets, Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                                   InformationPhase::IWinLinesAnimationLooper& looper, Core::Container& game)
      : bets(bets), views(views), looper(looper), game(game) {}

  void Execute() override {
    // Drops a listener left from an earlier run in which the bet did not change; otherwise one
    // change would be handled twice.
    waiting.Clear();
    bets.Updated.Add(&waiting, [this] {
      waiting.Clear();
      // A machine without toasters has nothing to hide.
      const Engine::Node* scene = Engine::DefaultParent(game);
      if (scene != nullptr && scene->FindDescendant("Toaster") != nullptr)
        views.SetBool("Toaster", "Show", false);
      // Done with or without a toaster: the win lines on show belong to the old bet.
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
    // The alternatives are separated by commas, and blanks are trimmed or skipped: "A, B,,C" adds
    // A, B and C. A repeated id is kept, so its tiles would be told to animate twice.
    for (const std::string& id : Core::Split(alternates, ',')) {
      if (!Core::Trim(id).empty()) symbols.push_back(Core::Trim(id));
    }
  }

  void Execute() override {
    // Reels count from 0. An index outside the range animates nothing, yet the task still
    // completes, so the sequence goes on.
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
    // Earlier triggers are cleared first, so that one still pending cannot play along with or
    // ahead of the new one.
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
  // The two loop tasks are the kit's own classes, registered under names of this game.
  RFKTask<StartLoopingWinLinesAnimations>(registry, "MRPStartLoopingWinlinesAnimationsTask",
                                          LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
  RFKTask<StopLoopingWinLinesAnimations>(registry, "MRPStopLooplinWinlinesAnimationsTask");
  registry.Add<MRPWinlinesAnimatorLooper, MRPAdjustSymbolsOrder, MRPWIldSymbolWinAnimationBehaviour>();
  // The parameters stand in the order of the constructor's first arguments, and the models follow
  // after them. Changing the order in one place means changing it in the other, here and for the
  // tasks below.
  RFKTask<MRPAnimateAllSymbolsTask>(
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
