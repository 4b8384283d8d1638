// The tasks of Amber Vale's win lines and win tiers.
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/scene/context.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "games/amber_vale/register.h"
#include "games/amber_vale/task_support.h"
#include "host/game_events.h"
#include "slots/animation/executors.h"
#include "slots/autoplay/autoplay.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/logging/log.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::AmberVale {
namespace {

using Sequences::AbstractTask;
using Sequences::EventTask;

class AmberValeStopLoopingWinlinesAnimationTask final : public EventTask {
 public:
  explicit AmberValeStopLoopingWinlinesAnimationTask(IAmberValeWinlinesAnimationLooper& looper)
      : looper(looper) {}

 private:
  // The flow waits until the looper reports that it has stopped, so the next task doesn't start
  // over lines that are still animating.
  void Wait() override {
    looper.StopLooping({&run, [this] { Complete(); }});
  }
  IAmberValeWinlinesAnimationLooper& looper;
};

// A lock-and-spin total or a milestone prize celebrates when it is big against the average bet it was paid
// at; without an average bet there is nothing to measure it against. Any other win celebrates at the tier
// given, counted on from what a character feature has won before this spin.
class AmberValeShowWinTierTask final : public EventTask {
 public:
  // The first six arguments come from the flow, in the order of the list in RegisterWinTasks; the
  // rest are services. tumbling may be null, which turns off the tumbling adjustment in Wait.
  AmberValeShowWinTierTask(WinTiers tier, float outroTimeDelay, bool isRespins, bool isMilestone,
                           bool leaveBalanceBox, bool removeBaseGameWin, ISpinDataProvider& spins,
                           IWinDataProvider& wins, IFreeSpinsModel& freeSpins,
                           Balance::IBalanceBoxExecutor& balanceBox, IAmberValeLockSpinPresenter& lockSpin,
                           IAmberValeEmeraldCollections& collections, WinTiersSystem::WinTiersModel& tiers,
                           IWinTiersPresentation& presentation, WinSequence::IWinSequenceModel& sequence,
                           Keypad::IGlobalKeypadExecutor& keypad, IAutoSpinModel& autoSpin,
                           WinTiersConfig::IWinTierFeatureConfigModel& bigWin,
                           Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroTimeDelay(outroTimeDelay),
        isRespins(isRespins),
        isMilestone(isMilestone),
        leaveBalanceBox(leaveBalanceBox),
        removeBaseGameWin(removeBaseGameWin),
        spins(spins),
        wins(wins),
        freeSpins(freeSpins),
        balanceBox(balanceBox),
        lockSpin(lockSpin),
        collections(collections),
        tiers(tiers),
        presentation(presentation),
        sequence(sequence),
        keypad(keypad),
        autoSpin(autoSpin),
        bigWin(bigWin),
        tumbling(tumbling) {}

 private:
  // Measured against its average bet, when there is one: the tier it reaches, if it is a big win.
  std::optional<WinTiers> BigAgainst(std::int64_t total, std::int64_t average) const {
    // The whole-number quotient must reach the threshold: with an average bet of 200 and a
    // threshold of 10, a total of 1990 gives 9 and is no big win, while 2000 gives 10 and is. The
    // test for an average below 1 comes first and keeps the division from dividing by zero.
    if (average < 1 || static_cast<float>(total / average) < bigWin.BigWinThreshold()) return std::nullopt;
    // The tier is chosen by the exact ratio: 2150 against 200 is 10.75.
    return tiers.GetTierForWin(static_cast<float>(total) / static_cast<float>(average));
  }

  // Works out three figures: the amount won, the running amount the count starts from, and the
  // tier. Only then does it touch the keypad, the balance box and the presentation.
  void Wait() override {
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    const bool character = state == TALLOWBY_STATE || state == CORBELIN_STATE || state == MAJOR_STATE;
    std::int64_t total = wins.TotalWin();
    std::int64_t running = 0;
    if (character) {
      // The reply's running total includes this spin, so the spin's win is taken off to get the
      // start: a sum of 500 with a win of 120 starts at 380. Without the field the start stays 0.
      if (const auto sum = Values(spins)["runningTotalWin"].TryInt64()) running = *sum - total;
    }
    // Takes the base game's win out of the start, so the count covers the feature alone: 380 with
    // a base win of 100 starts at 280.
    if (removeBaseGameWin) running -= freeSpins.BaseGameTotalWin();
    WinTiers shown = tier;
    // Replaces the spin's total and the flow's tier. When both flags are set, the respins decide
    // the amount and the average bet. The running amount above was worked out from the spin's own
    // win and is not redone.
    if (isRespins || isMilestone) {
      total = isRespins ? static_cast<std::int64_t>(lockSpin.RespinsTotalWin())
                        : collections.GetSaffronwayWinAmount();
      const auto big = BigAgainst(total, isRespins ? lockSpin.AverageBet() : collections.AverageBet());
      // Leaves before the keypad mode, the balance box or the win sequence is touched, so a win
      // that isn't big changes nothing on screen.
      if (!big) return Complete();
      shown = *big;
    }
    if (isMilestone) keypad.SetMode(autoSpin.IsAutoSpins() ? "CELEBRATION_AUTO_SPIN" : "CELEBRATION");
    // The box counts up to the balance that the feature's credit brings; it changes no balance itself.
    if (!leaveBalanceBox)
      balanceBox.ShowBalanceRollup(total, running, tiers.GetTotalDurationForTier(shown), {});
    const SpinResultPtr previous = spins.PreviousSpinResult();
    const bool continuesRun = previous && (previous->TumblingOccurs || previous->GameState == "FREESPINS");
    // Applies after the balance box has been given its figures, so it changes the presentation
    // alone. The accumulated win takes this total in: with 900 accumulated, a total of 300 and a
    // start of 0, the count runs from 600 to 900.
    if (tumbling != nullptr && (isRespins || isMilestone) && continuesRun)
      running += wins.AcummulatedTumblingWin() - total;
    sequence.StartWinSequence();
    // The count ends at the start plus this win, and the task completes when the presentation
    // calls back.
    presentation.ShowWin(shown, running, total + running, outroTimeDelay, {&run, [this] { Complete(); }});
  }

  WinTiers tier;
  float outroTimeDelay;
  bool isRespins;
  bool isMilestone;
  bool leaveBalanceBox;
  bool removeBaseGameWin;
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  Balance::IBalanceBoxExecutor& balanceBox;
  IAmberValeLockSpinPresenter& lockSpin;
  IAmberValeEmeraldCollections& collections;
  WinTiersSystem::WinTiersModel& tiers;
  IWinTiersPresentation& presentation;
  WinSequence::IWinSequenceModel& sequence;
  Keypad::IGlobalKeypadExecutor& keypad;
  IAutoSpinModel& autoSpin;
  WinTiersConfig::IWinTierFeatureConfigModel& bigWin;
  Reels::Tumbling::ITumblingReelsConfig* tumbling;
};

// Every winning symbol at once; a character that stands on a winning reel plays its win.
class AmberValeAnimateAllSymbolsTask final : public WinPresentation::Features::WinLines::HighlightTask {
 public:
  AmberValeAnimateAllSymbolsTask(bool withDarkOverlay, Utils::CoinFormat format, bool fireAndForget,
                                 ISpinDataProvider& spins, TallowbyWildView& tallowby,
                                 AmberValeCorbelinPresenter& corbelin)
      : withDarkOverlay(withDarkOverlay),
        format(format),
        fireAndForget(fireAndForget),
        spins(spins),
        tallowby(tallowby),
        corbelin(corbelin) {}

