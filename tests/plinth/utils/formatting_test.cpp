/*
 * Runs the text, price and number helpers over literal inputs and compares each result with a
 * literal. The tests share no state, so a row can be added or dropped on its own. Many inputs sit
 * where rounding, a sign or an absent part changes the form of the result.
 */
#include <gtest/gtest.h>

#include "plinth/analytics/analytic_signal.h"
#include "plinth/utils/common_utils.h"
#include "plinth/utils/formatting_tools.h"
#include "plinth/utils/tokens_tween.h"

namespace Plinth::Utils {
namespace {

TEST(FormattingTest, FormatsCoins) {
  using enum CoinFormat;
  using enum DecimalAmount;
  // The unit is chosen before rounding, so 999,999 is 999.999K and becomes 1000K, not 1M. Halves
  // round up: 1.25 gives 1.3, and 1.15 gives 1.2 although its nearest double lies just below the
  // half.
  const std::tuple<std::int64_t, CoinFormat, DecimalAmount, const char*> cases[] = {
      {0, Plain, Single, "0"},
      {-1'234, Commas, Single, "-1,234"},
      {999, M_K_C, Single, "999"},
      {1'250, M_K_C, Single, "1.3K"},
      {999'999, M_K_C, Single, "1000K"},
      {1'150'000, M_K_C, Single, "1.2M"},
      {1'234'567, M_K_C, Double, "1.23M"},
      {1'500'000, M_K_C, DoubleZero, "1.5M"},
      {2'000'000'000'000, B_M_K_C, Single, "2000B"},
      {2'500'000'000'000, T_B_M_K_C, Single, "2.5T"},
      {9'999, TenT_TenB_TenM_TenK_C, Single, "9,999"},
      {9'999'999, TenT_TenB_TenM_TenK_C, Single, "10000K"},
      {2'000'000'000, B_M, DoubleZero, "2.00B"},
      {999'999, B_M, DoubleZero, "999,999"},
      {9'999, PlainOver10K, Single, "9999"},
      {10'000, PlainOver10K, Single, "10,000"},
      {-20'000, PlainOver10K, Single, "-20000"},
      {999'999, CommaOver10KWithMillionsShortHand, Double, "999,999"},
      {2'500'000, CommaOver10KWithMillionsShortHand, Double, "2.5M"},
  };
  for (const auto& [amount, format, decimals, text] : cases) {
    EXPECT_EQ(FormattingTools::FormatCoins(amount, format, decimals), text);
  }
}

TEST(FormattingTest, FormatsOrdinals) {
  // std::stoi stops at the first letter, so the expected text also serves as the input.
  for (const std::string text : {"0", "1st", "2nd", "3rd", "4th", "11th", "13th", "21st", "112th"}) {
    EXPECT_EQ(FormattingTools::IntToOrdinal(std::stoi(text)), text);
  }
}

TEST(FormattingTest, ChecksAddressesWithoutStalling) {
  for (const char* good : {"a.b+c@mail.example.org", "\"a b\"@x.io", "zoë@münchen.de."}) {
    EXPECT_TRUE(EmailValidator::CheckEmail(good)) << good;
  }
  // The last character spoils 120 good labels, so a matcher that backtracks would retry a huge
  // number of splits before it gave up.
  std::string manyLabels = "a@";
  for (int i = 0; i < 120; ++i) manyLabels += "a.";
  for (const std::string& bad :
       std::vector<std::string>{"A@x.io", "a@x", "a..b@x.io", "a@-x.io", "a@x.i0", "a@x.io\n", "\xff@x.io",
                                manyLabels + "!", "\"" + std::string(240, ' ')}) {
    EXPECT_FALSE(EmailValidator::CheckEmail(bad)) << bad;
  }
}

TEST(FormattingTest, ConvertsTimesPricesAndEntries) {
  using namespace CommonUtils;
  EXPECT_EQ(TotalSecondsFromSpan(Core::TimeSpan::FromSeconds(2.5)), 2);
  EXPECT_EQ(TotalSeconds(Core::DateTime::UnixEpoch().AddSeconds(2.9)), 2);
  // Trailing letters spoil the whole number; a prefix parse such as std::stoi would give 12.
  EXPECT_EQ(LongFromString("12a"), 0);
  EXPECT_EQ(GetPriceForProduct(1234.5), "$1,234.50");
  EXPECT_EQ(GetPriceForProduct(-2), "($2.00)");
  const Core::Value entries = Core::Value::Map({{"count", 3}});
  EXPECT_EQ(GetValueOrDefault<std::int32_t>(entries, "count"), 3);
  // The entry holds a 32-bit 3, and asking for another width gives the default instead of
  // converting it.
  EXPECT_EQ(GetValueOrDefault<std::int64_t>(entries, "count"), 0);
  // A third of the way from 1000 to 0 is 666.67, which is rounded and not cut.
  EXPECT_EQ(TokensTween::TokenLerp(1000, 0, 1 / 3.0f), 667);
}

TEST(FormattingTest, NamesAnalyticsEventsWithoutTheirAbsentParts) {
  using Analytics::AnalyticSignal;
  // An absent part loses its dash too, while the empty one below keeps it.
  EXPECT_EQ(AnalyticSignal::Build("BONUS", "REWARD", std::nullopt, {"a", "b"}).ToString(),
            "BONUS-REWARD [[data0, a];[data1, b] ]");
  EXPECT_EQ(AnalyticSignal::Build("BONUS", "REWARD", "").GetUniqueId(), "BONUS-REWARD-");
}

}  // namespace
}  // namespace Plinth::Utils
