// The win presentation with the scarab wins in: the win-line loop, the win tiers, keypad celebration modes
// and free-game outro, the highlight of every winning tile at once, and the tasks that wait for the title's
// events.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/tasks.h"
#include "slots/balance/balance_box.h"
#include "slots/free_spins/tasks.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_lines/register.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;
using Services::Providers::ISessionWinDataProvider;
using Services::Providers::IWinDataProvider;
using Utils::CoinFormat;
using WinTiersSystem::WinTiers;

// The kit's win tier, counted from the spin's own win with the collector's scatter total.
class TNHShowWinTierTask final : public AbstractTask {
 public:
  // The first five arguments are the registered parameters, in the order in which RegisterWinTiers
  // lists them; the rest are services. balanceBox and tumbling are pointers because either may be
  // null, and Execute checks both before it uses them.
  TNHShowWinTierTask(WinTiers tier, float outroDelay, bool accumulateTumblingWin, bool keepBalanceBox,
                     bool removeBaseWin, IWinDataProvider& wins, IFreeSpinsModel& freeSpins,
                     ITNHScarabModel& collector, WinTiersSystem::WinTiersModel& tiers,
                     WinTiersSystem::IWinTiersPresentation& presentation,
                     Balance::IBalanceBoxExecutor* balanceBox, ISpinDataProvider& spins,
                     Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroDelay(outroDelay),
        accumulateTumblingWin(accumulateTumblingWin),
        keepBalanceBox(keepBalanceBox),
        removeBaseWin(removeBaseWin),
        wins(wins),
        freeSpins(freeSpins),
        collector(collector),
        tiers(tiers),
        presentation(presentation),
        balanceBox(balanceBox),
        spins(spins),
        tumbling(tumbling) {}

  void Execute() override {
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    // In free spins the spin's own win is the growth of the running total: with 500 before the
    // spin, 800 after it and a scatter total of 200, the win is 200 + 300 = 500. Outside them the
    // wins provider gives it directly. A run that is being left still counts as free spins, so it
    // is measured in the same way.
    const std::int64_t win =
        collector.GetTotalScatterWin() +
        (inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin()
                     : wins.TotalWin());
    std::int64_t start = inFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
    // Only the start is lowered. The end is worked out as win + start, so the whole count moves
    // down and its length stays the same.
    if (removeBaseWin) start -= freeSpins.BaseGameTotalWin();
    // Must run before the base win is added to the start below, or the balance would roll up from
    // a higher amount. The empty callback means that the task does not wait for the roll-up.
    if (!keepBalanceBox && balanceBox != nullptr)
      balanceBox->ShowBalanceRollup(win, start, tiers.GetTotalDurationForTier(tier), {});
    // With removeBaseWin also set, this cancels the subtraction above for the presentation, but
    // not for the roll-up that has already been given its start.
    if (inFreeSpins && freeSpins.RunningTotalShouldIncludeBaseGameWin())
      start += freeSpins.BaseGameTotalWin();
    // On reels that tumble, a spin that goes on from a tumble or a free spin counts up from the run's total.
    const SpinResultPtr previous = spins.PreviousSpinResult();
    // Since the end is win + start, adding the accumulated win less this win makes the count end
    // at the earlier start plus the accumulated total. From a start of 0, a win of 50 out of 120
    // accumulated counts from 70 to 120.
    if (tumbling != nullptr && accumulateTumblingWin && previous &&
        (previous->TumblingOccurs || previous->GameState == GAME_FREE_SPINS_KEY))
      start += wins.AcummulatedTumblingWin() - win;
    // Takes the two ends of the count, not the win itself, and the task stays open until the
    // presentation calls back.
    presentation.ShowWin(tier, start, win + start, outroDelay, {this, [this] { Complete(); }});
  }

 private:
  WinTiers tier;
  float outroDelay;
  bool accumulateTumblingWin;
  // True leaves the balance box alone, and only the win presentation runs.
  bool keepBalanceBox;
  bool removeBaseWin;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  ITNHScarabModel& collector;
  WinTiersSystem::WinTiersModel& tiers;
  WinTiersSystem::IWinTiersPresentation& presentation;
  Balance::IBalanceBoxExecutor* balanceBox;
  ISpinDataProvider& spins;
  Reels::Tumbling::ITumblingReelsConfig* tumbling;
};

// Only the golden scarabs' tokens of a base-game spin; nothing in free games.
class TNHShowWinTireInFSFOrGoldOnly final : public AbstractTask {
 public:
  TNHShowWinTireInFSFOrGoldOnly(ISpinDataProvider& spins, ITNHScarabFeatureManager& scarabs, IBetModel& bets,
                                WinTiersSystem::WinTiersModel& tiers,
                                WinTiersSystem::IWinTiersPresentation& presentation)
      : spins(spins), scarabs(scarabs), bets(bets), tiers(tiers), presentation(presentation) {}

