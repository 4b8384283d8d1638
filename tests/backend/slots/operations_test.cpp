/*
 * Drives the slot, jackpot and balance services through a client of the test backend and compares
 * the replies with the balance the backend keeps. A test usually edits a machine's math or
 * registers rules, forces an outcome, posts a spin and works out the expected tokens from the
 * wager and the wins in the reply. Two small rule classes supply features to test with; they are
 * registered by name in the slot service and reach a machine whose math names them. An outcome has
 * to be forced before the spin it is meant for.
 */
#include "backend/backend_fixture.h"
#include "backend/slots/play.h"
#include "core/build.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;
using Testing::BackendAnswer;

// Each spin offers two prizes and pays a feature win; a spin earns one pick, which plays two free spins.
class BonusRules final : public SlotRules {
 public:
  // Puts the saved state into the init reply under "user", which is where the pick test looks for
  // mayPick.
  void ExtendInit(Value& data, const Value& saved) const override { data.Set("user", saved); }

  // Free spins return early, so the two played by a pick neither make new offers nor earn another
  // pick.
  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree()) return;
    // A flat amount that does not grow with the bet, so a test can add exactly 7 to the expected
    // balance.
    spin.featureWin = 7;
    // MakeOffer's result reaches the client among the spin's values and comes back as the
    // claimHash. The phaseId given here is the term that the claim must repeat.
    spin.values.Set("small", play.MakeOffer(100, Value::Map({{"phaseId", "a"}})));
    spin.values.Set("large", play.MakeOffer(900, Value::Map({{"phaseId", "b"}})));
    play.session.saved.Set("mayPick", true);
  }

  // The name is compared first, so a wrong pick leaves mayPick in place. Remove both tests for the
  // flag and uses it up, so a second "left" returns false, which the client sees as 409.
  bool Pick(SlotPlay& play, std::string_view pick) const override {
    if (pick != "left" || !play.session.saved.Remove("mayPick")) return false;
    // The free spins are set on the landed spin before it is added, so that PlayFreeSpins finds
    // two to play. The session then holds three spins: this one and the two free ones.
    Spin trigger = play.Land(kBaseGame);
    trigger.freeSpinsWon = 2;
    play.Add(trigger);
    play.PlayFreeSpins();
    return true;
  }
};

class SlotOperations : public BackendTest {
 protected:
  SlotOperations() { backend.AddTestMachines(); }

  // The operation is the path below the slots root, such as "test_video/spin". The body is parsed
  // here, so it must be valid JSON even in a test of refusals.
  BackendAnswer Post(const std::string& operation, const std::string& body) {
    return player.Post("/slots/v1/games/" + operation, ParseJson(body));
  }
  // The wager is 20 * 10 = 200 tokens, the 200 that the sums in the tests below take off.
  Value SpinVideo() { return Post("test_video/spin", R"({"baseBet":20,"coinValue":10})").json; }
  // The wager is 5 * 200 = 1000 tokens, above the jackpot's minimum bet of 500, so this spin both
  // feeds the pot and may win it.
  Value SpinJackpot() {
    backend.ForceOutcome("jackpot");
    return Post("test_stepper/spin", R"({"baseBet":5,"coinValue":200})").json;
  }
  // Hands back the body without the status, so a refused claim shows as "approved" being false.
  Value ClaimJackpot() { return player.Post("/jackpots/v1/claim/test_stepper/grand", Value::Map()).json; }
  Value Pot() { return player.Get("/jackpots/v1/status/test_stepper").json["tiers"][0]; }
  std::int64_t Balance() { return backend.Balance(player.userId); }

  // Replaces the whole entry under the key and leaves the rest of the math alone. The search
  // result is used unchecked, so gameId has to be the id of a loaded machine, not of a variant.
  void EditMath(const std::string& gameId, const std::string& key, const Value& value) {
    backend.EditData([=](GameData& data) {
      std::ranges::find(data.machines, gameId, &Machine::gameId)->math.Set(key, value);
    });
  }
  // Both halves are needed: the factory stored under "bonus", and the same name in the machine's
  // math. The factory ignores its arguments, since these rules take no settings.
  void InstallBonusRules() {
    backend.With([](Services& services) {
      services.slots.rules["bonus"] = [](const auto&, const auto&) { return std::make_unique<BonusRules>(); };
    });
    EditMath("test_video", "rules", ParseJson(R"({"bonus":{}})"));
  }
  // Leaves a single tier whose pot still takes one hundredth of each qualifying bet. Exact amounts
  // can then be expected: a bet of 1000 adds 10.
  void StopJackpotGrowth() {
    EditMath("test_stepper", "jackpots", ParseJson(R"([{"tier":"grand","symbol":"WILD","size":3,"seed":100000,
                                                        "minimumBet":500,"contribution":0.01}])"));
  }
};

