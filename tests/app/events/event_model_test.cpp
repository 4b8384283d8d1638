/*
 * Follows a collectable event from its JSON to the spins that advance it: reading, rewards, stored
 * progress, lookup of the active parts, expiry and tracking. The event's progress is the index of
 * its active quest, so a fresh event stands on its first one. Most tests read such an event and
 * set its fields directly. In the spin tests an achievement judges a spin and raises
 * ProgressTracked, which the tracking service passes on for the achievements registered with it.
 */
#include <gmock/gmock.h>

#include "app/events/achievement_tracking.h"
#include "app/events/event_data.h"
#include "app/events/event_dialogs.h"
#include "core/json.h"
#include "support/runtime_test.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Core::Value;
using ::testing::ElementsAre;

// An event of two quests: the first with items A (2 required) and B (1 required), the second with one item.
constexpr char kEvent[] = R"({
  "_id": "ev", "type": "COLLECTABLE", "shortCode": "xmas", "lifeTime": 60000, "progress": 0,
  "quests": [
    {"_id": "q0", "type": "COLLECTABLE", "progress": 0, "baseItemReward": 1000, "extraItemReward": 500,
     "items": [{"id": "A", "minRequired": 2, "maxCap": 4}, {"id": "B", "minRequired": 1, "maxCap": 2}],
     "streak": ["A", "B", "A", "A", "B"],
     "achievements": [{"_id": "a0", "type": "SPIN", "maxProgress": 10, "gameIds": ["gorse"], "customData": {"minBet": 1000}}]},
    {"_id": "q1", "type": "COLLECTABLE", "items": [{"id": "C", "minRequired": 1, "maxCap": 1}],
     "achievements": [{"_id": "a1", "type": "SPIN", "maxProgress": 5}]}
  ]})";

