/*
 * Drives the tournament's lobby widget: a card with three leaderboard rows around the player, the
 * prize pool, and a banner that shows queued notices one at a time. Each ranks update is compared
 * with remembered values, and a difference worth announcing becomes a notice in the banner's
 * queue. Adding a notice, finishing one or showing the tab each try to take the next from that
 * queue. Views receive their presenters in Init, register with them in OnStart and dispose of them
 * in OnDestroy. The Hidden flag mutes the widget while the popup opened from it is up.
 */
#include "app/prize_sprint/prize_sprint_widget.h"

#include <array>

#include "app/gilded_engine/math_util.h"
#include "core/format.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "plinth/scene_helpers/state_notifiers.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Modules::PrizeSprint {
namespace {

using Plinth::QorLog;
using Plinth::Utils::CoinFormat;
using Plinth::Utils::DecimalAmount;
using Plinth::Utils::FormattingTools::FormatCoins;

// The ids under which the user model records finished tutorials. A changed string no longer
// matches what a player has completed, so that tip would be offered again.
constexpr char kStartTutorial[] = "prizeSprintStart";
constexpr char kEndOfEventTutorial[] = "prizeSprintEndOfEvent";
constexpr char kPromotionTutorial[] = "prizeSprintPromotion";
constexpr char kDemotionTutorial[] = "prizeSprintDemotion";

}  // namespace

// Notices: the presenter

void NotificationPresenter::RegisterView(NotificationView& registered) {
  Presenter::RegisterView(registered);
  // The stored tier is loaded before the subscription, so the first update is compared with what
  // was last saved and a rise since then is still announced.
  LoadTier();
  service.OnDataUpdate.Add(this, &NotificationPresenter::OnDataUpdated);
  interval = Core::Every(1, {this, &NotificationPresenter::DetectEndSoon}, Core::Clock::Real);
}

void NotificationPresenter::Dispose() {
  service.OnDataUpdate.Remove(this, &NotificationPresenter::OnDataUpdated);
  interval.Cancel();
}

void NotificationPresenter::LoadTier() {
  // Text that names no tier falls back to Unknown, which DetectNewStatus treats as no basis for an
  // announcement. The "True" below must match the spelling that method writes.
  trophyTier = Core::ParseEnum<TrophyTier>(preferences.GetString(TierKey)).value_or(TrophyTier::Unknown);
  trophyPlus = preferences.GetString(PlusKey) == "True";
}

void NotificationPresenter::OnDataUpdated(DataModelPtr data) {
  if (!data) return;
  // Zero asks DetectRewardsUpdate to read the total from the service's last data.
  DetectRewardsUpdate(0);
  DetectNewLeader(data->RankedUsers());
  DetectNewStatus(*data);
}

// Announces the prize pool when it passes a threshold. A pass with -1 as the old or new amount
// compares nothing and just stores the amount. The threshold list must not be empty, since its
// last entry is read; trimming starts only above 20 entries, so it never empties the list.
void NotificationPresenter::DetectRewardsUpdate(std::int64_t amount) {
  if (amount == 0 && service.LastFetchedData()) amount = service.LastFetchedData()->TotalRewards();
  if (amount != lastTotalRewards && amount != -1 && lastTotalRewards != -1) {
    // Past the last threshold by a full increment, the list grows by the highest multiple reached.
    // With an increment of 1000, a last threshold of 5000 and an amount of 7300, 7000 is added and
    // 6000 is skipped. The remembered total is then set to 6999, so that the loop below sees 7000
    // as just crossed and 5000 as long passed.
    if (amount >= rewardsThresholds.back() + rewardsThresholdIncrement) {
      const std::int64_t threshold = amount / rewardsThresholdIncrement * rewardsThresholdIncrement;
      rewardsThresholds.push_back(threshold);
      if (rewardsThresholds.size() > 20) rewardsThresholds.erase(rewardsThresholds.begin());
      lastTotalRewards = threshold - 1;
    }
    // The first threshold above the remembered total and not above the new one is announced, and
    // the break limits an update to a single notice however many were crossed.
    for (const std::int64_t threshold : rewardsThresholds) {
      if (amount < threshold || lastTotalRewards >= threshold) continue;
      const std::string text = threshold > 9'999'999'999
                                   ? GildedEngine::MathUtil::AbbreviateNumber(threshold, 1)
                                   : ThousandsText(threshold);
      if (view) view->AddRewardPoolNotification(text);
      break;
    }
  }
  lastTotalRewards = amount;
}

