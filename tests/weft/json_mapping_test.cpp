/*
 * Checks how described types map to and from JSON. Most cases read a text into a Parcel or
 * MarkedSettings and compare the whole text written back, so that one comparison covers reading,
 * omission, naming and order. Other cases separate input that throws from input that is logged and
 * skipped. Files and the background parser are checked last, the latter by stepping the runtime
 * until its callback has run.
 */
#include <gtest/gtest.h>

#include "support/runtime_test.h"
#include "support/temp_folder.h"
#include "weft/json/async_json_parser.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK::Utils::Json {
namespace {

using JsonHelpers::AutoDeserialize;
using JsonHelpers::Serialize;

// Gold skips a number, so a value written by its position instead of its number would show: "gOLD"
// is read whatever its case and must come back as 3, not 2.
CORE_ENUM(ParcelTier, Bronze, Silver, Gold = 3);

struct Parcel {
  static void Describe(Core::TypeTable<Parcel>& type) {
    // Described names get a small first letter in JSON, so ItemCount becomes "itemCount", and
    // reading is strict about it: "ItemCount" in a text counts as unknown. A name given by
    // JsonPropertyAttribute, such as "@at", is used as it stands.
    type.Attribute(JsonSerializationAttribute())
        .Field("ItemCount", &Parcel::ItemCount)
        .Field("Limit", &Parcel::Limit)
        .Field("_id", &Parcel::_id, OmitWhenEmpty())
        .Field("Tier", &Parcel::Tier)
        .Field("Sent", &Parcel::Sent, JsonPropertyAttribute{"@at"}, JsonIsoDateTimeConverterAttribute())
        .Field("Opened", &Parcel::Opened)
        .Field("Inner", &Parcel::Inner)
        .Field("Parts", &Parcel::Parts, OmitWhenEmpty())
        .Field("ByName", &Parcel::ByName)
        .Field("Extra", &Parcel::Extra);
  }

  // The 9 tells a Parcel made in code from one read by AutoDeserialize, which gives 0 when the
  // text has no usable "itemCount".
  std::int32_t ItemCount = 9;
  std::optional<std::int64_t> Limit;
  std::string _id;
  std::optional<ParcelTier> Tier;
  // Sent and Opened have the same type but different JSON forms: Sent goes through the ISO
  // converter, while Opened has none and is written as a number of ticks.
  std::optional<Core::DateTime> Sent;
  std::optional<Core::DateTime> Opened;
  // A pointer, because a Parcel cannot contain itself by value. Null leaves "inner" out of the
  // written text.
  std::shared_ptr<Parcel> Inner;
  std::vector<Parcel> Parts;
  std::optional<Core::OrderedMap<std::string, std::shared_ptr<Parcel>>> ByName;
  Core::Value Extra;
};

class IStamp {
 public:
  virtual ~IStamp() = default;
};

// An interface cannot be created by the reader, so the attribute on MarkedSettings::Stamp names
// this type as the one to make.
struct PriceStamp : Core::Object, IStamp {
  static void Describe(Core::TypeTable<PriceStamp>& type) {
    type.Attribute(JsonSerializationAttribute()).Field("Price", &PriceStamp::Price);
  }

  double Price = 0;
};

struct MarkedSettings {
  static void Describe(Core::TypeTable<MarkedSettings>& type) {
    // Each property tests one attribute. The default of 40 differs from the member's own 0, so a
    // written "40" can only have come from JsonDefaultValueAttribute.
    type.Attribute(JsonSerializationAttribute())
        .Field("Local", &MarkedSettings::Local, JsonIgnoreAttribute())
        .Field("Size", &MarkedSettings::Size, JsonEncodeAsStringAttribute(), JsonDefaultValueAttribute{40})
        .Field("Channels", &MarkedSettings::Channels, JsonDictionaryStrBoolConverterAttribute())
        .Field("Pause", &MarkedSettings::Pause, JsonTimeSpanTicksConverterAttribute())
        .Field("Stamp", &MarkedSettings::Stamp, JsonDeserializeAsTypeAttribute{&Core::TypeOf<PriceStamp>});
  }