  void Execute() override {
    // A spin without a result, or in another state, gives a win of 0. ShowWin is still called
    // then, because the task completes only from its callback.
    const bool isBaseGame = spins.CurrentSpinResult() && spins.GameState() == "BASEGAME";
    const std::int64_t win = isBaseGame ? scarabs.GetTotalScarabWin() : 0;
    // At least 1, so that a bet of 0 does not divide by zero. The tier is looked up by the win as
    // a multiple of the bet: 300 at a bet of 100 asks for the tier of 3.
    const double bet = std::max<double>(1, static_cast<double>(bets.CurrentTotalBet()));
    presentation.ShowWin(tiers.GetTierForWin(static_cast<float>(static_cast<double>(win) / bet)), 0, win, 0,
                         {this, [this] { Complete(); }});
  }

 private:
  ISpinDataProvider& spins;
  ITNHScarabFeatureManager& scarabs;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  WinTiersSystem::IWinTiersPresentation& presentation;
};

// The kit's free-spins outro, with the collector's scatter total added to what it shows.
class TNHShowUniversalOutroPopupTask final
    : public GameFeatures::Freespins::ShowUniversalFreeSpinsOutroPopupTask {
 public:
  // The flag and the free-spins model go to the kit's task and are also kept here, because
  // WinToShow reads them.
  TNHShowUniversalOutroPopupTask(bool shouldRemoveBaseGameWin, Core::Container& instantiator,
                                 const GameFeatures::Freespins::FreeSpinsTransitionsConfigVO& config,
                                 IFreeSpinsModel& freeSpins, IBetModel& bets, Audio::IAudioSources& sources,
                                 GameFeatures::Freespins::AudioOnlyFromAnimation audioOnly,
                                 ITNHScarabModel& collector)
      : ShowUniversalFreeSpinsOutroPopupTask(shouldRemoveBaseGameWin, instantiator, config, freeSpins, bets,
                                             sources, audioOnly),
        removeBaseWin(shouldRemoveBaseGameWin),
        freeSpins(freeSpins),
        collector(collector) {}

 private:
  // With a running total of 900, a scatter total of 100 and a base win of 200, removal gives 800.
  // Without removal the result is 1200 when the running total should include the base win, and
  // 1000 when it should not. Removal returns early, so here the base win is not added back
  // afterwards, as it can be in TNHShowWinTierTask.
  std::int64_t WinToShow() const override {
    std::int64_t total = freeSpins.GetRunningTotalWin() + collector.GetTotalScatterWin();
    if (removeBaseWin) return total - freeSpins.BaseGameTotalWin();
    if (freeSpins.RunningTotalShouldIncludeBaseGameWin()) total += freeSpins.BaseGameTotalWin();
    return total;
  }

  bool removeBaseWin;
  IFreeSpinsModel& freeSpins;
  ITNHScarabModel& collector;
};

// Holds the sequence until the picker game is over: Wait ties the completion to the board's
// pickerGameCompleted event, and nothing else in this class completes the task.
class TNHGameCompletedTask final : public Sequences::EventTask {
 public:
  explicit TNHGameCompletedTask(PickerPresenter& board) : board(board) {}

