#include <map>
#include <set>

#include "core/text.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "games/yarrow_plains/features.h"
#include "games/yarrow_plains/keypad.h"
#include "games/yarrow_plains/looper.h"
#include "games/yarrow_plains/message_bar.h"
#include "games/yarrow_plains/reel_effects.h"
#include "games/yarrow_plains/register.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/executors.h"
#include "slots/reels/spin_scheduler.h"
#include "support/engine/content.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::YarrowPlains {
namespace {

void RegisterWithYarrowPlains(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  YarrowPlains::Register(registry);
}

class YarrowPlainsTest : public Testing::MachineTest {
 protected:
  YarrowPlainsTest() : MachineTest(&RegisterWithYarrowPlains) { Open("yarrow_plains"); }

  std::size_t Overlays() const {
    return Machine().FindDescendant("Wilds")->Require<YarrowPlainsExpandingWildView>().OverlayCount();
  }
  std::string Message() const {
    return Machine().FindDescendant("MessageBar")->Find("Icons/Label")->Require<Engine::Label>().text;
  }
  // The win lines go on showing in the idle state until their first pass is over, and only then is the
  // spin sent.
  bool PlayThrough() {
    Spin();
    return StepUntilState("SPINNING") && StepUntilIdle();
  }
  bool IsRunning(const char* animal) const {
    return Machine().FindDescendant("Stampede")->Find(animal)->ActiveSelf();
  }
};

WinLineVO Line(std::string symbol, std::vector<GridCoord> cells) {
  WinLineVO line;
  line.SymbolID = std::move(symbol);
  line.WinCoordinates = std::move(cells);
  return line;
}

TEST(YarrowPlainsRules, FindsTheFirstAllWildReelAndCountsLionCellsOnce) {
  EXPECT_EQ(FindWildReel({{"W", "A", "W"}, {"W", "W", "W"}, {"W", "W", "W"}}, "W"), 1);
  EXPECT_EQ(FindWildReel({{"W", "A", "W"}, {"B", "W", "W"}}, "W"), std::nullopt);
  EXPECT_EQ(FindWildReel({}, "W"), std::nullopt);

  // Two lion lines that share three cells cover four; other symbols do not count.
  const std::vector<WinLineVO> lines = {Line("F", {{0, 0}, {1, 0}, {2, 0}}),
                                        Line("F", {{0, 0}, {1, 0}, {2, 0}, {3, 1}}),
                                        Line("A", {{0, 2}, {1, 2}, {2, 2}})};
  EXPECT_EQ(CountLionPositions(lines), 4);
  EXPECT_EQ(CountLionPositions({}), 0);
}

// Every grid that comes to rest is the one the backend paid, at whichever bet the player has moved to, and
// the balance stays that of the ledger with quick stops and wild reels, stampedes and free spins.
TEST_F(YarrowPlainsTest, ShowsWhatTheBackendPaidOverAThousandSpins) {
  std::map<std::string, int> seen;
  PlayAThousandSpins(
      50, 99, [this] { return PlayThrough(); },
      [&](int spin, const Testing::EvaluatedSession& session) {
        ASSERT_EQ(Symbols(), session.spins.back().grid) << "spin " << spin;
        for (const Testing::EvaluatedSpin& shown : session.spins) {
          seen[shown.state] += 1;
          seen["wildReel"] += FindWildReel(shown.grid, "W").has_value();
          seen["lion"] += std::ranges::any_of(shown.wins, [](const auto& win) { return win.symbol == "F"; });
        }
      });
  EXPECT_GT(seen["FREESPINS"], 0);
  EXPECT_GT(seen["wildReel"], 10);
  EXPECT_GT(seen["lion"], 10);
}

// The overlays cover the all-wild reel and no other, and the message bar's ways are those the backend paid.
TEST_F(YarrowPlainsTest, CoversAWildReelAndCountsTheWaysPaid) {
  backend.ForceOutcome("wildReel");
  ASSERT_TRUE(PlayThrough());
  const SymbolGrid grid = backend.LastSession().spins.front().grid;
  const auto reel = FindWildReel(grid, "W");
  ASSERT_TRUE(reel);
  EXPECT_EQ(Overlays(), 3u);
  for (const auto& wild : Machine().FindDescendant("Wilds")->Children()) {
    const Engine::Vec2 cell = Get<ITilesGridInfoModel>().GetTileWorldPosition({*reel, 0});
    EXPECT_FLOAT_EQ(wild->Position().x, cell.x);
  }
  Shot("yarrow_wild_reel");

  // The next spin clears them.
  backend.ForceOutcome("loss");
  ASSERT_TRUE(PlayThrough());
  EXPECT_EQ(Overlays(), 0u);

  for (int round = 0; round < 20; ++round) {
    backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"minWins", 1}}));
    ASSERT_TRUE(PlayThrough());
    const Testing::EvaluatedSpin paid = backend.LastSession().spins.front();
    ASSERT_FALSE(paid.wins.empty());
    const Testing::EvaluatedSpin::Win& first = paid.wins.front();
    if (first.line != -1 || first.symbol == "S") continue;
    std::map<int, int> cellsOnReel;
    for (const Backend::Cell& cell : first.cells) ++cellsOnReel[cell.reel];
    int ways = 1;
    for (const auto& [reel, cells] : cellsOnReel) ways *= cells;
    StepSeconds(0.2);
    const std::string expected = ways > 1 ? Core::Format("{0} WAYS PAY", ways) : std::string("PAYS");
    EXPECT_THAT(Message(), ::testing::HasSubstr(expected));
  }
}

