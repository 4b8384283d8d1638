// The tournament's side widget in the lobby and the games: the trophy, the pool, the countdown, three rows of
// the ranking around the player, the banner of notices, and the way into the popup.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/prize_sprint/prize_sprint_popup.h"
#include "plinth/ui/navigation.h"

namespace Qor::Modules::PrizeSprint {

// Each notice carries one of these in Notification::Type, and RemovePendingNotification selects by
// the same values. NotificationView has one Add method for each kind, so a new value needs its own
// method and wording there.
CORE_ENUM(NotificationType, NewLeader, EndingSoon, RewardPool, NewStatus, Collect);

struct Notification {
  std::string Text1;
  std::string Text2;
  std::string Text3;
  bool ChipVisible = false;
  NotificationType Type = NotificationType::NewLeader;
};

class NotificationView;

// Decides when a notice is due, from the service's updates and a clock of one second.
class NotificationPresenter final : public UI::Presenter<NotificationView> {
 public:
  static constexpr std::int64_t SecsInHours = 3600;
  static constexpr std::int64_t MinsInHours = 60;
  static constexpr char TierKey[] = "PrizeSprintTier";
  static constexpr char PlusKey[] = "PrizeSprintPlus";

  // Keeps references, not copies, so the service and the preferences have to outlive the
  // presenter.
  NotificationPresenter(IPrizeSprintService& service, Engine::Preferences& preferences)
      : service(service), preferences(preferences) {}

  void RegisterView(NotificationView& registered) override;
  void OnDataUpdated(DataModelPtr data);
  void DetectRewardsUpdate(std::int64_t totalRewardsTokenAmount);
  void DetectNewLeader(const std::vector<RankedUserDataModel>& users);
  void DetectNewStatus(const IPrizeSprintDataModel& data);
  void DetectEndSoon();
  void LoadTier();
  void Dispose() override;

 private:
  IPrizeSprintService& service;
  Engine::Preferences& preferences;
  // -1 lies below any real count, so it can't be mistaken for a sprint with 0 seconds left.
  // lastTotalRewards starts the same way, which keeps it apart from an empty pool of 0.
  std::int64_t lastSecondsRemaining = -1;
  // In seconds: 600 is ten minutes and 7200, at SecsInHours to the hour, is two hours. A time
  // added here has to be in seconds too.
  std::vector<std::int64_t> endingSoonTriggerTime{600, 1800, 3600, 7200};
  std::int64_t lastTotalRewards = -1;
  // The listed totals are 50000 apart and stop at 300000, while rewardsThresholdIncrement is twice
  // that gap, so neither can be derived from the other.
  std::vector<std::int64_t> rewardsThresholds{50000, 100000, 150000, 200000, 250000, 300000};
  std::int64_t rewardsThresholdIncrement = 100000;
  std::string lastPlayerId;
  TrophyTier trophyTier = TrophyTier::Unknown;
  bool trophyPlus = false;
  Core::Handle interval;
};

// The banner: a queue of notices, played one at a time when the widget asks.
class NotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NotificationView>& type);
  // The number of seconds after the last removal of a collect notice before another is taken.
  static constexpr double kCollectPause = 11;

  void AddNewLeaderNotification(const std::string& leader, std::int64_t points);
  void AddEndingSoonNotification(const std::string& displayTime);
  void AddRewardPoolNotification(const std::string& rewardsAmountText);
  void AddNewStatusNotification(TrophyTier trophyTier, bool plus);
  void AddCollectNotification();
  void RemovePendingNotification(NotificationType type);
  void ShowNotification();
  // Hands out the live queue, not a copy. Adding or removing a notice invalidates iterators into
  // it, so a caller must not keep one across calls that change the queue.
  const std::deque<Notification>& Queue() const { return notifications; }

  Core::Event<> NotificationShown;
  Core::Event<> NotificationAdded;

 protected:
  void OnDestroy() override;

 private:
  void Init(Core::Own<UI::Presenter<NotificationView>> made);
  void OnStart() override;
  void Add(Notification notification);
  void OnShown();

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> text1;
  Core::Ref<Engine::Label> text2;
  Core::Ref<Engine::Label> text3;
  Core::Ref<Engine::Node> chip;
  std::string showNotificationState = "Show";
  // The fixed wording of each kind; the Add methods take just the parts that vary.
  // AddEndingSoonNotification gets the time as text and has two fixed lines here, while
  // AddCollectNotification takes nothing, as all three of its lines are fixed.
  std::string newLeader = "NEW LEADER";
  std::string newLeaderUnits = "PTS";
  std::string endingSoon = "HURRY UP!";
  std::string endingSoonPart2 = "THE SPRINT ENDS IN";
  std::string rewardPool = "PRIZE POOL";
  std::string rewardPoolPart2 = "HAS PASSED";
  std::string newStatus = "WELL DONE!";
  std::string newStatusPart2 = "YOU ARE NOW";
  std::string collect = "YOU WON!";
  std::string collectPart2 = "YOUR PRIZE IS";
  std::string collectPart3 = "READY TO COLLECT";

  std::deque<Notification> notifications;
  bool showingNotification = false;
  // On the same scale of seconds as kCollectPause: a removal at 100 holds further collect notices
  // back until 111.
  double lastCollectNotificationRemovalTime = 0;
  Core::Handle shownSubscription;
  // Declared last, so it is destroyed first, while the queue and the references to the labels
  // still exist.
  Core::Own<UI::Presenter<NotificationView>> presenter;
};

