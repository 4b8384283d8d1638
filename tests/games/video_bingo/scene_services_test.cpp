/*
 * Checks the scene helpers of the game: object pool, debug switches, animations, coin and text
 * effects, clips built in code, and rigs. Each test builds its nodes in a bare scene, takes any
 * prefabs from a small bundle packed by the fixture, and lets time pass by steps. The effects
 * report their end through a callback tied to an owner, so many checks count calls just before and
 * just after the moment when the end is due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/content/template.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/animation/legacy_animator.h"
#include "games/video_bingo/animation/skeleton.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/register.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// Sets up what the helpers share: a ready coroutine manager, the registered component types and
// the bundle of prefabs.
class SceneServicesTest : public Testing::SceneTest {
 protected:
  SceneServicesTest() {
    CoroutineManager::Init(scene.CreateNode("Loader"));
    auto& types = container.Resolve<Core::TypeRegistry>();
    // The types are registered before the text is packed, since packing looks up the component
    // names in them.
    Register(types);
    // The Float prefab serves both floating effects: it has a text of its own and a coin with
    // another text below it.
    bundle = Testing::PackYaml(
        "Coin: {Label: {text: c}}\nGlow:\n  Animator:\n    Idle:\n"
        "Float:\n  children:\n    Text: {Label: {text: ''}}\n    Coin: {children: {Text: {Label: {text: "
        "''}}}}\n",
        types);
  }
  ~SceneServicesTest() override { CoroutineManager::Cleanup(); }

  Core::Own<Engine::Template> Template(const std::string& name) {
    return bundle->Load<Engine::Template>(name);
  }

  Core::Own<Engine::Bundle> bundle;
};

TEST_F(SceneServicesTest, APoolHandsOutItsObjectsInOrderAndGrowsFromItsFirst) {
  auto& pool = scene.CreateNode("Pool").Add<ObjectPoolManager>();
  // Two objects are made ahead, so the third request finds none free and the pool grows by one.
  pool.PoolObject("coin", *Template("Coin"), 2);
  Engine::Node* first = pool.GetAvailableInstanceOf("coin");
  Engine::Node* second = pool.GetAvailableInstanceOf("coin");
  Engine::Node* third = pool.GetAvailableInstanceOf("coin");
  EXPECT_NE(first, second);
  EXPECT_NE(third, first);
  EXPECT_EQ(pool.GetCurrentCountOfMaxPooledObjOfType("coin"), 3);
  EXPECT_EQ(pool.GetCountOfCurrentObjInUseOfType("coin"), 3);
  pool.ReclaimInstance(*first);
  EXPECT_FALSE(first->ActiveSelf());
  // A returned object is handed out again before the pool grows any further.
  EXPECT_EQ(pool.GetAvailableInstanceOf("coin"), first);
  Engine::Node& stranger = scene.CreateNode("Stranger");
  // A node that the pool did not make is left as it is, still active.
  pool.ReclaimInstance(stranger);
  EXPECT_TRUE(stranger.ActiveSelf());
  // The two wrong names differ: an empty one is reported and gives null, while an unknown one
  // throws.
  EXPECT_EQ(pool.GetAvailableInstanceOf(""), nullptr);
  EXPECT_TRUE(TakeError("Gameobject with id:  not found"));
  EXPECT_THROW(pool.GetAvailableInstanceOf("ball"), std::out_of_range);
}

TEST_F(SceneServicesTest, DebugSwitchesReadOffUntilTheSettingsAreAvailable) {
  Engine::Node& node = scene.CreateNode("Debug");
  auto& settings = node.Add<DebugSettings>();
  auto& toggle = node.CreateChild("Free").Add<Engine::Toggle>();
  auto& slider = node.CreateChild("Speed").Add<Engine::Slider>();
  settings.freeDaubsToggle = &toggle;
  settings.callerSpeedSlider = &slider;
  // The controls are set before the settings are enabled, so the first reads show that their
  // values are ignored until then: free daubs are off and the speed is 1.
  toggle.SetOnSilently(true);
  slider.SetValueSilently(0.25f);
  EXPECT_FALSE(settings.freeDaubs());
  EXPECT_EQ(settings.callerSpeed(), 1);
  settings.EnableSettings();
  EXPECT_TRUE(settings.freeDaubs());
  // The speed is not the slider's raw value: 0.25 on the slider reads as 0.75.
  EXPECT_FLOAT_EQ(settings.callerSpeed(), 0.75f);
  settings.DisableSettings();
  EXPECT_FALSE(settings.freeDaubs());
}

TEST_F(SceneServicesTest, AnUnknownAnimationCallsBackAtOnceAndKnownOnesFollowThePause) {
  Engine::Node& root = scene.CreateNode("Root");
  // The root's scale is made 2 so that its effect on the size of the shown animations can be seen
  // below.
  root.SetLocalScale(2);
  auto& refs = root.Add<CommonGameObjectRefs>();
  refs._root = &root;
  auto pause = Core::Make<PauseViewSignal>();
  auto resume = Core::Make<ResumeViewSignal>();
  auto& manager = root.CreateChild("Animations").Add<AnimationManager>();
  AnimationInfo& info = manager._GlobalAnimations.emplace_back();
  info._AnimName = "BingoAnticipatoryGlow";
  info._AnimPrefab = Template("Glow");
  AnimationInfo& steady = manager._GlobalAnimations.emplace_back();
  steady._AnimName = "Banner";
  steady._AnimPrefab = Template("Glow");
  // Marks this animation as one that a pause must leave running.
  steady._IsInterruptible = false;
  // The signals and the references are given before Initialize, which needs them.
  manager.Inject(*pause, *resume, refs);
  manager.Initialize();

  int calls = 0;
  // The caller's callback still runs although nothing is shown, so a sequence that waits for the
  // animation is not stuck.
  EXPECT_EQ(manager.LoadAnimation("Missing", &root, {&owner, [&] { ++calls; }}), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(TakeError("Animation Missing NOT FOUND!"));

  Engine::Node* cell = &root.CreateChild("Cell");
  Engine::Node* shown =
      manager.LoadAnimation("BingoAnticipatoryGlow", cell, {&owner, [&] { ++calls; }}, 0.45f, 0);
  ASSERT_NE(shown, nullptr);
  // The root's scale of 2 is divided out. A last argument of 2 gives the banner 1.0, and the 0
  // passed here gives 0.5, the same as a scale of 1 would.
  EXPECT_FLOAT_EQ(shown->LocalScale().x, 0.5f);
  Engine::Node* banner = manager.LoadAnimation("Banner", cell, {}, 1, 2);
  EXPECT_FLOAT_EQ(banner->LocalScale().x, 1.0f);
  pause->Dispatch();
  EXPECT_EQ(shown->Require<Engine::Animator>().speed, 0);
  EXPECT_EQ(banner->Require<Engine::Animator>().speed, 1);
  resume->Dispatch();
  EXPECT_EQ(shown->Require<Engine::Animator>().speed, 1);

  // Reports the end of the animation by hand, as its animator would, and the callback given at the
  // load runs then. The banner is not touched by it.
  manager.OnExit(shown->Require<Engine::Animator>());
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(manager.IsPlaying("Banner"));
  manager.RemoveAnimation(*banner);
  EXPECT_FALSE(manager.IsPlaying());
  manager.Dispose();
}

TEST_F(SceneServicesTest, ACountRunsUpToItsEndAndAnItemRunnerWithoutItemsStillEnds) {
  auto& label = scene.CreateNode("Balance").Add<Engine::Label>();
  EXPECT_EQ(CoinAnimator::CountAt(100, 200, 0, 1), 100u);
  // Close to the end the count already reads its final value; cutting 199.9 down would leave it at
  // 199.
  EXPECT_EQ(CoinAnimator::CountAt(100, 200, 0.999f, 1), 200u);
  EXPECT_LE(CoinAnimator::CountAt(100, 200, 1, 1), 200u);
  CoinAnimator::CoinCountRunner(0, 1000, &label);
  Step();
  EXPECT_NE(label.text, "");

  int ended = 0;
  // Has no items, nodes or label to work with, and must still call back after its time and not at
  // once: nothing by 0.4 seconds, done by 0.7.
  CoinAnimator::ObjectRunnerWithFlyAnim(nullptr, nullptr, nullptr, nullptr, {&owner, [&] { ++ended; }}, 0.5f,
                                        0.05f, 1);
  StepSeconds(0.4);
  EXPECT_EQ(ended, 0);
  StepSeconds(0.3);
  EXPECT_EQ(ended, 1);
  // The item runner's node has gone; the plain count, which flies no coins, leaves its own.
  EXPECT_EQ(scene.FindAll<CoinAnimator::CoinAnimBehavior>(Engine::Inactive::Include).size(), 1u);
}

// The rise is on the screen, whatever the parent's scale, and is the same for a coin and a text.
TEST_F(SceneServicesTest, AFloatingTextRisesAHundredPixelsOnScreenAndGoesAtTheEndOfItsTime) {
  Engine::Node& parent = scene.CreateNode("Cell");
  parent.SetLocalPosition(Engine::Vec3(40, -30, 0));
  // A parent at half scale tells a rise on the screen from one in local units, which would come
  // out at half the height.
  parent.SetLocalScale(0.5f);
  const Core::Own<Engine::Template> prefab = Template("Float");
  int ended = 0;
  Engine::Node* text =
      CoinAnimator::ShowTextFloatEffect(*prefab, parent, "+1,550", 2, {&owner, [&] { ++ended; }});
  Engine::Node* coin =
      CoinAnimator::ShowCoinFloatEffect(*prefab, parent, "+25", {&owner, [&] { ++ended; }}, 2);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(coin, nullptr);
  // Empties itself when the node is destroyed, so the end can be checked without touching the
  // plain pointer.
  const Core::Ref<Engine::Node> textRef = text;
  EXPECT_EQ(text->Find("Text")->Get<Engine::Label>()->text, "+1,550");
  EXPECT_FALSE(text->Find("Coin")->ActiveSelf());
  const Engine::Vec3 start = text->Position();
  StepSeconds(1);
  // The rise is even over the two seconds: half the time gives 50 of the 100, and three quarters
  // give 75.
  EXPECT_NEAR(text->Position().y - start.y, 50, 2);
  StepSeconds(0.5);
  EXPECT_NEAR(text->Position().y - start.y, 75, 2);
  EXPECT_NEAR(coin->Position().y - start.y, 75, 2);
  EXPECT_FLOAT_EQ(text->Position().x, start.x);
  EXPECT_EQ(ended, 0);
  // Brings the total to 2.1 seconds, just past the end. Both callbacks have run by then and the
  // text's node is gone.
  StepSeconds(0.6);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(textRef);
}

TEST_F(SceneServicesTest, RotationClipsKeepTheStartInTheirFirstKeyAlone) {
  auto clip = LegacyAnimator::GetRotationAnim({0, 0, 45}, {0, 0, 90}, 0, 3);
  ASSERT_EQ(clip->motion.tracks.size(), 1u);
  const Engine::Track& track = clip->motion.tracks.front();
  ASSERT_EQ(track.curves.size(), 4u) << "x, y, z and w of the rotation";
  // The curves are stored as x, y, z, w, while the quaternion is built with w first, hence the
  // index 3 at the front.
  const auto angleAt = [&](std::size_t key) {
    const Engine::Quat rotation(track.curves[3].keys[key].value, track.curves[0].keys[key].value,
                                track.curves[1].keys[key].value, track.curves[2].keys[key].value);
    return Engine::ToEuler(rotation).z;
  };
  ASSERT_EQ(track.curves[2].keys.size(), 4u);
  EXPECT_NEAR(angleAt(0), 45, 1e-3);
  // Key 1 is a third of 90, which is 30. A turn that went on from the start of 45 would stand at
  // 60 here.
  EXPECT_NEAR(angleAt(1), 30, 1e-3) << "a third of the end rotation, not of the way from the start";
  EXPECT_NEAR(angleAt(3), 90, 1e-3);
  EXPECT_FLOAT_EQ(track.curves[2].keys[1].time, 1);
}

TEST_F(SceneServicesTest, ClipsBuiltOnThePropertyPathsTurnMoveAndScaleTheNodeThatPlaysThem) {
  Engine::Node& card = scene.CreateNode("Card");
  auto& player = card.Add<Engine::ClipPlayer>();
  auto& manager = card.Add<LegacyAnimatorManager>();
  // A turn of 270 degrees would go the short way round if it had just a first and a last key. With
  // a key for each second the steps are 90 degrees, and the turn keeps its direction.
  auto clip = LegacyAnimator::GetRotationAnim({0, 0, 0}, {0, 0, 270}, 0, 3);
  LegacyAnimator::AppendMoveAnim(*clip, {0, 0, 0}, {40, -20, 0}, 0, 3);
  LegacyAnimator::AppendScaleAnim(*clip, {1, 1, 1}, {2, 0.5f, 1}, 0, 3);
  int done = 0;
  manager.PlayAnimation(player, clip, {&owner, [&](const ILegacyAnimVO&) { ++done; }},
                        std::make_shared<LegacyAnimVO>());
  // The angle may be read back as negative, such as -90 for 270, so it is brought into the range
  // from 0 to 360 before the comparison.
  const auto turn = [&] { return std::fmod(card.LocalEuler().z + 360, 360.f); };
  StepSeconds(1);
  EXPECT_NEAR(turn(), 90, 1);
  StepSeconds(1);
  EXPECT_NEAR(turn(), 180, 1);
  // At 3.05 seconds the clip has reached its end but the handler has not run; it is due at 3.1,
  // which the next wait passes.
  StepSeconds(1.05);
  EXPECT_NEAR(turn(), 270, 1);
  EXPECT_NEAR(card.LocalPosition().x, 40, 0.5f);
  EXPECT_NEAR(card.LocalPosition().y, -20, 0.5f);
  EXPECT_NEAR(card.LocalScale().x, 2, 0.01f);
  EXPECT_NEAR(card.LocalScale().y, 0.5f, 0.01f);
  EXPECT_EQ(done, 0);
  StepSeconds(0.1);
  EXPECT_EQ(done, 1) << "the handler runs a tenth of a second after the clip's length";
  manager.PlayAnimation(player, clip, {&owner, [&](const ILegacyAnimVO&) { ++done; }}, nullptr);
  StepSeconds(3.15);
  EXPECT_EQ(done, 2) << "a handler given without a record still runs";

  Engine::AnimationClip other;
  // A property path that is not known is refused with an exception and not ignored.
  EXPECT_THROW(LegacyAnimator::SetCurve(other, "", "localRotation.v", {}), std::invalid_argument);
}

TEST_F(SceneServicesTest, SmallComponentsDoTheirOneThing) {
  auto& refs = scene.CreateNode("Assets").Add<AssetReference>();
  auto sprite = Core::Make<Engine::Sprite>();
  refs.DaubImages.push_back({ENUM_DAUB_SPRITE_TYPE::WILD, sprite});
  // A second picture of the same type: the lookup returns the first one, and null for a type with
  // no entry.
  refs.DaubImages.push_back({ENUM_DAUB_SPRITE_TYPE::WILD, Core::Make<Engine::Sprite>()});
  EXPECT_EQ(refs.GetDaubImageByName(ENUM_DAUB_SPRITE_TYPE::WILD), sprite.Get());
  EXPECT_EQ(refs.GetDaubImageByName(ENUM_DAUB_SPRITE_TYPE::PRIZE), nullptr);

  Engine::Node& burst = scene.CreateNode("Burst");
  auto emitters = Core::Make<Engine::Node>("Starburst");
  auto& creation = emitters->Add<StarburstCreation>();
  for (int i = 0; i < 7; ++i)
    creation.emitters.emplace_back(&emitters->CreateChild("E" + std::to_string(i)).Add<Engine::Particles>());
  Engine::Node& placed = Engine::Instantiate(std::move(emitters), &burst);
  // Seven emitters are spread round the circle in whole degrees: 360 / 7 is cut to 51, and the
  // last one stands at 6 x 51 = 306.
  EXPECT_FLOAT_EQ(placed.Child(6).LocalAngle(), 306);

  Engine::Node& layout = scene.CreateNode("Layout");
  layout.CreateChild("Phone").Add<DeviceDependentComponent>().deviceType = ENUM_DEVICE_TYPE::Phone;
  layout.CreateChild("Tablet").Add<DeviceDependentComponent>().deviceType = ENUM_DEVICE_TYPE::Tablet;
  // Switches off the objects meant for the other device and leaves the matching one on.
  ApplyDeviceLayout(layout, ENUM_DEVICE_TYPE::Tablet);
  EXPECT_FALSE(layout.Child(0).ActiveSelf());
  EXPECT_TRUE(layout.Child(1).ActiveSelf());

  Engine::Node& masked = scene.CreateNode("Masked");
  masked.Add<Engine::Mask>();
  // An image below a mask would normally be cut by it; this kind opts out as soon as it is added.
  EXPECT_FALSE(masked.CreateChild("Free").Add<UnmaskedImage>().masked);

  // With its default time the node lives for about a second, so it is still there at 0.9 and gone
  // at 1.1.
  scene.CreateNode("Short").Add<DestroyAfterTime>();
  StepSeconds(0.9);
  EXPECT_NE(scene.Root().Find("Short"), nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(scene.Root().Find("Short"), nullptr);
}

TEST_F(SceneServicesTest, ARigTakesTheGamesScaleAndIsBackInItsSetupPoseNineFramesAfterEachStart) {
  // Each animation moves a different child, Wave the arm and Nod the head. Whatever the arm does
  // after the change to Nod must then come from the reset. Both children have an authored pose
  // that differs from the start of their animation.
  const auto rigs = Testing::PackYaml(R"(
Rig:
  scale: 0.5
  SkeletonAnimationDataSerialiser:
  SpineAutoReset:
  Skeleton:
    Wave: {seconds: 2, loop: true, Arm.rotation: [0, 90]}
    Nod: {seconds: 2, loop: true, Head.y: [0, 40]}
  children:
    Arm: {rotation: 5}
    Head: {at: [0, 10]}
)",
                                      container.Resolve<Core::TypeRegistry>());
  Core::Ref<Engine::Node> rig = rigs->Load<Engine::Template>("Rig")->Instantiate(nullptr, &container);
  auto* skeleton = rig->Get<Engine::Skeleton>();
  // The scale and the mix time are set as the rig starts, so a step is needed before they are
  // read.
  Step();
  EXPECT_FLOAT_EQ(rig->LocalScale().x, 1) << "the authored half, twice";
  EXPECT_FLOAT_EQ(skeleton->defaultMix, 0.2f);
  // Returns the length of the animation in seconds, and 0 for a name that the rig does not have.
  EXPECT_FLOAT_EQ(StartRigAnimation(*skeleton, "Wave", true), 2);
  EXPECT_FLOAT_EQ(StartRigAnimation(*skeleton, "Missing", true), 0);

  StepSeconds(1);
  const float raised = rig->Find("Arm")->LocalAngle();
  EXPECT_GT(raised, 30);
  StartRigAnimation(*skeleton, "Nod", true);
  // The arm holds its raised pose through these eight frames. Two more go past the ninth, where
  // the reset puts it back to its authored 5 degrees.
  Step(8);
  EXPECT_NEAR(rig->Find("Arm")->LocalAngle(), raised, 1) << "the nod keys no arm";
  Step(2);
  EXPECT_FLOAT_EQ(rig->Find("Arm")->LocalAngle(), 5);
  // The reset does not stop the running animation: the head is already above its authored height
  // of 10.
  EXPECT_GT(rig->Find("Head")->AnchoredPosition().y, 10) << "the nod goes on";
  rig->Destroy();
}

}  // namespace
}  // namespace com::qorgames::videobingo
