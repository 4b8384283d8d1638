/*
 * Checks how a tumbling configuration keeps its named animation sets, by adding, duplicating and
 * deleting them on one config and looking them up by name and reel.
 */
#include <gtest/gtest.h>

#include "slots/tumbling/tumbling_config.h"

namespace Qor::Slots::Reels::Tumbling {
namespace {

TEST(TumblingTimingTest, SetsAreAddedOnceDuplicatedWithTheirCurvesAndDeletedByIdentity) {
  TumblingReelsConfig config;
  config.NumberOfReels = 3;
  config.AddNewAnimation("REGULAR");
  // Adding a name twice is no error: the list keeps one set, with an entry for each of the 3
  // reels.
  config.AddNewAnimation("REGULAR");
  ASSERT_EQ(config.GetAnimations().size(), 1u);
  ASSERT_EQ(config.GetAnimations()[0].reels.size(), 3u);
  EXPECT_EQ(config.GetReelConfig("REGULAR", 2).reelFallDelaySeconds, 1);

  TumblingReelAnimConfig& first = config.GetAnimations()[0].reels[0];
  first.symbolFallDelayMultiplier = 0.25f;
  first.stopCurve = Engine::Curve::Linear(0, 0.5f, 1, 0);
  // The copy's name is the original's with a 1 added, REGULAR1.
  config.Duplicate(config.GetAnimations()[0]);
  ASSERT_EQ(config.GetAnimations().size(), 2u);
  const TumblingReelAnimConfig& copied = config.GetReelConfig("REGULAR1", 0);
  EXPECT_EQ(copied.symbolFallDelayMultiplier, 0.25f);
  EXPECT_FLOAT_EQ(copied.stopCurve.Evaluate(0), 0.5f);

  // The copy is its own: a change to the original leaves it as it was.
  first.stopCurve = Engine::Curve::Linear(0, 2, 1, 0);
  EXPECT_FLOAT_EQ(config.GetReelConfig("REGULAR1", 0).stopCurve.Evaluate(0), 0.5f);

  // An equal copy is not the stored set, so deleting by it removes nothing; passing the stored
  // element itself does.
  const TumblingReelsAnimConfig lookalike = config.GetAnimations()[0];
  config.DeleteAnimation(lookalike);
  EXPECT_EQ(config.GetAnimations().size(), 2u);
  config.DeleteAnimation(config.GetAnimations()[0]);
  ASSERT_EQ(config.GetAnimations().size(), 1u);
  EXPECT_EQ(config.GetAnimations()[0].name, "REGULAR1");
  EXPECT_THROW(config.GetReelConfig("REGULAR", 0), std::invalid_argument);
}

}  // namespace
}  // namespace Qor::Slots::Reels::Tumbling
