#include <gmock/gmock.h>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/bonus_calendar/bonus_calendar_views.h"
#include "app/preferences/remote_preferences.h"
#include "app/users/user.h"
#include "support/app/idle_gilded_engine.h"
#include "support/plinth/purchase_test.h"

namespace Qor::Modules::BonusCalendar {
namespace {

using Messaging::LocalNotifications::LocalNotificationService;

// A host character that shows nothing and closes nothing.
class SilentHost final : public Core::Object, public HostNotifications::IHostNotificationsService {
 public:
  void ShowNotification(const std::string&, HostNotifications::HostNotificationType,
                        HostNotifications::NotificationSettings) override {}
  void ShowComposedNotification(const std::vector<std::string>&, HostNotifications::HostNotificationType,
                                HostNotifications::NotificationSettings) override {}
  void ShowNotification(HostNotifications::HostNotification) override {}
  void CloseCurrentNotification() override {}
  bool IsShowing() const override { return false; }
  void AddPendingNotification(HostNotifications::PendingNotification) override {}
  bool HasPendingNotifications() const override { return false; }
  void ShowPendingNotification() override {}
  void RemovePendingNotifications(const std::vector<std::string>&) override {}
};

// The real calendar service against the local backend, whose calendar replies a test may replace.
class CalendarService : public Testing::PurchaseTest {
 protected:
  static constexpr char kCalendarPath[] = "GET /bonus/v1/calendar/user/";

  CalendarService() {
    installer.BindDefaultUserModel = false;
    installer.BindDefaultUserService = false;
    installer.GetNode().Add<BrightwellUsers::BrightwellUserInstaller>().InstallBindings(container);
    installer.GetNode().Add<BrightwellUsers::BrightwellUserServiceInstaller>().InstallBindings(container);
    container.Bind<Weft::SDK::WeftService>().As<Weft::SDK::IWeftService>();
    installer.GetNode().Add<Services::RemotePreference::RemotePreferenceInstaller>().InstallBindings(
        container);
    installer.GetNode().Add<Messaging::LocalNotifications::LocalNotificationInstaller>().InstallBindings(
        container);
    container.Bind<SilentHost>().As<HostNotifications::IHostNotificationsService>();
    container.Bind<GildedEngine::IdleGildedEngineService>().As<GildedEngine::IGildedEngineService>();
    installer.GetNode().Add<BonusCalendarInstaller>().InstallBindings(container);
  }

  IBonusCalendarService& Service() { return Get<IBonusCalendarService>(); }

  // A calendar on its third day that is not marked ready, whose two times are these hours from now.
  void ReplyWith(double readyInHours, double lostInHours) {
    const Core::DateTime now = Core::UtcNow();
    const auto at = [&](double hours) { return (now + Core::TimeSpan::FromHours(hours)).ToIso8601(); };
    backend.Garble(kCalendarPath, R"({"currentTime": ")" + now.ToIso8601() + R"(", "nextTimes": [")" +
                                      at(readyInHours) + R"(", ")" + at(lostInHours) + R"("],
      "ready": false, "streak": 1, "step": 3, "brokenStreak": false,
      "prizes": {"1": {"rewarded": true, "prizes": [{"rewardType": "token", "value": 10}]},
                 "2": {"rewarded": true, "prizes": [{"rewardType": "token", "value": 20}]},
                 "3": {"rewarded": false, "prizes": [{"rewardType": "token", "value": 30}]}},
      "giftBoxes": {}})");
  }

  std::vector<Core::DateTime> Reminders() {
    std::vector<Core::DateTime> times;
    for (const auto& reminder : dynamic_cast<LocalNotificationService&>(
                                    Get<Messaging::LocalNotifications::ILocalNotificationService>())
                                    .Pending()) {
      times.push_back(reminder.UtcFireTime);
    }
    std::ranges::sort(times);
    return times;
  }
};

// Its streak ends a day after the reward is ready: the reminder comes twenty hours into that day.
TEST_F(CalendarService, AWaitingCalendarRemindsOfItsRewardAndOfItsStreakFiveSixthsIntoTheWindow) {
  SignIn();
  ReplyWith(4, 28);
  int readyEvents = 0;
  Service().BonusReadyEvent.Add(&owner, [&] { ++readyEvents; });
  ASSERT_TRUE(Await([&](auto done) { Service().FetchCalendarBonus(done, {}); }));
  ASSERT_FALSE(Service().Invalid());
  EXPECT_EQ(Service().Calendar()->StreakValue(), 2);
  const Core::DateTime ready = Service().Calendar()->ReadyTime();
  const std::vector<Core::DateTime> reminders = Reminders();
  ASSERT_EQ(reminders.size(), 2u);
  EXPECT_EQ(reminders[0], ready.ToUniversalTime());
  EXPECT_NEAR((reminders[1] - ready).TotalHours(), 20, 0.01);
  EXPECT_EQ(readyEvents, 0);
}

// The backend says not ready, but the ready time has come: the calendar counts as ready and is not read again
// at once, which would repeat for as long as the backend answers so.
TEST_F(CalendarService, AReplyWhoseReadyTimeHasComeIsNotFetchedAgainAndAgain) {
  SignIn();
  ReplyWith(-0.1, 23.9);
  int readyEvents = 0;
  Service().BonusReadyEvent.Add(&owner, [&] { ++readyEvents; });
  ASSERT_TRUE(Await([&](auto done) { Service().FetchCalendarBonus(done, {}); }));
  StepSeconds(2);
  EXPECT_EQ(backend.Requests(kCalendarPath).size(), 1u);
  EXPECT_EQ(readyEvents, 1);
  // Only the reminder of the streak is left to come.
  EXPECT_EQ(Reminders().size(), 1u);
}

}  // namespace
}  // namespace Qor::Modules::BonusCalendar
