// The tasks and conditions by which a title's flow drives the magic scatter.
#include "core/text.h"
#include "core/type_registry.h"
#include "games/shared/magic_scatter/jackpots.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "games/shared/magic_scatter/register.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/audio/audio_sources.h"
#include "slots/audio/tile_audio.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::MagicScatter {
namespace {

// InFeature compares this with the current game state, IsMagicScatterCondition with the next one,
// so the condition can hold before the tasks below count themselves in the feature.
constexpr const char* kFeatureState = "RESPINS";

// Forwards one call to the presenter and completes at once.
template <void (NTMagicScatterPresenter::*Call)()>
class ForwardTask final : public Sequences::AbstractTask {
 public:
  explicit ForwardTask(NTMagicScatterPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    (presenter.*Call)();
    // Completes without waiting for whatever the call set going; a step that must be waited for
    // needs a task that completes from a callback, as ShowWinTask does.
    Complete();
  }

 private:
  NTMagicScatterPresenter& presenter;
};

// Has a class of its own because ForwardTask's template takes only methods without arguments, and
// this call needs the reel that the flow names.
class UpdateGoldCoinTask final : public Sequences::AbstractTask {
 public:
  UpdateGoldCoinTask(std::int32_t reelIndex, NTMagicScatterPresenter& presenter)
      : reelIndex(reelIndex), presenter(presenter) {}
  void Execute() override {
    presenter.UpdateCoinPrize(reelIndex);
    Complete();
  }

 private:
  std::int32_t reelIndex;
  NTMagicScatterPresenter& presenter;
};

// ForwardTask's counterpart for the transition's presenter. Each method given as the argument
// makes a separate type, so Register can add the run and the reset as two tasks.
template <void (NTTransitionAnimationPresenter::*Call)()>
class TransitionTask final : public Sequences::AbstractTask {
 public:
  explicit TransitionTask(NTTransitionAnimationPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    (presenter.*Call)();
    Complete();
  }

 private:
  NTTransitionAnimationPresenter& presenter;
};

// Differs from UpdateGoldCoinTask only in the presenter method it reaches, UpdateMSCoinPrize.
class UpdateCoinInMSTask final : public Sequences::AbstractTask {
 public:
  UpdateCoinInMSTask(std::int32_t reelIndex, NTMagicScatterPresenter& presenter)
      : reelIndex(reelIndex), presenter(presenter) {}
  void Execute() override {
    presenter.UpdateMSCoinPrize(reelIndex);
    Complete();
  }

 private:
  std::int32_t reelIndex;
  NTMagicScatterPresenter& presenter;
};

// Hands the panel no callback, so the sequence goes on at once; waiting for the collection is left
// to ShowWinTask.
class ShowMSIntroTask final : public Sequences::AbstractTask {
 public:
  explicit ShowMSIntroTask(NTWinPresnter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.ActivatePanel();
    Complete();
  }

 private:
  NTWinPresnter& presenter;
};

// Completes when the panel is told that the collection has reached its last coin.
class ShowWinTask final : public Sequences::AbstractTask {
 public:
  ShowWinTask(NTWinPresnter& presenter, ISpinDataProvider& spinData)
      : presenter(presenter), spinData(spinData) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // A missing result, or a respinsTotalWin that can't be read as an integer, counts as zero.
    const std::int64_t total =
        result ? result->GameSpecificValues["respinsTotalWin"].TryInt64().value_or(0) : 0;
    // The panel is what calls back, so without a view the task has to complete here or the flow
    // would wait on it for good.
    if (!presenter.View) return Complete();
    presenter.Start(total, {this, [this] { Complete(); }});
  }

 private:
  NTWinPresnter& presenter;
  ISpinDataProvider& spinData;
};

// A state without a result does not count. Callers test the presenter's view separately before
// they read the accumulated prize.
bool InFeature(ISpinDataProvider& spinData) {
  return spinData.CurrentSpinResult() && spinData.GameState() == kFeatureState;
}

