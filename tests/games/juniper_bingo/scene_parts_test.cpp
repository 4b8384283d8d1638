#include <gtest/gtest.h>

#include "core/build.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "games/juniper_bingo/audio.h"
#include "games/juniper_bingo/scene_parts.h"
#include "games/juniper_bingo/tutorial.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

class SceneParts : public Testing::SceneTest {};

// The game's bundle, holding one set of pictures: the phone's sharp one.
class OneAtlas final : public Core::Object, public Qor::Services::Assets::IAssetLoadingService {
 public:
  // The bundle and prefab calls do nothing and never run their callbacks, so code that waits for
  // one of them would never go on.
  void LoadBundle(const std::string&, Core::Action<>, Core::Action<>) override {}
  void UnloadBundle(const std::string&, bool) override {}
  void InstantiatePrefab(const std::string&, Engine::Node*, InstanceCallback, InstanceCallback) override {}
  void InstantiatePrefabInContext(Core::Container&, const std::string&, Engine::Node*, InstanceCallback,
                                  InstanceCallback) override {}
  void DestroyInstance(Engine::Node&) override {}
  // Only this id exists, so the switcher named "Missing" is refused here.
  bool AssetExists(const std::string& id) const override { return id == "Atlases_Phone_High_Board"; }
  std::string GetPathToCachedFile(const std::string&) const override { return ""; }

  Core::Own<Engine::SpriteAtlas> sharp = Core::Make<Engine::SpriteAtlas>();

 private:
  // The callback runs before the call returns, so a single step is enough to see the result. The
  // id is ignored, which leaves AssetExists as the only gate.
  void LoadAsset(const std::string& id, AssetCallback callback) override { callback(sharp); }
};

class FixedScreen final : public Core::Object, public Qor::Services::ScreenManagerService::IScreenModel {
 public:
  bool ModalState() const override { return false; }
  bool IsRetina() const override { return false; }
  bool IsTablet() const override { return false; }
};

// A tier is reached only by exceeding its threshold: 1.76 against 1.76 stays Wide, while 1.77 is
// Wider. A second threshold of 0 switches the Wider tier off, so 2.0 ends as Wide.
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
    // Starts as the opposite of the expected answer, so the check below passes only if
    // ChooseFolder really writes its output argument.
    bool tablet = !each.tablet;
    EXPECT_EQ(ResolutionSwitcherBingo::ChooseFolder(each.width, each.height, each.hi, each.low, tablet),
              each.folder)
        << each.width << "x" << each.height;
    EXPECT_EQ(tablet, each.tablet);
  }
}

