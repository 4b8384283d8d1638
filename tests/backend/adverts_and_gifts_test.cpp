/*
 * Checks the two ways to get rewards without paying: watched adverts and gift keys. An advert
 * takes two calls, one for a reward id and one to claim it, while a gift is claimed by its key.
 * The tests then compare balances, ledger rows and inventory on the backend, so that a payment
 * made twice or to the wrong player would show. Where time matters, they change the stored dates
 * rather than wait.
 */
#include <gmock/gmock.h>

#include "backend/backend_fixture.h"
#include "core/pattern.h"

namespace Backend {
namespace {

using Core::Value;

class BackendAdverts : public BackendTest {
 protected:
  std::string RewardId(const std::string& placement) {
    const Testing::BackendAnswer answer = player.Get("/ads/v1/requestRewardId/" + placement);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json.Text();
  }
  Testing::BackendAnswer Claim(const std::string& rewardId) {
    return player.Get("/ads/v1/claimReward/" + rewardId);
  }

  // Searches the inventory with an empty query and picks the item by its product id. A player
  // without the item gives an empty value, which callers test with HasValue.
  Value Item(const std::string& sku) {
    const Testing::BackendAnswer answer = player.Get("/store/v1/inventory/search?query=%7B%7D");
    EXPECT_EQ(answer.status, 200) << answer.body;
    for (const Value& item : answer.json["data"].Items()) {
      if (item["productId"].Text() == sku) return item;
    }
    return {};
  }
};

TEST_F(BackendAdverts, AWatchedAdvertPaysItsPlacementsAwardOnceInOneLedgerRow) {
  const std::string id = RewardId("Bonus_Theater_Weft");
  EXPECT_TRUE(Core::Pattern("^[0-9a-f]{24}$").IsMatch(id)) << id;
  // Each request gives a new id, even for the same placement, so an id stands for one viewing.
  EXPECT_NE(RewardId("Bonus_Theater_Weft"), id);

  const Testing::BackendAnswer paid = Claim(id);
  EXPECT_EQ(paid.status, 200);
  EXPECT_EQ(paid.body, "25000");
  // A second claim of the same id is a conflict, and the balance and ledger below show that it
  // paid nothing.
  EXPECT_EQ(Claim(id).status, 409);
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens + 25'000);
  EXPECT_EQ(backend.Ledger(player.userId).size(), 2u);

  EXPECT_EQ(Claim(RewardId("AdsMedallions")).body, "1");
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 1);
}

TEST_F(BackendAdverts, RewardIdsAreTheirPlayersAndTheirPlacementsMustExist) {
  EXPECT_EQ(player.Get("/ads/v1/requestRewardId/Nowhere").status, 404);
  const std::string id = RewardId("Bonus_Theater_Weft");
  // Another player's claim is answered as if the id did not exist, and it does not use the id up:
  // the owner's own claim still succeeds at the end.
  EXPECT_EQ(Guest("another").Get("/ads/v1/claimReward/" + id).status, 404);
  EXPECT_EQ(Claim("%27%20OR%201%3D1%20--").status, 404);
  EXPECT_EQ(Claim(id).status, 200);
}

TEST_F(BackendAdverts, AnUnlockingAdvertLendsTheListedMachinesThatThePlayerLacks) {
  backend.AddMachine({.gameId = "lent", .name = "Lent", .unlockLevel = 9});
  backend.AddMachine({.gameId = "owned", .name = "Owned", .unlockLevel = 1});
  backend.SetConfiguration("ads.rewardVideo.tempUnlockSlotMachine.slots", Value::Array({"lent", "owned"}));
  backend.SetConfiguration("ads.rewardVideo.tempUnlockSlotMachine.settings",
                           Value::Map({{"RewardDurationInMin", 30}}));
  // The account is made after the machines were added, and the assertion confirms that it owns one
  // of them before the advert is claimed.
  player = Guest("unlocking");
  ASSERT_TRUE(Item("owned").HasValue());

  EXPECT_EQ(Claim(RewardId("AdsTempUnlockSlotMachine")).body, "1");
  const Value lent = Item("lent");
  ASSERT_TRUE(lent.HasValue());
  // The time left is in milliseconds: 30 minutes are 1,800,000, with 5 seconds allowed for the
  // calls in between.
  EXPECT_NEAR(lent["remainingTime"].ToDouble(), 30 * 60 * 1000, 5000);
  // The owned machine is on the list too, but it must not become a loan with an end.
  EXPECT_TRUE(Item("owned")["remainingTime"].IsAbsent());
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens);

  backend.With([&](Services& services) {
    // Moves the end of the loan into the past instead of waiting half an hour. The machine then
    // drops out of the inventory, and a new advert can lend it again.
    services.database.Execute("UPDATE inventory SET expires = 1 WHERE sku = 'lent'");
  });
  EXPECT_FALSE(Item("lent").HasValue());
  Claim(RewardId("AdsTempUnlockSlotMachine"));
  EXPECT_TRUE(Item("lent").HasValue());
}

