/*
 * Plays video bingo rounds over HTTP as a player's device would, and checks each reply against the
 * server's own balance and ledger. A round is opened by a play request, may be extended by
 * power-ups while it is open, and ends when it is verified with the player's daubs. Ball lists
 * arrive enciphered, so the tests decipher them to learn which numbers were called and build the
 * daubs from those. Much of the checking concerns repeats: a request whose reply was lost is sent
 * again and must get the same answer without a second debit, payment or boost. Boosts need a
 * matching purchase, either a store order or a debit of credits, before the request that uses
 * them.
 */
#include <algorithm>
#include <set>

#include "backend/backend_fixture.h"
#include "backend/video_bingo/ball_cipher.h"
#include "backend/video_bingo/round.h"
#include "core/build.h"
#include "core/crypto.h"
#include "core/guid.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;
using Testing::BackendAnswer;

// Play, PowerUp, Verify and ClaimJackpot return the whole answer, so that a test can check a
// refusal's status; PlayRound is for rounds that must succeed and hands back only the result. The
// tests share no round: each one opens its own and verifies it before it needs another.
class BingoRounds : public BackendTest {
 protected:
  BackendAnswer Play(const std::string& body) {
    return player.Post("/videobingo/playbingo", ParseJson(body));
  }
  // The status is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value. After a refusal the test goes on with whatever the answer holds, and the
  // body is printed to explain the later failures.
  Value PlayRound(const std::string& body) {
    const BackendAnswer answer = Play(body);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  BackendAnswer PowerUp(const std::string& body) {
    return player.Put("/videobingo/powerup", ParseJson(body));
  }
  // The defaults describe the round that kRound opens; a test that plays another bet or number of
  // cards passes those instead. The daubs travel as JSON text inside the JSON body, not as a
  // nested array, hence the extra ToJson.
  BackendAnswer Verify(const Value& daubs, std::int64_t betUnit = 500, std::int32_t cardCount = 4) {
    return player.Put("/videobingo/verifybingo", Value::Map({{"betUnit", betUnit},
                                                             {"cardCount", cardCount},
                                                             {"verifyBingo", true},
                                                             {"daubedBallList", Core::ToJson(daubs)}}));
  }
  // The claim is sent without a round id or a bet, so what it is worth has to come from the round
  // that the server holds.
  BackendAnswer ClaimJackpot() {
    return player.Post(
        "/jackpots/v1/claim/video_bingo/video_bingo",
        ParseJson(R"({"data":{"HighestBingoOnCard":5,"GameSessionCount":1,"JackpotTier":"video_bingo"}})"));
  }

  // What the game reads of a ball list.
  static Value Balls(const Value& hex) {
    // The deciphered text is itself JSON: a flat list of balls for ballsToCall, or one list for
    // each card for the guaranteed daubs.
    return ParseJson(DecipherBallList(hex.Text(), "ravenwoodlanternsq"));
  }
  // The set drops duplicates, so comparing its size with the list's shows whether a number was
  // called twice. A wild ball enters the set as "-1".
  static std::set<std::string> Numbers(const Value& balls) {
    std::set<std::string> numbers;
    for (const Value& ball : balls.Items()) numbers.insert(ball["ballNumber"].Text());
    return numbers;
  }
  // Every called number on each card, as the game sends a player's daubs.
  static Value DaubEverything(const Value& reply, const std::set<std::string>& called) {
    // The lists are matched to the cards by position, so a card without a called number still adds
    // its list.
    Value daubs = Value::Array();
    for (const Value& card : reply["cards"].Items()) {
      // Each card's list starts with "-1", whatever was called.
      Value numbers = Value::Array({"-1"});
      for (const Value& column : card["card"].Items()) {
        for (const Value& number : column.Items()) {
          // Card cells and ball numbers are both compared as text, so 17 matches only as "17".
          if (called.contains(number.Text())) numbers.Add(number);
        }
      }
      daubs.Add(numbers);
    }
    return daubs;
  }
  // Buys a boost's product through the store, with a receipt, as the app does before it asks for the boost.
  static void Buy(const Testing::BackendClient& client, const std::string& sku) {
    // The order is started first because its id must accompany the receipt. Consuming the product
    // afterwards does not use up the boost: the tests ask for boosts after this call and expect
    // them to be given.
    const Value order = Value::Map({{"_id", sku}, {"currency", "USD"}, {"quantity", 1}});
    const std::string orderId = client.Post("/store/v1/orders/start", order).json["_id"].Text();
    // A new transaction id for each call keeps two purchases of the same product from looking like
    // one receipt sent twice.
    const Value receipt = Value::Map({{"Store", "LocalStore"},
                                      {"TransactionID", "transaction " + Core::Guid::New().ToDigits()},
                                      {"Payload", sku}});
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // without the purchase.
    ASSERT_EQ(
        client
            .Post("/store/v1/orders/verify",
                  Value::Map({{"orderId", orderId}, {"receipt", Core::ToBase64(Core::ToJson(receipt))}}))
            .status,
        200);
    ASSERT_EQ(client.Post("/store/v1/inventory/consume/" + sku).status, 200) << "as the app does at once";
  }
  void Buy(const std::string& sku) { Buy(player, sku); }
  std::int64_t Balance() { return backend.Balance(player.userId); }
  std::size_t Rows() { return backend.Ledger(player.userId).size(); }
  // Gets the free first round out of the way, for tests that need what follows it. Verifying with
  // no daubs closes the round, so the next play request opens a new one instead of returning this
  // one.
  void AfterTheFirstRound() {
    const Value first = PlayRound(R"({"betUnit":500,"cardCount":1,"applyFTUE":true})");
    ASSERT_EQ(Verify(Value::Array(), 500, 1).status, 200);
  }

  // Four cards at 500 each cost 2000, which is also the jackpot's minimum bet in the engine test.
  static constexpr const char* kRound = R"({"betUnit":500,"cardCount":4,"isWildBallSelected":false,
      "isBonusPatternSelected":false,"isExtraPatternSelected":false,"applyFTUE":false,"isFreeRoundSelected":false})";
};

