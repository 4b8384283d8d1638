#include "core/json.h"
#include "engine/render/image.h"
#include "games/birch_hollow/register.h"
#include "games/birch_hollow/tasks.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/reels_model.h"
#include "slots/spin/remote_config.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::BirchHollow {
namespace {

void RegisterWithBirchHollow(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  BirchHollow::Register(registry);
}

class BirchHollowTest : public Testing::MachineTest {
 protected:
  BirchHollowTest() : MachineTest(&RegisterWithBirchHollow) { Open("birch_hollow"); }

  IBetUpModel& BetUp() const { return Get<IBetUpModel>(); }
  IBetModel& Bets() const { return Get<IBetModel>(); }
  AHitCountView& Meters() const { return Machine().FindDescendant("Meters")->Require<AHitCountView>(); }
  std::string Label(int meter) const {
    return Machine()
        .FindDescendant("Meters")
        ->Find("M" + std::to_string(meter) + "/Window/Faces/Side1")
        ->Require<Engine::Label>()
        .text;
  }
  Engine::Color PlateColour(int meter) const {
    return Machine()
        .FindDescendant("Meters")
        ->Find("M" + std::to_string(meter) + "/Plate")
        ->Require<Engine::Image>()
        .color;
  }
  // The meters' amounts at the current bet, in the labels' format.
  std::string AmountOf(double tokens) const {
    return Utils::FormattingTools::FormatCoins(
        static_cast<std::int64_t>(tokens * static_cast<double>(Bets().CurrentTotalBet())),
        Utils::CoinFormat::B_M_K_C);
  }
  const Core::Value& Values() const {
    return Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues;
  }
};

// The init reply's zones, start values and fee; a coin value picks its zone, whose base bet and game id the
// spins then take, and coin value 1 belongs to the lowest zone whatever the reply says.
TEST_F(BirchHollowTest, TheCoinValuePicksAZoneWithItsBaseBetAndGameId) {
  EXPECT_EQ(BetUp().GetFeatureFee(), 5);
  EXPECT_EQ(BetUp().GetMultiPlier(), (std::vector<float>{1, 2, 2, 2, 3}));
  ASSERT_EQ(BetUp().BetZoneCount(), 2);
  EXPECT_EQ(BetUp().BetUpZones()[0].BetMultipliers, (std::vector<std::int64_t>{4, 8, 20, 1}));
  EXPECT_EQ(BetUp().LastBet(), 30 * 160);

  // The example of two zones: base bets 20 and 40, coin values [2, 3] and [4, 5].
  BetUp().PopulateBetUpConfig(Core::ParseJson(R"([{"baseBet":20,"ext":"_x","betMultipliers":[2,3]},
    {"baseBet":40,"ext":"_y","betMultipliers":[4,5]}])"));
  EXPECT_EQ(BetUp().BetUpZones()[0].BetMultipliers, (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(BetUp().LastBet(), 200);
  std::vector<std::int32_t> zones;
  Core::Scope listening;
  BetUp().Updated.Add(&listening, [&](std::int32_t zone) { zones.push_back(zone); });
  Bets().SetAvailableCoinValues({1, 2, 3, 4, 5});
  Bets().SetCurrentCoinValue(4);
  EXPECT_EQ(Bets().CurrentBaseBet(), 40);
  EXPECT_EQ(Get<RemoteConfigVO>().GameId, "birch_hollow_y");
  EXPECT_EQ(BetUp().NextBetZoneConfig->Ext, "_y");
  EXPECT_EQ(zones, std::vector<std::int32_t>{1});
  // Within the zone only the reel grid is set again.
  Get<IReelsModel>().SetReelGridId("FREESPINS");
  Bets().SetCurrentCoinValue(5);
  EXPECT_EQ(zones, std::vector<std::int32_t>{1});
  EXPECT_EQ(Get<IReelsModel>().GetReelGridId(), "HTWREEL_ALL");
  Bets().SetCurrentCoinValue(1);
  EXPECT_EQ(Bets().CurrentBaseBet(), 20);
  EXPECT_EQ(Get<RemoteConfigVO>().GameId, "birch_hollow_x");
  EXPECT_EQ(zones, (std::vector<std::int32_t>{1, 0}));
}

// The bets offered are the backend's zones' and no other: coin value 1, which the lowest zone owns on the
// client alone, is never offered. The first and last bet of each zone spin against that zone's game, which
// takes the bet that the keypad shows.
TEST_F(BirchHollowTest, EveryBetOfferedSpinsAgainstItsZonesGame) {
  EXPECT_EQ(Bets().AvailableCoinValues(), (std::vector<std::int32_t>{4, 8, 20, 40, 80, 160}));
  EXPECT_THROW(Bets().SetCurrentCoinValue(1), Bets::InvalidCoinValueIndexException);
  while (Bets().NextDecreaseBetValue() != Bets().CurrentTotalBet()) Bets().DecreaseBet();
  EXPECT_EQ(Bets().CurrentCoinValue(), 4);
  for (const auto& [coinValue, game] : {std::pair{4, "birch_hollow_a"}, std::pair{20, "birch_hollow_a"},
                                        std::pair{40, "birch_hollow_b"}, std::pair{160, "birch_hollow_b"}}) {
    SCOPED_TRACE(coinValue);
    Bets().SetCurrentCoinValue(coinValue);
    EXPECT_EQ(Get<RemoteConfigVO>().GameId, game);
    PlayAndSettle(Core::Value::Map({{"outcome", "loss"}}));
    EXPECT_EQ(backend.LastSession().bet, 30 * coinValue);
    EXPECT_EQ(Bets().CurrentTotalBet(), 30 * coinValue);
  }
}

// A prize, a wild reel, a prize with lines and free spins with prizes of their own are each credited once:
// the balance moves by what the ledger paid.
TEST_F(BirchHollowTest, EveryFeatureIsCreditedOnce) {
  for (const char* outcome : {"hitReel0", "hitReel4", "wildReel3", "wildReel1", "freeSpinsHit", "hit"}) {
    SCOPED_TRACE(outcome);
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
  }
}

// After a spin the prize meters show the spin's new values at the bet. Each bet keeps meters of its own, so a
// change of the bet draws the new bet's, which are what its spins pay; after free spins the base game's
// meters come back, also for the next change of the bet.
TEST_F(BirchHollowTest, TheMetersFollowTheSpinsAndTheBet) {
  const auto labelsShow = [this](const Core::Value& prizes) {
    for (const int meter : {0, 2, 4})
      EXPECT_EQ(Label(meter), AmountOf(prizes[std::to_string(meter)]["tokens"].ToDouble())) << meter;
  };
  const auto ofTheBet = [this](const Core::Value& values) {
    return values["basegameHTWPrizesByBet"][std::to_string(Bets().CurrentCoinValue())];
  };
  // Before the first spin, the init reply's meters of the bet.
  StepSeconds(0.5);
  labelsShow(Get<IBetUpModel>().GetMultiPlierByBet()[std::to_string(Bets().CurrentCoinValue())]);

  PlayAndSettle(Core::Value::Map({{"outcome", "loss"}}));
  StepSeconds(1.5);
  const Core::Value values = Values().Clone();
  labelsShow(values["basegameHTWPrizes"]);
  EXPECT_EQ(ofTheBet(values), values["basegameHTWPrizes"]);

  Bets().DecreaseBet();
  StepSeconds(1.5);
  labelsShow(ofTheBet(values));
  // The spin at the new bet pays the meters that it showed.
  const Core::Value shown = ofTheBet(values);
  PlayAndSettle(Core::Value::Map({{"outcome", "hitReel0"}}));
  EXPECT_EQ(Values()["basegameHTWReels"]["0"]["value"].ToInt64(),
            static_cast<std::int64_t>(shown["0"]["tokens"].ToDouble() *
                                      static_cast<double>(Bets().CurrentTotalBet())));

  Core::Value base;
  Core::Scope listening;
  Get<ISpinDataProvider>().SpinDataUpdated.Add(&listening, [&] {
    const Core::Value& values = Values();
    if (values["freespinHTWPrizes"].HasValue() && values["basegameHTWPrizes"].HasValue())
      base = values.Clone();
  });
  PlayAndSettle(Core::Value::Map({{"outcome", "freeSpins"}}));
  StepSeconds(1.5);
  ASSERT_TRUE(base.HasValue());
  labelsShow(base["basegameHTWPrizes"]);
  Bets().IncreaseBet();
  StepSeconds(1.5);
  labelsShow(ofTheBet(base));
}

// A meter at exactly 2.4 is blue, just above it green, and from 4 red.
TEST_F(BirchHollowTest, AMeterTakesItsColourBySize) {
  const auto colourAfter = [this](double value) {
    Meters().SetColorOfMeter(2, value);
    StepSeconds(0.6);
    return PlateColour(2);
  };
  const Engine::Color blue = colourAfter(1);
  EXPECT_EQ(colourAfter(2.4), blue);
  const Engine::Color green = colourAfter(2.4000001);
  EXPECT_NE(green, blue);
  const Engine::Color red = colourAfter(4);
  EXPECT_NE(red, green);
  EXPECT_NE(red, blue);
  EXPECT_EQ(colourAfter(2.4), blue);
}

// The amount of a meter below a token reads "JACKPOT" after a spin, and as coins at a change of the bet.
TEST_F(BirchHollowTest, APrizeBelowATokenReadsJackpotAfterASpin) {
  PlayAndSettle(Core::Value::Map({{"outcome", "loss"}}));
  Core::Value values = Values();
  Core::Value prizes = values["basegameHTWPrizes"];
  prizes.Set("0", Core::Value::Map({{"tokens", 0}}));
  Core::Value byBet = Core::Value::Map();
  for (const auto& [coinValue, meters] : values["basegameHTWPrizesByBet"].Members())
    byBet.Set(coinValue, prizes);
  Core::Value& shown = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues;
  shown.Set("basegameHTWPrizes", prizes);
  shown.Set("basegameHTWPrizesByBet", byBet);
  Get<IHitPresenter>().Start();
  StepSeconds(1.5);
  EXPECT_EQ(Label(0), "JACKPOT");
  Bets().DecreaseBet();
  StepSeconds(0.5);
  EXPECT_EQ(Machine().FindDescendant("Meters")->Find("M0/Window/Faces/Up2")->Require<Engine::Label>().text,
            AmountOf(0));
  EXPECT_NE(AmountOf(0), "JACKPOT");
}

// The message that asks for a higher bet comes with each change of the bet below the top bet, 4,800, for two
// seconds, and never at the top bet.
TEST_F(BirchHollowTest, TheBetUpMessageAsksOnlyBelowTheTopBet) {
  const Engine::Animator& message = Machine().FindDescendant("BetUpMessage")->Require<Engine::Animator>();
  const auto shown = [&] { return message.CurrentState().name == "Shown"; };
  StepSeconds(2.5);
  ASSERT_FALSE(shown());
  const std::int32_t top = Bets().AvailableCoinValues().back();
  for (const auto& [coinValue, asks] : {std::pair{80, true}, {top, false}, {4, true}, {top, false}}) {
    Bets().SetCurrentCoinValue(coinValue);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), asks) << Bets().CurrentTotalBet();
    StepSeconds(2);
    EXPECT_FALSE(shown()) << Bets().CurrentTotalBet();
  }
  EXPECT_EQ(Bets().CurrentTotalBet(), 4800);
}

// The fee in the paytable has two digits at least.
TEST_F(BirchHollowTest, ThePaytableShowsTheFee) {
  Engine::Node* paytable = Machine().FindDescendant("Paytable");
  ASSERT_NE(paytable, nullptr);
  paytable->SetActive(true);
  for (Engine::Node* node = Machine().FindDescendant("Fee"); node != nullptr && node != paytable;
       node = node->Parent())
    node->SetActive(true);
  StepSeconds(0.1);
  const Engine::Node* value = Machine().FindDescendant("Fee");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Find("Value")->Require<Engine::Label>().text, "05");
}

