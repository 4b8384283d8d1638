// The bonus calendar: a reward a day for consecutive days, gift boxes at given streaks, and a lost streak
// that a medallion restores. The backend keeps all of it; this service reads it, claims, resets and restores.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gilded_engine/gilded_engine_service.h"
#include "app/host_notifications/notifications.h"
#include "app/local_notifications/local_notifications.h"
#include "app/users/brightwell_user.h"
#include "core/date_time.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/orchestration/task.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "weft/environment.h"
#include "weft/families/bonus.h"

namespace Qor::Modules::BonusCalendar {

// Sent as the type in the fetch, claim and reset requests, so the three address the same calendar.
inline constexpr char kBonusKey[] = "dailyCalendarBonus";
// Written as "source" into the metadata of the product that restores a streak.
inline constexpr char kResumptionSource[] = "dailyCalendarBonusResumption";
inline constexpr char kPopupName[] = "LoginBonusCalendar";
// Session value in which FetchBonusCalendarTask keeps whether the bonus was ready at start-up. It
// is not updated by later fetches of the service.
inline constexpr char DailyBonusReadySessionKey[] = "DailyBonusWasReady";

namespace Tutorials {
// Keys of the tutorials as stored for the user. The first two are completed when their tip closes,
// the two gift ones as soon as their tip is requested.
inline constexpr char Sublobby[] = "dailyBonusCalendarSublobby";
inline constexpr char FirstDayCollected[] = "dailyBonusCalendar1stDayCollected";
inline constexpr char FirstGiftCollected[] = "dailyBonusCalendar1stGiftCollected";
inline constexpr char LastGiftCollected[] = "dailyBonusCalendarLastGiftCollected";
}  // namespace Tutorials

// ShowSublobbyFTUE chooses between this key and the next one, depending on whether the user had
// finished the older daily bonus tutorial.
inline constexpr char HostDailyBonusCalendarShowFTUENewUserKey[] = "daily_bonus_calendar_show_ftue_new_user";
inline constexpr char HostDailyBonusCalendarShowFTUEExistingUserKey[] =
    "daily_bonus_calendar_show_ftue_existing_user";
inline constexpr char HostDailyBonusCalendarCollect1stDayFTUEKey[] =
    "daily_bonus_calendar_collect_1st_day_ftue";
inline constexpr char HostDailyBonusCalendar1stDayCollectedFTUEKey[] =
    "daily_bonus_calendar_1st_day_collected_ftue";
inline constexpr char HostDailyBonusCalendar1stGiftCollectedFTUEKey[] =
    "daily_bonus_calendar_1st_gift_collected_ftue";
inline constexpr char HostDailyBonusCalendarLastGiftCollectedFTUEKey[] =
    "daily_bonus_calendar_last_gift_collected_ftue";

// Tokens and medallions, the backend's key of the prize, and whether it was claimed.
class BonusCalendarBaseReward {
 public:
  BonusCalendarBaseReward(std::string key, bool isCollected, std::int64_t chipsReward,
                          std::int64_t medallionsReward)
      : IsCollected(isCollected),
        ChipsReward(chipsReward),
        MedallionsReward(medallionsReward),
        Key(std::move(key)) {}
  virtual ~BonusCalendarBaseReward() = default;

  // State at the time of the reply. A claim does not change it; the next fetch brings new objects.
  bool IsCollected;
  // The amount that the backend calls "token".
  std::int64_t ChipsReward;
  std::int64_t MedallionsReward;
  // Sent back as the prize of a claim: the day number as text for a daily reward, the full gift
  // key for a gift box. It is empty in the object that reports what a claim granted.
  std::string Key;
};

using RewardPtr = std::shared_ptr<BonusCalendarBaseReward>;

// Reward of a single day. Its claim key is rebuilt from the parsed day number rather than copied
// from the reply.
class BonusCalendarDailyRewardInfo final : public BonusCalendarBaseReward {
 public:
  BonusCalendarDailyRewardInfo(std::int32_t day, std::int32_t uiDay, bool isCollected, std::int64_t chips,
                               std::int64_t medallions)
      : BonusCalendarBaseReward(std::to_string(day), isCollected, chips, medallions),
        Day(day),
        UiDay(uiDay) {}