// A stop lets the line on show end, and the whole first pass before it; idle, a stop ends at once and says
// nothing of lines.
TEST_F(YarrowPlainsTest, AStopOfTheWinLinesWaitsForTheLineOnShow) {
  auto& looper = Get<IWinLinesAnimationLooper>();
  auto& notifier = Get<IWinLinesAnimationLooperNotifier>();
  Core::Object owner;
  int shown = 0;
  int completed = 0;
  notifier.WinlineShown.Add(&owner, [&](const WinLineVO&) { ++shown; });
  notifier.WinlinesCompleted.Add(&owner, [&] { ++completed; });
  int stopped = 0;
  const auto stop = [&] { looper.StopLooping({&owner, [&] { ++stopped; }}); };
  stop();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(completed, 0);

  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"minWins", 2}}));
  ASSERT_TRUE(PlayThrough());
  const int lines = static_cast<int>(Get<IWinDataProvider>().GetWinLines().size());
  ASSERT_GE(lines, 2);
  for (int frame = 0; frame < 6000 && shown <= lines; ++frame) Step(1);
  ASSERT_EQ(shown, lines + 1);
  // In the second pass: the stop waits for the line's highlight to end, and shows no other line.
  stop();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(stopped, 1);
  for (int frame = 0; frame < 6000 && stopped == 1; ++frame) Step(1);
  EXPECT_EQ(stopped, 2);
  EXPECT_EQ(shown, lines + 1);
}

TEST_F(YarrowPlainsTest, RunsOneToThreeAnimalsByTheLionCells) {
  for (int round = 0; round < 6; ++round) {
    backend.ForceOutcome(round % 2 == 0 ? "lionStampede" : "win");
    Spin();
    ASSERT_TRUE(StepUntilState("SPINNING"));
    ASSERT_TRUE(StepUntilState("WIN_INTRO"));
    std::vector<WinLineVO> lines = Get<IWinDataProvider>().GetWinLines();
    const int cells = CountLionPositions(lines);
    StepSeconds(0.2);
    if (cells == 0) {
      EXPECT_FALSE(IsRunning("Lion"));
    } else {
      EXPECT_TRUE(IsRunning("Lion"));
      EXPECT_EQ(IsRunning("LionessA"), cells >= 4);
      EXPECT_EQ(IsRunning("LionessB"), cells >= 6);
    }
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(IsRunning("Lion") || IsRunning("LionessA") || IsRunning("LionessB"));
    EXPECT_EQ(Balance(), LedgerBalance());
  }
}

