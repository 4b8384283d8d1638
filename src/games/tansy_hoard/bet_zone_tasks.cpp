// The tasks of the two bet zones: the unlock notification, the toaster and the analytics of a bet change.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/scarabs.h"
#include "games/tansy_hoard/tasks.h"
#include "host/game_events.h"
#include "slots/animation/executors.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Sequences::AbstractTask;

// Reports the current bet zone and how far its base bet lies above that of the first zone. With
// base bets of 100, 250 and 500, zone 2 is published as (2, 400).
class TNHPublishBetUpAnalyticsTask final : public AbstractTask {
 public:
  TNHPublishBetUpAnalyticsTask(IBetUpModel& betUp, const Modules::Games::PublishBetZoneUpdatedEvent* publish)
      : betUp(betUp), publish(publish) {}
  void Execute() override {
    const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
    const std::int32_t zone = betUp.GetCurrentBetZoneIndex();
    // The range check also rules out an empty list, so front() below has a zone to read.
    if (publish != nullptr && zone >= 0 && zone < Core::Count(zones)) {
      (*publish)(zone, Core::Saturate<std::int32_t>(zones[zone].BaseBet - zones.front().BaseBet));
    }
    // Reached whether or not anything was published, so a missing publisher or an unknown zone
    // does not hold up the task.
    Complete();
  }

 private:
  IBetUpModel& betUp;
  const Modules::Games::PublishBetZoneUpdatedEvent* publish;
};

class TNHSHowBetUpNotificationTask final : public AbstractTask {
 public:
  explicit TNHSHowBetUpNotificationTask(ITNHBetUpPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    // Both presenter calls are made in the same step, and the task completes without waiting for
    // anything they start.
    presenter.ActivateBetupFeature();
    presenter.UpdateLaunchStatus();
    Complete();
  }

 private:
  ITNHBetUpPresenter& presenter;
};

}  // namespace
}  // namespace Qor::Slots::TansyHoard

namespace Qor::Slots::Gleam777 {

using TansyHoard::ITNHWinLinesAnimationLooper;

// At the next change of bet, the toaster view takes the given value and the line loop stops.
class TNHDisableToasterOnBetChange final : public Sequences::AbstractTask {
 public:
  TNHDisableToasterOnBetChange(std::string viewId, std::string parameter, bool value, IBetModel& bets,
                               Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                               ITNHWinLinesAnimationLooper& looper)
      : viewId(std::move(viewId)),
        parameter(std::move(parameter)),
        value(value),
        bets(bets),
        views(views),
        looper(looper) {}
  void Execute() override {
    // Drops the listener of an earlier run, so executing the task twice before a bet change still
    // leaves one listener.
    once.Clear();
    // The listener clears its own scope first, which makes it act on one change only. It reads the
    // view id, parameter and value from the task's members, so the task has to live on after
    // Execute returns.
    bets.Updated.Add(&once, [this] {
      once.Clear();
      views.SetBool(viewId, parameter, value);
      looper.StopLooping({});
    });
    // Completes at once and does not wait for the bet to change; the listener stays behind.
    Complete();
  }

 private:
  std::string viewId;
  std::string parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  ITNHWinLinesAnimationLooper& looper;
  Core::Scope once{this};
};

}  // namespace Qor::Slots::Gleam777

namespace Qor::Slots::TansyHoard {

// Binds each task to the name it is registered under, which need not match what it runs:
// TNHResetProgressBarTask calls SetProgressBarState.
void RegisterBetZoneTasks(Core::TypeRegistry& registry) {
  using BetUp = ITNHBetUpPresenter;
  RFKTask<TNHSHowBetUpNotificationTask>(registry, "TNHSHowBetUpNotificationTask");
  RFKTask<CallTask<BetUp, &BetUp::SetProgressBarState>>(registry, "TNHResetProgressBarTask");
  RFKTask<TNHPublishBetUpAnalyticsTask>(registry, "TNHPublishBetUpAnalyticsTask");
  RFKTask<CallWithTask<BetUp, &BetUp::HideOrShowToaster>>(registry, "TNHSHowHideSlidingToasterTask",
                                                          {RFKParameter<bool>("Active")});
  RFKTask<NothingTask>(registry, "TNHToggleProgressBarTask", {RFKParameter<bool>("Active")});
  // The three parameters stand in the order of the constructor's first three arguments, so the two
  // lists have to change together.
  RFKTask<Gleam777::TNHDisableToasterOnBetChange>(
      registry, "TNHDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});
}

}  // namespace Qor::Slots::TansyHoard