// A free spin's celebration counts from the round's total before it up to its total after it, the spin's
// prize included, which is what the win box then shows.
TEST_F(BirchHollowTest, AFreeSpinsCelebrationEndsOnTheRunningTotal) {
  BHShowWinTireCombineWin task(Get<IWinTiersPresentation>(), Get<WinTiersSystem::WinTiersModel>(),
                               Get<IWinDataProvider>(), Get<IFreeSpinsModel>(), Get<ISpinDataProvider>(),
                               Bets(), Get<WinSequence::IWinSequenceModel>());
  int prizes = 0;
  Core::Scope listening;
  Get<IFreeSpinsModel>().Updated.Add(&listening, [&] {
    const Core::Value& values = Values();
    if (Get<ISpinDataProvider>().GameState() != "FREESPINS" || !values["freespinHTWTokenWin"].HasValue())
      return;
    const BHWinTierTaskBase::Amounts amounts = task.Choose();
    const std::int64_t running = values["runningTotalWin"].ToInt64();
    const std::int64_t spinWin = values["freespinHTWTokenWin"].ToInt64() +
                                 Get<ISpinDataProvider>().CurrentSpinResult()->WinData.TotalWin;
    EXPECT_EQ(amounts.start, running - spinWin);
    EXPECT_EQ(amounts.win, spinWin);
    prizes += values["freespinHTWTokenWin"].ToInt64() > 0;
  });
  for (int round = 0; round < 3 && prizes == 0; ++round)
    PlayAndSettle(Core::Value::Map({{"outcome", "freeSpinsHit"}}));
  EXPECT_GT(prizes, 0);
}

