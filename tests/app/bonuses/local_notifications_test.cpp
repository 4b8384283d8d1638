/*
 * Checks how a reminder is written as one line of text, its five fields joined by semicolons, and
 * read back from it. The tests build a LocalNotificationData from its parts and, for the round
 * trip, hand its ToString() to the constructor that takes one string.
 */
#include <gmock/gmock.h>

#include "app/local_notifications/local_notifications.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Messaging::LocalNotifications {
namespace {

class StoredReminder : public Testing::RuntimeTest {};

TEST_F(StoredReminder, ReadsBackItsFiveFieldsAndAnythingElseAsExpired) {
  const Core::DateTime at = Core::UtcNow() + Core::TimeSpan::FromHours(2);
  LocalNotificationData made("Bonus", "Ready", at, "hourly");
  made.ID = 42;
  EXPECT_EQ(made.ToString(), "Bonus;Ready;" + std::to_string(at.Ticks()) + ";42;hourly");

  const LocalNotificationData read(made.ToString());
  EXPECT_EQ(read.Title, "Bonus");
  EXPECT_EQ(read.Message, "Ready");
  EXPECT_EQ(read.UtcFireTime, at);
  EXPECT_EQ(read.ID, 42);
  EXPECT_EQ(read.Channel, "hourly");
  EXPECT_NEAR(read.GetDelay(), 7200, 1);

  // These fail in different ways: a time that is no number, no separators at all, and three fields
  // in place of five. Each must yield a long expired reminder instead of throwing.
  for (const char* unreadable : {"Bonus;Ready;soon;42;hourly", "no fields at all", "Bonus;Ready;12"}) {
    EXPECT_LT(LocalNotificationData(unreadable).GetDelay(), -2 * 86400) << unreadable;
  }
}

TEST_F(StoredReminder, ItsIdComesFromTheMessageAndTheTimeAndASemicolonIsAnError) {
  const Core::DateTime at = Core::UtcNow() + Core::TimeSpan::FromHours(1);
  EXPECT_GE(LocalNotificationData("T", "Ready", at, "c").ID, 0);
  EXPECT_EQ(LocalNotificationData("T", "Ready", at, "c").ID, LocalNotificationData("U", "Ready", at, "d").ID);
  LocalNotificationData("T", "Ready; or not", at, "c");
  EXPECT_TRUE(TakeError("Message should not contain ;"));
}

TEST_F(StoredReminder, AMessageWithASemicolonKeepsTheFieldsAfterItAcrossARestart) {
  const Core::DateTime at = Core::UtcNow() + Core::TimeSpan::FromHours(3);
  LocalNotificationData made("Bonus", "Ready; set; go", at, "daily");
  EXPECT_TRUE(TakeError("Message should not contain ;"));
  made.ID = 7;

  // The text now splits into seven pieces, so the time, id and channel can only be found by
  // counting from its end.
  const LocalNotificationData read(made.ToString());
  EXPECT_EQ(read.Title, "Bonus");
  EXPECT_EQ(read.Message, "Ready; set; go");
  EXPECT_EQ(read.UtcFireTime, at);
  EXPECT_EQ(read.ID, 7);
  EXPECT_EQ(read.Channel, "daily");
}

}  // namespace
}  // namespace Qor::Modules::Messaging::LocalNotifications
