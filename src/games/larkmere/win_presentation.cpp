// The waits of the win presentation that end or clear it when the player moves on: a spin, the chest
// picker, or a change of bet.
#include "games/larkmere/win_presentation.h"

#include "core/type_registry.h"
#include "games/larkmere/jackpot.h"
#include "games/larkmere/models.h"
#include "games/larkmere/register_parts.h"
#include "games/larkmere/wilds.h"
#include "slots/animation/executors.h"
#include "slots/balance/balance_box.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/executors.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/spin/signals.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/tile_highlight.h"
#include "slots/win_presentation/win_lines_looper.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

void LMWinlinesAnimatorLooper::Describe(Core::TypeTable<LMWinlinesAnimatorLooper>& type) {
  type.Base<WinLinesLooperBase>().Inject(&LMWinlinesAnimatorLooper::InitWilds);
}

// The award model is a pointer and may be null, which StartLooping takes as no award; the two wild
// models are references.
void LMWinlinesAnimatorLooper::InitWilds(Features::CoinPixie::ICoinPixieAwardModel* coinPixie,
                                         ILMRandomWildsModel& random, ILMWonderingWildFeature& wandering) {
  award = coinPixie;
  randomWilds = random;
  wanderingWilds = wandering;
}

// An empty list starts no loop, as the kit's looper does.
void LMWinlinesAnimatorLooper::StartLooping(std::vector<WinLineVO> lines,
                                            const InformationPhase::LoopingOptions& loop) {
  // While a token award is available no line loop begins, even with lines to show.
  if (award != nullptr && award->IsCPXTokenAwardAvailable()) return;
  std::vector<Entry> entries;
  for (const WinLineVO& line : lines)
    entries.push_back({line, TileAnimation::WIN, loop.messageFormat, loop.messageContainerId});
  Begin(std::move(entries), loop);
}

// The previous line is hidden first, so the loop shows one line at a time.
void LMWinlinesAnimatorLooper::DrawLine(const WinLineVO& line, std::size_t) {
  paylines->HideAll();
  paylines->ShowWinline(line, options.winLineCoinFormat);
}

// The random and wandering wilds that stand on the line's cells win with it.
void LMWinlinesAnimatorLooper::AnimateLine(const WinLineVO& line) {
  PlayWildWins(line.WinCoordinates);
}

// Serves one line from AnimateLine, or the whole set of winning cells from
// LMAnimateAllSymbolsTask. Cells without a wild give null from the lookup and are passed over.
void LMWinlinesAnimatorLooper::PlayWildWins(const std::vector<GridCoord>& cells) const {
  const bool random = randomWilds && randomWilds->HasRandomWildsInCurrentSpin();
  const std::string state = spinData->GameState();
  // Wandering wilds are looked up in the two free-spin states alone, while random wilds depend on
  // the spin's data and not on the state.
  const bool free = state == FREE_GAME_STATE || state == SUPER_FREE_SPINS_GAME_STATE;
  for (const GridCoord cell : cells) {
    // The grid's numbers become floats to match the cells that the wild views store.
    const Engine::Vec2 at{static_cast<float>(cell.x), static_cast<float>(cell.y)};
    if (random) {
      if (LMRandomWildSymbolView* wild = randomWilds->TryGetWildAt(at)) wild->PlayWinAnimation();
    }
    if (free && wanderingWilds) {
      if (LMWonderingWildSymbolView* wild = wanderingWilds->TryGetWonderingWildAtCord(at))
        wild->PlayWinAnimation();
    }
  }
}

