// The main game's root views and the meta game's button with the player's progress, with the meta game off
// and with it on before any meta game is there.
#include <gtest/gtest.h>

#include <any>

#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/progression.h"
#include "games/video_bingo/screens/wager_screen.h"

namespace com::qorgames::videobingo {
namespace {

using ProgressionBinder = Testing::PairsBinder<Testing::Pair<MainGameView, MainGameMediator>,
                                               Testing::Pair<ProgressionPanelView, ProgressionPanelMediator>,
                                               Testing::Pair<HUDTokenView, HUDTokenMediator>>;

// Views are built by hand below `root`, a node of the scene, and each test calls Init on its view
// once the models hold what that view reads.
class Progression : public Testing::RoundScene {
 protected:
  Progression() {
    BindRoundWithCommands();
    round->Bind<QorTokenBalanceChangedSignal>();
    round->Start();
    root = &scene.CreateNode("Screens");
    // The binder needs the container before it installs its pairs, and both must be done before a
    // view is added below this node.
    root->Add<ProgressionBinder>().Construct(*round);
    root->Get<ProgressionBinder>()->InstallViewMediatorBindings();
    // Keeps a copy of each analytics record, so a test can look at the last one after the signal
    // is over.
    Get<VbSendAnalytics>().AddListener(&owner, [this](const VbAnalyticsVO& vo) { sent.push_back(vo); });
  }
  // A panel with its count, its button and its counter frame, with a bar when asked.
  ProgressionPanelView& Panel(bool withBar, bool metaGameActive) {
    // Both models are filled before Init, which settles whether the panel is shown and whether it
    // listens at all.
    Get<ProgressionModel>().isMetaGameActive = metaGameActive;
    Get<GameModel>()._metagameBtnType =
        withBar ? E_Metagame_Button_Options::ProgressBar : E_Metagame_Button_Options::Normal;
    Engine::Node& node = root->CreateChild("Progression");
    auto& panel = node.Add<ProgressionPanelView>();
    panel._progressTxt = &node.CreateChild("Count").Add<Engine::Label>();
    panel.progressionBtn = &node.CreateChild("Button").Add<Engine::Button>();
    panel.counterPanel = &node.CreateChild("Counter");
    // Without a bar there is no image to look at, so tests of the plain count leave progressBar
    // alone.
    if (withBar) panel.progressBar = &node.CreateChild("Bar").Add<Engine::Image>();
    panel.Init();
    return panel;
  }
  // The label is read right after the dispatch, without a step. A panel that does not listen
  // simply gives back its old text.
  std::string Shown(ProgressionPanelView& panel, std::int32_t count, std::int32_t required) {
    Get<UpdateCollectibleCount>().Dispatch(count, required);
    return panel._progressTxt->text;
  }

  Engine::Node* root = nullptr;
  std::vector<VbAnalyticsVO> sent;
};

TEST_F(Progression, WithTheMetaGameOffThePanelIsHiddenAndHearsNothing) {
  ProgressionPanelView& panel = Panel(true, false);
  EXPECT_FALSE(panel.GetNode().ActiveSelf());
  EXPECT_EQ(Shown(panel, 7, 10), "0");
  // The model asks for a ProgressBar, but a panel that is switched off does not take the option
  // over.
  EXPECT_EQ(panel.btnOption, E_Metagame_Button_Options::Default);
}

TEST_F(Progression, TheBarShowsTheCountOfTheRequiredCappedAndAnEmptyRequirementFillsNothing) {
  ProgressionPanelView& panel = Panel(true, true);
  EXPECT_TRUE(panel.GetNode().ActiveSelf());
  EXPECT_EQ(Shown(panel, 7, 10), "7/10");
  EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 0.7f);
  EXPECT_EQ(Shown(panel, 12, 10), "10/10") << "the count stops at what is required";
  EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 1);
  // The cap applies here too: 3 of 0 becomes 0 of 0, and the fill is 0 instead of the result of a
  // division by zero.
  EXPECT_EQ(Shown(panel, 3, 0), "0/0");
  EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 0) << "nothing required, nothing to fill";

  // Showing the actual progress lifts the cap at the requirement, and 999 is the limit instead:
  // 1500 of 10 reads as 999/10.
  Get<GameModel>().metagameClientData = VBMetaGameEngineClientData{.showActualProgress = true};
  EXPECT_EQ(Shown(panel, 1500, 10), "999/10");
  EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 0);

  // The client data has to go first, so that the completed state is tested with the ordinary
  // display.
  Get<GameModel>().metagameClientData.reset();
  // The cast to a reference throws std::bad_cast if the interface is bound to another model.
  auto& metaGame = dynamic_cast<meta::MetagameModel&>(Get<meta::IMetaGameModel>());
  metaGame.complete = true;
  EXPECT_EQ(Shown(panel, 4, 10), "Completed!!!");
  EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 0);
}