// Takes the first entry as the leader. The first list just fills in the remembered id, and a
// leader without points is remembered but not announced. The id is stored with or without a view,
// so a change missed in that time is not announced later.
void NotificationPresenter::DetectNewLeader(const std::vector<RankedUserDataModel>& users) {
  if (users.empty()) return;
  const RankedUserDataModel& leader = users.front();
  if (!lastPlayerId.empty() && !leader.UserId.empty() && leader.UserId != lastPlayerId && leader.Score > 0 &&
      view) {
    view->AddNewLeaderNotification(leader.Nickname, leader.Score);
  }
  lastPlayerId = leader.UserId;
}

// A rise is announced; a fall is only remembered.
void NotificationPresenter::DetectNewStatus(const IPrizeSprintDataModel& data) {
  if (data.GetTrophyTier() == trophyTier && data.TrophyPlus() == trophyPlus) return;
  // A tier that was or is Unknown cannot be called a rise, so such a change is saved silently.
  const bool known = data.GetTrophyTier() != TrophyTier::Unknown && trophyTier != TrophyTier::Unknown;
  // The tier's enum order decides first and the plus counts only within the same tier: gaining a
  // plus is a rise, and so is moving from a lower tier with a plus to a higher one without.
  const bool higher = data.GetTrophyTier() > trophyTier ||
                      (data.GetTrophyTier() == trophyTier && data.TrophyPlus() && !trophyPlus);
  if (known && higher && view) view->AddNewStatusNotification(data.GetTrophyTier(), data.TrophyPlus());
  trophyTier = data.GetTrophyTier();
  trophyPlus = data.TrophyPlus();
  // Saved at once, so that the same rise is not announced again after a restart.
  preferences.SetString(TierKey, Core::EnumName(trophyTier));
  preferences.SetString(PlusKey, trophyPlus ? "True" : "False");
  preferences.Save();
}

// Runs every second and announces the end when the seconds left equal one of the trigger times.
// Comparing with the previous reading keeps two ticks within the same second from announcing
// twice. An active service whose data is in any state but Started is skipped, and the last reading
// then stays as it was.
void NotificationPresenter::DetectEndSoon() {
  const DataModelPtr data = service.LastFetchedData();
  if (service.IsActive() && data && data->Status() != PrizeSprintStatus::Started) return;
  const double seconds = (service.EndTime() - service.CurrentTime()).TotalSeconds();
  const std::int64_t remaining = Core::Saturate<std::int64_t>(seconds);
  if (remaining != lastSecondsRemaining && remaining != -1 && lastSecondsRemaining != -1) {
    for (const std::int64_t trigger : endingSoonTriggerTime) {
      if (trigger != remaining) continue;
      std::string text;
      if (remaining >= SecsInHours) {
        text = std::to_string(remaining / SecsInHours) + " hour" + (trigger > 7199 ? "s" : "");
      }
      // Despite its name this holds the seconds left over after whole hours. With 3600 and 60 as
      // the two divisors, 5400 gives 1800 here and the text "1 hour 30 minutes", while 7200 leaves
      // 0 and gives "2 hours".
      const std::int64_t minutes = trigger % SecsInHours;
      if (trigger >= SecsInHours && minutes > 59) text += " ";
      if (minutes > 59)
        text += std::to_string(minutes / MinsInHours) + " minute" + (minutes > 119 ? "s" : "");
      if (view) view->AddEndingSoonNotification(text);
    }
  }
  lastSecondsRemaining = remaining;
}

// Notices: the banner

