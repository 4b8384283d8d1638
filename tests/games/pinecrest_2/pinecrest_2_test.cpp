#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/json.h"
#include "games/pinecrest_2/bet_up_prompts.h"
#include "games/pinecrest_2/jackpot_hud.h"
#include "games/pinecrest_2/jackpot_model.h"
#include "games/pinecrest_2/lock_spin.h"
#include "games/pinecrest_2/register.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/utils/formatting_tools.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

void RegisterWithPinecrest(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Pinecrest2::Register(registry);
}

class Pinecrest2Test : public Testing::MachineTest {
 protected:
  Pinecrest2Test() : MachineTest(&RegisterWithPinecrest) { Open("pinecrest_2"); }

  PinemoreJackpotModel& Jackpots() const { return Get<PinemoreJackpotModel>(); }
};

// The installer's zones stand in place of the reply's, and the seeds come from the init reply.
TEST_F(Pinecrest2Test, TakesItsZonesFromTheInstallerAndItsSeedsFromTheReply) {
  const auto& zones = Get<Bets::IBetUpModel>().BetUpZones();
  ASSERT_EQ(zones.size(), 4U);
  EXPECT_EQ(zones[1], (Bets::BetUpZoneConfig{61, "_b", {25, 40}}));
  EXPECT_EQ(Jackpots().MinorSeed(), 10);
  EXPECT_EQ(Jackpots().SuperSeed(), 500);
  EXPECT_EQ(Jackpots().GetSeedValuesForAnalytics(), R"({"minor":10,"major":25,"maxi":100,"super":500})");
  // Zone 1 first qualifies for Minor, zone 2 for Major, zone 3 for both of the others.
  EXPECT_EQ(Jackpots().GetJackpotMinimumBetValues(),
            R"({"minor":1525,"major":3100,"maxi":6300,"super":6300})");
}

// A reply without "user" starts every pot at 0 and holds the zeros afterwards; a pot's fraction is dropped.
TEST_F(Pinecrest2Test, ReadsThePotsOfTheInitReply) {
  PNJackpotInitParser parser(Jackpots());
  const Core::Value seeds = Core::ParseJson(
      R"({"mini": {"seed": 1}, "minor": {"seed": 2}, "major": {"seed": 3}, "grand": {"seed": 4}})");
  Core::Value bare = Core::Value::Map({{"jackpots", seeds}});
  parser.Parse(bare);
  EXPECT_EQ(Jackpots().MinorPot() + Jackpots().MajorPot() + Jackpots().MaxiPot() + Jackpots().SuperPot(), 0);
  EXPECT_EQ(bare["user"]["grandPot"].ToDouble(), 0.0);
  EXPECT_EQ(Jackpots().MaxiSeed(), 3);

  Core::Value pots = Core::Value::Map(
      {{"jackpots", seeds},
       {"user", Core::ParseJson(R"({"grandPot": 9, "majorPot": 7, "minorPot": 5.5, "miniPot": 1234.9})")}});
  parser.Parse(pots);
  EXPECT_EQ(Jackpots().MinorPot(), 1234);
  EXPECT_EQ(Jackpots().MajorPot(), 5);
  EXPECT_EQ(Jackpots().MaxiPot(), 7);
  EXPECT_EQ(Jackpots().SuperPot(), 9);
  EXPECT_EQ(Jackpots().CurrentValue(PNJackpotTier::Minor), 1234 + 1 * TotalBet());

  // Without a seed the reply cannot be read.
  Core::Value broken = Core::Value::Map({{"jackpots", Core::ParseJson(R"({"mini": {"seed": 1}})")}});
  EXPECT_ANY_THROW(parser.Parse(broken));
}

TEST_F(Pinecrest2Test, AnEmptyZoneListLeavesTheReplysZones) {
  PNBetUpInitParser parser(Get<Bets::IBetUpModel>(), {});
  Core::Value reply = Core::ParseJson(R"({"betZones": [{"baseBet": 1, "ext": "", "betMultipliers": [1]}]})");
  parser.Parse(reply);
  EXPECT_EQ(reply["betZones"][0]["baseBet"].ToInt64(), 1);
  EXPECT_EQ(Get<Bets::IBetUpModel>().BetZoneCount(), 4);
}

