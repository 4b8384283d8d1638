#include <optional>
#include <utility>

#include "games/nettle_coin/register.h"
#include "games/nettle_coin/shirt_pick.h"
#include "games/nettle_coin/wild_reel.h"
#include "games/shared/bet_change_toaster.h"
#include "games/shared/magic_scatter/jackpots.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::NettleCoin {
namespace {

void RegisterWithNettleCoin(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  NettleCoin::Register(registry);
}

class NettleCoinTest : public Testing::MachineTest {
 protected:
  NettleCoinTest() : MachineTest(&RegisterWithNettleCoin) { Open("nettle_coin"); }

  IReelsModel& Reels() const { return Get<IReelsModel>(); }
  NTFSWIldPresenter& WildReel() const { return Get<NTFSWIldPresenter>(); }
  std::vector<std::string> Strip(int reel) const {
    std::vector<std::string> strip;
    for (int index = 0; index < Reels().GetNumberOfSymbolsOnReel(reel); ++index)
      strip.push_back(Reels().GetSymbolOnReel(reel, index));
    return strip;
  }
  bool AllWild(int reel) const {
    return std::ranges::all_of(Strip(reel), [](const std::string& symbol) { return symbol == "W"; });
  }
  FSCherryPickerView& Pick() const {
    return Machine().FindDescendant("ShirtPick")->Require<FSCherryPickerView>();
  }
  std::string Count(int shirt) const {
    return Machine()
        .FindDescendant("ShirtPick")
        ->Find("Screen/Shirt" + std::to_string(shirt) + "/Front/Count")
        ->Require<Engine::Label>()
        .text;
  }
};

// A reel turned wild is given back its own symbols, also when a change comes before any save, and a second
// change gives back the first reel before it turns another.
TEST_F(NettleCoinTest, GivesEveryWildReelBackItsOwnSymbols) {
  const std::vector<std::string> first = Strip(1);
  const std::vector<std::string> second = Strip(3);
  WildReel().ChangeReelStripTOWild(1);
  EXPECT_TRUE(AllWild(1));
  WildReel().ChangeReelStripTOWild(3);
  EXPECT_EQ(Strip(1), first);
  EXPECT_TRUE(AllWild(3));
  WildReel().ResetReelStripTOWild();
  EXPECT_EQ(Strip(3), second);
  EXPECT_EQ(WildReel().SavedReelIndex, -1);
  // Nothing is wild: a reset changes nothing, and a reel outside the grid is refused.
  WildReel().ResetReelStripTOWild();
  WildReel().ChangeReelStripTOWild(7);
  EXPECT_EQ(Strip(1), first);
  EXPECT_FALSE(WildReel().isReelChanged);
}

// The free spins land on strips of their own, shorter than the base game's: the copy that gives a wild reel
// back is of those strips, not of the base game's taken before.
TEST_F(NettleCoinTest, GivesAFreeSpinsReelBackFromTheFreeSpinsStrips) {
  WildReel().ResetReelStripTOWild();
  Reels().SetReelGridId("FREESPINS");
  const std::vector<std::string> strip = Strip(2);
  WildReel().ChangeReelStripTOWild(2);
  EXPECT_TRUE(AllWild(2));
  WildReel().ResetReelStripTOWild();
  EXPECT_EQ(Strip(2), strip);
}

// MINI and MINOR are worth their multiple of the bet at any bet; MAJOR and GRAND only from their minimum,
// below which the meter asks for it and a coin of theirs is worth nothing.
TEST_F(NettleCoinTest, TheMajorAndGrandPayOnlyFromTheirMinimumBet) {
  auto& jackpots = Machine().FindDescendant("Jackpots")->Require<MagicScatter::NTJackPotController>();
  const auto meter = [&](const std::string& tier) {
    return Machine().FindDescendant("Jackpots")->Find(tier + "/Value")->Require<Engine::Label>().text;
  };
  while (TotalBet() >= jackpots.MinimumBetForMajor) Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(jackpots.GetJackPotAmount("MINI"), 10 * TotalBet());
  EXPECT_EQ(jackpots.GetJackPotAmount("MAJOR"), 0);
  EXPECT_EQ(meter("Major"), "BET 50K FOR JACKPOT");
  while (TotalBet() < jackpots.MinimumBetForMajor) Get<IBetModel>().IncreaseBet();
  ASSERT_EQ(TotalBet(), jackpots.MinimumBetForMajor);
  EXPECT_EQ(jackpots.GetJackPotAmount("MAJOR"), 100 * TotalBet());
  EXPECT_EQ(jackpots.GetJackPotAmount("GRAND"), 0);
  EXPECT_EQ(jackpots.GetJackPotAmount("NONE"), 0);
}

// A target beyond the highest bet raises the bet to the highest and stops there; the popup closes. The
// balance is logged as the player chooses.
TEST_F(NettleCoinTest, TheBetPopupStopsAtTheHighestBet) {
  SetBalance(1'000'000'000'000);
  auto& popup = Machine().FindDescendant("JackpotPopup")->Require<MagicScatter::NTJackpotView>();
  popup.GrandBet = 1'000'000'000;
  Get<MagicScatter::INTJackpotExtraPresenter>().ShowJackpotPopUP();
  popup.OnBetSelected(MagicScatter::NTJackpotView::button_10m);
  EXPECT_TRUE(TakeError(" _model.Balance = 1000000000000"));
  EXPECT_LT(TotalBet(), popup.GrandBet);
  EXPECT_EQ(Get<IBetModel>().NextIncreaseBetValue(), TotalBet());
  EXPECT_FALSE(popup.JackPotPopUpObject->ActiveSelf());
}

// The popup offers only the bets that taking would change: none the player already plays, none beyond
// the balance; a bet that plays for both is told so.
TEST_F(NettleCoinTest, TheBetPopupOffersOnlyTheBetsThatChangeTheBet) {
  auto& popup = Machine().FindDescendant("JackpotPopup")->Require<MagicScatter::NTJackpotView>();
  const auto offered = [&](std::int64_t balance) {
    SetBalance(balance);
    Get<MagicScatter::INTJackpotExtraPresenter>().ShowJackpotPopUP();
    return std::pair{popup.majorButton->ActiveSelf(), popup.grandButton->ActiveSelf()};
  };
  while (TotalBet() >= popup.MajorBet) Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(offered(1'000'000), std::pair(true, true));
  EXPECT_EQ(offered(popup.GrandBet), std::pair(true, false));
  while (TotalBet() < popup.MajorBet) Get<IBetModel>().IncreaseBet();
  EXPECT_EQ(offered(1'000'000), std::pair(false, TotalBet() < popup.GrandBet));
  EXPECT_FALSE(popup.playingBothNote->ActiveSelf());
  while (TotalBet() < popup.GrandBet) Get<IBetModel>().IncreaseBet();
  EXPECT_EQ(offered(1'000'000), std::pair(false, false));
  // A bet that plays for both is told so where the buttons were.
  EXPECT_TRUE(popup.playingBothNote->ActiveSelf());
}

// Below a jackpot's minimum the popup names what it pays at that minimum; from there on what the player's bet
// plays for, as its meter does: at the GRAND's bet the MAJOR pays twice what it does at its own.
TEST_F(NettleCoinTest, ThePopupsJackpotsReadAsTheMetersOnceTheBetPlaysForThem) {
  SetBalance(1'000'000'000);
  auto& popup = Machine().FindDescendant("JackpotPopup")->Require<MagicScatter::NTJackpotView>();
  const auto& jackpots = *popup.controller;
  const auto meters = [&] {
    const Engine::Node& meter = *Machine().FindDescendant("Jackpots");
    return std::pair{meter.Find("Major/Value")->Require<Engine::Label>().text,
                     meter.Find("Grand/Value")->Require<Engine::Label>().text};
  };
  const auto shown = [&] {
    Get<MagicScatter::INTJackpotExtraPresenter>().ShowJackpotPopUP();
    return std::pair{popup.majorText->text, popup.garndText->text};
  };
  using Figures = std::pair<std::string, std::string>;
  while (TotalBet() >= jackpots.MinimumBetForMajor) Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(shown(), Figures("5M", "50M"));
  while (TotalBet() < jackpots.MinimumBetForMajor) Get<IBetModel>().IncreaseBet();
  EXPECT_EQ(shown(), Figures("5M", "50M"));
  EXPECT_EQ(meters().first, "5M");
  while (TotalBet() < jackpots.MinimumBetForGrand) Get<IBetModel>().IncreaseBet();
  ASSERT_EQ(TotalBet(), jackpots.MinimumBetForGrand);
  EXPECT_EQ(shown(), Figures("10M", "50M"));
  EXPECT_EQ(shown(), meters());
}

// The respins left read as a count, one of them in the singular.
TEST_F(NettleCoinTest, TheTopBarCountsTheRespinsLeft) {
  auto& panel = *Get<MagicScatter::NTWinPresnter>().View;
  panel.SetTopBarMsg("2");
  EXPECT_EQ(panel.topBar->text, "2 RESPINS LEFT");
  panel.SetTopBarMsg("1");
  EXPECT_EQ(panel.topBar->text, "1 RESPIN LEFT");
}

// While the round runs, its coins stand on the strips in their locked form, which shows no prize; its end
// gives the strips back as they were.
TEST_F(NettleCoinTest, TheRoundsCoinsStandLockedOnTheStrips) {
  std::vector<std::vector<std::string>> before;
  for (int reel = 0; reel < 5; ++reel) before.push_back(Strip(reel));
  const std::string baseGrid = Reels().GetReelGridId();
  auto& view = *Get<MagicScatter::NTMagicScatterPresenter>().View;
  SetBalance(1'000'000'000);
  backend.ForceOutcome("magicJackpot");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return view.IsStarted(); }));
  int locked = 0;
  for (int reel = 0; reel < 5; ++reel) {
    for (const std::string& symbol : Strip(reel)) {
      EXPECT_NE(symbol, "X") << "reel " << reel;
      locked += symbol == "x";
    }
  }
  EXPECT_GE(locked, 6);
  ASSERT_TRUE(StepUntil([&] { return !view.IsStarted(); }, 120));
  // The respins land on strips of their own; those of the base game are given back too.
  const std::string grid = Reels().GetReelGridId();
  Reels().SetReelGridId(baseGrid);
  for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(Strip(reel), before[reel]) << "reel " << reel;
  Reels().SetReelGridId(grid);
  for (int reel = 0; reel < 5; ++reel)
    EXPECT_TRUE(std::ranges::none_of(Strip(reel), [](const std::string& symbol) { return symbol == "x"; }));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Through the respins the panel has no total yet, and shows no caption for one; the caption comes with the
// first coin that the collection adds, and goes when the next round opens the panel.
TEST_F(NettleCoinTest, ThePanelsTotalIsCaptionedOnlyWithAFigure) {
  auto& view = *Get<MagicScatter::NTMagicScatterPresenter>().View;
  auto& panel = *Get<MagicScatter::NTWinPresnter>().View;
  SetBalance(1'000'000'000);
  backend.ForceOutcome("magicJackpot");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return view.IsStarted() && panel.BackGroundPanel->ActiveInHierarchy(); }));
  EXPECT_FALSE(panel.totalCaption->ActiveSelf());
  EXPECT_EQ(panel.amountText->text, "");
  ASSERT_TRUE(StepUntil([&] { return view.GetAccumulatedPrize() > 0; }, 120));
  EXPECT_TRUE(panel.totalCaption->ActiveSelf());
  EXPECT_NE(panel.amountText->text, "");
  ASSERT_TRUE(StepUntilIdle());
  panel.ActivateThePanel(true);
  EXPECT_FALSE(panel.totalCaption->ActiveSelf());
}