// Two boxes of the free-spins keypad beside the machine's own: one that counts up over a second, and one
// with no time to count in.
// The anticipation starts where the second sun lands and ends where the third does, counting across reels;
// a second sun on the last reel, or every sun on one reel, anticipates nothing.
TEST(YarrowPlainsRules, FindsTheAnticipationReels) {
  struct Case {
    SymbolGrid grid;
    bool applies;
    std::string config;
  };
  const std::vector<Case> cases = {
      {{{"S", "A", "K"}, {"A"}, {"S", "Q", "J"}, {"S"}, {"A"}}, true, "ANTICIPATION_3_4"},
      {{{"S"}, {"A"}, {"A"}, {"A"}, {"S"}}, false, ""},
      {{{"A"}, {"S", "S"}, {"S"}, {"A"}, {"A"}}, true, "ANTICIPATION_2_3"},
      {{{"A"}, {"S", "S", "S"}, {"A"}, {"A"}, {"A"}}, false, ""},
      {{{"A"}, {"S"}, {"A"}, {"S"}, {"A"}}, true, "ANTICIPATION_4"},
      {{{"S"}, {"A"}, {"A"}, {"A"}, {"A"}}, false, ""},
  };
  for (const Case& each : cases) {
    const AnticipationReels found = FindAnticipationReels(each.grid, "S");
    EXPECT_EQ(found.Applies(5), each.applies) << each.config;
    if (each.applies) EXPECT_EQ(found.ConfigName(), each.config);
  }
}

// The symbols blur as the reels start and come back sharp as they stop; the win border goes for the spin.
TEST_F(YarrowPlainsTest, SymbolsBlurWhileTheReelsSpin) {
  auto& symbols = Get<SymbolsProvider>();
  auto blurred = [&] {
    int count = 0;
    for (int reel = 0; reel < 5; ++reel)
      for (const BlurredSymbol* symbol : symbols.GetSymbolsOnReel(reel)) count += symbol->Blurred();
    return count;
  };
  ASSERT_FALSE(symbols.GetAllSymbols().empty());
  EXPECT_EQ(blurred(), 0);
  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  Step(10);
  EXPECT_TRUE(symbols.BlurOn());
  EXPECT_GT(blurred(), 0);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_FALSE(symbols.BlurOn());
  EXPECT_EQ(blurred(), 0);
  EXPECT_THROW(symbols.GetSymbolsOnReel(5), std::invalid_argument);
}

// While autoplay runs the autoplay key counts the spins left in place of its own text, and the free spins
// box shows the spins left as one number.
TEST_F(YarrowPlainsTest, KeypadCountsTheAutoSpinsAndTheFreeSpinsLeft) {
  const Engine::Node& keypad = *Machine().FindDescendant("Keypad");
  const Engine::Node& left = *keypad.Find("AutoStop/Left");
  const Engine::Node& text = *keypad.Find("Auto/AutoStart/Text");
  EXPECT_FALSE(left.ActiveSelf());
  Get<Keypad::IAutospinPresenter>().RequestStartAutoSpins(5);
  ASSERT_TRUE(StepUntilState("SPINNING"));
  EXPECT_TRUE(left.ActiveSelf());
  EXPECT_FALSE(text.ActiveSelf());
  Get<Keypad::IAutospinPresenter>().RequestCancelAutoPlay();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_TRUE(text.ActiveSelf());

  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(StepUntilState("FREE_SPINS_NEXT"));
  const auto& counter = keypad.Find("FreeSpinsCounter")->Require<YarrowPlainsRemainingFreeSpins>();
  EXPECT_EQ(counter.totalText.Text(), std::to_string(Get<IFreeSpinsModel>().RemainingFreeSpins()));
}

// A tap on a bet key after a win puts the win's message away with its toaster, and it stays away while the
// lines go on to the end of their pass; the next spin brings the toaster back.
TEST_F(YarrowPlainsTest, BetKeyAfterAWinPutsTheWinsMessageAwayUntilTheNextSpin) {
  const Engine::Node& bar = *Machine().FindDescendant("MessageBar");
  const auto shown = [&] {
    const auto* group = bar.Get<Engine::Group>();
    return (group == nullptr || group->alpha > 0) && !Message().empty();
  };
  backend.ForceOutcome("win");
  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  ASSERT_TRUE(StepUntilIdle());
  Step(30);
  ASSERT_TRUE(shown());
  EXPECT_NO_THROW(
      Machine().FindDescendant("Keypad")->Find("Bet/BetDown")->Require<Engine::Button>().onClick.Raise());
  for (int check = 0; check < 8; ++check) {
    StepSeconds(0.5);
    EXPECT_FALSE(shown()) << "after " << check + 1 << " half seconds";
  }
  EXPECT_TRUE(IsIdle());

  backend.ForceOutcome("win");
  ASSERT_TRUE(PlayThrough());
  Step(30);
  EXPECT_TRUE(shown());
}

