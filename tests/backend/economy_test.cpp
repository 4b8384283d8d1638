/*
 * Exercises what changes a player's tokens and belongings: balance adjustments, store orders,
 * level progress, promotions, preferred bets and the master's calls. The helpers send the player's
 * requests, and the results are read back from the replies, the inventory, the balance and the
 * ledger. Many tests send the same thing twice, because a repeat must not pay or charge again.
 * Where a test needs its own catalogue, promotions or levels, it edits the backend's data before
 * the first request that depends on them.
 */
#include <gmock/gmock.h>

#include <thread>

#include "backend/backend_fixture.h"
#include "core/crypto.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;
using ::testing::ElementsAre;

// Keeps the order of the records, which the ElementsAre checks rely on.
std::vector<std::string> TextsOf(const Value& records, std::string_view key) {
  std::vector<std::string> texts;
  for (const Value& record : records.Items()) texts.push_back(record[key].Text());
  return texts;
}

class BackendEconomy : public BackendTest {
 protected:
  // The id marks the adjustment: sent again with the same one, it is answered but not counted a
  // second time.
  Testing::BackendAnswer Adjust(std::int64_t amount, const std::string& id) {
    return player.Post(BalancePath(player.userId, "/adjustment"),
                       Value::Map({{"value", amount}, {"clientUUID", id}}));
  }

  // Only opens the order and answers its id. Nothing is paid until the order is confirmed, or
  // verified with a receipt.
  std::string StartOrder(const std::string& sku, const std::string& currency = "USD") {
    const Value order = Value::Map({{"_id", sku}, {"currency", currency}, {"quantity", 1}});
    return player.Post("/store/v1/orders/start", order).json["_id"].Text();
  }

  // The receipt travels as JSON in Base64 and names the product in its Payload. An absent orderId
  // stands for a transaction that no order is known for.
  Testing::BackendAnswer Verify(const Value& orderId, const std::string& sku,
                                const std::string& transaction) {
    const Value receipt =
        Value::Map({{"Store", "LocalStore"}, {"TransactionID", transaction}, {"Payload", sku}});
    return player.Post(
        "/store/v1/orders/verify",
        Value::Map({{"orderId", orderId}, {"receipt", Core::ToBase64(Core::ToJson(receipt))}}));
  }

  // Points may be negative. Answers the standing after the change, with the rewards that this call
  // brought.
  Value Contribute(std::int64_t points) {
    const Value body = Value::Map({{"contributions", Value::Map({{"global-bw3", points}})}});
    return player.Put("/progression/v1/user", body).json["progressions"]["global-bw3"];
  }

  std::vector<std::string> Owned() {
    return TextsOf(player.Get("/store/v1/inventory/search?query=%7B%7D&limit=300").json["data"], "productId");
  }

  std::int64_t Gained() { return backend.Balance(player.userId) - kWelcomeTokens; }
};

TEST_F(BackendEconomy, ARepeatedAdjustmentCountsOnceEvenWhenItsReplyWasLost) {
  // The reply is cut off after the backend has done the work, so the client sees status 0 although
  // the 700 tokens are booked.
  backend.BreakOff("/adjustment/");
  EXPECT_EQ(Adjust(700, "first").status, 0);
  Adjust(-200, "second");
  // The repeat answers the balance as it is now, 700 - 200 = 500 above the start, and not the one
  // from its first run. The ledger holds the welcome tokens and the two adjustments.
  EXPECT_EQ(Adjust(700, "first").json["balanceValue"], Value(kWelcomeTokens + 500));
  EXPECT_EQ(backend.Ledger(player.userId).size(), 3u);

  // Looks at the raw text because the digits matter: a large balance must be written out in full,
  // not rounded or put in exponent form.
  EXPECT_THAT(Adjust(5'000'000'000'000'000, "large").body,
              ::testing::HasSubstr(R"("balanceValue":5000000001000500)"));
}

TEST_F(BackendEconomy, AdjustmentsThatArriveTogetherAllCountOnce) {
  {
    // The inner scope ends before the balance is read, and the destructor of each jthread joins
    // it, so all requests are finished by then.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 32; ++i) {
      // i / 2 gives each id to two threads, so 32 requests carry 16 ids and 16 × 10 = 160 tokens
      // are paid. The twin that comes second is answered with 200 as well. All threads share one
      // client, so its Post must bear being called concurrently.
      threads.emplace_back([this, i] { EXPECT_EQ(Adjust(10, std::to_string(i / 2)).status, 200); });
    }
  }
  EXPECT_EQ(Gained(), 160);
}