void NotificationView::Describe(Core::TypeTable<NotificationView>& type) {
  using Self = NotificationView;
  type.Inject(&Self::Init)
      .Field("animator", &Self::animator)
      .Field("text1", &Self::text1)
      .Field("text2", &Self::text2)
      .Field("text3", &Self::text3)
      .Field("chip", &Self::chip)
      .Field("showNotificationState", &Self::showNotificationState)
      .Field("newLeader", &Self::newLeader)
      .Field("newLeaderUnits", &Self::newLeaderUnits)
      .Field("endingSoon", &Self::endingSoon)
      .Field("endingSoonPart2", &Self::endingSoonPart2)
      .Field("rewardPool", &Self::rewardPool)
      .Field("rewardPoolPart2", &Self::rewardPoolPart2)
      .Field("newStatus", &Self::newStatus)
      .Field("newStatusPart2", &Self::newStatusPart2)
      .Field("collect", &Self::collect)
      .Field("collectPart2", &Self::collectPart2)
      .Field("collectPart3", &Self::collectPart3);
}

void NotificationView::Init(Core::Own<UI::Presenter<NotificationView>> made) {
  presenter = std::move(made);
}

void NotificationView::OnStart() {
  if (presenter) presenter->RegisterView(*this);
}

void NotificationView::OnDestroy() {
  if (presenter) presenter->Dispose();
}

// The notice is queued before the event is raised, because the widget's handler may show it
// straight from that call.
void NotificationView::Add(Notification notification) {
  notifications.push_back(std::move(notification));
  NotificationAdded.Raise();
}

void NotificationView::AddNewLeaderNotification(const std::string& leader, std::int64_t points) {
  Add({newLeader, leader, ThousandsText(points) + " " + newLeaderUnits, false, NotificationType::NewLeader});
}

void NotificationView::AddEndingSoonNotification(const std::string& displayTime) {
  Add({endingSoon, endingSoonPart2, displayTime, false, NotificationType::EndingSoon});
}

void NotificationView::AddRewardPoolNotification(const std::string& rewardsAmountText) {
  // The prize pool is the one notice that shows the chip beside its text.
  Add({rewardPool, rewardPoolPart2, rewardsAmountText, true, NotificationType::RewardPool});
}

void NotificationView::AddNewStatusNotification(TrophyTier trophyTier, bool plus) {
  Add({newStatus, newStatusPart2, TierTitle(trophyTier, plus), false, NotificationType::NewStatus});
}

// None in the first seconds after the app starts, nor soon after the last was taken away.
void NotificationView::AddCollectNotification() {
  if (Core::Runtime::Current().RealSeconds() - lastCollectNotificationRemovalTime <= kCollectPause) return;
  Add({collect, collectPart2, collectPart3, false, NotificationType::Collect});
}

// Removes waiting notices of one type; a notice already on the banner has left the queue and
// stays. For Collect the time is noted even if none was waiting, which starts the pause that
// AddCollectNotification checks.
void NotificationView::RemovePendingNotification(NotificationType type) {
  if (type == NotificationType::Collect)
    lastCollectNotificationRemovalTime = Core::Runtime::Current().RealSeconds();
  std::erase_if(notifications,
                [type](const Notification& notification) { return notification.Type == type; });
}

// Shows the oldest notice, unless another is still on the banner. A call that comes too early
// leaves the queue untouched, so callers may try at any time and the notice waits for a later
// call.
void NotificationView::ShowNotification() {
  if (notifications.empty() || showingNotification || !IsAlive() || !animator) return;
  // Copied, since pop_front destroys the queue's own element and the texts are still needed below.
  const Notification next = notifications.front();
  notifications.pop_front();
  if (text1) text1->text = next.Text1;
  if (text2) {
    // A leader's name comes from another player.
    text2->richText = false;
    text2->text = next.Text2;
  }
  if (text3) text3->text = next.Text3;
  SetShown(chip, next.ChipVisible);
  showingNotification = true;
  // Subscribed before Play, so that a state entered during that call is not missed.
  if (auto* notifier = animator->Behaviour<Plinth::Animation::NotifyOnEnterState>()) {
    shownSubscription = notifier->StateEntered.Add(this, [this](const Engine::StateInfo&) { OnShown(); });
  }
  animator->Play(showNotificationState);
}

