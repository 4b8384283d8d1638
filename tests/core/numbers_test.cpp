/*
 * Checks arithmetic that must not wrap or lose digits, then the random generator. Integer helpers
 * clamp to the nearest limit or throw, Decimal computes in base ten and rejects what it cannot
 * hold, and Random repeats a fixed sequence for a given seed.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/decimal.h"
#include "core/random.h"

namespace Core {
namespace {

TEST(NumbersTest, SaturatesAndChecks) {
  // 0x1p63 is 2 to the 63rd, one more than INT64_MAX.
  EXPECT_EQ(Saturate<std::int64_t>(0x1p63), INT64_MAX);
  EXPECT_EQ(Saturate<int>(-2.9f), -2);
  EXPECT_EQ(Saturate<int>(NAN), 0);
  EXPECT_EQ(Saturate<unsigned>(-1), 0u);
  EXPECT_EQ(SaturatingMultiply(INT64_MAX, -2), INT64_MIN);
  // The true quotient is also 2 to the 63rd, so it is clamped instead of overflowing.
  EXPECT_EQ(Divide(INT64_MIN, -1), INT64_MAX);
  EXPECT_THROW(Remainder(1, 0), std::domain_error);
  const std::vector<int> items{5};
  for (const int index : {-1, 1}) EXPECT_THROW(At(items, index), std::out_of_range);
}

TEST(DecimalTest, IsExact) {
  const auto d = Decimal::Parse;
  // Sums keep the longer scale (0.30), quotients drop needless zeros (0.25), and a tie rounds to
  // the even digit (2.345 to 2.34). A value too small to hold becomes 0.
  const std::pair<Decimal, const char*> cases[] = {
      {d("0.1") + d("0.20"), "0.30"},
      {d("4.99") * 3, "14.97"},
      {d("1") - d("1.5E3"), "-1499"},
      {Decimal(2) / 3, "0.6666666666666666666666666667"},
      {d("1.00") / 4, "0.25"},
      {d("2.345").Round(2), "2.34"},
      {d("-1.5").Floor(), "-2"},
      {d("-0.5").Ceiling(), "0"},
      {Decimal(0.1), "0.1"},
      {d("1e-2000000000"), "0"},
      {d("79228162514264337593543950335"), "79228162514264337593543950335"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value.ToString(), expected);
  EXPECT_TRUE(d("1.50") == d("1.5"));
}

TEST(DecimalTest, RefusesWhatDoesNotFit) {
  // The last number is one above the largest Decimal; 1e29 is above it too.
  for (const char* text : {"", ".", "1.2.3", "1e", "--1", "1e29", "79228162514264337593543950336"}) {
    EXPECT_FALSE(Decimal::TryParse(text)) << text;
  }
  EXPECT_THROW(Decimal(1) / 0, ConversionError);
  EXPECT_THROW(Decimal(INT64_MAX) * INT64_MAX, ConversionError);
}

TEST(RandomTest, FollowsThePublishedSequence) {
  Random random(1234567);
  EXPECT_EQ(random.NextBits(), 6457827717110365317u);
  EXPECT_EQ(random.NextBits(), 3203168211198807973u);
}

TEST(RandomTest, RangesExcludeTheirSecondEnd) {
  Random random(1);
  std::set<int> upward;
  std::set<int> downward;
  // The fixed seed makes the draws repeatable, and 200 are ample to hit all three values.
  for (int i = 0; i < 200; ++i) {
    upward.insert(random.Range(-1, 2));
    downward.insert(random.Range(2, -1));
  }
  EXPECT_EQ(upward, (std::set{-1, 0, 1}));
  // With the ends reversed the first is still included and the second not: 2, 1, 0 but no -1.
  EXPECT_EQ(downward, (std::set{0, 1, 2}));
  EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace Core
