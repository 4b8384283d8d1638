/*
 * Checks curves read from JSON, tweens that run on scene nodes as time is stepped, and the Bezier
 * paths that some tweens follow. Tweens belong to a node, which is also the handle for pausing or
 * cancelling them. Most checks stop partway through a tween, because the end value alone would not
 * show the easing, the starting point or the direction.
 */
#include "engine/animation/tweens.h"

#include "core/json.h"
#include "core/value_mapping.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "support/runtime_test.h"

namespace Engine {
namespace {

TEST(CurveTest, EachAuthoredFormGivesItsShape) {
  const struct {
    // A list spreads its values evenly over 0 to 1, so [0, 10, 4] at 0.75 lies midway between 10
    // and 4. An object maps times to values, in whatever order they are written. A list of lists
    // holds time, value, incoming slope and outgoing slope.
    const char* json;
    // Time 9 lies past the last key and is held there. With PingPong, 1.25 folds back to 0.75,
    // which gives 3.
    float time;
    // The last row is a Hermite curve between two zeros. Its slopes 2 and -2 over 2 s add 0.125 *
    // 2 * 2 twice, which makes 1 in the middle.
    float expected;
  } cases[] = {
      {R"("InQuad")", 0.5f, 0.25f},
      {R"("OutExpo")", 0.5f, 0.96875f},
      {R"("InOutSine")", 1 / 3.f, 0.25f},
      {R"("Punch")", 1, 0},
      {"[0, 10, 4]", 0.75f, 7},
      {"[0, 10, 4]", 9, 4},
      {R"({"2": 8, "0": 0})", 0.5f, 2},
      {R"({"0": 0, "1": 4, "ease": "Linear", "loop": "PingPong"})", 1.25f, 3},
      {"[[0, 0, 0, 0], [2, 1, 0, 0]]", 0.5f, 0.15625f},
      {"[[0, 0, 0, 2], [2, 0, -2, 0]]", 1, 1},
  };
  for (const auto& each : cases) {
    EXPECT_NEAR(Core::FromValue<Curve>(Core::ParseJson(each.json)).Evaluate(each.time), each.expected, 1e-5)
        << each.json;
  }
}

class TweensTest : public Testing::RuntimeTest {
 protected:
  Core::Action<> Counter() {
    return {&owner, [this] { ++completions; }};
  }