namespace {

using InformationPhase::IWinLinesAnimationLooper;
using Qor::Services::NetworkServices::IBalanceModel;

// A jackpot won on a base-game spin counts in the win that is shown.
std::int64_t JackpotPart(ILMJackpotFeatureModel& jackpots, ISpinDataProvider& spinData) {
  // With a jackpot of 10000, a line win of 500 is shown as 10500 in the base game; in another
  // state this adds 0.
  return spinData.GameState() == BASE_GAME_STATE && jackpots.IsJackpotWon()
             ? jackpots.GetJackpotWonInfo().WinAmount
             : 0;
}

// Ends on the picker's opening or a spin request, whichever comes first. A change of bet clears the win on
// show, once, and the wait goes on.
class LMWaitForPickerOrSpinActionTask final : public Sequences::EventTask {
 public:
  LMWaitForPickerOrSpinActionTask(bool clearOnBetChanged, bool clearToaster, ILMPickerModel& picker,
                                  SpinRequestedSignal& spinRequested, IBetModel& bets,
                                  Keypad::IWinBoxExecutor& winBox, IWinLinesAnimationLooper& looper,
                                  Keypad::IWaysToasterExecutor* waysToaster,
                                  Keypad::IGameToasterExecutor* gameToaster)
      : clearOnBetChanged(clearOnBetChanged),
        clearToaster(clearToaster),
        picker(picker),
        spinRequested(spinRequested),
        bets(bets),
        winBox(winBox),
        looper(looper),
        waysToaster(waysToaster),
        gameToaster(gameToaster) {}

 private:
  // The subscriptions sit in two scopes because a bet change ends its own listening while the wait
  // for the picker or a spin continues.
  void Wait() override {
    picker.OnPickerOpened.Add(&waiting, [this] { Finish(); });
    spinRequested.Event.Add(&waiting, [this] { Finish(); });
    if (clearOnBetChanged) bets.Updated.Add(&betChange, [this] { OnBetChanged(); });
  }

  // Both scopes are cleared before completing, so the second signal cannot complete the task again
  // and a later bet change cannot clear a newer win.
  void Finish() {
    waiting.Clear();
    betChange.Clear();
    Complete();
  }

  // The subscription ends before it acts, since a change of zone raises the bet's update inside another.
  void OnBetChanged() {
    betChange.Clear();
    winBox.ClearWinAmount();
    looper.StopLooping({});
    // The win box and the line loop are cleared on a bet change in either case; this flag decides
    // about the toasters alone, and each of them may be null.
    if (clearToaster) {
      if (waysToaster) waysToaster->ClearWaysToaster();
      if (gameToaster) gameToaster->Clear();
    }
  }

  bool clearOnBetChanged;
  bool clearToaster;
  ILMPickerModel& picker;
  SpinRequestedSignal& spinRequested;
  IBetModel& bets;
  Keypad::IWinBoxExecutor& winBox;
  IWinLinesAnimationLooper& looper;
  Keypad::IWaysToasterExecutor* waysToaster;
  Keypad::IGameToasterExecutor* gameToaster;
  // The two signals that end the task.
  Core::Scope waiting{this};
  // Separate from the scope above, so that OnBetChanged can clear it without ending the wait.
  Core::Scope betChange{this};
};

// Loops the spin's lines, and the jackpot's own line after them; none but the jackpot's with
// "LoopOnlyJackpotWinLine".
class LMStartLoopingWinlinesAnimationsTask final : public InformationPhase::LoopingTaskBase {
 public:
  LMStartLoopingWinlinesAnimationsTask(bool withDarkOverlay, bool withAudio, bool shouldShowMessage,
                                       bool withIconsOnMessage, std::string messageContainerId,
                                       std::string messageFormat, Utils::CoinFormat coinFormat,
                                       bool withWaysMessageFormat, std::string waysMessageFormat,
                                       Utils::CoinFormat winLineCoinFormat, bool loopOnlyJackpotWinLine,
                                       IWinDataProvider& wins, IWinLinesAnimationLooper& looper,
                                       ILMJackpotFeatureModel& jackpots, ISpinDataProvider& spinData,
                                       Features::CoinPixie::ICoinPixieAwardModel* award)
      : LoopingTaskBase(withDarkOverlay, withAudio, shouldShowMessage, withIconsOnMessage,
                        std::move(messageContainerId), std::move(messageFormat), coinFormat,
                        withWaysMessageFormat, std::move(waysMessageFormat), winLineCoinFormat, wins),
        loopOnlyJackpotWinLine(loopOnlyJackpotWinLine),
        looper(looper),
        jackpots(jackpots),
        spinData(spinData),
        award(award) {}