class EventModel : public Testing::RuntimeTest {
 protected:
  static Value Json(const char* text = kEvent) { return Core::ParseJson(text); }
  static Core::Own<CollectableEvent> Read(const Value& json = Json()) { return ReadCollectableEvent(json); }
  // Returns the message of the read error, or an empty string when the event could be read. An
  // exception of another type is not caught and fails the test.
  static std::string ReadError(const Value& json) {
    try {
      ReadCollectableEvent(json);
    } catch (const EventReadError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(EventModel, ReadsTheKindsThatTheTypesNameAndRefusesOthers) {
  const Core::Own<CollectableEvent> event = Read();
  ASSERT_EQ(event->Quests.size(), 2u);
  ASSERT_NE(event->GetActiveQuest(), nullptr);
  EXPECT_EQ(event->GetActiveQuest()->Items.size(), 2u);
  // The type "SPIN" in the JSON decides which class is created, which only a cast can show.
  EXPECT_NE(dynamic_cast<SpinAchievement*>(event->Quests[0]->Achievements[0].Get()), nullptr);
  EXPECT_EQ(event->Quests[0]->Achievements[0]->CustomData->MinBet, 1000);
  // Missing custom data stays absent and is not replaced by a default object; the spin rules rely
  // on this difference.
  EXPECT_FALSE(event->Quests[1]->Achievements[0]->CustomData);
  // The lifetime of 60000 ms is already running once the event is read, so the check leaves a
  // second of slack.
  EXPECT_GT(event->LifeTime.TimeLeft().TotalMilliseconds(), 59000);

  Value lower = Json();
  // Type names are matched by case, so the lower-case spelling counts as an unknown kind.
  lower.Set("type", "collectable");
  EXPECT_EQ(ReadError(lower),
            "Cannot populate JSON object onto type 'Qor::Brightwell::Achievements::IEvent'");
  Value untyped = Json();
  // A missing type is reported differently from an unknown one.
  untyped.Remove("type");
  EXPECT_EQ(ReadError(untyped), "invalid object");
  Value badTime = Json();
  badTime.Set("lifeTime", "soon");
  EXPECT_THAT(ReadError(badTime), ::testing::StartsWith("Failed to convert"));
}

TEST_F(EventModel, AQuestPaysForItsRequiredItemsAndForTheCollectedExtras) {
  const Core::Own<CollectableEvent> event = Read();
  CollectableQuest& quest = *event->GetActiveQuest();
  // The first five entries of the streak are three A and two B. The required two A and one B pay 3
  // x 1000 = 3000, and the remaining A and B pay 2 x 500 = 1000.
  quest.Progress = 5;
  quest.MarkItemsCollected();
  // Collected A, B, A, A, B: one A and one B beyond what is required.
  EXPECT_EQ(quest.BaseReward(), 3000);
  EXPECT_EQ(quest.ExtraReward(), 1000);
  EXPECT_EQ(quest.Reward(), 4000);
  // Two A just meet their requirement and B is one short. The shortfall must not count as a
  // negative extra, which would take 500 off.
  quest.Streak = {"A", "A"};
  EXPECT_EQ(quest.ExtraReward(), 0);
  // A count beyond the streak reads only what there is.
  EXPECT_EQ(quest.GetItemCollectedCount("A"), 2);
}

TEST_F(EventModel, AStateUpToTheMaximumIsStoredAndReportedOnlyWhenItChangesSomething) {
  const Core::Own<CollectableEvent> event = Read();
  BaseAchievement& achievement = *event->Quests[0]->Achievements[0];
  int reports = 0;
  achievement.ProgressUpdated.Add(&owner, [&reports] { ++reports; });
  // The request for 25 is cut to the maximum of 10. Asking again changes nothing and returns
  // false, and the third call succeeds only because its last flag is new. That makes two reports
  // for three calls.
  EXPECT_TRUE(achievement.UpdateProgress(25, false, false));
  EXPECT_EQ(achievement.Progress, 10);
  EXPECT_FALSE(achievement.UpdateProgress(25, false, false));
  EXPECT_TRUE(achievement.UpdateProgress(10, false, true));
  EXPECT_EQ(reports, 2);
}

TEST_F(EventModel, OnlyTheEventAndItsActiveQuestAreFound) {
  const Core::Own<CollectableEvent> event = Read();
  EXPECT_EQ(event->TryGetItem("a0"), event->Quests[0]->Achievements[0].Get());
  // The achievement a1 exists, but its quest is not the active one, so the lookup does not reach
  // it.
  EXPECT_EQ(event->TryGetItem("a1"), nullptr);
  EXPECT_EQ(event->TryGetItem("q1"), nullptr);
  // With two quests the valid indices are 0 and 1, so these values lie just past either end. The
  // event can still be found by its own id, but nothing inside it can.
  for (const std::int64_t progress : {2, -1}) {
    event->Progress = progress;
    EXPECT_EQ(event->ActiveQuest(), nullptr);
    EXPECT_EQ(event->TryGetItem("ev"), event.Get());
    EXPECT_EQ(event->TryGetItem("q0"), nullptr);
  }
  // Progress is still -1 from the loop, so the last quest is found even when none is active.
  EXPECT_EQ(event->GetLastQuest(), event->Quests[1].Get());
}

TEST_F(EventModel, TheActiveAchievementIsTheOneAtTheQuestsProgressOrItsOnlyOne) {
  const Core::Own<CollectableEvent> event = Read();
  Quest& quest = *event->Quests[0];
  // Progress 5 is no valid index here, but a quest with a single achievement returns that one
  // regardless.
  quest.Progress = 5;
  EXPECT_EQ(EventUtils::GetActiveAchievement(&quest), quest.Achievements[0].Get());
  quest.Achievements.push_back(Core::Make<SpinAchievement>());
  // With two achievements the progress does serve as an index, and 2 is one past the end.
  quest.Progress = 2;
  EXPECT_EQ(EventUtils::GetActiveAchievement(&quest), nullptr);
  quest.Progress = 0;
  EXPECT_EQ(EventUtils::GetActiveAchievement(&quest), quest.Achievements[0].Get());
  EXPECT_EQ(EventUtils::GetActiveAchievement(nullptr), nullptr);
}

TEST_F(EventModel, ACompletedEventStaysActiveUntilItsRewardIsCollectedWhateverItsTime) {
  Value expired = Json();
  // A lifetime of 0 has run out as soon as it is read: the event exists but is not active until
  // Completed is set.
  expired.Set("lifeTime", 0);
  CollectableEventModel model;
  model.SetData(Read(expired));
  EXPECT_TRUE(model.Exists());
  EXPECT_FALSE(model.Active());
  model.Data()->Completed = true;
  EXPECT_TRUE(model.Active());
  model.Data()->RewardCollected = true;
  EXPECT_FALSE(model.Active());
  // These names are made from the short code "xmas" alone, so dialogs and music clips have to be
  // named to match it.
  EXPECT_EQ(EventUtils::GetDialogName(model), "xmasDialog");
  EXPECT_EQ(EventUtils::GetInfoDialogName(model), "xmasInfoDialog");
  EXPECT_EQ(EventUtils::GetMusicClipName(model), "music_xmas");
  model.SetData(nullptr);
  EXPECT_FALSE(model.Exists());
  EXPECT_FALSE(model.Active());
}

TEST_F(EventModel, TheTimeLeftReadsInDaysHoursMinutesAndSeconds) {
  EXPECT_EQ(FormatTimeLeft(Core::TimeSpan::FromSeconds(2 * 86400 + 5 * 3600 + 3 * 60 + 9)), "2d 05:03:09");
  // One second short of a day shows no day part, while exactly 24 hours does. A time already past
  // reads as zero.
  EXPECT_EQ(FormatTimeLeft(Core::TimeSpan::FromSeconds(86399)), "23:59:59");
  EXPECT_EQ(FormatTimeLeft(Core::TimeSpan::FromDays(1)), "1d 00:00:00");
  EXPECT_EQ(FormatTimeLeft(Core::TimeSpan::FromSeconds(-5)), "00:00:00");
}

// Offers one spin to the first quest's achievement, which wants the game "gorse" and a bet of 1000.
class SpinRules : public EventModel {
 protected:
  std::int64_t Counted(const std::string& game, const std::string& mode, std::int64_t bet,
                       bool completed = false, bool withMinBet = true) {
    // Each call reads a new event, so no progress carries over from one spin to the next.
    const Core::Own<CollectableEvent> event = Read();
    BaseAchievement& achievement = *event->Quests[0]->Achievements[0];
    achievement.Completed = completed;
    if (!withMinBet) achievement.CustomData.reset();
    std::int64_t counted = 0;
    // The sum is taken from the event the achievement raises, so a spin that is refused leaves it
    // at 0.
    achievement.ProgressTracked.Add(&owner,
                                    [&counted](BaseAchievement&, std::int64_t delta) { counted += delta; });
    auto result = std::make_shared<Slots::SpinResultVO>();
    result->GameState = mode;
    achievement.TrackProgress({.GameId = game, .SpinResult = result, .CurrentTotalBet = bet});
    return counted;
  }
};

TEST_F(SpinRules, OnlyABaseGameSpinOfATargetGameAtTheLeastBetCountsUntilTheAchievementIsDone) {
  // The least bet itself is enough: 1000 counts and 999 does not. Each refused case below breaks
  // just one condition, with a bet of 5000 where the bet is not the point.
  EXPECT_EQ(Counted("gorse", "BASEGAME", 1000), 1);
  EXPECT_EQ(Counted("gorse", "BASEGAME", 999), 0);
  EXPECT_EQ(Counted("gorse", "FREESPINS", 5000), 0);
  EXPECT_EQ(Counted("oxbow", "BASEGAME", 5000), 0);
  EXPECT_EQ(Counted("gorse", "BASEGAME", 5000, true), 0);
  // Without custom data no least bet applies.
  EXPECT_EQ(Counted("gorse", "BASEGAME", 0, false, false), 1);
}

TEST_F(SpinRules, AnAchievementRegisteredTwiceIsReportedOnce) {
  const Core::Own<CollectableEvent> event = Read();
  AchievementTrackingService tracking;
  BaseAchievement& achievement = *event->Quests[0]->Achievements[0];
  std::vector<std::string> reported;
  tracking.ProgressTracked.Add(
      &owner, [&reported](BaseAchievement& which, std::int64_t) { reported.push_back(which.Id); });
  tracking.RegisterAchievement(achievement);
  // The second registration only logs an error. Were it to subscribe again, the single spin below
  // would be reported twice.
  tracking.RegisterAchievement(achievement);
  EXPECT_TRUE(TakeError("The achievement was already registered. achievement.Id=a0"));
  auto result = std::make_shared<Slots::SpinResultVO>();
  result->GameState = "BASEGAME";
  tracking.TrackProgress({.GameId = "gorse", .SpinResult = result, .CurrentTotalBet = 1000});
  EXPECT_THAT(reported, ElementsAre("a0"));
  // One removal is enough despite the two registrations, and a further one is an error.
  tracking.UnregisterAchievement(achievement);
  tracking.TrackProgress({.GameId = "gorse", .SpinResult = result, .CurrentTotalBet = 1000});
  // The list is not cleared in between, so a single entry shows that the second spin added
  // nothing.
  EXPECT_THAT(reported, ElementsAre("a0"));
  tracking.UnregisterAchievement(achievement);
  EXPECT_TRUE(TakeError("The achievement cannot be unregister. achievement.Id=a0"));
}

}  // namespace
}  // namespace Qor::Brightwell::Achievements
