// The hourly bonus: free tokens each time the interval that the backend configures has passed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/host_notifications/notifications.h"
#include "app/local_notifications/local_notifications.h"
#include "app/users/brightwell_user.h"
#include "core/date_time.h"
#include "engine/scene/context.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/task.h"
#include "weft/environment.h"
#include "weft/families/bonus.h"

namespace Qor::Modules::HourlyBonus {

namespace HourlyBonusCrashAnalytics {
// Begun at each tap on the collect button. It is ended when the claim pays or no bonus was ready,
// and failed when the claim returns an error.
inline constexpr Plinth::QorLog::Flow HOURLY_BONUS_CLAIM{"HOURLY_BONUS_CLAIM"};
}

namespace CrashAnalyticsMessageName {
inline constexpr char HourlyBonusStatusFetchSuccess[] = "Hourly Bonus Status Fetched Successfully";
// The {0} takes the presenter's isBonusAvailable at the time of the tap.
inline constexpr char HourlyBonusStatusOnCollectClick[] = "Hourly Bonus Clicked ready: {0}";
}  // namespace CrashAnalyticsMessageName

// The backend's name for this bonus, sent with the configuration, status and claim requests alike.
inline constexpr char kBonusKey[] = "hourlyBonus";
// The user's flag for the first tip. It has the same text as kBonusKey but another use, so the two
// must be changed separately.
inline constexpr char kFirstTipFlag[] = "hourlyBonus";
// The user's flag that the reward tip was closed. The host's notification key below has the same
// text and is likewise a separate thing.
inline constexpr char kRewardCollectedFlag[] = "hourly_bonus_reward_collected_ftue";
inline constexpr char HostHourlyBonusShowFTUENewUserKey[] = "hourly_bonus_show_ftue_new_user";
inline constexpr char HostHourlyBonusShowFTUEExistingUserKey[] = "hourly_bonus_show_ftue_existing_user";
inline constexpr char HostHourlyBonusRewardCollectedFTUEKey[] = "hourly_bonus_reward_collected_ftue";

// The latest status of the bonus. Its server time advances with the engine's real time, not the device's
// calendar.
class IHourlyBonusDataModel {
 public:
  virtual ~IHourlyBonusDataModel() = default;

  // Moves on between replies, so two calls can differ. NextBonusTime stays fixed until the next
  // reply.
  virtual Core::DateTime CurrentTime() const = 0;
  virtual void SetCurrentTime(Core::DateTime time) = 0;
  virtual Core::DateTime NextBonusTime() const = 0;
  virtual void SetNextBonusTime(Core::DateTime time) = 0;
  // The bonus can be collected now.
  virtual bool Ready() const = 0;
  // Set from each reply, set to true when the timer ends, and cleared by the presenter after a
  // paid claim.
  virtual void SetReady(bool ready) = 0;
  // −1 when the reply carries none, here and for the other two.
  virtual std::int32_t AwardedBonus() const = 0;
  // In a claim's reply this is what was paid; in a status it is the prize on offer, which the
  // panel shows.
  virtual void SetAwardedBonus(std::int32_t amount) = 0;
  virtual std::int32_t BonusWon() const = 0;
  virtual void SetBonusWon(std::int32_t amount) = 0;
  virtual double StreakMultiplier() const = 0;
  virtual void SetStreakMultiplier(double multiplier) = 0;
  // A status has been read since start-up, the last failed fetch and the last logout.
  virtual bool DataSet() const = 0;
  // Set to true only after a successful status fetch. A claim's reply fills the values but leaves
  // this as it is.
  virtual void SetDataSet(bool isSet) = 0;
};

// Plain storage apart from the clock, which CurrentTime computes from a stored server time and the
// engine's seconds. The -1 defaults match what MapReply stores for absent values.
class HourlyBonusDataModel final : public Core::Object, public IHourlyBonusDataModel {
 public:
  Core::DateTime CurrentTime() const override;
  void SetCurrentTime(Core::DateTime time) override;
  Core::DateTime NextBonusTime() const override { return nextBonusTime; }
  void SetNextBonusTime(Core::DateTime time) override { nextBonusTime = time; }
  bool Ready() const override { return ready; }
  void SetReady(bool value) override { ready = value; }
  std::int32_t AwardedBonus() const override { return awardedBonus; }
  void SetAwardedBonus(std::int32_t amount) override { awardedBonus = amount; }
  std::int32_t BonusWon() const override { return bonusWon; }
  void SetBonusWon(std::int32_t amount) override { bonusWon = amount; }
  double StreakMultiplier() const override { return streakMultiplier; }
  void SetStreakMultiplier(double multiplier) override { streakMultiplier = multiplier; }
  bool DataSet() const override { return dataSet; }
  void SetDataSet(bool isSet) override { dataSet = isSet; }