// The ids are copied out first and the requests sent after With has returned, so no request runs
// inside the access to the services.
TEST_F(SlotOperations, EveryMachineWithMathOpens) {
  std::vector<std::string> games;
  backend.With([&](Services& services) {
    for (const Machine& machine : services.data.machines) {
      // Machines without math cannot be played here and are passed over.
      if (machine.math.HasValue()) games.push_back(machine.gameId);
    }
  });
  for (const std::string& game : games) {
    const BackendAnswer answer = player.Get("/slots/v1/games/" + game + "/init");
    EXPECT_EQ(answer.status, 200) << answer.body;
  }
}

// One player carries the expected balance through all five outcomes, so a token lost or paid twice
// in one round also shows in every later one.
TEST_F(SlotOperations, TheLedgerTakesTheWagerAndPaysTheWholeSession) {
  std::int64_t expected = kWelcomeTokens;
  for (const char* outcome : {"loss", "win", "bigWin", "freeSpins", "retrigger"}) {
    backend.ForceOutcome(outcome);
    const Value reply = SpinVideo();
    const Value::ItemList& results = reply["data"]["results"].Items();
    // Stops the test here, because front() and back() below need at least one result.
    ASSERT_FALSE(results.empty()) << outcome << reply;
    expected += results.front()["winData"]["winAmount"].ToInt64() - 200;
    // The last result's running total covers the free spins but not the first spin's win, so both
    // are added. With a first win of 400 and a running total of 600, the balance moves by 400 -
    // 200 + 600 = 800.
    if (results.size() > 1) expected += results.back()["gameSpecificKeyValues"]["runningTotalWin"].ToInt64();
    EXPECT_EQ(reply["tokenBalance"], Value(expected)) << outcome;
    EXPECT_EQ(Balance(), expected);
    EXPECT_EQ(backend.LastSession().spins.size(), results.size());
  }
}

// A payout of a size may come with a feature; a plain one never does.
TEST_F(SlotOperations, APlainOutcomeOfASizeComesWithoutAFeature) {
  // What a forced spin lands on still varies, so one run could pass by luck.
  for (int run = 0; run < 20; ++run) {
    // The limits are multiples of the 200 token wager, so the payout has to lie between 200 and
    // 8000.
    backend.ForceOutcome(ParseJson(R"({"outcome":"plain","minTimesBet":1,"maxTimesBet":40})"));
    SpinVideo();
    const Testing::EvaluatedSession session = backend.LastSession();
    ASSERT_EQ(session.spins.size(), 1u) << "run " << run;
    EXPECT_GE(session.payout, 200) << "run " << run;
    EXPECT_LE(session.payout, 40 * 200) << "run " << run;
  }
}

// Marks a wild and a scatter in view, which often land together.
class SightingRules final : public SlotRules {
 public:
  // The symbol names are resolved to ids once per machine, as the grid is searched by id.
  explicit SightingRules(const SlotMath& math) : wild(math.IdOf("WILD")), scatter(math.IdOf("SCATTER")) {}
  // The two marks are set independently, so one paid spin can carry both. They are the names a
  // forced outcome can ask for, as "wildSeen" is below.
  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree()) return;
    if (!spin.grid.Find(wild).List().empty()) play.Mark("wildSeen");
    if (!spin.grid.Find(scatter).List().empty()) play.Mark("scatterSeen");
  }

 private:
  SymbolId wild;
  SymbolId scatter;
};