// The flag is cleared and the subscription cancelled before the event is raised, because the
// widget answers it by calling ShowNotification again. With the flag still set that call would
// return at once, and a later Cancel would drop the subscription just made for the next notice.
void NotificationView::OnShown() {
  showingNotification = false;
  shownSubscription.Cancel();
  NotificationShown.Raise();
}

// The widget's presenter

void WidgetPresenter::RegisterView(WidgetView& registered) {
  Presenter::RegisterView(registered);
  service.OnPopupClosed.Add(this, &WidgetPresenter::OnPopupClosed);
  navigation.LocationChanged.Add(this, &WidgetPresenter::OnLocationChanged);
  service.OnAllRewardsCollected.Add(this, [this] {
    if (view) view->OnAllRewardsCollected();
  });
  if (service.IsFTUE()) ShowStartFtue();
}

void WidgetPresenter::Dispose() {
  // Removal is by owner, which also covers the handler added as a lambda, for which there is no
  // method to name.
  service.OnPopupClosed.RemoveAll(this);
  navigation.LocationChanged.RemoveAll(this);
  service.OnAllRewardsCollected.RemoveAll(this);
}

// Shows the first tip immediately and marks it complete at once, unlike CheckTutorials, which
// queues the same tip and marks it when it appears.
void WidgetPresenter::ShowStartFtue() {
  if (user.IsFTUEComplete(kStartTutorial) || !view) return;
  view->SetActiveTabArrow(true);
  hostNotifications.ShowNotification(view->FtueStartNotificationKey(),
                                     HostNotifications::HostNotificationType::FTUE,
                                     {.BlockTouches = true, .AutoClose = false});
  user.CompleteFTUE(kStartTutorial);
}

void WidgetPresenter::OnPopupClosed() {
  if (!view) return;
  // Cleared first, so that the widget responds to the HUD's show and hide requests again.
  view->Hidden = false;
  view->TriggerToggleAnim();
  view->StartTimerToHide();
}

// The card opened on one screen does not follow the player to the next.
void WidgetPresenter::OnLocationChanged(const std::string& origin, const std::string& destination) {
  if (view && origin != destination) view->Minimize();
  if (destination == "DASHBOARD") CheckTutorials();
}

void WidgetPresenter::CheckTutorials() {
  // Read once and kept, because the service measures the change from the previous call and a
  // second call would compare with this one.
  const std::int32_t change = service.GetTierChange();
  if (!view) return;
  using HostNotifications::PendingNotification;
  // Each tutorial is completed from OnShown, not when queued, so a tip that never got to appear is
  // still due on the next visit to the dashboard.
  if (!user.IsFTUEComplete(kStartTutorial)) {
    view->SetActiveTabArrow(true);
    hostNotifications.AddPendingNotification(
        {.Condition = view->FtueStartNotificationKey(),
         .FTUEId = kStartTutorial,
         .OnShown = {this, [this] { user.CompleteFTUE(kStartTutorial); }}});
  }
  if (!service.CurrentResults().empty() && !user.IsFTUEComplete(kEndOfEventTutorial)) {
    hostNotifications.AddPendingNotification({.Condition = view->FtueEndOfEventNotificationKey(),
                                              .FTUEId = kEndOfEventTutorial,
                                              .OnShown = {this, [this] {
                                                            // The view is checked again because this runs when
                                                            // the tip appears, by which time the widget may be
                                                            // gone.
                                                            if (view) view->SetActiveMoreArrow(true);
                                                            user.CompleteFTUE(kEndOfEventTutorial);
                                                          }}});
  }
  const DataModelPtr data = service.LastFetchedData();
  const std::string tierName =
      data ? Core::Format("{0}{1}", Core::EnumName(data->GetTrophyTier()), data->TrophyPlus() ? "+" : "")
           : "";
  // The tutorial id is captured as a pointer in a callback that can outlive this method, which
  // works because the ids are constants with static lifetime.
  const auto queueTierTip = [&](const std::string& key, const char* tutorial) {
    if (user.IsFTUEComplete(tutorial)) return;
    hostNotifications.AddPendingNotification(
        {.Condition = key,
         .FTUEId = tutorial,
         .Args = {Core::Value(tierName)},
         .OnShown = {this, [this, tutorial] { user.CompleteFTUE(tutorial); }}});
  };
  if (change > 0) queueTierTip(view->FtuePromotionNotificationKey(), kPromotionTutorial);
  if (change < 0) queueTierTip(view->FtueDemotionNotificationKey(), kDemotionTutorial);
}

