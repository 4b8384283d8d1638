#include <map>

#include "core/json.h"
#include "engine/animation/animator.h"
#include "engine/render/canvas.h"
#include "games/marram_path/features.h"
#include "games/marram_path/journey.h"
#include "games/marram_path/picker.h"
#include "games/marram_path/presentation.h"
#include "games/marram_path/register.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/spin_scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::MarramPath {
namespace {

void RegisterWithMarramPath(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  MarramPath::Register(registry);
}

class MarramPathTest : public Testing::MachineTest {
 protected:
  MarramPathTest() : MachineTest(&RegisterWithMarramPath) { Open("marram_path"); }

  // The map, the shells and the free spins play themselves out: the countdown picks for a player who waits.
  bool PlayThrough() {
    Spin();
    return StepUntilState("SPINNING") && StepUntilIdle();
  }
};

// Records what the title reports to the app of its respins and free spins.
class MarramPathAnalyticsTest : public Testing::MachineTest {
 protected:
  MarramPathAnalyticsTest() : MachineTest(&RegisterWithMarramPath) {
    using namespace Modules::Games;
    Host().Unbind<PublishMinigameBeginEvent>();
    Host().BindValue(PublishMinigameBeginEvent(
        &owner,
        [this](const std::string& feature, std::int32_t value) { begun.emplace_back(feature, value); }));
    Host().Unbind<PublishMinigameEndedEvent>();
    Host().BindValue(PublishMinigameEndedEvent(&owner, [this](const std::string& feature, std::int64_t,
                                                              std::int64_t) { ended.push_back(feature); }));
    Host().Unbind<PublishFreeSpinsStart>();
    Host().BindValue(PublishFreeSpinsStart(
        &owner, [this](std::int32_t count) { begun.emplace_back("freespins", count); }));
    Host().Unbind<PublishFreeSpinsCompleted>();
    Host().BindValue(PublishFreeSpinsCompleted(
        &owner, [this](std::int64_t, std::int64_t) { ended.push_back("freespins"); }));
    Open("marram_path");
  }

  bool PlayThrough() {
    Spin();
    return StepUntilState("SPINNING") && StepUntilIdle();
  }

  std::vector<std::pair<std::string, std::int32_t>> begun;
  std::vector<std::string> ended;
};

// Lock-and-spin begins with the number of its respins; free spins begin and end once each.
TEST_F(MarramPathAnalyticsTest, ReportsTheRespinsItPlaysAndEachRoundOfFreeSpinsOnce) {
  backend.ForceOutcome("lockAndSpin");
  ASSERT_TRUE(PlayThrough());
  const std::vector<Testing::EvaluatedSpin> spins = backend.LastSession().spins;
  const auto respins = std::ranges::count(spins, std::string("RESPINS"), &Testing::EvaluatedSpin::state);
  ASSERT_GT(respins, 0);
  EXPECT_EQ(begun, (std::vector<std::pair<std::string, std::int32_t>>{{"RESPINS", respins}}));
  EXPECT_EQ(ended, std::vector<std::string>{"RESPINS"});

  begun.clear();
  ended.clear();
  // The third node of the journey is the first that gives free spins.
  for (const char* outcome : {"journeyNode", "journeyNode", "majorNode"}) {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(PlayThrough()) << outcome;
  }
  for (int spin = 0; spin < 40 && ended.empty(); ++spin) ASSERT_TRUE(PlayThrough());
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].second, Get<IMRPFreeSpinsFeatureHandler>().FreeSpinsWon());
  EXPECT_EQ(ended.size(), 1u);
}

// What the reels show for what the backend evaluated: a sticky wild under its overlay may show a royal, and
// a wild of free spins its multiplier.
bool Shows(const SymbolGrid& shown, const std::vector<std::vector<std::string>>& paid) {
  if (shown.size() < paid.size()) return false;
  for (std::size_t reel = 0; reel < paid.size(); ++reel) {
    if (shown[reel].size() != paid[reel].size()) return false;
    for (std::size_t row = 0; row < paid[reel].size(); ++row) {
      const std::string& symbol = paid[reel][row];
      const std::string& seen = shown[reel][row];
      const bool royal = seen == "A" || seen == "K" || seen == "Q" || seen == "J" || seen == "T";
      if (seen == symbol || (symbol == "Y" && (seen == "W" || royal)) || (symbol == "W" && seen == "WM"))
        continue;
      return false;
    }
  }
  return true;
}