// A feature forced alone comes without any other feature, as a journey that shows it needs whatever the seed.
TEST_F(SlotOperations, AFeatureForcedAloneComesWithoutAnother) {
  backend.With([](Services& services) {
    // Unlike the bonus factory, this one uses the math it is given, because symbol ids come from
    // the machine's own symbols.
    services.slots.rules["sightings"] = [](const SlotMath& math, const auto&) {
      return std::make_unique<SightingRules>(math);
    };
  });
  EditMath("test_video", "rules", ParseJson(R"({"sightings":{}})"));
  // The evaluated grid holds symbol names reel by reel, and one match on any reel is enough.
  const auto shows = [](const Testing::EvaluatedSpin& spin, const std::string& symbol) {
    return std::ranges::any_of(spin.grid,
                               [&](const auto& reel) { return std::ranges::count(reel, symbol) > 0; });
  };
  // Counts the runs without "alone" in which the scatter came too. They are the control: if it
  // stayed at zero, the missing scatter in the other runs would prove nothing.
  int together = 0;
  for (int run = 0; run < 20; ++run) {
    for (const bool alone : {false, true}) {
      backend.ForceOutcome(Value::Map({{"outcome", "wildSeen"}, {"alone", alone}}));
      SpinVideo();
      const Testing::EvaluatedSpin spin = backend.LastSession().spins.at(0);
      ASSERT_TRUE(shows(spin, "WILD")) << "run " << run;
      if (alone) EXPECT_FALSE(shows(spin, "SCATTER")) << "run " << run;
      if (!alone && shows(spin, "SCATTER")) ++together;
    }
  }
  EXPECT_GT(together, 0) << "the two features never came together, so the test shows nothing";
}

TEST_F(SlotOperations, RefusesWhatTheMachineOrTheBalanceDoesNotAllow) {
  backend.AllowDebugTools();  // which may not force what cannot be; the game as played forces nothing
  // One token short of the 200 that the first case bets, so that case fails on the balance alone.
  // The forced cases bet 20 * 5 = 100, which the balance covers, so their refusal has another
  // cause.
  backend.SetBalance(player.userId, 199);
  // The coin value 4294967301 is 2^32 + 5. Cut to 32 bits it would become 5, a bet the player
  // could afford, so it must be refused before any narrowing.
  const std::tuple<std::string, std::string, int> cases[] = {
      {"test_video/spin", R"({"baseBet":20,"coinValue":10})", 409},
      {"test_video/spin", R"({"baseBet":1,"coinValue":10})", 400},
      {"test_video/spin", R"({"baseBet":20,"coinValue":-5})", 400},
      {"test_video/spin", R"({"baseBet":20,"coinValue":4294967301})", 400},
      {"test_video/spin", "{}", 400},
      {"test_video/spin", R"({"baseBet":20,"coinValue":5,"forceOutcome":{"reels":[[1,2]]}})", 400},
      {"test_video/spin", R"({"baseBet":20,"coinValue":5,"forceOutcome":{"stops":[1,2,3,4,-1]}})", 400},
      {"test_video/spin", R"({"baseBet":20,"coinValue":5,"forceOutcome":{"symbol":"NONE"}})", 400},
      {"test_video/freespin", R"({"balanceAdjustment":5000})", 409},
      {"test_video/pick/left", "{}", 409},
      {"test_video/claim", R"({"claim":{},"claimHash":"made-up"})", 403},
      {"no_such_game/spin", "{}", 404}};
  // The game as played refuses any forced outcome, well formed or not.
  for (const auto& [operation, body, status] : cases) {
    // Outside a development build the force is refused with 403 before its content matters; the
    // other cases keep their own status.
    const bool forced = body.find("forceOutcome") != std::string::npos;
    EXPECT_EQ(Post(operation, body).status, forced && !Core::kDevelopmentBuild ? 403 : status)
        << operation << body;
  }
  // No refusal above may have taken a wager or booked the adjustment of 5000.
  EXPECT_EQ(Balance(), 199);
}

