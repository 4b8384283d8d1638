/*
 * Drives the bingo game's tutorial and its progression button in a bare scene, without the full
 * game. The fixture puts an event manager on a "Game" node, and each test hangs the nodes it needs
 * below that node, then steps frames and reads back node activity and stored preferences. The
 * preference JuniperBingoDisableFTUE links one visit to the next, so tests that need a first visit
 * clear the preferences before calling Visit.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/screens.h"
#include "games/juniper_bingo/tutorial.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

class Tutorial : public Testing::SceneTest {
 protected:
  Tutorial() { game.Add<BingoEventManager>(); }
  ~Tutorial() override {
    // A test may already have destroyed the node, so the reference is checked first.
    if (const Core::Ref<Engine::Node> alive = gameRef) alive->Destroy();
  }

  // A tutorial with two panels, as a visit to the game makes it.
  // Returns the tutorial, or null once the visit has removed it.
  BingoFTUEControl* Visit() {
    // The node stays inactive until both panels are listed, so the tutorial does not become active
    // with its lists half filled.
    Engine::Node& node = game.CreateChild("Tutorial");
    node.SetActive(false);
    BingoFTUEControl& tutorial = node.Add<BingoFTUEControl>();
    for (const char* name : {"Intro", "FirstBall"}) {
      Engine::Node& panel = node.CreateChild(name);
      tutorial.panelNames.emplace_back(name);
      tutorial.panelList.emplace_back(&panel);
    }
    // The step below can destroy the tutorial, so this reference decides whether its address may
    // still be returned.
    const Core::Ref<BingoFTUEControl> ref = &tutorial;
    node.SetActive(true);
    Step();
    return ref ? &tutorial : nullptr;
  }

  Engine::Node& game = scene.CreateNode("Game");
  Core::Ref<Engine::Node> gameRef = &game;
};

TEST_F(Tutorial, TheFirstVisitShowsTheIntroAndASecondVisitShowsNothing) {
  Engine::Device::Current().preferences.DeleteAll();
  BingoFTUEControl* first = Visit();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Enabled());
  EXPECT_TRUE(game.Find("Tutorial/Intro")->ActiveSelf());
  // The flag is stored as soon as the intro shows, so even an unfinished first visit counts as
  // seen.
  EXPECT_EQ(Engine::Device::Current().preferences.GetInt("JuniperBingoDisableFTUE"), 1);
  Trigger(BingoNewBallEvent(0));
  EXPECT_TRUE(game.Find("Tutorial/FirstBall")->ActiveSelf());
  EXPECT_FALSE(game.Find("Tutorial/Intro")->ActiveSelf());
  // The first tutorial must be gone before the second visit, since both nodes share one name and
  // Find could return the old one.
  game.Find("Tutorial")->Destroy();
  Step();

  EXPECT_EQ(Visit(), nullptr);
  Step();
  EXPECT_EQ(game.Find("Tutorial"), nullptr);
}

TEST_F(Tutorial, SkippingBeforeTheFreeRoundBringsTheSetUpScreenBack) {
  Engine::Device::Current().preferences.DeleteAll();
  auto& control = game.CreateChild("Control").Add<BingoGameControl>();
  Engine::Node& setup = game.CreateChild("Setup");
  setup.SetActive(false);
  BingoSetupState& setupScreen = setup.Add<BingoSetupState>();
  BingoFTUEControl* tutorial = Visit();
  ASSERT_NE(tutorial, nullptr);
  // Visit has already stepped a frame by now, so the tutorial gets its set-up screen only for the
  // next step.
  tutorial->setupScreen = &setupScreen;
  Step();
  EXPECT_EQ(control.CurrentState(), BINGO_GAME_STATE::SETUP);
  EXPECT_FALSE(setup.ActiveSelf()) << "the tutorial's intro stands where the set-up screen would";
  tutorial->SkipButton();
  EXPECT_FALSE(tutorial->Enabled());
  EXPECT_EQ(Engine::Device::Current().preferences.GetInt("JuniperBingoDisableFTUE"), 1);
  EXPECT_TRUE(setup.ActiveSelf());
}

TEST_F(Tutorial, ClosingTheProgressionGivesItsButtonBackItsTouchAndThePanelsTheirPlace) {
  auto model = Core::Make<BingoStateModel>();
  Engine::Node& node = game.CreateChild("Progression");
  auto& button = node.Add<Engine::Button>();
  auto& progression = node.Add<BingoProgressionButton>();
  Engine::Node& panel = game.CreateChild("Cards");
  progression.bingoPanelTransforms = {&panel};
  progression.Init(*model);
  Step();
  // The shifted panel and the disabled button imitate an open progression; closing must bring z
  // from -10000 back to 0.
  panel.SetLocalPosition(Engine::Vec3(0, 0, -10000));
  button.SetInteractable(false);
  model->CloseProgression();
  EXPECT_TRUE(button.IsInteractable());
  EXPECT_EQ(panel.LocalPosition().z, 0);
  EXPECT_TRUE(TakeError("BingoPauseEvent")) << "the draw, had there been one, would go on";
}

}  // namespace
}  // namespace Games::JuniperBingo
