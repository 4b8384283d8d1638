/*
 * Plays an event of several quests over HTTP: spins fill an achievement, its progress drops items,
 * the items complete the quest, and the paid quests complete the event. The order matters: a
 * quest's items are collected, then its reward, and only then does updating the event make the
 * next quest active. Each test first fetches the event, because the ids in later requests come
 * from that reply. The checks follow the progress in the replies and the tokens in the balance,
 * above all that nothing is paid twice or too early.
 */
#include <gmock/gmock.h>

#include <set>

#include "backend/backend_fixture.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kEvents[] = "/achievements/v1/events/";

// The authored event: three quests of 8, 10 and 12 spins, an item every 2 spins, and 100,000 for the event.
class BackendEvents : public BackendTest {
 protected:
  // Without an event each later request would carry empty ids, so the test stops here if none
  // came.
  void SetUp() override {
    event = player.Get(std::string(kEvents) + "fetchEvent").json["eventModel"];
    ASSERT_TRUE(event.IsMap());
  }

  std::string EventId() const { return event["_id"].Text(); }
  std::string QuestId(std::size_t quest) const { return event["quests"][quest]["_id"].Text(); }
  std::string AchievementId(std::size_t quest) const {
    return event["quests"][quest]["achievements"][0]["_id"].Text();
  }

  // Every operation but fetchEvent goes through here as a POST.
  Testing::BackendAnswer Call(const std::string& operation, Value body) const {
    return player.Post(std::string(kEvents) + operation, body);
  }
  // spins is a change, not a total: it is added to the achievement's progress, and a negative one
  // starts it again.
  Testing::BackendAnswer Spin(std::size_t quest, std::int64_t spins = 1) const {
    return Call("updateAchievementProgress", Value::Map({{"eventId", EventId()},
                                                         {"questId", QuestId(quest)},
                                                         {"achievementId", AchievementId(quest)},
                                                         {"progressDelta", spins},
                                                         {"collectRewards", false}}));
  }
  // For operations on a quest, which need the event's id beside the quest's own.
  Testing::BackendAnswer QuestCall(const std::string& operation, std::size_t quest) const {
    return Call(operation, Value::Map({{"eventId", EventId()}, {"questId", QuestId(quest)}}));
  }
  // Operations on the event itself take its id as itemId, not as eventId.
  Testing::BackendAnswer EventCall(const std::string& operation) const {
    return Call(operation,
                Value::Map({{"itemId", EventId()}, {"progressDelta", 1}, {"collectRewards", false}}));
  }

  // The state of an item in a reply's list.
  static Value Item(const Value& reply, const std::string& id) {
    for (const Value& item : reply["items"].Items()) {
      if (item["_id"].Text() == id) return item;
    }
    // An absent value makes a comparison on a missing item fail instead of stopping the test.
    return {};
  }

  // Plays a quest through to its paid reward and answers the tokens paid.
  std::int64_t CompleteQuest(std::size_t quest, std::int64_t spins) {
    Spin(quest, spins);
    QuestCall("collectQuestItems", quest);
    const Value paid = QuestCall("collectQuestRewards", quest).json;
    EventCall("updateEventProgress");
    return paid["rewards"][0]["value"].ToInt64();
  }

  std::int64_t Gained() { return backend.Balance(player.userId) - kWelcomeTokens; }

  // The event as it was before the test played. It is not refreshed, so tests take ids from it and
  // fetch again to see progress.
  Value event;
};