// A forced outcome may be searched for over a million sessions: meanwhile other players and the same one are
// answered, and the forced spin still comes out as forced, on the seat as the other spin left it.
// The game as played searches for nothing: the forced spin is refused at once and takes no bet.
TEST_F(SlotOperations, OthersAreAnsweredWhileAForcedOutcomeIsSearchedFor) {
  backend.AllowDebugTools();
  if constexpr (!Core::kDevelopmentBuild) {
    int searches = 0;
    backend.With([&](Services& services) { services.slots.whileSearching = [&] { ++searches; }; });
    EXPECT_EQ(Post("test_video/spin", R"({"baseBet":20,"coinValue":10,"forceOutcome":{"outcome":"bigWin"}})")
                  .status,
              403);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(Balance(), kWelcomeTokens);
    return;
  }
  // Another device gives another player, with a user id and a balance of its own.
  Testing::BackendClient other = Guest("another-device");
  int searches = 0;
  // Stays at -1 unless the hook gets as far as reading the inner spin's win, which the assertion
  // after the forced spin relies on.
  std::int64_t wonMeanwhile = -1;
  backend.With([&](Services& services) {
    services.slots.whileSearching = [&] {
      // Later calls do nothing, so exactly one extra wager enters the sum below.
      if (++searches > 1) return;
      EXPECT_EQ(other.Get(BalancePath(other.userId)).status, 200);
      // Sent by the same player from inside that player's own forced request. It can be answered
      // only if the search does not hold the lock that spins need.
      const BackendAnswer spin = Post("test_video/spin", R"({"baseBet":20,"coinValue":10})");
      EXPECT_EQ(spin.status, 200) << spin.body;
      wonMeanwhile = spin.json["tokensWon"].ToInt64();
    };
  });
  const BackendAnswer forced =
      Post("test_video/spin", R"({"baseBet":20,"coinValue":10,"forceOutcome":{"outcome":"bigWin"}})");
  ASSERT_EQ(forced.status, 200) << forced.body;
  ASSERT_GE(searches, 1) << "the search ran under the lock";
  ASSERT_GE(wonMeanwhile, 0);
  // The forced bigWin has to pay at least 20 times the wager, which is 4000 tokens.
  EXPECT_GE(forced.json["tokensWon"].ToInt64(), 20 * 200);
  // Both wagers and both wins count. If the inner spin wins nothing and the forced one 4000, the
  // balance rises by 4000 - 400 = 3600.
  const std::int64_t expected = kWelcomeTokens - 2 * 200 + wonMeanwhile + forced.json["tokensWon"].ToInt64();
  EXPECT_EQ(forced.json["tokenBalance"], Value(expected));
  EXPECT_EQ(Balance(), expected);
}

// A search takes a thread of the server while it runs, so a second one meanwhile is refused at once, taking
// no bet, and may be asked for again once the first is over.
// The game as played searches for nothing: each forced spin is refused at once and takes no bet.
TEST_F(SlotOperations, OneForcedOutcomeIsSearchedForAtATime) {
  backend.AllowDebugTools();
  Testing::BackendClient other = Guest("another-device");
  const std::string forced = R"({"baseBet":20,"coinValue":10,"forceOutcome":{"outcome":"bigWin"}})";
  const auto otherSpin = [&] { return other.Post("/slots/v1/games/test_video/spin", ParseJson(forced)); };
  int searches = 0;
  BackendAnswer meanwhile;
  backend.With([&](Services& services) {
    services.slots.whileSearching = [&] {
      // Only the first search sends the second request. Without the condition, the search that the
      // other player is allowed at the end would ask for yet another from within itself.
      if (++searches == 1) meanwhile = otherSpin();
    };
  });
  if constexpr (!Core::kDevelopmentBuild) {
    EXPECT_EQ(Post("test_video/spin", forced).status, 403);
    EXPECT_EQ(otherSpin().status, 403);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(Balance(), kWelcomeTokens);
    EXPECT_EQ(backend.Balance(other.userId), kWelcomeTokens);
    return;
  }
  EXPECT_EQ(Post("test_video/spin", forced).status, 200);
  EXPECT_EQ(meanwhile.status, 409) << meanwhile.body;
  EXPECT_EQ(searches, 1) << "the second search never started";
  // The refused request must not have cost the other player a bet.
  EXPECT_EQ(backend.Balance(other.userId), kWelcomeTokens);

  // Shows that the refusal was temporary: the same request now starts a search of its own, the
  // second in the count.
  EXPECT_EQ(otherSpin().status, 200);
  EXPECT_EQ(searches, 2);
}

