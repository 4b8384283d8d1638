/*
 * Checks small helpers on fixed inputs: coin formatting, stepping between whole numbers, and
 * reading and writing JSON.
 */
#include <gtest/gtest.h>

#include "slots/utils/formatting_tools.h"
#include "slots/utils/json.h"
#include "slots/utils/long_tween.h"

namespace Qor::Slots::Utils {
namespace {

TEST(CoinFormatTest, Formats) {
  using enum CoinFormat;
  // Zero becomes empty text in the plain formats. The unit is chosen before rounding, so
  // 999,999,999 turns into 1000M and not 1B, and without a billions unit two billion stays 2000M.
  const std::tuple<CoinFormat, std::int64_t, const char*> cases[] = {
      {Plain, 0, ""},
      {Commas, 1234567, "1,234,567"},
      {Plain, -1500, "-1,500"},
      {M_K_C, 999, "999"},
      {M_K_C, 1000, "1K"},
      {M_K_C, 1234567, "1.23M"},
      {M_K_C, 2'000'000'000, "2000M"},
      {B_M_K_C, 2'500'000'000, "2.5B"},
      {B_M_K_C, 999'999'999, "1000M"},
      {PlainOver10K, 9999, "9999"},
      {PlainOver10K, 10000, "10,000"},
      {PlainOver10K, 0, ""},
      {CommaOver10KWithMillionsShortHand, 5'000'000, "5M"},
      {CommaOver10KWithBillionsShortHand, 5'000'000, "5,000,000"},
  };
  for (const auto& [format, amount, text] : cases)
    EXPECT_EQ(FormattingTools::FormatCoins(amount, format), text);
}

TEST(LongTweenTest, CutsStepsTowardTheStart) {
  EXPECT_EQ(BetweenExtensions::LongTween::LongLerp(0, 10, 0.55f), 5);
  // The step of -5.5 is cut to -5, which gives 5; cutting the end value 4.5 instead would give 4.
  EXPECT_EQ(BetweenExtensions::LongTween::LongLerp(10, 0, 0.55f), 5);
}

struct Wager {
  static void Describe(Core::TypeTable<Wager>& type) {
    // The field is registered as TotalBet, yet the JSON key totalBet fills it.
    type.Attribute(Json::JsonSerializationAttribute()).Field("TotalBet", &Wager::TotalBet);
  }

  std::int32_t TotalBet = 0;
};

TEST(KitJsonTest, BadTextIsNullButAMisfitFails) {
  for (const char* text : {"", R"({"a": 1)", "[1, 2", "nonsense"}) {
    // Broken text gives an empty value, whereas valid JSON of the wrong shape throws, as the array
    // below does.
    EXPECT_FALSE(Json::JsonParser::Deserialize(text).HasValue()) << text;
  }
  EXPECT_EQ(Json::JsonHelpers::AutoDeserialize<Wager>(R"({"totalBet": 7})").TotalBet, 7);
  EXPECT_THROW(Json::JsonHelpers::AutoDeserialize<Wager>(R"({"totalBet": [7]})"), Core::ConversionError);
}

TEST(KitJsonTest, ReadsTheExponentsThatItWrites) {
  EXPECT_EQ(Json::JsonParser::Deserialize(Json::JsonParser::Serialize(1e-5)).ToDouble(), 1e-5);
}

}  // namespace
}  // namespace Qor::Slots::Utils