// A 1280 x 720 screen takes the phone's sharp set; a set the game does not hold leaves the placeholder.
TEST_F(SceneParts, TheChosenSetOfPicturesStandsInForThePlaceholder) {
  OneAtlas assets;
  FixedScreen screen;
  // Both passes share this placeholder. "Board" gives it the sharp atlas as replacement, and
  // "Missing" must leave that replacement alone, so the same atlas is expected twice.
  const Core::Own<Engine::SpriteAtlas> placeholder = Core::Make<Engine::SpriteAtlas>();
  for (const char* name : {"Board", "Missing"}) {
    Engine::Node& holder = scene.CreateNode(name);
    // The component must not start before Init and the atlas names are set; activating the node
    // afterwards lets it start with them in place.
    holder.SetActive(false);
    auto& switcher = holder.Add<ResolutionSwitcherBingo>();
    switcher.Init(screen, assets);
    switcher.ReferenceAtlas = placeholder;
    switcher.PhoneHighAtlasName = name;
    holder.SetActive(true);
    Step();
    EXPECT_EQ(switcher.debugMessage, std::string("Atlases | Phone | High: ") + name);
    EXPECT_EQ(placeholder->Replacement(), assets.sharp.Get()) << name;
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
  // Showing a name that was never registered must pass without throwing.
  DialogsManager::ShowDialog("unknown");
  panel.Destroy();
  // The dialog registry is reached through static calls, so its node is removed along with the
  // panel to keep "shop" from lingering.
  Engine::Scene::Current().FindByName("DialogsManager")->Destroy();
}

TEST_F(SceneParts, APathIsWalkedAtOneSpeed) {
  Engine::Node& mover = scene.CreateNode("Mover");
  // The legs are 3 and 4 units long, so 7 seconds means one unit per second. After 3.05 seconds
  // the mover has just turned the corner, with y near 0.05. Equal time per leg would leave x near
  // 2.6 and fail.
  TweenExt::LinearPathMove(mover, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7, true);
  StepSeconds(3.05);
  EXPECT_NEAR(mover.LocalPosition().x, 3, 0.01);
  EXPECT_NEAR(mover.LocalPosition().y, 0, 0.1);
  StepSeconds(4.1);
  EXPECT_NEAR(mover.LocalPosition().y, 4, 0.01);
  // After 7.15 seconds in all, the walk is over and the mover component has removed itself from
  // the node.
  EXPECT_EQ(mover.Get<LinearPathMover>(), nullptr);
  mover.Destroy();
}

TEST_F(SceneParts, AHostLayoutAdjustmentAppliesOnlyWhereTheGameShowsItsOwnBalance) {
  Engine::Node& node = scene.CreateNode("Swap");
  Engine::Label& label = node.Add<Engine::Label>();
  auto& swap = node.Add<LodestarStringSwap>();
  swap.labels = {&label};
  swap.newStrings = {"MINE"};
  // With the balance in the global HUD the swap must hold back, so the label stays empty even
  // after Step(5). The second swap keeps its default environment and needs one step.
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

// The development switch holds the listener's volume from its own flag, frame after frame; in the game as
// played it does nothing.
TEST_F(SceneParts, TheSoundSwitchMutesEverythingWhileItIsOff) {
  Engine::Node& holder = scene.CreateNode("Sound");
  holder.SetActive(false);
  auto& sound = holder.Add<SoundDebug>();
  sound.SoundOff = true;
  holder.SetActive(true);
  Step();
  // Outside a development build the flag has no effect, so the volume stays at 1 and the rest does
  // not apply.
  if constexpr (!Core::kDevelopmentBuild) {
    EXPECT_EQ(Engine::SoundSystem::Current().volume, 1);
    return;
  }
  EXPECT_EQ(Engine::SoundSystem::Current().volume, 0);
  sound.SoundOff = false;
  Step();
  EXPECT_EQ(Engine::SoundSystem::Current().volume, 1);
}

// Each anchor is made inactive, pointed at its reference and then started, as a scene would start it.
TEST_F(SceneParts, AnAnchorTakesThePanelsClipTheWidgetOrTheCameraOnceAndNotWhileItsClipPlays) {
  // Returns the anchor on a still inactive node, so the caller can set its reference before it
  // starts.
  const auto anchor = [this](const char* name, AnchorSide side) -> LazyAnchor& {
    Engine::Node& node = scene.CreateNode(name);
    node.SetActive(false);
    auto& anchor = node.Add<LazyAnchor>();
    anchor.side = side;
    return anchor;
  };
  Engine::Node& panel = scene.CreateNode("Panel");
  panel.SetPosition(Engine::Vec3(100, 0, 0));
  panel.Add<Engine::Clip>().size = {200, 100};
  LazyAnchor& inPanel = anchor("InPanel", AnchorSide::BottomLeft);
  inPanel.panelContainer = &panel;
  // The clip is 200 by 100 around x 100, so its bottom left corner is (0, -50). A quarter of the
  // width adds 50, giving (50, -50).
  inPanel.relativeOffset = {0.25f, 0};

  Engine::Node& parent = scene.CreateNode("Parent");
  parent.SetPosition(Engine::Vec3(5, 5, 0));
  Engine::Node& widget = parent.CreateChild("Widget");
  widget.SetSize({100, 50});
  // In world space the widget's centre is (15, 25); half its size, (50, 25), puts the top right
  // corner at (65, 50).
  widget.SetLocalPosition(Engine::Vec3(10, 20, 0));
  LazyAnchor& onWidget = anchor("OnWidget", AnchorSide::TopRight);
  onWidget.widgetContainer = &widget;
  onWidget.GetNode().SetPosition(Engine::Vec3(0, 0, 7));

  Engine::Camera& camera = scene.CreateNode("Camera").Add<Engine::Camera>();
  // No container and no camera are given, so the anchor has to find the scene's camera itself.
  LazyAnchor& onScreen = anchor("OnScreen", AnchorSide::Top);
  LazyAnchor& playing = anchor("Playing", AnchorSide::Top);
  auto& clips = playing.GetNode().Add<Engine::ClipPlayer>();
  auto clip = Core::Make<Engine::AnimationClip>();
  // The curve holds scale at 1 for five seconds and never touches position, so any movement of
  // this node could come only from the anchor.
  clip->motion.SetCurve("", "scale", 0, Engine::Curve::Linear(0, 1, 5, 1));
  clips.AddClip("Idle", clip);

  for (LazyAnchor* each : {&inPanel, &onWidget, &onScreen, &playing}) each->GetNode().SetActive(true);
  // Play must come before the step, so that the anchor finds the clip already running when it
  // would place the node.
  clips.Play("Idle");
  Step();
  EXPECT_EQ(inPanel.GetNode().Position(), Engine::Vec3(50, -50, 0)) << "a quarter along the clip's bottom";
  EXPECT_EQ(onWidget.GetNode().Position(), Engine::Vec3(65, 50, 7)) << "the widget's corner, the z kept";
  EXPECT_EQ(onScreen.uiCamera.Get(), &camera);
  const Engine::Vec3 top = camera.WorldToScreen(onScreen.GetNode().Position());
  EXPECT_EQ(Engine::Vec2(top), Engine::Vec2(camera.PixelRect().Center().x, camera.PixelRect().Max().y));
  EXPECT_EQ(playing.GetNode().Position(), Engine::Vec3(0));

  // Once: a change of the reference later moves nothing.
  panel.SetPosition(Engine::Vec3(0));
  // An anchor that ran again would now land at (-50, -50), since the clip's left edge has moved to
  // -100.
  Step();
  EXPECT_EQ(inPanel.GetNode().Position(), Engine::Vec3(50, -50, 0));
}

}  // namespace
}  // namespace Games::JuniperBingo