TEST_F(SlotOperations, APartnerGameIdNamesItsBet) {
  // With the machine's own coin values emptied, the bet has to come from a zone.
  EditMath("test_tumble", "coinValues", Value::Array());
  EditMath("test_tumble", "betZones",
           ParseJson(R"([{"suffix":"_a","coinValues":[5]},{"suffix":"_b","baseBet":30,"coinValues":[50]}])"));
  backend.EditData([](GameData& data) {
    // Lets requests under the partner's id reach this machine; the "_b" at its end then selects
    // the zone.
    std::ranges::find(data.machines, "test_tumble", &Machine::gameId)->variants = {"test_tumble_b"};
  });
  // The plain id takes the first zone, which names no base bet, so the machine's own is used with
  // the coin of 5. The partner id takes the second: 30 * 50 = 1500.
  EXPECT_EQ(Post("test_tumble/spin", "{}").json["tokensBet"], Value(100));
  EXPECT_EQ(Post("test_tumble_b/spin", "{}").json["tokensBet"], Value(1500));
  // The reply has its own names for a zone's fields: "suffix" becomes "ext" and "coinValues"
  // becomes "betMultipliers".
  EXPECT_EQ(Post("test_tumble/init", "{}").json["data"]["betZones"][1],
            ParseJson(R"({"baseBet":30,"ext":"_b","betMultipliers":[50]})"));
}

TEST_F(SlotOperations, AJackpotReplacesItsLinesWinOnceAndStartsAgain) {
  StopJackpotGrowth();
  // Nothing has been won yet, so there is nothing to claim.
  EXPECT_EQ(ClaimJackpot()["approved"], Value(false));
  const Value spin = SpinJackpot();
  // One hundredth of the 1000 token bet.
  EXPECT_EQ(Pot()["amount"], Value(10));

  // Twice the seed of 100000 and the 10 tokens in the pot, 200010 in all.
  const std::int64_t prize = 2 * 100'000 + 10;
  // The spin has already paid 400 * 200 = 80000 for the line. The claim replaces that win, so it
  // adds only 200010 - 80000 = 120010 to the balance.
  const std::int64_t lineWin = 400 * 200;
  // The second round claims again after a restart and must get the same answer without a second
  // payment, so the claim has to outlive the running server.
  for (int repeat = 0; repeat < 2; ++repeat) {
    EXPECT_EQ(ClaimJackpot()["amount"], Value(prize));
    EXPECT_EQ(Balance(), spin["tokenBalance"].ToInt64() + prize - lineWin);
    backend.Restart();
  }
  EXPECT_EQ(Pot()["amount"], Value(0));
  EXPECT_EQ(Pot()["winner"]["amountWon"], Value(prize));
}

TEST_F(SlotOperations, ASmallBetNeitherFeedsNorWinsTheJackpot) {
  StopJackpotGrowth();
  // Three wilds are what wins the tier, but the bet is 5 * 20 = 100, below the minimum of 500.
  backend.ForceOutcome(ParseJson(R"({"symbol":"WILD","count":3})"));
  EXPECT_EQ(Post("test_stepper/spin", R"({"baseBet":5,"coinValue":20})").status, 200);
  EXPECT_EQ(ClaimJackpot()["approved"], Value(false));
  EXPECT_EQ(Pot()["amount"], Value(0));
  EXPECT_EQ(player.Get("/jackpots/v1/config/test_stepper").json["tiers"][0]["qualified"],
            ParseJson(R"({"minimumBet":500,"symbol":"WILD","size":3})"));
  // A machine without a jackpot answers with an empty list of tiers, not with an error.
  EXPECT_EQ(player.Get("/jackpots/v1/config/test_video").json["tiers"], Value::Array());
}