// A collection without a coin tells the panel at once that it is done, so the show-win task waiting for it
// ends.
TEST_F(NettleCoinTest, ACollectionWithoutCoinsEndsAtOnce) {
  bool done = false;
  Get<MagicScatter::NTWinPresnter>().Start(0, {&owner, [&] { done = true; }});
  Get<MagicScatter::NTMagicScatterPresenter>().CollectCoins();
  StepSeconds(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(Get<MagicScatter::NTMagicScatterPresenter>().View->GetAccumulatedPrize(), 0);
}

// A jackpot coin's glow takes its tier's colour and its prize stands on a bar; back in its pool, or with its
// reel's tile back in the tile pool, a coin keeps neither its prize, its jackpot nor its colour.
TEST_F(NettleCoinTest, ACoinShowsItsJackpotsColourUntilItGoesBackToItsPool) {
  auto& pool = Machine().FindDescendant("Pool")->Require<MagicScatter::NTObjectPooler>();
  Engine::Node* overlay = pool.GetPooledObject();
  ASSERT_TRUE(overlay);
  auto& coin = overlay->Require<MagicScatter::NTMagicSymbolController>();
  const Engine::Color glow = coin.glowStripImage->color;
  for (const auto& [jackpot, color] : {std::pair{"MINI", coin.miniColor},
                                       {"MINOR", coin.minorColor},
                                       {"MAJOR", coin.majorColor},
                                       {"GRAND", coin.grandColor}}) {
    coin.SetJackpotValue(jackpot, true);
    EXPECT_EQ(coin.glowStripImage->color, color) << jackpot;
    EXPECT_NE(color, glow) << jackpot;
  }
  coin.SetJackpotValue("NONE", true);
  EXPECT_EQ(coin.glowStripImage->color, coin.grandColor);
  coin.SetPrizeValue(2'500);
  coin.ActivateNumberBar();
  EXPECT_TRUE(coin.backGroundBar->ActiveSelf());
  pool.RecollectAllinPool();
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(coin.glowStripImage->color, glow);
  EXPECT_EQ(coin.PrizeValue(), 0);
  EXPECT_EQ(coin.prizeText->text, "");

  // A coin tile of the reels, returned to the tile pool.
  std::optional<Engine::Vec2> cell;
  const IReelsModel& reels = Reels();
  for (int index = 0; index < reels.GetNumberOfSymbolsOnReel(0) && !cell; ++index) {
    if (reels.GetSymbolOnReel(0, index) != "X") continue;
    std::vector<int> stops(5, 5);
    stops[0] = index;
    backend.ForceStops(stops);
    ASSERT_TRUE(Play());
    cell = Engine::Vec2(0, 1);
  }
  ASSERT_TRUE(cell) << "no moon on the first reel's strip";
  const auto tile = Get<IVisibleStoppedTilesModel>().GetTileForCoord({0, 1});
  ASSERT_TRUE(tile);
  ASSERT_EQ(tile->SymbolId(), "X");
  auto& tileCoin = tile->TileNode().Require<MagicScatter::NTMagicSymbolController>();
  tileCoin.SetPrizeValue(5'000);
  tileCoin.SetJackpotValue("MAJOR", true);
  tile->Remove();
  EXPECT_EQ(tileCoin.PrizeValue(), 0);
  EXPECT_EQ(tileCoin.Jackpot(), "");
  EXPECT_EQ(tileCoin.jackpotText->text, "");
  EXPECT_EQ(tileCoin.glowStripImage->color, tileCoin.defaultColor);
}

// A round that finds its pool of overlays taken grows the pool, so that every coin it locks is collected and
// the total credited is the backend's payout.
TEST_F(NettleCoinTest, ACoinLocksOnAnOverlayEvenWhenThePoolIsSpent) {
  auto& pool = Machine().FindDescendant("Pool")->Require<MagicScatter::NTObjectPooler>();
  while (Engine::Node* overlay = pool.GetPooledObject()) overlay->SetActive(true);
  backend.ForceOutcome("magicScatter");
  const std::int64_t before = Balance();
  ASSERT_TRUE(Play());
  EXPECT_GT(Balance(), before - TotalBet());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Awarded 10 and the last shirt picked: it shows 10, and the others 8 and 12 half a second later; a second
// touch changes nothing, and the pick completes two seconds after the picked shirt has turned.
TEST_F(NettleCoinTest, ThePickedShirtShowsTheAwardedSpins) {
  bool done = false;
  Get<IFSCherryPickerPresenter>().Start(10, {&owner, [&] { done = true; }});
  Pick().OnTshirtSelect(2);
  Pick().OnTshirtSelect(0);
  EXPECT_EQ(Count(2), "10");
  StepSeconds(0.6);
  EXPECT_EQ(Count(0), "8");
  EXPECT_EQ(Count(1), "12");
  EXPECT_FALSE(done);
  StepSeconds(3.5);
  EXPECT_TRUE(done);
  EXPECT_FALSE(Machine().FindDescendant("ShirtPick")->Find("Screen")->ActiveSelf());

  // A count outside the three shows as it is, and the others show the first two.
  done = false;
  Get<IFSCherryPickerPresenter>().Start(15, {&owner, [&] { done = true; }});
  StepSeconds(0.2);
  Pick().OnTshirtSelect(0);
  StepSeconds(4);
  EXPECT_EQ(Count(0), "15");
  EXPECT_EQ(Count(1), "8");
  EXPECT_EQ(Count(2), "10");
  EXPECT_TRUE(done);
}

// Every grid that comes to rest is the one the backend paid, with the wild reel of each free spin, and the
// balance stays the ledger's, through quick stops, bet changes and free spins whose pick is made at once.
TEST_F(NettleCoinTest, ShowsWhatTheBackendPaidOverAThousandSpins) {
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    ++frame;
    if (Machine().FindDescendant("ShirtPick")->Find("Screen")->ActiveSelf()) Pick().OnTshirtSelect(frame % 3);
  });
  int freeSpins = 0;
  PlayAThousandSpins(
      40, 90,
      [this] {
        Spin();
        return StepUntilState("SPINNING") && StepUntilIdle();
      },
      [&](int spin, const Testing::EvaluatedSession& session) {
        if (session.spins.size() == 1) ASSERT_EQ(Symbols(), session.spins.back().grid) << "spin " << spin;
        freeSpins += static_cast<int>(session.spins.size()) - 1;
        for (int reel = 0; reel < Reels().GetNumberOfReels(); ++reel)
          ASSERT_FALSE(AllWild(reel)) << "spin " << spin;
      });
  EXPECT_GT(freeSpins, 0);
}

class CountingViews final : public Animation::AnimatedViews::IAnimatedViewsExecutor {
 public:
  void SetTrigger(const std::string&, Engine::NameId) override {}
  void SetBool(const std::string& view, Engine::NameId, bool value) override {
    ++bools;
    lastView = view;
    lastValue = value;
  }
  void SetInt(const std::string&, Engine::NameId, int) override {}
  void SetFloat(const std::string&, Engine::NameId, float) override {}

  int bools = 0;
  std::string lastView;
  bool lastValue = false;
};

// Executed twice before the bet changes, the task sets the view's flag once, at the change, and no more.
TEST_F(NettleCoinTest, TheFlagOnTheNextBetChangeIsSetOnce) {
  CountingViews views;
  auto task = Core::Make<BetChange::SetAnimatedViewBoolOnNextBetChange>("Toaster", "Shown", true,
                                                                        Get<IBetModel>(), views);
  task->Execute();
  task->Execute();
  EXPECT_EQ(views.bools, 0);
  Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(views.bools, 1);
  EXPECT_EQ(views.lastView, "Toaster");
  EXPECT_TRUE(views.lastValue);
  Get<IBetModel>().IncreaseBet();
  EXPECT_EQ(views.bools, 1);
}

}  // namespace
}  // namespace Qor::Slots::NettleCoin