 private:
  void Wait() override { CompleteOn(board.pickerGameCompleted); }

  PickerPresenter& board;
};

// Every winning tile, the tiles of one symbol and, from three on, the scatters, all at once.
class TNHAnimateAllSymbol final : public Sequences::EventTask {
 public:
  TNHAnimateAllSymbol(bool dark, CoinFormat coins, bool fireAndForget, std::string symbol,
                      ITileHighlightPresenter& highlight, IWinDataProvider& wins,
                      WinSequence::IWinSequenceModel& sequence, IVisibleStoppedTilesModel& tiles,
                      IPaylinesHighlightPresenter* paylines)
      : dark(dark),
        coins(coins),
        fireAndForget(fireAndForget),
        symbol(std::move(symbol)),
        highlight(highlight),
        wins(wins),
        sequence(sequence),
        tiles(tiles),
        paylines(paylines) {}

 private:
  void Wait() override {
    // paylines may be null, hence the check at each use. Lines already on show are hidden first,
    // so that those of an earlier step do not mix with this spin's.
    if (paylines != nullptr) {
      paylines->HideAll();
      for (const WinLineVO& line : wins.GetWinLines()) paylines->ShowWinline(line, coins);
    }
    // A skip stops the highlight and hides the lines but does not call Complete itself; that stays
    // with the highlight's callback below. The handler is added before Start, so a skip is heard
    // from the beginning of the animation.
    sequence.SkipEvent.Add(&run, [this](auto) {
      highlight.Stop();
      if (paylines != nullptr) paylines->HideAll();
    });
    TileHighlightConfigVO request;
    request.Coords = wins.GetWinningCoordinates();
    // Coordinates are appended without a check for duplicates, so a tile that is part of a win and
    // also shows the symbol is listed twice.
    for (const GridCoord coord : tiles.GetCoordsForTilesWithSymbolID(symbol)) request.Coords.push_back(coord);
    const std::vector<GridCoord> scatters = tiles.GetCoordsForTilesWithSymbolID("S");
    // Two scatters add nothing at this step, though they are still in the list if they belong to a
    // win or are the symbol asked for.
    if (scatters.size() >= 3) request.Coords.insert(request.Coords.end(), scatters.begin(), scatters.end());
    request.Animation = TileAnimation::WIN;
    request.HasDarkOverlay = dark;
    request.HasHighlight = true;
    request.fireAndForget = fireAndForget;
    // The lines are hidden before Complete, so they are gone by the time the sequence moves on.
    highlight.Start(request, {&run, [this] {
                                if (paylines != nullptr) paylines->HideAll();
                                Complete();
                              }});
  }