 private:
  Core::DateTime currentTime;
  // The engine's real seconds at the moment currentTime was stored. The two belong together, so
  // SetCurrentTime must write both.
  double setAtRealSeconds = 0;
  Core::DateTime nextBonusTime;
  bool ready = false;
  std::int32_t awardedBonus = -1;
  std::int32_t bonusWon = -1;
  double streakMultiplier = -1;
  bool dataSet = false;
};

// What the panel and the loading task use of the bonus. The requests answer through their actions,
// and a bonus falling due is told through OnTimeExpired.
class IHourlyBonusService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  // A configuration has been fetched and it switches the bonus on.
  virtual bool IsBonusActive() const = 0;
  // The first tip is due.
  virtual bool CanFTUEShow() const = 0;
  // Does not set the first tip's flag; the caller does so in completed, or CanFTUEShow would stay
  // true.
  virtual void ShowFirstFTUE(Core::Action<> completed) = 0;
  // At once when it was seen before.
  virtual void ShowRewardCollectedFTUE(Core::Action<> completed) = 0;
  // IsBonusActive and the interval in the reward tip depend on this having succeeded.
  virtual void GetBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) = 0;
  // Without `forceGet`, a status read before is kept.
  virtual void GetBonusStatus(bool forceGet, Core::Action<> callback, Core::Action<> onError) = 0;
  // The callback also runs when the backend answers that the bonus was not ready, so check the
  // model's Ready in it.
  virtual void ClaimBonus(Core::Action<> callback, Core::Action<> errorCallback) = 0;

  // The next bonus has become ready.
  Core::Event<> OnTimeExpired;
};

// Filled by the installer in this order of fields, so a new field must be added there in the same
// place.
struct HourlyBonusTexts {
  std::string featureKey;
  std::string notificationTitle;
  std::string notificationMessage;
};

// Keeps references to the model and the other services, so these must outlive it. The client, the
// configuration and the timer are its own.
class HourlyBonusService final : public Plinth::FeatureConfig::Feature, public IHourlyBonusService {
 public:
  HourlyBonusService(HourlyBonusTexts texts, IHourlyBonusDataModel& model,
                     Plinth::Authentication::IAuthenticationService& authentication,
                     Messaging::LocalNotifications::ILocalNotificationService& notifications,
                     HostNotifications::IHostNotificationsService& host,
                     BrightwellUsers::IBrightwellUser& user, Plinth::Authentication::IUserService& users,
                     Engine::Device& device, const Weft::SDK::WeftEnvironment& environment,
                     const Weft::SDK::WeftOptions& options);

  bool IsBonusActive() const override;
  bool CanFTUEShow() const override;
  bool IsFTUEComplete() const { return user.IsFTUEComplete(kFirstTipFlag); }
  void ShowFirstFTUE(Core::Action<> completed) override;
  void ShowRewardCollectedFTUE(Core::Action<> completed) override;
  void GetBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) override;
  void GetBonusStatus(bool forceGet, Core::Action<> callback, Core::Action<> onError) override;
  void ClaimBonus(Core::Action<> callback, Core::Action<> errorCallback) override;

  // The interval in minutes, 0 before a configuration has been fetched.
  double IntervalMinutes() const;

 private:
  // Copies a reply into the model and restarts the timer. Both status and claim replies pass
  // through it.
  void MapReply(const Weft::SDK::bonus::Model::BonusV1SimpleBonusModel& reply);
  // Cancels the running wait first. Negative spans count as zero.
  void StartTimer(Core::TimeSpan dueIn);
  void OnReady();
  void OnFocusChanged(bool hasFocus);
  void OnLogout();
  void SubmitNotification();

  HourlyBonusTexts texts;
  IHourlyBonusDataModel& model;
  Plinth::Authentication::IAuthenticationService& authentication;
  Messaging::LocalNotifications::ILocalNotificationService& notifications;
  HostNotifications::IHostNotificationsService& host;
  BrightwellUsers::IBrightwellUser& user;
  Core::Own<Weft::SDK::bonus::WeftBonusClient> client;
  // Empty until the first successful fetch. A later failure or a logout does not clear it.
  std::optional<Weft::SDK::bonus::Model::BonusV1BonusConfigModel> config;
  // The wait for the next bonus, cancelled on logout and whenever the focus changes.
  Core::Handle timer;
};

// Loads the configuration and the status while the dashboard loads. The text says whether to fetch anew.
class FetchHourlyTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static void Describe(Core::TypeTable<FetchHourlyTask>& type);
  explicit FetchHourlyTask(const std::string& forceFetch);

  void Execute() override;
  // Ends the task as completed, so an abort does not raise OnTaskFail.
  void Abort() { Complete(); }

  // Raised when there is no network or when the configuration or status request fails.
  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  // Must run before Execute, which uses the service without checking it.
  void Init(IHourlyBonusService& hourlyService) { service = hourlyService; }
  void Fail() { OnTaskFail.Raise(*this); }

  // Passed to GetBonusStatus as forceGet. The configuration is fetched either way.
  bool forceFetch = false;
  Core::Ref<IHourlyBonusService> service;
};

// Holds the settings that the scene can change through the fields named in Describe; the values
// below apply where it sets none.
class HourlyBonusInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<HourlyBonusInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  // The key under which the service registers itself as a feature, which is separate from the
  // enabled value in the backend's bonus configuration.
  std::string featureEnabledKey = "hourlyBonus.isEnabled";
  std::string notificationTitle = "Free tokens!";
  std::string notificationMessage = "Your hourly bonus is ready to collect.";
};

}  // namespace Qor::Modules::HourlyBonus