// A row

void WidgetItemView::Describe(Core::TypeTable<WidgetItemView>& type) {
  using Self = WidgetItemView;
  type.Field("rankText", &Self::rankText)
      .Field("profileImage", &Self::profileImage)
      .Field("pointsText", &Self::pointsText)
      .Field("defaultProfileTexture", &Self::defaultProfileTexture)
      .Field("animator", &Self::animator)
      .Field("darkBackground", &Self::darkBackground)
      .Field("updateStateName", &Self::updateStateName)
      .Field("noRankText", &Self::noRankText)
      .Method("SetView", &Self::SetView);
}

// Stores the new values and decides how they appear. A row that is active and already held a
// player plays the update animation when its player or rank changes. Moving from rank 5 to 4
// animates, while a gain in points at the same rank is written directly.
void WidgetItemView::Set(const std::string& newUserId, std::int32_t newRank, std::int64_t newPoints,
                         bool golden, const Core::Own<Engine::Sprite>& picture) {
  // These three comparisons need the old values, so they come before the fields are overwritten.
  const bool held = GetNode().ActiveInHierarchy() && !userId.empty();
  const bool sameUser = newUserId == userId;
  const bool sameRank = newRank == rank;
  userId = newUserId;
  rank = newRank;
  points = newPoints;
  goldenCard = golden;
  texture = picture;
  if (!held || !animator) return SetView();
  if (sameUser && sameRank) return SetView();
  // SetView is not called on this path, so the old texts stay until it is called through the name
  // registered in Describe.
  animator->Play(updateStateName);
}

void WidgetItemView::SetView() {
  SetShown(darkBackground, !goldenCard);
  // A player without points gets the no-rank text, whatever position the list gives.
  if (rankText) rankText->text = points < 1 ? noRankText : std::to_string(rank);
  // Most polls leave a row's points as they were.
  if (pointsText && (points != shownPoints || pointsText->text.empty())) {
    pointsText->text = FormatCoins(points, CoinFormat::B_M, DecimalAmount::DoubleZero);
    shownPoints = points;
  }
  if (profileImage) profileImage->sprite = texture ? texture : defaultProfileTexture;
}

// The widget

void WidgetView::Describe(Core::TypeTable<WidgetView>& type) {
  // The strings are the names the type table knows. The four tutorial keys are registered with a
  // capital letter, unlike their members, so the two spellings have to be kept apart when
  // renaming.
  type.Inject(&Self::Init)
      .Field("tabArrow", &Self::tabArrow)
      .Field("moreArrow", &Self::moreArrow)
      .Field("tabNotificationIcon", &Self::tabNotificationIcon)
      .Field("moreNotificationIcon", &Self::moreNotificationIcon)
      .Field("animator", &Self::animator)
      .Field("showTabTrigger", &Self::showTabTrigger)
      .Field("hideAllTrigger", &Self::hideAllTrigger)
      .Field("toggleTrigger", &Self::toggleTrigger)
      .Field("jiggleTrigger", &Self::jiggleTrigger)
      .Field("stateToJiggle", &Self::stateToJiggle)
      .Field("idleState", &Self::idleState)
      .Field("idleStateName", &Self::idleStateName)
      .Field("loading", &Self::loading)
      .Field("startingSoon", &Self::startingSoon)
      .Field("items", &Self::items)
      .Field("rewardPoolText", &Self::rewardPoolText)
      .Field("notificationView", &Self::notificationView)
      .Field("timer", &Self::timer)
      .Field("trophy", &Self::trophy)
      .Field("popupName", &Self::popupName)
      .Field("timeToCloseInMs", &Self::timeToCloseInMs)
      .Field("autoDestroy", &Self::autoDestroy)
      .Field("FtueStartNotificationKey", &Self::ftueStartNotificationKey)
      .Field("FtueEndOfEventNotificationKey", &Self::ftueEndOfEventNotificationKey)
      .Field("FtuePromotionNotificationKey", &Self::ftuePromotionNotificationKey)
      .Field("FtueDemotionNotificationKey", &Self::ftueDemotionNotificationKey)
      .Method("ToggleClick", &Self::ToggleClick)
      .Method("OnMoreClick", &Self::OnMoreClick);
}

