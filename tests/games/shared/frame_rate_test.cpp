#include <gtest/gtest.h>

#include "games/shared/frame_rate.h"

namespace Games::Shared {
namespace {

TEST(FrameRateTest, APeriodsAverageRateIsShownWithTwoDecimalsInItsColour) {
  FrameRateMeter meter;
  meter.timeleft = meter.updateInterval;
  std::optional<FrameRateReading> reading;
  for (int frame = 0; frame < 30; ++frame) {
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
  EXPECT_EQ(FrameRateMeter::Reading(10).color, yellow);
  EXPECT_EQ(FrameRateMeter::Reading(8).color, Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(meter.Tick(0.5f, 0)->text, "0.00 FPS");
}

}  // namespace
}  // namespace Games::Shared