TEST_F(BackendEconomy, AReceiptPaysOnceAndOnlyForItsProduct) {
  const std::string order = StartOrder("tokens_stack");
  // An order in USD cannot simply be confirmed; it takes a receipt. One for another product is
  // refused and pays nothing.
  EXPECT_EQ(player.Post("/store/v1/orders/" + order + "/confirm").status, 409);
  EXPECT_EQ(Verify(order, "tokens_handful", "t0").status, 400);
  EXPECT_EQ(Gained(), 0);

  EXPECT_EQ(Verify(order, "tokens_stack", "t1").status, 200);
  // The transaction is what gets used up, so t1 is refused with its own order, with a new order
  // and with none.
  for (const Value& again : {Value(order), Value(StartOrder("tokens_stack")), Value()}) {
    EXPECT_EQ(Verify(again, "tokens_stack", "t1").json["code"], Value(ErrorCode::kOrderAlreadyValidated));
  }
  EXPECT_EQ(player.Post("/store/v1/orders/" + order + "/cancel").status, 409);
  EXPECT_EQ(Gained(), 3'000'000);

  const std::string cancelled = StartOrder("tokens_handful");
  EXPECT_EQ(player.Post("/store/v1/orders/" + cancelled + "/cancel").status, 200);
  // The refusal does not use up t2, which is why the same transaction can still be paid on the
  // next line without an order. That adds 1,000,000 to the 3,000,000 from before.
  EXPECT_EQ(Verify(cancelled, "tokens_handful", "t2").json["code"], Value(409));
  EXPECT_EQ(Verify({}, "tokens_handful", "t2").status, 200) << "a transaction left over from an earlier run";
  EXPECT_EQ(Gained(), 4'000'000);
}