TEST_F(BingoRounds, TheEngineConfigurationIsTheAuthoredOne) {
  const Value config = player.Get("/videobingo/engineconfig").json["result"];
  EXPECT_EQ(config["betOptions"], ParseJson("[100, 250, 500, 1000, 2500, 5000]"));
  EXPECT_EQ(config["payTables"]["primary"]["matchers"][0]["bingoCount"], Value(5));
  EXPECT_EQ(config["patterns"][0]["overlay"][0], ParseJson("[1, 0, 0, 0, 0]"));
  EXPECT_EQ(config["clientConfig"]["purchaseProductData"][0]["boostName"], Value("single_daub"));
  const Value tiers = player.Get("/jackpots/v1/config/video_bingo").json["tiers"];
  ASSERT_EQ(tiers.Size(), 1u);
  // The whole object is compared, so any further condition in it, such as a symbol, would fail the
  // test.
  EXPECT_EQ(tiers[0]["qualified"], ParseJson(R"({"minimumBet":2000})")) << "won by bingos, not by a symbol";
}

TEST_F(BingoRounds, ARoundIsDebitedAndPaidOnceEachWhateverIsSentAgain) {
  const Value play = PlayRound(kRound);
  EXPECT_EQ(Balance(), kWelcomeTokens - 2000);
  EXPECT_EQ(play["newGameState"]["tokenBalance"], Value(kWelcomeTokens - 2000));
  EXPECT_EQ(play["newGameState"]["gamePlayCounter"], Value(1));
  EXPECT_EQ(play["validFTUE"], Value(false));
  EXPECT_EQ(play["cards"].Size(), 4u);
  // Comparing the whole result shows that a second play request, while the round is open, neither
  // deals new cards nor takes another 2000.
  EXPECT_EQ(PlayRound(kRound), play) << "the open round, not a second one";

  const Value daubs = DaubEverything(play, Numbers(Balls(play["ballsToCall"])));
  // The handler runs in full before its reply is thrown away, so the round is settled and paid
  // although the player sees a 500. The Verify after it must then return the stored result rather
  // than pay again.
  backend.Intercept("/verifybingo", [](const Request&, const std::function<Reply()>& answer) {
    answer();
    return Reply::Error(500, "The reply was lost on the way.");
  });
  EXPECT_EQ(Verify(daubs).status, 500);
  const BackendAnswer verified = Verify(daubs);
  ASSERT_EQ(verified.status, 200) << verified.body;
  const Value result = verified.json["result"];
  std::int64_t outcomes = 0;
  for (const Value& outcome : result["outcomes"].Items()) outcomes += outcome["payout"].ToInt64();
  EXPECT_EQ(result["totalPayout"], Value(outcomes));
  EXPECT_EQ(result["newGameState"]["tokenBalance"], Value(kWelcomeTokens - 2000 + outcomes));
  EXPECT_EQ(Balance(), kWelcomeTokens - 2000 + outcomes);
  // The daubs may win nothing, in which case no row is written for the win and the count stays at
  // two.
  EXPECT_EQ(Rows(), outcomes > 0 ? 3u : 2u) << "the welcome, the bet and any win";
  EXPECT_EQ(Verify(daubs).json, verified.json);
  EXPECT_EQ(Rows(), outcomes > 0 ? 3u : 2u);
  EXPECT_NE(PlayRound(kRound)["cards"], play["cards"]) << "a verified round is over";
}