// A base spin's prize is a line of its own, shown first, on the crosses off the wild reels and worth the
// prize; one celebration counts the prize alone, the other the prize and the lines. A spin without a prize
// shows no such line.
TEST_F(BirchHollowTest, ABaseSpinsPrizeIsShownFirstAsALineOfItsOwn) {
  auto& looper =
      dynamic_cast<InformationPhase::IWinLinesAnimationLooperNotifier&>(Get<BHIWinLinesAnimationLooper>());
  std::vector<WinLineVO> shown;
  Core::Scope listening;
  looper.WinlineShown.Add(&listening, [&](const WinLineVO& line) { shown.push_back(line); });
  // A prize with lines, in a session without free spins.
  do {
    shown.clear();
    PlayAndSettle(Core::Value::Map({{"outcome", "hitReel0"}, {"minWins", 1}}));
  } while (Get<ISpinDataProvider>().GameState() != "BASEGAME" && !HasFailure());
  StepSeconds(4);
  const std::int64_t prize = Values()["basegameHTWTokenWin"].ToInt64();
  const std::int64_t lines = Get<IWinDataProvider>().TotalWin();
  ASSERT_GT(prize, 0);
  ASSERT_GT(lines, 0);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].PaylineID, "SCATTER");
  EXPECT_EQ(shown[0].SymbolID, "X");
  EXPECT_EQ(shown[0].WinValue, prize);
  std::vector<GridCoord> crosses = Get<IVisibleStoppedTilesModel>().GetCoordsForTilesWithSymbolID("X");
  std::erase_if(crosses, [](GridCoord cell) { return cell.x == 1 || cell.x == 3; });
  EXPECT_EQ(shown[0].WinCoordinates, crosses);
  EXPECT_NE(shown[1].PaylineID, "SCATTER");

  const auto choose = [this]<class Task> {
    return Task(Get<IWinTiersPresentation>(), Get<WinTiersSystem::WinTiersModel>(), Get<IWinDataProvider>(),
                Get<IFreeSpinsModel>(), Get<ISpinDataProvider>(), Bets(),
                Get<WinSequence::IWinSequenceModel>())
        .Choose();
  };
  const BHWinTierTaskBase::Amounts alone = choose.template operator()<BirchHolowShowWInTire>();
  const BHWinTierTaskBase::Amounts combined = choose.template operator()<BHShowWinTireCombineWin>();
  EXPECT_EQ(alone.start, 0);
  EXPECT_EQ(alone.win, prize);
  EXPECT_EQ(combined.start, 0);
  EXPECT_EQ(combined.win, prize + lines);

  shown.clear();
  PlayAndSettle(Core::Value::Map({{"outcome", "win"}}));
  StepSeconds(4);
  EXPECT_FALSE(HitToWinLine(Get<ISpinDataProvider>(), Get<IVisibleStoppedTilesModel>()));
  EXPECT_FALSE(shown.empty());
  for (const WinLineVO& line : shown) EXPECT_NE(line.PaylineID, "SCATTER");
}

