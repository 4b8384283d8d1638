// The raise-bet notification, which compares the bet with the walk's average bet.
#include "games/larkmere/notifications.h"

#include "core/timer.h"
#include "core/type_registry.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

void LMMetaGameNotifications::Describe(Core::TypeTable<LMMetaGameNotifications>& type) {
  using Self = LMMetaGameNotifications;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("metaGameNotificationsAnimations", &Self::metaGameNotificationsAnimations)
      .Field("notificationLifeTime", &Self::notificationLifeTime)
      .Field("avgBetText", &Self::avgBetText)
      .Field("placeholders", &Self::placeholders)
      .Field("redColor", &Self::redColor)
      .Field("greenColor", &Self::greenColor)
      .Field("bgImagesForNotification", &Self::bgImagesForNotification)
      .Field("notification", &Self::notification);
}

// Spin results and reel starts are followed from here on, but bet changes wait until
// SubscribeToBetUpdatedEvent is called. The event handlers rely on the references kept here.
void LMMetaGameNotifications::Init(ISpinDataProvider& provider, IBetModel& betModel,
                                   Reels::IReelsContainerPM& reels, Core::Container& game) {
  spinData = provider;
  bets = betModel;
  container = &game;
  provider.SpinDataUpdated.Add(this, &LMMetaGameNotifications::OnSpinDataUpdated);
  reels.Started.Add(this, &LMMetaGameNotifications::HideNotification);
  // The label's original text is the template: ShowNotification overwrites the label, so each
  // showing has to fill the markers from this copy.
  if (avgBetText) defaultString = avgBetText->text;
}

void LMMetaGameNotifications::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  // A missing result, or one without a progression map, leaves the last known average in place.
  if (result && result->GameSpecificValues[PROGRESSION_KEY].IsMap())
    averageBet = ReadInt(result->GameSpecificValues[PROGRESSION_KEY][AVERAGE_BET]);
}

void LMMetaGameNotifications::SubscribeToBetUpdatedEvent() {
  savedBet = bets->CurrentTotalBet();
  // std::exchange returns the old flag, so a repeated call refreshes savedBet but does not add the
  // handler twice.
  if (std::exchange(subscribed, true)) return;
  bets->Updated.Add(this, &LMMetaGameNotifications::OnBetUpdated);
}

void LMMetaGameNotifications::OnBetUpdated() {
  if (bets->CurrentTotalBet() == savedBet) return;
  savedBet = bets->CurrentTotalBet();
  // The intro plays if the notification is hidden; if it is up already, it goes straight to the
  // clip for the new bet.
  ShowNotification(notificationState == NotificationState::InActive);
}

void LMMetaGameNotifications::Tint() {
  for (const Core::Ref<Engine::Image>& image : bgImagesForNotification) {
    if (image) image->color = averageBet < bets->CurrentTotalBet() ? greenColor : redColor;
  }
}

void LMMetaGameNotifications::ShowNotification(bool isInit) {
  // The clamp keeps the step inside the five-entry picture table: step 7 becomes 4 and gives
  // picture 5, step 0 gives picture 6.
  const std::int64_t step = std::clamp<std::int64_t>(
      container->Resolve<ILMCollectionModel>().CurrentProgressionStatus()->Step, 0, 4);
  const std::int32_t picture = SpriteAssetIndexForCharacterPictures[static_cast<std::size_t>(step)];
  const std::string bonus =
      averageBet < 1 ? "" : "Bonus Bet  :  " + Utils::FormattingTools::FormatBMKC(averageBet);
  // The single-quoted marker takes the bonus text, which is empty for an average below 1, and the
  // double-quoted one takes the picture number.
  if (avgBetText)
    avgBetText->text =
        ReplaceText(ReplaceText(defaultString, "'X'", bonus), "\"X\"", std::to_string(picture));
  Tint();
  // Drops what an earlier showing left waiting, such as its hide timer or the Hidden clip, which
  // would otherwise cut this one short.
  later.Clear();
  if (notification && Core::HasIndex(placeholders, step) && placeholders[static_cast<std::size_t>(step)])
    notification->SetPosition(placeholders[static_cast<std::size_t>(step)]->Position());
  if (isInit) {
    Play("Raise_Bet_Notification_Intro");
    Core::After(0.2, {&later, [this] { ChangeState(); }});
  } else {
    ChangeState();
  }
  Core::After(notificationLifeTime, {&later, [this] { HideNotification(); }});
}

void LMMetaGameNotifications::ChangeState() {
  Tint();
  Play(bets->CurrentTotalBet() < averageBet ? "Raise_Bet_Notification_BelowAvgBet"
                                            : "Raise_Bet_Notification_AboveAvgBet");
  notificationState = NotificationState::Active;
}

void LMMetaGameNotifications::HideNotification() {
  // Reels start whether or not a notification is up; without this test the outro would play for a
  // hidden one.
  if (notificationState != NotificationState::Active) return;
  later.Clear();
  Play("Raise_Bet_Notification_Outro");
  notificationState = NotificationState::InActive;
  // Leaves the outro 1.5 seconds; a new showing in that time cancels this call through later.
  Core::After(1.5, {&later, [this] { Play("Raise_Bet_Notification_Hidden"); }});
}

void LMMetaGameNotifications::Play(const char* clip) {
  if (metaGameNotificationsAnimations) metaGameNotificationsAnimations->Play(clip);
}

namespace {

// Turns on the reaction to bet changes and completes at once, so the flow does not wait for a bet.
class LMShowMetaGameNotificationTask final : public Sequences::AbstractTask {
 public:
  explicit LMShowMetaGameNotificationTask(LMMetaGameNotifications& notifications)
      : notifications(notifications) {}
  void Execute() override {
    notifications.SubscribeToBetUpdatedEvent();
    Complete();
  }

 private:
  LMMetaGameNotifications& notifications;
};

}  // namespace

void RegisterNotifications(Core::TypeRegistry& registry) {
  registry.Add<LMMetaGameNotifications>();
  RFKTask<LMShowMetaGameNotificationTask>(registry, "LMSubscribeMetaNotifsToBetChange");
}

}  // namespace Qor::Slots::Larkmere
