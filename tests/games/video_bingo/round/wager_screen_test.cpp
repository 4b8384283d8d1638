// The wager screen at each showing: a first-time player can only press PLAY, and the next showing after the
// first round gives the other panels back.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/jackpot_panels.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// Gives a view the mediator that its binding asks for but adds no behaviour, so that what a test
// sees comes from the mediator under test.
class WagerIdleMediator final : public VBSceneMediator {};

using WagerBinder = Testing::PairsBinder<Testing::Pair<WagerScreenView, WagerScreenMediator>,
                                         Testing::Pair<BetPanelView, WagerIdleMediator>,
                                         Testing::Pair<PlayButtonView, WagerIdleMediator>>;

// Builds a small board by hand, with the real mediator on the wager screen and idle ones on its
// two panels.
class WagerScreen : public Testing::RoundScene {
 protected:
  WagerScreen() {
    BindRoundViews();
    round->Start();
    auto root = Core::Make<Engine::Node>("board");
    // The bindings are installed on the root before any view is added below it, so that each view
    // finds its mediator when the board goes live.
    root->Add<WagerBinder>().InstallViewMediatorBindings();
    Engine::Node& wager = root->CreateChild("Wager");
    wager.Add<WagerScreenView>();
    Engine::Node& bet = wager.CreateChild("BetPanel");
    bet.Add<BetPanelView>();
    // The pointer is taken while the tree is still being built and used after it has been moved
    // into the scene. This works because the move keeps the nodes themselves and makes no copies.
    minus = &bet.CreateChild("Minus").Add<Engine::Button>();
    Engine::Node& play = wager.CreateChild("PlayButton");
    play.Add<PlayButtonView>();
    playButton = &play.CreateChild("Play").Add<Engine::Button>();
    // The round's container is handed over so that the board's views and mediators get the same
    // models and signals that the tests resolve.
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
  Engine::Button* minus = nullptr;
  Engine::Button* playButton = nullptr;
};

TEST_F(WagerScreen, AFirstTimePlayerCanOnlyPlayUntilTheScreenShowsForAReturningPlayer) {
  PlayerModel& player = round->Resolve<PlayerModel>();
  player.IsFirstTimeUser = true;
  // The same signal is sent for both showings. What differs is the player's flag, which must be
  // set before the dispatch because it is read as the screen is shown.
  round->Resolve<OnShowWagerScreen>().Dispatch();
  EXPECT_FALSE(minus->IsActiveAndEnabled());
  EXPECT_TRUE(playButton->IsActiveAndEnabled());
  player.IsFirstTimeUser = false;
  round->Resolve<OnShowWagerScreen>().Dispatch();
  EXPECT_TRUE(minus->IsActiveAndEnabled());
  EXPECT_TRUE(playButton->IsActiveAndEnabled());
}

// The screen as the main game loads it: hidden, its panels set up by the screen's ordered list when the
// loaded template's own list starts the screen.
using HiddenWagerBinder = Testing::PairsBinder<Testing::Pair<WagerScreenView, WagerScreenMediator>,
                                               Testing::Pair<BetPanelView, BetPanelMediator>>;

// Uses the real mediator for the bet panel and keeps the bet command out, so a listener records
// each bet sent and stores its index in the model.
class HiddenWagerScreen : public Testing::RoundScene {
 protected:
  HiddenWagerScreen() {
    BindRoundViews();
    round->Bind<HideLoadingScreenSignal>();
    round->Bind<OnBetAmountUpdate>();
    round->Start();
    Get<ConfigModel>().betOptions = {100, 1000, 5000};
    host->tokenBalance = 1'000'000;
    // As the bet's command does.
    Get<OnBetAmountUpdate>().AddListener(&scene, [this](std::int32_t index) {
      sent.push_back(index);
      Get<GameModel>().betIndex = index;
    });
    // The chosen bet is kept in the device's preferences. One left over from another test would
    // take the place of the default that these tests expect.
    Engine::Device::Current().preferences.DeleteAll();
    Build();
  }
  void Build() {
    auto root = Core::Make<Engine::Node>("board");
    root->Add<HiddenWagerBinder>().InstallViewMediatorBindings();
    Engine::Node& wager = root->CreateChild("Wager");
    // The screen is switched off before its view is added, so nothing starts by itself and the
    // lists below decide when it is set up.
    wager.SetActive(false);
    wager.Add<WagerScreenView>();
    Engine::Node& bet = wager.CreateChild("BetPanel");
    BetPanelView& panel = bet.Add<BetPanelView>();
    panel.text = &bet.CreateChild("Amount").Add<Engine::Label>();
    panel.minusBtn = &bet.CreateChild("Minus").Add<Engine::Button>();
    panel.plusBtn = &bet.CreateChild("Plus").Add<Engine::Button>();
    // Two lists form a chain: the root's starts the screen's view, and the screen's own then
    // starts the bet panel. A test sets this going by calling Init on the root's list.
    wager.Add<OrderedExecution>()._sceneViews = {&panel};
    root->Add<OrderedExecution>()._sceneViews = {wager.Get<WagerScreenView>()};
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
  // The game left and opened again: a new board over a new game's settings.
  void Reopen() {
    // The old board goes at once, so that its panel does not answer signals beside the new one.
    // The index of -1 stands for no bet, which means that any bet found afterwards was set by the
    // new panel. The preferences are left alone, since they are what carries the choice over.
    board->DestroyNow();
    Get<GameModel>().betIndex = -1;
    Build();
    board->Require<OrderedExecution>().Init();
  }
  // Looks the panel up on each call because Reopen replaces the board. A reference held across a
  // Reopen would point to a destroyed view.
  BetPanelView& Panel() { return *board->FindDescendant("BetPanel")->Get<BetPanelView>(); }
  // Every bet index sent so far, in order; Reopen does not empty it.
  std::vector<std::int32_t> sent;
};

TEST_F(HiddenWagerScreen, AFirstTimePlayersBetIsTheLowestOnceTheLoadingScreenHidesWhateverTheBalance) {
  Get<PlayerModel>().IsFirstTimeUser = true;
  EXPECT_TRUE(sent.empty()) << "nothing sets the hidden screen up but its list";
  board->Require<OrderedExecution>().Init();
  // A twentieth of 1,000,000 is 50,000, and the nearest of 100, 1,000 and 5,000 is the last one,
  // index 2.
  EXPECT_EQ(sent, (std::vector<std::int32_t>{2})) << "the bet nearest a twentieth of the balance";
  // The lowest bet is set when the loading screen hides and not during the setup, so the default
  // is sent first and index 0 follows it.
  Get<HideLoadingScreenSignal>().Dispatch();
  EXPECT_EQ(sent, (std::vector<std::int32_t>{2, 0}));

  Get<PlayerModel>().IsFirstTimeUser = false;
  Get<HideLoadingScreenSignal>().Dispatch();
  EXPECT_EQ(sent.size(), 2u) << "a returning player keeps the default";
}

// The bet per card that the player chose is the next visit's, also after a restart, and a free round's bet
// is not taken for a choice; without a choice the bet is the default.
TEST_F(HiddenWagerScreen, ThePlayersChosenBetIsKeptForTheNextVisit) {
  board->Require<OrderedExecution>().Init();
  ASSERT_EQ(Get<GameModel>().betIndex, 2) << "no choice yet: the default";
  // Two presses go from index 2 to index 0, the bet of 100. Being different from the default, it
  // shows whether the next visit read the stored choice.
  Panel().minusBtn->onClick.Raise();
  Panel().minusBtn->onClick.Raise();
  ASSERT_EQ(Get<GameModel>().betIndex, 0);
  Reopen();
  EXPECT_EQ(Get<GameModel>().betIndex, 0) << "the player's 100, not the default 5,000";
  // With the preferences gone nothing is left of the choice, and the new board falls back to the
  // default.
  Engine::Device::Current().preferences.DeleteAll();
  Reopen();
  EXPECT_EQ(Get<GameModel>().betIndex, 2) << "none chosen";

  // One press from the default of 5,000 chooses 1,000. Among the new options 800 is the largest
  // that does not exceed it, at index 1, while the default would be 4,000 at index 2. This shows
  // that the amount is remembered and not its position.
  Panel().minusBtn->onClick.Raise();
  Get<ConfigModel>().betOptions = {200, 800, 4000};
  Reopen();
  EXPECT_EQ(Get<GameModel>().betIndex, 1) << "of new options, the largest not above the 1,000 chosen";
  // Both options lie above the chosen amount, so the default rule applies again: 8,000 is the
  // nearer to 50,000 and stands at index 1.
  Get<ConfigModel>().betOptions = {2000, 8000};
  Reopen();
  EXPECT_EQ(Get<GameModel>().betIndex, 1) << "none as low as the choice: the default";
}

// PLAY with the game's sounds at hand, none of them authored: a sound asked for would be reported missing.
using PlayBinder = Testing::PairsBinder<Testing::Pair<PlayButtonView, PlayButtonMediator>>;

// Has the audio controller bound on an inactive node, so that the mediator can be given it while
// no sound is set up.
class PlayButton : public Testing::RoundScene {
 protected:
  PlayButton() {
    BindRoundViews();
    Engine::Node& sounds = scene.CreateNode("Sounds");
    sounds.SetActive(false);
    round->BindInstance<VBAudioController>(sounds.Add<VBAudioController>());
    round->Bind<OnClickPlayBingo>();
    round->Start();
    auto root = Core::Make<Engine::Node>("board");
    root->Add<PlayBinder>().InstallViewMediatorBindings();
    Engine::Node& play = root->CreateChild("PlayButton");
    play.Add<PlayButtonView>().playButton = &play.CreateChild("Play").Add<Engine::Button>();
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
};

TEST_F(PlayButton, APressStartsTheRoundOnceAndLeavesTheClickToTheButton) {
  int plays = 0;
  Get<OnClickPlayBingo>().AddListener(&scene, [&plays] { ++plays; });
  // Raises the button's click directly, which reaches the mediator's listener in the same call.
  board->GetInChildren<PlayButtonView>()->playButton->onClick.Raise();
  EXPECT_EQ(plays, 1);
  // The expected answer is false: a report about "Click" would mean that the mediator had asked
  // for the sound as well as the button.
  EXPECT_FALSE(TakeError("Click")) << "no sound of its own";
}

TEST_F(WagerScreen, TheJackpotPanelTakesItsPartsWithItWhenItGoes) {
  auto root = Core::Make<Engine::Node>("jackpotBoard");
  root->Add<Testing::PairsBinder<Testing::Pair<JackpotView, WagerIdleMediator>>>()
      .InstallViewMediatorBindings();
  Engine::Node& panel = root->CreateChild("Jackpot");
  auto& jackpot = panel.Add<JackpotView>();
  jackpot._TxtJPAmount = &panel.CreateChild("Amount").Add<Engine::Label>();
  jackpot._BtnJackpotPopup = &panel.CreateChild("Info").Add<Engine::Button>();
  jackpot._JackpotPopup = &panel.CreateChild("Popup");
  // This board is placed under the fixture's own, and its view is found again through the returned
  // node.
  Engine::Node& instance = Engine::Instantiate(std::move(root), board, round.Get());
  Step();
  // Removes the view alone and leaves its node, so the three children can go only through the
  // view's own teardown. The steps after it let that removal take effect before the children are
  // counted.
  instance.Child(0).Require<JackpotView>().DestroyComponent();
  Step(2);
  EXPECT_EQ(instance.Child(0).ChildCount(), 0u);
}

// The countdown after the last ball, with the round's own views' signals and no commands: the round ends the
// moment the label reaches its last second, so that "00:00" is written and never drawn.
using GameEndBinder = Testing::PairsBinder<Testing::Pair<GameEndPanelView, GameEndPanelMediator>>;

// Holds the one panel with its label and a limit of 60 seconds. The limit is set before the board
// is built.
class GameEndCountdown : public Testing::RoundScene {
 protected:
  GameEndCountdown() {
    BindRoundViews();
    round->Bind<PlayGameOverAnimSignal>();
    round->Bind<ApplyGuaranteedDaub>();
    round->Start();
    Get<GameModel>().gameEndRemainingTime = 60;
    auto root = Core::Make<Engine::Node>("board");
    root->Add<GameEndBinder>().InstallViewMediatorBindings();
    Engine::Node& end = root->CreateChild("GameEnd");
    GameEndPanelView& view = end.Add<GameEndPanelView>();
    view.panel = &end.CreateChild("Panel");
    view.countdownLabel = &view.panel->CreateChild("Countdown").Add<Engine::Label>();
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
};

TEST_F(GameEndCountdown, TheLastSecondEndsTheRoundInTheStepThatWritesIt) {
  std::vector<std::int32_t> endings;
  // Keeps the type of each ending, so that the list shows both the reason and that the round ended
  // just once.
  Get<PlayGameOverAnimSignal>().AddListener(&scene, [&](GameOverData vo) { endings.push_back(vo->type); });
  GameEndPanelView& view = *board->GetInChildren<GameEndPanelView>();
  EXPECT_FALSE(view.panel->ActiveSelf()) << "hidden until the balls are out";
  Get<OutOfBallsSignal>().Dispatch();
  Step();
  EXPECT_TRUE(view.panel->ActiveSelf());
  EXPECT_EQ(view.countdownLabel->text, "Game Ends in 00:59 Secs");
  // The label shows whole seconds, cut down. Just after the start a little under 60 is left and
  // reads 00:59; after 58.5 more seconds about 1.5 is left and reads 00:01. Another second leaves
  // about 0.5, which reads 00:00 and ends the round.
  StepSeconds(58.5);
  EXPECT_EQ(view.countdownLabel->text, "Game Ends in 00:01 Secs");
  EXPECT_TRUE(endings.empty());
  StepSeconds(1);
  EXPECT_EQ(view.countdownLabel->text, "Game Ends in 00:00 Secs");
  EXPECT_FALSE(view.panel->ActiveSelf()) << "hidden in the same step";
  EXPECT_EQ(endings, (std::vector<std::int32_t>{1})) << "the countdown ran out";
}

}  // namespace
}  // namespace com::qorgames::videobingo