// In the feature the win box shows the feature's win, which the spin's own win leaves out.
class ShowTotalWinAmountTask final : public Sequences::AbstractTask {
 public:
  ShowTotalWinAmountTask(bool accumulated, Keypad::IWinBoxExecutor& winBox, IWinDataProvider& wins,
                         ISpinDataProvider& spinData, NTMagicScatterPresenter& presenter)
      : accumulated(accumulated), winBox(winBox), wins(wins), spinData(spinData), presenter(presenter) {}
  void Execute() override {
    // The kit's figure goes out first and the next line overwrites it in the feature: with a spin
    // win of 0 and an accumulated prize of 2500, the box is given 0 and then 2500.
    winBox.ShowWinAmount(accumulated ? wins.AcummulatedTumblingWin() : wins.TotalWin());
    if (InFeature(spinData) && presenter.View) winBox.ShowWinAmount(presenter.View->GetAccumulatedPrize());
    Complete();
  }

 private:
  bool accumulated;
  Keypad::IWinBoxExecutor& winBox;
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  NTMagicScatterPresenter& presenter;
};

// The feature's win, which the backend paid as a feature win and the kit's credit of the spin leaves out.
class UpdateBalanceTask final : public Sequences::AbstractTask {
 public:
  UpdateBalanceTask(Qor::Services::NetworkServices::IBalanceModel& balance, ISpinDataProvider& spinData,
                    NTMagicScatterPresenter& presenter)
      : balance(balance), spinData(spinData), presenter(presenter) {}
  void Execute() override {
    if (InFeature(spinData) && presenter.View) {
      // Each run adds the whole accumulated prize, not the change since the last run, and the task
      // keeps no note of having paid. The flow must therefore reach it once per feature, while the
      // state is still RESPINS.
      balance.AddToBalance(presenter.View->GetAccumulatedPrize());
      presenter.View->AnimateTopBar();
    }
    Complete();
  }

 private:
  Qor::Services::NetworkServices::IBalanceModel& balance;
  ISpinDataProvider& spinData;
  NTMagicScatterPresenter& presenter;
};

