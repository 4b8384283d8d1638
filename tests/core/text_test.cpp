/*
 * Pins down the text helpers with small tables of input and expected output: number formats, item
 * filling, splitting, parsing, URL and UTF-8 coding, versions, patterns and colour tags. Most rows
 * are edge cases, where rounding, signs, empty results or malformed input could go either way.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/pattern.h"
#include "core/value.h"
#include "core/version.h"

namespace Core {
namespace {

using Texts = std::vector<std::string>;

TEST(FormatTest, FormatsReals) {
  // Rounding goes by the decimal digits and takes halves away from zero: 1.15 gives 1.2 although
  // its binary value lies slightly below. A negative number that rounds to zero loses its sign, as
  // -0.04 does.
  const std::tuple<double, const char*, const char*> cases[] = {
      {1.15, "#.#M", "1.2M"},     {1.25, "#.#K", "1.3K"},
      {999.999, "#.#K", "1000K"}, {1.5, "#.00M", "1.50M"},
      {0.5, "#.##", ".5"},        {0.04, "##0.#", "0"},
      {-0.04, "0.0", "0.0"},      {-1234.567, "N", "-1,234.57"},
      {0.256, "0%", "26%"},       {0.005, "F2", "0.01"},
      {1e20, "", "1E+20"},        {0.00001, "R", "1E-05"},
      {0.0001, "", "0.0001"},     {1234.5, "e2", "1.23e+003"},
      {1234.5, "G2", "1.2E+03"},  {123456789012345.0, "", "123456789012345"},
  };
  for (const auto& [value, format, expected] : cases) EXPECT_EQ(FormatNumber(value, format), expected);
}

TEST(FormatTest, FormatsIntegers) {
  // "#" draws nothing for a zero, so "#,#" turns 0 into empty text. Each comma right before the
  // point divides by a thousand: two of them make 2,500,000 into 2.5. Sections after semicolons
  // serve negative numbers, then zero.
  const std::tuple<std::int64_t, const char*, const char*> cases[] = {
      {0, "#,#", ""},
      {0, "#,0", "0"},
      {-1500, "#,#", "-1,500"},
      {INT64_MIN, "n0", "-9,223,372,036,854,775,808"},
      {2'500'000, "#,0,,.#M", "2.5M"},
      {-7, "D3", "-007"},
      {7, "00", "07"},
      {255, "x4", "00ff"},
      {-5, "0;(0);none", "(5)"},
      {0, "0;(0);none", "none"},
      {12345, "'#'0-00", "#123-45"},
  };
  for (const auto& [value, format, expected] : cases) EXPECT_EQ(FormatNumber(value, format), expected);
}

// Pictures read once are kept: a format used again after many others, and one that differs only in its last
// section, each draw by their own picture.
TEST(FormatTest, KeepsEachPictureApart) {
  for (int round = 0; round < 2; ++round) {
    for (int places = 0; places < 24; ++places) {
      const std::string format = "0." + std::string(places, '0');
      EXPECT_EQ(FormatNumber(2, format), places == 0 ? "2" : "2." + std::string(places, '0'));
    }
    EXPECT_EQ(FormatNumber(0, "0;(0);none"), "none");
    EXPECT_EQ(FormatNumber(0, "0;(0);nil"), "nil");
    EXPECT_EQ(FormatNumber(-3, "0;[0]"), "[3]");
  }
}

TEST(FormatTest, FillsInItems) {
  // Width counts characters, not bytes, so the two-byte é gets three spaces; a negative width pads
  // on the right. Doubled braces stand for one, and null fills in as empty text.
  EXPECT_EQ(Format("{1,4}|{0,-6:n0}|{{{2:X}}}|{3}|{4}", 1000, "é", -1, true, Value::Null()),
            "   é|1,000 |{FFFFFFFF}|True|");
  for (const char* format : {"{1}", "{0", "0}", "{x}", "{0:Q}", "{0,2000000000}"}) {
    EXPECT_THROW(Format(format, 1), ConversionError) << format;
  }
}

TEST(TextTest, SplitsTrimsAndReplaces) {
  EXPECT_EQ(Split("a,,b,", ','), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(Split("a--b--", "--", EmptyParts::Drop), (Texts{"a", "b"}));
  EXPECT_EQ(Trim(" \t\n"), "");
  // Replaced text is not searched again, or "a" to "aa" would have no end.
  EXPECT_EQ(Replace("aXa", "a", "aa"), "aaXaa");
  EXPECT_EQ(Join(std::vector{1, 2}, ", "), "1, 2");
}

TEST(TextTest, ParsesWholeNumbersOnly) {
  // The last text is one more than the largest 32-bit integer.
  for (const char* text : {"", "+-1", "1x", "1 2", "2147483648"}) EXPECT_FALSE(TryParseInt32(text)) << text;
  EXPECT_EQ(ParseDouble(" +1.5e2"), 150);
}

TEST(TextTest, EscapesUrls) {
  EXPECT_EQ(EscapeUrl("a b/é~"), "a%20b%2F%C3%A9~");
  // A plus stays a plus, and escapes without two hex digits are kept as they are.
  EXPECT_EQ(UnescapeUrl("%C3%a9+%zz%4"), "é+%zz%4");
}

TEST(TextTest, ReplacesMalformedUtf8) {
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé€😀")), "aé€😀");
  // Each broken sequence becomes one U+FFFD: a cut-off one, a surrogate, an overlong one and a
  // lone lead byte. The z after the first is not swallowed.
  EXPECT_EQ(DecodeUtf8("\xe2\x82z\xed\xa0\x80\xe0\x80\x80\xf0"), U"\uFFFDz\uFFFD\uFFFD\uFFFD");
}

TEST(VersionTest, ComparesByComponent) {
  EXPECT_TRUE(Version::Parse("1.10") > Version::Parse("1.9.9"));
  EXPECT_EQ(Version::Parse("1.2.0").ToString(), "1.2.0");
  for (const char* text : {"1", "1.x", "1.-2", "1.2.3.4.5"}) EXPECT_FALSE(Version::TryParse(text)) << text;
}

TEST(PatternTest, FindsAndReplaces) {
  const Pattern pair(R"((\w+)=(\d+)?)");
  // The stray byte does not stop the search, and a group that took no part is empty.
  EXPECT_EQ(pair.Find("\xff key=").value().Groups, (Texts{"key=", "key", ""}));
  EXPECT_EQ(pair.Replace("a=1, b=2", "$2$$$1"), "1$a, 2$b");
  // The empty matches fall before and after é, not between its two bytes.
  EXPECT_EQ(Pattern("x*").Replace("é", "-"), "-é-");
  EXPECT_EQ(Pattern(", *").Split("a, b,"), (Texts{"a", "b", ""}));
}

TEST(PatternTest, FailsInsteadOfStalling) {
  EXPECT_THROW(Pattern("("), PatternError);
  // Nested repeats can split eighty letters in a vast number of ways, so the match has to give up
  // with an error.
  EXPECT_THROW(Pattern("^(a|aa)+$").IsMatch(std::string(80, 'a') + "b"), PatternError);
}

TEST(Text, ColourTagsComeOffAndOtherMarkupStays) {
  EXPECT_EQ(WithoutColourTags("<color=yellow>No sound</color> for <b>ID</b> 3 < 4"),
            "No sound for <b>ID</b> 3 < 4");
  EXPECT_EQ(WithoutColourTags("<color=red>unclosed"), "unclosed");
  EXPECT_EQ(WithoutColourTags("a <color=green"), "a <color=green");
}

}  // namespace
}  // namespace Core