// Has to run before OnStart, which uses the presenters and the HUD without checking them.
void WidgetView::Init(Core::Own<UI::Presenter<IPrizeSprintView>> sprintPresenter,
                      Core::Own<UI::Presenter<WidgetView>> ownPresenter, Hud::IHudController& hudController,
                      BrightwellUsers::IBrightwellUser& userModel,
                      Plinth::ScreenManagement::IPopupService& popupService, Core::SignalBus& signalBus,
                      Navigation::INavigationService& navigationService) {
  prizeSprintPresenter = std::move(sprintPresenter);
  widgetPresenter = std::move(ownPresenter);
  hud = hudController;
  user = userModel;
  popups = popupService;
  bus = signalBus;
  navigation = navigationService;
}

void WidgetView::OnStart() {
  // The arrows are reset before the presenters register, because the widget's presenter may start
  // the first tutorial during registration and turn the tab arrow on.
  SetActiveTabArrow(false);
  SetActiveMoreArrow(false);
  HideNotificationIcons();
  if (notificationView) {
    notificationView->NotificationShown.Add(this, &Self::ShowNotificationIfWidgetVisible);
    notificationView->NotificationAdded.Add(this, &Self::ShowNotificationIfWidgetVisible);
  }
  if (animator) {
    if (auto* notifier = animator->Behaviour<Plinth::Animation::NotifyOnEnterState>()) {
      notifier->StateEntered.Add(this, &Self::AutoDestroyIfNeeded);
    }
  }
  trophy.Hide();
  prizeSprintPresenter->RegisterView(*this);
  widgetPresenter->RegisterView(*this);
  hud->ShowRequested.Add(this, &Self::ShowTab);
  hud->HideRequested.Add(this, &Self::HideAll);
  hud->MinimizeRequested.Add(this, &Self::Minimize);
  // A HUD that was visible before the subscription has no request left to send, so the tab is
  // shown from here.
  if (hud->IsVisible()) ShowTab();
}

void WidgetView::OnDestroy() {
  // Checked for null, since the widget can be destroyed before Init has supplied the presenters.
  if (prizeSprintPresenter) prizeSprintPresenter->Dispose();
  if (widgetPresenter) widgetPresenter->Dispose();
}

void WidgetView::OnRetire() {
  timer.Dispose();
  Component::OnRetire();
}

// Loading, StartingSoon and ShowingResults hide the rows and empty the prize pool text. Ranking
// removes the other panels but does not bring the rows back; SetItems activates them once there
// are users to show.
void WidgetView::SetState(ViewState value) {
  state = value;
  switch (value) {
    case ViewState::Init:
      return;
    case ViewState::Loading:
      SetShown(loading, true);
      SetActiveItems(false);
      SetShown(startingSoon, false);
      if (rewardPoolText) rewardPoolText->text.clear();
      return;
    case ViewState::StartingSoon:
    case ViewState::ShowingResults:
      SetShown(startingSoon, true);
      SetActiveItems(false);
      SetShown(loading, false);
      if (rewardPoolText) rewardPoolText->text.clear();
      return;
    case ViewState::Ranking:
      SetShown(loading, false);
      SetShown(startingSoon, false);
      return;
  }
}

void WidgetView::UpdateUsersInfo(const std::vector<RankedUserDataModel>& users) {
  if (users.empty()) return;
  FillItems(users);
}