TEST(MarramPathJourney, NamesTheMilestonePopupOfEachNode) {
  const std::map<std::int64_t, std::int32_t> popups = {{-1, 0}, {3, 0},  {4, 1},  {7, 1}, {12, 2},
                                                       {13, 3}, {33, 5}, {34, 6}, {42, 6}};
  for (const auto& [node, popup] : popups) EXPECT_EQ(PopupIndexOf(node), popup) << node;
}

TEST(MarramPathJourney, ShowsEachPrizeAsItsButtonDoes) {
  EXPECT_EQ(GetPickedPrizeAsString({"TOKENS", 25000}), "25K");
  EXPECT_EQ(GetPickedPrizeAsString({"EXTRA_FREESPINS", 5}), "5 EXTRA FREESPINS");
  EXPECT_EQ(GetPickedPrizeAsString({"WILD_PAYS_NX", 3}), "WILD PAYS 3X");
  EXPECT_EQ(GetPickedPrizeAsString({"SOMETHING_NEW", 2}), "SOMETHING NEW");
}

// A new player stands before the first node; each node reached unlocks one more on the map, and the game
// opened again finds the journey where it was.
TEST_F(MarramPathTest, WalksTheMapNodeByNodeAndFindsItAgain) {
  auto& journey = Get<IMRPCollectionsModel>();
  auto& map = Get<IMRPProgressionMapModel>();
  EXPECT_EQ(journey.Node(), 0);
  EXPECT_EQ(map.CurrentNodeIndex(), -1);
  EXPECT_FALSE(journey.GetMilestoneAnalyticsData());

  const std::int64_t before = Balance();
  backend.ForceOutcome("journeyNode");
  ASSERT_TRUE(PlayThrough());
  const auto session = backend.LastSession();
  EXPECT_EQ(journey.Node(), 1);
  EXPECT_EQ(map.CurrentNodeIndex(), 0);
  EXPECT_FALSE(journey.NodeCompleted());
  // The record of the node reached is taken as the reels stand, before the heroine walks on.
  const auto& milestone = journey.GetMilestoneAnalyticsData();
  ASSERT_TRUE(milestone);
  EXPECT_EQ(milestone->CurrentMileStone, 1);
  EXPECT_EQ(milestone->CurrentLevel, 1);
  EXPECT_EQ(milestone->TokensWon, journey.ProgressBarCompletionPrize());
  EXPECT_EQ(milestone->TotalCollectionsForMilestone, Get<IMRPProgressBar>().CurrentProgressBarSize());
  EXPECT_NE(milestone->PickReward, "[]");
  EXPECT_EQ(Balance(), before - TotalBet() + session.payout);
  EXPECT_EQ(Balance(), LedgerBalance());

  Leave();
  Open("marram_path");
  EXPECT_EQ(Get<IMRPCollectionsModel>().Node(), 1);
  EXPECT_EQ(Get<IMRPProgressionMapModel>().CurrentNodeIndex(), 0);
  EXPECT_EQ(Get<IMRPProgressBar>().CurrentProgressBarSize(), 5);
}

// Every grid that comes to rest is the one the backend paid, at whichever bet the player has moved to, and
// the balance stays that of the ledger through nodes, free spins and respins, with quick stops.
TEST_F(MarramPathTest, ShowsWhatTheBackendPaidOverAThousandSpins) {
  std::map<std::string, int> seen;
  std::int64_t node = Get<IMRPCollectionsModel>().Node();
  PlayAThousandSpins(
      50, 99, [this] { return PlayThrough(); },
      [&](int spin, const Testing::EvaluatedSession& session) {
        if (session.spins.back().state != "RESPINS")
          ASSERT_TRUE(Shows(Symbols(), session.spins.back().grid))
              << "spin " << spin << ": " << ::testing::PrintToString(Symbols()) << " for "
              << ::testing::PrintToString(session.spins.back().grid);
        for (const Testing::EvaluatedSpin& shown : session.spins) seen[shown.state] += 1;
        seen["nodes"] += Get<IMRPCollectionsModel>().Node() != node;
        node = Get<IMRPCollectionsModel>().Node();
      });
  EXPECT_GT(seen["FREESPINS"], 0);
  EXPECT_GT(seen["RESPINS"], 0);
  EXPECT_GT(seen["nodes"], 20);
}

}  // namespace
}  // namespace Qor::Slots::MarramPath