  int Local = 1;
  int Size = 0;
  CaseInsensitiveMap<bool> Channels;
  Core::TimeSpan Pause;
  Core::Own<IStamp> Stamp;
};

using ModelMappingTest = Testing::RuntimeTest;

TEST_F(ModelMappingTest, ReadsAndWritesBack) {
  // Each pair is a text and what must be written after reading it. Unset optionals disappear,
  // while "itemCount" is written even at 0. The "@at" case moves 15:07 at +01:00 to 14:07 UTC and
  // writes seven decimals. The epoch comes out as 621355968000000000, the count of 100-nanosecond
  // ticks from the year 1 to 1970. In "byName" the entry "b" is dropped because 5 is no Parcel,
  // and "a" stays.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ItemCount":1,"unknown":2})", R"({"itemCount":0})"},
      {R"({"itemCount":"7","limit":0,"_id":12})", R"({"itemCount":7,"limit":0,"_id":"12"})"},
      {R"({"itemCount":2.5,"limit":null,"tier":"gOLD"})", R"({"itemCount":2,"tier":3})"},
      {R"({"@at":"2024-03-05T15:07:09.5+01:00"})", R"({"itemCount":0,"@at":"2024-03-05T14:07:09.5000000Z"})"},
      {R"({"opened":"1970-01-01T00:00:00Z"})", R"({"itemCount":0,"opened":621355968000000000})"},
      {R"({"inner":{"parts":[{"tier":1}]}})",
       R"({"itemCount":0,"inner":{"itemCount":0,"parts":[{"itemCount":0,"tier":1}]}})"},
      {R"({"byName":{"a":{},"b":5}})", R"({"itemCount":0,"byName":{"a":{"itemCount":0}}})"},
      {R"({"extra":{"any":[null,1.5]}})", R"({"itemCount":0,"extra":{"any":[null,1.5]}})"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Serialize(AutoDeserialize<Parcel>(text)), expected);
  // A date that cannot be read still sets the property, to tick 0, so callers cannot take a
  // present Sent as proof of a valid date.
  EXPECT_EQ(AutoDeserialize<Parcel>(R"({"@at":"soon"})").Sent.value().Ticks(), 0);
}

TEST_F(ModelMappingTest, FailsOnWhatCannotBeConverted) {
  // 2147483648 is one more than a 32-bit integer holds, and it throws instead of wrapping. An
  // unknown enum name throws too, unlike the boolean for the same property in the next test.
  for (const char* text :
       {"", "null", "[]", "7", R"({"itemCount":2147483648})", R"({"parts":"x"})", R"({"parts":[1]})",
        R"({"inner":[]})", R"({"tier":"Tin"})", R"({"opened":1.5})", R"({"byName":[]})"}) {
    EXPECT_THROW(AutoDeserialize<Parcel>(text), Core::ConversionError) << text;
  }
}

TEST_F(ModelMappingTest, SkipsWhatAPropertyCannotHold) {
  const char* text = R"({"tier":true,"inner":"x","extra":1})";
  // The two misfits stay unset and the rest of the object is still read, so "extra" survives.
  EXPECT_EQ(Serialize(AutoDeserialize<Parcel>(text)), R"({"itemCount":0,"extra":1})");
  EXPECT_TRUE(TakeError("Tier"));
  EXPECT_TRUE(TakeError("Inner"));
  // The same text throws once MisfitFails is set, so skipping is a choice of the caller.
  EXPECT_THROW(AutoDeserialize<Parcel>(text, {.MisfitFails = true}), Core::ConversionError);
}

TEST_F(ModelMappingTest, ReadsListsAndMapsAtTheTop) {
  EXPECT_EQ(Serialize(AutoDeserialize<std::vector<Parcel>>(R"([{"itemCount":1}])")), R"([{"itemCount":1}])");
  using Texts = Core::OrderedMap<std::string, std::string>;
  // Map keys are data and keep their case, so "Type" is not turned into "type" as a property name
  // would be.
  EXPECT_EQ(AutoDeserialize<Texts>(R"({"Type":"Store"})"), (Texts{{"Type", "Store"}}));
  EXPECT_TRUE(JsonHelpers::Deserialize("[1]").IsNull());
}

// So that a reading on another thread can have them logged on the main thread.
TEST_F(ModelMappingTest, WhatAReadingWouldLogCanBeKeptInstead) {
  const char* text = R"({"tier":true,"inner":"x"})";
  {
    // Errors go to this object while it lives. The braces end it before the second reading, which
    // must log as usual again.
    JsonHelpers::KeptLogLines kept;
    AutoDeserialize<Parcel>(text);
    EXPECT_THAT(kept.errors, testing::ElementsAre(testing::StartsWith("Tier"), testing::StartsWith("Inner")));
  }
  AutoDeserialize<Parcel>(text);
  EXPECT_TRUE(TakeError("Tier"));
  EXPECT_TRUE(TakeError("Inner"));
}

TEST_F(ModelMappingTest, FollowsAttributes) {
  const auto settings = AutoDeserialize<MarkedSettings>(
      R"({"local":2,"channels":{"Common":true,"Ads":0},"pause":50,"stamp":{"price":1.5}})");
  EXPECT_EQ(settings.Local, 1);
  EXPECT_TRUE(settings.Channels.at("COMMON"));
  // "size" was absent and gets its default, as a string. "Ads" comes before "Common" although it
  // was read second, so the map's order decides and not the text's. The 0 has become false, and
  // "local" is missing because it is ignored in both directions.
  EXPECT_EQ(Serialize(settings),
            R"({"size":"40","channels":{"Ads":false,"Common":true},"pause":50,"stamp":{"price":1.5}})");
}

TEST_F(ModelMappingTest, StoresInFiles) {
  const Testing::TempFolder folder;
  const auto file = folder.Path() / "parcel.json";
  JsonHelpers::SerializeToFile(Parcel(), file);
  EXPECT_EQ(JsonHelpers::ParseFile(file)["itemCount"], 9);
  // The file now holds a valid JSON array, which ParseFile still refuses: it wants an object at
  // the top.
  JsonHelpers::SerializeToFile(std::vector{1}, file);
  EXPECT_THROW(JsonHelpers::ParseFile(file), Core::ConversionError);
}

TEST_F(ModelMappingTest, BackgroundParseAlwaysCallsBack) {
  std::vector<std::optional<Parcel>> results;
  for (const char* text : {R"({"itemCount":null,"limit":4})", "{"}) {
    Core::StartRoutine(&owner,
                       AsyncJsonParser(text).Parse<Parcel>(
                           {&owner, [&](const std::optional<Parcel>& read) { results.push_back(read); }}));
    // The parse has to finish before the frames are stepped, since it is the routine's later steps
    // that hand the result to the callback.
    runtime.WaitForBackgroundWork();
    Step(2);
  }
  ASSERT_EQ(results.size(), 2u);
  // Here an explicit null leaves ItemCount at its initial 9, where a text without the property
  // gives 0 in the tests above.
  EXPECT_EQ(Serialize(results[0]), R"({"itemCount":9,"limit":4})");
  // Failure reaches the callback as an empty optional, together with a logged error, so a waiting
  // caller is not left hanging.
  EXPECT_FALSE(results[1]);
  EXPECT_TRUE(TakeError("Malformed JSON"));
}

}  // namespace
}  // namespace Weft::SDK::Utils::Json