TEST_F(SlotOperations, AReplacedJackpotSpinLeavesOnlyItsWagerHoweverOftenItIsAskedFor) {
  const std::string freeSpin = "/slots/v1/games/test_stepper/freespin";
  Value body;
  // The outcome must be the same whether or not the jackpot was paid before the replacement: any
  // prize is taken back along with the line win.
  for (const bool claimWasPaid : {false, true}) {
    const std::int64_t before = Balance();
    // The negative of the spin's win asks for that win to be undone while a free spin is played in
    // its place.
    body = Value::Map({{"balanceAdjustment", -SpinJackpot()["tokensWon"].ToInt64()}});
    if (claimWasPaid) ClaimJackpot();
    backend.ForceOutcome("win");
    const BackendAnswer booked = player.Post(freeSpin, body);
    EXPECT_EQ(booked.status, 200);
    // Only the jackpot spin's wager of 1000 and the replacement's own win remain.
    const std::int64_t after = before - 1000 + booked.json["tokensWon"].ToInt64();
    EXPECT_EQ(Balance(), after);

    // The reply was lost, and the game asks again.
    const BackendAnswer repeated = player.Post(freeSpin, body);
    EXPECT_EQ(repeated.status, 200);
    EXPECT_EQ(repeated.json, booked.json) << "the booked result again";
    EXPECT_EQ(Balance(), after);
    // A different adjustment is not a repeat of the booked request, so it is refused and not
    // answered from memory.
    EXPECT_EQ(player.Post(freeSpin, Value::Map({{"balanceAdjustment", -1}})).status, 409);
  }
  backend.ForceOutcome("loss");
  EXPECT_EQ(Post("test_stepper/spin", R"({"baseBet":5,"coinValue":200})").status, 200);
  // The body is still the one booked last, but a new spin has come since, so it no longer counts
  // as a repeat.
  EXPECT_EQ(player.Post(freeSpin, body).status, 409) << "not after another spin";
}

TEST_F(SlotOperations, ASpinSentAgainUnderItsIdIsAnsweredAsItWasAndPlayedOnce) {
  const std::int64_t before = Balance();
  const std::string body = R"({"baseBet":20,"coinValue":10,"spinId":"a"})";
  const BackendAnswer first = Post("test_video/spin", body);
  ASSERT_EQ(first.status, 200);
  const std::int64_t after = Balance();
  // The first request is charged once; the repeat below must leave this balance untouched.
  EXPECT_EQ(after, before - 200 + first.json["tokensWon"].ToInt64());

  const BackendAnswer repeated = Post("test_video/spin", body);
  EXPECT_EQ(repeated.json, first.json);
  EXPECT_EQ(Balance(), after);

  // Another id, or none, is another spin.
  const BackendAnswer other = Post("test_video/spin", R"({"baseBet":20,"coinValue":10,"spinId":"b"})");
  // The new id is charged a wager of its own, though the bet is the same.
  EXPECT_EQ(Balance(), after - 200 + other.json["tokensWon"].ToInt64());
}

TEST_F(SlotOperations, OneOfferIsPaidOnceAndOnlyOnItsTerms) {
  InstallBonusRules();
  // At most 0.05 * 200 = 10 tokens.
  backend.ForceOutcome(ParseJson(R"({"maxTimesBet":0.05})"));
  const Value reply = SpinVideo();
  // The flat 7 of the bonus rules is credited to the balance but left out of the session win in
  // the reply.
  EXPECT_EQ(reply["data"]["gameSessionWin"], Value(0));
  EXPECT_EQ(Balance(), kWelcomeTokens - 200 + 7);

  const Value hashes = reply["data"]["results"][0]["gameSpecificKeyValues"];
  // Client, offer and phase are chosen separately, so a hash can be sent with the wrong terms or
  // by the wrong player.
  const auto claim = [&](const Testing::BackendClient& client, const char* offer, const char* phase) {
    return client.Post(
        "/slots/v1/games/test_video/claim",
        Value::Map({{"claim", Value::Map({{"phaseId", phase}})}, {"claimHash", hashes[offer]}}));
  };
  // The large offer was made for phase "b", and to this player. Both wrong claims come before the
  // valid one, which shows that they use nothing up.
  EXPECT_EQ(claim(player, "large", "a").status, 403);
  EXPECT_EQ(claim(Guest("other"), "large", "b").status, 403);
  const Value paid = kWelcomeTokens - 200 + 7 + 100;
  EXPECT_EQ(claim(player, "small", "a").json["tokenBalance"], paid);
  // A repeated claim succeeds again but reports the same balance, so the 100 is paid once.
  EXPECT_EQ(claim(player, "small", "a").json["tokenBalance"], paid);
  // The terms are right this time, but the spin's one prize has already gone to the small offer.
  EXPECT_EQ(claim(player, "large", "b").status, 403);
}

