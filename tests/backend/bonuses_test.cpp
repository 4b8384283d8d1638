/*
 * Claims the hourly, daily and calendar bonuses over HTTP and checks the replies against the
 * balances and the ledger that the backend keeps. No test waits for a bonus: Age moves the stored
 * times back in the database, so that the next request finds the bonus due or its window missed.
 * The tests claim first and age afterwards, because the times that Age moves are those the last
 * claim left.
 */
#include <gmock/gmock.h>

#include "backend/backend_fixture.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kCalendar[] = "/bonus/v1/calendar/user/dailyCalendarBonus";

class BackendBonuses : public BackendTest {
 protected:
  // POST claims; GET on the same path reads the state without claiming.
  Testing::BackendAnswer ClaimHourly() { return player.Post("/bonus/v1/simpleoption/hourlyBonus"); }
  Testing::BackendAnswer ClaimCalendar(const std::string& prize) {
    return player.Post("/bonus/v1/calendar/claim/user/dailyCalendarBonus/" + prize);
  }
  Value Calendar() { return player.Get(kCalendar).json; }

  // As if that much time had passed since the bonus's times were set.
  void Age(const char* table, double hours) {
    // Builds a strftime modifier: 1.5 hours become "-5400.000000 seconds".
    const std::string shift = "-" + std::to_string(hours * 3600) + " seconds";
    backend.With([&](Services& services) {
      // The table's name is joined into the text because an SQL parameter can stand only for a
      // value. There is no WHERE, so the rows of all players move together.
      const std::string statement = std::string("UPDATE ") + table +
                                    " SET nextTime = strftime('%Y-%m-%dT%H:%M:%fZ', nextTime, ?)" +
                                    (std::string(table) == "calendar_bonuses"
                                         ? ", windowEnd = strftime('%Y-%m-%dT%H:%M:%fZ', windowEnd, ?)"
                                         : "");
      // The calendar's statement has two placeholders, so the shift is bound twice. Its windowEnd
      // must move along with nextTime, or the window would grow longer instead of passing.
      if (std::string(table) == "calendar_bonuses") {
        services.database.Execute(statement.c_str(), {shift, shift});
      } else {
        services.database.Execute(statement.c_str(), {shift});
      }
    });
  }

  std::int64_t Medallions() { return backend.Balance(player.userId, "medallion"); }
  std::int64_t Gained() { return backend.Balance(player.userId) - kWelcomeTokens; }
};

TEST_F(BackendBonuses, TheHourlyBonusPaysOnceAnIntervalAndItsStreakRaisesTheMultiplier) {
  const Value config = player.Get("/bonus/v1/configuration/hourlyBonus").json;
  EXPECT_EQ(config["value"]["interval"]["type"], Value("HOURS"));
  EXPECT_EQ(player.Get("/bonus/v1/simpleoption/hourlyBonus").json["ready"], Value(true));

  const Value first = ClaimHourly().json;
  EXPECT_EQ(first["ready"], Value(true));
  EXPECT_EQ(first["awardedBonus"], Value(20000));
  EXPECT_EQ(Gained(), 20000);

  // A claim made too early is answered with ready false and no award, and leaves the balance
  // alone.
  const Value early = ClaimHourly().json;
  EXPECT_EQ(early["ready"], Value(false));
  EXPECT_TRUE(early["awardedBonus"].IsAbsent());
  EXPECT_EQ(Gained(), 20000);

  // Late enough to be due and soon enough to keep the streak, whose second claim pays 20,000 × 1.1
  // = 22,000.
  Age("simple_bonuses", 1.5);
  const Value second = ClaimHourly().json;
  EXPECT_EQ(second["streak"], Value(2));
  EXPECT_EQ(second["awardedBonus"], Value(22000));
  // Claimed long after it was ready, the bonus starts its streak again.
  Age("simple_bonuses", 5);
  EXPECT_EQ(ClaimHourly().json["streakMultiplier"], Value(1.0));
  // The welcome tokens and three paid claims make four entries, and 20,000 + 22,000 + 20,000 =
  // 62,000; the early claim added neither an entry nor tokens.
  EXPECT_EQ(backend.Ledger(player.userId).size(), 4u);
  EXPECT_EQ(Gained(), 62000);
}

TEST_F(BackendBonuses, TheDailyBonusDrawsAWheelSlotTimesTheStreakDay) {
  const Value claim = player.Post("/bonus/v1/simpleoption/dailyBonus").json;
  EXPECT_EQ(claim["streak"], Value(1));
  // On the first streak day the award equals the bare draw. Its amount is not known beforehand, so
  // the balance is compared with what the reply says.
  EXPECT_EQ(claim["awardedBonus"], claim["bonusWon"]);
  EXPECT_EQ(Gained(), claim["awardedBonus"].ToInt64());
  EXPECT_EQ(player.Get("/bonus/v1/configuration/dailyBonus").json["value"]["streakMultipliers"].Size(), 5u);
}