  // The day within the round, as the backend numbers it.
  std::int32_t Day;
  // The day as the player counts it, over all rounds.
  std::int32_t UiDay;
};

// Gift box for a streak. The key is kept as received, because the target streak alone would not be
// accepted by code that compares full keys such as "gift7".
class BonusCalendarWeeklyRewardInfo final : public BonusCalendarBaseReward {
 public:
  BonusCalendarWeeklyRewardInfo(std::string giftKey, std::int32_t targetStreak, bool isCollected,
                                std::int64_t chips, std::int64_t medallions, std::int32_t upgradeLevel)
      : BonusCalendarBaseReward(std::move(giftKey), isCollected, chips, medallions),
        TargetStreak(targetStreak),
        UpgradeLevel(upgradeLevel) {}

  // PendingGift looks for exact equality with the current streak, so the box stops being pending
  // once the streak moves past this number.
  std::int32_t TargetStreak;
  // Filled with the round of the reply, so the boxes of one model share the same level.
  std::int32_t UpgradeLevel;
};

using DailyRewardList = std::vector<std::shared_ptr<BonusCalendarDailyRewardInfo>>;
using WeeklyRewardList = std::vector<std::shared_ptr<BonusCalendarWeeklyRewardInfo>>;

// View of the calendar for the user interface. Apart from the two setters, which the service uses
// when a timer runs out, it is read-only; new data comes as a new model.
class IBonusCalendarDataModel {
 public:
  virtual ~IBonusCalendarDataModel() = default;

  virtual bool StreakLost() const = 0;
  virtual void SetStreakLost(bool lost) = 0;
  virtual bool Ready() const = 0;
  virtual void SetReady(bool ready) = 0;
  virtual Core::DateTime ReadyTime() const = 0;
  // The backend's time at the moment of the reply. It stands still; TimeNow is the one that
  // advances.
  virtual Core::DateTime CurrentTime() const = 0;
  // Empty when the reply names no second time, and then the streak has no known deadline.
  virtual std::optional<Core::DateTime> StreakLostTime() const = 0;
  // Can be negative after the deadline, so clamp it before display or use as a delay.
  virtual Core::TimeSpan StreakLostRemainingTime() const = 0;
  virtual Core::DateTime TimeNow() const = 0;
  virtual Core::TimeSpan RemainingTime() const = 0;
  // Finished steps, counted from 0: while the player is on step 8 this is 7.
  virtual std::int32_t StreakValue() const = 0;
  virtual std::int32_t Round() const = 0;
  virtual std::int32_t TotalMaximumStreak() const = 0;
  // The number of prize entries in the reply, not the length of the whole calendar, which
  // TotalMaximumStreak gives.
  virtual std::int32_t MaximumStrikeValue() const = 0;
  // One of 0, 7, 14 or 21: the start of the week in which the calendar should open.
  virtual std::int32_t InitialDayIndex() const = 0;
  virtual const DailyRewardList& DailyRewards() const = 0;
  virtual const WeeklyRewardList& WeeklyRewards() const = 0;
  // Null when the reply has no product or an unreadable one; the streak cannot be restored then.
  virtual const Plinth::Purchases::ProductPtr& StreakResumptionProduct() const = 0;
};

// Plain data behind the model. The initial values are what readers see after a failed fetch, as
// ModelFromReply works through a fresh copy and overwrites the numbers from the reply or its own
// defaults.
struct BonusCalendarValues {
  std::int32_t streakValue = 0;
  std::int32_t round = 0;
  // This default survives only in the model of a failed fetch; a usable reply replaces it with its
  // number of prizes.
  std::int32_t maxStrikeValue = 30;
  std::int32_t totalMaxStreak = 0;
  bool ready = false;
  Core::DateTime readyTime;
  Core::DateTime currentTime;
  std::optional<Core::DateTime> streakLostTime;
  bool streakLost = false;
  DailyRewardList dailyRewards;
  WeeklyRewardList weeklyRewards;
  Plinth::Purchases::ProductPtr streakResumptionProduct;
};

// One backend reply, with its times advancing on the engine's real time from when it was built.
class BonusCalendarDataModel final : public IBonusCalendarDataModel {
 public:
  // The model of a failed fetch.
  BonusCalendarDataModel() : BonusCalendarDataModel(BonusCalendarValues{}) {}
  explicit BonusCalendarDataModel(BonusCalendarValues values);

