/*
 * Drives a Skeleton built from a small YAML rig through stepped time and checks the transforms it
 * leaves on the nodes. Key values are relative to the set-up pose: rotation and position are added
 * to it, scale is multiplied with it. The fixture writes start and completion events into one
 * list, so a test can check their order as well as their number.
 */
#include "engine/animation/skeleton.h"

#include <gmock/gmock.h>

#include "engine/register.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class SkeletonTest : public Testing::SceneTest {
 protected:
  SkeletonTest() {
    // Flap's last keys give rotation 10 + 30 = 40, y 20 + 10 = 30 and tip scale 0.5 * 2 = 1. Fold
    // turns the wing to 10 - 10 = 0 and has no keys for the tip.
    node = Testing::PackYaml(R"(
Rig:
  Skeleton:
    defaultMix: 0.5
    Flap: {seconds: 0.5, Wing.rotation: [0, 30], Wing.y: [0, 10], Wing/Tip.scale: [1, 2]}
    Fold: {seconds: 1, Wing.rotation: [-10, -10]}
    Grow: {seconds: 1, scale: [1, 2]}
  children:
    Wing:
      at: [5, 20]
      rotation: 10
      children:
        Tip: {scale: 0.5}
)",
                             app.Types())
               ->Load<Template>("Rig")
               ->Instantiate(nullptr, &container);
    skeleton = node->Get<Skeleton>();
    wing = node->Find("Wing");
    tip = node->Find("Wing/Tip");
    // "+" marks a start and "=" a completion.
    skeleton->Started.Add(&owner, [this](const std::string& name) { events.push_back("+" + name); });
    skeleton->Completed.Add(&owner, [this](const std::string& name) { events.push_back("=" + name); });
  }

  Core::Ref<Node> node;
  Core::Ref<Skeleton> skeleton;
  Node* wing = nullptr;
  Node* tip = nullptr;
  std::vector<std::string> events;
};

TEST_F(SkeletonTest, KeysMoveTheBonesFromTheirSetupPoseAndTheLengthIsReported) {
  EXPECT_EQ(skeleton->Bones(), (std::vector<Node*>{node.Get(), wing, tip}));
  EXPECT_FLOAT_EQ(skeleton->Length("Flap"), 0.5f);
  EXPECT_FLOAT_EQ(skeleton->Length("Missing"), 0);

  ASSERT_TRUE(skeleton->SetAnimation("Flap", false));
  // Half of the 0.5 s clip: 10 + 15 = 25. The wide tolerance leaves room for the frame step.
  StepSeconds(0.25);
  EXPECT_NEAR(wing->LocalAngle(), 25, 0.5);
  // Runs past the end, where the last keys hold and a clip that does not loop stops playing.
  StepSeconds(0.5);
  EXPECT_NEAR(wing->LocalAngle(), 40, 1e-3);
  EXPECT_NEAR(wing->AnchoredPosition().y, 30, 1e-3);
  EXPECT_NEAR(tip->LocalScale().x, 1, 1e-3);
  EXPECT_FALSE(skeleton->IsPlaying());
  EXPECT_THAT(events, ElementsAre("+Flap", "=Flap"));

  skeleton->SetToSetupPose();
  EXPECT_EQ(wing->AnchoredPosition(), Vec2(5, 20));
  EXPECT_FLOAT_EQ(wing->LocalAngle(), 10);
  EXPECT_FLOAT_EQ(tip->LocalScale().x, 0.5f);
}

TEST_F(SkeletonTest, ALoopCompletesEachPassAndAChangeMixesFromThePoseThatStood) {
  skeleton->SetAnimation("Flap", true);
  // Two and a half passes of 0.5 s: two completions, and the third pass is halfway.
  StepSeconds(1.25);
  EXPECT_THAT(events, ElementsAre("+Flap", "=Flap", "=Flap"));
  EXPECT_TRUE(skeleton->IsPlaying());
  EXPECT_NEAR(wing->LocalAngle(), 25, 0.5);

  // The default mix lasts 0.5 s. It starts at the 25 degrees that stood and leads to 0, so halfway
  // through it the wing is near 12.5.
  skeleton->SetAnimation("Fold", false);
  EXPECT_NEAR(wing->LocalAngle(), 25, 0.5);
  StepSeconds(0.25);
  EXPECT_NEAR(wing->LocalAngle(), 12.5, 1);
  StepSeconds(0.5);
  EXPECT_NEAR(wing->LocalAngle(), 0, 1e-3);
  // The tip is not keyed by the fold, so it keeps what the flap left until the set-up pose is asked for.
  EXPECT_NE(tip->LocalScale().x, 0.5f);
  // The fold is still playing at this point, so the next step turns the wing back to 0 while the
  // unkeyed tip stays at its set-up scale.
  skeleton->SetToSetupPose();
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(tip->LocalScale().x, 0.5f);
  EXPECT_NEAR(wing->LocalAngle(), 0, 1e-3);
}

TEST_F(SkeletonTest, TheScaleGrowsTheWholeRigOnARebuildAndUnknownNamesAreRefused) {
  skeleton->SetAnimation("Grow", false);
  StepSeconds(0.5);
  // The rebuild starts the current clip again, hence the second "+Grow". The root then begins at 1
  // * 2 and ends at 2 * 2 = 4.
  skeleton->scale = 2;
  skeleton->Rebuild();
  EXPECT_EQ(skeleton->AnimationName(), "Grow");
  EXPECT_FLOAT_EQ(node->LocalScale().x, 2);
  StepSeconds(1.1);
  EXPECT_NEAR(node->LocalScale().x, 4, 1e-3);

  EXPECT_FALSE(skeleton->SetAnimation("Missing", true));
  EXPECT_THAT(events, ElementsAre("+Grow", "+Grow", "=Grow"));
}

// A pose shown by time stands still, whatever plays before, and goes back as well as forward.
TEST_F(SkeletonTest, APoseAtATimeStandsWithoutPlaying) {
  ASSERT_TRUE(skeleton->SetAnimation("Fold", true));
  StepSeconds(0.2);
  ASSERT_TRUE(skeleton->ShowPose("Flap", 0.25f));
  EXPECT_FALSE(skeleton->IsPlaying());
  EXPECT_NEAR(wing->LocalAngle(), 25, 0.5);
  StepSeconds(0.5);
  EXPECT_NEAR(wing->LocalAngle(), 25, 0.5);
  // A time beyond the clip is held at its end.
  ASSERT_TRUE(skeleton->ShowPose("Flap", 9));
  EXPECT_NEAR(wing->LocalAngle(), 40, 1e-3);
  ASSERT_TRUE(skeleton->ShowPose("Flap", 0));
  EXPECT_NEAR(wing->LocalAngle(), 10, 1e-3);
  EXPECT_FALSE(skeleton->ShowPose("Missing", 0));
}

}  // namespace
}  // namespace Engine
