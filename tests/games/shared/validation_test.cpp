/*
 * Checks the argument guards: each returns normally for a good value and raises an error with a
 * set message and parameter name for a bad one. Raised runs a guard and hands back the error, so
 * that a test can look at both. The tests go through texts, numeric ranges, objects and
 * collections, sequences that are stepped through, and then dates, identifiers, types and files. A
 * distinction that recurs is whether an absent value is refused or passed through.
 */
#include "games/shared/validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <list>
#include <vector>

#include "core/type_table.h"
#include "support/temp_folder.h"

namespace Games::Shared {
namespace {

using V = Validation;

// Runs the check and gives the error it raised.
template <class Error>
Error Raised(const std::function<void()>& check) {
  // An error of a type derived from Error is accepted too and copied as plain Error. Any other
  // standard exception is recorded and thrown on, which ends the test.
  try {
    check();
  } catch (const Error& error) {
    return error;
  } catch (const std::exception& other) {
    ADD_FAILURE() << "another error: " << other.what();
    throw;
  }
  // There is no error to return at this point, so the function has to leave by throwing.
  ADD_FAILURE() << "no error";
  throw std::logic_error("no error");
}

TEST(ValidationTest, TextsAreBlankOrAbsentOrTooLong) {
  const std::optional<std::string> absent;
  // CheckNotEmpty lets an absent text through and refuses a blank one, whereas CheckString below
  // refuses the absent one.
  EXPECT_EQ(V::CheckNotEmpty(absent, "s"), absent);
  EXPECT_EQ(Raised<ArgumentError>([] { V::CheckNotEmpty(std::string("   "), "s"); }).Message(),
            "String cannot be empty");
  const auto null = Raised<ArgumentNullError>([&] { V::CheckString(absent, "s"); });
  EXPECT_EQ(null.Message(), "Value cannot be null.");
  EXPECT_EQ(null.ParamNameOf(), "s");
  // An absent parameter name is reported as an empty string.
  EXPECT_EQ(Raised<ArgumentNullError>([&] { V::CheckString(absent, std::nullopt); }).ParamNameOf(), "");

  // Two numbers are the minimum and maximum, and a single number is the maximum. With a minimum of
  // 0, empty and blank texts pass; with a maximum alone, the empty text is refused.
  EXPECT_EQ(*V::CheckString(std::optional<std::string>(""), "s", 0, 5), "");
  EXPECT_EQ(*V::CheckString(std::optional<std::string>("   "), "s", 0, 5), "   ");
  EXPECT_EQ(Raised<ArgumentError>([] { V::CheckString(std::optional<std::string>(""), "s", 5); }).Message(),
            "String cannot be empty");
  const auto tooLong =
      Raised<ArgumentError>([] { V::CheckString(std::optional<std::string>("abcd"), "s", 3); });
  EXPECT_EQ(tooLong.Message(), "String exceeds maximum length: 4 > 3");
  // The length errors name no parameter, so a caller can rely on the message only.
  EXPECT_FALSE(tooLong.ParamNameOf().has_value());
  // A text exactly as long as the maximum passes.
  EXPECT_EQ(*V::CheckString(std::optional<std::string>("abc"), "s", 3), "abc");
  EXPECT_EQ(
      Raised<ArgumentError>([] { V::CheckString(std::optional<std::string>("ab"), "s", 3, 4); }).Message(),
      "String length must be in range: [3,4]");
  // Lengths count 16-bit units: an emoji takes two.
  EXPECT_THROW(V::CheckString(std::optional<std::string>("\xF0\x9F\x82\xA1"), "s", 1), ArgumentError);
}

TEST(ValidationTest, RangesReportTheBoundThatFailedLowerFirst) {
  struct Case {
    std::function<void()> check;
    std::string message;
  };
  // Exclusive ranges refuse the bounds themselves, so both 5 and 10 fail for 5 to 10. Infinity
  // fails against a finite upper bound, and -0.0 counts as zero. Decimal bounds are written 0.0
  // and 1.0, while the float bound is written 1.
  const std::vector<Case> cases = {
      {[] { V::CheckRangeExclusive<std::int32_t>(5, 5, 10, "v"); }, "Value must be > 5"},
      {[] { V::CheckRangeExclusive<std::int32_t>(10, 5, 10, "v"); }, "Value must be < 10"},
      {[] { V::CheckRangeInclusive<std::int32_t>(0, 1, 0, "v"); }, "Value must be >= 1"},
      {[] { V::CheckPositive<std::int32_t>(0, "v"); }, "Value must be >= 1"},
      {[] { V::CheckNotNegative<std::int32_t>(-1, "v"); }, "Value must be >= 0"},
      {[] { V::CheckNotNegative<std::int64_t>(-1, "v"); }, "Value must be >= 0"},
      {[] { V::CheckNotNegative(Core::Decimal(-1), "v"); }, "Value must be >= 0.0"},
      {[] { V::CheckNormalized(Core::Decimal::Parse("1.5"), "v"); }, "Value must be <= 1.0"},
      {[] { V::CheckNormalized(1.5f, "v"); }, "Value must be <= 1"},
      {[] { V::CheckNotNegative(std::numeric_limits<float>::infinity(), "v"); }, "Value must be <= "},
      {[] { V::CheckNotNegative(-std::numeric_limits<double>::infinity(), "v"); }, "Value must be >= 0"},
      {[] { V::CheckPositive<std::uint64_t>(0, "v"); }, "Value must be >= 1"},
      {[] { V::CheckNotZero(-0.0f, "v"); }, "Value cannot be 0"},
      {[] { V::CheckNotZero(u'\0', "v"); }, "Value cannot be 0"},
      {[] { V::CheckNotZero(std::optional<std::int32_t>(0), "v"); }, "Value cannot be 0"},
  };
  for (const Case& item : cases) {
    const auto error = Raised<ArgumentOutOfRangeError>(item.check);
    // Only the start of the message is compared, so the case with infinity can leave out the
    // digits of the upper bound.
    EXPECT_EQ(error.Message().substr(0, item.message.size()), item.message);
    EXPECT_EQ(error.ParamNameOf(), "v");
  }
  // Inclusive bounds may coincide and then allow that one value. An absent bound is not checked,
  // so -7 passes when both are missing.
  EXPECT_EQ(V::CheckRangeInclusive<std::int32_t>(5, 5, 5, "v"), 5);
  EXPECT_EQ(V::CheckRangeExclusive<std::int32_t>(-7, std::nullopt, std::nullopt, "v"), -7);
  EXPECT_THROW(V::CheckPositive(0.0, "v"), ArgumentOutOfRangeError);
  EXPECT_EQ(
      Raised<ArgumentOutOfRangeError>([] { V::CheckPositive<std::int16_t>(0, std::nullopt); }).ParamNameOf(),
      "");
}

// NaN is neither below, above nor equal to any bound, so a guard that looks for a violation finds
// none. Code that needs a real number has to test for NaN itself.
TEST(ValidationTest, NanAndAbsentOptionalsPass) {
  const float nan = std::nanf("");
  EXPECT_TRUE(std::isnan(V::CheckNotNegative(nan, "v")));
  EXPECT_TRUE(std::isnan(V::CheckPositive(nan, "v")));
  EXPECT_TRUE(std::isnan(V::CheckNormalized(nan, "v")));
  EXPECT_TRUE(std::isnan(V::CheckNotZero(nan, "v")));
  EXPECT_TRUE(std::isnan(V::CheckRangeExclusive<float>(nan, 0.f, 1.f, "v")));
  const std::optional<std::int32_t> absent;
  // An absent optional comes back absent, although a 0 inside one is refused by the zero check
  // above.
  EXPECT_FALSE(V::CheckRangeInclusive<std::int32_t>(absent, 1, 2, "v").has_value());
  EXPECT_FALSE(V::CheckPositive(absent, "v").has_value());
  EXPECT_FALSE(V::CheckNotZero(absent, "v").has_value());
}

class Shape {
 public:
  // The virtual destructor makes the class polymorphic, which a checked cast from Shape to a
  // derived class requires.
  virtual ~Shape() = default;
};
class Circle final : public Shape {};
class Square final : public Shape {};

TEST(ValidationTest, ObjectsArraysAndCasts) {
  Circle circle;
  Shape* shape = &circle;
  EXPECT_EQ(V::CheckNotNull(shape, "o"), shape);
  EXPECT_EQ(Raised<ArgumentNullError>([] { V::CheckNotNull(static_cast<Shape*>(nullptr), "o"); }).Message(),
            "Value cannot be null.");
  EXPECT_EQ(V::CheckNotNullAs<Circle>(shape, "o"), &circle);
  // A failed cast raises the same kind of error as a null pointer. The message holds the full type
  // name, so moving or renaming Square changes the expected text.
  const auto cast = Raised<ArgumentNullError>([&] { V::CheckNotNullAs<Square>(shape, "o"); });
  EXPECT_EQ(cast.Message(),
            "Expecting 'o' to be non-null and castable to Games::Shared::(anonymous namespace)::Square");
  // Null passes through here, whereas CheckNotNullAs demands an object of the right type.
  EXPECT_EQ(V::CheckNotEmptyAs<Square>(static_cast<Shape*>(nullptr), "o"), nullptr);

  const std::vector<int>* noArray = nullptr;
  const auto null = Raised<ArgumentNullError>([&] { V::CheckArray(noArray, "a"); });
  EXPECT_EQ(null.Message(), "Array cannot be null");
  EXPECT_EQ(null.ParamNameOf(), "a");
  // The null array that CheckArray refuses is let through by CheckNotEmpty, which objects only to
  // an array that exists and has no elements.
  EXPECT_EQ(V::CheckNotEmpty(noArray, "a"), nullptr);
  const std::vector<int> empty;
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckArray(&empty, "a"); }).Message(), "Array cannot be empty");
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckNotEmpty(empty, "l"); }).Message(), "Empty List");

  Core::OrderedMap<std::string, Core::Value> map;
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckNotEmpty(map, "d"); }).Message(), "Empty Dictionary");
  map.insert_or_assign("present", Core::Value(1));
  const auto missing = Raised<ArgumentError>([&] { V::CheckContainsKey(map, "absent"); });
  EXPECT_EQ(missing.Message(), "Dictionary does not contain specified key");
  // For a missing key, the key itself takes the place of the parameter name.
  EXPECT_EQ(missing.ParamNameOf(), "absent");
  V::CheckContainsKey(map, "present");
}