class WidgetView;

// The widget's tips, and what it does when the popup closes or the player reaches the lobby.
class WidgetPresenter final : public UI::Presenter<WidgetView> {
 public:
  WidgetPresenter(IPrizeSprintService& service,
                  HostNotifications::IHostNotificationsService& hostNotifications,
                  BrightwellUsers::IBrightwellUser& user, Navigation::INavigationService& navigation)
      : service(service), hostNotifications(hostNotifications), user(user), navigation(navigation) {}

  void RegisterView(WidgetView& registered) override;
  void ShowStartFtue();
  void OnPopupClosed();
  void OnLocationChanged(const std::string& origin, const std::string& destination);
  void CheckTutorials();
  void Dispose() override;

 private:
  IPrizeSprintService& service;
  HostNotifications::IHostNotificationsService& hostNotifications;
  BrightwellUsers::IBrightwellUser& user;
  Navigation::INavigationService& navigation;
};

// One row of the widget's ranking.
class WidgetItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WidgetItemView>& type);

  void Set(const std::string& userId, std::int32_t rank, std::int64_t points, bool goldenCard,
           const Core::Own<Engine::Sprite>& texture);
  // Takes no arguments, so what it draws comes from the row's own fields; new data has to go in
  // through Set first.
  void SetView();

 private:
  Core::Ref<Engine::Label> rankText;
  Core::Ref<Engine::Image> profileImage;
  Core::Ref<Engine::Label> pointsText;
  Core::Own<Engine::Sprite> defaultProfileTexture;
  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Node> darkBackground;
  std::string updateStateName = "Update";
  std::string noRankText = "-";

  // The five values that Set receives have their fields here, so the row can be drawn again
  // without the ranking at hand.
  std::string userId;
  std::int32_t rank = 0;
  std::int64_t points = 0;
  // Those that the points label shows.
  std::int64_t shownPoints = 0;
  bool goldenCard = false;
  Core::Own<Engine::Sprite> texture;
};

// Two presenters work on this one view. One knows it just as an IPrizeSprintView and reaches it
// through the overrides for ranking, pool, tier and countdown; the other is typed for WidgetView
// and can call the widget's own methods as well.
class WidgetView final : public Engine::Component, public IPrizeSprintView {
  using Self = WidgetView;

 public:
  static void Describe(Core::TypeTable<WidgetView>& type);

  void UpdateUsersInfo(const std::vector<RankedUserDataModel>& users) override;
  // An empty body, as for ShowIndividualRewardInfo and SetLastRewardInfo below: the call is
  // accepted and dropped, so a presenter needn't know that the widget has no place for this data.
  void UpdateRewardsInfo(const std::vector<RewardInfoDataModel>&) override {}
  void UpdateResultsInfo(const ResultList* results, bool showIcon) override;
  void SetTier(TrophyTier tier, bool plus) override { trophy.Set(tier, plus); }
  void SetRewardPool(std::int64_t newValue) override;
  // The time left goes in as the middle of three values, with 0 on both sides. It is a remaining
  // span in milliseconds, not a date.
  void SetCountdown(std::int64_t msLeft) override { timer.UpdateValues(0, msLeft, 0); }
  void HideNotificationIcons() override;
  void ShowIndividualRewardInfo(bool) override {}
  void SetLastRewardInfo(std::int32_t, std::int64_t) override {}
  ViewState State() const override { return state; }
  void SetState(ViewState value) override;