TEST_F(BackendEconomy, AnItemBoughtWithTokensIsPaidOnceAndCanBeConsumed) {
  // At 600,000 the starting 1,000,000 pays for one boost but not for two.
  backend.EditData([](GameData& data) {
    data.products.push_back({.sku = "boost", .attributeSet = "Boost", .currency = "token", .price = 600'000});
  });
  const std::string confirm = "/store/v1/orders/" + StartOrder("boost", "token") + "/confirm";
  EXPECT_EQ(player.Post(confirm).status, 200);
  // Confirming the same order again succeeds without a second charge. A new order is a new
  // purchase, and the 400,000 left do not cover it.
  EXPECT_EQ(player.Post(confirm).status, 200);
  EXPECT_EQ(player.Post("/store/v1/orders/" + StartOrder("boost", "token") + "/confirm").status, 409);
  EXPECT_EQ(Gained(), -600'000);

  EXPECT_THAT(Owned(), ::testing::IsSupersetOf({"gorse_slots", "boost"}));
  // The first call uses up the only one owned, so the second finds none.
  EXPECT_EQ(player.Post("/store/v1/inventory/consume/boost").status, 200);
  EXPECT_EQ(player.Post("/store/v1/inventory/consume/boost").status, 404);
}

TEST_F(BackendEconomy, EachLevelReachedPaysItsRewardsOnce) {
  backend.EditData([](GameData& data) {
    // Each pair is the points that a level takes and the tokens paid on reaching it. Level 1 is
    // where the player starts, so its amount is 0.
    data.progressions.at("global-bw3") = {{100, 0}, {200, 20}, {300, 30}, {400, 40}};
    data.machines = {{.gameId = "second", .unlockLevel = 2}};
  });
  Value standing = Contribute(99);
  EXPECT_EQ(standing["action"], Value("none"));
  EXPECT_EQ(standing["percentage"], Value("99.00"));

  // 99 + 276 = 375 points: 100 fill the first level and 200 the second, which leaves 75 in the
  // third. One call passes two levels, and the rewards of both come in order, with the machine
  // that unlocks at level 2 between the tokens.
  standing = Contribute(276);
  EXPECT_EQ(standing["action"], Value("up"));
  EXPECT_EQ(standing["level"], Value(3));
  EXPECT_EQ(standing["current"], Value(75));
  EXPECT_THAT(TextsOf(standing["rewards"], "rewardId"),
              ElementsAre("balance.tokens_20", "machine.second", "balance.tokens_30"));
  EXPECT_THAT(Owned(), ::testing::Contains("second"));

  // Falls back and climbs again to see that levels 2 and 3 do not pay twice. The total stops at
  // 100 + 200 + 300 + 400 = 1000, and the tokens come to 20 + 30 + 40 = 90.
  EXPECT_EQ(Contribute(-1000)["action"], Value("down"));
  standing = Contribute(1'000'000);
  EXPECT_EQ(standing["last"], Value(true));
  EXPECT_EQ(standing["total"], Value(1000));
  EXPECT_EQ(Contribute(5)["action"], Value("none"));
  EXPECT_EQ(Gained(), 90);
}

TEST_F(BackendEconomy, EveryMachineIsInTheStoreTheLevelMapAndTheGamesList) {
  backend.AddMachine({.gameId = "extra", .unlockLevel = 3, .variants = {"extra_100"}});
  const Value map = player.Get("/progression/v1/progression/read/global-bw3").json;
  EXPECT_GE(map["levels"].Size(), 50u);
  std::vector<std::string> earlyRewards;
  // Indexes count from 0, so these are the rewards of levels 1 to 5, and a machine listed below
  // must unlock by level 5.
  for (std::size_t level = 0; level < 5; ++level) {
    for (const Value& id : map["levels"][level]["rewards"].Items()) earlyRewards.push_back(id.Text());
  }
  const auto products = TextsOf(player.Get("/store/v1/category/casino.machines/products").json, "_id");
  const auto games = TextsOf(player.Get("/slots/v1/games").json, "gameId");

  for (const std::string id : {"gorse_slots", "dogwood_glow", "classic_wheel", "oxbow", "extra"}) {
    EXPECT_THAT(earlyRewards, ::testing::Contains("machine." + id));
    EXPECT_THAT(products, ::testing::Contains(id));
    EXPECT_THAT(games, ::testing::Contains(id));
  }
  // A variant is looked for only in the games list, not in the store or the level map.
  EXPECT_THAT(games, ::testing::Contains("extra_100"));
}

TEST_F(BackendEconomy, OnlyRunningPromotionsAreCurrent) {
  backend.EditData([](GameData& data) {
    // One case for each reason to be left out: past, switched off and not yet begun. The dates lie
    // far from today so that the result does not depend on when the test runs.
    data.promotions = ParseJson(R"([
      {"_id":"over","enabled":true,"from":"2001-01-01T00:00:00Z","to":"2002-01-01T00:00:00Z"},
      {"_id":"now","enabled":true,"from":"2001-01-01T00:00:00Z","to":"2999-01-01T00:00:00Z"},
      {"_id":"off","enabled":false,"from":"2001-01-01T00:00:00Z","to":"2999-01-01T00:00:00Z"},
      {"_id":"later","enabled":true,"from":"2998-01-01T00:00:00Z","to":"2999-01-01T00:00:00Z"}])");
  });
  EXPECT_THAT(TextsOf(player.Get("/promotions/v1/promotions/current").json, "_id"), ElementsAre("now"));
  // Asked for by its id, a promotion is found even while it is not running.
  EXPECT_EQ(player.Get("/promotions/v1/promotions/later").json["_id"], Value("later"));
}

TEST_F(BackendEconomy, AStoreSaleRaisesWhatItListsWhileItRunsAndTheOrderPaysThat) {
  backend.EditData([](GameData& data) {
    // A BONUS of 100 is a percentage on top, so 1,000,000 tokens become 2,000,000. The second sale
    // has ended, so its product must look as if there were none.
    data.promotions = ParseJson(R"([
      {"_id":"sale","type":"store","enabled":true,"from":"2001-01-01T00:00:00Z","to":"2999-01-01T00:00:00Z",
       "action":{"type":"BONUS","value":100},"meta":{"products":["tokens_handful"]}},
      {"_id":"over","type":"store","enabled":true,"from":"2001-01-01T00:00:00Z","to":"2002-01-01T00:00:00Z",
       "action":{"type":"BONUS","value":100},"meta":{"products":["tokens_stack"]}}])");
  });
  const Value handful = player.Get("/store/v1/product/tokens_handful").json;
  EXPECT_EQ(handful["attributeSet"]["attributes"]["balanceAmount"], Value(2'000'000));
  // A product on sale carries its unraised form along, and one without a running sale has no such
  // field.
  EXPECT_EQ(handful["_originalDoc"]["attributeSet"]["attributes"]["balanceAmount"], Value(1'000'000));
  EXPECT_EQ(handful["_hooks"], ParseJson(R"([{"service":"weft-promotion","relatedIds":["sale"]}])"));
  const Value stack = player.Get("/store/v1/product/tokens_stack").json;
  EXPECT_EQ(stack["attributeSet"]["attributes"]["balanceAmount"], Value(3'000'000));
  EXPECT_FALSE(stack.Contains("_originalDoc"));

  // The order has to pay the raised amount that the store listed, not the catalogue's own.
  EXPECT_EQ(Verify(StartOrder("tokens_handful"), "tokens_handful", "t1").status, 200);
  EXPECT_EQ(Gained(), 2'000'000);
  // The catalogue itself is left as it was.
  std::int64_t listed = 0;
  // Copies the number out inside the callback, so that no pointer into the backend's data is used
  // after it.
  backend.With([&](Services& services) {
    listed = services.data.FindProduct("tokens_handful")->attributes["balanceAmount"].ToInt64();
  });
  EXPECT_EQ(listed, 1'000'000);
}

TEST_F(BackendEconomy, ASaleThatEndsWithTheWeekEndsAtTheNextMondayAndRunsUntilThen) {
  backend.EditData([](GameData& data) {
    // The backend replaces {weekEnd} with a time when it answers; the checks below read that time
    // from the replies.
    data.promotions = ParseJson(R"([
      {"_id":"weekly","type":"store","enabled":true,"from":"2001-01-01T00:00:00Z","to":"{weekEnd}",
       "action":{"type":"BONUS","value":100},"meta":{"products":["tokens_handful"]}}])");
  });
  Core::DateTime now;
  // Takes the time from the backend's own clock, which the end of the week is reckoned from.
  backend.With([&](Services& services) { now = services.clock.Now(); });
  const Value listed = player.Get("/promotions/v1/promotions/current").json;
  ASSERT_EQ(listed.Items().size(), 1u);
  const Core::DateTime end = Core::DateTime::Parse(listed[0]["to"].Text());
  EXPECT_EQ(end.DayOfWeek(), 1);
  // Equal to its own date, so the time of day is midnight. The end lies after now and at most
  // seven days ahead.
  EXPECT_EQ(end, end.Date());
  EXPECT_GT(end, now);
  EXPECT_LE(end, now.AddDays(7));
  EXPECT_EQ(player.Get("/promotions/v1/promotions/weekly").json["to"], listed[0]["to"]);
  EXPECT_EQ(
      player.Get("/store/v1/product/tokens_handful").json["attributeSet"]["attributes"]["balanceAmount"],
      Value(2'000'000));
}

