// The flow's steps of the wilds and free spins: the sticky wilds, the boosters and the grid the reels land
// on.
#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "core/type_registry.h"
#include "games/marram_path/features.h"
#include "games/marram_path/register.h"
#include "games/marram_path/tasks.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/lock_n_spin/presenter.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::MarramPath {
namespace {

using Qor::Services::NetworkServices::IBalanceModel;
namespace LockSpin = CommonModules::LockSpin;

// The overlays start their animation over before those that are spent go.
class MRPHideStickyWildsTask final : public Sequences::AbstractTask {
 public:
  // The registry builds this task from the model it asks for, and the task holds only a reference,
  // so the model has to outlive it.
  explicit MRPHideStickyWildsTask(IMRPStickyWildsModel& wilds) : wilds(wilds) {}
  void Execute() override {
    wilds.ToggleActiveWildsAnimator();
    wilds.HideStickyWilds();
    // Both calls are made in the same step and the task completes at once, so the flow does not
    // wait here for an animation to end.
    Complete();
  }

 private:
  IMRPStickyWildsModel& wilds;
};

// Writes the result's grid over the strips where the reels stop, so that the reels show what was paid: a
// sticky wild under its overlay becomes a royal, and in free spins a plain wild pays its multiplier.
class MRPLoadSymbolsFromSpinResponseTask final : public Sequences::AbstractTask {
 public:
  MRPLoadSymbolsFromSpinResponseTask(ISpinDataProvider& spinData, IReelsModel& reels,
                                     IMRPStickyWildsModel& sticky, IMRPFreeSpinsFeatureHandler& freeSpins,
                                     IMRPWildMultiplierModel& multiplier, LockSpin::ILockSpinModel& lockSpin,
                                     const LockSpin::LockSpinFeatureConfig& lockSpinConfig)
      : spinData(spinData),
        reels(reels),
        sticky(sticky),
        freeSpins(freeSpins),
        multiplier(multiplier),
        lockSpin(lockSpin),
        lockSpinConfig(lockSpinConfig) {}

  // Each cell passes through three replacements in a fixed order: a basket becomes its locked
  // symbol, a sticky wild becomes a royal or a plain wild, and a plain wild may become "WM". The
  // last check has to follow the second, because a sticky wild without an overlay first turns into
  // the plain wild that the multiplier then applies to.
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // Without a result there is nothing to write, but the task still completes so that the flow
    // goes on.
    if (!result) return Complete();
    reels.SetReelGridId(result->ReelGridId);
    static constexpr const char* kRoyals[] = {"A", "K", "Q", "J", "T"};
    const bool inFreeSpins = IsFeatureState(result->GameState);
    // The smaller of the two counts bounds the loop, so a result with more columns than there are
    // reels, or fewer, is never read or written out of range.
    for (int reel = 0; reel < std::min(reels.GetNumberOfReels(), Core::Count(result->ReelGridSymbols));
         ++reel) {
      const int length = reels.GetNumberOfSymbolsOnReel(reel);
      // A strip without symbols would make the modulo below divide by zero, and a reel without a
      // stop has no position to write at.
      if (length <= 0 || !Core::HasIndex(result->ReelStops, reel)) continue;
      const auto& column = result->ReelGridSymbols[static_cast<std::size_t>(reel)];
      for (int row = 0; row < Core::Count(column); ++row) {
        // The symbol is copied, so the replacements below change the strips and leave the result
        // itself as it came.
        std::string symbol = column[static_cast<std::size_t>(row)];
        const GridCoord cell{reel, row};
        if (symbol == "X") {
          // A basket that locks nothing keeps the filler that lock-and-spin put in its place.
          if (!lockSpin.IsSymbolLocked(reel, row)) continue;
          symbol = LockedSymbolId(lockSpin.GetLockedSymbolInfoAtCord(cell));
        }
        // The royal is drawn anew for each covered cell, so the same result can show different
        // royals under its overlays.
        if (symbol == MRPConstants::STICKY_WILD_SYMBOL_ID)
          symbol = sticky.ContainsStickyWildAt(cell) ? kRoyals[Core::SharedRandom().Index(std::size(kRoyals))]
                                                     : MRPConstants::WILD_SYMBOL_ID;
        // A cell where the free spins' handler holds a sticky wild keeps its plain symbol, and so
        // does each wild while the multiplier is below 2.
        if (inFreeSpins && symbol == MRPConstants::WILD_SYMBOL_ID &&
            freeSpins.ContainsStickyWildAt(cell) == nullptr && multiplier.MultiplierValue() >= 2)
          symbol = "WM";
        // The row is counted on from the stop and wrapped round the strip. With a length of 30,
        // stop 28 and row 3 give 31, so place 1. The second addition covers a negative stop: -2
        // and row 0 give -2, then 28.
        const int place =
            ((result->ReelStops[static_cast<std::size_t>(reel)] + row) % length + length) % length;
        reels.ReplaceSymbolInReel(reel, place, symbol);
      }
    }
    Complete();
  }

 private:
  // A token basket, or the symbol of the jackpot that it locks.
  std::string LockedSymbolId(const LockSpin::LockedSymbolVO& locked) const {
    // A type that does not parse becomes None and takes the default branch, so the cell shows the
    // token basket.
    switch (LockSpin::ParseJackpotType(locked.SymbolType).value_or(LockSpin::JackpotType::None)) {
      case LockSpin::JackpotType::Mini:
        return lockSpinConfig.BaseGameMiniSymbolId;
      case LockSpin::JackpotType::Minor:
        return lockSpinConfig.BaseGameMinorSymbolId;
      case LockSpin::JackpotType::Major:
        return lockSpinConfig.BaseGameMajorSymbolId;
      case LockSpin::JackpotType::Grand:
        return lockSpinConfig.BaseGameGrandSymbolId;
      default:
        return lockSpinConfig.BaseGameTokensSymbolId;
    }
  }

