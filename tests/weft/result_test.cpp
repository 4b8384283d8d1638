/*
 * Checks what WeftBaseResult makes of a reply: its code, error, data, metadata and server time. In
 * the envelope "data" and "meta" are strings that themselves contain JSON, so each can fail on its
 * own. The tests fix the fallback for each failure, since callers get values and not exceptions.
 */
#include "weft/result.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace Weft::SDK {
namespace {

TEST(ResultTest, FallsBackWhateverTheBody) {
  // The last body is valid JSON with wrong contents: a code that is text, data that is not a
  // string, and a meta string that breaks off.
  for (const char* body : {"", "<html>", "[1]", R"({"code":)", R"({"code":"x","data":{},"meta":"{"})"}) {
    SCOPED_TRACE(body);
    const WeftBaseResult result{{502, body}};
    EXPECT_EQ(result.WeftError().ToString(),
              R"({"code":0,"message":"The response is not a valid error JSON"})");
    // Without a usable code in the body the HTTP status takes its place.
    EXPECT_EQ(result.getWeftCode(), 502);
    EXPECT_EQ(result.getWeftDataJson(), "{}");
    EXPECT_EQ(result.getMetadata(), Core::Value::Map());
    EXPECT_FALSE(result.getServerTimeUtc());
  }
}

TEST(ResultTest, ReadsTheEnvelope) {
  // 4294967296 is 2 to the power of 32. It fits the 64-bit getWeftCode, but the error's code falls
  // back to 0.
  const WeftBaseResult result{{200, R"({"code":4294967296,"data":"[1]","meta":"{\"page\":2}"})"}};
  EXPECT_EQ(result.getWeftCode(), 4294967296);
  EXPECT_EQ(result.WeftError().code, 0);
  EXPECT_EQ(result.getWeftDataJson(), "[1]");
  EXPECT_EQ(result.getMetadata()["page"], 2);
  // Metadata that parses but is no object gives null, whereas unreadable metadata gives an empty
  // map.
  for (const char* meta : {"[]", "5", "null"}) {
    SCOPED_TRACE(meta);
    const std::string body = std::string(R"({"meta":")") + meta + R"("})";
    const WeftBaseResult withMeta{{200, body}};
    EXPECT_TRUE(withMeta.getMetadata().IsNull());
  }
}

TEST(ResultTest, TakesTheServerTimeInOneFormOnly) {
  const char* header = "2024-03-05T14:07:09.250Z";
  // A time in the metadata wins over the header. Metadata with an unusable time, or that is no
  // object, also hides a good header. The header needs its milliseconds and a final Z.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"{}", header, "2024-03-05T14:07:09.25Z"},
      {R"({"meta":"{\"serverTimeUtc\":\"2025-01-01T00:00:00.000Z\"}"})", header, "2025-01-01T00:00:00Z"},
      {R"({"meta":"{\"serverTimeUtc\":5}"})", header, "none"},
      {R"({"meta":"[]"})", header, "none"},
      {"{}", "2024-03-05T14:07:09.250+00:00", "none"},
      {"{}", "2024-03-05T14:07:09Z", "none"},
  };
  for (const auto& [body, serverTime, expected] : cases) {
    const auto time = WeftBaseResult{{200, body, serverTime}}.getServerTimeUtc();
    EXPECT_EQ(time ? time->ToIso8601() : "none", expected) << body;
  }
}

}  // namespace
}  // namespace Weft::SDK