 private:
  // True when at least one winning cell lies on the reel; x counts reels from 0.
  bool WinsOnReel(int reel) const {
    return std::ranges::any_of(wins->GetWinningCoordinates(),
                               [reel](const GridCoord& cell) { return cell.x == reel; });
  }

  void Wait() override {
    DrawWinLines(format);
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    // This character's win is tied to reel 2, the middle one, so a win that misses that reel
    // leaves it still.
    if (state == TALLOWBY_STATE && WinsOnReel(2)) tallowby.SetAnimationTrigger("TriggerWin");
    // The figure stands on the reel named from 1, as it walked there.
    const auto wild = Values(spins)["wildReels"].TryInt64();
    // The reply counts reels from 1 and the cells from 0, hence the 1 taken off: a wildReels of 4
    // is checked against cells with x 3. Without the field the character isn't triggered.
    if (state == CORBELIN_STATE && wild && WinsOnReel(static_cast<int>(*wild) - 1))
      corbelin.SetAnimationTrigger("TriggerWin", {});
    // Comes after the triggers, so the characters start along with the symbols. Wait doesn't
    // complete the task itself; that is left to Highlight.
    Highlight(
        {wins->GetWinningCoordinates(), TileAnimation::WIN, withDarkOverlay, true, nullptr, fireAndForget});
  }