  Scene scene;
  Node& node = scene.CreateNode("Thing");
  int completions = 0;
};

TEST_F(TweensTest, StartsFromWhereTheNodeIsAfterTheDelay) {
  const Core::Ref<Tween> tween =
      Tweens::MoveLocalX(node, 100, 1).WithDelay(0.5f).WithEase(Ease::InQuad).OnComplete(Counter());
  // Moved after the tween was made but before its delay ends, so the start is x = 20. After 1 s
  // the tween is half done: 20 + 80 * 0.25 = 40.
  node.SetLocalPosition(Vec2(20, 7));
  StepSeconds(1);
  EXPECT_NEAR(node.LocalPosition().x, 40, 0.01);
  StepSeconds(0.5);
  EXPECT_EQ(node.LocalPosition(), Vec3(100, 7, 0));
  EXPECT_EQ(completions, 1);
  // The reference becomes empty once the tween has ended.
  EXPECT_FALSE(tween);
}

TEST_F(TweensTest, APingPongComesBackAndCanBePaused) {
  float value = 0;
  // One extra loop makes the way back. At 1.25 s a quarter of it is done: 3 - 0.5 = 2.5. The
  // paused 5 s do not count.
  Tweens::Value(node, 1.f, 3.f, 1, {&owner, [&](float now) { value = now; }}).WithLoop(Looping::PingPong, 1);
  StepSeconds(1.25);
  Tweens::SetPaused(node, true);
  StepSeconds(5);
  EXPECT_NEAR(value, 2.5, 0.001);
  Tweens::SetPaused(node, false);
  StepSeconds(1);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(Tweens::IsRunning(node));
}

TEST_F(TweensTest, EndsWithItsNodeOrWhenCancelled) {
  Node& doomed = scene.CreateNode("Doomed");
  Tweens::Scale(doomed, Vec3(2), 1).OnComplete(Counter());
  doomed.Destroy();
  Tweens::Delay(node, 1, Counter());
  // A plain cancel drops the completion, as does destroying the node above.
  Tweens::Cancel(node);
  StepSeconds(2);
  EXPECT_EQ(completions, 0);

  // The completion starts a new tween on the same node while the cancel is still under way. The
  // cancel must leave that one running.
  Tweens::Delay(node, 9, {&owner, [this] { Tweens::Delay(node, 1, Counter()); }});
  Tweens::Cancel(node, Completion::Run);
  StepSeconds(1);
  EXPECT_EQ(completions, 1) << "a tween started by the cancelled one goes on";
}

TEST_F(TweensTest, TurnsTheShortWayAndFadesABareNodeThroughAGroup) {
  // From 350 to 30 the short way is 40 degrees forward, so the middle is 370. The angle is not
  // wrapped at 360.
  node.SetLocalAngle(350);
  Tweens::Rotate(node, {0, 0, 30}, 1);
  Tweens::Fade(node, 0, 1);
  StepSeconds(0.5);
  EXPECT_NEAR(node.LocalAngle(), 370, 0.01);
  EXPECT_NEAR(node.Require<Group>().alpha, 0.5, 0.001);
}

TEST_F(TweensTest, TurnsSeveralTimesAndMovesAndResizesInItsParentsSpace) {
  node.SetPosition({100, 50, 0});
  Node& child = node.CreateChild("Child");
  Node& other = node.CreateChild("Other");
  Tweens::RotateBy(node, {0, 0, 720}, 1);
  Tweens::MoveLocalY(child, 40, 1);
  // Ends 80 below the parent, which stands at y = 50 and is upright again after two full turns: 50
  // - 80 = -30.
  Tweens::MoveAlongLocal(other, BezierPath({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, -80, 0}}), 1);
  Tweens::Resize(child, {300, 200}, 1);
  StepSeconds(0.5);
  EXPECT_NEAR(node.LocalAngle(), 360, 0.01);
  EXPECT_NEAR(child.LocalPosition().y, 20, 0.01);
  EXPECT_NEAR(child.Size().x, 150, 0.01);
  StepSeconds(0.5);
  EXPECT_NEAR(node.LocalAngle(), 720, 0.01);
  EXPECT_EQ(child.LocalPosition(), Vec3(0, 40, 0));
  EXPECT_EQ(child.Size(), Vec2(300, 200));
  EXPECT_NEAR(other.Position().y, -30, 0.01);

  Tweens::MoveAnchored(child, {-10, 5}, 1);
  StepSeconds(1);
  EXPECT_EQ(child.AnchoredPosition(), Vec2(-10, 5));
}

TEST_F(TweensTest, FollowsAPathAtAnEvenPace) {
  // Three points coincide, so the plain curve parameter 0.5 would give x = 100 * 0.125 = 12.5.
  // Going by length gives 50.
  Tweens::MoveAlong(node, BezierPath({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {100, 0, 0}}), 1);
  StepSeconds(0.5);
  EXPECT_NEAR(node.Position().x, 50, 0.5);
  StepSeconds(0.5);
  EXPECT_EQ(node.Position().x, 100);
}

TEST(BezierPathTest, APathThroughPointsPassesEachOneSmoothly) {
  const BezierPath path = BezierPath::Through({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  EXPECT_EQ(path.At(0), Vec3(0, 0, 0));
  EXPECT_EQ(path.At(1), Vec3(100, 100, 0));
  // The corner is rounded: the path runs beyond the straight lines near it, and the middle point is on it.
  bool beyond = false;
  float nearest = 1e9f;
  for (int i = 0; i <= 200; ++i) {
    const Vec3 at = path.At(static_cast<float>(i) / 200);
    beyond = beyond || at.x > 100.5f;
    // The samples need not hit the middle point exactly, so the nearest one has to come within
    // 1.5.
    nearest = std::min(nearest, glm::distance(at, Vec3(100, 0, 0)));
  }
  EXPECT_TRUE(beyond);
  EXPECT_LT(nearest, 1.5f);
  EXPECT_THROW(BezierPath::Through({{1, 2, 3}}), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
