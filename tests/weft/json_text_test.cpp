/*
 * Checks JSON at the level of text and untyped values. Reading is covered in three groups: the
 * kind a number gets, the flaws that are tolerated, and the input that throws. Writing is checked
 * for compact ASCII output, and the last test covers the unescaping and indenting helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "weft/json/json_parser.h"

namespace Weft::SDK::Utils::Json {
namespace {

using Core::Value;

TEST(JsonReaderTest, TypesNumbers) {
  // 9223372036854775808 is 2 to the power of 63, one too many for Int64, so it becomes a Double.
  // Unreadable numbers give 0 and do not throw.
  const std::tuple<const char*, Value::Kind, Value> cases[] = {
      {"12", Value::Kind::Int64, 12},
      {"-0.5", Value::Kind::Double, -0.5},
      {"1.5e3", Value::Kind::Decimal, 1500},
      {"1e5", Value::Kind::Double, 100000},
      {"1E+20", Value::Kind::Double, 1e20},
      {"1.5E+40", Value::Kind::Double, 1.5e40},
      {"1.5E-40", Value::Kind::Double, 1.5e-40},
      {"9223372036854775808", Value::Kind::Double, 0x1p63},
      {"12x", Value::Kind::Int64, 0},
      {"-inf", Value::Kind::Int64, 0},
      {"1.2.3", Value::Kind::Double, 0},
  };
  for (const auto& [text, kind, expected] : cases) {
    // The kind is checked apart from the value because equality crosses kinds: the Decimal read
    // from "1.5e3" equals the integer 1500.
    EXPECT_EQ(JsonParser::Deserialize(text).GetKind(), kind) << text;
    EXPECT_EQ(JsonParser::Deserialize(text), expected) << text;
  }
}

TEST(JsonReaderTest, ForgivesWhatItCan) {
  // A repeated key keeps its first place but takes the last value. An object without its colon
  // turns into null and the list goes on after it. Half a surrogate pair becomes U+FFFD.
  const std::pair<const char*, const char*> cases[] = {
      {" \n", "null"},
      {R"({"a":1,"b":true,"a":2} trailing)", R"({"a":2,"b":true})"},
      {"[,1,,null,]", "[1,null]"},
      {R"([{"a" 1, 2])", "[null,1,2]"},
      {"[1, word]", "null"},
      {R"("a\xb\/\u00E9\ud83d\ude00)", R"("ab/\u00e9\ud83d\ude00")"},
      {R"("\ud83dz\)", R"("\ufffdz")"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(JsonParser::Serialize(JsonParser::Deserialize(text)), expected) << text;
  }
}

TEST(JsonReaderTest, FailsOnWhatItCannotFinish) {
  // Nesting this deep has to end in an exception, not in an exhausted stack.
  const std::string deep(100'000, '[');
  for (const char* text : {"", R"({"a":1)", "[1,", "[1:2]", R"("\u12)", R"("\u12g4")", deep.c_str()}) {
    EXPECT_THROW(JsonParser::Deserialize(text), Core::ConversionError) << std::string(text).substr(0, 20);
  }
  EXPECT_TRUE(JsonParser::Deserialize("[1,", {.CutShortIsNull = true}).IsNull());
}

TEST(JsonWriterTest, WritesCompactAscii) {
  // A null entry is written but an unset Value() is left out. The decimal becomes a string, which
  // keeps its final zero.
  const Value values = Value::Array({"\"\\/\t\x7f", 1e20, 2.0, 0.1f, Core::Decimal::Parse("1.50"),
                                     Value::Map({{"none", Value::Null()}, {"gone", Value()}})});
  EXPECT_EQ(JsonParser::Serialize(values), R"(["\"\\/\t\u007f",1E+20,2,0.1,"1.50",{"none":null}])");
  const Value unreadable = Value::Array({std::numeric_limits<double>::infinity(), std::nan(""), -1e308 * 10});
  EXPECT_EQ(JsonParser::Serialize(unreadable), "[null,null,null]") << "what no reader takes is not written";
}

TEST(JsonUtilitiesTest, UnescapesAndIndents) {
  EXPECT_EQ(StringParser::ParseJson(R"("a\n\"\u00e9\q")"), "\"a\n\"é\"");
  // The indented form is for reading by people: True has a capital and strings in lists lose their
  // quotes, so it cannot be parsed back.
  EXPECT_EQ(JsonFormatter::FormatJson(JsonParser::Deserialize(R"({"a":{"b":true},"c":["x",2]})")), R"({
    "a": {
        "b": True
    },
    "c": [
      x,
      2
    ]
}
)");
}

}  // namespace
}  // namespace Weft::SDK::Utils::Json