  bool StreakLost() const override { return values.streakLost; }
  void SetStreakLost(bool lost) override { values.streakLost = lost; }
  bool Ready() const override { return values.ready; }
  void SetReady(bool ready) override { values.ready = ready; }
  Core::DateTime ReadyTime() const override { return values.readyTime; }
  Core::DateTime CurrentTime() const override { return values.currentTime; }
  std::optional<Core::DateTime> StreakLostTime() const override { return values.streakLostTime; }
  Core::TimeSpan StreakLostRemainingTime() const override;
  // The backend's clock carried forward by the time since the model was built, so a changed device
  // clock does not shift it.
  Core::DateTime TimeNow() const override { return values.currentTime + Elapsed(); }
  Core::TimeSpan RemainingTime() const override;
  std::int32_t StreakValue() const override { return values.streakValue; }
  std::int32_t Round() const override { return values.round; }
  std::int32_t TotalMaximumStreak() const override { return values.totalMaxStreak; }
  std::int32_t MaximumStrikeValue() const override { return values.maxStrikeValue; }
  std::int32_t InitialDayIndex() const override;
  const DailyRewardList& DailyRewards() const override { return values.dailyRewards; }
  const WeeklyRewardList& WeeklyRewards() const override { return values.weeklyRewards; }
  const Plinth::Purchases::ProductPtr& StreakResumptionProduct() const override {
    return values.streakResumptionProduct;
  }

 private:
  Core::TimeSpan Elapsed() const;

  BonusCalendarValues values;
  // Real time in seconds when the model was built, the zero point for Elapsed.
  double setupTime = 0;
};

// Absent when the reply cannot be used.
std::shared_ptr<BonusCalendarDataModel> ModelFromReply(
    const Weft::SDK::bonus::Model::BonusV1CalendarBonusModel& reply);

// How a lost streak can be restored. BonusCalendarService answers with PayMedallion or None.
enum class BonusCalendarStreakReactivationCost { WatchAd, PayMedallion, None };

class IBonusCalendarService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  virtual bool Invalid() const = 0;
  virtual bool CanSublobbyFTUEShow() const = 0;
  virtual bool CanResumeStreak() const = 0;
  virtual void ShowSublobbyFTUE(Core::Action<> completed) = 0;
  virtual void ShowCollect1stDayFTUE(Core::Action<> onClose) = 0;
  virtual void Show1stDayCollectedFTUE(Core::Action<> giftsFTUEShow, Core::Action<> completed) = 0;
  virtual void Show1stGiftCollectedFTUE(Core::Action<> completed) = 0;
  virtual void ShowLastGiftCollectedFTUE(Core::Action<> completed) = 0;
  // Exactly one model replacement precedes either callback, so both may read Calendar().
  virtual void FetchCalendarBonus(Core::Action<> callback, Core::Action<> errorCallback) = 0;
  virtual BonusCalendarStreakReactivationCost LostStreakReactivationCost() const = 0;
  // Null before the first fetch.
  virtual IBonusCalendarDataModel* Calendar() const = 0;
  // The gift box that the current streak has reached and that is not collected yet.
  virtual RewardPtr PendingGift() const = 0;
  // `onSuccess` gets the granted reward, `onError` the backend's error code as text and its message.
  virtual void CollectReward(const RewardPtr& reward, Core::Action<RewardPtr> onSuccess,
                             Core::Action<std::string, std::string> onError) = 0;
  virtual void ResetCalendar(Core::Action<> onSuccess, Core::Action<> onError) = 0;
  // To be called once the collecting sequence is over; the start-up task that opened the calendar
  // waits for it.
  virtual void SendBonusCompleteEvent() = 0;
  // May lead through a medallion purchase and back. `onError` comes when there is no product to
  // resume with or the purchase flow ends without success.
  virtual void ReactivateLostStreak(Core::Action<> onSuccess, Core::Action<> onError) = 0;
  // The debug page calls these; the backend decides both.
  virtual void SetStreak(std::int32_t) {}
  virtual void SetPeriodicity(std::int32_t) {}
  virtual void ShowMainPopup() = 0;