// The win's tier, and the balance box's roll-up; in the feature the win is the feature's, whatever tier
// the parameter names, which sets only the roll-up's length.
class ShowWinTierTask final : public Sequences::AbstractTask {
 public:
  ShowWinTierTask(WinTiersSystem::WinTiers tier, float outroTimeDelay, bool accumulateTumblingWin,
                  bool keepBalanceBox, bool removeBaseGameWin,
                  WinTiersSystem::IWinTiersPresentation& presentation, ISpinDataProvider& spinData,
                  WinTiersSystem::WinTiersModel& tiers, IWinDataProvider& wins, IFreeSpinsModel& freeSpins,
                  Balance::IBalanceBoxExecutor& balanceBox, NTMagicScatterPresenter& presenter,
                  WinSequence::IWinSequenceModel& sequence, IBetModel& bets,
                  const Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroTimeDelay(outroTimeDelay),
        accumulateTumblingWin(accumulateTumblingWin),
        tumbling(tumbling),
        keepBalanceBox(keepBalanceBox),
        removeBaseGameWin(removeBaseGameWin),
        presentation(presentation),
        spinData(spinData),
        tiers(tiers),
        wins(wins),
        freeSpins(freeSpins),
        balanceBox(balanceBox),
        presenter(presenter),
        sequence(sequence),
        bets(bets) {}
  // Works out a win and a start, rolls the balance box, then has the presentation count from start
  // to start plus win. Both values change between those uses, so moving a step changes the figures
  // it sees.
  void Execute() override {
    // The board's title names the round complete as its win is shown; a title without one shows nothing.
    if (presenter.View) presenter.View->AnimateTopBar();
    // Leaving the free spins counts as being in them, so a spin shown during the exit still uses
    // the running totals.
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    // In free spins the win is what this spin added: with a running total of 500, and 300 before
    // the spin, win is 200 and start is 300, so the count runs from 300 to 500.
    std::int64_t win =
        inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin() : wins.TotalWin();
    std::int64_t start = inFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
    // Comes before the roll-up so that the balance box starts without the base game's win: a start
    // of 300 with a base win of 100 becomes 200.
    if (removeBaseGameWin) start -= freeSpins.BaseGameTotalWin();
    // Here win is still the spin's own, as the feature's prize replaces it only further down. The
    // length follows the tier that the flow names, not the tier shown at the end.
    if (!keepBalanceBox) balanceBox.ShowBalanceRollup(win, start, tiers.GetTotalDurationForTier(tier), {});
    // Adds the base game's win for the presentation alone, since the roll-up already has its
    // start. If it was taken out above, 200 becomes 300 again.
    if (inFreeSpins && freeSpins.RunningTotalShouldIncludeBaseGameWin())
      start += freeSpins.BaseGameTotalWin();
    const SpinResultPtr previous = spinData.PreviousSpinResult();
    // Lifts the start by what earlier tumbles won, so that the count ends on the accumulated win:
    // from a start of 0, with 900 accumulated and a win of 200, it runs from 700 to 900.
    if (tumbling && accumulateTumblingWin && previous && previous->TumblingOccurs)
      start += wins.AcummulatedTumblingWin() - win;
    // Replaces the win alone; the start stays as worked out from the spin's own win.
    if (InFeature(spinData) && presenter.View) win = presenter.View->GetAccumulatedPrize();
    // Keeps the divisor at 1 or more, so that a bet of zero can't divide by zero.
    const std::int64_t bet = std::max<std::int64_t>(bets.CurrentTotalBet(), 1);
    // The tier follows from the win as a multiple of the bet: 5000 against a bet of 100 gives 50.
    // Only the quotient is narrowed to float, as a float can't hold every large amount exactly.
    const WinTiersSystem::WinTiers shown =
        tiers.GetTierForWin(static_cast<float>(static_cast<double>(win) / static_cast<double>(bet)));
    sequence.StartWinSequence();
    // The task stays open until the presentation calls back, and the view's exit is asked for
    // before Complete lets the sequence move on.
    presentation.ShowWin(shown, start, start + win, outroTimeDelay, {this, [this] {
                                                                       if (presenter.View)
                                                                         presenter.View->PlayExitAnimation();
                                                                       Complete();
                                                                     }});
  }

 private:
  WinTiersSystem::WinTiers tier;
  float outroTimeDelay;
  bool accumulateTumblingWin;
  // May be null, and accumulateTumblingWin then has no effect.
  const Reels::Tumbling::ITumblingReelsConfig* tumbling;
  // Set by "Should not update balance box", so true means no roll-up.
  bool keepBalanceBox;
  bool removeBaseGameWin;
  WinTiersSystem::IWinTiersPresentation& presentation;
  ISpinDataProvider& spinData;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  Balance::IBalanceBoxExecutor& balanceBox;
  NTMagicScatterPresenter& presenter;
  WinSequence::IWinSequenceModel& sequence;
  IBetModel& bets;
};

// The clip of the symbol of the first line that wins the most among the lines of the listed symbols.
class PlayAllWinLineSfxTask final : public Sequences::AbstractTask {
 public:
  PlayAllWinLineSfxTask(const std::string& prioritySymbolId, bool skipable, bool scatterBucks, bool maxWin,
                        IWinDataProvider& wins, Audio::IAudioSources& sources,
                        Audio::ITileAudioProvider& symbolSounds, WinSequence::IWinSequenceModel& sequence)
      : symbolIds(Core::Split(prioritySymbolId, ",")),
        wins(wins),
        source(sources.SymbolsSFX()),
        symbolSounds(symbolSounds) {
    if (prioritySymbolId.empty()) symbolIds.clear();
    // Added once, when the task is built, so a skip stops the symbols' source even while this task
    // is not the one running.
    if (skipable) sequence.SkipEvent.Add(this, [this] { source.Stop(); });
  }
  void Execute() override {
    const WinLineVO* kept = nullptr;
    for (const WinLineVO& line : wins.GetWinLines()) {
      // Lines that pay nothing are passed over, and a symbol has to equal a listed ID exactly.
      if (line.WinValue <= 0 || std::ranges::count(symbolIds, line.SymbolID) == 0) continue;
      // The comparison is strict, so the earliest line keeps a tie: of wins of 50, 200 and 200,
      // the second line is kept.
      if (!kept || line.WinValue > kept->WinValue) kept = &line;
    }
    if (kept) source.PlayOneShot(symbolSounds.GetAudioForSymbol(kept->SymbolID));
    Complete();
  }