// The message bar puts one slot per icon in order with the text in front of them, and a clear takes them off;
// a text alone shows in the other mode, with an authored line break.
TEST_F(YarrowPlainsTest, MessageBarShowsItsIconsInOrderBeforeTheText) {
  auto& bar = Machine().FindDescendant("MessageBar")->Require<YarrowPlainsMessageDisplayView>();
  bar.Clear();
  bar.ShowWithIcons("3 WAYS PAY 500", {"H2", "W", "H2"});
  const IconsMessageMode& mode = bar.IconsMode();
  ASSERT_EQ(mode.icons.size(), 3u);
  const Engine::Node& root = *mode.iconsRoot;
  EXPECT_EQ(&root.Child(root.ChildCount() - 1), &mode.messageText->GetNode());
  EXPECT_EQ(mode.messageText->text, "3 WAYS PAY 500");
  EXPECT_TRUE(root.ActiveSelf());
  bar.Clear();
  EXPECT_TRUE(mode.icons.empty());
  EXPECT_EQ(mode.messageText->text, "");
  EXPECT_THROW(bar.ShowWithIcons("?", {"NOPE"}), std::invalid_argument);

  bar.Show("GOOD\\nLUCK");
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(Machine().FindDescendant("MessageBar")->Find("Text/Label")->Require<Engine::Label>().text,
            "GOOD\nLUCK");
}

class YarrowPlainsWinBoxTest : public YarrowPlainsTest {
 protected:
  YarrowPlainsWinBoxTest() {
    boxes = Testing::PackYaml(R"(
Boxes:
  children:
    $key:
      repeat: {Counting: 1, AtOnce: 0}
      Label: {}
      YarrowPlainsFreeSpinsWinBox: {textComponent: ., coinFormat: Commas, winAmountProgressTime: $item}
)",
                              app.Types());
    boxes->Load<Engine::Template>("Boxes")->Instantiate(&Machine(), &Game());
  }

  std::string Shown(const char* box) const {
    return Machine().FindDescendant(box)->Require<Engine::Label>().text;
  }

  Core::Own<Engine::Bundle> boxes;
};

TEST_F(YarrowPlainsWinBoxTest, CountsEachWinUpInTurnAndStopsOnAClear) {
  frameSeconds = 1.0 / 60;
  std::vector<std::int64_t> counted;
  const auto watch = [&](double seconds) {
    for (double waited = 0; waited < seconds; waited += frameSeconds) {
      StepSeconds(frameSeconds);
      const std::string text = Core::Replace(Shown("Counting"), ",", "");
      if (!text.empty() && (counted.empty() || counted.back() != std::stoll(text)))
        counted.push_back(std::stoll(text));
    }
  };
  auto& winBox = Get<Keypad::IWinBoxExecutor>();
  winBox.ShowWinAmount(1000);
  winBox.ShowWinAmount(3000);
  watch(0.1);
  EXPECT_EQ(Shown("AtOnce"), "3,000");
  watch(2.5);
  // Up to the first amount exactly, then on from there to the second, each in several steps.
  EXPECT_TRUE(std::ranges::is_sorted(counted));
  const auto first = std::ranges::find(counted, 1000);
  ASSERT_NE(first, counted.end());
  EXPECT_GT(first - counted.begin(), 3);
  EXPECT_GT(counted.end() - first, 4);
  EXPECT_EQ(counted.back(), 3000);

  // A clear in the middle of a step leaves the box empty.
  winBox.ShowWinAmount(5000);
  StepSeconds(0.3);
  winBox.ClearWinAmount();
  StepSeconds(1.5);
  EXPECT_EQ(Shown("Counting"), "");
  EXPECT_EQ(Shown("AtOnce"), "");

  // A hidden box hears no win, and one hidden mid-count does not go on with it when shown again.
  Engine::Node& atOnce = *Machine().FindDescendant("AtOnce");
  atOnce.SetActive(false);
  winBox.ShowWinAmount(7000);
  StepSeconds(0.1);
  atOnce.SetActive(true);
  StepSeconds(0.1);
  EXPECT_EQ(Shown("AtOnce"), "");
  winBox.ShowWinAmount(8000);
  StepSeconds(0.1);
  EXPECT_EQ(Shown("AtOnce"), "8,000");
}

// A line's message shows while the lines loop, and goes with their loop once a bet change has ended its pass,
// and as the next spin starts.
TEST_F(YarrowPlainsTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop(
      [](const std::string& text) {
        return text.starts_with("PAYS ") || text.find(" WAYS PAY ") != std::string::npos;
      },
      true);
}

}  // namespace
}  // namespace Qor::Slots::YarrowPlains