  bool dark;
  CoinFormat coins;
  bool fireAndForget;
  std::string symbol;
  ITileHighlightPresenter& highlight;
  IWinDataProvider& wins;
  WinSequence::IWinSequenceModel& sequence;
  IVisibleStoppedTilesModel& tiles;
  IPaylinesHighlightPresenter* paylines;
};

// The win-line loop.

class TNHStartLoopingWinlinesAnimations final : public AbstractTask {
 public:
  TNHStartLoopingWinlinesAnimations(bool dark, bool audio, bool message, bool icons, std::string containerId,
                                    std::string format, CoinFormat coins, bool ways, std::string waysFormat,
                                    CoinFormat lineCoins, std::string symbol, IWinDataProvider& wins,
                                    ITNHWinLinesAnimationLooper& looper, ITNHScarabFeatureManager& scarabs,
                                    IVisibleStoppedTilesModel& tiles, ITNHScarabDataModel& data)
      : symbol(std::move(symbol)), wins(wins), looper(looper), scarabs(scarabs), tiles(tiles), data(data) {
    // Designated initializers must follow the order in which LoopingOptions declares its members.
    // The options depend only on the registered parameters, so they are built once here and not on
    // each run.
    options = {.withDarkOverlay = dark,
               .withAudio = audio,
               .shouldShowMessage = message,
               .withIconsOnMessage = icons,
               .messageContainerId = std::move(containerId),
               .messageFormat = std::move(format),
               .coinFormat = coins,
               .withWaysMessageFormat = ways,
               .waysMessageFormat = std::move(waysFormat),
               .winLineCoinFormat = lineCoins};
  }
  void Execute() override {
    std::vector<WinLineVO> lines = wins.GetWinLines();
    const std::int64_t scarabTotal = scarabs.GetTotalScarabWin();
    const std::vector<GridCoord> coords = tiles.GetCoordsForTilesWithSymbolID(symbol);
    // The scarab wins join the loop as one extra scatter line, placed ahead of the ordinary win
    // lines. It takes both a scarab total of at least 1 and a visible tile of the symbol;
    // otherwise the looper gets the win lines alone.
    if (scarabTotal >= 1 && !coords.empty()) {
      WinLineVO scatter;
      scatter.SymbolID = "S";
      scatter.PaylineID = "Scatter";
      for (const GridCoord coord : coords) {
        // Keeps the tiles on reels with a claimed token: with tiles on reels 0, 2 and 4 and
        // claimed values 50, 0, 0, 0, 25, those on reels 0 and 4 are taken. Entry gives 0 for a
        // reel beyond the list, so a short list leaves the tile out instead of being read past its
        // end.
        if (Entry(data.ScarabFeatureSpinData.ClaimedTokenValue, coord.x) >= 1)
          scatter.WinCoordinates.push_back(coord);
      }
      // The feature manager's whole total, not a sum over the tiles collected above.
      scatter.WinValue = scarabTotal;
      scatter.WinsInARow = 1;
      scatter.Ways = 1;
      lines.insert(lines.begin(), scatter);
    }
    // The list is handed over, while the options stay in the task. No callback is passed, so the
    // task completes while the loop may still be running; TNHStopLoopingWinlinesAnimations is the
    // step that ends it.
    looper.StartLooping(std::move(lines), options);
    Complete();
  }

 private:
  InformationPhase::LoopingOptions options;
  std::string symbol;
  IWinDataProvider& wins;
  ITNHWinLinesAnimationLooper& looper;
  ITNHScarabFeatureManager& scarabs;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
};

// Win tiers and keypad modes with the scarab wins in.

class TNHShowScarabWinTire final : public AbstractTask {
 public:
  TNHShowScarabWinTire(bool removeBaseWin, ISpinDataProvider& spins, IWinDataProvider& wins,
                       IFreeSpinsModel& freeSpins, ITNHScarabFeatureManager& scarabs, IBetModel& bets,
                       WinTiersSystem::WinTiersModel& tiers,
                       WinTiersSystem::IWinTiersPresentation& presentation)
      : removeBaseWin(removeBaseWin),
        spins(spins),
        wins(wins),
        freeSpins(freeSpins),
        scarabs(scarabs),
        bets(bets),
        tiers(tiers),
        presentation(presentation) {}
  // Differs from TNHShowWinTierTask in two ways: the tier is worked out from the amount instead of
  // being registered, and the scarab wins come from the feature manager instead of the collector.
  // Two sources decide the amounts: the free-spins model chooses how the win and start are
  // measured, and the state of the spin result chooses which scarab total joins them.
  void Execute() override {
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    std::int64_t win =
        inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin() : wins.TotalWin();
    std::int64_t start = inFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
    if (removeBaseWin) start -= freeSpins.BaseGameTotalWin();
    // The start is left as it is, so in the base game the scarab win raises the end of the count.
    if (IsBaseGame(spins)) win += scarabs.GetTotalScarabWin();
    // Here the scarab win goes onto the win and off the start, so the end stays put and the count
    // gets longer. A running total that went from 500 to 800, with 100 from scarabs, counts from
    // 400 to 800, and the tier is chosen for a win of 400.
    if (IsFreeGame(spins)) {
      win += scarabs.GetTotalScarabWinInFs();
      start -= scarabs.GetTotalScarabWinInFs();
    }
    const double bet = std::max<double>(1, static_cast<double>(bets.CurrentTotalBet()));
    const WinTiers tier = tiers.GetTierForWin(static_cast<float>(static_cast<double>(win) / bet));
    presentation.ShowWin(tier, start, win + start, 0, {this, [this] { Complete(); }});
  }

