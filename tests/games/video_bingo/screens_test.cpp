/*
 * Checks the bingo game's screens piece by piece. Static helpers are called with plain values,
 * while views are built on nodes of a test scene, wired by hand and mostly driven without a
 * mediator. The boosts fixture gives its panel a real model; the dialog fixture gives a manager
 * its blockers and dialogs that write to a shared journal, so the order of showing and hiding can
 * be compared as text. Views that animate or hand nodes back need frames stepped before their
 * final state can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/help_screen.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/screens/wager_panels.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/views/screen_load.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// The target is balance / 20. 5'000 gives 250, an exact option; 7'500 gives 375, halfway between
// 250 and 500, so index 2 wins; 15'000 gives 750, halfway between 500 and 1000, so index 3.
// 1'000'000 gives 50'000, beyond the list, and the last index is taken.
TEST(BetPanel, TakesTheBetNearestATwentiethOfTheBalanceAndTheLargerOnATie) {
  const std::vector<std::int64_t> options{100, 250, 500, 1000, 2500, 5000};
  struct Case {
    std::int64_t balance;
    std::int32_t index;
  };
  for (const Case& c : {Case{0, 0}, Case{5'000, 1}, Case{7'500, 2}, Case{15'000, 3}, Case{1'000'000, 5}}) {
    EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(c.balance, options), c.index) << c.balance;
  }
  // 250 lies as far from 175 as 100 does, and the tie goes to the larger bet.
  EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(3'500, {100, 250}), 1);
  // An empty list still answers 0, so the result alone does not tell a caller that there is an
  // option to index.
  EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(3'500, {}), 0);
}

TEST(CreditPrices, ShowTheComboSavingOrHotItemWithoutPricesToCompare) {
  // Three singles at 1000 cost 3000 together; the combo at 2250 saves 750, and 750 / 3000 is 25%.
  EXPECT_EQ(CreditsView::DiscountText(true, 1000, 1000, 1000, 2250), "SAVE 25%");
  // The same prices with the flag off: the saving is not shown even though it could be worked out.
  EXPECT_EQ(CreditsView::DiscountText(false, 1000, 1000, 1000, 2250), "HOT ITEM!");
  // No single prices at this bet: nothing to divide by.
  EXPECT_EQ(CreditsView::DiscountText(true, 0, 0, 0, 2250), "HOT ITEM!");
}

TEST(GameEndPanel, CountsDownWithALeadingZeroBelowTenSeconds) {
  EXPECT_EQ(GameEndPanelView::CountdownText(59), "Game Ends in 00:59 Secs");
  EXPECT_EQ(GameEndPanelView::CountdownText(9), "Game Ends in 00:09 Secs");
  EXPECT_EQ(GameEndPanelView::CountdownText(0), "Game Ends in 00:00 Secs");
}

TEST(BallHopper, PicksTheSkinOfTheBallTypeAndLetter) {
  EXPECT_EQ(BallHopperView::GetSkinByBallType("normal", ENUM_BINGO::G), "ball_G");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("bonus", ENUM_BINGO::B), "ball_bonus_B");
  // The wild and prize skins carry no letter: prize is asked for with O and still gives the plain
  // name.
  EXPECT_EQ(BallHopperView::GetSkinByBallType("wild", ENUM_BINGO::DEFAULT), "ball_wild");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("prize", ENUM_BINGO::O), "ball_prize");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("powerup", ENUM_BINGO::N), "");
}

// Four boost buttons, each with its marks, and a panel that reads the model without its mediator.
class BoostsPanelTest : public ::Testing::SceneTest {
 protected:
  BoostsPanelTest() {
    Engine::Node& root = scene.CreateNode("Boosts");
    panel = &root.Add<BoostsPanelView>();
    // The list holds the addresses of the panel's own button fields, so one loop can build each
    // button and store it in its place. The marks are named children because they are looked up by
    // tag.
    for (auto* button :
         {&panel->wildBallBtn, &panel->bonusPatternBtn, &panel->extraPatternBtn, &panel->comboBtn}) {
      Engine::Node& node = root.CreateChild("Button");
      node.CreateChild(BoostsPanelView::SELECTED_TAG);
      node.CreateChild(BoostsPanelView::COMBO_TAG);
      *button = &node.Add<Engine::Button>();
    }
    // Set by hand, as no mediator supplies the model; UpdateStateFromModel takes its flags from
    // here.
    panel->gameModel = &game;
  }
  static bool Mark(const Core::Ref<Engine::Button>& button, const char* tag) {
    return button->GetNode().Find(tag)->ActiveSelf();
  }
  // Which buttons show the selected mark, in the order wild, bonus, extra, combo.
  std::string Selected() const {
    std::string marks;
    for (const auto* button :
         {&panel->wildBallBtn, &panel->bonusPatternBtn, &panel->extraPatternBtn, &panel->comboBtn})
      marks += Mark(*button, BoostsPanelView::SELECTED_TAG) ? '1' : '0';
    return marks;
  }

  // config and player come before game because members are built in declaration order and game is
  // constructed from both.
  ConfigModel config;
  PlayerModel player;
  GameModel game{config, player};
  BoostsPanelView* panel = nullptr;
};

TEST_F(BoostsPanelTest, TheMarksFollowTheFlagsWithTheComboAboveTheSingleBoosts) {
  panel->UpdateStateFromModel();
  EXPECT_EQ(Selected(), "0000");
  game.isBonusPatternSelected = true;
  panel->UpdateStateFromModel();
  EXPECT_EQ(Selected(), "0100");
  // All four flags are now on, yet only the combo shows the selected mark; the three singles show
  // the combo mark in its place.
  game.isWildBallSelected = game.isExtraPatternSelected = game.isComboSelected = true;
  panel->UpdateStateFromModel();
  EXPECT_EQ(Selected(), "0001");
  for (const auto* button : {&panel->wildBallBtn, &panel->bonusPatternBtn, &panel->extraPatternBtn})
    EXPECT_TRUE(Mark(*button, BoostsPanelView::COMBO_TAG));
  // The test leaves the model's flags on and changes the button directly. Turning the combo off
  // also clears the combo mark on the singles but does not bring back their selected marks, hence
  // 0000 and not 1110.
  panel->SetSelected(panel->comboBtn.Get(), false);
  EXPECT_EQ(Selected(), "0000");
  EXPECT_FALSE(Mark(panel->wildBallBtn, BoostsPanelView::COMBO_TAG));
}

class ScreenPanels : public ::Testing::SceneTest {};

// The bar eases toward the load's target, then, once asked to go, fills in half a second and holds half a
// second.
TEST_F(ScreenPanels, TheLoadingScreenEasesTowardItsTargetThenFillsHoldsAndGoes) {
  Engine::Node& root = scene.CreateNode("Loading");
  VBScreenLoadView& view = root.Add<VBScreenLoadView>();
  view.loadingScreen = &root.CreateChild("Panel");
  // Starts hidden, so that the check after ToggleLoadingScreen(true) proves that the toggle showed
  // it.
  view.loadingScreen->SetActive(false);
  view.loadingProgressBar = &view.loadingScreen->CreateChild("Fill");
  view.loadingProgressBar->Add<Engine::Image>();
  // The counters live in the object that also owns the listeners, so it has to stay alive for as
  // long as the signals are to be counted.
  struct Heard : Core::Object {
    int active = 0;
    int inactive = 0;
  };
  Core::Own<Heard> heard = Core::Make<Heard>();
  view.onLoadingScreenActive->AddListener(heard.Get(), [&] { ++heard->active; });
  view.onLoadingScreenInactive->AddListener(heard.Get(), [&] { ++heard->inactive; });
  view.ToggleLoadingScreen(true);
  EXPECT_TRUE(view.loadingScreen->ActiveSelf());
  EXPECT_EQ(heard->active, 1);
  view.SetProgress(0.4f);
  StepSeconds(1);
  // The view is driven here without its mediator.
  EXPECT_TRUE(TakeError("Failed to find the mediator"));
  // About 1 - e^-0.2 of the way in one second.
  EXPECT_NEAR(view.Progress(), 0.4f * 0.181f, 0.01f);
  // From here the times add up: at 0.45 s the bar is still short of 1, at 0.55 s it is full and
  // held, and at 1.05 s, past 0.5 + 0.5, the panel is off and the signal has gone out.
  view.ToggleLoadingScreen(false);
  StepSeconds(0.45);
  EXPECT_LT(view.Progress(), 1.0f);
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(view.Progress(), 1.0f);
  EXPECT_TRUE(view.loadingScreen->ActiveSelf()) << "held full for half a second";
  StepSeconds(0.5);
  EXPECT_FALSE(view.loadingScreen->ActiveSelf());
  EXPECT_EQ(heard->inactive, 1);
  // Another off request, with nothing showing, still reports the screen gone.
  view.ToggleLoadingScreen(false);
  // Long enough for a whole fill and hold, should the request run them again. The active count
  // stays at 1 because nothing was shown in between.
  StepSeconds(1.1);
  EXPECT_EQ(heard->inactive, 2);
  EXPECT_EQ(heard->active, 1);
}

// Each row is the bet times its multiplier, with thousands separators. Three multipliers serve
// five rows, so rows three to five all use 15, and the last one gets a plus sign: 1000 * 15 reads
// +15,000. A single row is its own last row, so the bonus reads +4,000.
TEST_F(ScreenPanels, APayTableWithAShortListRepeatsItsLastMultiplierAndTheLastRowIsOpenEnded) {
  Engine::Node& root = scene.CreateNode("Paytable");
  PaytableView& paytable = root.Add<PaytableView>();
  for (int i = 0; i < 5; ++i)
    paytable.normalPatterns.push_back(&root.CreateChild("Row").Add<Engine::Label>());
  paytable.bonusPatterns.push_back(&root.CreateChild("Bonus").Add<Engine::Label>());
  const std::vector<std::int32_t> normal{1, 5, 15};
  const std::vector<std::int32_t> bonus{4};
  paytable.UpdatePayTable(1000, &normal, &bonus);
  std::vector<std::string> rows;
  for (const auto& label : paytable.normalPatterns) rows.push_back(label->text);
  EXPECT_EQ(rows, (std::vector<std::string>{"1,000", "5,000", "15,000", "15,000", "+15,000"}));
  EXPECT_EQ(paytable.bonusPatterns[0]->text, "+4,000");
  // Without multipliers the rows stay as they were.
  paytable.UpdatePayTable(2000, nullptr, nullptr);
  EXPECT_EQ(paytable.normalPatterns[0]->text, "1,000");
}

TEST_F(ScreenPanels, ThePayoutsRefuseAKeyThatNamesNoBingoKind) {
  Engine::Node& root = scene.CreateNode("Payouts");
  PayoutsPanelView& payouts = root.Add<PayoutsPanelView>();
  payouts.MegaBingoCount = &root.CreateChild("Count").Add<Engine::Label>();
  payouts.MegaBingoWinning = &root.CreateChild("Winning").Add<Engine::Label>();
  // The key picks the pair of labels; the value holds the count first and the winning second. The
  // winning is written without separators, unlike the pay table rows.
  payouts.UpdatePayoutResult({{"Mega", {2, 150000}}});
  EXPECT_EQ(payouts.MegaBingoCount->text, "2");
  EXPECT_EQ(payouts.MegaBingoWinning->text, "150000");
  EXPECT_THROW(payouts.UpdatePayoutResult({{"Quadruple", {1, 1}}}), std::invalid_argument);
}

// A dialog that says what was done to it.
class JournalDialog final : public DialogSceneView {
 public:
  void Show() override { journal->push_back(GetNode().name + " shown"); }
  void Hide() override { journal->push_back(GetNode().name + " hidden"); }
  ENUM_DIALOG_PRIORITY priority() const override { return level; }

  // Must be set before the dialog is handed to a manager, since Show and Hide write through it.
  std::vector<std::string>* journal = nullptr;
  ENUM_DIALOG_PRIORITY level = ENUM_DIALOG_PRIORITY::LOW;
};

class DialogManagerTest : public ::Testing::SceneTest {
 protected:
  DialogManagerTest() {
    Engine::Node& root = scene.CreateNode("Dialogs");
    manager = &root.Add<DialogManager>();
    // Each blocker gets its own node, because UpdateBlocker sizes the four edges separately while
    // an open dialog switches on the fullscreen one.
    for (auto* blocker :
         {&manager->top, &manager->bottom, &manager->left, &manager->right, &manager->fullscreen})
      *blocker = &root.CreateChild("Blocker");
  }
  // The priority is set before the dialog is returned, so it is in place when AddDialog chooses
  // the spot in the queue.
  JournalDialog& Dialog(const std::string& name, ENUM_DIALOG_PRIORITY level = ENUM_DIALOG_PRIORITY::LOW) {
    JournalDialog& dialog = scene.CreateNode(name).Add<JournalDialog>();
    dialog.journal = &journal;
    dialog.level = level;
    return dialog;
  }

  DialogManager* manager = nullptr;
  std::vector<std::string> journal;
};

TEST_F(DialogManagerTest, AHigherPriorityGoesBeforeTheWaitingButNeverReplacesTheOneOnScreen) {
  JournalDialog& first = Dialog("first");
  manager->AddDialog(first);
  JournalDialog& low1 = Dialog("low1");
  JournalDialog& low2 = Dialog("low2");
  manager->AddDialog(low1);
  manager->AddDialog(low2);
  // The queue held low1 and low2; HIGH puts help ahead of both, while first stays current because
  // it is already showing.
  manager->AddDialog(Dialog("help", ENUM_DIALOG_PRIORITY::HIGH));
  EXPECT_EQ(manager->CurrentDialog(), static_cast<IDialog*>(&first));
  EXPECT_TRUE(manager->fullscreen->ActiveSelf());
  // low1 is waiting and has not been shown yet: a dialog counts as added from the moment it is
  // queued. The refusal both throws and logs, so the logged error has to be taken as well.
  EXPECT_THROW(manager->AddDialog(low1), LogException);
  EXPECT_TRUE(TakeError("Dialog already added"));
  // low2 is waiting, not current, so the call answers false and leaves it queued, as the last two
  // journal entries show.
  EXPECT_FALSE(manager->RemoveDialog(&low2));
  // RemoveCurrent hides the current dialog and brings up the next, and answers false when there is
  // none to remove. The loop therefore drains the queue, and the journal records each handover.
  while (manager->RemoveCurrent()) {
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"first shown", "first hidden", "help shown", "help hidden",
                                               "low1 shown", "low1 hidden", "low2 shown", "low2 hidden"}));
  EXPECT_FALSE(manager->fullscreen->ActiveSelf());
}

TEST_F(DialogManagerTest, ABigWinShowsItsTextOrKeepsTheAuthoredOneAndReturnsToItsPlaceWhenClosed) {
  Engine::Node& home = scene.CreateNode("Home");
  Engine::Node& node = home.CreateChild("BigWin");
  // A position away from the origin, so that coming back to it cannot be mistaken for a default.
  node.SetLocalPosition(Engine::Vec3(900, 0, 0));
  BigWinDialogView& dialog = node.Add<BigWinDialogView>();
  dialog._Description = &node.CreateChild("Description").Add<Engine::Label>();
  dialog._Description->text = "authored";
  dialog.InitView();
  // What its mediator does.
  dialog.loadSignal->AddListener(&owner, [&] { dialog.OnLoad(); });
  dialog.unloadSignal->AddListener(&owner, [&] { dialog.OnUnload(); });
  // Both rounds write to one label, so the second, which brings no text of its own, expects what
  // the first one left there and not "authored".
  for (const char* text : {"Five bingos!", ""}) {
    dialog.SetVo(std::make_shared<BigWinDialogVO>("", text));
    manager->AddDialog(dialog);
    EXPECT_EQ(node.Parent(), &manager->GetNode());
    EXPECT_EQ(dialog._Description->text, *text ? text : "Five bingos!");
    EXPECT_TRUE(manager->RemoveCurrent());
    // The return home is not immediate: a frame has to pass after the removal before the parent
    // and position can be checked.
    Step();
    EXPECT_EQ(node.Parent(), &home) << "back one frame after it closed";
    EXPECT_EQ(node.LocalPosition(), Engine::Vec3(900, 0, 0));
  }
}

TEST_F(DialogManagerTest, TheEdgeBlockersFrameTheOpeningAndAWholeScreenOpeningLeavesThemEmpty) {
  // The arguments are the opening's centre and size. On a 1280 by 720 area the opening starts at
  // -540 - 100 = -640, the left edge, so left has no width and right covers 640 - (-440) = 1080.
  // The top strip is 360 - 50 = 310 high and centred at 50 + 155 = 205.
  manager->UpdateBlocker(-540, 0, 200, 100);
  EXPECT_FALSE(manager->fullscreen->ActiveSelf());
  EXPECT_EQ(manager->left->Size(), Engine::Vec2(0, 100)) << "an opening that touches the left edge";
  EXPECT_EQ(manager->right->Size(), Engine::Vec2(1080, 100));
  EXPECT_EQ(manager->top->Size(), Engine::Vec2(1280, 310));
  EXPECT_EQ(manager->top->LocalPosition(), Engine::Vec3(0, 205, 1));
  // The opening now covers the whole area. The smaller side of each strip is compared, because a
  // strip is empty as soon as one side is 0, whatever length the other keeps.
  manager->UpdateBlocker(0, 0, 1280, 720);
  for (const auto* blocker : {&manager->top, &manager->bottom, &manager->left, &manager->right}) {
    const Engine::Vec2 size = (*blocker)->Size();
    EXPECT_EQ(std::min(size.x, size.y), 0);
  }
}

TEST_F(ScreenPanels, TheHelpScreenShowsTheBingoPagesWithThePhonesAfterThemOrTheMetaGamesAlone) {
  Engine::Node& root = scene.CreateNode("Help");
  HelpScreenDialogView& help = root.Add<HelpScreenDialogView>();
  const auto page = [&](const char* name) { return Core::Ref<Engine::Node>(&root.CreateChild(name)); };
  help.screensMaingame = {page("a"), page("b")};
  help.screensMainPhoneOnly = {page("phone")};
  help.screensMetagame = {page("meta")};
  const auto names = [](const std::vector<Core::Ref<Engine::Node>>& pages) {
    std::string joined;
    for (const auto& shown : pages) joined += shown->name + " ";
    return joined;
  };
  // The last argument puts the phone pages behind the bingo pages. It makes no difference to the
  // meta game state, which gives its own page alone even with the argument on.
  EXPECT_EQ(names(HelpScreenDialogMediator::SetScreens(help, ENUM_GAME_STATE::MAIN_GAME, true)),
            "a b phone ");
  EXPECT_EQ(names(HelpScreenDialogMediator::SetScreens(help, ENUM_GAME_STATE::WAGER_SCREEN, false)), "a b ");
  EXPECT_EQ(names(HelpScreenDialogMediator::SetScreens(help, ENUM_GAME_STATE::AUTO_OPEN_META_GAME, true)),
            "meta ");
}

TEST_F(ScreenPanels, TheBoardFindsItsCellsByIdAndMarksTheCalledNumbersOnly) {
  Engine::Node& root = scene.CreateNode("Board");
  CallerBoardView& board = root.Add<CallerBoardView>();
  std::vector<CallerBoardCellView*> cells;
  // Authored out of order, as a grid's columns are.
  for (std::int32_t id : {2, 0, 1}) {
    Engine::Node& node = root.CreateChild("Cell");
    auto& cell = node.Add<CallerBoardCellView>();
    // Ids count from 0 and called numbers from 1, so the cell with id 2 shows 3 and answers to 3.
    cell._cellId = id;
    cell.onDaubImage = &node.CreateChild("Daub");
    cell.text = &node.CreateChild("Number").Add<Engine::Label>();
    // Switched on beforehand, so that the check for an unmarked cell holds only if the board's
    // InitView clears it.
    cell.onDaubImage->SetActive(true);
    cells.push_back(&cell);
  }
  board.InitView();
  ASSERT_EQ(board.GetCellsCount(), 3);
  EXPECT_EQ(cells[0]->text->text, "3");
  EXPECT_FALSE(board.IsMarked(3)) << "a cell starts unmarked";
  board.MarkNumber(3);
  // No cell carries 76. The call is passed over without an error, and the other cells keep their
  // state.
  board.MarkNumber(76);
  EXPECT_TRUE(cells[0]->IsDaubed());
  EXPECT_FALSE(cells[1]->IsDaubed());
  board.ResetView(ResetViewVO(false));
  EXPECT_FALSE(board.IsMarked(3));
}

}  // namespace
}  // namespace com::qorgames::videobingo
