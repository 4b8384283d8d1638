#include <gtest/gtest.h>

#include "games/juniper_bingo/scene_parts.h"
#include "games/juniper_bingo/tutorial.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

class SceneParts : public Testing::SceneTest {};

TEST_F(SceneParts, AnAspectOnAThresholdFallsToTheLowerTier) {
  EXPECT_EQ(TierOf(1.34f, 1.34f, 0), AspectTier::Square);
  EXPECT_EQ(TierOf(2.0f, 1.34f, 1.76f), AspectTier::Wider);
  EXPECT_EQ(TierOf(2.0f, 1.34f, 0), AspectTier::Wide);
  EXPECT_EQ(TierOf(1.76f, 1.34f, 1.76f), AspectTier::Wide);
  EXPECT_EQ(TierOf(1.77f, 1.34f, 1.76f), AspectTier::Wider);
}

TEST_F(SceneParts, ThePictureSetFollowsTheScreensSizeAndTheForcingSwitches) {
  const struct {
    std::int32_t width, height;
    bool hi, low;
    const char* folder;
    bool tablet;
  } cases[] = {{2048, 1536, false, false, "Atlases_Tablet_High/", true},
               {2048, 1536, false, true, "Atlases_Tablet_Low/", true},
               {1280, 800, false, false, "Atlases_Tablet_Low/", true},
               {1280, 720, false, false, "Atlases_Phone_High/", false},
               {800, 480, false, false, "Atlases_Phone_Low/", false},
               {800, 480, true, false, "Atlases_Phone_High/", false}};
  for (const auto& each : cases) {
    bool tablet = !each.tablet;
    EXPECT_EQ(ResolutionSwitcherBingo::ChooseFolder(each.width, each.height, each.hi, each.low, tablet),
              each.folder)
        << each.width << "x" << each.height;
    EXPECT_EQ(tablet, each.tablet);
  }
}

TEST_F(SceneParts, ADialogNameIsRegisteredOnceAndAnUnknownOneHasNoPanel) {
  Engine::Node& panel = scene.CreateNode("Panel");
  DialogsManager::RegisterDialog("shop", panel);
  EXPECT_THROW(DialogsManager::RegisterDialog("shop", panel), std::invalid_argument);
  EXPECT_EQ(DialogsManager::GetDialog("shop"), &panel);
  EXPECT_EQ(DialogsManager::GetDialog("unknown"), nullptr);
  DialogsManager::HideDialog("shop");
  EXPECT_FALSE(panel.ActiveSelf());
  DialogsManager::ShowDialog("unknown");
  panel.Destroy();
  Engine::Scene::Current().FindByName("DialogsManager")->Destroy();
}

TEST_F(SceneParts, APathIsWalkedAtOneSpeed) {
  Engine::Node& mover = scene.CreateNode("Mover");
  TweenExt::LinearPathMove(mover, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7, true);
  StepSeconds(3.05);
  EXPECT_NEAR(mover.LocalPosition().x, 3, 0.01);
  EXPECT_NEAR(mover.LocalPosition().y, 0, 0.1);
  StepSeconds(4.1);
  EXPECT_NEAR(mover.LocalPosition().y, 4, 0.01);
  EXPECT_EQ(mover.Get<LinearPathMover>(), nullptr);
  mover.Destroy();
}

TEST_F(SceneParts, AHostLayoutAdjustmentAppliesOnlyWhereTheGameShowsItsOwnBalance) {
  Engine::Node& node = scene.CreateNode("Swap");
  Engine::Label& label = node.Add<Engine::Label>();
  auto& swap = node.Add<LodestarStringSwap>();
  swap.labels = {&label};
  swap.newStrings = {"MINE"};
  swap.activeEnvironment = CasinoEnv::BalanceInGlobalHud;
  Step(5);
  EXPECT_EQ(label.text, "");
  Engine::Node& other = scene.CreateNode("Swap2");
  Engine::Label& shown = other.Add<Engine::Label>();
  auto& applies = other.Add<LodestarStringSwap>();
  applies.labels = {&shown};
  applies.newStrings = {"MINE"};
  Step();
  EXPECT_EQ(shown.text, "MINE");
  node.Destroy();
  other.Destroy();
}

}  // namespace
}  // namespace Games::JuniperBingo
