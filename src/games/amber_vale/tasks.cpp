// The conditions and tasks that Amber Vale's flow names.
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

using Sequences::AbstractCondition;
using Sequences::AbstractTask;
using Sequences::EventTask;

const Core::Value& Values(const ISpinDataProvider& spins) {
  static const Core::Value none;
  const SpinResultPtr result = spins.CurrentSpinResult();
  return result ? result->GameSpecificValues : none;
}

// Conditions.

class AmberValeHasBigWinCondition final : public AbstractCondition {
 public:
  AmberValeHasBigWinCondition(IWinDataProvider& wins, IBetModel& bets) : wins(wins), bets(bets) {}
  bool isMet() override {
    const std::int64_t bet = bets.CurrentTotalBet();
    return bet > 0 && wins.TotalWin() / bet > 4;
  }

 private:
  IWinDataProvider& wins;
  IBetModel& bets;
};

class AmberValeHasAnticipationCondition final : public AbstractCondition {
 public:
  explicit AmberValeHasAnticipationCondition(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  bool isMet() override { return lockSpin.HasAnticipation(); }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

class AmberValeIsBigWinCelebrationRequiredCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsBigWinCelebrationRequiredCondition(IAmberValeEmeraldCollections& collections)
      : collections(collections) {}
  bool isMet() override {
    const std::int64_t average = collections.AverageBet();
    return average > 0 && collections.GetSaffronwayWinAmount() / average > 4;
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

class AmberValeIsCurrentSpinHasMagicSymbolCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsCurrentSpinHasMagicSymbolCondition(IAmberValeLockSpinPresenter& lockSpin)
      : lockSpin(lockSpin) {}
  bool isMet() override { return lockSpin.IsMagicSymbolLanded(); }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

template <int Which>
class AmberValeGameStateCondition final : public AbstractCondition {
 public:
  AmberValeGameStateCondition(std::string state, ISpinDataProvider& spins)
      : state(std::move(state)), spins(spins) {}
  bool isMet() override {
    if (!spins.CurrentSpinResult()) return false;
    if constexpr (Which < 0) return spins.PreviousGameState() == state;
    if constexpr (Which == 0) return spins.GameState() == state;
    return spins.NextGameState() == state;
  }

 private:
  std::string state;
  ISpinDataProvider& spins;
};

class AmberValeIsNextGameStateCondition final : public AbstractCondition {
 public:
  AmberValeIsNextGameStateCondition(std::string state, bool checkForInitialSpin, ISpinDataProvider& spins)
      : state(std::move(state)), checkForInitialSpin(checkForInitialSpin), spins(spins) {}
  bool isMet() override {
    if (!spins.CurrentSpinResult()) return checkForInitialSpin;
    return spins.NextGameState() == state;
  }

 private:
  std::string state;
  bool checkForInitialSpin;
  ISpinDataProvider& spins;
};

class AmberValeIsTallowBySpinCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsTallowBySpinCondition(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override { return spins.CurrentSpinResult() && spins.NextGameState() == TALLOWBY_STATE; }

 private:
  ISpinDataProvider& spins;
};

// Measured against the feature's average bet; there is no ratio while there is none.
class AmberValeIsWinWithinTierTriggerRangeCondition final : public AbstractCondition {
 public:
  AmberValeIsWinWithinTierTriggerRangeCondition(WinTiers tier, WinTiersSystem::WinTiersModel& tiers,
                                                IWinDataProvider& wins,
                                                IAmberValeEmeraldCollections& collections)
      : tier(tier), tiers(tiers), wins(wins), collections(collections) {}
  bool isMet() override {
    const std::int64_t average = collections.AverageBet();
    if (average < 1) return false;
    return tiers.IsWinWithinTriggerRangeOfTier(
        static_cast<float>(wins.TotalWin()) / static_cast<float>(average), tier);
  }

 private:
  WinTiers tier;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeIsMilestoneCompletedCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsMilestoneCompletedCondition(IAmberValeEmeraldCollections& collections)
      : collections(collections) {}
  bool isMet() override { return collections.GetSaffronwayWinAmount() > 0; }

 private:
  IAmberValeEmeraldCollections& collections;
};

// Reel-grid tasks.

class AmberValeSetReelGridIdTask final : public AbstractTask {
 public:
  AmberValeSetReelGridIdTask(std::string grid, IReelsModel& reels) : grid(std::move(grid)), reels(reels) {}
  void Execute() override {
    reels.SetReelGridId(grid);
    Complete();
  }

 private:
  std::string grid;
  IReelsModel& reels;
};

// Copies the server's window onto the strips around the stops; the middle reel keeps its strip.
class AmberValeUpdateReelGridStateTask final : public AbstractTask {
 public:
  AmberValeUpdateReelGridStateTask(int offset, IReelsModel& reels, ISpinDataProvider& spins)
      : offset(offset), reels(reels), spins(spins) {}
  void Execute() override {
    if (spins.CurrentSpinResult()) {
      const std::vector<std::int32_t> stops = spins.GetReelStops();
      const auto& grid = spins.GetReelGridSymbols();
      for (int reel = 0; reel < std::min({reels.GetNumberOfReels(), Core::Count(stops), Core::Count(grid)});
           ++reel) {
        if (reel == 2) continue;
        const int length = reels.GetNumberOfSymbolsOnReel(reel);
        if (length <= 0) continue;
        for (int row = 0; row < Core::Count(grid[reel]); ++row)
          reels.ReplaceSymbolInReel(reel, ((row + stops[reel] + offset) % length + length) % length,
                                    grid[reel][row]);
      }
    }
    Complete();
  }

 private:
  int offset;
  IReelsModel& reels;
  ISpinDataProvider& spins;
};

// Tasks of the collection, the path and the popup.

template <auto Call>
class CollectionsTask final : public AbstractTask {
 public:
  explicit CollectionsTask(IAmberValeEmeraldCollections& collections) : collections(collections) {}
  void Execute() override {
    (collections.*Call)();
    Complete();
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

class SetGameStateBoolTask final : public AbstractTask {
 public:
  SetGameStateBoolTask(bool value, IAmberValeEmeraldCollections& collections)
      : value(value), collections(collections) {}
  void Execute() override {
    collections.SetGameIdle(value);
    Complete();
  }

 private:
  bool value;
  IAmberValeEmeraldCollections& collections;
};

class OnWinSequenceCompletedTask final : public AbstractTask {
 public:
  explicit OnWinSequenceCompletedTask(IAmberValeEmeraldCollections& collections) : collections(collections) {}
  void Execute() override {
    collections.OnWinSequenceCompleted();
    Complete();
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

class AMBERVALESetAverageBetTask final : public AbstractTask {
 public:
  AMBERVALESetAverageBetTask(IBetModel& bets, IAmberValeEmeraldCollections& collections)
      : bets(bets), collections(collections) {}
  void Execute() override {
    bets.CurrentTotalAverageBet = collections.AverageBet();
    Complete();
  }

 private:
  IBetModel& bets;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeSetProgressBarFillTask final : public AbstractTask {
 public:
  AmberValeSetProgressBarFillTask(AmberValeProgressBarView& bar, IAmberValeEmeraldCollections& collections)
      : bar(bar), collections(collections) {}
  void Execute() override {
    bar.SetProgress(static_cast<double>(collections.ProgressBarValue()), true);
    Complete();
  }

 private:
  AmberValeProgressBarView& bar;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeShowMilestoneTotalWinAmountTask final : public AbstractTask {
 public:
  AmberValeShowMilestoneTotalWinAmountTask(Keypad::IWinBoxExecutor& winBox,
                                           IAmberValeEmeraldCollections& collections)
      : winBox(winBox), collections(collections) {}
  void Execute() override {
    winBox.ShowWinAmount(collections.GetSaffronwayWinAmount());
    Complete();
  }

 private:
  Keypad::IWinBoxExecutor& winBox;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeShowProgressBarNotificationTask final : public AbstractTask {
 public:
  explicit AmberValeShowProgressBarNotificationTask(AmberValeProgressBarView& bar) : bar(bar) {}
  void Execute() override {
    bar.ShowProgressBarNotification();
    Complete();
  }

 private:
  AmberValeProgressBarView& bar;
};

class AmberValeResetSidePathTask final : public AbstractTask {
 public:
  explicit AmberValeResetSidePathTask(IAmberValeEmeraldBrickPathModel& path) : path(path) {}
  void Execute() override {
    path.Reset();
    Complete();
  }

 private:
  IAmberValeEmeraldBrickPathModel& path;
};

// Completes when the heroine's advance ends, or at once when this spin's milestone has been shown already.
class AmberValeWaitForWrennaSequenceTask final : public EventTask {
 public:
  AmberValeWaitForWrennaSequenceTask(IAmberValeEmeraldBrickPathModel& path,
                                     IAmberValeEmeraldCollections& collections)
      : path(path), collections(collections) {}

 private:
  void Wait() override {
    if (collections.IsProgressUpdated()) return Complete();
    CompleteOn(path.OnSequenceCompleted);
  }

  IAmberValeEmeraldBrickPathModel& path;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeWaitForJPPopupCloseTask final : public EventTask {
 public:
  explicit AmberValeWaitForJPPopupCloseTask(AmberValeJackpotPopupView& popup) : popup(popup) {}

 private:
  void Wait() override {
    if (!popup.IsPopupActive()) return Complete();
    CompleteOn(popup.OnDismiss);
  }

  AmberValeJackpotPopupView& popup;
};

// Tasks of the lock-and-spin.

template <void (IAmberValeLockSpinPresenter::*Call)(Core::Action<>)>
class LockSpinCallbackTask final : public EventTask {
 public:
  explicit LockSpinCallbackTask(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}

 private:
  void Wait() override {
    (lockSpin.*Call)({&run, [this] { Complete(); }});
  }
  IAmberValeLockSpinPresenter& lockSpin;
};

template <void (IAmberValeLockSpinPresenter::*Call)()>
class LockSpinTask final : public AbstractTask {
 public:
  explicit LockSpinTask(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  void Execute() override {
    (lockSpin.*Call)();
    Complete();
  }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

class AmberValeUpdateReelStopsTask final : public AbstractTask {
 public:
  AmberValeUpdateReelStopsTask(IAmberValeLockSpinPresenter& lockSpin, IReelsModel& reels)
      : lockSpin(lockSpin), reels(reels) {}
  void Execute() override {
    std::vector<int> stops;
    for (int reel = 0; reel < kMainReels; ++reel) stops.push_back(Core::SharedRandom().Range(0, 10));
    lockSpin.ToggleMainReels(true);
    reels.SetDefaultReelStops(stops);
    lockSpin.ToggleMainReels(false);
    Complete();
  }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
  IReelsModel& reels;
};

// Delays the last reel of a base spin that shows three or four lock symbols on the reels before it. The
// subscription ends with the task.
class AmberValeSetAnimationConigString final : public EventTask {
 public:
  AmberValeSetAnimationConigString(ISpinDataProvider& spins, IReelsContainerPM& reels,
                                   Reels::IReelsAnimationGetter& animations,
                                   IAmberValeLockSpinPresenter& lockSpin)
      : spins(spins), reels(reels), animations(animations), lockSpin(lockSpin) {}

 private:
  void Wait() override {
    spins.SpinDataUpdated.Add(&run, [this] {
      if (spins.GameState() == BASE_GAME_STATE) Adjust();
      Complete();
    });
  }

  void Adjust() {
    float extra = 0;
    motions.clear();
    motions.reserve(spins.GetReelGridSymbols().size());
    for (int reel = 0; reel < Core::Count(spins.GetReelGridSymbols()); ++reel) {
      const auto& strategies = reels.ReelSpinningStrategies();
      const auto found = strategies.find(reel);
      if (found != strategies.end()) {
        Reels::ReelSpinAnimationConfigVO& motion =
            motions.emplace_back(animations.GetCurrentReelAnimationConfigForReel(reel));
        motion.stopDelaySeconds += extra;
        found->second->SetAnimationConfig(motion);
      }
      if (reel == 3) {
        const int count = lockSpin.GetLockedSymbolCountTillReel(3, true);
        if (count == 3 || count == 4) extra += 1.5f;
      }
    }
  }

  ISpinDataProvider& spins;
  IReelsContainerPM& reels;
  Reels::IReelsAnimationGetter& animations;
  IAmberValeLockSpinPresenter& lockSpin;
  std::vector<Reels::ReelSpinAnimationConfigVO> motions;
};

// Tasks of the characters.

class AmberValeShowTallowByWildTask final : public AbstractTask {
 public:
  AmberValeShowTallowByWildTask(AmberValeJackpotPresenter& jackpots, TallowbyWildView& view,
                                IAmberValeEmeraldBrickPathModel& path)
      : jackpots(jackpots), view(view), path(path) {}
  void Execute() override {
    jackpots.ToggleJackpotHUD(false, false);
    view.Show();
    path.FadeOut();
    Complete();
  }

 private:
  AmberValeJackpotPresenter& jackpots;
  TallowbyWildView& view;
  IAmberValeEmeraldBrickPathModel& path;
};

class AmberValeHideTallowByWildTask final : public EventTask {
 public:
  AmberValeHideTallowByWildTask(AmberValeJackpotPresenter& jackpots, TallowbyWildView& view)
      : jackpots(jackpots), view(view) {}

 private:
  void Wait() override {
    jackpots.ToggleJackpotHUD(true, false);
    view.Hide({&run, [this] { Complete(); }});
  }

  AmberValeJackpotPresenter& jackpots;
  TallowbyWildView& view;
};

class AmberValePlayTallowByWinAnimation final : public AbstractTask {
 public:
  AmberValePlayTallowByWinAnimation(std::string trigger, TallowbyWildView& view)
      : trigger(std::move(trigger)), view(view) {}
  void Execute() override {
    view.SetAnimationTrigger(trigger);
    Complete();
  }

 private:
  std::string trigger;
  TallowbyWildView& view;
};

class AmberValeShowCorbelinTask final : public EventTask {
 public:
  AmberValeShowCorbelinTask(AmberValeJackpotPresenter& jackpots, AmberValeCorbelinPresenter& corbelin)
      : jackpots(jackpots), corbelin(corbelin) {}

 private:
  void Wait() override {
    jackpots.ToggleJackpotHUD(false, false);
    Engine::Tweens::Delay(*this, 1, {&run, [this] {
                                       corbelin.ShowCorbelin();
                                       Complete();
                                     }});
  }

  AmberValeJackpotPresenter& jackpots;
  AmberValeCorbelinPresenter& corbelin;
};

class AmberValeHideCorbelinTask final : public AbstractTask {
 public:
  AmberValeHideCorbelinTask(AmberValeJackpotPresenter& jackpots, AmberValeCorbelinPresenter& corbelin)
      : jackpots(jackpots), corbelin(corbelin) {}
  void Execute() override {
    jackpots.ToggleJackpotHUD(true, false);
    corbelin.HideCorbelin();
    Complete();
  }

 private:
  AmberValeJackpotPresenter& jackpots;
  AmberValeCorbelinPresenter& corbelin;
};

class AmberValePlayCorbelinWinAnimation final : public EventTask {
 public:
  AmberValePlayCorbelinWinAnimation(std::string trigger, AmberValeCorbelinPresenter& corbelin)
      : trigger(trigger.empty() ? "TriggerWin" : std::move(trigger)), corbelin(corbelin) {}

 private:
  void Wait() override {
    if (trigger != "TriggerStop") {
      corbelin.SetAnimationTrigger(trigger, {});
      return Complete();
    }
    corbelin.SetAnimationTrigger(trigger, {&run, [this] { Complete(); }});
  }

  std::string trigger;
  AmberValeCorbelinPresenter& corbelin;
};

// The figure goes to the reel that the reply makes wild, named from 1; without one, to the reel of its
// count of spins.
class AmberValeSlideCorbelinTask final : public EventTask {
 public:
  AmberValeSlideCorbelinTask(ISpinDataProvider& spins, AmberValePaytableView* paytable,
                             AmberValeCorbelinPresenter& corbelin)
      : spins(spins), paytable(paytable), corbelin(corbelin) {}

  static int ReelFor(const Core::Value& values, std::int64_t paytableSpins) {
    if (const auto wild = values["wildReels"].TryInt64()) return static_cast<int>(*wild) - 1;
    const std::int64_t spins = values["corbelinspins"].TryInt64().value_or(paytableSpins);
    return spins % 5 == 0 ? 4 : static_cast<int>(spins % 5) - 1;
  }

 private:
  void Wait() override {
    const int reel = ReelFor(Values(spins), paytable ? paytable->CurrentCorbelinSpinsCount() : 0);
    corbelin.SlideWild(reel, {&run, [this] { Complete(); }});
  }

  ISpinDataProvider& spins;
  AmberValePaytableView* paytable;
  AmberValeCorbelinPresenter& corbelin;
};

// The intro of a feature, or its win: the lock-and-spin summaries show the total that the feature's end
// credited, the character features' credit theirs.
class AmberValeShowSummaryTask final : public EventTask {
 public:
  AmberValeShowSummaryTask(std::string featureName, bool isIntro, bool isRespins, int index,
                           IAmberValeUpdateRemainingSpinsModel& counter, ISpinDataProvider& spins,
                           AmberValeProgressBarView& bar, AmberValeEmeraldWinSummaryView& summary,
                           AmberValeJackpotPopupView& popup, IAmberValeLockSpinPresenter& lockSpin)
      : isIntro(isIntro),
        isRespins(isRespins),
        index(index),
        counter(counter),
        spins(spins),
        bar(bar),
        summary(summary),
        popup(popup),
        lockSpin(lockSpin) {}

 private:
  void Wait() override {
    const Core::Action<> done{&run, [this] { Complete(); }};
    std::int64_t count = counter.GetTotalSpins();
    const Core::Value& values = Values(spins);
    if (isIntro) {
      const Core::Value& road = values["brickRoadValues"];
      const std::int64_t average = road["averageCoinValueForFeature"].TryInt64().value_or(0);
      const std::string bet =
          AmberValeTokensFormatter::FormatBMKC(static_cast<double>(average * bar.paylinesCount));
      const std::int64_t level = road["brickRoadCompletionTimes"].TryInt64().value_or(0);
      const std::string next = spins.NextGameState();
      if (next == EMERALD_LOCK_SPIN_GAME_STATE) return summary.Show(bet, done);
      const int feature = next == TALLOWBY_STATE   ? 0
                          : next == CORBELIN_STATE ? 1
                          : next == MAJOR_STATE    ? 2
                                                   : -1;
      const std::string total = std::to_string(std::max<std::int64_t>(count, FeatureSpins(values, next)));
      return summary.Show(feature, std::to_string(level + 1), total, bet, done);
    }
    std::int64_t win = 0;
    if (isRespins) {
      const std::string state = spins.GameState();
      if (state != LOCK_SPIN_GAME_STATE && state != EMERALD_LOCK_SPIN_GAME_STATE) return Complete();
      win = values[state == LOCK_SPIN_GAME_STATE ? "respinsTotalWin" : "emeraldspinsTotalWin"]
                .TryInt64()
                .value_or(0);
      count = lockSpin.TotalRespins();
    } else {
      win = values["runningTotalWin"].TryInt64().value_or(0);
    }
    popup.ShowFeatureWinPopup(index, win, count, done);
  }

  static std::int64_t FeatureSpins(const Core::Value& values, const std::string& next) {
    if (next == TALLOWBY_STATE) return values["tallowbyspins"].TryInt64().value_or(0);
    if (next == CORBELIN_STATE) return values["corbelinspins"].TryInt64().value_or(0);
    if (next == MAJOR_STATE) return values["majorspins"].TryInt64().value_or(0);
    return 0;
  }

  bool isIntro;
  bool isRespins;
  int index;
  IAmberValeUpdateRemainingSpinsModel& counter;
  ISpinDataProvider& spins;
  AmberValeProgressBarView& bar;
  AmberValeEmeraldWinSummaryView& summary;
  AmberValeJackpotPopupView& popup;
  IAmberValeLockSpinPresenter& lockSpin;
};

class AmberValeShowCumuliativeWinAmountTask final : public AbstractTask {
 public:
  AmberValeShowCumuliativeWinAmountTask(ISpinDataProvider& spins, Keypad::IWinBoxExecutor& winBox)
      : spins(spins), winBox(winBox) {}
  void Execute() override {
    winBox.ShowWinAmount(Values(spins)["runningTotalWin"].TryInt64().value_or(0));
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  Keypad::IWinBoxExecutor& winBox;
};

class AmberValeUpdateJackpotStatusTask final : public AbstractTask {
 public:
  AmberValeUpdateJackpotStatusTask(AmberValeJackpotPresenter& presenter,
                                   IAmberValeLockSpinPresenter& lockSpin, AmberValeJackpotModel& model,
                                   const Modules::Games::PublishPersonalJackpotStatusSignal* publish)
      : presenter(presenter), lockSpin(lockSpin), model(model), publish(publish) {}
  void Execute() override {
    if (publish != nullptr) {
      (*publish)(3, presenter.GetJackpotQualifiedStatus(), lockSpin.GetJackpotWinData(),
                 lockSpin.GetTotalJackpotWinAmount(), model.GetSeedValuesForAnalytics(),
                 model.GetCurrentJackpotValues(), model.GetJackpotMinimumBetValues());
    }
    lockSpin.ClearJackpotWinData();
    Complete();
  }

 private:
  AmberValeJackpotPresenter& presenter;
  IAmberValeLockSpinPresenter& lockSpin;
  AmberValeJackpotModel& model;
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
};

class AmberValeMiniGameIntrotask final : public AbstractTask {
 public:
  AmberValeMiniGameIntrotask(std::string feature, const Modules::Games::PublishMinigameBeginEvent* begin)
      : feature(std::move(feature)), begin(begin) {}
  void Execute() override {
    if (begin != nullptr) (*begin)(feature, 0);
    Complete();
  }

 private:
  std::string feature;
  const Modules::Games::PublishMinigameBeginEvent* begin;
};

class AmberValeMiniGameOutroTask final : public AbstractTask {
 public:
  AmberValeMiniGameOutroTask(std::string feature, ISpinDataProvider& spins,
                             IAmberValeLockSpinPresenter& lockSpin,
                             IAmberValeUpdateRemainingSpinsModel& counter, IBetModel& bets,
                             IAmberValeEmeraldCollections& collections,
                             const Modules::Games::PublishMinigameExtraEvent* extra,
                             const Modules::Games::PublishMinigameEndedEvent* ended,
                             const Modules::Games::PublishGameMileStoneCompletedSignal* milestone)
      : feature(std::move(feature)),
        spins(spins),
        lockSpin(lockSpin),
        counter(counter),
        bets(bets),
        collections(collections),
        extra(extra),
        ended(ended),
        milestone(milestone) {}

  void Execute() override {
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    const Core::Value& values = Values(spins);
    const bool lockSpinState = state == LOCK_SPIN_GAME_STATE || state == EMERALD_LOCK_SPIN_GAME_STATE;
    const std::int64_t count = lockSpinState ? lockSpin.TotalRespins() : counter.GetTotalSpins();
    if (extra != nullptr) (*extra)(feature, Core::Saturate<std::int32_t>(count));
    const char* key = state == LOCK_SPIN_GAME_STATE           ? "respinsTotalWin"
                      : state == EMERALD_LOCK_SPIN_GAME_STATE ? "emeraldspinsTotalWin"
                                                              : "runningTotalWin";
    if (values.Contains(key)) {
      const std::int64_t win = values[key].TryInt64().value_or(0);
      if (ended != nullptr) (*ended)(feature, win, bets.CurrentTotalBet());
      if (state != LOCK_SPIN_GAME_STATE) Milestone(win);
    }
    Complete();
  }

 private:
  void Milestone(std::int64_t win) {
    MilestoneTemporaryAnalytics& record = collections.GetMilestoneTemporaryAnalytics();
    record.WinMultiplier = "0";
    if (milestone == nullptr) return;
    (*milestone)(win, record.Level, record.BrickPathIndex, record.TotalCollections,
                 record.AverageBetForMilestone, record.AverageBetForLevel, "0", record.TotalSpinsWon,
                 record.TotalSpinsMade, "", "", "", "", "", "");
  }

  std::string feature;
  ISpinDataProvider& spins;
  IAmberValeLockSpinPresenter& lockSpin;
  IAmberValeUpdateRemainingSpinsModel& counter;
  IBetModel& bets;
  IAmberValeEmeraldCollections& collections;
  const Modules::Games::PublishMinigameExtraEvent* extra;
  const Modules::Games::PublishMinigameEndedEvent* ended;
  const Modules::Games::PublishGameMileStoneCompletedSignal* milestone;
};

class AmberValeToggleAverageBetGroupTask final : public AbstractTask {
 public:
  AmberValeToggleAverageBetGroupTask(bool value, bool includeJackpot, AmberValeJackpotPresenter& jackpots,
                                     TallowbyWildView& tallowby)
      : value(value), includeJackpot(includeJackpot), jackpots(jackpots), tallowby(tallowby) {}
  void Execute() override {
    if (includeJackpot) jackpots.ToggleJackpotHUD(!value, false);
    if (Engine::Node* group = tallowby.AverageBetGroup()) group->SetActive(value);
    Complete();
  }

 private:
  bool value;
  bool includeJackpot;
  AmberValeJackpotPresenter& jackpots;
  TallowbyWildView& tallowby;
};

class AmberValeTogglePaytableButton final : public AbstractTask {
 public:
  AmberValeTogglePaytableButton(bool value, AmberValePaytableView* paytable)
      : value(value), paytable(paytable) {}
  void Execute() override {
    if (paytable) paytable->TogglePaytableClickArea(value);
    Complete();
  }

 private:
  bool value;
  AmberValePaytableView* paytable;
};

class AmberValePlayAudioClipTask final : public AbstractTask {
 public:
  AmberValePlayAudioClipTask(std::string clip, Audio::IAnimationDrivenAudioPlayerController* audio)
      : clip(std::move(clip)), audio(audio) {}
  void Execute() override {
    if (audio) audio->PlayOneShotClip(clip);
    Complete();
  }

 private:
  std::string clip;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

class AmberValePlayAudioTask final : public AbstractTask {
 public:
  AmberValePlayAudioTask(std::string clip, Audio::IAnimationDrivenAudioPlayerController* audio)
      : clip(std::move(clip)), audio(audio) {}
  void Execute() override {
    if (audio) audio->PlayMusic(clip);
    Complete();
  }

 private:
  std::string clip;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

// Tasks of the spin counter.

class AmberValeUpdateSpinsCountTask final : public AbstractTask {
 public:
  AmberValeUpdateSpinsCountTask(std::string state, ISpinDataProvider& spins,
                                IAmberValeUpdateRemainingSpinsModel& counter, AmberValePaytableView* paytable)
      : state(std::move(state)), spins(spins), counter(counter), paytable(paytable) {}
  void Execute() override {
    const Core::Value& values = Values(spins);
    const auto character = [&](const char* total, const char* remaining, std::int64_t fallback) {
      counter.UpdateTotalSpins(values[total].TryInt64().value_or(fallback));
      if (const auto left = values[remaining].TryInt64()) counter.UpdateRemainingSpins(*left);
    };
    if (state == "TALLOWBY") {
      character("tallowbyspins", "tallowbyspinsRemaining",
                paytable ? paytable->CurrentTallowbySpinsCount() : 0);
    } else if (state == "CORBELIN") {
      character("corbelinspins", "corbelinspinsRemaining",
                paytable ? paytable->CurrentCorbelinSpinsCount() : 0);
    } else if (state == "MAJORSPINS") {
      character("majorspins", "majorspinsRemaining", paytable ? paytable->CurrentMajorSpinsCount() : 0);
    } else if (state == "RESPINS" || state == "EMERALDSPINS") {
      if (const auto left = values[state == "RESPINS" ? "respins" : "emeraldspins"].TryInt64()) {
        if (*left == 3) {
          counter.UpdateTotalSpins(3);
        } else {
          counter.UpdateRemainingSpins(*left);
        }
      }
    } else {
      Log::ERROR("INVALID GAME STATE");
    }
    Complete();
  }

 private:
  std::string state;
  ISpinDataProvider& spins;
  IAmberValeUpdateRemainingSpinsModel& counter;
  AmberValePaytableView* paytable;
};

class AmberValeTogglerespinsCounterTask final : public AbstractTask {
 public:
  AmberValeTogglerespinsCounterTask(bool value, IAmberValeUpdateRemainingSpinsModel& counter)
      : value(value), counter(counter) {}
  void Execute() override {
    counter.ToggleRespinsCounter(value);
    Complete();
  }

 private:
  bool value;
  IAmberValeUpdateRemainingSpinsModel& counter;
};

// The base game's screen again after a feature: its result, its gems' prizes and its wilds' order.
class AmberValeRestoreSpinResultFromSavedTask final : public AbstractTask {
 public:
  AmberValeRestoreSpinResultFromSavedTask(ISpinDataProvider& spins, IAmberValeLockSpinPresenter& lockSpin,
                                          IVisibleStoppedTilesModel& tiles, IBetModel& bets)
      : spins(spins), lockSpin(lockSpin), tiles(tiles), bets(bets) {}
  void Execute() override {
    if (spins.SavedSpinResult()) spins.RestoreSpinResultToSaved();
    std::vector<LockedSymbolInfo> symbols = lockSpin.InitialLockedSymbols();
    for (LockedSymbolInfo& symbol : symbols) {
      Core::Ref<ITileView> tile;
      try {
        tile = tiles.GetTileForCoord({symbol.x, symbol.y});
      } catch (const std::exception&) {
        continue;
      }
      if (!tile) continue;
      const std::string& id = tile->SymbolId();
      if (id == GEM_SYMBOL_ID) {
        if (symbol.prize == 0) symbol.prize = 0.5f;
        if (auto* gem = tile->TileNode().Get<AmberValeEmeraldSymbolView>())
          gem->SetPrizeValue(static_cast<double>(symbol.prize) * static_cast<double>(bets.CurrentTotalBet()),
                             symbol);
      } else if (id == "J1" || id == "J2" || id == "J3") {
        if (auto* jackpot = tile->TileNode().Get<AmberValeEmeraldJackpotSymbolView>()) jackpot->ApplyDim();
      }
    }
    lockSpin.SetInitialLockedSymbols(std::move(symbols));
    for (int reel = 0; reel < kMainReels; ++reel) AmberValeAdjustReelLayers::SetLayers(tiles, spins, reel);
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IAmberValeLockSpinPresenter& lockSpin;
  IVisibleStoppedTilesModel& tiles;
  IBetModel& bets;
};

class AmberValeStopLoopingWinlinesAnimationTask final : public EventTask {
 public:
  explicit AmberValeStopLoopingWinlinesAnimationTask(IAmberValeWinlinesAnimationLooper& looper)
      : looper(looper) {}

 private:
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
    if (average < 1 || static_cast<float>(total / average) < bigWin.BigWinThreshold()) return std::nullopt;
    return tiers.GetTierForWin(static_cast<float>(total) / static_cast<float>(average));
  }

  void Wait() override {
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    const bool character = state == TALLOWBY_STATE || state == CORBELIN_STATE || state == MAJOR_STATE;
    std::int64_t total = wins.TotalWin();
    std::int64_t running = 0;
    if (character) {
      if (const auto sum = Values(spins)["runningTotalWin"].TryInt64()) running = *sum - total;
    }
    if (removeBaseGameWin) running -= freeSpins.BaseGameTotalWin();
    WinTiers shown = tier;
    if (isRespins || isMilestone) {
      total = isRespins ? static_cast<std::int64_t>(lockSpin.RespinsTotalWin())
                        : collections.GetSaffronwayWinAmount();
      const auto big = BigAgainst(total, isRespins ? lockSpin.AverageBet() : collections.AverageBet());
      if (!big) return Complete();
      shown = *big;
    }
    if (isMilestone) keypad.SetMode(autoSpin.IsAutoSpins() ? "CELEBRATION_AUTO_SPIN" : "CELEBRATION");
    // The box counts up to the balance that the feature's credit brings; it changes no balance itself.
    if (!leaveBalanceBox)
      balanceBox.ShowBalanceRollup(total, running, tiers.GetTotalDurationForTier(shown), {});
    const SpinResultPtr previous = spins.PreviousSpinResult();
    const bool continuesRun = previous && (previous->TumblingOccurs || previous->GameState == "FREESPINS");
    if (tumbling != nullptr && (isRespins || isMilestone) && continuesRun)
      running += wins.AcummulatedTumblingWin() - total;
    sequence.StartWinSequence();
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

// The music fades in to its volume, or out to the one given, over a second.
class AmberValeFadeBGMTask final : public EventTask {
 public:
  AmberValeFadeBGMTask(bool fadeIn, float fadeOutVolume, Audio::IAnimationDrivenAudioPlayerController* audio)
      : fadeIn(fadeIn), fadeOutVolume(fadeOutVolume), audio(audio) {}

 private:
  void Wait() override {
    if (!audio) return Complete();
    const float from = fadeIn ? 0.0f : 1.0f;
    const float to = fadeIn ? 1.0f : fadeOutVolume;
    Engine::Tweens::Value(*this, from, to, 1.0f,
                          {&run, [this](float volume) { audio->ChangeMusicVolume(volume); }})
        .OnComplete({&run, [this] { Complete(); }});
  }

  bool fadeIn;
  float fadeOutVolume;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

// Shows or hides the first child of the scene object of that name.
class AmberValeToggleGameObjectTask final : public AbstractTask {
 public:
  AmberValeToggleGameObjectTask(std::string name, bool value, Core::Container& container)
      : name(std::move(name)), value(value), container(container) {}
  void Execute() override {
    Engine::Node* root = Engine::DefaultParent(container);
    Engine::Node* found = root ? root->Find(name) : nullptr;
    if (found && found->ChildCount() > 0) found->Child(0).SetActive(value);
    Complete();
  }

 private:
  std::string name;
  bool value;
  Core::Container& container;
};

// The newer auto-spin reels, for a game whose metadata asks for them.
class AmberValeUpdateAutoSpinConfigTask final : public AbstractTask {
 public:
  AmberValeUpdateAutoSpinConfigTask(Reels::IReelsAnimationChanger& changer, AmberValeAutoSpinConfig& config)
      : changer(changer), config(config) {}
  void Execute() override {
    if (config.HasNewAutoSpinConfig()) changer.ChangeAnimationConfig("AUTO_SPIN");
    Complete();
  }

 private:
  Reels::IReelsAnimationChanger& changer;
  AmberValeAutoSpinConfig& config;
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
  bool WinsOnReel(int reel) const {
    return std::ranges::any_of(wins->GetWinningCoordinates(),
                               [reel](const GridCoord& cell) { return cell.x == reel; });
  }

  void Wait() override {
    DrawWinLines(format);
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    if (state == TALLOWBY_STATE && WinsOnReel(2)) tallowby.SetAnimationTrigger("TriggerWin");
    // The figure stands on the reel named from 1, as it walked there.
    const auto wild = Values(spins)["wildReels"].TryInt64();
    if (state == CORBELIN_STATE && wild && WinsOnReel(static_cast<int>(*wild) - 1))
      corbelin.SetAnimationTrigger("TriggerWin", {});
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
    waiting.Clear();
    bets.Updated.Add(&waiting, [this] {
      waiting.Clear();
      Engine::Node* scene = Engine::DefaultParent(game);
      Engine::Node* mask = scene ? scene->FindDescendant("MESH_Mask_Toaster") : nullptr;
      if (mask && mask->ChildCount() > 0) mask->Child(0).SetActive(false);
      if (views && !viewId.empty() && scene && scene->FindDescendant(viewId))
        views->SetBool(viewId, parameter, value);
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

class AmberValeUpdateInitialTokenPrizesTask final : public AbstractTask {
 public:
  AmberValeUpdateInitialTokenPrizesTask(IReelsContainerPM& reels, IBetModel& bets)
      : reels(reels), bets(bets) {}
  void Execute() override {
    static constexpr double kMultipliers[] = {0.5, 1, 1.5, 2, 2.5, 3};
    const std::vector<TileList> all = reels.GetCurrentTilesInReels();
    for (int reel = 0; reel < std::min(kMainReels, Core::Count(all)); ++reel) {
      for (const Core::Ref<ITileView>& tile : all[reel]) {
        if (!tile || tile->SymbolId() != GEM_SYMBOL_ID) continue;
        if (auto* gem = tile->TileNode().Get<AmberValeEmeraldSymbolView>()) {
          const double multiplier = kMultipliers[Core::SharedRandom().Index(std::size(kMultipliers))];
          gem->SetPrizeValue(multiplier * static_cast<double>(bets.CurrentTotalBet()));
        }
      }
    }
    Complete();
  }

 private:
  IReelsContainerPM& reels;
  IBetModel& bets;
};

}  // namespace

void RegisterTasks(Core::TypeRegistry& registry) {
  const auto state = RFKParameter<std::string>("Gamestate");
  RFKCondition<AmberValeHasBigWinCondition>(registry, "AmberValeHasBigWin");
  RFKCondition<AmberValeHasAnticipationCondition>(registry, "AmberValeHasAnticipation");
  RFKCondition<AmberValeIsBigWinCelebrationRequiredCondition>(registry,
                                                              "AmberValeIsBigWinCelebrationRequired");
  RFKCondition<AmberValeIsCurrentSpinHasMagicSymbolCondition>(registry, "CurrentSpinHasMagicSymbol");
  RFKCondition<AmberValeGameStateCondition<0>>(registry, "AmberValeIsGameStateString", {state});
  RFKCondition<AmberValeIsNextGameStateCondition>(registry, "AmberValeIsNextGameStateString",
                                                  {state, RFKParameter<bool>("Check for initial spin")});
  RFKCondition<AmberValeGameStateCondition<-1>>(registry, "AmberValeIsPreviousGameStateString", {state});
  RFKCondition<AmberValeIsTallowBySpinCondition>(registry, "AmberValeIsTallowBySpin");
  RFKCondition<AmberValeIsWinWithinTierTriggerRangeCondition>(
      registry, "AmberValeIsWinTierWithinTierTriggerRange", {RFKParameter<WinTiers>("Tier")});
  RFKCondition<AmberValeIsMilestoneCompletedCondition>(registry, "IsMilestoneCompleted");

  RFKTask<AmberValeSetReelGridIdTask>(registry, "AmberValeSetReelGrid",
                                      {RFKParameter<std::string>("ReelGrid")});
  RFKTask<AmberValeUpdateReelGridStateTask>(registry, "AmberValeUpdateReelGridState",
                                            {RFKParameter<int>("ReelStop Offset")});
  RFKTask<AmberValeUpdateInitialTokenPrizesTask>(registry, "AmberValeUpdateInitialTokenPrizes");

  RFKTask<CollectionsTask<&IAmberValeEmeraldCollections::CollectInitialLockedGems>>(
      registry, "AmberValeGemsCollection");
  RFKTask<SetGameStateBoolTask>(registry, "SetGameStateBool", {RFKParameter<bool>("Value")});
  RFKTask<OnWinSequenceCompletedTask>(registry, "OnWinSequenceCompleted");
  RFKTask<AMBERVALESetAverageBetTask>(registry, "AMBERVALESetAverageBetTask");
  RFKTask<AmberValeSetProgressBarFillTask>(registry, "AmberValeSetProgressBarFill");
  RFKTask<AmberValeShowMilestoneTotalWinAmountTask>(registry, "AmberValeShowMilestoneTotalWinAmount");
  RFKTask<AmberValeShowProgressBarNotificationTask>(registry, "AmberValeShowProgressBarNotification");
  RFKTask<AmberValeResetSidePathTask>(registry, "AmberValeResetSidePath");
  RFKTask<AmberValeWaitForWrennaSequenceTask>(registry, "AmberValeWaitForWrennaSequence");
  RFKTask<AmberValeWaitForJPPopupCloseTask>(registry, "AmberValeWaitForJPPopupClose");

  RFKTask<AmberValePlayAudioClipTask>(registry, "AmberValePlayAudioClipTask",
                                      {RFKParameter<std::string>("CLIP ID")});
  RFKTask<AmberValePlayAudioTask>(registry, "AmberValePlayAudio", {RFKParameter<std::string>("AudioId")});
  RFKTask<AmberValeSetAnimationConigString>(registry, "AmberValeSetAnimationConig");
  RFKTask<AmberValeUpdateReelStopsTask>(registry, "AmberValeUpdateReelStops");
  RFKTask<AmberValeFadeBGMTask>(registry, "AmberValeFadeBGM",
                                {RFKParameter<bool>("Fade in"), RFKParameter<float>("Fade out volume")});
  RFKTask<AmberValeToggleGameObjectTask>(
      registry, "AmberValeToggleGameObject",
      {RFKParameter<std::string>("Game object"), RFKParameter<bool>("Value")});
  RFKTask<AmberValeUpdateAutoSpinConfigTask>(registry, "AmberValeUpdateAutoSpinConfig");
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::StartCollection>>(registry,
                                                                               "AmberValeStartCollections");
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::OnFeatureStart>>(registry,
                                                                              "AmberValeEmeraldSpinsIntro");
  RFKTask<LockSpinTask<&IAmberValeLockSpinPresenter::OnFeatureEnd>>(registry, "AmberValeEmeraldSpinsOutro");
  RFKTask<LockSpinTask<&IAmberValeLockSpinPresenter::RegisterTemporarilyUnregisteredReel>>(
      registry, "AmberValeEmeraldRegisterReels");
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::UpgradeEmeraldSymbols>>(
      registry, "AmberValeUpgradeEmeraldSymbols");
  RFKTask<AmberValeTogglePaytableButton>(registry, "AmberValeTogglePaytableButton",
                                         {RFKParameter<bool>("Value")});
  RFKTask<AmberValeToggleAverageBetGroupTask>(
      registry, "AmberValeToggleAverageBetGroup",
      {RFKParameter<bool>("Value"), RFKParameter<bool>("Include Jackpot")});
  RFKTask<AmberValeShowTallowByWildTask>(registry, "AmberValeShowTallowByWild");
  RFKTask<AmberValeHideTallowByWildTask>(registry, "AmberValeHideTallowByWild");
  RFKTask<AmberValePlayTallowByWinAnimation>(registry, "AmberValePlayTallowByAnimation",
                                             {RFKParameter<std::string>("AnimationName")});
  RFKTask<AmberValeShowCorbelinTask>(registry, "AmberValeShowCorbelinWild");
  RFKTask<AmberValeHideCorbelinTask>(registry, "AmberValeHideCorbelinWild");
  RFKTask<AmberValePlayCorbelinWinAnimation>(registry, "AmberValePlayCorBelinWinAnimation",
                                             {RFKParameter<std::string>("AnimationName")});
  RFKTask<AmberValeSlideCorbelinTask>(registry, "AmberValeSlideCorbelin");
  RFKTask<AmberValeShowSummaryTask>(registry, "AmberValeShowSummary",
                                    {RFKParameter<std::string>("Feature name"), RFKParameter<bool>("IsIntro"),
                                     RFKParameter<bool>("IsRespins"), RFKParameter<int>("Index")});
  RFKTask<AmberValeShowCumuliativeWinAmountTask>(registry, "AmberValeShowBonusCummulativeWinAmount");
  RFKTask<AmberValeUpdateJackpotStatusTask>(registry, "AmberValeUpdateJackpotStatus");
  RFKTask<AmberValeMiniGameIntrotask>(registry, "AmberValeUpdateMiniGameBeginAnalytics",
                                      {RFKParameter<std::string>("Feature name")});
  RFKTask<AmberValeMiniGameOutroTask>(registry, "AmberValeUpdateMiniGameEndAnalytics",
                                      {RFKParameter<std::string>("Feature name")});

  RFKTask<AmberValeUpdateSpinsCountTask>(registry, "AmberValeUpdateSpinsCount",
                                         {RFKParameter<std::string>("GameState")});
  RFKTask<AmberValeTogglerespinsCounterTask>(registry, "AmberValeTogglerespinsCounter",
                                             {RFKParameter<bool>("Value")});
  RFKTask<AmberValeRestoreSpinResultFromSavedTask>(registry, "AmberValeRestoreSpinResultFromSaved");

  RFKTask<AmberValeStopLoopingWinlinesAnimationTask>(registry, "AmberValeStopLoopingWinlinesAnimation");
  RFKTask<AmberValeAnimateAllSymbolsTask>(
      registry, "AmberValeAnimateAllSymbols",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<Utils::CoinFormat>("Coins Format"),
       RFKParameter<bool>("Fire And Forget")});
  RFKTask<AmberValeDisableToasterOnBetChangeTask>(
      registry, "AmberValeDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});
  RFKTask<AmberValeShowWinTierTask>(
      registry, "AmberValeShowWinTier",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("IsRespins"), RFKParameter<bool>("IsMilestone"),
       RFKParameter<bool>("Should not update balance box"), RFKParameter<bool>("Remove basegame win")});
}

int SlideCorbelinReelFor(const Core::Value& values, std::int64_t paytableSpins) {
  return AmberValeSlideCorbelinTask::ReelFor(values, paytableSpins);
}

}  // namespace Qor::Slots::AmberVale
