/*
 * Covers the dynamic Value, the insertion-ordered map and the JSON reader and writer. Values are
 * built directly or parsed, then compared, converted or written back, so many expectations are
 * exact JSON text. The rules checked include sharing between copies, the difference between absent
 * and null, member order, number kinds and the nesting limit. OrderedMap is also run against a
 * plain list of pairs that serves as its model.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "core/json.h"

namespace Core {
namespace {

TEST(ValueTest, CopiesShareAndClonesDoNot) {
  const Value original = Value::Map({{"items", Value::Array({1})}});
  const Value clone = original.Clone();
  // This copy refers to the same array that original holds, so the Add shows there but not in the
  // clone.
  Value items = original["items"];
  items.Add(2);
  EXPECT_EQ(original["items"], Value::Array({1, 2}));
  EXPECT_EQ(clone["items"], Value::Array({1}));
}

TEST(ValueTest, TellsAbsentFromNullAndKeepsMemberOrder) {
  Value map;
  // The first Set turns an empty value into a map. Setting z again changes its value but keeps its
  // first place.
  map.Set("z", 1).Set("a", Value::Null()).Set("m", 2).Set("z", 3);
  EXPECT_TRUE(map["a"].IsNull());
  // Looking further into something missing yields absent again instead of an error, so a deep
  // lookup needs no check at each step.
  EXPECT_TRUE(map["missing"]["deeper"][4].IsAbsent());
  EXPECT_TRUE(map.Remove("m"));
  EXPECT_EQ(ToJson(map), R"({"z":3,"a":null})");
  EXPECT_THROW(map.Add(1), ConversionError);
}

TEST(ValueTest, CanBeReplacedByItsOwnChild) {
  // Each assignment in the loop replaces the map that holds the very child being assigned, so the
  // child has to be secured before the old content is released.
  Value node = ParseJson(R"({"next":{"next":"leaf"}})");
  while (node.IsMap()) node = node["next"];
  EXPECT_EQ(node, "leaf");
}

TEST(ValueTest, ShortAndLongTextSurviveCopiesAndMoves) {
  // The lengths are 0, 15, 16 and 300 bytes, so a switch of storage between 15 and 16 would be
  // crossed.
  for (const std::string& text : {std::string(), std::string("fifteen letters"),
                                  std::string("sixteen letters!"), std::string(300, 'x')}) {
    Value original(text);
    const Value copy = original;
    Value moved = std::move(original);
    EXPECT_TRUE(original.IsAbsent());
    EXPECT_EQ(copy.Text(), text);
    EXPECT_EQ(moved.Text(), text);
    // The new map takes a copy of the value it then replaces, so the text must survive the
    // assignment.
    moved = Value::Map({{"inner", moved}});
    EXPECT_EQ(moved["inner"].Text(), text);
  }
}

TEST(ValueTest, ConvertsTolerantly) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Text must hold a whole number, so
  // "7.5" gives nothing, and neither does 1 << 31, one past the 32-bit range.
  const std::pair<Value, std::optional<int>> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {Decimal::Parse("6.5"), 6},
      {" +7 ", 7},
      {true, 1},
      {"7.5", {}},
      {"", {}},
      {1e300, {}},
      {std::int64_t{1} << 31, {}},
      {Value::Null(), {}},
      {Value::Array(), {}},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value.TryInt32(), expected) << value;
  EXPECT_TRUE(Value(" TRUE").ToBool());
  EXPECT_THROW(Value("yes").ToBool(), ConversionError);
  EXPECT_EQ(Value(false).ToText(), "False");
  // A float is written with its own short digits, not with those of the double it widens to.
  EXPECT_EQ(Value(0.1f).ToText(), "0.1");
}

TEST(ValueTest, ComparesNumbersByValue) {
  // Maps are equal whatever the order of their members and the kind of their numbers.
  EXPECT_EQ(Value::Map({{"a", 1}, {"b", 2.0}}), Value::Map({{"b", 2}, {"a", std::int64_t{1}}}));
  // As doubles both would round to the same number, so whole numbers have to be compared as
  // integers.
  EXPECT_NE(Value(INT64_MAX), Value(INT64_MAX - 1));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(), Value::Null());
}

TEST(OrderedMapTest, CopyHasItsOwnEntries) {
  OrderedMap<std::string, int> original{{"b", 1}, {"a", 2}};
  auto copy = original;
  copy["a"] = 3;
  original.erase("b");
  original["b"] = 4;
  EXPECT_EQ(original, (OrderedMap<std::string, int>{{"a", 2}, {"b", 4}}));
  EXPECT_EQ(copy, (OrderedMap<std::string, int>{{"b", 1}, {"a", 3}}));
}

// Against a plain list of pairs, through the sizes where the map starts and stops using its table.
TEST(OrderedMapTest, KeepsOrderAndFindsEveryKeyThroughAddsAndErases) {
  OrderedMap<std::string, int> map;
  std::vector<std::pair<std::string, int>> model;
  const auto check = [&](int step) {
    ASSERT_EQ(map.size(), model.size()) << step;
    ASSERT_TRUE(std::ranges::equal(map, model)) << step;
    for (const auto& [key, value] : model) ASSERT_EQ(map.at(std::string_view(key)), value) << step << key;
    ASSERT_FALSE(map.contains("missing")) << step;
  };
  for (int step = 0; step < 600; ++step) {
    // 7 and 53 share no factor, so the steps visit all 53 keys in a scattered order before
    // repeating. Every fifth step erases its key if it is there; the others add or overwrite.
    const std::string key = "key " + std::to_string(step * 7 % 53);
    const auto inModel = std::ranges::find(model, key, &std::pair<std::string, int>::first);
    if (step % 5 == 4 && inModel != model.end()) {
      map.erase(key);
      model.erase(inModel);
    } else if (inModel != model.end()) {
      map.insert_or_assign(key, step);
      inModel->second = step;
    } else {
      map[key] = step;
      model.emplace_back(key, step);
    }
    check(step);
  }
  // Erasing from the front takes the map down through every size to empty, while the remaining
  // entries must still be found.
  while (!model.empty()) {
    map.erase(map.begin());
    model.erase(model.begin());
    check(-1);
  }
  EXPECT_EQ(map.begin(), map.end());
}

TEST(OrderedMapTest, ReferencesOutliveAddsAndEraseReturnsTheNextEntry) {
  OrderedMap<int, std::string> map;
  // This reference, and the pointer to the fifth entry below, are held through hundreds of adds,
  // so growth must not move existing entries.
  std::string& first = map[1];
  first = "first";
  const std::string* fifth = nullptr;
  for (int key = 2; key < 1000; ++key) {
    map.try_emplace(key, std::to_string(key));
    if (key == 5) fifth = &map.at(5);
  }
  EXPECT_EQ(first, "first");
  EXPECT_EQ(*fifth, "5");

  // erase already returns the following entry, so the loop advances by itself only when it keeps
  // one. Of the keys 1 to 999 the 499 even ones go and 500 stay.
  for (auto each = map.begin(); each != map.end();)
    each = each->first % 2 == 0 ? map.erase(each) : std::next(each);
  EXPECT_EQ(map.size(), 500u);
  EXPECT_EQ(map.find(998), map.end());
  EXPECT_EQ(map.at(999), "999");
  EXPECT_EQ(map.rbegin()->first, 999);
  EXPECT_EQ(std::next(map.rbegin())->first, 997);
  std::vector<int> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  EXPECT_TRUE(std::ranges::is_sorted(keys));
  EXPECT_EQ(map.erase(std::prev(map.end())), map.end());

  OrderedMap<int, int> growing{{0, 0}};
  // Entries added during the loop are visited too: each one up to key 99 adds the next, which ends
  // at 101 entries. The references key and value stay in use across the adds.
  for (const auto& [key, value] : growing) {
    if (key < 100) growing.try_emplace(key + 1, value + 1);
  }
  EXPECT_EQ(growing.size(), 101u);
  EXPECT_EQ(growing.at(100), 100);
}

TEST(JsonTest, KeepsNumberKindsAndWritesNoExponent) {
  // 2147483648 just exceeds 32 bits and becomes Int64; the last number just exceeds 64 bits and
  // becomes a real, written with its shortest digits. Reals keep a ".0" so that they read back as
  // reals.
  const Value read = ParseJson("[1, 2147483648, 2.0, 1e20, 1e-7, 9223372036854775808]");
  EXPECT_EQ(read[0].GetKind(), Value::Kind::Int32);
  EXPECT_EQ(read[1].GetKind(), Value::Kind::Int64);
  EXPECT_EQ(ToJson(read), "[1,2147483648,2.0,100000000000000000000.0,0.0000001,9223372036854776000.0]");
}

TEST(JsonTest, KeepsTheFirstPlaceAndTheLastValueOfARepeatedKey) {
  // Twenty more keys lie between the two b's, so repeats must also be noticed in a larger object.
  // With a and b that makes 22 members.
  std::string many = R"({"a":1,"b":2,"a":3)";
  for (int i = 0; i < 20; ++i) many += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
  const Value read = ParseJson(many + R"(,"b":"last"})");
  EXPECT_EQ(read.Size(), 22u);
  EXPECT_EQ(read.Members().begin()->first, "a");
  EXPECT_EQ(read["a"], 3);
  EXPECT_EQ(read["b"], "last");
  EXPECT_EQ(read["k19"], 19);
  EXPECT_EQ(ToJson(ParseJson(R"({"x":[{"y":[]},"s",{}],"z":{"w":null}})")),
            R"({"x":[{"y":[]},"s",{}],"z":{"w":null}})");
}

TEST(JsonTest, IndentsAndLeavesOutAbsentMembers) {
  // The absent member is left out, the invalid byte becomes U+FFFD, and an empty map stays on one
  // line.
  const Value value = Value::Map({{"a", Value::Array({"\"\xff"})}, {"gone", Value()}, {"b", Value::Map()}});
  EXPECT_EQ(ToJson(value, JsonStyle::Indented), "{\n  \"a\": [\n    \"\\\"\uFFFD\"\n  ],\n  \"b\": {}\n}");
}

TEST(JsonTest, RefusesMalformedAndDeepText) {
  for (const char* text : {"", "{", "[1,]", "1 2", "nul"}) EXPECT_FALSE(TryParseJson(text)) << text;
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The limit itself is allowed; one level more is refused.
  EXPECT_EQ(ToJson(ParseJson(nested(kMaxJsonDepth))), nested(kMaxJsonDepth));
  EXPECT_THROW(ParseJson(nested(kMaxJsonDepth + 1)), ConversionError);
}

TEST(JsonTest, SplitsAnObjectIntoItsMembersTextsUnread) {
  // Keys come back with their escapes resolved, values as untouched text. Brackets inside strings
  // must not count as closing, and "tru" passes because the value is not read.
  const auto members =
      JsonMembers(R"( {"a":1, "b" : [1,{"c":"]}"}] ,"c":"x\"}","d":{},"e\u0041":null, "f":tru} )");
  const std::vector<std::pair<std::string, std::string_view>> expected = {
      {"a", "1"}, {"b", R"([1,{"c":"]}"}])"}, {"c", R"("x\"}")"}, {"d", "{}"}, {"eA", "null"}, {"f", "tru"}};
  EXPECT_EQ(members, expected) << "a value's own mistakes are left to its parsing";
  EXPECT_TRUE(JsonMembers(" {} ").empty());
  const auto nested = [](std::size_t depth) {
    // The surrounding object does not count towards the limit: a value may use the full depth
    // itself.
    return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  EXPECT_EQ(JsonMembers(nested(kMaxJsonDepth)).size(), 1u);
  for (const std::string& text :
       {std::string(), std::string("[]"), std::string("{"), std::string(R"({"a"})"), std::string(R"({"a":})"),
        std::string(R"({"a":1,})"), std::string(R"({"a":[})"), std::string(R"({"a":[1}])"),
        std::string(R"({"a":"x})"), std::string(R"({"a":"x\)"), std::string(R"({"a":1 "b":2})"),
        std::string("{} x"), std::string(R"({a:1})"), nested(kMaxJsonDepth + 1)}) {
    EXPECT_THROW(JsonMembers(text), ConversionError) << text;
  }
}

// Analytics and stored records lean on these: an unknown number must stay apart from 0, a length of time
// reads as one, and an unsigned count must not wrap to a negative number.
TEST(ValueTest, WritesOptionalsTimeSpansAndUnsignedNumbersReadably) {
  // An empty optional becomes null, so its member is still written. One day and 250 milliseconds
  // reads "1.00:00:00.2500000". A small unsigned number is kept as Int64, while the largest must
  // keep all its digits.
  const Value record = Value::Map({{"unknown", std::optional<std::int32_t>()},
                                   {"known", std::optional<std::int32_t>(-2)},
                                   {"offset", TimeSpan(-5, 0, 0)},
                                   {"long", TimeSpan::FromTicks(kTicksPerDay + kTicksPerMillisecond * 250)},
                                   {"small", std::uint64_t{7}},
                                   {"large", std::numeric_limits<std::uint64_t>::max()}});
  EXPECT_EQ(ToJson(record), R"({"unknown":null,"known":-2,"offset":"-05:00:00","long":"1.00:00:00.2500000",)"
                            R"("small":7,"large":18446744073709551615})");
  EXPECT_TRUE(record["unknown"].IsNull());
  EXPECT_EQ(record["small"].GetKind(), Value::Kind::Int64);
}

}  // namespace
}  // namespace Core