  void Execute() override {
    // An available award skips the loop but not the completion, so the flow goes on either way.
    if (award == nullptr || !award->IsCPXTokenAwardAvailable()) {
      // With three winning lines and a base-game jackpot the loop gets four entries, or just the
      // jackpot's with the flag set. With the flag and no jackpot the list is empty.
      std::vector<WinLineVO> lines = loopOnlyJackpotWinLine ? std::vector<WinLineVO>() : wins.GetWinLines();
      if (jackpots.IsJackpotWon() && spinData.GameState() == BASE_GAME_STATE)
        lines.push_back(jackpots.JackpotWinLine());
      looper.StartLooping(std::move(lines), options);
    }
    // Completes as soon as the loop is started; the loop runs on until something stops it, such as
    // a bet change in the waiting task above.
    Complete();
  }

 private:
  bool loopOnlyJackpotWinLine;
  IWinLinesAnimationLooper& looper;
  ILMJackpotFeatureModel& jackpots;
  ISpinDataProvider& spinData;
  Features::CoinPixie::ICoinPixieAwardModel* award;
};

// Shows the winning lines together, and plays the wins of the tiles and of the wilds over them. It
// ends when the highlight reports back.
class LMAnimateAllSymbolsTask final : public Sequences::EventTask {
 public:
  LMAnimateAllSymbolsTask(bool withDarkOverlay, Utils::CoinFormat coinFormat, bool fireAndForget,
                          ITileHighlightPresenter& highlight, IWinDataProvider& wins,
                          WinSequence::IWinSequenceModel& sequence, LMWinlinesAnimatorLooper& looper,
                          IPaylinesHighlightPresenter* paylines)
      : withDarkOverlay(withDarkOverlay),
        coinFormat(coinFormat),
        fireAndForget(fireAndForget),
        highlight(highlight),
        wins(wins),
        sequence(sequence),
        looper(looper),
        paylines(paylines) {}

 private:
  void Wait() override {
    // The presenter may be null; the tiles are then animated without lines.
    if (paylines) {
      paylines->HideAll();
      for (const WinLineVO& line : wins.GetWinLines()) paylines->ShowWinline(line, coinFormat);
    }
    // A skip stops the highlight and hides the lines but does not complete the task itself;
    // completion stays with the callback given to Start.
    sequence.SkipEvent.Add(&skipping, [this](auto) {
      highlight.Stop();
      if (paylines) paylines->HideAll();
    });
    const std::vector<GridCoord>& cells = wins.GetWinningCoordinates();
    // The wilds laid over the reels are separate objects with their own animators, so they are
    // started beside the tile highlight, on the same cells.
    looper.PlayWildWins(cells);
    TileHighlightConfigVO request;
    request.Coords = cells;
    request.Animation = TileAnimation::WIN;
    request.HasDarkOverlay = withDarkOverlay;
    request.HasHighlight = true;
    request.fireAndForget = fireAndForget;
    highlight.Start(request, {this, [this] {
                                // The skip listener goes first, so a later skip cannot stop a
                                // highlight that another step has started.
                                skipping.Clear();
                                if (paylines) paylines->HideAll();
                                Complete();
                              }});
  }