  // Raised once a fetched or reset model is in place and its timer has been set up.
  Core::Event<> BonusUpdatedEvent;
  Core::Event<> BonusCollectedEvent;
  // Can come twice for the same bonus: when the local timer runs out, and again when the fetch
  // that follows finds it ready. Listeners must bear the repeat.
  Core::Event<> BonusReadyEvent;
  Core::Event<> BonusCompletedEvent;
  // Raised when a reply reports a lost streak, and also when the local timer passes the deadline
  // of a ready bonus.
  Core::Event<> StreakLostEvent;
  Core::Event<> MainPopupShown;
};

struct BonusCalendarTexts {
  // Handed to the Feature base class, which is initialised before the struct is moved into the
  // service.
  std::string featureKey;
  std::string notificationTitle;
  std::string notificationMessage;
  std::string streakLostNotificationTitle;
  std::string streakLostNotificationMessage;
};

class BonusCalendarService final : public Plinth::FeatureConfig::Feature, public IBonusCalendarService {
 public:
  // Share of the time between ready and lost after which the reminder comes, five sixths: 20 hours
  // out of 24.
  static constexpr float kStreakLostReminderFactor = 0.8333333f;

  BonusCalendarService(BonusCalendarTexts texts, BrightwellUsers::IBrightwellUser& user,
                       Plinth::Authentication::IAuthenticationService& authentication,
                       Messaging::LocalNotifications::ILocalNotificationService& notifications,
                       HostNotifications::IHostNotificationsService& host,
                       const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                       Core::SignalBus& bus, Plinth::Balance::IBalanceModel& balanceModel,
                       Plinth::ScreenManagement::IScreenManager& screens,
                       GildedEngine::IGildedEngineService& gildedEngine,
                       Plinth::Purchases::IPurchaseService& purchases,
                       Plinth::ScreenManagement::IPopupService& popups);

  bool Invalid() const override { return invalid; }
  bool CanSublobbyFTUEShow() const override;
  bool CanResumeStreak() const override { return true; }
  void ShowSublobbyFTUE(Core::Action<> completed) override;
  void ShowCollect1stDayFTUE(Core::Action<> onClose) override;
  void Show1stDayCollectedFTUE(Core::Action<> giftsFTUEShow, Core::Action<> completed) override;
  void Show1stGiftCollectedFTUE(Core::Action<> completed) override;
  void ShowLastGiftCollectedFTUE(Core::Action<> completed) override;
  void FetchCalendarBonus(Core::Action<> callback, Core::Action<> errorCallback) override;
  BonusCalendarStreakReactivationCost LostStreakReactivationCost() const override;
  // The service keeps ownership. A fetch or reset replaces the model, so do not hold this pointer
  // across one.
  IBonusCalendarDataModel* Calendar() const override { return calendar.get(); }
  RewardPtr PendingGift() const override;
  void CollectReward(const RewardPtr& reward, Core::Action<RewardPtr> onSuccess,
                     Core::Action<std::string, std::string> onError) override;
  void ResetCalendar(Core::Action<> onSuccess, Core::Action<> onError) override;
  void SendBonusCompleteEvent() override;
  void ReactivateLostStreak(Core::Action<> onSuccess, Core::Action<> onError) override;
  void ShowMainPopup() override;

 private:
  // Stops the pending wait, so it does not fire into a retired service.
  void OnRetire() override { timer.Cancel(); }
  void SetUpTimers();
  void OnReadyTimer();
  void Submit(const std::string& title, const std::string& message, Core::DateTime at);
  void SubmitStreakLostReminder();
  void PurchaseMedallion(Core::Action<> onSuccess, Core::Action<> onError);
  void ResumeOnServer(Core::Action<> onSuccess, Core::Action<> onError);
  void FetchAfterResumption(Core::Action<> onSuccess);
  void ShowTip(const char* key, HostNotifications::NotificationSettings settings);