TEST_F(BackendEconomy, ThePreferredBetComesBackWithTheChangeOfBucket) {
  EXPECT_EQ(player.Get("/betconfig/userbalance/1000").json["defaultbet"], Value(0));
  player.Post("/betconfig/updateuserbet", ParseJson(R"({"currentBet":2500,"currentBalance":900000})"));
  // The bet was saved with a balance of 900,000 and is asked for with 1,200,000; it comes back all
  // the same.
  const Value preferred = player.Get("/betconfig/userbalance/1200000").json;
  EXPECT_EQ(preferred["defaultbet"], Value(2500));
  EXPECT_EQ(preferred["bucketId"], Value(1));
}

// Otherwise a machine opens at a share of the balance each time, whatever the player last played.
TEST_F(BackendEconomy, EverySlotMachineAsksForThePreferredBet) {
  backend.With([](Services& services) {
    EXPECT_EQ(services.data.configuration["userPreferredBet.isEnabled"], Value(true));
    std::vector<std::string> listed;
    for (const Value& id : services.data.configuration["userPreferredBet.config"]["gameIds"].Items())
      listed.push_back(id.Text());
    for (const Machine& machine : services.data.machines) {
      // Only machines of the slots hall have to be listed, so adding one there means adding its id
      // to gameIds too.
      if (machine.hall == "slots") EXPECT_THAT(listed, ::testing::Contains(machine.gameId));
    }
  });
}

TEST_F(BackendEconomy, TheMasterCanOverwriteWithdrawAndDelete) {
  // This client never signs in as a user; putting the master secret in place of the app secret is
  // what gives it the right to these calls.
  Testing::BackendClient master(backend.Environment());
  master.environment.appSecret = master.environment.masterSecret;
  master.Post(BalancePath(player.userId), ParseJson(R"({"value":12})"));
  // Without an operation in the path the value replaces the balance, and the ledger records the
  // difference, here 12 - 1,000,000.
  EXPECT_EQ(backend.Ledger(player.userId).back().amount, 12 - kWelcomeTokens);

  Contribute(100);
  master.Put("/rewards/v1/deassign/" + player.userId + "/machine.gorse_slots");
  // Only the named machine is withdrawn; the other one stays until the whole inventory is deleted.
  EXPECT_THAT(Owned(), ::testing::Contains("dogwood_glow"));
  EXPECT_THAT(Owned(), ::testing::Not(::testing::Contains("gorse_slots")));
  master.Signed("DELETE", "/store/v1/inventory/" + player.userId).Send();
  EXPECT_THAT(Owned(), ElementsAre());

  master.Signed("DELETE", "/users/delete/" + player.userId).Send();
  // Deleting the user ends the session too, and the guest who signs in next gets a different user
  // id.
  EXPECT_EQ(player.Get(BalancePath(player.userId)).json["code"], Value(ErrorCode::kInvalidSessionToken));
  EXPECT_NE(Guest("device").userId, player.userId);
}

}  // namespace
}  // namespace Backend