// Steps through a list and can start again.
struct ListCursor {
  // The size is cast to int so that the signed position is compared with a signed number.
  bool MoveNext() { return ++position < static_cast<int>(items.size()); }
  void Reset() { position = -1; }
  std::vector<int> items;
  // -1 stands before the first item, so MoveNext has to succeed once before an item is read.
  int position = -1;
};

TEST(ValidationTest, SequencesAreProbedAndRewound) {
  ListCursor cursor{{4, 5, 6}};
  V::CheckEnumerator(&cursor, "e");
  // The guard has to step forward to learn whether there is an item. Without the rewind this call
  // would land on 5 and the first item would be lost.
  ASSERT_TRUE(cursor.MoveNext());
  EXPECT_EQ(cursor.items[cursor.position], 4);
  ListCursor none;
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckNotEmpty(&none, "e"); }).Message(),
            "IEnumerator cannot be empty");
  EXPECT_THROW(V::CheckEnumerator(static_cast<ListCursor*>(nullptr), "e"), ArgumentNullError);
  const std::list<int> emptyList;
  EXPECT_THROW(V::CheckEnumerable(&emptyList, "e"), ArgumentError);
  // A null sequence passes CheckNotEmpty, while CheckEnumerator refuses a null cursor.
  EXPECT_EQ(V::CheckNotEmpty(static_cast<const std::list<int>*>(nullptr), "e"), nullptr);
}