  bool withDarkOverlay;
  Utils::CoinFormat format;
  bool fireAndForget;
  ISpinDataProvider& spins;
  TallowbyWildView& tallowby;
  AmberValeCorbelinPresenter& corbelin;
};

// Once the bet changes next: the toaster is put away and the lines stop looping.
class AmberValeDisableToasterOnBetChangeTask final : public AbstractTask {
 public:
  AmberValeDisableToasterOnBetChangeTask(std::string viewId, std::string parameter, bool value,
                                         IBetModel& bets,
                                         Animation::AnimatedViews::IAnimatedViewsExecutor* views,
                                         IAmberValeWinlinesAnimationLooper& looper, Core::Container& game)
      : viewId(std::move(viewId)),
        parameter(std::move(parameter)),
        value(value),
        bets(bets),
        views(views),
        looper(looper),
        game(game) {}

  void Execute() override {
    // Drops a handler left from an earlier run, so running the task twice before the bet changes
    // still reacts once.
    waiting.Clear();
    // The task completes at once while this handler stays behind, which is why it hangs on waiting
    // and not on the scope of the run.
    bets.Updated.Add(&waiting, [this] {
      // Makes the handler react to one change: later bet changes do nothing until the task runs
      // again.
      waiting.Clear();
      // The scene is searched when the bet changes and not when the task runs, so views added or
      // removed in between are taken as they are then.
      Engine::Node* scene = Engine::DefaultParent(game);
      Engine::Node* mask = scene ? scene->FindDescendant("MESH_Mask_Toaster") : nullptr;
      if (mask && mask->ChildCount() > 0) mask->Child(0).SetActive(false);
      // The view is set only if it is named and present in the scene; the views' executor itself
      // is optional.
      if (views && !viewId.empty() && scene && scene->FindDescendant(viewId))
        views->SetBool(viewId, parameter, value);
      // The empty callback means that nothing waits for the lines to stop.
      looper.StopLooping({});
    });
    Complete();
  }

 private:
  std::string viewId;
  std::string parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor* views;
  IAmberValeWinlinesAnimationLooper& looper;
  Core::Container& game;
  Core::Scope waiting{this};
};

}  // namespace

// Called from RegisterTasks. As there, the names are the flow's and each parameter list must match
// the leading constructor arguments in order.
void RegisterWinTasks(Core::TypeRegistry& registry) {
  RFKTask<AmberValeStopLoopingWinlinesAnimationTask>(registry, "AmberValeStopLoopingWinlinesAnimation");
  RFKTask<AmberValeAnimateAllSymbolsTask>(
      registry, "AmberValeAnimateAllSymbols",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<Utils::CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget")});
  RFKTask<AmberValeDisableToasterOnBetChangeTask>(
      registry, "AmberValeDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});
  // The fifth parameter is a negative: true becomes leaveBalanceBox and skips the balance rollup.
  RFKTask<AmberValeShowWinTierTask>(
      registry, "AmberValeShowWinTier",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("IsRespins"), RFKParameter<bool>("IsMilestone"),
       RFKParameter<bool>("Should not update balance box"), RFKParameter<bool>("Remove basegame win")});
}

}  // namespace Qor::Slots::AmberVale