class BackendGifts : public BackendTest {
 protected:
  // Each gift differs from a plain one in a single respect, so each refusal can be traced to one
  // rule. ONLYONE is limited over all players together, TWICE for each player.
  BackendGifts() {
    backend.EditData([](GameData& data) {
      data.gifts = {
          {.key = "SINGLE", .rewards = {{.type = "token", .amount = 500}}},
          {.key = "BUNDLE",
           .rewards = {{.type = "token", .amount = 700}, {.type = "medallion", .amount = 2}}},
          {.key = "ONLYONE", .rewards = {{.type = "token", .amount = 1}}, .maxNumberRewards = 1},
          {.key = "TWICE", .rewards = {{.type = "token", .amount = 1}}, .claimsPerUser = 2},
          {.key = "OFF", .rewards = {{.type = "token", .amount = 1}}, .enabled = false},
          {.key = "OVER", .rewards = {{.type = "token", .amount = 1}}, .end = "2000-01-01T00:00:00Z"},
          {.key = "LATER", .rewards = {{.type = "token", .amount = 1}}, .start = "2999-01-01T00:00:00Z"},
          {.key = "DAILY", .rewards = {{.type = "medallion", .amount = 1}}, .daily = true},
      };
    });
  }
  Testing::BackendAnswer Claim(const Testing::BackendClient& client, const std::string& key) {
    return client.Get("/gift/v1/claim/" + key);
  }
};

TEST_F(BackendGifts, AGiftPaysEachOfItsRewardsOnceInALedgerRowEach) {
  const Testing::BackendAnswer single = Claim(player, "SINGLE");
  // A single reward is the "reward" object itself, while several are listed under "rewards" inside
  // it, so a reader has to handle both shapes.
  EXPECT_EQ(single.json["reward"], Value::Map({{"amount", 500}, {"type", "token"}}));
  const Testing::BackendAnswer bundle = Claim(player, "BUNDLE");
  EXPECT_EQ(bundle.json["reward"]["rewards"].Items().size(), 2u);
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens + 1'200);
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 2);
  // One row for SINGLE and two for BUNDLE are added to the one that the account began with, which
  // makes four.
  EXPECT_EQ(backend.Ledger(player.userId).size(), 4u);
}

TEST_F(BackendGifts, ARefusedClaimSaysWhyByItsCodeAndPaysNothing) {
  Claim(player, "SINGLE");
  // A different player takes the one reward of ONLYONE, so the player's refusal below comes from
  // the shared limit, not from an earlier claim.
  Claim(Guest("first"), "ONLYONE");
  Claim(player, "TWICE");
  Claim(player, "TWICE");
  const std::vector<std::pair<std::string, std::int32_t>> refusals = {
      {"SINGLE", 8400006}, {"ONLYONE", 8400007}, {"OVER", 8400008},  {"LATER", 8400009},
      {"NOSUCH", 8400010}, {"OFF", 8400011},     {"TWICE", 8400014}, {"x%27%20OR%20%271%27%3D%271", 8400010}};
  // Taken after the claims that prepare the refusals, so their payments are already in the amount
  // and any further change is an error.
  const std::int64_t before = backend.Balance(player.userId);
  for (const auto& [key, code] : refusals) {
    const Testing::BackendAnswer answer = Claim(player, key);
    EXPECT_GE(answer.status, 400) << key;
    EXPECT_EQ(answer.json["code"].ToInt32(), code) << key;
  }
  EXPECT_EQ(backend.Balance(player.userId), before);
}

// The big-prize machine's free medallions: the list is dated the backend's day, and each is paid once a day.
TEST_F(BackendGifts, ADailyGiftIsPaidOnceADayOnTheDayThatTheListGives) {
  backend.SetConfiguration("freeMedallions.config",
                           Value::Array({Value::Map({{"location", "gorse_slots"}, {"date", "{today}"}})}));
  const Value keys = Value::Map({{"keys", Value::Array({"freeMedallions.config"})}});
  const std::string list = player.Post("/featureconfig/v2/context", keys)
                               .json.Items()
                               .at(0)["value"]["freeMedallions.config"]
                               .Text();
  // The day comes from the backend's clock, since that is the clock that dates the list.
  Core::DateTime today;
  backend.With([&](Services& services) { today = services.clock.Now().Date(); });
  EXPECT_THAT(list, testing::HasSubstr("\"date\":\"" + today.ToIso8601() + "\"")) << list;

  EXPECT_EQ(Claim(player, "DAILY").status, 200);
  EXPECT_EQ(Claim(player, "DAILY").json["code"].ToInt32(), 8400006);
  // A day later.
  backend.With([&](Services& services) {
    // The claim is moved to half a second before today's midnight, the end of yesterday. The next
    // claim succeeds, so what counts is the calendar day and not 24 hours since the last claim.
    services.database.Execute("UPDATE gift_claims SET claimed = ? WHERE gift = 'DAILY'",
                              {(today - Core::TimeSpan::FromSeconds(0.5)).ToIso8601()});
  });
  EXPECT_EQ(Claim(player, "DAILY").status, 200);
  EXPECT_EQ(Claim(player, "DAILY").json["code"].ToInt32(), 8400006);
  // Four claims were made, two on each side of the change of day, and one of each two was paid.
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 2);
}

}  // namespace
}  // namespace Backend