 private:
  bool removeBaseWin;
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  ITNHScarabFeatureManager& scarabs;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  WinTiersSystem::IWinTiersPresentation& presentation;
};

// Serves two registered names that differ in how the multiple of the bet is found. With Truncated
// it comes from the scarab win alone, in whole numbers; without it, from the spin's win and the
// scarab win together, with the fraction kept. At a bet of 100, a spin win of 100 and scarabs of
// 250 give 2 and 3.5.
template <bool Truncated>
class KeypadModeTask final : public AbstractTask {
 public:
  // The registered tier is left unnamed because Execute works out its own.
  KeypadModeTask(WinTiers, ISpinDataProvider& spins, IWinDataProvider& wins,
                 ITNHScarabFeatureManager& scarabs, IBetModel& bets, WinTiersSystem::WinTiersModel& tiers,
                 IAutoSpinModel& autoSpins, Keypad::IGlobalKeypadExecutor& keypad)
      : spins(spins),
        wins(wins),
        scarabs(scarabs),
        bets(bets),
        tiers(tiers),
        autoSpins(autoSpins),
        keypad(keypad) {}
  void Execute() override {
    // At least 1, because the whole-number division below is undefined for a bet of 0.
    const std::int64_t bet = std::max<std::int64_t>(1, bets.CurrentTotalBet());
    const double multiple = Truncated
                                ? static_cast<double>(scarabs.GetTotalScarabWin() / bet)
                                : static_cast<double>(wins.TotalWin() + scarabs.GetTotalScarabWin()) / bet;
    const WinTiers tier = tiers.GetTierForWin(static_cast<float>(multiple));
    const bool autoSpin = autoSpins.IsAutoSpins();
    // The comparisons rely on the order of the WinTiers values. Tiers up to SmallWin2 and then up
    // to MediumWin2 get modes whose names end in SKIP, larger ones do not, and each step has its
    // own mode for auto spins.
    if (tier <= WinTiers::SmallWin2) {
      keypad.SetMode(autoSpin ? "SMALL_WIN_CELEBRATION_AUTOSPIN_SKIP" : "SMALL_WIN_CELEBRATION_SKIP");
    } else if (tier <= WinTiers::MediumWin2) {
      keypad.SetMode(autoSpin ? "CELEBRATION_AUTOSPIN_SKIP" : "CELEBRATION_SKIP");
    } else {
      keypad.SetMode(autoSpin ? "CELEBRATION_AUTO_SPIN" : "CELEBRATION");
    }
    // Comes after the choice by tier, so that in free games this is the last mode set, whatever
    // the size of the win.
    if (IsFreeGame(spins)) keypad.SetMode("FREESPINS_CELEBRATION");
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  IAutoSpinModel& autoSpins;
  Keypad::IGlobalKeypadExecutor& keypad;
};

class TNHShowBonusCummulativeWinAmount final : public AbstractTask {
 public:
  TNHShowBonusCummulativeWinAmount(IFreeSpinsModel& freeSpins, ITNHScarabModel& collector,
                                   Keypad::IWinBoxExecutor& winBox)
      : freeSpins(freeSpins), collector(collector), winBox(winBox) {}
  void Execute() override {
    // The same sum as the outro's WinToShow without removal: a running total of 900, a scatter
    // total of 100 and an included base win of 200 show 1200 in the win box.
    std::int64_t total = freeSpins.GetRunningTotalWin() + collector.GetTotalScatterWin();
    if (freeSpins.RunningTotalShouldIncludeBaseGameWin()) total += freeSpins.BaseGameTotalWin();
    winBox.ShowWinAmount(total);
    Complete();
  }

