#include <map>

#include "core/format.h"
#include "engine/render/label.h"
#include "games/tansy_hoard/collector.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/scarabs.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/spin_scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::TansyHoard {
namespace {

void RegisterWithTansyHoard(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  TansyHoard::Register(registry);
}

class TansyHoardTest : public Testing::MachineTest {
 protected:
  TansyHoardTest() : MachineTest(&RegisterWithTansyHoard) { Open("tansy_hoard"); }

  bool PlayThrough() {
    Spin();
    return StepUntilState("SPINNING") && StepUntilIdle();
  }
  Core::Value Value(std::string_view key) const { return SpinValue(Get<ISpinDataProvider>(), key); }
  std::string MeterText(int reel) const {
    return Machine()
        .Find("Stage/Meters/Meter" + std::to_string(reel) + "/Value")
        ->Require<Engine::Label>()
        .text;
  }
  TNHScarabFeaturePresenter& Scarabs() const { return Get<TNHScarabFeaturePresenter>(); }
};

Core::Value InitReply() {
  return Core::Value::Map(
      {{"collectionToTriggerSuperBonus", "40"},
       {"freespinsCount", Core::Value::Map({{"3", 8}, {"4", "12"}, {"5", 20}})},
       {"user",
        Core::Value::Map(
            {{"superBonusValue", 900},
             {"superBonusCount", 10},
             {"reelModel",
              Core::Value::Map({{"reelTokens", Core::Value::Map({{"2", 30}, {"0", 10}, {"1", 20}})},
                                {"startingReelSeeds", Core::Value::Map({{"1", "5"}, {"0", 4}})}})}})}});
}

// Feeds are taken by their keys and seeds in the order they arrive; a reply that lacks a key keeps what was
// read.
TEST(TansyHoardInit, ReadsTheCollectionAndKeepsItWhenAKeyIsMissing) {
  TNHScarabDataModel model;
  TNHScarabDataParser parser;
  parser.Init(model);
  parser.Parse(InitReply());
  const ScarabInitData& init = model.ScarabFeatureInitData;
  EXPECT_EQ(init.CollectionThresold, 40);
  EXPECT_EQ(init.FreeSpinCountList, (std::vector<std::int32_t>{8, 12, 20}));
  EXPECT_EQ(init.SuperBonusValue, 900);
  EXPECT_EQ(init.SuperCountValue, 10);
  EXPECT_EQ(init.ReelTokensList, (std::vector<std::int64_t>{10, 20, 30}));
  EXPECT_EQ(init.TokenSeedValue, (std::vector<std::int64_t>{5, 4}));

  for (const char* missing : {"collectionToTriggerSuperBonus", "freespinsCount", "user"}) {
    Core::Value broken = InitReply().Clone();
    broken.Remove(missing);
    EXPECT_THROW(parser.Parse(broken), std::invalid_argument) << missing;
    EXPECT_EQ(model.ScarabFeatureInitData.CollectionThresold, 40) << missing;
  }
  Core::Value notNumber = InitReply().Clone();
  notNumber.Set("collectionToTriggerSuperBonus", "forty");
  EXPECT_THROW(parser.Parse(notNumber), std::invalid_argument);
}

TEST(TansyHoardPicks, ReadsEachKindAndTakesAnUnknownOneForANothingMultiplier) {
  const auto pick = [](const char* type, std::int32_t amount) {
    return PickData::From(Core::Value::Map({{"pickType", type}, {"amount", std::to_string(amount)}}));
  };
  EXPECT_TRUE(pick("MULTIPLIER", 5).IsMultiplier());
  EXPECT_EQ(pick("MULTIPLIER", 5).multiplier, 5);
  EXPECT_TRUE(pick("PICK", 2).isPick);
  EXPECT_EQ(pick("PICK", 2).extraPick, 2);
  EXPECT_TRUE(pick("REVEALEDMULTIPLIERBOOST", 3).isBooster);
  EXPECT_EQ(pick("REVEALEDMULTIPLIERBOOST", 3).booster, 3);
  const PickData odd = pick("JACKPOT", 9);
  EXPECT_TRUE(odd.IsMultiplier());
  EXPECT_EQ(odd.multiplier, 0);
}

// A reel counts once however often it shows the symbol, and a reach beyond the grid counts every reel.
TEST(TansyHoardReels, CountsReelsThatShowASymbol) {
  const SymbolGrid grid = {
      {"X", "X", "A"}, {"A", "B", "C"}, {"X", "A", "A"}, {"B", "B", "B"}, {"A", "A", "X"}};
  struct Case {
    int tillReel;
    int expected;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{9, 3}})
    EXPECT_EQ(CountReelsWithSymbol(grid, "X", c.tillReel), c.expected) << c.tillReel;
  EXPECT_EQ(CountReelsWithSymbol({}, "X", 5), 0);
}