  ISpinDataProvider& spinData;
  IReelsModel& reels;
  IMRPStickyWildsModel& sticky;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  IMRPWildMultiplierModel& multiplier;
  LockSpin::ILockSpinModel& lockSpin;
  const LockSpin::LockSpinFeatureConfig& lockSpinConfig;
};

class MRPToggleStickyWildsStateTask final : public Sequences::AbstractTask {
 public:
  // The value is fixed when the task is built, from the flow's "Value" parameter, so a flow that
  // needs both states uses two tasks.
  MRPToggleStickyWildsStateTask(bool value, IMRPStickyWildsModel& sticky) : value(value), sticky(sticky) {}
  void Execute() override {
    sticky.ToggleActiveWildsState(value);
    Complete();
  }

 private:
  bool value;
  IMRPStickyWildsModel& sticky;
};

class MRPIsNextRoundLastFreeSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsNextRoundLastFreeSpinCondition(IMRPFreeSpinsFeatureHandler& handler) : handler(handler) {}
  // Met with exactly one spin left, not with none. The count is read when the flow asks, so the
  // answer depends on whether the counter has already been updated at that point of the flow.
  bool isMet() override { return handler.RemainingFreeSpins() == 1; }

 private:
  IMRPFreeSpinsFeatureHandler& handler;
};

// One task serves both ends of the feature: the "Is intro" parameter selects the begin or the
// ended event. Either event pointer may be null; nothing is published then, and the flow still
// goes on.
class MRPPublishFreeSpinAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPPublishFreeSpinAnalyticsTask(bool intro, IMRPFreeSpinsFeatureHandler& handler, IBetModel& bets,
                                  const Modules::Games::PublishMinigameBeginEvent* begin,
                                  const Modules::Games::PublishMinigameEndedEvent* ended)
      : intro(intro), handler(handler), bets(bets), begin(begin), ended(ended) {}
  void Execute() override {
    // The count is narrowed to 32 bits by saturation, so a larger number is reported as the
    // largest 32-bit value and does not wrap to a negative one.
    if (intro && begin != nullptr)
      (*begin)("FREESPINS", Core::Saturate<std::int32_t>(handler.FreeSpinsWon()));
    if (!intro && ended != nullptr) (*ended)("FREESPINS", handler.TokensWon(), bets.CurrentTotalBet());
    Complete();
  }

 private:
  bool intro;
  IMRPFreeSpinsFeatureHandler& handler;
  IBetModel& bets;
  const Modules::Games::PublishMinigameBeginEvent* begin;
  const Modules::Games::PublishMinigameEndedEvent* ended;
};

// For a flow that credits the free spins' total by itself, in place of the kit's credit of the session.
class MRPAddFreespinsWinToUserBalanceTask final : public Sequences::AbstractTask {
 public:
  MRPAddFreespinsWinToUserBalanceTask(ISpinDataProvider& spinData, IBalanceModel& balance)
      : spinData(spinData), balance(balance) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // A missing result, a missing key and a value that is no integer all count as a win of 0.
    const std::int64_t won =
        result ? result->GameSpecificValues["runningTotalWin"].TryInt64().value_or(0) : 0;
    // Only a positive total reaches the balance, so a zero or negative one changes nothing.
    if (won > 0) balance.AddToBalance(won);
    Complete();
  }

 private:
  ISpinDataProvider& spinData;
  IBalanceModel& balance;
};

}  // namespace

// Binds each task and condition to the name a flow looks it up by. The names are matched as text,
// so changing a letter here without changing the flow breaks the lookup. CallTask covers the steps
// that only call one method of a model; the steps with logic or parameters have a class above.
void RegisterFreeSpinTasks(Core::TypeRegistry& registry) {
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::ShowInitialStickyWilds>>(
      registry, "MRPShowInitialStickyWildsTask");
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::ShowStickyWilds>>(registry,
                                                                                  "MRPShowStickyWildsTask");
  RFKTask<CallTask<IMRPStickyWildsModel, &IMRPStickyWildsModel::UpdateStickyWilds>>(
      registry, "MRPUpdateStickyWIldsTask");
  RFKTask<MRPHideStickyWildsTask>(registry, "MRPHideStickyWildsTask");
  RFKTask<MRPToggleStickyWildsStateTask>(registry, "MRPToggleStickyWildsStateTask",
                                         {RFKParameter<bool>("Value")});
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::ActivateBoosters>>(
      registry, "MRPActivateBoostersTask");
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::DeActivateBoosters>>(
      registry, "MRPDeActivateBoostersTask");
  RFKTask<CallTask<IMRPFreeSpinsFeatureHandler, &IMRPFreeSpinsFeatureHandler::UpdateSpinCounter>>(
      registry, "MRPUpdateSpinsRemainingTask");
  RFKCondition<MRPIsNextRoundLastFreeSpinCondition>(registry, "MRPIsNextRounsLastFreeSpin");
  RFKTask<MRPPublishFreeSpinAnalyticsTask>(registry, "MRPPublishFreeSpinAnalyticsTask",
                                           {RFKParameter<bool>("Is intro")});
  RFKTask<MRPLoadSymbolsFromSpinResponseTask>(registry, "MRPLoadSymbolsFromSpinResponseTask");
  RFKTask<MRPAddFreespinsWinToUserBalanceTask>(registry, "MRPAddFreespinsWinToUserBalanceTask");
}

}  // namespace Qor::Slots::MarramPath