namespace Qor::Slots::MarramPath {
namespace {

// A reply without the player's journey starts a new one, and the major nodes' boosters become the popups'
// lines and the usual counts that free spins fall back on.
// A sticky wild shines with each line that the loop shows over its cell, and the wilds that land stand above
// the other symbols of their reel, in the order they lie.
TEST_F(MarramPathTest, StickyWildsShineWithTheirLineAndWildsStandAboveTheirReel) {
  backend.ForceOutcome("stickyWild");
  ASSERT_TRUE(PlayThrough());
  const IMRPStickyWildsModel& wilds = Get<IMRPStickyWildsModel>();
  MRPStickyWildSymbolView* overlay = nullptr;
  GridCoord cell{};
  for (int reel = 0; reel < 5 && overlay == nullptr; ++reel) {
    for (int row = 0; row < 3 && overlay == nullptr; ++row) {
      cell = {reel, row};
      overlay = wilds.ContainsStickyWildAt(cell);
    }
  }
  ASSERT_NE(overlay, nullptr);
  auto& looper = Get<MRPWinlinesAnimatorLooper>();
  looper.StopLooping({});
  WinLineVO line;
  line.SymbolID = "W";
  line.PaylineID = "1";
  line.WinValue = 100;
  line.WinCoordinates = {cell};
  looper.StartLooping({line}, {});
  Step(2);
  EXPECT_TRUE(overlay->GetNode().Require<Engine::Animator>().CurrentState().IsName("Winning"));
  // A skip of the win puts it back to rest.
  Get<WinSequence::IWinSequenceModel>().SkipEvent.Raise({});
  Step(2);
  EXPECT_TRUE(overlay->GetNode().Require<Engine::Animator>().CurrentState().IsName("Resting"));
  looper.StopLooping({});
  Step(5);

  const auto& tiles = Get<IVisibleStoppedTilesModel>();
  int raised = 0;
  for (int reel = 0; reel < 5; ++reel) {
    int expected = 51;
    for (const auto& tile : tiles.GetTilesWithSymbolIDOnReel(reel, "W")) {
      const auto* group = tile->TileNode().Get<Engine::SortingGroup>();
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->sortingOrder, expected++) << "reel " << reel;
      ++raised;
    }
  }
  EXPECT_GT(raised, 0);
}

// A sticky wild counts its spins down on its counter; with none left it stops counting as a wild, goes back
// to the pool as the next spin starts, and the presenter no longer holds it in play.
TEST_F(MarramPathTest, StickyWildsCountDownAndLeaveWithTheirLastSpin) {
  backend.ForceOutcome("stickyWild");
  ASSERT_TRUE(PlayThrough());
  auto& presenter = Get<MRPStickyWildsPresenter>();
  const std::int64_t coinValue = Get<IBetModel>().CurrentCoinValue();
  ASSERT_FALSE(presenter.CurrentlyActiveSymbols()[coinValue].empty());
  const StickyWildDataVO first = presenter.CurrentlyActiveSymbols()[coinValue].front();
  const GridCoord cell{static_cast<int>(first.Cord.x), static_cast<int>(first.Cord.y)};
  MRPStickyWildSymbolView* overlay = presenter.ContainsStickyWildAt(cell);
  ASSERT_NE(overlay, nullptr);
  const std::int64_t spins = overlay->value;
  ASSERT_GT(spins, 0);
  for (std::int64_t spin = 1; spin < spins; ++spin) {
    backend.ForceOutcome("loss");
    ASSERT_TRUE(PlayThrough());
    EXPECT_EQ(overlay->value, spins - spin);
  }
  backend.ForceOutcome("loss");
  ASSERT_TRUE(PlayThrough());
  EXPECT_EQ(overlay->value, 0);
  EXPECT_EQ(presenter.ContainsStickyWildAt(cell), nullptr);
  backend.ForceOutcome("loss");
  ASSERT_TRUE(PlayThrough());
  EXPECT_FALSE(overlay->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(std::ranges::none_of(presenter.CurrentlyActiveSymbols()[coinValue],
                                   [&](const StickyWildDataVO& wild) { return wild.Cord == first.Cord; }));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A bet's sticky wilds hide with a notice when the player moves to another bet, and show again without one
// when the player comes back from a bet that has none.
TEST_F(MarramPathTest, EachBetKeepsItsStickyWildsAndTheNoticeTellsOfThoseLeftBehind) {
  backend.ForceOutcome("stickyWild");
  ASSERT_TRUE(PlayThrough());
  auto& presenter = Get<MRPStickyWildsPresenter>();
  auto& bets = Get<IBetModel>();
  const std::int64_t coinValue = bets.CurrentCoinValue();
  ASSERT_FALSE(presenter.CurrentlyActiveSymbols()[coinValue].empty());
  const StickyWildDataVO first = presenter.CurrentlyActiveSymbols()[coinValue].front();
  const GridCoord cell{static_cast<int>(first.Cord.x), static_cast<int>(first.Cord.y)};
  MRPStickyWildSymbolView* overlay = presenter.ContainsStickyWildAt(cell);
  ASSERT_NE(overlay, nullptr);
  Engine::Node& notice = *Machine().FindDescendant("StickyWilds")->Find("Notice");
  // The reels' spare tiles wait in an inactive container.
  const Engine::Node* spare = Machine().FindDescendant("Tiles Pool");
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->ActiveSelf());

  bets.IncreaseBet();
  ASSERT_NE(bets.CurrentCoinValue(), coinValue);
  EXPECT_FALSE(overlay->GetNode().ActiveInHierarchy());
  EXPECT_EQ(presenter.ContainsStickyWildAt(cell), nullptr);
  EXPECT_TRUE(notice.ActiveSelf());
  StepSeconds(3);
  EXPECT_FALSE(notice.ActiveSelf());

  bets.DecreaseBet();
  ASSERT_EQ(bets.CurrentCoinValue(), coinValue);
  EXPECT_TRUE(overlay->GetNode().ActiveInHierarchy());
  EXPECT_EQ(presenter.ContainsStickyWildAt(cell), overlay);
  EXPECT_FALSE(notice.ActiveSelf());
}

// The map pans to keep the heroine between 40% and 50% of its view, stops at the strip's ends, and a level
// reset locks every node and hides her.
TEST_F(MarramPathTest, MapPansToTheHeroineAndLocksEveryNodeOnAReset) {
  auto& map = Get<IMRPProgressionMapModel>();
  auto& view = Machine().FindDescendant("JourneyMap")->Find("Board/View")->Require<MRPProgressionMapView>();
  const Engine::Node& heroine = *view.brackenAnimator;
  auto across = [&] {
    const Engine::Rect rect = view.GetNode().WorldRect();
    return (heroine.Position().x - rect.x) / rect.width;
  };
  auto panned = [&] {
    for (int frame = 0; frame < 120 && view.Panning(); ++frame) Step();
    return !view.Panning();
  };

  map.InitMapNode(21);
  view.ShowMap(true);
  ASSERT_TRUE(panned());
  EXPECT_GE(across(), 0.4f);
  EXPECT_LE(across(), 0.5f);

  // At the first node the strip can go no further, so she stands left of the middle.
  map.InitMapNode(1);
  view.ShowMap(true);
  ASSERT_TRUE(panned());
  EXPECT_LT(across(), 0.4f);
  EXPECT_FLOAT_EQ(view.pannableObjectsParent->AnchoredPosition().x, view.MaxX());

  // A popup beyond the seven does nothing.
  view.OnClickMilestoneInfo(7);

  map.InitMapNode(0);
  Step(2);
  EXPECT_FALSE(heroine.ActiveSelf());
  for (const auto& node : view.mapNodes)
    EXPECT_TRUE(node->Require<Engine::Animator>().CurrentState().IsName("Locked"));
  view.HideMap();
}

// The level panel is made once, opens at the player's level (the last page past the ninth) and pages round.
TEST_F(MarramPathTest, LevelPanelOpensAtThePlayersLevelAndPagesRound) {
  auto& updater = Get<MRPDynamicBoosterUpdaterView>();
  updater.UpdateSpinCounts({{"8", "9", "10", "11", "12", "13", "14", "15", "16"}, {"20"}});
  auto& collections = Get<IMRPCollectionsModel>();
  auto text = [&](const MRPDynamicLevelNotificationView& panel, int node) {
    return panel.infoTexts.at(node)->Require<Engine::Label>().text;
  };
  auto page = [](const MRPDynamicLevelNotificationView& panel) {
    int shown = -1;
    for (int dot = 0; dot < Core::Count(panel.paginationFills); ++dot)
      if (panel.paginationFills[dot]->ActiveSelf()) shown = shown == -1 ? dot : -2;
    return shown;
  };

  collections.SetLevel(2);
  updater.OnClickInfoButton();
  const MRPDynamicLevelNotificationView* panel = updater.Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(text(*panel, 0), "STEP 3: 10 FREE SPINS");
  EXPECT_EQ(text(*panel, 1), "STEP 7: - FREE SPINS");
  EXPECT_EQ(page(*panel), 2);
  EXPECT_EQ(panel->levelText->Require<Engine::Label>().text, "LEVEL 3");

  updater.OnCloseLevelInfoPopup();
  collections.SetLevel(12);
  updater.OnClickInfoButton();
  EXPECT_EQ(updater.Panel(), panel);
  EXPECT_TRUE(panel->GetNode().ActiveSelf());
  EXPECT_EQ(page(*panel), 8);
  updater.OnClickNavigationArrows(true);
  EXPECT_EQ(page(*panel), 0);
  EXPECT_EQ(text(*panel, 0), "STEP 3: 8 FREE SPINS");
  updater.OnClickNavigationArrows(false);
  EXPECT_EQ(page(*panel), 8);
  EXPECT_EQ(text(*panel, 0), "STEP 3: 16 FREE SPINS");
}

// The countdown does not run on while one of the app's popups stands over the game, and picks for the player
// once it has run down.
TEST_F(MarramPathTest, PickerCountdownHoldsWhileTheGameIsPaused) {
  auto& picker = Get<IMRPPickerModel>();
  std::vector<float> shown;
  picker.OnAutoPickTimerUpdated.Add(&owner, [&](float seconds) { shown.push_back(seconds); });
  int picks = 0;
  picker.OnItemPicked.Add(&owner, [&](std::int32_t) { ++picks; });
  picker.ShowPickerScreen();
  ASSERT_FALSE(shown.empty());
  const float length = shown.front();
  ASSERT_GT(length, 2);

  SetPopupOpen(true);
  StepSeconds(length + 2);
  EXPECT_EQ(shown.back(), length - 1);
  EXPECT_EQ(picks, 0);

  SetPopupOpen(false);
  StepSeconds(length + 1);
  EXPECT_EQ(picks, 1);
}

// Each major step's free spins at every level; a level that the reply leaves out keeps its own text.
TEST_F(MarramPathTest, PayTableListsTheFreeSpinsOfEachStepAtEveryLevel) {
  Engine::Node& page = *Machine().FindDescendant("PageJourney");
  auto cell = [&](const char* path) { return page.Find(path)->Require<Engine::Label>().text; };
  const std::string unset = cell("Step1/Level4");
  Get<MRPDynamicBoosterUpdaterView>().UpdateSpinCounts({{"8", "9", "10"}, {}, {}, {}, {}, {}, {"30"}});
  for (Engine::Node* shown = &page; shown != nullptr; shown = shown->Parent()) shown->SetActive(true);
  page.SetActive(false);
  page.SetActive(true);
  EXPECT_EQ(cell("Step1/Level1"), "8");
  EXPECT_EQ(cell("Step1/Level3"), "10");
  EXPECT_EQ(cell("Step1/Level4"), unset);
  EXPECT_EQ(cell("Step2/Level1"), unset);
  EXPECT_EQ(cell("Step7/Level1"), "30");
}

TEST_F(MarramPathTest, ReadsTheInitReplyOfANewPlayerAndTheBoostersOfEachMajorNode) {
  auto& parser = Game().Resolve<MRPInitParser>();
  parser.Parse(Core::ParseJson(R"({"progressBarSize": [6, 7],
      "nonTokenPrizesForMajorLevels": {"node3": [{"ROYALS GONE": 1, "EXTRA FREESPINS": 5}],
                                       "node7": [{"WILD PAYS NX": 3, "EXTRA WILDS": 2, "STICKY WILDS": 4}]},
      "spinsFor3rdNodeFreespins": [8, 9], "spinsFor7thNodeFreespins": [], "spinsFor12thNodeFreespins": [],
      "spinsFor18thNodeFreespins": [], "spinsFor25thNodeFreespins": [], "spinsFor33rdNodeFreespins": [],
      "spinsFor42ndNodeFreespins": []})"));
  EXPECT_EQ(Get<IMRPCollectionsModel>().Node(), 0);
  EXPECT_EQ(Get<IMRPProgressionMapModel>().CurrentNodeIndex(), -1);
  EXPECT_EQ(Get<IMRPProgressBar>().CurrentProgressBarSize(), 6);

  auto& boosters = Get<MRPDynamicBoosterUpdaterView>();
  EXPECT_EQ(boosters.CaptionsOf(0), (std::vector<std::string>{"1. ROYALS GONE", "2. 5 EXTRA FREESPINS"}));
  EXPECT_EQ(boosters.CaptionsOf(1),
            (std::vector<std::string>{"1. WILD PAYS 3X", "2. EXTRA 2 WILDS", "3. 4 STICKY WILDS"}));
  ASSERT_EQ(boosters.DefaultMajorNodeValues().size(), 2u);
  EXPECT_EQ(boosters.DefaultMajorNodeValues()[0].find("freespinsRoyalsRemoved")->second, 0);
  EXPECT_EQ(boosters.DefaultMajorNodeValues()[0].find("freespinsExtraCount")->second, 5);
  EXPECT_EQ(boosters.SpinCounts()[0], (std::vector<std::string>{"8", "9"}));

  EXPECT_THROW(parser.Parse(Core::ParseJson(R"({"progressBarSize": [6],
      "nonTokenPrizesForMajorLevels": {"node3": [{"EXTRA WILDS": 1, "EXTRA WILDS ": 2, "A": 1, "B": 2}]}})")),
               std::invalid_argument);

  // A journey without its bar stops the parse there: what was read before it stands, the node is not read.
  EXPECT_ANY_THROW(parser.Parse(Core::ParseJson(R"({"progressBarSize": [6, 7],
      "user": {"stickyWildsByBet": {}, "journeyCompletedTimes": 1, "thesorRelJourneyNode": 5}})")));
  EXPECT_EQ(Get<IMRPCollectionsModel>().Level(), 1);
  EXPECT_EQ(Get<IMRPProgressBar>().CurrentProgressBarSize(), 7);
  EXPECT_EQ(Get<IMRPCollectionsModel>().Node(), 0);
  // So does a bar size that is not a number.
  EXPECT_ANY_THROW(parser.Parse(Core::ParseJson(R"({"progressBarSize": [6, "seven"],
      "user": {"stickyWildsByBet": {}, "journeyCompletedTimes": 0, "progressBar": 1, "thesorRelJourneyNode": 5}})")));
  EXPECT_EQ(Get<IMRPCollectionsModel>().Node(), 0);
}

}  // namespace
}  // namespace Qor::Slots::MarramPath

namespace Qor::Slots::MarramPath {
namespace {

// The pictures stand for the multipliers from 2 up; one beyond them, or below 2, has none.
TEST_F(MarramPathTest, FindsThePictureOfEachWildMultiplier) {
  const auto& config = Get<MultiplierConfig>();
  ASSERT_EQ(config.multiplierSprites.size(), 5u);
  for (std::int32_t multiplier = 2; multiplier <= 6; ++multiplier)
    EXPECT_EQ(config.GetSpriteForMultiplier(multiplier).Get(),
              config.multiplierSprites[static_cast<std::size_t>(multiplier - 2)].Get());
  EXPECT_FALSE(config.GetSpriteForMultiplier(7));
  EXPECT_FALSE(config.GetSpriteForMultiplier(1));
}

// A line's message shows while the lines loop, and goes with their loop at a bet change and as the next spin
// starts.
TEST_F(MarramPathTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE "); }, true);
}

}  // namespace
}  // namespace Qor::Slots::MarramPath