  bool withDarkOverlay;
  Utils::CoinFormat coinFormat;
  bool fireAndForget;
  ITileHighlightPresenter& highlight;
  IWinDataProvider& wins;
  WinSequence::IWinSequenceModel& sequence;
  LMWinlinesAnimatorLooper& looper;
  IPaylinesHighlightPresenter* paylines;
  Core::Scope skipping{this};
};

// The base game's win tier, with a jackpot's prize in the win that counts up.
class LMShowBaseGameWinTierTask final : public Sequences::EventTask {
 public:
  LMShowBaseGameWinTierTask(WinTiers tier, float outroTimeDelay, bool accumulateTumblingWin,
                            bool shouldNotUpdateBalanceBox, bool removeBaseGameWin,
                            WinTiersSystem::IWinTiersPresentation& presentation,
                            WinTiersSystem::WinTiersModel& tiers, IWinDataProvider& wins,
                            IFreeSpinsModel& freeSpins, Balance::IBalanceBoxExecutor& balanceBox,
                            ISpinDataProvider& spinData, ILMJackpotFeatureModel& jackpots,
                            const Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroTimeDelay(outroTimeDelay),
        accumulateTumblingWin(accumulateTumblingWin),
        shouldNotUpdateBalanceBox(shouldNotUpdateBalanceBox),
        removeBaseGameWin(removeBaseGameWin),
        presentation(presentation),
        tiers(tiers),
        wins(wins),
        freeSpins(freeSpins),
        balanceBox(balanceBox),
        spinData(spinData),
        jackpots(jackpots),
        tumbling(tumbling) {}

 private:
  // Works out the amount won and the number the count starts from. For free spins with a running
  // total of 1500, and 1000 before this spin, the win is 500 and the start 1000. Outside free
  // spins the start is 0.
  void Wait() override {
    const bool free = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    std::int64_t win =
        free ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin() : wins.TotalWin();
    // Added before the balance and the tier display use the win, so both count the jackpot.
    win += JackpotPart(jackpots, spinData);
    std::int64_t start = free ? freeSpins.LastSpinRunningTotalWin() : 0;
    // With a base-game win of 200, the start of 1000 in the example becomes 800.
    if (removeBaseGameWin) start -= freeSpins.BaseGameTotalWin();
    // Has to come before the changes to start below: the balance rolls from this start, while the
    // tier display may count from another. The roll-up lasts as long as the tier.
    if (!shouldNotUpdateBalanceBox)
      balanceBox.ShowBalanceRollup(win, start, tiers.GetTotalDurationForTier(tier), {});
    // Puts the base game's win into the displayed start when the running total is meant to include
    // it: 800 becomes 1000 again.
    if (free && freeSpins.RunningTotalShouldIncludeBaseGameWin()) start += freeSpins.BaseGameTotalWin();
    const SpinResultPtr previous = spinData.PreviousSpinResult();
    // The display carries on from the earlier tumbles: with 300 accumulated and 100 won now, start
    // rises by 200 and the count runs from 200 to 300. It needs a previous result that tumbled or
    // was a free game.
    if (tumbling && accumulateTumblingWin && previous &&
        (previous->WinData.TumblingOccurs || previous->GameState == FREE_GAME_STATE))
      start += wins.AcummulatedTumblingWin() - win;
    // The last number is the start plus the win, so the count covers exactly this win. The task
    // completes when the presentation calls back.
    presentation.ShowWin(tier, start, win + start, outroTimeDelay, {this, [this] { Complete(); }});
  }

  WinTiers tier;
  float outroTimeDelay;
  bool accumulateTumblingWin;
  bool shouldNotUpdateBalanceBox;
  bool removeBaseGameWin;
  WinTiersSystem::IWinTiersPresentation& presentation;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  Balance::IBalanceBoxExecutor& balanceBox;
  ISpinDataProvider& spinData;
  ILMJackpotFeatureModel& jackpots;
  // Null when there is no tumbling setup, and the accumulated win is then left out.
  const Reels::Tumbling::ITumblingReelsConfig* tumbling;
};

class LMShowTotalWinAmountTask final : public Sequences::AbstractTask {
 public:
  LMShowTotalWinAmountTask(bool accumulated, Keypad::IWinBoxExecutor& winBox, IWinDataProvider& wins,
                           ILMJackpotFeatureModel& jackpots, ISpinDataProvider& spinData)
      : accumulated(accumulated), winBox(winBox), wins(wins), jackpots(jackpots), spinData(spinData) {}
  void Execute() override {
    // The accumulated tumbling win is shown as it is; the jackpot is added to the spin's total win
    // alone.
    winBox.ShowWinAmount(accumulated ? wins.AcummulatedTumblingWin()
                                     : wins.TotalWin() + JackpotPart(jackpots, spinData));
    Complete();
  }