TEST_F(Progression, ThePlainCountIsUncappedAndAFinishedMetaGameHidesIt) {
  ProgressionPanelView& panel = Panel(false, true);
  EXPECT_EQ(Shown(panel, 1500, 10), "1500");
  dynamic_cast<meta::MetagameModel&>(Get<meta::IMetaGameModel>()).complete = true;
  // The text does not matter here; the dispatch is what makes the panel notice that the meta game
  // is complete.
  Shown(panel, 3, 10);
  EXPECT_FALSE(panel.counterPanel->ActiveSelf());

  // The ball caller turns its button off and on; a first-time player never sees it.
  Get<OnRollOutAllBalls>().Dispatch();
  EXPECT_FALSE(panel.progressionBtn->IsInteractable());
  Get<OutOfBallsSignal>().Dispatch();
  // Leaves time for the button to return, which is not expected at once.
  StepSeconds(1.1);
  EXPECT_TRUE(panel.progressionBtn->IsInteractable());
  Get<PlayerModel>().IsFirstTimeUser = true;
  // Setting the flag changes nothing on screen by itself; the panel acts on it when this signal
  // arrives.
  Get<OnShowWagerScreen>().Dispatch();
  EXPECT_FALSE(panel.GetNode().ActiveSelf());
}

TEST_F(Progression, TheMainGameCountsOneCollectiblePerDaubAndReportsThemAtTheEnd) {
  Engine::Node& node = root->CreateChild("MainGame");
  node.Add<MainGameView>().Init();
  EXPECT_TRUE(Get<GameModel>().isGameInitialized);
  // Drops what Init reported, so that only the element sent for the ready cards is compared.
  host->uiElements.clear();
  Get<OnCardsReady>().Dispatch();
  EXPECT_EQ(host->uiElements, std::vector<std::string>{"main_game"});
  Get<OnDaubCollectible>().Dispatch({.count = 2});
  Get<OnDaubCollectible>().Dispatch({.count = 1});
  Get<GameOverSignal>().Dispatch();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().eventType, VB_ANALYTICS_EVENTS::CollectiblesInGame);
  // Two daubs were sent, with counts of 2 and 1; the total is 2 because daubs are counted and
  // their counts are not added up to 3. any_cast needs the exact type and throws for any other
  // integer.
  EXPECT_EQ(std::any_cast<std::uint16_t>(sent.back().params.at(0)), 2);
  node.Destroy();
  // The flag is checked after a step, when the destruction has been carried through.
  Step();
  EXPECT_FALSE(Get<GameModel>().isGameInitialized);
}

TEST_F(Progression, TheGamesOwnBalanceShowsOnlyWithoutTheNewToolbarAndFollowsBothBalances) {
  // The return type is written out because a plain lambda would return the view by value. Toolbar
  // flag and balance come before Init, which reads them.
  const auto token = [&](bool newToolbar) -> HUDTokenView& {
    Get<ConfigModel>().IsNewToolbarActive = newToolbar;
    Get<PlayerModel>().tokenBalance = 1234567;
    Engine::Node& node = root->CreateChild("Token");
    auto& view = node.Add<HUDTokenView>();
    view.balanceLabel = &node.CreateChild("Balance").Add<Engine::Label>();
    view.Init();
    return view;
  };
  HUDTokenView& hidden = token(true);
  EXPECT_FALSE(hidden.GetNode().ActiveSelf());
  Get<QorTokenBalanceChangedSignal>().Dispatch(5);
  EXPECT_EQ(hidden.balanceLabel->text, "") << "it hears nothing";

  HUDTokenView& shown = token(false);
  EXPECT_TRUE(shown.GetNode().ActiveSelf());
  EXPECT_EQ(shown.balanceLabel->text, "1,234,567");
  Get<QorTokenBalanceChangedSignal>().Dispatch(2000);
  EXPECT_EQ(shown.balanceLabel->text, "2,000");
  // The second argument is the one displayed: 2000 before, 2500 now, 500 between them.
  Get<OnTokenBalanceChanged>().Dispatch(2000, 2500, 500);
  EXPECT_EQ(shown.balanceLabel->text, "2,500");
  Get<OnShowMetaGame>().Dispatch();
  EXPECT_FALSE(shown.GetNode().ActiveSelf());
  // The wager screen brings the balance back after the meta game had hidden it.
  Get<OnShowWagerScreen>().Dispatch();
  EXPECT_TRUE(shown.GetNode().ActiveSelf());
  Get<OutOfBallsSignal>().Dispatch();
  EXPECT_FALSE(shown.GetNode().ActiveSelf());
}

}  // namespace
}  // namespace com::qorgames::videobingo