// Each spin brings the player's pots, which every paid bet feeds; the bases follow the bet.
TEST_F(Pinecrest2Test, FollowsThePotsOfEachSpinAndTheBasesOfTheBet) {
  int updates = 0;
  int bases = 0;
  Jackpots().PotUpdated.Add(&owner, [&] { ++updates; });
  Jackpots().BaseUpdated.Add(&owner, [&] { ++bases; });
  ASSERT_TRUE(Play());
  EXPECT_GE(updates, 1);
  const Core::Value& pots = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues["jackpots"];
  EXPECT_GT(Jackpots().MinorPot(), 0);
  EXPECT_EQ(Jackpots().MinorPot(), pots["miniPot"].ToInt64());
  EXPECT_EQ(Jackpots().SuperPot(), pots["grandPot"].ToInt64());
  Get<IBetModel>().DecreaseBet();
  EXPECT_GE(bases, 1);
  EXPECT_EQ(Jackpots().MinorBase(), Jackpots().MinorSeed() * TotalBet());
}

// Zone 1 after zone 3 leaves only Minor counting; a tier out of reach shows its value at its lowest
// qualifying bet.
TEST_F(Pinecrest2Test, TheTickersFollowTheBetsZone) {
  PNJackpotPresenter& hud = Machine().FindDescendant("Jackpots")->Require<PNJackpotPresenter>();
  hud.OnBetZoneUpdated(3);
  EXPECT_EQ(hud.GetJackpotQualifiedStatus(), R"({"minor":1,"major":1,"maxi":1,"super":1})");
  hud.OnBetZoneUpdated(1);
  EXPECT_EQ(hud.GetJackpotQualifiedStatus(), R"({"minor":1,"major":0,"maxi":0,"super":0})");
  EXPECT_TRUE(hud._minorTicker->_shouldTick);
  EXPECT_FALSE(hud._superTicker->_shouldTick);
  EXPECT_EQ(hud._superTicker->ShownValue(),
            Jackpots().MinimumBet(PNJackpotTier::Super) * Jackpots().SuperSeed() + Jackpots().SuperPot());
  hud.OnBetZoneUpdated(7);
  EXPECT_EQ(hud.GetJackpotQualifiedStatus(), R"({"minor":1,"major":0,"maxi":0,"super":0})");
}

// The last digit rolls, or every digit but the first when the next token carries into all of them; a short
// value keeps its labels.
TEST_F(Pinecrest2Test, ATickerRollsTheDigitsThatChange) {
  RollUpTextView& ticker =
      Machine().FindDescendant("Jackpots")->Find("Minor/Value")->Require<RollUpTextView>();
  const auto texts = [&] { return ticker._staticTextField->text + "|" + ticker._dynamicTextField->text; };
  ticker.SetCurrentValue(0);
  ticker.SetBaseValue(1'299'999);
  ticker.BackToIdle();
  EXPECT_EQ(texts(), "1,2|99,999");
  ticker.SetBaseValue(1'234'567);
  ticker.BackToIdle();
  EXPECT_EQ(texts(), "1,234,56|7");
  ticker.SetBaseValue(42);
  ticker.BackToIdle();
  EXPECT_EQ(texts(), "42|");
}

// Below the highest bet the prompt names the bet of the next zone; the same bet again shows nothing new, the
// highest bet hides it, and the top zone below the highest bet prompts with an empty text.
TEST_F(Pinecrest2Test, PromptsTheBetOfTheNextZone) {
  BetUpNotificationsView& view = Machine().FindDescendant("BetUpPrompt")->Require<BetUpNotificationsView>();
  Engine::Label& text = Machine().FindDescendant("BetUpPrompt")->Find("Body/Text")->Require<Engine::Label>();
  IBetModel& bets = Get<IBetModel>();
  IBetUpNotificationsPresenter& prompts = Get<IBetUpNotificationsPresenter>();
  while (bets.CurrentCoinValue() != 5) bets.DecreaseBet();
  prompts.Show();
  EXPECT_TRUE(view.IsShowing());
  EXPECT_EQ(text.text, "Bet 1.53K to unlock the ");  // zone 1 at 61 x 25
  view.Hide();
  bets.IncreaseBet();
  bets.DecreaseBet();
  EXPECT_TRUE(view.IsShowing());  // 10, then 5 again: each a new bet
  view.Hide();
  while (bets.CurrentCoinValue() != 150) bets.IncreaseBet();
  EXPECT_TRUE(view.IsShowing());
  EXPECT_EQ(text.text, "");
  bets.IncreaseBet();  // the highest bet
  EXPECT_FALSE(view.IsShowing());
  // Back down to the bet evaluated before the highest, nothing new; one more step down prompts, and the
  // prompt goes by itself.
  bets.DecreaseBet();
  EXPECT_FALSE(view.IsShowing());
  bets.DecreaseBet();
  EXPECT_TRUE(view.IsShowing());
  StepSeconds(4.5);
  EXPECT_FALSE(view.IsShowing());
}

