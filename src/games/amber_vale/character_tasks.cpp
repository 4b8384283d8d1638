// The tasks of Amber Vale's characters, summaries and feature analytics.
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

// Tasks of the characters.

class AmberValeShowTallowByWildTask final : public AbstractTask {
 public:
  // The references are kept for the life of the task, so the presenter, view and path have to
  // outlive it.
  AmberValeShowTallowByWildTask(AmberValeJackpotPresenter& jackpots, TallowbyWildView& view,
                                IAmberValeEmeraldBrickPathModel& path)
      : jackpots(jackpots), view(view), path(path) {}
  // Clears the jackpot display away before the figure appears. Neither the view's show nor the
  // path's fade is waited for, so the next task starts while both may still be running.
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
  // The jackpot display is switched back first, and the task then lasts until the view reports
  // that it has hidden. A view that never calls back would hold up the sequence.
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
  // Hands the trigger over exactly as the sequence gave it and completes at once, so a step that
  // must follow the animation needs a wait of its own.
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
  // The figure appears only after a delay of 1, which leaves the jackpot display time to go. The
  // task completes right after asking for the figure, without waiting for its entrance.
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
  // Unlike its counterpart for Tallowby, this does not wait for the figure to be gone.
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
  // An empty name falls back to "TriggerWin". Within the initialiser, trigger means the parameter,
  // which hides the member of the same name.
  AmberValePlayCorbelinWinAnimation(std::string trigger, AmberValeCorbelinPresenter& corbelin)
      : trigger(trigger.empty() ? "TriggerWin" : std::move(trigger)), corbelin(corbelin) {}

