#include <gmock/gmock.h>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/bonus_calendar/bonus_calendar_views.h"
#include "app/daily_bonus/daily_bonus.h"
#include "core/json_mapping.h"
#include "support/runtime_test.h"

namespace Qor::Modules {
namespace {

using BonusCalendar::ModelFromReply;
using Core::Value;
using ::testing::ElementsAre;
namespace bonus = Weft::SDK::bonus;

class CalendarReply : public Testing::RuntimeTest {
 protected:
  // A round-2 calendar on its fourth day, with one day and one gift box without prizes.
  bonus::Model::BonusV1CalendarBonusModel Reply() const {
    return Core::FromJson<bonus::Model::BonusV1CalendarBonusModel>(R"({
      "currentTime": "2026-01-01T12:00:00Z",
      "nextTimes": ["2026-01-02T12:00:00Z", "2026-01-03T12:00:00Z"],
      "ready": false, "streak": 2, "step": 4, "brokenStreak": false,
      "prizes": {
        "1": {"rewarded": true, "prizes": [{"rewardType": "token", "value": 10}, {"rewardType": "medallion", "value": 1}]},
        "2": {"rewarded": true},
        "3": {"rewarded": false, "prizes": [{"rewardType": "token", "value": 5}, {"rewardType": "token", "value": 30}]}
      },
      "giftBoxes": {"gift14": {"rewarded": false, "prizes": [{"rewardType": "token", "value": 500}]}, "gift7": {"rewarded": true}},
      "resumptionProduct": {"productSku": "resume", "prices": [{"currencyType": "VIRTUAL", "currencyCode": "medallion", "amount": 1}]}
    })");
  }
};

TEST_F(CalendarReply, BecomesTheModelThatTheCalendarShows) {
  const auto model = ModelFromReply(Reply());
  ASSERT_TRUE(model);
  EXPECT_EQ(model->StreakValue(), 3);
  EXPECT_EQ(model->Round(), 2);
  EXPECT_EQ(model->TotalMaximumStreak(), 112);
  EXPECT_EQ(model->MaximumStrikeValue(), 3);
  ASSERT_EQ(model->DailyRewards().size(), 2u);
  const auto& third = *model->DailyRewards()[1];
  EXPECT_EQ(third.Day, 3);
  EXPECT_EQ(third.UiDay, 31);
  EXPECT_EQ(third.ChipsReward, 30);
  EXPECT_EQ(model->DailyRewards()[0]->MedallionsReward, 1);
  ASSERT_EQ(model->WeeklyRewards().size(), 1u);
  EXPECT_EQ(model->WeeklyRewards()[0]->TargetStreak, 14);
  EXPECT_EQ(model->WeeklyRewards()[0]->UpgradeLevel, 2);
  EXPECT_EQ(model->StreakLostTime(), Core::DateTime::Parse("2026-01-03T11:59:59Z"));
  ASSERT_TRUE(model->StreakResumptionProduct());
  EXPECT_EQ(model->StreakResumptionProduct()->Price()->currencyCode, "medallion");
  EXPECT_EQ(model->StreakResumptionProduct()->Metadata()["source"], Value("dailyCalendarBonusResumption"));
}

TEST_F(CalendarReply, WithoutNextTimesIsUnusableAndAnUnreadableProductIsNone) {
  auto reply = Reply();
  reply.resumptionProduct = Value::Map({{"prices", Value::Array({Value("cheap")})}});
  reply.lastStep = 56;
  const auto model = ModelFromReply(reply);
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->StreakResumptionProduct());
  EXPECT_EQ(model->TotalMaximumStreak(), 56);

  reply.nextTimes.reset();
  EXPECT_FALSE(ModelFromReply(reply));
  EXPECT_EQ(BonusCalendar::BonusCalendarDataModel().MaximumStrikeValue(), 30);
}

TEST_F(CalendarReply, TheWeekShownFollowsTheStreak) {
  std::vector<std::int32_t> firstDays;
  for (const std::int32_t streak : {0, 6, 7, 13, 14, 21, 40}) {
    BonusCalendar::BonusCalendarValues values;
    values.streakValue = streak;
    firstDays.push_back(BonusCalendar::BonusCalendarDataModel(values).InitialDayIndex());
  }
  EXPECT_THAT(firstDays, ElementsAre(0, 0, 7, 7, 14, 21, 21));
}

TEST(BonusCounting, OrdinalsAndStreakDaysAndWheelSlots) {
  std::vector<std::string> ordinals;
  for (const std::int32_t day : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 101, 111}) {
    ordinals.push_back(BonusCalendar::GetOrdinal(day));
  }
  EXPECT_THAT(ordinals, ElementsAre("1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd",
                                    "23rd", "101st", "111th"));
  std::vector<std::int32_t> days;
  for (const std::int32_t streak : {0, 1, 5, 6, 10}) days.push_back(DailyBonus::GetStreakDay(streak));
  EXPECT_THAT(days, ElementsAre(0, 1, 5, 1, 5));

  DailyBonus::DailyBonusDB wheel;
  wheel.wheelBonusTable = {10, 20, 30, 20};
  EXPECT_EQ(wheel.GetBonusAngle(30), 30);
  EXPECT_EQ(wheel.GetBonusAngle(99), 0);
  for (int draw = 0; draw < 20; ++draw) EXPECT_THAT(wheel.GetBonusAngle(20), ::testing::AnyOf(15, 45));
}

}  // namespace
}  // namespace Qor::Modules