 private:
  std::vector<std::string> symbolIds;
  IWinDataProvider& wins;
  Audio::IAudioSource& source;
  Audio::ITileAudioProvider& symbolSounds;
};

// Tells the app that the feature begins, or what it won against the bet.
class MiniGameEventFireTask final : public Sequences::AbstractTask {
 public:
  // Either event may be null; Execute tests the one it needs and completes whether or not it could
  // tell the app.
  MiniGameEventFireTask(bool isBegin, ISpinDataProvider& spinData, IBetModel& bets,
                        const Modules::Games::PublishMinigameBeginEvent* began,
                        const Modules::Games::PublishMinigameEndedEvent* ended)
      : isBegin(isBegin), spinData(spinData), bets(bets), began(began), ended(ended) {}
  void Execute() override {
    if (isBegin) {
      if (began != nullptr) (*began)("RESPIN", 0);
    } else if (ended != nullptr && spinData.CurrentSpinResult()) {
      // Reads the same value as ShowWinTask, with the same fallback to zero, so the app is told
      // the total that the panel was started with.
      const std::int64_t won =
          spinData.CurrentSpinResult()->GameSpecificValues["respinsTotalWin"].TryInt64().value_or(0);
      (*ended)("RESPIN", won, bets.CurrentTotalBet());
    }
    Complete();
  }

 private:
  bool isBegin;
  ISpinDataProvider& spinData;
  IBetModel& bets;
  const Modules::Games::PublishMinigameBeginEvent* began;
  const Modules::Games::PublishMinigameEndedEvent* ended;
};

// A reel that holds the symbol; with "Is whole stack", one whose every symbol contains it.
class HasSymbolOnReelCondition final : public Sequences::AbstractCondition {
 public:
  HasSymbolOnReelCondition(std::string symbol, std::int32_t reel, bool wholeStack,
                           ISpinDataProvider& spinData)
      : symbol(std::move(symbol)), reel(reel), wholeStack(wholeStack), spinData(spinData) {}
  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    // Reels count from zero. The check has to precede the cast, which would turn a negative reel
    // into a huge index.
    if (reel < 0 || reel >= Core::Count(grid)) return false;
    const auto& column = grid[static_cast<std::size_t>(reel)];
    // Looser on names than the test below: with the symbol "A", a column of "A1" and "A2" passes
    // here but has no exact match there. An empty column passes here and fails there.
    if (wholeStack)
      return std::ranges::all_of(column,
                                 [&](const std::string& id) { return id.find(symbol) != std::string::npos; });
    return std::ranges::count(column, symbol) > 0;
  }

 private:
  std::string symbol;
  std::int32_t reel;
  bool wholeStack;
  ISpinDataProvider& spinData;
};

// Looks at the state that follows this spin, where InFeature looks at the present one.
class IsMagicScatterCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsMagicScatterCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return spinData.CurrentSpinResult() && spinData.NextGameState() == kFeatureState; }

 private:
  ISpinDataProvider& spinData;
};

class IsThreeRespinCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsThreeRespinCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // A missing count compares unequal to 3, so the condition is then false.
    return result && result->GameSpecificValues["respins"].TryInt32() == 3;
  }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace

// Task constructors take the flow's parameters first, in the order listed here, and then their
// services, so the two orders must change together. Calling names adds the prefix: "NT" and
// "UpdateGoldCoin" register as "NTUpdateGoldCoin".
void Register(Core::TypeRegistry& registry, const TitleNames& names) {
  registry.Add<MagicScatterView, NTMagicSymbolController, CollectionEffectView, NTObjectPooler,
               NTWinPresentaionView, NTJackPotController, NTJackpotView, NTTransitionAnimationView>();
  RFKTask<TransitionTask<&NTTransitionAnimationPresenter::AnimateTranstion>>(registry,
                                                                             names.runTransitionTask);
  RFKTask<TransitionTask<&NTTransitionAnimationPresenter::ResetAnimateTranstion>>(registry,
                                                                                  names.resetTransitionTask);
  RFKTask<ForwardTask<&NTMagicScatterPresenter::Start>>(registry, names("MagicScatterTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::DoReelSetCalculation>>(registry, names("ReelSetCalTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::UpdatePrize>>(registry, names("UpdatePrizeTask"));
  RFKTask<UpdateGoldCoinTask>(registry, names("UpdateGoldCoin"), {RFKParameter<std::int32_t>("ReelIndex")});
  RFKTask<UpdateCoinInMSTask>(registry, names("UpdateCOinINMSTask"),
                              {RFKParameter<std::int32_t>("ReelIndex")});
  RFKTask<ForwardTask<&NTMagicScatterPresenter::DecrementRespin>>(registry, names("DecrementRespinTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::CollectCoins>>(registry, names("CoinCollectionTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::HideExtraReel>>(registry, names("HideExtraReelTask"));
  // An empty name leaves the task out. Only this name and the mini-game task's are tested; the
  // transition and total-win names are used as they stand, so a title has to fill them in.
  if (!names.cleanUpTask.empty())
    RFKTask<ForwardTask<&NTMagicScatterPresenter::Cleanup>>(registry, names.cleanUpTask);
  RFKTask<ShowMSIntroTask>(registry, names("ShowMSIntroTask"));
  RFKTask<ShowWinTask>(registry, names("ShowWinTask"));
  RFKTask<ShowTotalWinAmountTask>(registry, names.totalWinTask,
                                  {RFKParameter<bool>("ShouldShowAccumulatedTumblingWin")});
  RFKTask<UpdateBalanceTask>(registry, names("UpdateBalanceTask"));
  // The last three parameters are all bools, so their order alone tells them apart in the
  // constructor.
  RFKTask<ShowWinTierTask>(
      registry, names("ShowWinTierTask"),
      {RFKParameter<WinTiersSystem::WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
       RFKParameter<bool>("Remove basegame win")});
  RFKTask<PlayAllWinLineSfxTask>(
      registry, names("PlayAllWinLineSfxTask"),
      {RFKParameter<std::string>("PrioritySymbolId"), RFKParameter<bool>("Skipable"),
       RFKParameter<bool>("ScatterBucks"), RFKParameter<bool>("MaxWin")})
      .Description =
      "Will play the sound configured for the symbol of the highest paying winline. If PrioritySymbolId is "
      "set, will play the sound of that symbol instead if present in the reels.";
  if (!names.miniGameTask.empty())
    RFKTask<MiniGameEventFireTask>(registry, names.miniGameTask, {RFKParameter<bool>("isBegin")});
  RFKCondition<HasSymbolOnReelCondition>(
      registry, names("HasSymbolOnReel"),
      {RFKParameter<std::string>("Symbol"), RFKParameter<std::int32_t>("Reel"),
       RFKParameter<bool>("Is whole stack")});
  RFKCondition<IsMagicScatterCondition>(registry, names("IsMagicScatterCondition"));
  RFKCondition<IsThreeRespinCondition>(registry, names("IsThreeRespinCondition"));
}

}  // namespace Qor::Slots::MagicScatter