TEST_F(BingoRounds, TheFirstRoundIsFreeAndDaubsEarlyButOnlyOnce) {
  const Value first = PlayRound(R"({"betUnit":500,"cardCount":2,"applyFTUE":true})");
  EXPECT_EQ(first["validFTUE"], Value(true));
  EXPECT_EQ(Balance(), kWelcomeTokens);
  // Every card has a standard pattern among the first balls.
  Value early = Balls(first["ballsToCall"]);
  // Only the first twelve balls are daubed, so a win on each card must come from those alone.
  early.MutableItems().resize(12);
  const Value daubs = DaubEverything(first, Numbers(early));
  const Value verified = Verify(daubs, 500, 2).json["result"];
  const Value& outcomes = verified["outcomes"];
  std::set<std::int32_t> cards;
  for (const Value& outcome : outcomes.Items()) cards.insert(outcome["cardId"].ToInt32());
  // Card ids count from 0, so two cards give 0 and 1. A set is used because one card may have
  // several outcomes.
  EXPECT_EQ(cards, (std::set<std::int32_t>{0, 1})) << Core::ToJson(outcomes);

  EXPECT_EQ(PlayRound(R"({"betUnit":500,"cardCount":2,"applyFTUE":true})")["validFTUE"], Value(false));
  // The second round asks for the first-round treatment again but is charged in full: 500 on each
  // of two cards is 1000, on top of whatever the first round won.
  EXPECT_EQ(Balance(), kWelcomeTokens + verified["totalPayout"].ToInt64() - 1000);
}

TEST_F(BingoRounds, AFreeRoundOnlyWhileOneIsOffered) {
  // Before any round is played the offer is absent; it appears only after the first round is over.
  EXPECT_EQ(player.Get("/videobingo/initialstate").json["result"]["isFreeRoundEnabled"], Value(false));
  AfterTheFirstRound();
  const Value state = player.Get("/videobingo/initialstate").json["result"];
  EXPECT_EQ(state["isFreeRoundEnabled"], Value(true));
  EXPECT_EQ(state["gamePlayCounter"], Value(1));
  const std::int64_t before = Balance();
  // The refused request must leave the offer standing, since the next one uses it at 250 a card.
  EXPECT_EQ(Play(R"({"betUnit":5000,"cardCount":4,"isFreeRoundSelected":true})").status, 409)
      << "at its own bet";
  PlayRound(R"({"betUnit":250,"cardCount":4,"isFreeRoundSelected":true})");
  EXPECT_EQ(Balance(), before);
  // The offer is gone as soon as the free round opens, without waiting for its verification.
  EXPECT_EQ(player.Get("/videobingo/initialstate").json["result"]["isFreeRoundEnabled"], Value(false));
}

