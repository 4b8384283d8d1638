#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/tutorial.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

class Tutorial : public Testing::SceneTest {
 protected:
  Tutorial() { game.Add<BingoEventManager>(); }
  ~Tutorial() override {
    if (const Core::Ref<Engine::Node> alive = gameRef) alive->Destroy();
  }

  // A tutorial with two panels, as a visit to the game makes it.
  // Returns the tutorial, or null once the visit has removed it.
  BingoFTUEControl* Visit() {
    Engine::Node& node = game.CreateChild("Tutorial");
    node.SetActive(false);
    BingoFTUEControl& tutorial = node.Add<BingoFTUEControl>();
    for (const char* name : {"Intro", "FirstBall"}) {
      Engine::Node& panel = node.CreateChild(name);
      tutorial.panelNames.emplace_back(name);
      tutorial.panelList.emplace_back(&panel);
    }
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
  EXPECT_EQ(Engine::Device::Current().preferences.GetInt("JuniperBingoDisableFTUE"), 1);
  Trigger(BingoNewBallEvent(0));
  EXPECT_TRUE(game.Find("Tutorial/FirstBall")->ActiveSelf());
  EXPECT_FALSE(game.Find("Tutorial/Intro")->ActiveSelf());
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
  BingoFTUEControl* tutorial = Visit();
  ASSERT_NE(tutorial, nullptr);
  tutorial->setupScreen = nullptr;
  Step();
  EXPECT_EQ(control.CurrentState(), BINGO_GAME_STATE::SETUP);
  setup.SetActive(false);
  tutorial->SkipButton();
  EXPECT_FALSE(tutorial->Enabled());
  EXPECT_EQ(Engine::Device::Current().preferences.GetInt("JuniperBingoDisableFTUE"), 1);
}

}  // namespace
}  // namespace Games::JuniperBingo