CORE_ENUM(Colour, Red, Green);

// Supplies field types for the enumeration check: a plain enumeration, an optional one and a
// number. Describe registers the fields by name, which is what lets FindField look them up.
struct Holder {
  static void Describe(Core::TypeTable<Holder>& type) {
    type.Field("colour", &Holder::colour).Field("maybe", &Holder::maybe).Field("count", &Holder::count);
  }
  Colour colour = Colour::Red;
  std::optional<Colour> maybe;
  std::int32_t count = 0;
};

TEST(ValidationTest, DatesIdentifiersTypesAndFiles) {
  const Core::DateTime noon(2026, 1, 1, 12, 0, 0, Core::DateTimeKind::Utc);
  // The start must lie strictly before the end, so equal dates are refused. With the start absent
  // there is nothing to compare and the check passes.
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckDates(noon, noon, "d"); }).Message(),
            "start date >= end date");
  V::CheckDates(std::optional<Core::DateTime>(), std::optional<Core::DateTime>(noon), "d");
  EXPECT_EQ(Raised<ArgumentError>([] { V::CheckNotEmpty(Core::Guid(), "g"); }).Message(),
            "Guid cannot be empty");
  EXPECT_FALSE(V::CheckNotEmpty(std::optional<Core::Guid>(), "g").has_value());

  const Core::TypeInfo& holder = Core::TypeOf<Holder>();
  EXPECT_EQ(V::CheckEnumType(&holder.FindField("maybe")->type(), "t").kind, Core::TypeKind::Enum);
  // An optional enumeration is unwrapped to the very type object of the plain field, so addresses
  // can be compared.
  EXPECT_EQ(&V::CheckEnumType(&holder.FindField("maybe")->type(), "t"), &holder.FindField("colour")->type());
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckEnumType(&holder, "t"); }).Message(),
            "Expecting type to be Enum");

  Testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "a.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // checked.
  std::ofstream(file) << "x";
  V::CheckExists(file, "f");
  // The folder exists, but only a file will do.
  EXPECT_EQ(Raised<ArgumentError>([&] { V::CheckExists(folder.Path(), "f"); }).Message(),
            "Expecting file to exist");
  // An absent path is fine for this check and an error for CheckExists.
  V::CheckNullOrExists(std::nullopt, "f");
  EXPECT_THROW(V::CheckExists(std::nullopt, "f"), ArgumentNullError);
  // Only the form of the path is checked; nothing creates this one.
  V::CheckPathIsValid(std::string("relative/path"), "p");
  EXPECT_EQ(Raised<ArgumentError>([] { V::CheckPathIsValid(std::string(), "p"); }).Message(),
            "Path is not valid");
  EXPECT_EQ(Raised<ArgumentError>([] { V::Check(false, "e"); }).ParamNameOf(), "e");
}

}  // namespace
}  // namespace Games::Shared