TEST(TansyHoardAnalytics, ListsTheFeaturesOfAFreeGamesTrigger) {
  // A scarab total of 500 in a session of 2,500 whose trigger won 400.
  EXPECT_EQ(FeatureDataText({{"feature", "gold_scarab", 500}, {"feature", "freespins", 2500 - 500 - 400}}),
            R"([{"type":"feature","name":"gold_scarab","coins_gained":500},)"
            R"({"type":"feature","name":"freespins","coins_gained":1600}])");
  EXPECT_EQ(FeatureDataText({}), "[]");
}

// Every grid that comes to rest is the one the backend paid, and the balance stays the ledger's, with quick
// stops, bet changes across both zones, golden scarabs, super bonuses and free games.
TEST_F(TansyHoardTest, ShowsWhatTheBackendPaidOverAThousandSpins) {
  std::map<std::string, int> seen;
  PlayAThousandSpins(
      40, 90, [this] { return PlayThrough(); },
      [&](int spin, const Testing::EvaluatedSession& session) {
        // Free games end on the other set of reels.
        if (session.spins.size() == 1) ASSERT_EQ(Symbols(), session.spins.back().grid) << "spin " << spin;
        for (const Testing::EvaluatedSpin& shown : session.spins) seen[shown.state] += 1;
        seen["golden"] += Scarabs().GetTotalScarabWin() > 0;
        seen["superBonus"] += Value("superBonus").Contains("won");
      });
  EXPECT_GT(seen["FREESPINS"], 0);
  EXPECT_GT(seen["golden"], 50);
  EXPECT_GT(seen["superBonus"], 0);
}

// The meters show each reel's feed and seed at the bet, and follow a bet change without a spin.
TEST_F(TansyHoardTest, MetersShowFeedPlusSeedTimesTheBet) {
  backend.ForceOutcome("scarabSwarm");
  ASSERT_TRUE(PlayThrough());
  const std::int64_t bet = TotalBet();
  for (int reel = 0; reel < 5; ++reel) {
    const std::int64_t expected = ByReel(Value("tokenFeeds"), reel) + ByReel(Value("tokenSeeds"), reel) * bet;
    EXPECT_EQ(Scarabs().GetFinalScarabValue(reel), expected);
    EXPECT_EQ(MeterText(reel), Utils::FormattingTools::FormatCoins(expected, Utils::CoinFormat::B_M_K_C));
  }
  Get<IBetModel>().DecreaseBet();
  const std::int64_t lower = TotalBet();
  ASSERT_LT(lower, bet);
  EXPECT_EQ(Scarabs().GetFinalScarabValue(0),
            ByReel(Value("tokenFeeds"), 0) + ByReel(Value("tokenSeeds"), 0) * lower);
  // Indexes outside the five reels read nothing.
  EXPECT_EQ(Scarabs().GetTokenValue(5), 0);
  EXPECT_EQ(Scarabs().GetPreviousTokenValue(-1), 0);
}

// A golden scarab's claim is credited once, by the title, beside the line wins that the kit credits.
TEST_F(TansyHoardTest, PaysAGoldenScarabOnce) {
  backend.ForceOutcome("goldenScarab");
  const std::int64_t before = LedgerBalance();
  ASSERT_TRUE(PlayThrough());
  std::int64_t claimed = 0;
  for (int reel = 0; reel < 5; ++reel) claimed += ByReel(Value("claimedTokenValues"), reel);
  EXPECT_GT(claimed, 0);
  EXPECT_EQ(Scarabs().GetTotalScarabWin(), claimed);
  EXPECT_EQ(Balance(), LedgerBalance());

  // The reel-top collector gathered the same golden scarabs, and pays nothing of its own.
  auto& collector = Get<TNHScarabPresenter>();
  std::int64_t gathered = 0;
  for (const CollectedScarab& scarab : collector.Collected()) gathered += scarab.Prize;
  EXPECT_EQ(gathered, claimed);
  EXPECT_TRUE(collector.HasScatterWin());
  EXPECT_EQ(collector.GetTotalScatterWin(), 0);
  EXPECT_DOUBLE_EQ(collector.GetProgress(), Value("superBonus")["progress"].ToDouble());
  EXPECT_EQ(LedgerBalance(), before - TotalBet() + backend.LastSession().payout);
}

