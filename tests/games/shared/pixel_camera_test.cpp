/*
 * Checks the scale the camera picks for a screen size and the point where each anchor lies in a
 * view.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/shared/pixel_camera.h"

namespace Games::Shared {
namespace {

TEST(PixelCameraTest, TheCardTablesCameraTakesTwoPixelsAUnitOnDenseScreensElseWhatTheDesignAllows) {
  struct Case {
    Engine::Vec2 screen;
    bool retina;
    float scale;
  };
  // The dense flag gives 2 even on a small 640 by 480 screen, and an empty screen gives 1, so
  // dividing by the scale stays possible.
  const std::vector<Case> cases = {
      {{2048, 1536}, false, 2}, {{1280, 720}, false, 1}, {{640, 480}, true, 2}, {{0, 0}, false, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(QORCamera::ScaleFor(c.screen, c.retina), c.scale) << c.screen.x;
  EXPECT_FLOAT_EQ(Engine::Vec2(2048, 1536).x / QORCamera::ScaleFor({2048, 1536}, false), 1024);
}

TEST(PixelCameraTest, EachAnchorStandsAtItsPointOfTheView) {
  const Engine::Vec2 r(1000, 600);
  // The origin is the lower left corner, so upper anchors have y = 600 and middle ones 300. The
  // value 12 lies outside the enumeration and falls back to the origin.
  const std::vector<std::pair<Anchor, Engine::Vec2>> points = {
      {Anchor::UpperLeft, {0, 600}},      {Anchor::UpperCenter, {500, 600}},
      {Anchor::UpperRight, {1000, 600}},  {Anchor::MiddleLeft, {0, 300}},
      {Anchor::MiddleCenter, {500, 300}}, {Anchor::MiddleRight, {1000, 300}},
      {Anchor::LowerLeft, {0, 0}},        {Anchor::LowerCenter, {500, 0}},
      {Anchor::LowerRight, {1000, 0}},    {static_cast<Anchor>(12), {0, 0}}};
  for (const auto& [anchor, point] : points) EXPECT_EQ(AnchorPoint(anchor, r), point);
}

}  // namespace
}  // namespace Games::Shared