 private:
  bool accumulated;
  Keypad::IWinBoxExecutor& winBox;
  IWinDataProvider& wins;
  ILMJackpotFeatureModel& jackpots;
  ISpinDataProvider& spinData;
};

// Measures the win as a multiple of the total bet: 5000 won on a bet of 200 is 25 times, and the
// tier model decides whether that falls in the tier's range.
class LMIsWinWithinTierTriggerRangeCondition final : public Sequences::AbstractCondition {
 public:
  LMIsWinWithinTierTriggerRangeCondition(WinTiers tier, WinTiersSystem::WinTiersModel& tiers,
                                         IWinDataProvider& wins, IBetModel& bets,
                                         ILMJackpotFeatureModel& jackpots)
      : tier(tier), tiers(tiers), wins(wins), bets(bets), jackpots(jackpots) {}
  bool isMet() override {
    // A total bet of 0 counts as 1, which keeps the division below defined.
    const std::int64_t bet = std::max<std::int64_t>(bets.CurrentTotalBet(), 1);
    // A won jackpot counts here without a look at the game state, whereas JackpotPart asks for the
    // base game.
    const std::int64_t win =
        wins.TotalWin() + (jackpots.IsJackpotWon() ? jackpots.GetJackpotWonInfo().WinAmount : 0);
    return tiers.IsWinWithinTriggerRangeOfTier(static_cast<float>(win) / static_cast<float>(bet), tier);
  }

 private:
  WinTiers tier;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IBetModel& bets;
  ILMJackpotFeatureModel& jackpots;
};

// The next change of bet hides the toaster and the line loop; the subscription ends before it acts.
class LMDisableToasterOnBetChange final : public Sequences::AbstractTask {
 public:
  LMDisableToasterOnBetChange(IBetModel& bets, IWinLinesAnimationLooper& looper,
                              Animation::AnimatedViews::IAnimatedViewsExecutor* views)
      : bets(bets), looper(looper), views(views) {}
  void Execute() override {
    // The subscription is held by the task's own scope and outlives Execute, so the task object
    // has to stay alive for the bet change to be heard.
    bets.Updated.Add(&listening, [this] {
      listening.Clear();
      // The views executor may be null; the line loop is stopped all the same.
      if (views) views->SetBool("Toaster", "Show", false);
      looper.StopLooping({});
    });
    Complete();
  }

 private:
  IBetModel& bets;
  IWinLinesAnimationLooper& looper;
  Animation::AnimatedViews::IAnimatedViewsExecutor* views;
  Core::Scope listening{this};
};

}  // namespace

// Registers the looper by type and the steps by name. The parameters stand in the order of each
// constructor's leading arguments, with the injected services after them, so a change to one list
// needs the same change in the other.
void RegisterWinPresentation(Core::TypeRegistry& registry) {
  registry.Add<LMWinlinesAnimatorLooper>();
  std::vector parameters = LoopingWinLinesParameters();
  // Goes last, after the shared looping parameters, just as the constructor takes
  // loopOnlyJackpotWinLine after winLineCoinFormat.
  parameters.push_back(RFKParameter<bool>("LoopOnlyJackpotWinLine"));
  RFKTask<LMStartLoopingWinlinesAnimationsTask>(registry, "LMStartLoopingWinLinesAnimations", parameters)
      .Description = "For the message format {0}=CoinsWon {1}=PaylineId {2}=Ways";
  RFKTask<LMAnimateAllSymbolsTask>(
      registry, "LMAnimateAllSymbolsTask",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<Utils::CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget")});
  // Five parameters for the five leading arguments of LMShowBaseGameWinTierTask. Three of them are
  // bools in a row, so a swap would compile and quietly change the counting.
  const std::vector tierParameters = {
      RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
      RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
      RFKParameter<bool>("Remove basegame win")};
  RFKTask<LMShowBaseGameWinTierTask>(registry, "LMShowBaseGameWinTierTask", tierParameters);
  RFKTask<LMShowTotalWinAmountTask>(registry, "LMShowTotalWinAmountTask",
                                    {RFKParameter<bool>("ShouldShowAccumulatedTumblingWin")});
  RFKCondition<LMIsWinWithinTierTriggerRangeCondition>(registry, "LMIsWinWithinTierTriggerRangeCondition",
                                                       {RFKParameter<WinTiers>("Tier")});
  RFKTask<LMDisableToasterOnBetChange>(registry, "LMDisableToasterOnBetChange");
  RFKTask<LMWaitForPickerOrSpinActionTask>(
      registry, "LMWaitForPickerOrSpinActionTask",
      {RFKParameter<bool>("Clear on bet changed"), RFKParameter<bool>("Clear toaster")});
}

}  // namespace Qor::Slots::Larkmere