TEST_F(BingoRounds, PowerUpsExtendTheOpenRound) {
  // Extra balls and extra daubs share one sequence, and the product's last digit is the place in
  // it. This test uses balls first, daubs second and balls third, so it buys extra_balls_1,
  // extra_daubs_2 and extra_balls_3.
  Buy("vb_wild_balls_1");
  Buy("vb_extra_balls_1");
  Buy("vb_extra_daubs_2");
  Buy("vb_extra_balls_3");
  const Value play = PlayRound(R"({"betUnit":500,"cardCount":4,"isWildBallSelected":true})");
  const Value balls = Balls(play["ballsToCall"]);
  // The search projects each ball to its type. The assertion after it must come before the index
  // is worked out, as an end iterator would give an index past the list.
  const auto wild =
      std::ranges::find(balls.Items(), Value("wild"), [](const Value& ball) { return ball["ballType"]; });
  ASSERT_NE(wild, balls.Items().end());
  const auto wildAt = static_cast<std::size_t>(wild - balls.Items().begin());
  EXPECT_EQ(balls[wildAt]["ballNumber"], Value("-1"));

  // The wild number leaves the future; the list keeps its length.
  const std::string later = balls[wildAt + 3]["ballNumber"].Text();
  const std::string wildBody =
      R"({"betUnit":500,"cardCount":4,"applyWildBall":true,"wildNumber":)" + later + "}";
  const BackendAnswer wildReply = PowerUp(wildBody);
  ASSERT_EQ(wildReply.status, 200) << wildReply.body;
  const Value afterWild = Balls(wildReply.json["result"]["ballsToCall"]);
  ASSERT_EQ(afterWild.Size(), balls.Size());
  // Balls up to and including the wild one have already been shown to the player, so they must not
  // change; only the rest may be rearranged.
  for (std::size_t i = 0; i <= wildAt; ++i) EXPECT_EQ(afterWild[i], balls[i]);
  EXPECT_FALSE(Numbers(afterWild).contains(later));
  EXPECT_EQ(PowerUp(wildBody).json, wildReply.json) << "a pick sent again is the same pick";
  EXPECT_EQ(PowerUp(R"({"betUnit":500,"cardCount":4,"applyWildBall":true,"wildNumber":75})").status, 409);

  const std::string extraBalls = R"({"betUnit":500,"cardCount":4,"applyExtraBall":true})";
  const Value more = Balls(PowerUp(extraBalls).json["result"]["ballsToCall"]);
  ASSERT_EQ(more.Size(), afterWild.Size() + 3);
  // Extra balls are appended: the earlier list must stay as a prefix, or daubs already made would
  // no longer match it.
  for (std::size_t i = 0; i < afterWild.Size(); ++i) EXPECT_EQ(more[i], afterWild[i]);
  EXPECT_EQ(Numbers(more).size(), more.Size()) << "fresh numbers";

  const Value daubs = Balls(PowerUp(R"({"betUnit":500,"cardCount":4,"applyGuaranteedDoubleDaub":true})")
                                .json["result"]["guaranteedDaubBallsToCall"]);
  ASSERT_EQ(daubs.Size(), 4u) << "a list for each card";
  for (std::size_t card = 0; card < 4; ++card) {
    EXPECT_EQ(daubs[card].Size(), 2u);
    for (const std::string& number : Numbers(daubs[card])) {
      EXPECT_FALSE(Numbers(more).contains(number));
      // The quotes are part of the search, so that 7 does not match inside "17".
      EXPECT_TRUE(Core::ToJson(play["cards"][card]["card"]).find('"' + number + '"') != std::string::npos);
    }
  }
  // The third purchase pays for this one, so it counts as a new power-up although its body equals
  // the first one's.
  PowerUp(extraBalls);
  EXPECT_EQ(PowerUp(R"({"betUnit":500,"cardCount":4,"applyGuaranteedDoubleDaub":true})").status, 409)
      << "once";
  EXPECT_EQ(PowerUp(extraBalls).status, 200) << "sent again: the same balls";
  // The card count of 0 makes the body differ from the last request, so it cannot be taken as a
  // repeat and meets the limit instead.
  EXPECT_EQ(PowerUp(R"({"betUnit":500,"cardCount":0,"applyExtraBall":true})").status, 409)
      << "three of extra balls and extra daubs at most";

  // What the power-ups placed may be daubed.
  std::set<std::string> called = Numbers(more);
  for (const Value& card : daubs.Items())
    std::ranges::copy(Numbers(card), std::inserter(called, called.end()));
  // The picked number was taken out of the ball list, so it has to be added by hand for its daub
  // to be sent.
  called.insert(later);
  EXPECT_EQ(Verify(DaubEverything(play, called)).status, 200);
  EXPECT_EQ(PowerUp(extraBalls).status, 409) << "no round is open";
}