  void ShowTab();
  void HideAll();
  void Minimize();
  void ToggleClick();
  void OnMoreClick();
  void TrophyJiggle();
  void SetActiveTabArrow(bool active);
  void SetActiveMoreArrow(bool active);
  void StartTimerToHide();
  void StopTimerToHide();
  void ToggleAutomatic();
  void TriggerToggleAnim();
  void OnAllRewardsCollected();
  void RemoveCollectNotifications();
  void ShowNotificationIfWidgetVisible();
  // The popup opened from the widget is up.
  bool Hidden = false;

  // These four return references into the view, so a caller that may outlive the widget has to
  // copy the key.
  const std::string& FtueStartNotificationKey() const { return ftueStartNotificationKey; }
  const std::string& FtueEndOfEventNotificationKey() const { return ftueEndOfEventNotificationKey; }
  const std::string& FtuePromotionNotificationKey() const { return ftuePromotionNotificationKey; }
  const std::string& FtueDemotionNotificationKey() const { return ftueDemotionNotificationKey; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override;

 private:
  // Takes over ownership of the two presenters. The other five arguments come as plain references,
  // stay owned elsewhere and have to outlive their use here.
  void Init(Core::Own<UI::Presenter<IPrizeSprintView>> sprintPresenter,
            Core::Own<UI::Presenter<WidgetView>> ownPresenter, Hud::IHudController& hudController,
            BrightwellUsers::IBrightwellUser& userModel,
            Plinth::ScreenManagement::IPopupService& popupService, Core::SignalBus& signalBus,
            Navigation::INavigationService& navigationService);
  void AutoDestroyIfNeeded(const Engine::StateInfo& entered);
  void FillItems(const std::vector<RankedUserDataModel>& users);
  void SetItems(std::span<const std::int32_t> indices, const std::vector<RankedUserDataModel>& users);
  void SetActiveItems(bool active);
  bool IsInState(const std::string& name) const;

  Core::Ref<Engine::Node> tabArrow;
  Core::Ref<Engine::Node> moreArrow;
  Core::Ref<Engine::Node> tabNotificationIcon;
  Core::Ref<Engine::Node> moreNotificationIcon;
  Core::Ref<Engine::Animator> animator;
  // Triggers and states of the animator are named by text, so the compiler can't catch a mismatch:
  // a rename in the animator has to be repeated here.
  std::string showTabTrigger = "ShowTab";
  std::string hideAllTrigger = "HideAll";
  std::string toggleTrigger = "Toggle";
  std::string jiggleTrigger = "Jiggle";
  std::string stateToJiggle = "Open";
  // Not interchangeable with idleStateName in spite of the names: this one is "Closed", the other
  // "Open", the same text as stateToJiggle.
  std::string idleState = "Closed";
  std::string idleStateName = "Open";
  Core::Ref<Engine::Node> loading;
  Core::Ref<Engine::Node> startingSoon;
  std::vector<Core::Ref<WidgetItemView>> items;
  Core::Ref<Engine::Label> rewardPoolText;
  // What the reward pool's label shows.
  std::int64_t shownRewardPool = 0;
  Core::Ref<NotificationView> notificationView;
  UI::TimerView timer;
  TrophyView trophy;
  std::string popupName = "PrizeSprintPopup";
  // In milliseconds, so 6000 is six seconds; kCollectPause in NotificationView counts seconds
  // instead.
  std::int32_t timeToCloseInMs = 6000;
  bool autoDestroy = false;
  std::string ftueStartNotificationKey = "prize_sprint_start_ftue";
  std::string ftueEndOfEventNotificationKey = "prize_sprint_end_of_event_ftue";
  std::string ftuePromotionNotificationKey = "prize_sprint_promotion_ftue";
  std::string ftueDemotionNotificationKey = "prize_sprint_demotion_ftue";

  // Members are destroyed in reverse order, so widgetPresenter goes first, then this one, and both
  // before the trophy and the timer that the overrides write to.
  Core::Own<UI::Presenter<IPrizeSprintView>> prizeSprintPresenter;
  Core::Own<UI::Presenter<WidgetView>> widgetPresenter;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<Core::SignalBus> bus;
  Core::Ref<Navigation::INavigationService> navigation;
  std::int32_t myRank = 0;
  Core::Handle autoClose;
  ViewState state = ViewState::Init;
};

}  // namespace Qor::Modules::PrizeSprint
