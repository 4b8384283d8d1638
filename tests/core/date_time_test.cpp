/*
 * Checks dates and time spans: tick counts, range limits, parsing, formatting and conversion to
 * and from local time. Parsed text is compared in its ISO 8601 form, which also shows whether a
 * zone was given. The local time tests change the process's TZ variable and put it back
 * afterwards.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Core {
namespace {

TEST(DateTimeTest, CountsTicksFromYearOne) {
  // A tick is 100 nanoseconds, so this is 62,135,596,800 seconds from the start of year 1 to 1970.
  EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTime::Max().ToString("o"), "9999-12-31T23:59:59.9999999");
  // 31 February does not exist, so the day is cut to the last of the month, 29 in a leap year.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).Day(), 29);
  EXPECT_THROW(DateTime::Max().AddDays(1e300), ConversionError);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), ConversionError);
}

TEST(DateTimeTest, Parses) {
  // Digits past the seventh decimal are cut off, an offset is subtracted to give UTC (00:07 less
  // 5:30 is 18:37 the day before), and 12 AM is hour 0. Text without a zone yields none.
  const std::pair<const char*, const char*> cases[] = {
      {"2024-03-05", "2024-03-05T00:00:00"},
      {"2024-03-05T14:07:09.123456789Z", "2024-03-05T14:07:09.1234567Z"},
      {"2024-03-05 00:07+05:30", "2024-03-04T18:37:00Z"},
      {"3/5/2024 12:07:09 AM", "2024-03-05T00:07:09"},
      {"Tue, 05 Mar 2024 14:07:09 GMT", "2024-03-05T14:07:09Z"},
      {"2024-03-05T14:07:09Z", "2024-03-05T14:07:09Z"},
      {"2024-03-05T14:07:09.5Z", "2024-03-05T14:07:09.5Z"},
      {" 2024-03-05T14:07:09Z ", "2024-03-05T14:07:09Z"},
      {"2024-03-05t14:07:09z", "2024-03-05T14:07:09Z"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DateTime::Parse(text).ToIso8601(), expected);
  // The year 1 entry is a valid date whose UTC time, an hour earlier, would lie before tick 0.
  for (const char* text : {"", "soon", "2023-02-29", "2024-03-05T24:00", "0001-01-01T00:00+01:00",
                           "2023-02-29T00:00:00Z", "2024-03-05T14:07:09.Z", "2024-03-05T14:07:9Z"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
}

TEST(DateTimeTest, FormatsPatterns) {
  // Quotes and the backslash make literal text, so h\h gives the hour 2 and then a letter h.
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9).ToString(R"(dddd d MMM yy 'at' h\hmm tt)"),
            "Tuesday 5 Mar 24 at 2h07 PM");
}

// Puts the process in a zone with summer time.
class LocalTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    if (const char* zone = std::getenv("TZ")) previousZone = zone;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
  }
  void TearDown() override {
    previousZone ? setenv("TZ", previousZone->c_str(), 1) : unsetenv("TZ");
    tzset();
  }

  std::optional<std::string> previousZone;
};

TEST_F(LocalTimeTest, ConvertsAcrossTheChangeToSummerTime) {
  EXPECT_EQ(DateTime::Parse("2024-03-10T06:59Z").ToLocalTime().ToIso8601(), "2024-03-10T01:59:00-05:00");
  // Clocks jump from 02:00 to 03:00 that day, so 03:00 is already at offset -4 and is 07:00 UTC.
  // One minute earlier the offset was -5.
  EXPECT_EQ(DateTime::Parse("2024-03-10T03:00").ToUniversalTime().ToIso8601(), "2024-03-10T07:00:00Z");
  // Five hours before the first tick cannot be represented, so the result stops at 0.
  EXPECT_EQ(DateTime().ToLocalTime().Ticks(), 0);
}

TEST(TimeSpanTest, ReadsAndWrites) {
  for (const char* text : {"00:00:00", "-1.02:03:04.5000000", "30.00:00:00"}) {
    EXPECT_EQ(TimeSpan::Parse(text).ToString(), text);
  }
  // A bare number counts days.
  EXPECT_EQ(TimeSpan::Parse("2").TotalHours(), 48);
  for (const char* text : {"", "-", "1.", "1:60"}) EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
  EXPECT_EQ(TimeSpan::FromSeconds(3725).ToString(R"(h\:mm\:ss)"), "1:02:05");
}

}  // namespace
}  // namespace Core