 private:
  void Wait() override {
    // Only "TriggerStop" holds the sequence until the presenter calls back. Every other trigger is
    // sent with an empty callback and the task ends at once, so the animation plays alongside the
    // next steps.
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

  // Works out a reel counted from 0. It is static and takes plain values so that
  // SlideCorbelinReelFor can use the same rule without building a task.
  static int ReelFor(const Core::Value& values, std::int64_t paytableSpins) {
    // The reply's own wild reel wins over any count of spins. It is counted from 1, so a value of
    // 3 means reel 2 here.
    if (const auto wild = values["wildReels"].TryInt64()) return static_cast<int>(*wild) - 1;
    const std::int64_t spins = values["corbelinspins"].TryInt64().value_or(paytableSpins);
    // The reels repeat every five spins: 1 gives reel 0, 7 gives reel 1, and 5 or 10 gives reel 4.
    // The multiples of five need their own case because the remainder 0 less one would be -1.
    return spins % 5 == 0 ? 4 : static_cast<int>(spins % 5) - 1;
  }

 private:
  void Wait() override {
    // Without a paytable the fallback count is 0, which ReelFor turns into reel 4.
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
  // Shows one of two screens, the intro or the win, and hands each the same callback, so the task
  // lasts until that screen is done. One path completes directly because it shows nothing.
  void Wait() override {
    const Core::Action<> done{&run, [this] { Complete(); }};
    std::int64_t count = counter.GetTotalSpins();
    const Core::Value& values = Values(spins);
    if (isIntro) {
      const Core::Value& road = values["brickRoadValues"];
      // The bet shown is the average coin value times the number of paylines, so 200 on 50 lines
      // gives 10000 before formatting. A reply without the average gives 0.
      const std::int64_t average = road["averageCoinValueForFeature"].TryInt64().value_or(0);
      const std::string bet =
          AmberValeTokensFormatter::FormatBMKC(static_cast<double>(average * bar.paylinesCount));
      const std::int64_t level = road["brickRoadCompletionTimes"].TryInt64().value_or(0);
      const std::string next = spins.NextGameState();
      // The intro of the emerald lock and spin takes only the bet, so it leaves before the
      // feature, level and spins are worked out.
      if (next == EMERALD_LOCK_SPIN_GAME_STATE) return summary.Show(bet, done);
      // These numbers tell the summary which character feature comes next; -1 stands for a state
      // that is none of the three.
      const int feature = next == TALLOWBY_STATE   ? 0
                          : next == CORBELIN_STATE ? 1
                          : next == MAJOR_STATE    ? 2
                                                   : -1;
      // Takes the larger of the counter and the reply's number. With the counter at 0 and 8 spins
      // in the reply, the intro shows 8.
      const std::string total = std::to_string(std::max<std::int64_t>(count, FeatureSpins(values, next)));
      // The level is shown counted from 1, so two completed roads read as level 3.
      return summary.Show(feature, std::to_string(level + 1), total, bet, done);
    }
    std::int64_t win = 0;
    if (isRespins) {
      const std::string state = spins.GameState();
      // A respins summary outside both lock-and-spin states has no total to show, and completing
      // here keeps the sequence from stalling.
      if (state != LOCK_SPIN_GAME_STATE && state != EMERALD_LOCK_SPIN_GAME_STATE) return Complete();
      win = values[state == LOCK_SPIN_GAME_STATE ? "respinsTotalWin" : "emeraldspinsTotalWin"]
                .TryInt64()
                .value_or(0);
      // The lock and spin keeps its own count of respins, which replaces the spin counter's total
      // read above.
      count = lockSpin.TotalRespins();
    } else {
      // The character features take their win from the running total and keep the spin counter's
      // count.
      win = values["runningTotalWin"].TryInt64().value_or(0);
    }
    popup.ShowFeatureWinPopup(index, win, count, done);
  }

  // Each feature has its own key in the reply. An unknown state or a missing key gives 0, which
  // leaves the counter's number to stand in the caller's comparison.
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
  // A reply without a running total makes the box show 0 rather than skipping the update.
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
  // Gathers the jackpot figures from the presenter, the lock and spin and the model into one
  // event. With no publisher the event is left out, but the rest of the task still runs.
  void Execute() override {
    if (publish != nullptr) {
      (*publish)(3, presenter.GetJackpotQualifiedStatus(), lockSpin.GetJackpotWinData(),
                 lockSpin.GetTotalJackpotWinAmount(), model.GetSeedValuesForAnalytics(),
                 model.GetCurrentJackpotValues(), model.GetJackpotMinimumBetValues());
    }
    // Cleared only after publishing, since the event reads this data, and cleared even without a
    // publisher so that these wins do not turn up in a later report.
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
    // The event is optional; without it the task just completes.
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

  // Reports the end of a feature in up to three events: the count of spins, the win, and a
  // milestone. Each publisher may be null independently of the others.
  void Execute() override {
    // Without a spin result the state is empty, which leads to the spin counter and the running
    // total below.
    const std::string state = spins.CurrentSpinResult() ? spins.GameState() : "";
    const Core::Value& values = Values(spins);
    const bool lockSpinState = state == LOCK_SPIN_GAME_STATE || state == EMERALD_LOCK_SPIN_GAME_STATE;
    // Both lock-and-spin states count respins, and any other state counts the feature's spins.
    const std::int64_t count = lockSpinState ? lockSpin.TotalRespins() : counter.GetTotalSpins();
    if (extra != nullptr) (*extra)(feature, Core::Saturate<std::int32_t>(count));
    const char* key = state == LOCK_SPIN_GAME_STATE           ? "respinsTotalWin"
                      : state == EMERALD_LOCK_SPIN_GAME_STATE ? "emeraldspinsTotalWin"
                                                              : "runningTotalWin";
    // Tests for the key rather than for a win above 0, so a feature that won nothing is still
    // reported as ended, while a reply without the key reports no end at all.
    if (values.Contains(key)) {
      const std::int64_t win = values[key].TryInt64().value_or(0);
      if (ended != nullptr) (*ended)(feature, win, bets.CurrentTotalBet());
      // The plain lock and spin is the one state that reports no milestone; the emerald one does.
      if (state != LOCK_SPIN_GAME_STATE) Milestone(win);
    }
    Complete();
  }

 private:
  void Milestone(std::int64_t win) {
    // A reference to the record that the collections hold, so the multiplier set below remains
    // there after this task, whether or not there is a milestone publisher.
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
  // The jackpot display and the average bet group take turns: a true value hides the first and
  // shows the second. Without includeJackpot only the group changes, and a view that has no group
  // is passed over.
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
  // A null paytable is accepted, and the sequence then continues with nothing changed.
  void Execute() override {
    if (paytable) paytable->TogglePaytableClickArea(value);
    Complete();
  }

 private:
  bool value;
  AmberValePaytableView* paytable;
};

}  // namespace

// Sequences know the tasks by the strings given here, several of which differ from the class
// names, so a string's spelling has to stay even where it looks odd. The listed parameters line
// up, in order, with the leading constructor arguments, and the services follow them.
void RegisterCharacterTasks(Core::TypeRegistry& registry) {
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
  // The four parameters fill featureName, isIntro, isRespins and index in that order. Swapping the
  // two flags would still compile but would pick the wrong screen.
  RFKTask<AmberValeShowSummaryTask>(registry, "AmberValeShowSummary",
                                    {RFKParameter<std::string>("Feature name"), RFKParameter<bool>("IsIntro"),
                                     RFKParameter<bool>("IsRespins"), RFKParameter<int>("Index")});
  RFKTask<AmberValeShowCumuliativeWinAmountTask>(registry, "AmberValeShowBonusCummulativeWinAmount");
  RFKTask<AmberValeUpdateJackpotStatusTask>(registry, "AmberValeUpdateJackpotStatus");
  RFKTask<AmberValeMiniGameIntrotask>(registry, "AmberValeUpdateMiniGameBeginAnalytics",
                                      {RFKParameter<std::string>("Feature name")});
  RFKTask<AmberValeMiniGameOutroTask>(registry, "AmberValeUpdateMiniGameEndAnalytics",
                                      {RFKParameter<std::string>("Feature name")});
}

// Makes the reel rule reachable from outside, as the task class itself is local to this unit.
int SlideCorbelinReelFor(const Core::Value& values, std::int64_t paytableSpins) {
  return AmberValeSlideCorbelinTask::ReelFor(values, paytableSpins);
}

}  // namespace Qor::Slots::AmberVale
