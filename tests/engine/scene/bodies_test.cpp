/*
 * Steps a scene with round bodies and trigger areas, checking where the bodies end up and which
 * enter and exit events the areas raise. Fixture helpers build one node per component; the tests
 * then place nodes, step, and compare positions or the log.
 */
#include "engine/physics/bodies.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

class Bodies : public Testing::SceneTest {
 protected:
  Body2D& Ball(Vec2 at, float radius) {
    Node& node = scene.CreateNode("Ball");
    node.SetLocalPosition(at);
    Body2D& body = node.Add<Body2D>();
    body.radius = radius;
    body.kinematic = true;
    return body;
  }

  // Both handlers keep the raw log pointer, so the vector must outlive the last event.
  Trigger2D& Area(Vec2 at, Vec2 size, std::vector<std::string>* log) {
    Node& node = scene.CreateNode("Area");
    node.SetLocalPosition(at);
    Trigger2D& area = node.Add<Trigger2D>();
    area.size = size;
    area.onEnter.Add(&owner, [log](Node& body) { log->push_back("enter " + body.name); });
    area.onExit.Add(&owner, [log](Node& body) { log->push_back("exit " + body.name); });
    return area;
  }

  Core::Object owner;
};

TEST_F(Bodies, AFreeBodyFallsOnAParabolaAndAKinematicOneStaysWhereItIsPut) {
  Body2D& free = Ball({0, 0}, 5);
  free.kinematic = false;
  free.gravity = 100;
  // After one second x is 30 * 1 = 30 and y is -100 * 1 / 2 = -50.
  free.velocity = {30, 0};
  Body2D& held = Ball({50, 50}, 5);
  StepSeconds(1);

  EXPECT_NEAR(free.GetNode().Position().x, 30, 1);
  EXPECT_NEAR(free.GetNode().Position().y, -50, 3);
  EXPECT_EQ(held.GetNode().Position(), Vec3(50, 50, 0));
}

TEST_F(Bodies, AnAreaHearsABodyComeInOnceAndGoOutOnce) {
  std::vector<std::string> log;
  Area({0, 0}, {100, 20}, &log);
  Body2D& ball = Ball({0, 40}, 12);
  Step();
  EXPECT_TRUE(log.empty());

  ball.GetNode().SetLocalPosition(Vec2(0, 21));  // the rim touches the top edge
  // Three steps with the overlap unchanged must still log a single enter.
  Step(3);
  ball.GetNode().SetLocalPosition(Vec2(70, 0));
  Step();
  EXPECT_THAT(log, testing::ElementsAre("enter Ball", "exit Ball"));
}

TEST_F(Bodies, ARoundAreaTakesOnlyItsEllipse) {
  std::vector<std::string> log;
  Trigger2D& area = Area({0, 0}, {100, 100}, &log);
  area.round = true;
  // 45 * 45 * 2 = 4050 exceeds 50 * 50 = 2500, so the ball is inside the square but outside the
  // circle.
  Ball({45, 45}, 1);
  Step(2);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Engine
