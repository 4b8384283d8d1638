/*
 * Checks how a Promotion reads loosely typed JSON metadata, evaluates the conditions of its
 * dynamic trigger and counts down its time. WithMetadata builds a promotion p1 from JSON text, so
 * each test states just the keys it needs. Values of the wrong kind lead to defaults, some with a
 * logged error that the tests take.
 */
#include "plinth/promotions/promotion.h"

#include <gmock/gmock.h>

#include "support/runtime_test.h"
#include "weft/json/json_helpers.h"

namespace Plinth::Promotions {
namespace {

using testing::ElementsAre;

class PromotionTest : public Testing::RuntimeTest {
 protected:
  static Core::Own<Promotion> WithMetadata(std::string_view json) {
    return Core::Make<Promotion>(
        PromotionDetails{.Id = "p1", .metaData = Weft::SDK::Utils::Json::JsonHelpers::Deserialize(json)});
  }
};

TEST_F(PromotionTest, MetadataIsReadOnlyWhenItIsOfTheRightKind) {
  const auto good =
      WithMetadata(R"({"level": 5, "persistent": false, "impressions": 3, "impressionPeriod": 60,
                                     "customSale": "spring_1", "unlocklevel": "[5,10]"})");
  EXPECT_EQ(good->GetUserLevel(), 5);
  EXPECT_FALSE(good->IsPersistent());
  EXPECT_EQ(good->GetImpressionCount(), 3);
  EXPECT_EQ(good->GetImpressionPeriodInMinutes(), 60);
  // Reads the name through a copy, which shows that copying a promotion carries its metadata
  // along.
  EXPECT_EQ(Core::Make<Promotion>(*good)->GetCustomSaleName(), "spring_1");
  EXPECT_THAT(good->GetPromotionUnlockLevels(), ElementsAre(5, 10));

  // No value is converted: 5.0 is not an integer, and the quoted false and 3 are text. The level
  // and the count become 0, while persistent falls back to true. Unlock levels have to be a
  // bracketed list inside a string, so a bare 5 gives none.
  const auto bad =
      WithMetadata(R"({"level": 5.0, "persistent": "false", "impressions": "3", "unlocklevel": "5"})");
  EXPECT_EQ(bad->GetUserLevel(), 0);
  EXPECT_TRUE(bad->IsPersistent());
  EXPECT_EQ(bad->GetImpressionCount(), 0);
  EXPECT_TRUE(TakeError("impressions in metadata for promotion - p1"));
  EXPECT_THAT(bad->GetPromotionUnlockLevels(), ElementsAre());
  EXPECT_TRUE(TakeError("unlocklevel"));
}

TEST_F(PromotionTest, TheDynamicTriggerFollowsTheListedOnes) {
  using enum PromotionTriggers;
  const auto promotion = WithMetadata(R"({"triggers": ["slotsspin", "Nonsense", "SlotsSpin"],
      "dynamicTriggers": "Player_Tokens_Low",
      "dynamicTriggersdata": {"Tokens": {"Operand1": 10, "Operand2": 20, "DataOperator": "NotBetween"},
                              "GameId": {"Operand1": "Oxbow", "DataOperator": 2}}})");
  // The trigger data stays null until GetPromotionTriggers has run, so that call has to come
  // first.
  EXPECT_EQ(promotion->GetDynamicTriggerData(), nullptr);
  // Listed names match whatever their case and repeats are kept, while Nonsense is logged and
  // dropped.
  EXPECT_THAT(promotion->GetPromotionTriggers(), ElementsAre(SlotsSpin, SlotsSpin, Player_Tokens_Low));
  EXPECT_TRUE(TakeError("Failed to read trigger Nonsense"));

  const DynamicTriggerData& conditions = *promotion->GetDynamicTriggerData();
  // NotBetween counts its bounds as outside: 10 and 20 match just as 9 and 21 do, and 15 alone
  // fails.
  for (const int tokens : {9, 10, 15, 20, 21}) EXPECT_EQ(conditions.Tokens->IsMatch(tokens), tokens != 15);
  // The second argument makes the comparison ignore case.
  EXPECT_TRUE(conditions.GameId->IsMatch("oxbow", true));
  EXPECT_FALSE(conditions.GameId->IsMatch("oxbow", false));
  EXPECT_FALSE(conditions.Medallions);

  // Without its data the dynamic trigger is not listed. Its name also depends on case, unlike the
  // listed ones, so the lower-case spelling below gives None.
  EXPECT_THAT(WithMetadata(R"({"dynamicTriggers": "Player_Tokens_Low"})")->GetPromotionTriggers(),
              ElementsAre());
  EXPECT_EQ(WithMetadata(R"({"dynamicTriggers": "player_tokens_low"})")->GetDynamicTrigger(), None);
}

TEST_F(PromotionTest, TheCountdownEndsItsListenersAndKeepsItsCallback) {
  const auto promotion = WithMetadata("{}");
  std::vector<std::string> heard;
  promotion->NotifyTimeRemaining.Add(&owner,
                                     [&](std::int64_t left) { heard.push_back(std::to_string(left)); });
  promotion->StartPromotionTimer(Core::TimeSpan::FromSeconds(2.5),
                                 {&owner, [&](const std::string& id) { heard.push_back(id); }});
  // From 2.5 seconds the updates leave 1.5 and 0.5, heard as 1 and 0, and the third runs out and
  // calls back with the id. The stop and the update after it bring the id once more but no further
  // number.
  for (int second = 0; second < 3; ++second) promotion->UpdateTime(1);
  promotion->StopPromotionTimer();
  promotion->UpdateTime(1);
  EXPECT_THAT(heard, ElementsAre("1", "0", "p1", "p1"));
}

}  // namespace
}  // namespace Plinth::Promotions
