// The win tiers and the free-game outro with the collector's scarab total in, the highlight of every winning
// tile at once, and the task that waits for the board's game to end.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/register.h"
#include "slots/balance/balance_box.h"
#include "slots/free_spins/tasks.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::TansyHoard {
namespace {

using Sequences::AbstractTask;
using Services::Providers::IWinDataProvider;
using Utils::CoinFormat;
using WinTiersSystem::WinTiers;

// The kit's win tier, counted from the spin's own win with the collector's scatter total.
class TNHShowWinTierTask final : public AbstractTask {
 public:
  TNHShowWinTierTask(WinTiers tier, float outroDelay, bool, bool keepBalanceBox, bool removeBaseWin,
                     IWinDataProvider& wins, IFreeSpinsModel& freeSpins, ITNHScarabModel& collector,
                     WinTiersSystem::WinTiersModel& tiers,
                     WinTiersSystem::IWinTiersPresentation& presentation,
                     Balance::IBalanceBoxExecutor* balanceBox)
      : tier(tier),
        outroDelay(outroDelay),
        keepBalanceBox(keepBalanceBox),
        removeBaseWin(removeBaseWin),
        wins(wins),
        freeSpins(freeSpins),
        collector(collector),
        tiers(tiers),
        presentation(presentation),
        balanceBox(balanceBox) {}

  void Execute() override {
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    const std::int64_t win =
        collector.GetTotalScatterWin() +
        (inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin()
                     : wins.TotalWin());
    std::int64_t start = inFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
    if (removeBaseWin) start -= freeSpins.BaseGameTotalWin();
    if (!keepBalanceBox && balanceBox != nullptr)
      balanceBox->ShowBalanceRollup(win, start, tiers.GetTotalDurationForTier(tier), {});
    if (inFreeSpins && freeSpins.RunningTotalShouldIncludeBaseGameWin())
      start += freeSpins.BaseGameTotalWin();
    presentation.ShowWin(tier, start, win + start, outroDelay, {this, [this] { Complete(); }});
  }

 private:
  WinTiers tier;
  float outroDelay;
  bool keepBalanceBox;
  bool removeBaseWin;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  ITNHScarabModel& collector;
  WinTiersSystem::WinTiersModel& tiers;
  WinTiersSystem::IWinTiersPresentation& presentation;
  Balance::IBalanceBoxExecutor* balanceBox;
};

// Only the golden scarabs' tokens of a base-game spin; nothing in free games.
class TNHShowWinTireInFSFOrGoldOnly final : public AbstractTask {
 public:
  TNHShowWinTireInFSFOrGoldOnly(ISpinDataProvider& spins, ITNHScarabFeatureManager& scarabs, IBetModel& bets,
                                WinTiersSystem::WinTiersModel& tiers,
                                WinTiersSystem::IWinTiersPresentation& presentation)
      : spins(spins), scarabs(scarabs), bets(bets), tiers(tiers), presentation(presentation) {}

  void Execute() override {
    const bool isBaseGame = spins.CurrentSpinResult() && spins.GameState() == "BASEGAME";
    const std::int64_t win = isBaseGame ? scarabs.GetTotalScarabWin() : 0;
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

class TNHGameCompletedTask final : public Sequences::EventTask {
 public:
  explicit TNHGameCompletedTask(TNHPickerPresenter& board) : board(board) {}

 private:
  void Wait() override { CompleteOn(board.pickerGameCompleted); }

  TNHPickerPresenter& board;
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
    if (paylines != nullptr) {
      paylines->HideAll();
      for (const WinLineVO& line : wins.GetWinLines()) paylines->ShowWinline(line, coins);
    }
    sequence.SkipEvent.Add(&run, [this](auto) {
      highlight.Stop();
      if (paylines != nullptr) paylines->HideAll();
    });
    TileHighlightConfigVO request;
    request.Coords = wins.GetWinningCoordinates();
    for (const GridCoord coord : tiles.GetCoordsForTilesWithSymbolID(symbol)) request.Coords.push_back(coord);
    const std::vector<GridCoord> scatters = tiles.GetCoordsForTilesWithSymbolID("S");
    if (scatters.size() >= 3) request.Coords.insert(request.Coords.end(), scatters.begin(), scatters.end());
    request.Animation = TileAnimation::WIN;
    request.HasDarkOverlay = dark;
    request.HasHighlight = true;
    request.fireAndForget = fireAndForget;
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

}  // namespace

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
}

}  // namespace Qor::Slots::TansyHoard
