// The timed bonuses and the reminders that they leave, in the real app.
#include <filesystem>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/local_notifications/local_notifications.h"
#include "backend/server.h"
#include "engine/device/device.h"
#include "engine/render/graphic.h"
#include "engine/scene/scene.h"
#include "plinth/authentication/user.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using Messaging::LocalNotifications::ILocalNotificationService;
using Messaging::LocalNotifications::LocalNotificationService;

// Plays the bonus hall through scripted taps and checks what the player sees against what the
// services hold. The fixture reads the two places where a reminder can lie: the files in the data
// folder and the device's own schedule. The tests reach a lobby first, since the services and
// screens that they question are those of a running session. Where a script can't bring about a
// state, as with a six-day streak, the test writes it into the local backend and has the app fetch
// it.
class TimedBonuses : public Testing::AppTest {
 protected:
  // The folder may not exist before a reminder is stored, and iterating over a missing one throws,
  // so that case counts as 0.
  std::size_t StoredFiles() {
    const std::filesystem::path folder = Engine::Device::Current().DataFolder() / "Notifications";
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }
  // Each entry joins text and badge number, so "B" with badge 1 reads "B 1". The device's order is
  // kept, which lets a test check it.
  std::vector<std::string> Scheduled() {
    std::vector<std::string> texts;
    for (const auto& notification : Engine::Device::Current().notifications.Scheduled()) {
      texts.push_back(notification.text + " " + std::to_string(notification.badgeNumber));
    }
    return texts;
  }
};

TEST_F(TimedBonuses, RemindersReplaceTheirNamesakesAndReachThePlatformOnlyOutOfFocus) {
  // The tournament's reminder of its end would be among them.
  Run("configure prizeSprint.isEnabled false");
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  auto& service = dynamic_cast<LocalNotificationService&>(Get<ILocalNotificationService>());
  const Core::DateTime now = Core::UtcNow();
  // Four submissions leave three reminders, as the second A takes the place of the first. Both of
  // A's times, 3 and 4 hours, fall after C's 2, so it is the counts below that prove the
  // replacement, not the order.
  for (const auto& [message, hours] : {std::pair{"A", 3}, {"B", 1}, {"C", 2}, {"A", 4}}) {
    service.SubmitNotification(
        {"Bonus", message, now + Core::TimeSpan::FromHours(hours), service.HourlyBonusChannel()});
  }
  EXPECT_EQ(service.Pending().size(), 3u);
  EXPECT_EQ(StoredFiles(), 3u);
  EXPECT_THAT(Scheduled(), testing::IsEmpty());

  // Losing focus hands the reminders to the device, soonest first. Regaining it empties the
  // device's schedule but keeps the files, so the next loss of focus still has something to hand
  // over.
  Run("focus off");
  EXPECT_THAT(Scheduled(), testing::ElementsAre("B 1", "C 1", "A 1"));
  Run("focus on");
  EXPECT_THAT(Scheduled(), testing::IsEmpty());
  EXPECT_EQ(StoredFiles(), 3u);
}

// A refused claim must not leave the hall's chain of tips waiting: the calendar's tip follows it.
TEST_F(TimedBonuses, ARefusedFirstClaimStillLeadsToTheCalendarsTip) {
  // The failure is set before the tips are tapped through to the claim. The last wait-text is the
  // real check: if the refusal broke the chain, the calendar's tip would never show and the wait
  // would fail.
  Run(R"(withhold "gorse_slots_game"
allow-error "_game"
allow-error "The wait for the game's state was aborted"
allow-error "ClaimBonus failed"
allow-error "postSimpleBonus response failed"
allow-error "The operation failed"
tap "ACCEPT"
tap "PLAY AS GUEST"
wait-state DASHBOARD
until "We hit a snag!" tap "NextPage"
tap "Cancel"
wait-text "bonus hall"
until "The Bonus Hall" tap "NextPage"
wait-text "hourly bonus"
fail "simpleoption/hourlyBonus"
until "Bonus could not be claimed" tap "NextPage"
tap "OK"
wait-text "Collect a reward each day"
wait-balance)");
}

// What the pictures of a node and those under it take of the screen.
Engine::Rect ScreenArea(const Engine::Node& node) {
  // The node's own picture is added apart from those of its children; one counted twice would not
  // change the union.
  std::vector<Engine::Graphic*> pictures = node.GetAllInChildren<Engine::Graphic>();
  if (auto* own = node.Get<Engine::Graphic>()) pictures.push_back(own);
  Engine::Rect area;
  for (const Engine::Graphic* picture : pictures) {
    const Engine::Rect bounds = picture->WorldBounds();
    // The first picture with an extent replaces the empty starting area instead of being joined to
    // it, so the default rectangle's position can't stretch the result. With no such picture the
    // area stays empty.
    if (!bounds.IsEmpty()) area = area.IsEmpty() ? bounds : area.Union(bounds);
  }
  return area;
}

