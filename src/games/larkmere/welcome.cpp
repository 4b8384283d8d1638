/*
 * Shows and hides the welcome notification and fills the pay table with numbers from the server's
 * data. The notification is raised either directly by a task or through an animation event, and
 * hidden by a bet change, a spin request or the reels starting. Each of those triggers lives in
 * its own scope, which is how some of them come to work only once. The pay table writes its labels
 * a single time, on the first enabling at which the level data is present. Tasks and conditions at
 * the end expose the notification to sequences.
 */
#include "games/larkmere/welcome.h"

#include "core/format.h"
#include "core/type_registry.h"
#include "slots/providers/providers.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

void LMWelcomeNotification::Describe(Core::TypeTable<LMWelcomeNotification>& type) {
  type.Base<Component>()
      .Inject(&LMWelcomeNotification::Init)
      .Field("welcomeNotificationAnimator", &LMWelcomeNotification::welcomeNotificationAnimator);
}

// Sets up the ways in and out of the notification. The animation event lets a task raise it
// without holding a reference to this component.
void LMWelcomeNotification::Init(Reels::IReelsContainerPM& reels,
                                 Animation::IGenericAnimationEventModel& events, IBetModel& betModel,
                                 SpinRequestedSignal& spinRequested) {
  bets = betModel;
  spinRequested.Event.Add(&spinRequest, [this] {
    // The first spin request also ends this subscription, so later requests leave the notification
    // alone.
    spinRequest.Clear();
    HideNotification();
  });
  events.SubscribeToAnimationEvent(WelcomeNotificationTrigger, {this, [this] { ShowWelcomeNotification(); }});
  reels.Started.Add(&reelStarts, [this] { HideNotification(); });
}

// Clears both triggers before a new one is set, so that an entry or exit still pending cannot play
// against it.
void LMWelcomeNotification::ResetTriggers() {
  if (!welcomeNotificationAnimator) return;
  welcomeNotificationAnimator->ResetTrigger(TRIGGER_ENTRY);
  welcomeNotificationAnimator->ResetTrigger(TRIGGER_EXIT);
}

void LMWelcomeNotification::ShowWelcomeNotification() {
  // Showing twice in a row must leave a single bet subscription. Hiding clears the scope as well,
  // so every showing arms it anew.
  betChanges.Clear();
  bets->Updated.Add(&betChanges, [this] { HideNotification(); });
  ResetTriggers();
  if (welcomeNotificationAnimator) welcomeNotificationAnimator->SetTrigger(TRIGGER_ENTRY);
}

// After the first hide only a change of bet or the picker's opening hides it.
void LMWelcomeNotification::HideNotification() {
  betChanges.Clear();
  reelStarts.Clear();
  ResetTriggers();
  // Set on hiding and not on showing, so the flag also turns true when a spin hides a notification
  // that never appeared.
  isNotificationShown = true;
  if (welcomeNotificationAnimator) welcomeNotificationAnimator->SetTrigger(TRIGGER_EXIT);
}

// One row of labels; the pay table holds one such row for each step, with an entry for each level.
void DynamicTextsVO::Describe(Core::TypeTable<DynamicTextsVO>& type) {
  type.Field("dynamicTexts", &DynamicTextsVO::dynamicTexts);
}

void LMPayTableView::Describe(Core::TypeTable<LMPayTableView>& type) {
  using Self = LMPayTableView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("dynamicTextsDataStepBased", &Self::dynamicTextsDataStepBased)
      .Field("payLinesText", &Self::payLinesText)
      .Field("minFeatureFeeText", &Self::minFeatureFeeText)
      .Field("maxFeatureFeeText", &Self::maxFeatureFeeText)
      .Field("freeSpinCounts", &Self::freeSpinCounts);
}

void LMPayTableView::Init(ILMDynamicDataModel& dataModel, Bets::IBetUpModel& zones,
                          GameFeatures::Paytable::IPaylinesModel& lines) {
  data = dataModel;
  betUp = zones;
  paylines = lines;
}