// Picks three neighbouring entries so that the player is among them. If the player is not in the
// list, the rows and the remembered rank stay as they are.
void WidgetView::FillItems(const std::vector<RankedUserDataModel>& users) {
  const auto own = std::ranges::find(users, user->Id(), &RankedUserDataModel::UserId);
  if (own == users.end()) return;
  const auto i = static_cast<std::int32_t>(own - users.begin());
  const auto count = Core::Count(users);
  // A smaller position is a better rank, so going from 5 to 4 jiggles the trophy and going from 4
  // to 5 does not.
  if (own->Position < myRank) TrophyJiggle();
  myRank = own->Position;
  // These are list indices, not positions. With five users, index 2 gives 1, 2, 3 and the last,
  // index 4, gives 2, 3, 4. For the second of two users, -1 comes last so that the bottom row is
  // the empty one; the general case would give -1, 0, 1 and blank the top row.
  std::array<std::int32_t, 3> indices{};
  if (i == 0) {
    indices = {0, 1, 2};
  } else if (i < count - 1) {
    indices = {i - 1, i, i + 1};
  } else if (count == 2) {
    indices = {0, 1, -1};
  } else {
    indices = {i - 2, i - 1, i};
  }
  SetItems(indices, users);
}

void WidgetView::SetItems(std::span<const std::int32_t> indices,
                          const std::vector<RankedUserDataModel>& users) {
  const std::string& ownId = user->Id();
  for (std::size_t j = 0; j < items.size() && j < indices.size(); ++j) {
    const Core::Ref<WidgetItemView>& row = items[j];
    if (!row) continue;
    const std::int32_t k = indices[j];
    // An index outside the list hides its row. This is how -1 works, and how a player alone in the
    // list, who gets 0, 1, 2, ends up with one row.
    if (!Core::HasIndex(users, k)) {
      row->GetNode().SetActive(false);
      continue;
    }
    const RankedUserDataModel& ranked = users[static_cast<std::size_t>(k)];
    row->GetNode().SetActive(true);
    row->Set(ranked.UserId, ranked.Position, ranked.Score, ranked.UserId == ownId, ranked.ProfileImage);
  }
}

void WidgetView::SetActiveItems(bool active) {
  for (const Core::Ref<WidgetItemView>& row : items) {
    if (row) row->GetNode().SetActive(active);
  }
}

void WidgetView::SetRewardPool(std::int64_t newValue) {
  if (!rewardPoolText) return;
  // The empty-text check matters after SetState has cleared the text: without it, an unchanged
  // pool would not be written again.
  if (newValue == shownRewardPool && !rewardPoolText->text.empty()) return;
  rewardPoolText->text =
      newValue < 1 ? "" : FormatCoins(newValue, CoinFormat::B_M_K_C, DecimalAmount::Single);
  shownRewardPool = newValue;
}

// Without showIcon nothing changes; the icons are cleared through HideNotificationIcons.
void WidgetView::UpdateResultsInfo(const ResultList*, bool showIcon) {
  if (!showIcon) return;
  // Tested before the icon is turned on, so the collect notice is tried when the icon first
  // appears and not on each later update while it stays lit.
  if (tabNotificationIcon && !tabNotificationIcon->ActiveSelf() && notificationView) {
    notificationView->AddCollectNotification();
  }
  SetShown(tabNotificationIcon, true);
  SetShown(moreNotificationIcon, true);
}

void WidgetView::HideNotificationIcons() {
  SetShown(tabNotificationIcon, false);
  SetShown(moreNotificationIcon, false);
}

void WidgetView::ShowNotificationIfWidgetVisible() {
  if (hud->IsVisible() && !Hidden && notificationView) notificationView->ShowNotification();
}

bool WidgetView::IsInState(const std::string& name) const {
  return animator && animator->CurrentState(0).IsName(name);
}

void WidgetView::ShowTab() {
  if (Hidden || !animator) return;
  animator->SetTrigger(showTabTrigger);
  // Notices that arrived while the HUD was hidden are still queued, and this starts them.
  if (notificationView) notificationView->ShowNotification();
}