TEST_F(BackendBonuses, ACalendarDayPaysOnceAndOnlyWhenItIsDue) {
  Value calendar = Calendar();
  EXPECT_EQ(calendar["step"], Value(1));
  EXPECT_EQ(calendar["lastStep"], Value(112));
  EXPECT_EQ(calendar["prizes"].Size(), 28u);
  EXPECT_EQ(calendar["giftBoxes"]["gift7"]["rewarded"], Value(false));
  EXPECT_EQ(calendar["nextTimes"].Items().size(), 1u);

  const Value claimed = ClaimCalendar("1").json;
  // The first day pays two prizes, 10,000 tokens and one medallion.
  EXPECT_EQ(claimed["awardedPrize"]["prizes"].Items().size(), 2u);
  EXPECT_EQ(Gained(), 10000);
  EXPECT_EQ(Medallions(), 1);

  // Prize 1 is already paid and has a code of its own; prize 2 and the gift box are not due yet
  // and share the other.
  const struct {
    const char* prize;
    std::int32_t code;
  } refused[] = {{"1", 3409065}, {"2", 3409063}, {"gift7", 3409063}};
  for (const auto& [prize, code] : refused) {
    const Testing::BackendAnswer answer = ClaimCalendar(prize);
    EXPECT_EQ(answer.status, 409) << prize << answer.body;
    EXPECT_EQ(answer.json["code"], Value(code)) << prize;
  }
  // Names outside the calendar are not found: 29 is one past its 28 prizes, and the longer name
  // must not be taken for prize 1 because it begins with a 1.
  EXPECT_EQ(ClaimCalendar("29").status, 404);
  EXPECT_EQ(ClaimCalendar("1%27%20OR%20%271%27%3D%271").status, 404);

  calendar = Calendar();
  EXPECT_EQ(calendar["step"], Value(2));
  EXPECT_EQ(calendar["ready"], Value(false));
  EXPECT_EQ(calendar["prizes"]["1"]["rewarded"], Value(true));
  EXPECT_EQ(calendar["nextTimes"].Items().size(), 2u);
  // The welcome tokens, then the first day's tokens and its medallion; the refused claims left no
  // entry.
  EXPECT_EQ(backend.Ledger(player.userId).size(), 3u);

  Age("calendar_bonuses", 25);
  EXPECT_EQ(Calendar()["ready"], Value(true));
  EXPECT_EQ(ClaimCalendar("2").status, 200);
  // The second day adds 15,000 to the first day's 10,000.
  EXPECT_EQ(Gained(), 25000);
}

TEST_F(BackendBonuses, AMissedWindowBreaksTheStreakWhichAMedallionOrderRestores) {
  // This day's medallion later pays for the order that restores the streak.
  ClaimCalendar("1");
  const std::string order = "/store/v1/orders/start";
  const Value start =
      Value::Map({{"_id", "calendar_streak_resumption"}, {"currency", "medallion"}, {"quantity", 1}});
  // Nothing to restore yet: the order is refused and costs nothing.
  std::string id = player.Post(order, start).json["_id"].Text();
  EXPECT_EQ(player.Post("/store/v1/orders/" + id + "/confirm").status, 409);
  EXPECT_EQ(Medallions(), 1);

  // At 49 hours the end of the window has passed too, while the 25 hours used elsewhere only make
  // the next day due.
  Age("calendar_bonuses", 49);
  Value calendar = Calendar();
  EXPECT_EQ(calendar["brokenStreak"], Value(true));
  EXPECT_EQ(calendar["ready"], Value(false));
  EXPECT_EQ(calendar["resumptionProduct"]["prices"][0]["currencyCode"], Value("medallion"));
  EXPECT_EQ(ClaimCalendar("2").json["code"], Value(3409063));

  id = player.Post(order, start).json["_id"].Text();
  // The order costs the one medallion and makes the second day claimable at once, at the step
  // where the streak broke.
  EXPECT_EQ(player.Post("/store/v1/orders/" + id + "/confirm").status, 200);
  EXPECT_EQ(Medallions(), 0);
  calendar = Calendar();
  EXPECT_EQ(calendar["brokenStreak"], Value(false));
  EXPECT_EQ(calendar["ready"], Value(true));
  EXPECT_EQ(calendar["step"], Value(2));
  EXPECT_EQ(ClaimCalendar("2").status, 200);

  // A reset clears the paid days but keeps the waiting time; otherwise the first day could be
  // claimed again right after it.
  const Value reset = player.Post("/bonus/v1/calendar/reset/user/dailyCalendarBonus").json;
  EXPECT_EQ(reset["step"], Value(1));
  EXPECT_EQ(reset["prizes"]["1"]["rewarded"], Value(false));
  EXPECT_EQ(reset["ready"], Value(false)) << "the first day waits for the interval of the last claim";
  Age("calendar_bonuses", 25);
  EXPECT_EQ(ClaimCalendar("1").status, 200);
}

}  // namespace
}  // namespace Backend