// A stop of each reel whose window (the stop and a row either side) shows this many moons.
std::vector<int> StopsWithMoons(const IReelsModel& reels, const std::vector<int>& moons) {
  std::vector<int> stops;
  for (int reel = 0; reel < static_cast<int>(moons.size()); ++reel) {
    const int length = reels.GetNumberOfSymbolsOnReel(reel);
    for (int stop = 0; stop < length; ++stop) {
      int count = 0;
      for (int row = -1; row <= 1; ++row)
        count += reels.GetSymbolOnReel(reel, (stop + row + length) % length) == "X" ? 1 : 0;
      if (count == moons[static_cast<std::size_t>(reel)]) {
        stops.push_back(stop);
        break;
      }
    }
  }
  return stops;
}

// A moon that lands in the top row of a reel stopped at the start of its strip, the strip's last symbol,
// shows its prize as the reel stops, before the prizes of the stopped reels are written.
TEST_F(Pinecrest2Test, AMoonAcrossTheStripsEndShowsItsPrizeAsItLands) {
  const IReelsModel& reels = Get<IReelsModel>();
  int reel = 0;
  while (reel < 5 && reels.GetSymbolOnReel(reel, reels.GetNumberOfSymbolsOnReel(reel) - 1) != "X") ++reel;
  ASSERT_LT(reel, 5) << "no strip ends on a moon";
  std::vector<int> stops(5, 5);
  stops[static_cast<std::size_t>(reel)] = 0;
  std::string shown;
  Get<IReelsGridStateModel>().GetReelSpinEvents(reel).BounceBackStarted.Add(&owner, [&](int) {
    const auto tile = Get<IVisibleStoppedTilesModel>().GetTileForCoord({reel, 0});
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->SymbolId(), "X");
    shown = tile->TileNode().Find("Body/Prize")->Require<Engine::Label>().text;
  });
  backend.ForceStops(stops);
  ASSERT_TRUE(Play());
  std::optional<std::string> expected;
  for (const Core::Value& coin :
       Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues["lockedSymbols"].Items()) {
    if (coin["x"].ToInt32() != reel || coin["y"].ToInt32() != 0) continue;
    // A moon that carries a jackpot shows its plaque in place of a prize.
    expected =
        coin["jp"].ToText() == "NONE" ? Utils::FormattingTools::FormatBMKC(coin["prize"].ToInt64()) : "";
  }
  ASSERT_TRUE(expected) << "the result lists no moon where it landed";
  EXPECT_EQ(shown, *expected);
}

// A jackpot's popup plays its tier's clip at once; another name shows and plays nothing.
// Each feature opens the lower row's ice first and the upper row's second; a cell outside the board has no
// place.
TEST_F(Pinecrest2Test, EachFeatureCracksTheLowerRowFirst) {
  LocknSpinReelContainer& board = *Get<LocknSpinPresenter>().View;
  Engine::Animator& ice = *board._rowUnlockAnimator;
  const auto cracked = [&] {
    const std::string rows = std::string(ice.GetBool("TriggerRow1Crack") ? "1" : "") +
                             (ice.GetBool("TriggerRow2Crack") ? "2" : "");
    ice.ResetTrigger("TriggerRow1Crack");
    ice.ResetTrigger("TriggerRow2Crack");
    return rows;
  };
  board.InitFeature();
  board.UnlockReel();
  EXPECT_EQ(cracked(), "2");
  // A feature that opened one row only: the next starts again from the lower row.
  board.InitFeature();
  board.UnlockReel();
  EXPECT_EQ(cracked(), "2");
  board.UnlockReel();
  EXPECT_EQ(cracked(), "1");
  EXPECT_TRUE(board.GetPosition(4, 4));
  for (const auto& [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 5}})
    EXPECT_FALSE(board.GetPosition(x, y));
}

TEST_F(Pinecrest2Test, AJackpotsPopupPlaysItsClip) {
  const Audio::IAudioSource& effects = Get<Audio::IAudioSources>().AnimationDrivenSoundEffects();
  for (const char* jackpot : {"MINI", "MINOR", "MAJOR", "GRAND"}) {
    StepSeconds(3);
    ASSERT_FALSE(effects.IsPlaying()) << jackpot;
    Get<LocknSpinPresenter>().ShowJackpotPopUp(jackpot);
    StepSeconds(0.05);
    EXPECT_TRUE(effects.IsPlaying()) << jackpot;
  }
  StepSeconds(3);
  Get<LocknSpinPresenter>().ShowJackpotPopUp("NONE");
  StepSeconds(0.05);
  EXPECT_FALSE(effects.IsPlaying());
}