void WidgetView::HideAll() {
  if (Hidden || !animator) return;
  animator->SetTrigger(hideAllTrigger);
  StopTimerToHide();
}

void WidgetView::Minimize() {
  // One trigger both opens and closes the card, so it is sent only from the idle state; from
  // another state it could open the card instead.
  if (!IsInState(idleState)) return;
  StopTimerToHide();
  TriggerToggleAnim();
}

void WidgetView::ToggleClick() {
  TriggerToggleAnim();
  SetActiveTabArrow(false);
  SetActiveMoreArrow(false);
  StartTimerToHide();
}

void WidgetView::TriggerToggleAnim() {
  if (animator) animator->SetTrigger(toggleTrigger);
}

void WidgetView::SetActiveTabArrow(bool active) {
  SetShown(tabArrow, active);
}

void WidgetView::SetActiveMoreArrow(bool active) {
  // The arrow sits with the opened card, so a card that is not in the idle state is toggled first.
  // Turning the arrow off never moves the card.
  if (active && !IsInState(idleState)) TriggerToggleAnim();
  SetShown(moreArrow, active);
}

void WidgetView::TrophyJiggle() {
  if (IsInState(stateToJiggle) && animator) animator->SetTrigger(jiggleTrigger);
}

// Only in a game or the big-prize machine; in the lobby the widget stays as the player leaves it.
void WidgetView::StartTimerToHide() {
  const std::string& location = navigation->CurrentLocation();
  if (location != "GILDED_ENGINE" && location != "GAME") return;
  // Any earlier timer is dropped, so the full delay counts from the latest call. A setting of 5000
  // gives 5 seconds, and zero or less is raised to one millisecond to keep the interval positive.
  StopTimerToHide();
  autoClose =
      Core::Every(std::max(timeToCloseInMs, 1) / 1000.0, {this, &Self::ToggleAutomatic}, Core::Clock::Real);
}

void WidgetView::StopTimerToHide() {
  autoClose.Cancel();
}

void WidgetView::ToggleAutomatic() {
  // In any other state the timer is left running and tries again after the next interval. Once the
  // card is closed the timer is stopped, so it does not toggle the card back open.
  if (!IsInState(idleStateName)) return;
  StopTimerToHide();
  TriggerToggleAnim();
}

void WidgetView::OnMoreClick() {
  QorLog::BeginUserFlow(PrizeSprintCrashAnalytics::PRIZE_SPRINT);
  bus->Fire(PrizeSprintTriggeredSignal{.From = "more", .Trigger = "side_bar_tap"});
  SetActiveMoreArrow(false);
  // Set before the popup is requested: if the closing callback ran during that call, setting the
  // flag afterwards would leave the widget muted.
  Hidden = true;
  // However the popup goes, the widget takes its notices again.
  popups->ShowModalScreen(popupName, {.enqueue = false,
                                      .showSpinner = true,
                                      .screenClosedCallback = {this, [this] { Hidden = false; }},
                                      .showOverlayOnload = true});
  StopTimerToHide();
}

// Hiding the icons lets the next result count as new, while removing the collect notices starts
// the pause that holds back another one soon after.
void WidgetView::OnAllRewardsCollected() {
  HideNotificationIcons();
  RemoveCollectNotifications();
}

void WidgetView::RemoveCollectNotifications() {
  if (notificationView) notificationView->RemovePendingNotification(NotificationType::Collect);
}

// With autoDestroy set, the first state the notifier reports removes the parent node, and the
// widget with it. The handler is detached first so that a further state cannot ask for the
// destruction twice.
void WidgetView::AutoDestroyIfNeeded(const Engine::StateInfo&) {
  if (!autoDestroy) return;
  if (auto* notifier = animator ? animator->Behaviour<Plinth::Animation::NotifyOnEnterState>() : nullptr) {
    notifier->StateEntered.Remove(this, &Self::AutoDestroyIfNeeded);
  }
  if (Engine::Node* parent = GetNode().Parent()) parent->Destroy();
}

}  // namespace Qor::Modules::PrizeSprint