// Each boost is bought before it is asked for, in the store or in credits, and each purchase buys one.
TEST_F(BingoRounds, ABoostIsGivenOnlyForItsOwnPaymentAndOnce) {
  const std::string wager = R"({"betUnit":500,"cardCount":4,)";
  const std::string extraBalls = R"({"betUnit":500,"cardCount":4,"applyExtraBall":true})";
  const std::string singleDaub = R"({"betUnit":500,"cardCount":4,"applyGuaranteedSingleDaub":true})";
  const std::string combo =
      wager + R"("isWildBallSelected":true,"isBonusPatternSelected":true,"isExtraPatternSelected":true})";
  // The ledger's length before the refusals; a wager taken by any of them would add a row.
  const std::size_t rows = Rows();
  EXPECT_EQ(Play(wager + R"("isWildBallSelected":true})").status, 402);
  EXPECT_EQ(Play(combo).status, 402);
  // The order is valid but belongs to another player, so it must not pay for this one's round.
  Buy(Guest("another"), "vb_combo_pack_1");
  EXPECT_EQ(Play(combo).status, 402) << "another player's order";
  Buy("vb_wild_balls_1");
  EXPECT_EQ(Play(combo).status, 402) << "an order of another boost";
  EXPECT_EQ(Play(wager + R"("isWildBallSelected":true,"isExtraPatternSelected":true})").status, 400)
      << "one boost or the three";
  EXPECT_EQ(Rows(), rows) << "nothing was played";

  Buy("vb_combo_pack_1");
  const Value round = PlayRound(combo);
  EXPECT_EQ(PlayRound(combo), round) << "sent again, the same round, for the one payment";
  EXPECT_EQ(PowerUp(extraBalls).status, 402);
  // The product for the third place does not pay for the first, even though both give extra balls.
  Buy("vb_extra_balls_3");
  EXPECT_EQ(PowerUp(extraBalls).status, 402) << "the price of a later purchase";
  Buy("vb_extra_balls_1");
  backend.Intercept("/powerup$", [](const Request&, const std::function<Reply()>& answer) {
    answer();
    return Reply::Error(500, "The reply was lost on the way.");
  });
  EXPECT_EQ(PowerUp(extraBalls).status, 500);
  const BackendAnswer more = PowerUp(extraBalls);
  ASSERT_EQ(more.status, 200) << more.body;
  // Had the lost request and its repeat each counted, the list would be six balls longer instead
  // of three.
  EXPECT_EQ(Balls(more.json["result"]["ballsToCall"]).Size(), Balls(round["ballsToCall"]).Size() + 3)
      << "the lost reply again, and three balls for the one payment";
  EXPECT_EQ(PowerUp(extraBalls).json, more.json) << "and again, without another payment";
  EXPECT_EQ(PowerUp(singleDaub).status, 402);
  // One empty list for each of the four cards closes the round without a daub, so that the credits
  // part starts with a fresh one.
  ASSERT_EQ(Verify(Value::Array({Value::Array(), Value::Array(), Value::Array(), Value::Array()})).status,
            200);

  // In credits, the game's debit of the price pays, and only a debit that the balance could make.
  backend.SetConfiguration("credits.isEnabled", true);
  const std::string credit = BalancePath(player.userId, "/adjustment");
  // The amount is negated because an adjustment adds its value; the id tells one debit from
  // another.
  const auto debit = [&](std::int64_t credits, const std::string& id) {
    return player.Post(Core::Replace(credit, "/token", "/credit"),
                       Value::Map({{"value", -credits}, {"source", "videoBingo"}, {"clientUUID", id}}));
  };
  PlayRound(kRound);
  EXPECT_EQ(debit(1, "none to spend").status, 409);
  // The refused debit must not count as a payment.
  EXPECT_EQ(PowerUp(singleDaub).status, 402);
  backend.SetBalance(player.userId, 10, "credit");
  // This debit does not match the first daub's price of one, so it waits unused and pays for the
  // second daub further down.
  ASSERT_EQ(debit(2, "the second's price").status, 200);
  EXPECT_EQ(PowerUp(singleDaub).status, 402) << "the first costs one credit at 500 a card";
  Buy("vb_single_daub_1");
  EXPECT_EQ(PowerUp(singleDaub).status, 402) << "an order does not pay while credits do";
  ASSERT_EQ(debit(1, "the first's price").status, 200);
  const BackendAnswer first = PowerUp(singleDaub);
  EXPECT_EQ(first.status, 200);
  const BackendAnswer second = PowerUp(singleDaub);
  EXPECT_EQ(second.status, 200) << "paid by the earlier debit";
  EXPECT_NE(second.json, first.json);
  EXPECT_EQ(PowerUp(singleDaub).json, second.json) << "the third is not paid: taken as the second sent again";
  // Ten credits less the debits of two and one; the power-ups themselves take nothing more.
  EXPECT_EQ(backend.Balance(player.userId, "credit"), 7);
}

