/*
 * Checks easing curves against worked values and drives tweens by hand, passing seconds to Update.
 * An ease turns a percent into a weight that may leave the range from 0 to 1, and a tween applies
 * the weight between its two ends. While it runs, an update reports the value, and the one that
 * passes the duration also reports the time left over.
 */
#include "plinth/between/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/runtime.h"

namespace Between {
namespace {

using Runtime::FloatTween;

TEST(EaseTest, FamiliesFollowTheirFormulas) {
  // InOut is the in curve at half size up to 0.5 and the out curve after it: Quad at 0.25 gives
  // 0.5 * 0.5 / 2 = 0.125. Quad in at 2 gives 4, so percent is not clamped.
  const struct {
    EaseFunc ease;
    float percent;
    float expected;
  } cases[] = {
      {Ease::Quad().InFunc(), 0.5f, 0.25f},
      {Ease::Quad().OutFunc(), 0.5f, 0.75f},
      {Ease::Quad().InOutFunc(), 0.25f, 0.125f},
      {Ease::Quad().InOutFunc(), 0.75f, 0.875f},
      {Ease::Quad().InFunc(), 2, 4},
      {Ease::Cubic().OutFunc(), 0.5f, 0.875f},
      {Ease::Quart().InFunc(), 0.5f, 0.0625f},
      {Ease::Quint().InFunc(), 0.5f, 0.03125f},
      {Ease::Sine().OutFunc(), 1 / 3.f, 0.5f},
      {Ease::Circ().OutFunc(), 0.4f, 0.8f},
      {Ease::Expo().OutFunc(), 0, 0.0009765625f},
      {Ease::Expo().InFunc(), 1, 0.9990234375f},
      {Ease::Expo().InOutFunc(), 0.25f, 0.484375f},
      {Ease::Back().InFunc(), 0.5f, -0.0876975f},
      {Ease::Elastic().OutFunc(), 0.5f, 1.015625f},
      {Ease::Elastic().InFunc(), 0, -0.00048828125f},
      {Ease::Bounce().OutFunc(), 0.5f, 0.765625f},
      {Ease::Bounce().OutFunc(), 1, 1},
  };
  for (const auto& each : cases) {
    // This needs each to be a reference, as its address minus the start of the array is the row.
    EXPECT_FLOAT_EQ(each.ease(each.percent), each.expected) << "row " << &each - cases;
  }
}

TEST(EaseTest, AFamilyNeedsAnInOrAnOutCurve) {
  EXPECT_THROW(Ease::Generic::Create(nullptr, nullptr, Ease::Linear), std::invalid_argument);
  // The missing in curve is the out curve mirrored, 1 - out(1 - p), so 0.5 gives 1 - 0.25 = 0.75.
  // InOut is the curve passed in, not one built from the halves.
  const auto family = Ease::Generic::CreateFromOut([](float p) { return p * p; }, Ease::Linear);
  EXPECT_EQ(family->In(0.5f), 0.75f);
  EXPECT_EQ(family->InOut(0.25f), 0.25f);
}

class TweenTest : public testing::Test {
 protected:
  Core::Runtime runtime;
};

TEST_F(TweenTest, ReportsEachValueAndThenTheOvershoot) {
  FloatTween tween(0, 10, 2);
  std::vector<float> seen;
  tween.ValueUpdated.Add(&tween, [&](float value) { seen.push_back(value); });
  // Negated to stand apart from the values. The third update reaches 2.5 of 2 seconds, giving 10
  // and then -0.5, and the fourth adds nothing.
  tween.Completed.Add(&tween, [&](float unused) { seen.push_back(-unused); });
  for (const float seconds : {0.5f, 1.f, 1.f, 1.f}) tween.Update(seconds);
  EXPECT_THAT(seen, testing::ElementsAre(2.5f, 7.5f, 10, -0.5f));
  EXPECT_FALSE(tween.Running());

  seen.clear();
  // Starting a finished tween does not rewind it, so the next 0.25 seconds are all overshoot.
  tween.Start();
  tween.Update(0.25f);
  EXPECT_THAT(seen, testing::ElementsAre(10, -0.25f));
}

TEST_F(TweenTest, RewindsWithoutJumping) {
  FloatTween tween(0, 10, 2);
  tween.Update(1);
  // The current value 5 becomes the new start and the full 2 seconds run again: 5 + 20 / 2 = 15.
  tween.Reset(25);
  tween.Update(1);
  EXPECT_EQ(tween.Value(), 15);
  tween.Reverse();
  EXPECT_EQ(tween.Value(), 15);
  tween.Update(0.5f);
  EXPECT_EQ(tween.Value(), 20);
  EXPECT_EQ(tween.ToString(), "Ease.Linear.\nEngine.LerpUnclamped.\nTween 25 -> 5 in 2s. _elapsed 0.5s");
}

TEST_F(TweenTest, TypedTweensInterpolateInTheirOwnWay) {
  Runtime::IntTween down(10, 0, 1);
  down.Update(0.55f);
  EXPECT_EQ(down.Value(), 4);

  Runtime::Vector2Tween overshooting({0, 0}, {10, 0}, 1, Ease::Back().OutFunc());
  overshooting.Update(0.58f);
  EXPECT_NEAR(overshooting.Value().x, 11, 0.01);

  // A negated quaternion is the same rotation, so the tween must flip the sign to take the short
  // way through 45 degrees.
  Runtime::QuaternionTween turn(Engine::Quat(), -Engine::FromEuler({0, 0, 90}), 1);
  turn.Update(0.5f);
  EXPECT_NEAR(Engine::ToEuler(turn.Value()).z, 45, 0.01);

  Runtime::TimerTween instant(0);
  instant.Update(0);
  EXPECT_FALSE(instant.Running());
}

}  // namespace
}  // namespace Between