  BonusCalendarTexts texts;
  BrightwellUsers::IBrightwellUser& user;
  Plinth::Authentication::IAuthenticationService& authentication;
  Messaging::LocalNotifications::ILocalNotificationService& notifications;
  HostNotifications::IHostNotificationsService& host;
  Core::SignalBus& bus;
  Plinth::Balance::IBalanceModel& balanceModel;
  Plinth::ScreenManagement::IScreenManager& screens;
  GildedEngine::IGildedEngineService& gildedEngine;
  Plinth::Purchases::IPurchaseService& purchases;
  Plinth::ScreenManagement::IPopupService& popups;
  Core::Own<Weft::SDK::bonus::WeftBonusClient> client;
  // Null until the first fetch or reset has stored a model. A failed fetch puts an empty one here,
  // while a failed reset keeps what there was.
  std::shared_ptr<BonusCalendarDataModel> calendar;
  // Starts true, so that code checking it first does not touch the calendar while it is still
  // null.
  bool invalid = true;
  bool popupOpen = false;
  // Outcome of the latest medallion purchase flow. It decides whether the flow's end retries the
  // resumption, and which source BonusCalendarContinueSignal names.
  bool lastPurchaseSucceeded = false;
  // One handle for two waits, the ready time or the loss of the streak. They exclude each other,
  // as the second starts when the bonus is ready.
  Core::Handle timer;
  // The three purchase subscriptions live and end together, so one outcome cancels the others as
  // well.
  Core::Handle purchaseSucceeded;
  Core::Handle purchaseCancelled;
  Core::Handle purchaseFailed;
};

// Fetches the calendar while the dashboard loads. It never holds start-up up.
class FetchBonusCalendarTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  FetchBonusCalendarTask(IBonusCalendarService& service, BrightwellUsers::IBrightwellUser& user)
      : service(service), user(user) {
    Name = "FetchBonusCalendarTask";
  }
  void Execute() override;
  void Abort() { Complete(); }

 private:
  // Held by reference, so the service and the user must outlive the task and its pending fetch.
  IBonusCalendarService& service;
  BrightwellUsers::IBrightwellUser& user;
};

// Opens the calendar once the dashboard is up, when it has something to collect.
class ShowBonusCalendarTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static void Describe(Core::TypeTable<ShowBonusCalendarTask>& type);
  ShowBonusCalendarTask() { Name = "ShowBonusCalendarTask"; }
  void Execute() override;

 private:
  // Registered as the injection method in Describe; it has to run before Execute, which uses the
  // service without a check.
  void Init(IBonusCalendarService& calendarService) { service = calendarService; }
  Core::Ref<IBonusCalendarService> service;
  // Keeps the subscription to BonusCompletedEvent while the popup is open.
  Core::Handle completion;
};

// Shows an amount and the picture of the largest tier that it reaches.
class BonusCalendarReward final : public Engine::Component {
 public:
  struct RewardImages {
    static void Describe(Core::TypeTable<RewardImages>& type);
    Core::Own<Engine::Sprite> rewardImage;
    // Smallest reward that earns this picture. The tiers may be listed in any order, since
    // SetReward sorts them.
    std::int64_t initialQuantity = 0;
  };

  static void Describe(Core::TypeTable<BonusCalendarReward>& type);
  void SetReward(std::int64_t reward);

 private:
  Core::Ref<Engine::Image> image;
  Core::Ref<Engine::Label> text;
  // The placeholder {0} receives the amount passed to SetReward.
  std::string textFormat = "{0:n0}";
  // Used when the reward lies below the lowest tier or no tiers are set.
  Core::Own<Engine::Sprite> defaultRewardImage;
  std::vector<RewardImages> rewardImages;
};

// Carries the feature key and the default wording of the two local notifications, one for a ready
// reward and one for a streak about to end.
class BonusCalendarInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BonusCalendarInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::string IsActiveKey = "dailyCalendarBonus.isEnabled";
  std::string notificationTitle = "Your daily reward is ready!";
  std::string notificationMessage = "Open the calendar and collect today's reward.";
  std::string strikeLostNotificationTitle = "Don't lose your streak!";
  std::string strikeLostNotificationMessage = "Collect today's calendar reward before your streak ends.";
};

}  // namespace Qor::Modules::BonusCalendar