// A label whose value the server did not send keeps its authored text, and each list stops at the shorter of
// its labels and its values.
void LMPayTableView::OnEnable() {
  // Being enabled before the level data has arrived does not use up the single fill: filled stays
  // false and the next enabling tries again. Once filled, the texts do not follow later changes.
  if (filled || !data || data->TotalLevelsCount() == 0) return;
  filled = true;
  if (payLinesText) payLinesText->text = std::to_string(paylines->Paylines().size());
  const std::vector<Bets::BetUpZoneConfig>& zones = betUp->BetUpZones();
  // The fee is what a zone's base bet adds to that of the first zone: base bets of 100 and 150
  // give 50. The maximum uses the fourth zone, hence the check for more than 3, and with fewer
  // zones the label is left as it is.
  if (minFeatureFeeText && zones.size() > 1)
    minFeatureFeeText->text = std::to_string(zones[1].BaseBet - zones[0].BaseBet);
  if (maxFeatureFeeText && zones.size() > 3)
    maxFeatureFeeText->text = std::to_string(zones[3].BaseBet - zones[0].BaseBet);
  for (std::size_t step = 0; step < dynamicTextsDataStepBased.size(); ++step) {
    // Steps count from 0 here, matching the position of the row in the list. A row of 3 labels
    // with 5 counts fills 3 and ignores the rest.
    const std::vector<std::int64_t> counts =
        data->GetProgressionDataForStep(static_cast<std::int64_t>(step)).FreeSpinsCount;
    const auto& labels = dynamicTextsDataStepBased[step].dynamicTexts;
    for (std::size_t level = 0; level < std::min(labels.size(), counts.size()); ++level) {
      if (labels[level]) labels[level]->text = std::to_string(counts[level]);
    }
  }
  // The scatter counts may be absent altogether, in which case these labels are not touched. A
  // count of 10 reads "10 free spins".
  if (const auto& scatter = data->ScatterFreeSpinCounts()) {
    for (std::size_t index = 0; index < std::min(freeSpinCounts.size(), scatter->size()); ++index) {
      if (freeSpinCounts[index])
        freeSpinCounts[index]->text = Core::Format("{0} free spins", (*scatter)[index]);
    }
  }
}

namespace {

// Raises the welcome only at a coin value of the fourth zone; with fewer zones there is none to reach.
class LMNotifyWelcomeNotificationDismissedTask final : public Sequences::AbstractTask {
 public:
  LMNotifyWelcomeNotificationDismissedTask(IBetModel& bets, Bets::IBetUpModel& betUp,
                                           Animation::IGenericAnimationEventModel& events)
      : bets(bets), betUp(betUp), events(events) {}
  void Execute() override {
    const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
    // The size is tested before the fourth zone is read, and its multipliers before the first of
    // them is. A coin value equal to that multiplier is already enough.
    if (zones.size() > 3 && !zones[3].BetMultipliers.empty() &&
        bets.CurrentCoinValue() >= zones[3].BetMultipliers[0])
      events.NotifyAnimationEvent(LMWelcomeNotification::WelcomeNotificationTrigger);
    Complete();
  }

 private:
  IBetModel& bets;
  Bets::IBetUpModel& betUp;
  Animation::IGenericAnimationEventModel& events;
};

// Calls the notification directly, with no condition on the bet, and completes without waiting for
// its animation or its hiding.
class LMShowWelcomeNotificationTask final : public Sequences::AbstractTask {
 public:
  explicit LMShowWelcomeNotificationTask(ILMWelcomeNotification& welcome) : welcome(welcome) {}
  void Execute() override {
    welcome.ShowWelcomeNotification();
    Complete();
  }

 private:
  ILMWelcomeNotification& welcome;
};

class LMIsNotificationShownCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsNotificationShownCondition(ILMWelcomeNotification& welcome) : welcome(welcome) {}
  bool isMet() override { return welcome.IsNotificationShown(); }

 private:
  ILMWelcomeNotification& welcome;
};

// True as long as no spin result is held, which lets a flow tell a fresh start from one that
// resumes with a result.
class LMIsCurrentSpinResultNullCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsCurrentSpinResultNullCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return !spinData.CurrentSpinResult(); }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace

void RegisterWelcome(Core::TypeRegistry& registry) {
  registry.Add<LMWelcomeNotification, DynamicTextsVO, LMPayTableView>();
  RFKTask<LMNotifyWelcomeNotificationDismissedTask>(registry, "LMNotifyWelcomeNotificationDismissedTask");
  RFKTask<LMShowWelcomeNotificationTask>(registry, "LMShowWelcomeNotificationTask");
  RFKCondition<LMIsNotificationShownCondition>(registry, "LMIsNotificationShownCondition");
  RFKCondition<LMIsCurrentSpinResultNullCondition>(registry, "LMIsCurrentSpinResultNullCondition");
}

}  // namespace Qor::Slots::Larkmere