// Golden scarabs that win alone are named a scatter win in the message bar, while their scarabs go round.
TEST_F(TansyHoardTest, NamesAWinOfScarabsAloneAScatterWin) {
  bool alone = false;
  for (int spin = 0; spin < 40 && !alone; ++spin) {
    backend.ForceOutcome("goldenScarab");
    ASSERT_TRUE(PlayThrough());
    alone = backend.LastSession().spins.back().wins.empty();
  }
  ASSERT_TRUE(alone);
  const std::string expected =
      "SCATTER PAYS " +
      Utils::FormattingTools::FormatCoins(Scarabs().GetTotalScarabWin(), Utils::CoinFormat::Commas);
  const Engine::Label& message = Machine().FindDescendant("MessageBar")->Require<Engine::Label>();
  for (int check = 0; check < 8; ++check) {
    EXPECT_EQ(message.text, expected) << "after " << check << " half seconds";
    StepSeconds(0.5);
  }
}

// With icons, a scatter line names the scatters of the whole grid in the ways format, under one icon; other
// lines keep their own format.
TEST_F(TansyHoardTest, AScatterLineWithIconsCountsTheScattersOfTheWholeGrid) {
  backend.ForceOutcome("goldenScarab");
  ASSERT_TRUE(PlayThrough());
  auto& looper = Get<ITNHWinLinesAnimationLooper>();
  Core::Object owner;
  looper.StopLooping({&owner, [] {}});
  const InformationPhase::LoopingOptions options{.shouldShowMessage = true,
                                                 .withIconsOnMessage = true,
                                                 .messageContainerId = "Default",
                                                 .messageFormat = "PAYS {0}",
                                                 .coinFormat = Utils::CoinFormat::Commas,
                                                 .waysMessageFormat = "{2} SCATTERS PAY {0}"};
  int scatters = 0;
  for (const auto& reel : Get<ISpinDataProvider>().GetReelGridSymbols())
    scatters += static_cast<int>(std::ranges::count(reel, "S"));
  const Engine::Label& message = Machine().FindDescendant("MessageBar")->Require<Engine::Label>();
  WinLineVO line;
  line.SymbolID = "S";
  line.PaylineID = "Scatter";
  line.WinValue = 1500;
  line.WinCoordinates = {{0, 0}};
  looper.StartLooping({line}, options);
  EXPECT_EQ(message.text, Core::Format("{0} SCATTERS PAY 1,500", scatters));
  looper.StopLooping({&owner, [] {}});
  line.SymbolID = "A";
  looper.StartLooping({line}, options);
  EXPECT_EQ(message.text, "PAYS 1,500");
  looper.StopLooping({&owner, [] {}});
}

// With the collector on the scene, blue scarabs raise their reel tops to the reel's token value, their
// scarabs fly to the bar at the end of the spin, and a golden scarab pays its reel top into the balance and
// empties it.
TEST_F(TansyHoardTest, CollectorFillsItsReelTopsAndPaysThemOut) {
  Engine::Node& node = bundle->Load<Engine::Template>("ReelTopCollector")->Instantiate(&Machine(), &Game());
  const TNHCollectionScript& collector = node.Require<TNHCollectionScript>();
  auto top = [&](int reel) { return collector.reelTops.at(reel)->prize; };
  auto blueReels = [&] {
    std::vector<int> reels;
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row)
        if (Symbols().at(reel).at(row) == "Y") {
          reels.push_back(reel);
          break;
        }
    }
    return reels;
  };
  // The bar collects once the bet comes back up into the unlocking zone.
  for (int step = 0; step < 3; ++step) Get<IBetModel>().DecreaseBet();
  for (int step = 0; step < 3; ++step) Get<IBetModel>().IncreaseBet();
  std::vector<int> filled;
  for (int spin = 0; spin < 5 && filled.empty(); ++spin) {
    backend.ForceOutcome("scarabSwarm");
    ASSERT_TRUE(PlayThrough());
    filled = blueReels();
  }
  ASSERT_FALSE(filled.empty());
  StepSeconds(2);
  for (const int reel : filled) EXPECT_EQ(top(reel), ByReel(Value("tokenValues"), reel)) << "reel " << reel;
  EXPECT_EQ(collector.Flying(), 0);
  EXPECT_TRUE(collector.blueScarabs.empty());
  EXPECT_GT(collector.progressBar->Width(), 0);

  std::int64_t waiting = 0;
  for (int reel = 0; reel < 5; ++reel) waiting += top(reel);
  ASSERT_GT(waiting, 0);
  const std::int64_t before = Balance() - LedgerBalance();
  backend.ForceOutcome("goldenScarab");
  ASSERT_TRUE(PlayThrough());
  StepSeconds(1);
  for (int reel = 0; reel < 5; ++reel) {
    bool golden = false;
    for (int row = 0; row < 3; ++row) golden = golden || Symbols().at(reel).at(row) == "X";
    if (!golden) continue;
    EXPECT_EQ(top(reel), 0) << "reel " << reel;
  }
  const std::int64_t paid = Balance() - LedgerBalance() - before;
  // What the reel tops paid comes on top of what the meters credit, which is why the title's own scene
  // leaves this collector out.
  EXPECT_GT(paid, 0);
  EXPECT_LE(paid, waiting);
}