TEST_F(SlotOperations, APickIsEarnedRememberedAndPlayedAtTheLastBet) {
  InstallBonusRules();
  SpinVideo();
  EXPECT_EQ(player.Get("/slots/v1/games/test_video/init").json["data"]["user"]["mayPick"], Value(true));
  const std::int64_t before = Balance();
  // Asks for a coin of 500, yet the pick is played at 10, the coin of the spin that earned it.
  const Value reply = Post("test_video/pick/left", R"({"baseBet":20,"coinValue":500})").json;
  EXPECT_EQ(reply["data"]["coinValue"], Value(10));
  EXPECT_EQ(reply["data"]["results"].Size(), 3u);
  // No wager is taken for a pick, so the balance moves by the win alone.
  EXPECT_EQ(Balance(), before + reply["data"]["gameSessionWin"].ToInt64());
  EXPECT_EQ(Post("test_video/pick/left", "{}").status, 409);
}

TEST_F(SlotOperations, APickSentAgainUnderItsIdIsAnsweredAsItWasAndPaidOnce) {
  InstallBonusRules();
  SpinVideo();
  const std::int64_t before = Balance();
  const BackendAnswer first = Post("test_video/pick/left", R"({"spinId":"p"})");
  ASSERT_EQ(first.status, 200);
  const std::int64_t after = before + first.json["data"]["gameSessionWin"].ToInt64();
  EXPECT_EQ(Balance(), after);

  // The answer was lost, and the game asks again.
  const BackendAnswer repeated = Post("test_video/pick/left", R"({"spinId":"p"})");
  EXPECT_EQ(repeated.status, 200);
  EXPECT_EQ(repeated.json, first.json);
  EXPECT_EQ(Balance(), after);
  // The first pick used up mayPick, so only a repeat under the old id still gets an answer.
  EXPECT_EQ(Post("test_video/pick/left", R"({"spinId":"q"})").status, 409) << "another pick is not on offer";
}

TEST_F(SlotOperations, FreeTokensFollowTheFeatureConfiguration) {
  // Asks the server anew at each call, so every use sees the configuration as it stands then.
  const auto init = [&] { return player.Get("/slots/v1/games/test_video/init").json["data"]; };
  EXPECT_FALSE(init().Contains("cpx"));
  backend.SetConfiguration("mobile.casino.features.gloamcoffer.enabled", true);
  backend.SetConfiguration("mobile.casino.features.gloamcoffer.configuration",
                           ParseJson(R"([{"cpxType":"TokenAndMultiplier","games":["test_video"]}])"));
  EXPECT_EQ(init()["cpx"]["tokenAwardConfig"]["rewardsCategory"].Size(), 4u);

  backend.ForceOutcome("tokenAward");
  const Value given = SpinVideo()["data"]["results"][0];
  std::int64_t tokens = 0;
  for (const Value& amount : given["gameSpecificKeyValues"]["cpx"]["token"].Items())
    tokens += amount.ToInt64();
  // Without this, an award of nothing would satisfy the balance check below.
  EXPECT_GT(tokens, 0);
  EXPECT_EQ(Balance(), kWelcomeTokens - 200 + tokens);

  backend.ForceOutcome("multiplierAward");
  const Value multiplied = SpinVideo()["data"]["results"][0];
  std::int64_t lines = 0;
  for (const Value& line : multiplied["winData"]["winPatterns"].Items()) lines += line["winAmount"].ToInt64();
  // The multiplier applies to the sum of the lines: lines of 100 and 200 with a multiplier of 3
  // make 900.
  EXPECT_EQ(multiplied["winData"]["winAmount"],
            Value(lines * multiplied["gameSpecificKeyValues"]["cpx"]["multiplier"].ToInt64()));

  // As the game reads them, the values may also be written as text.
  backend.SetConfiguration("mobile.casino.features.gloamcoffer.enabled", "false");
  EXPECT_FALSE(init().Contains("cpx"));
  backend.SetConfiguration("mobile.casino.features.gloamcoffer.enabled", "true");
  backend.SetConfiguration("mobile.casino.features.gloamcoffer.configuration",
                           R"([{"cpxType":"TokenAndMultiplier","games":["test_video"]}])");
  EXPECT_TRUE(init().Contains("cpx"));
}

}  // namespace
}  // namespace Backend