TEST_F(BackendEvents, TheFetchedEventHasItsQuestsAStreakOfTheRequiredItemsFirstAndItsTimeLeft) {
  EXPECT_EQ(event["type"], Value("COLLECTABLE"));
  EXPECT_EQ(event["shortCode"], Value("moonlitHarvest"));
  EXPECT_GT(event["lifeTime"].ToInt64(), 0);
  // The time left is in milliseconds and at most one week.
  EXPECT_LE(event["lifeTime"].ToInt64(), 7LL * 24 * 3600 * 1000);
  ASSERT_EQ(event["quests"].Size(), 3u);
  const Value& first = event["quests"][0];
  EXPECT_EQ(first["type"], Value("COLLECTABLE"));
  EXPECT_EQ(first["achievements"][0]["type"], Value("SPIN"));
  EXPECT_EQ(first["achievements"][0]["maxProgress"], Value(8));
  // One item for every 2 of the 8 spins makes a streak of four.
  ASSERT_EQ(first["streak"].Size(), 4u);
  // Each of the three kinds is required once, so the first three drops hold one of each.
  std::set<std::string> firstThree;
  for (std::size_t n = 0; n < 3; ++n) firstThree.insert(first["streak"][n].Text());
  // A set drops duplicates, so a size of three means three different kinds.
  EXPECT_EQ(firstThree.size(), 3u);
  // The same player is given the same streak again.
  EXPECT_EQ(player.Get(std::string(kEvents) + "fetchEvent").json["eventModel"]["quests"][0]["streak"],
            first["streak"]);
}

TEST_F(BackendEvents, EveryTwoCountedSpinsDropAnItemAndTheLastCompletesTheQuest) {
  const Value one = Spin(0).json;
  // One spin counts for the achievement but is only half an item, so the quest has not moved yet.
  EXPECT_EQ(Item(one, QuestId(0))["progress"], Value(0));
  EXPECT_EQ(Item(one, AchievementId(0))["progress"], Value(1));
  const Value two = Spin(0).json;
  EXPECT_EQ(Item(two, QuestId(0))["progress"], Value(1));
  EXPECT_EQ(Item(two, QuestId(0))["completed"], Value(false));
  // 2 + 6 = 8 spins reach the achievement's maximum, and 8 / 2 = 4 items fill the streak, so both
  // are completed by the same call.
  const Value done = Spin(0, 6).json;
  EXPECT_EQ(Item(done, QuestId(0))["progress"], Value(4));
  EXPECT_EQ(Item(done, QuestId(0))["completed"], Value(true));
  EXPECT_EQ(Item(done, AchievementId(0))["completed"], Value(true));
  // Spins after that count for nothing.
  EXPECT_EQ(Item(Spin(0).json, AchievementId(0))["progress"], Value(8));
}

TEST_F(BackendEvents, AQuestPaysWhatItsCollectedItemsAreWorthOnceEvenWhenAskedAgain) {
  Spin(0, 8);
  // The items have to be collected before the reward is asked for, since they are what it pays.
  EXPECT_EQ(QuestCall("collectQuestItems", 0).json["success"], Value(true));
  // The streak of four holds one of each kind and a second apple: 3 × 2000 required, 1 × 1000 extra.
  const Value paid = QuestCall("collectQuestRewards", 0).json;
  EXPECT_EQ(paid["rewards"][0]["value"], Value(7000));
  EXPECT_EQ(Item(paid, QuestId(0))["rewardCollected"], Value(true));
  EXPECT_EQ(Gained(), 7000);
  // The repeat reports the same 7000, so that a client whose reply was lost still learns the
  // amount, but the balance stays as it is.
  EXPECT_EQ(QuestCall("collectQuestRewards", 0).json["rewards"][0]["value"], Value(7000));
  EXPECT_EQ(Gained(), 7000);
}

TEST_F(BackendEvents, ANotYetCompletedQuestOrEventIsNotPaidAndOnlyTheActiveQuestMovesOn) {
  // Nothing has been played yet, so neither reward is due.
  EXPECT_EQ(QuestCall("collectQuestRewards", 0).status, 409);
  EXPECT_EQ(EventCall("collectEventRewards").status, 409);
  // The first quest is the active one. Spins on the second are refused outright, while collecting
  // its items is answered with success false.
  EXPECT_EQ(Spin(1).status, 409);
  EXPECT_EQ(QuestCall("collectQuestItems", 1).json["success"], Value(false));
  // Moving on before the quest is paid changes nothing.
  EXPECT_EQ(Item(EventCall("updateEventProgress").json, EventId())["progress"], Value(0));
  EXPECT_EQ(Gained(), 0);
}