 private:
  IFreeSpinsModel& freeSpins;
  ITNHScarabModel& collector;
  Keypad::IWinBoxExecutor& winBox;
};

// Execute only leaves a callback in the collector and returns, so the sequence waits until
// GoldenScarabCollectionCompleted is called. There is a single slot: another callback set in the
// meantime would replace this one, and this task would stay open.
class TNHGoldenScarabCollectionCompleteTask final : public AbstractTask {
 public:
  explicit TNHGoldenScarabCollectionCompleteTask(ITNHScarabModel& collector) : collector(collector) {}
  void Execute() override {
    collector.GoldenScarabCollectionCompleted = {this, [this] {
                                                   // Emptied before Complete, so that a callback set by
                                                   // a step that Complete starts is not wiped.
                                                   collector.GoldenScarabCollectionCompleted = {};
                                                   Complete();
                                                 }};
  }

 private:
  ITNHScarabModel& collector;
};

class TNHHasReelTokenValuesCondition final : public AbstractCondition {
 public:
  explicit TNHHasReelTokenValuesCondition(ITNHScarabModel& collector) : collector(collector) {}
  bool isMet() override { return collector.HasScatterWin(); }

 private:
  ITNHScarabModel& collector;
};

}  // namespace

// Each parameter list must match the leading constructor arguments in order and type; the services
// that follow them have no entry here.
void RegisterWinTiers(Core::TypeRegistry& registry) {
  RFKTask<TNHShowWinTierTask>(
      registry, "TNHShowWinTierTask",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
       RFKParameter<bool>("Remove basegame win")});
  RFKTask<TNHShowWinTireInFSFOrGoldOnly>(registry, "TNHShowWinTireInFSFOrGoldOnly");
  RFKTask<TNHShowUniversalOutroPopupTask>(registry, "TNHShowUniversalOutroPopupTask",
                                          {RFKParameter<bool>("ShouldRemoveBaseGameWin")});
  RFKTask<TNHGameCompletedTask>(registry, "TNHGameCompletedTask");
  RFKTask<TNHAnimateAllSymbol>(
      registry, "TNHAnimateAllSymbol",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget"), RFKParameter<std::string>("Symbol ID")});
  // The shared list covers the constructor's arguments up to lineCoins. The symbol comes right
  // after those, so its parameter has to be appended last.
  std::vector loopingParameters = LoopingWinLinesParameters();
  loopingParameters.push_back(RFKParameter<std::string>("Symbol ID"));
  RFKTask<TNHStartLoopingWinlinesAnimations>(registry, "TNHStartLoopingWinlinesAnimations",
                                             std::move(loopingParameters))
      .Description = kLoopingWinLinesFormats;
  // Completes when the looper calls back, unlike TNHShowPickerWinTotal, which stops the same loop
  // without waiting.
  RFKTask<CallbackTask<ITNHWinLinesAnimationLooper, &ITNHWinLinesAnimationLooper::StopLooping>>(
      registry, "TNHStopLoopingWinlinesAnimations");

  RFKTask<TNHShowScarabWinTire>(registry, "TNHShowScarabWinTire",
                                {RFKParameter<bool>("Should not update balance box")});
  // The two names share one parameter and one class; the template flag alone decides whether the
  // spin's ordinary win counts towards the tier.
  RFKTask<KeypadModeTask<false>>(registry, "TNHSetKeyPadBasedOnWIn", {RFKParameter<WinTiers>("Tier")});
  RFKTask<KeypadModeTask<true>>(registry, "TNHFSSetKeyPadModeBasedOnWin", {RFKParameter<WinTiers>("Tier")});
  RFKTask<TNHShowBonusCummulativeWinAmount>(registry, "TNHShowBonusCummulativeWinAmount");
  RFKTask<TNHGoldenScarabCollectionCompleteTask>(registry, "TNHWaitForGoldenScarabCollection");
  RFKCondition<TNHHasReelTokenValuesCondition>(registry, "TNHHasReelTokenValues");
}

}  // namespace Qor::Slots::TansyHoard