// Swarms fill the pot; the super bonus then plays out by itself on the timer, and credits what the backend
// decided, which is the board's own arithmetic of the pot times the multipliers.
TEST_F(TansyHoardTest, PlaysTheSuperBonusOnTheTimerAndCreditsItsWin) {
  for (int swarm = 0; swarm < 9; ++swarm) {
    backend.ForceOutcome("scarabSwarm");
    ASSERT_TRUE(PlayThrough());
  }
  backend.ForceOutcome("superBonus");
  Spin();
  ASSERT_TRUE(StepUntilState("SUPER_BONUS"));
  const Core::Value superBonus = Value("superBonus");
  ASSERT_TRUE(superBonus.Contains("won"));
  const TNHPickerView& board = Machine().FindDescendant("Picker")->Require<TNHPickerView>();
  ASSERT_TRUE(StepUntilIdle());
  std::int64_t total = 0;
  std::int64_t multipliers = 0;
  for (const Core::Value& pick : superBonus["picks"].Items()) {
    const PickData data = PickData::From(pick);
    if (data.IsMultiplier()) {
      total += data.multiplier;
      ++multipliers;
    } else if (data.isBooster) {
      total += data.booster * multipliers;
    }
  }
  EXPECT_EQ(ParseInt64(superBonus["won"]), ParseInt64(superBonus["value"]) * total);
  EXPECT_EQ(superBonus["picks"].Size() + superBonus["unPicks"].Size(), 15u);
  EXPECT_EQ(board.TimerText(), "00:00");
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_EQ(Machine().Find("Pot/Amount")->Require<Engine::Label>().text, "0");
}

// Free games swap the reel sets and back, and the counter keeps the round's total.
TEST_F(TansyHoardTest, PlaysFreeGamesOnTheirOwnReels) {
  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(StepUntilState("FREE_SPINS_INTRO"));
  ASSERT_TRUE(StepUntilState("SPINNING"));
  EXPECT_TRUE(Machine().Find("Stage/Reels/FreeReels")->ActiveSelf());
  EXPECT_FALSE(Machine().Find("Stage/Reels/Window")->ActiveSelf());
  const std::string total = std::to_string(Get<IFreeSpinsModel>().TotalFreeSpins());
  ASSERT_TRUE(StepUntilState("FREE_SPINS_OUTRO"));
  EXPECT_EQ(Machine().Find("BetUp/FreeGames/Text")->Require<Engine::Label>().text, "0/" + total);
  // The round's total, grouped as the win box groups it.
  const Engine::Node& won = *Machine().Find("FreeGamePopups/Won");
  ASSERT_TRUE(StepUntil([&] { return won.ActiveSelf(); }));
  EXPECT_EQ(won.Find("Amount")->Require<Engine::Label>().text,
            Core::FormatNumber(Get<IFreeSpinsModel>().GetRunningTotalWin(), "#,0"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_FALSE(Machine().Find("Stage/Reels/FreeReels")->ActiveSelf());
  EXPECT_TRUE(Machine().Find("Stage/Reels/Window")->ActiveSelf());
  EXPECT_EQ(Balance(), LedgerBalance());
  // The base reels are whole again.
  for (int spin = 0; spin < 3; ++spin) {
    backend.ForceOutcome("loss");
    ASSERT_TRUE(PlayThrough());
    EXPECT_EQ(Symbols(), backend.LastSession().spins.back().grid) << spin;
  }
}

}  // namespace
}  // namespace Qor::Slots::TansyHoard