// A free round's first single daub and its extra daubs cost nothing.
TEST_F(BingoRounds, AFreeRoundGivesItsFirstDaubPowerUps) {
  AfterTheFirstRound();
  PlayRound(R"({"betUnit":250,"cardCount":1,"isFreeRoundSelected":true})");
  const std::string singleDaub = R"({"betUnit":250,"cardCount":1,"applyGuaranteedSingleDaub":true})";
  const std::string extraDaubs = R"({"betUnit":250,"cardCount":1,"applyGuaranteedDoubleDaub":true})";
  const BackendAnswer free = PowerUp(singleDaub);
  EXPECT_EQ(free.status, 200);
  EXPECT_EQ(PowerUp(singleDaub).json, free.json) << "the second is not free: taken as the first sent again";
  // A different card count keeps this from being answered as a repeat, which shows that a second
  // single daub in a free round has to be paid for.
  EXPECT_EQ(PowerUp(R"({"betUnit":250,"cardCount":0,"applyGuaranteedSingleDaub":true})").status, 402);
  EXPECT_EQ(PowerUp(extraDaubs).status, 200);
  EXPECT_EQ(PowerUp(R"({"betUnit":250,"cardCount":1,"applyExtraBall":true})").status, 402);
  ASSERT_EQ(Verify(Value::Array({Value::Array()}), 250, 1).status, 200);
  PlayRound(R"({"betUnit":250,"cardCount":1})");
  EXPECT_EQ(PowerUp(singleDaub).status, 402) << "not in a paid round";
}

