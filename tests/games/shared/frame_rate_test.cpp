/*
 * Checks the frame-rate meter with scripted frame times, and then the component that draws its
 * reading on the screen.
 */
#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "games/shared/frame_rate.h"
#include "support/engine/scene_test.h"

namespace Games::Shared {
namespace {

TEST(FrameRateTest, APeriodsAverageRateIsShownWithTwoDecimalsInItsColour) {
  FrameRateMeter meter;
  meter.timeleft = meter.updateInterval;
  std::optional<FrameRateReading> reading;
  for (int frame = 0; frame < 30; ++frame) {
    // Thirty frames of 1/60 second fill the half-second period. The check stands before Tick, so
    // it proves the first 29 frames give no reading and leaves the thirtieth to the assertion
    // below.
    EXPECT_FALSE(reading);
    reading = meter.Tick(1.0f / 60, 1);
  }
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->text, "60.00 FPS");
  EXPECT_EQ(reading->color, Engine::Color(0, 1, 0, 1));
  EXPECT_EQ(meter.frames, 0);
  EXPECT_FLOAT_EQ(meter.timeleft, 0.5f);

  const Engine::Color yellow(1, 0.92156863f, 0.015686275f, 1);
  EXPECT_EQ(FrameRateMeter::Reading(25).color, yellow);
  // 10 is still yellow, while 8 is red.
  EXPECT_EQ(FrameRateMeter::Reading(10).color, yellow);
  EXPECT_EQ(FrameRateMeter::Reading(8).color, Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(meter.Tick(0.5f, 0)->text, "0.00 FPS");
}

class GuiFrameRate : public Testing::SceneTest {};

TEST_F(GuiFrameRate, DrawsNothingUntilThePeriodEndsAndThenTheReadingAtTheRightEdge) {
  scene.CreateNode("Fps").Add<OnGuiFps>();
  // Two steps fall short of the half-second period; the 0.6 seconds below run past it.
  Step(2);
  EXPECT_THAT(Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("FPS"))));
  StepSeconds(0.6);
  EXPECT_THAT(Texts(), ::testing::Contains(::testing::EndsWith(" FPS")));
}

}  // namespace
}  // namespace Games::Shared