TEST_F(BackendEvents, TheLastPaidQuestCompletesTheEventWhoseRewardIsPaidOnce) {
  // Played in order, with the spins each quest asks for: 8, 10 and 12. The amounts paid are added
  // up from the replies instead of being fixed here.
  std::int64_t quests = CompleteQuest(0, 8);
  quests += CompleteQuest(1, 10);
  quests += CompleteQuest(2, 12);
  const Value fetched = player.Get(std::string(kEvents) + "fetchEvent").json["eventModel"];
  // The event's progress counts paid quests, so 3 is all of them.
  EXPECT_EQ(fetched["progress"], Value(3));
  EXPECT_EQ(fetched["completed"], Value(true));
  const Value paid = EventCall("collectEventRewards").json;
  EXPECT_EQ(paid["rewards"][0]["value"], Value(100000));
  EXPECT_EQ(Item(paid, EventId())["rewardCollected"], Value(true));
  EXPECT_EQ(Gained(), quests + 100000);
  // The second request must leave the balance unchanged.
  EventCall("collectEventRewards");
  EXPECT_EQ(Gained(), quests + 100000);
}

TEST_F(BackendEvents, ANegativeDeltaStartsTheAchievementAgainAndAnUnknownEventIsRefused) {
  Spin(0, 3);
  // Goes to 0 and not to 3 - 1 = 2: the size of a negative delta does not matter.
  EXPECT_EQ(Item(Spin(0, -1).json, AchievementId(0))["progress"], Value(0));
  EXPECT_EQ(Call("updateAchievementProgress", Value::Map({{"eventId", "moonlitHarvest-999"},
                                                          {"questId", QuestId(0)},
                                                          {"achievementId", AchievementId(0)},
                                                          {"progressDelta", 1},
                                                          {"collectRewards", false}}))
                .status,
            404);
}

TEST_F(BackendEvents, AnotherSpellingOfTheEventsNumberIsNoEventAndPaysNothing) {
  // The quest is completed and paid first, so that a spelling taken for the same event under
  // another key would show up as a second payment.
  const std::int64_t paid = CompleteQuest(0, 8);
  ASSERT_GT(paid, 0);
  // Cuts after the last hyphen: "moonlitHarvest-12" gives "moonlitHarvest-" and "12". The
  // spellings below, such as "moonlitHarvest-012", would read as the same number to a lenient
  // parser.
  const std::string name = EventId().substr(0, EventId().rfind('-') + 1);
  const std::string number = EventId().substr(name.size());
  for (const std::string& spelling :
       {name + "0" + number, name + "00" + number, name + "+" + number, name + " " + number, EventId() + " ",
        " " + EventId(), name + number + ".0"}) {
    // Names the spelling in the message of any check that fails within this round.
    SCOPED_TRACE(spelling);
    const Value quest = Value::Map({{"eventId", spelling}, {"questId", QuestId(0)}});
    EXPECT_EQ(Call("updateAchievementProgress", Value::Map({{"eventId", spelling},
                                                            {"questId", QuestId(0)},
                                                            {"achievementId", AchievementId(0)},
                                                            {"progressDelta", 8},
                                                            {"collectRewards", false}}))
                  .status,
              404);
    // Each call that could move or pay the event is tried, since each is given the id by the
    // client.
    EXPECT_EQ(Call("collectQuestRewards", quest).status, 404);
    EXPECT_EQ(Call("collectEventRewards", Value::Map({{"itemId", spelling}})).status, 404);
  }
  // Still the single payment from the start, after all spellings.
  EXPECT_EQ(Gained(), paid);
}

}  // namespace
}  // namespace Backend