// The hostess's tour of the bonus hall: neither she nor her bubble lies over the button that she asks the
// player to press, nor over the calendar's day that she shows.
TEST_F(TimedBonuses, TheHostessStandsClearOfWhatHerTipsPointAt) {
  Run(R"(withhold "gorse_slots_game"
allow-error "_game"
allow-error "The wait for the game's state was aborted"
tap "ACCEPT"
tap "PLAY AS GUEST"
wait-state DASHBOARD
until "We hit a snag!" tap "NextPage"
tap "Cancel"
wait-text "bonus hall"
until "The Bonus Hall" tap "NextPage")");
  // The nodes are looked up afresh at each call, as the tour changes the screen between calls. A
  // failed ASSERT leaves only this lambda, so the later targets are still checked.
  const auto expectClear = [](std::string_view target) {
    const Engine::Scene& scene = Engine::Scene::Current();
    const Engine::Node* pointedAt = scene.FindByName(target);
    const Engine::Node* host = scene.FindByName("Stella_Popup/Stand/Host/Body");
    const Engine::Node* bubble = scene.FindByName("Stella_Popup/Bubble/NextPage");
    ASSERT_TRUE(pointedAt && host && bubble) << target;
    const Engine::Rect area = ScreenArea(*pointedAt);
    // An empty area would make the overlap checks below meaningless, so a target that draws
    // nothing fails here.
    EXPECT_FALSE(area.IsEmpty()) << target;
    EXPECT_FALSE(area.Overlaps(ScreenArea(*host))) << target << " lies under the hostess";
    EXPECT_FALSE(area.Overlaps(ScreenArea(*bubble))) << target << " lies under her bubble";
  };
  Run("until \"collect it together\" tap \"NextPage\"\nwait 1");
  expectClear("Hourly/Collect");
  Run("until \"Collect a reward each day\" tap \"NextPage\"\nwait 1");
  expectClear("Calendar/Open");
  Run("until \"Close me and your first reward\" tap \"NextPage\"\nwait 1");
  expectClear("Days/Day1");
  Run("until \"fills the streak bar\" tap \"NextPage\"\nuntil \"Miss a day\" tap \"NextPage\"\nwait-gone "
      "\"YOUR STREAK\"\nwait-balance");
}

// A streak that reaches a gift box opens it once the day is collected, and the box pays its prize.
TEST_F(TimedBonuses, TheSeventhDayLeadsToItsGiftBox) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby-with-bonuses"));
  ASSERT_NO_FATAL_FAILURE(Follow("skip-ad-unlock-tip"));
  const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
  driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
    const Core::DateTime now = services.clock.Now();
    // Six days are collected and the seventh is due: its time came a minute ago and its window
    // stays open for a day. The times come from the backend's clock, which may differ from the
    // machine's.
    services.database.Execute(
        "UPDATE calendar_bonuses SET step = 7, days = '[1,2,3,4,5,6]', nextTime = ?, windowEnd = ? WHERE "
        "user = ?",
        {(now - Core::TimeSpan::FromMinutes(1)).ToIso8601(), (now + Core::TimeSpan::FromDays(1)).ToIso8601(),
         user});
  });
  // The row was changed behind the app's back, so the calendar is fetched again before the hall is
  // opened. The answer may come while the script runs, which is why the flag is checked only after
  // it.
  bool fetched = false;
  Get<BonusCalendar::IBonusCalendarService>().FetchCalendarBonus(
      {&Get<Engine::Device>(), [&] { fetched = true; }}, {});
  Run(R"(tap "BonusEntrance"
wait-state SUBLOBBY
tap "Calendar/Open"
wait-text "YOUR STREAK"
wait 1)");
  // A collected day's stamp leaves its amount readable.
  const Engine::Node* days = Engine::Scene::Current().FindByName("Days");
  ASSERT_NE(days, nullptr);
  for (int day = 1; day <= 6; ++day) {
    const Engine::Node& tile = *days->Find("Day" + std::to_string(day));
    ASSERT_TRUE(tile.Find("Stamp")->ActiveSelf()) << day;
    const Engine::Rect stamp = tile.Find("Stamp")->WorldRect();
    const Engine::Rect amount = tile.Find("Tokens/Amount")->WorldRect();
    // The stamp must begin at or beyond the amount's largest y: edges may touch, but any shared
    // height fails.
    EXPECT_GE(stamp.Min().y, amount.Max().y) << day;
  }
  Run(R"(tap "Days/Day7"
wait-text "7th DAY GIFT!"
tap "Panel/Collect"
until "Your first gift!" tap "NextPage"
until-ready "LOBBY" tap "NextPage"
wait-gone "YOUR STREAK"
wait-balance)");
  EXPECT_TRUE(fetched);
  const BonusCalendar::IBonusCalendarDataModel* calendar =
      Get<BonusCalendar::IBonusCalendarService>().Calendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->StreakValue(), 7);
  EXPECT_TRUE(calendar->WeeklyRewards().front()->IsCollected);
}

}  // namespace
}  // namespace Qor::Modules