TEST_F(BingoRounds, AJackpotIsPaidOnceWhenTheRoundsRecordHoldsIt) {
  // Forces the bingo pattern before the round is dealt, since the claim depends on what the round
  // holds and a random deal would seldom win.
  backend.With([](Services& services) { services.forcedBingoPatterns.push_back(5); });
  const Value play = PlayRound(kRound);
  const std::int64_t played = Balance();
  // The claim comes before any daubs are sent, so it is decided while the round is still open.
  const BackendAnswer claim = ClaimJackpot();
  ASSERT_EQ(claim.status, 200) << claim.body;
  EXPECT_EQ(claim.json["approved"], Value(true));
  const std::int64_t prize = claim.json["amount"].ToInt64();
  EXPECT_GE(prize, 500'000);
  EXPECT_EQ(ClaimJackpot().json, claim.json);
  EXPECT_EQ(Balance(), played + prize);

  const Value verified = Verify(DaubEverything(play, Numbers(Balls(play["ballsToCall"])))).json["result"];
  // The later verification must start from the balance that already includes the prize; a balance
  // remembered from the play request would lose it.
  EXPECT_EQ(verified["newGameState"]["tokenBalance"],
            Value(played + verified["totalPayout"].ToInt64() + prize));
  EXPECT_EQ(backend.Ledger(player.userId).back().balanceAfter, Balance());
  EXPECT_EQ(Rows(), 4u) << "the welcome, the bet, the jackpot and the win";
}

TEST_F(BingoRounds, CollectiblesOfCalledCellsOnly) {
  const Value play = PlayRound(kRound);
  const std::set<std::string> called = Numbers(Balls(play["ballsToCall"]));
  int available = 0;
  for (const Value& card : play["cards"].Items()) {
    for (int column = 0; column < 5; ++column) {
      for (int row = 0; row < 5; ++row) {
        // Cards are indexed by column and then row, in both the numbers and the collectibles. A
        // cell counts only when it holds a collectible and its number was called.
        available += card["collectibles"][column][row] == Value(1) &&
                     called.contains(card["card"][column][row].Text());
      }
    }
  }
  const auto collect = [&](int count) {
    return player.Put("/videobingo/collectible",
                      Value::Map({{"id", 1}, {"count", count}, {"gameVersion", "1"}}));
  };
  // Asking for one too many is refused as a whole, not cut down to what is available, so the full
  // amount can still be collected next.
  EXPECT_EQ(collect(available + 1).status, 409);
  // The deal may leave no collectible on a called cell, and then there is nothing more to check.
  if (available > 0) {
    EXPECT_EQ(collect(available).json["result"]["collectibles"], Value::Map({{"1", available}}));
    EXPECT_EQ(collect(1).status, 409);
  }
}

// The game as played has no such operation, whatever its data says.
TEST_F(BingoRounds, TheDebugResetOnlyWhenItIsOnAndNeverInTheGameAsPlayed) {
  // A played round gives the counter a value above 0, so that a reset can be told from no reset.
  AfterTheFirstRound();
  EXPECT_EQ(player.Signed("DELETE", "/videobingo/debug/cleargamestate").Send().status, 404);
  backend.EditData([](GameData& data) { data.videoBingo.debugReset = true; });
  const auto reset = player.Signed("DELETE", "/videobingo/debug/cleargamestate").Send();
  // Read after the reset request and before the branch, so both kinds of build check the state
  // that the request left behind.
  const Value played = player.Get("/videobingo/initialstate").json["result"]["gamePlayCounter"];
  if constexpr (Core::kDevelopmentBuild) {
    EXPECT_EQ(reset.json["result"]["cleared"], Value(true));
    EXPECT_EQ(played, Value(0));
  } else {
    // With the data's switch on, the operation must still look absent in this build, and the
    // player's count must survive.
    EXPECT_EQ(reset.status, 404);
    EXPECT_GT(played.ToInt64(), 0);
  }
}

}  // namespace
}  // namespace Backend