// A collection with no moon tells the panel at once that it is done, so the show-win task waiting for it
// ends.
TEST_F(Pinecrest2Test, ACollectionWithoutMoonsEndsAtOnce) {
  bool done = false;
  Get<MagicScatter::NTWinPresnter>().Start(0, {&owner, [&] { done = true; }});
  Get<MagicScatter::NTMagicScatterPresenter>().CollectCoins();
  StepSeconds(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(Get<MagicScatter::NTMagicScatterPresenter>().View->GetAccumulatedPrize(), 0);
}

// Three moons on the first four reels hold the last one back a second and a half longer than a spin without
// one does; the reels before it stop as ever.
TEST_F(Pinecrest2Test, ThreeMoonsOnTheFirstFourReelsHoldTheLastOneBack) {
  double now = 0;
  BeforeFrame.Add(&owner, [&] { now += frameSeconds; });
  std::map<int, double> stopped;
  for (int reel = 0; reel < 5; ++reel) {
    Get<IReelsGridStateModel>().GetReelSpinEvents(reel).BounceBackStarted.Add(
        &owner, [&stopped, &now](int which) { stopped[which] = now; });
  }
  const auto gap = [&](const std::vector<int>& moons) {
    const std::vector<int> stops = StopsWithMoons(Get<IReelsModel>(), moons);
    EXPECT_EQ(stops.size(), 5U);
    backend.ForceStops(stops);
    stopped.clear();
    Spin();
    EXPECT_TRUE(StepUntilState("SPINNING") && StepUntilIdle());
    return stopped.at(4) - stopped.at(3);
  };
  const double plain = gap({0, 0, 0, 0, 0});
  const double held = gap({2, 1, 0, 0, 0});
  EXPECT_NEAR(held - plain, 1.5, 0.1);
  EXPECT_NEAR(gap({2, 2, 1, 0, 0}) - plain, 0, 0.1);
}

std::vector<int> RegisteredReels(const IReelsContainerPM& reels) {
  std::vector<int> indexes;
  for (const auto& [index, reel] : reels.ReelSpinningStrategies()) indexes.push_back(index);
  std::ranges::sort(indexes);
  return indexes;
}

// While the board shows, the reels that spin are its cells, not the base game's: a cell whose moon has locked
// spins no more. After the round the base game's reels are back, alone.
TEST_F(Pinecrest2Test, TheBoardsCellsTakeTheReelsPlaceWhileItShows) {
  IReelsContainerPM& reels = Get<IReelsContainerPM>();
  int respins = 0;
  reels.Started.Add(&owner, [&] {
    ISpinDataProvider& spinData = Get<ISpinDataProvider>();
    if (spinData.NextGameState() != "RESPINS") return;
    ++respins;
    const int locked = Core::Count(spinData.CurrentSpinResult()->GameSpecificValues["lockedSymbols"].Items());
    const std::vector<int> spinning = RegisteredReels(reels);
    EXPECT_EQ(Core::Count(spinning), 25 - locked);
    EXPECT_GE(spinning.front(), 5);
    EXPECT_LE(spinning.back(), 29);
  });
  backend.ForceOutcome("magicScatter");
  ASSERT_TRUE(Play());
  EXPECT_GE(respins, 3);
  EXPECT_EQ(RegisteredReels(reels), (std::vector<int>{0, 1, 2, 3, 4}));
  // Each respin's result was written into the strips before its cells stopped.
  EXPECT_TRUE(TakeError("Trying to change the reel grid"));
  EXPECT_TRUE(TakeError("Changing symbol of symbol index : 2 of reel : 4"));
  TakeError("Changing symbol of symbol index");
  EXPECT_EQ(Balance(), LedgerBalance());
}

// As the round's win ends the board plays its way out, once its title has named the round complete; then the
// base game's reels are back.
TEST_F(Pinecrest2Test, TheBoardLeavesAsTheRoundsWinEnds) {
  Engine::Node& board = *Machine().FindDescendant("MagicScatter")->Find("Board");
  Engine::Animator& animator = board.Require<Engine::Animator>();
  const int exit = animator.LayerIndex("Exit");
  ASSERT_GE(exit, 0);
  bool left = false;
  bool completedFirst = false;
  BeforeFrame.Add(&owner, [&] {
    if (left || !animator.CurrentState(exit).IsName("Leaving")) return;
    left = true;
    completedFirst = std::ranges::count(Texts(), "FEATURE COMPLETED!") > 0 && board.ActiveInHierarchy();
  });
  backend.ForceOutcome("magicScatter");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(left);
  EXPECT_TRUE(completedFirst);
  EXPECT_FALSE(board.ActiveInHierarchy());
  TakeError("Trying to change the reel grid");
  TakeError("Changing symbol of symbol index");
}

// The cells still to fill show one less than they are given, so that 1 leaves the label alone; the banner's
// messages each play their number of times before the next, and a row's alert interrupts them.
TEST_F(Pinecrest2Test, TheRespinsHudCountsDownAndTurnsItsMessages) {
  PineSpinHUDView& hud = Machine().FindDescendant("Hud")->Require<PineSpinHUDView>();
  Engine::Label& cells = *hud._lockedSymbolsRemainingText;
  hud.SetLockedSymbolsRemainingText(5);
  StepSeconds(0.5);
  EXPECT_EQ(cells.text, "4");
  hud.SetLockedSymbolsRemainingText(1);
  StepSeconds(0.5);
  EXPECT_EQ(cells.text, "4");

  hud.OnEnable();
  ASSERT_EQ(hud.CirculatingMessages(),
            (std::vector<std::string>{"TriggerRedMoonsMessage", "TriggerFillMessage"}));
  Engine::Animator& banner = *hud._animator;
  const auto shown = [&] { return banner.GetBool("TriggerFillMessage"); };
  banner.ResetTrigger("TriggerFillMessage");
  hud.OnMessageViewComplete();
  EXPECT_FALSE(shown());  // the first of its two plays
  hud.OnMessageViewComplete();
  EXPECT_TRUE(shown());
  hud.RemoveMessage("TriggerRedMoonsMessage");
  EXPECT_EQ(hud.CirculatingMessages(), (std::vector<std::string>{"TriggerFillMessage"}));
  hud.TerminateMessageCirculation();
  EXPECT_EQ(hud.CirculatingMessages().size(), 2U);
}

// The base game's reels as they rest.
SymbolGrid BaseReels(SymbolGrid grid) {
  grid.resize(5);
  return grid;
}

// Every grid that comes to rest is the one the backend paid, and the balance stays the ledger's, through
// quick stops, bet changes across the zones and lock-and-respins. In the respins each cell of the board is a
// reel of its own: one that the result gives a new moon lands on a moon, and one without a moon lands on
// none; after them the base game's reels are back on the grid that started the round.
TEST_F(Pinecrest2Test, ShowsWhatTheBackendPaidOverAThousandSpins) {
  std::set<std::pair<int, int>> locked;
  int landed = 0;
  Get<IReelsContainerPM>().Completed.Add(&owner, [&] {
    ISpinDataProvider& spinData = Get<ISpinDataProvider>();
    const Core::Value& values = spinData.CurrentSpinResult()->GameSpecificValues;
    const bool inRespins = spinData.GameState() == "RESPINS";
    // The moons that start the round lock where they landed: the reels' rows are the board's -1 to 1.
    std::set<std::pair<int, int>> coins;
    for (const Core::Value& coin : values["lockedSymbols"].Items())
      coins.emplace(coin["x"].ToInt32(), coin["y"].ToInt32() - (inRespins ? 0 : 1));
    if (!inRespins) {
      locked = coins;
      return;
    }
    const auto& tiles = Get<IVisibleStoppedTilesModel>();
    for (int x = 0; x < 5; ++x) {
      for (int y = -2; y <= 2; ++y) {
        if (locked.contains({x, y})) continue;
        const auto tile = tiles.GetTileForCoord({x + 5 * y + 15, 0});
        ASSERT_TRUE(tile) << x << ", " << y;
        const bool moon = tile->SymbolId() == "x" || tile->SymbolId() == "y";
        EXPECT_EQ(moon, coins.contains({x, y})) << x << ", " << y << ": " << tile->SymbolId();
        landed += moon ? 1 : 0;
      }
    }
    locked = coins;
  });
  int respins = 0;
  PlayAThousandSpins(
      40, 90,
      [this] {
        Spin();
        return StepUntilState("SPINNING") && StepUntilIdle();
      },
      [&](int spin, const Testing::EvaluatedSession& session) {
        ASSERT_EQ(BaseReels(Symbols()), session.spins.front().grid) << "spin " << spin;
        respins += static_cast<int>(session.spins.size()) - 1;
      });
  if (HasFatalFailure()) return;
  EXPECT_GT(respins, 0);
  EXPECT_GT(landed, 0);
  EXPECT_TRUE(TakeError("Trying to change the reel grid"));
  TakeError("Changing symbol of symbol index");
}

}  // namespace
}  // namespace Qor::Slots::Pinecrest2