// Without a saved result the reel grid stays as it is.
TEST_F(BirchHollowTest, TheSavedResultsGridIsTakenOnlyWhenThereIsOne) {
  SetReelGreedRromSavedResult task(Get<IReelsModel>(), Get<ISpinDataProvider>());
  bool completed = false;
  Core::Scope listening;
  task.Completed.Add(&listening, [&](Plinth::Flow::ITask&) { completed = true; });
  ASSERT_FALSE(Get<ISpinDataProvider>().SavedSpinResult());
  task.Execute();
  EXPECT_TRUE(completed);
  EXPECT_EQ(Get<IReelsModel>().GetReelGridId(), "HTWREEL_ALL");
}

// The conditions read the spin that the backend sent: a prize on the first reel is a hit there and in the
// win; a wild reel alone is a hit on its reel but no prize, and its lines are the spin's win.
TEST_F(BirchHollowTest, TheConditionsReadTheSpinsHits) {
  const auto hitOn = [this](int reel) {
    return IsHitHasOcuuredOnReel(reel, Get<ISpinDataProvider>()).isMet();
  };
  IsHitInCUrrentWIn inWin(Get<ISpinDataProvider>(), Get<IFreeSpinsModel>());
  IsHitOnly only(Get<ISpinDataProvider>(), Get<IFreeSpinsModel>(), Get<ISpinService>(),
                 Get<IWinDataProvider>());
  BHHasWildWininFS anyWin(Get<ISpinDataProvider>());

  PlayAndSettle(Core::Value::Map({{"outcome", "hitReel0"}}));
  EXPECT_TRUE(hitOn(0));
  EXPECT_TRUE(inWin.isMet());
  EXPECT_EQ(only.isMet(), !Get<IWinDataProvider>().HasWin());

  PlayAndSettle(Core::Value::Map({{"outcome", "wildReel3"}, {"maxTimesBet", 0}}));
  EXPECT_TRUE(hitOn(3));
  EXPECT_FALSE(hitOn(0));
  EXPECT_FALSE(inWin.isMet());
  EXPECT_FALSE(only.isMet());
  EXPECT_FALSE(anyWin.isMet());
}

// A line's message shows while the lines loop, and goes with their loop at a bet change and as the next spin
// starts.
TEST_F(BirchHollowTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE "); }, true);
}

}  // namespace
}  // namespace Qor::Slots::BirchHollow
