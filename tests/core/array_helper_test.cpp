/*
 * Checks the list helpers in two families. One takes a vector variable and changes it in place;
 * the other, whose names end in 2, returns a new vector and leaves its argument as it was. Copies
 * taken earlier must keep their old contents.
 */
#include "core/array_helper.h"

#include <gmock/gmock.h>

namespace Core {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Ints = std::vector<int>;

TEST(ArrayHelper, TheSlotFormsPutANewListThereAndLeaveCopiesAlone) {
  Ints slot;
  ArrayHelper::Add(slot, 1);
  EXPECT_THAT(slot, ElementsAre(1));
  const Ints before = slot;
  ArrayHelper::AddRange(slot, Ints{2, 3});
  ArrayHelper::Insert(slot, 0, 0);
  ArrayHelper::Insert(slot, slot.size(), 4);
  EXPECT_THAT(slot, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(before, ElementsAre(1));
  // The second argument is a value, not an index: 9 below is absent and changes nothing, where an
  // index would be out of range.
  ArrayHelper::Remove(slot, 2);
  ArrayHelper::RemoveAt(slot, 0);
  EXPECT_THAT(slot, ElementsAre(1, 3, 4));
  ArrayHelper::Remove(slot, 9);
  ArrayHelper::AddRange(slot, Ints{});
  EXPECT_THAT(slot, ElementsAre(1, 3, 4));
  Ints single{7};
  ArrayHelper::RemoveAt(single, 0);
  EXPECT_THAT(single, IsEmpty());
}

TEST(ArrayHelper, TheReturningFormsKeepTheirArgument) {
  const Ints list{5, 6, 5};
  EXPECT_THAT(ArrayHelper::Add2(list, 7), ElementsAre(5, 6, 5, 7));
  EXPECT_THAT(ArrayHelper::AddRange2(list, Ints{}), ElementsAre(5, 6, 5));
  EXPECT_THAT(ArrayHelper::Insert2(list, 1, 0), ElementsAre(5, 0, 6, 5));
  // Just the first match goes, so the trailing 5 stays.
  EXPECT_THAT(ArrayHelper::Remove2(list, 5), ElementsAre(6, 5));
  EXPECT_THAT(ArrayHelper::RemoveAt2(list, 2), ElementsAre(5, 6));
  EXPECT_THAT(list, ElementsAre(5, 6, 5));
  EXPECT_THAT(ArrayHelper::Create<int>(2), ElementsAre(0, 0));
  EXPECT_THROW(ArrayHelper::RemoveAt2(list, 3), std::out_of_range);
}

TEST(ArrayHelper, AddIfUniqueComparesTheObjectsThemselves) {
  int a = 1;
  int b = 1;
  std::vector<int*> slot{&a};
  ArrayHelper::AddIfUnique(slot, &a);
  // Both ints equal 1, so comparing pointees would reject b; the addresses are what count.
  ArrayHelper::AddIfUnique(slot, &b);
  EXPECT_THAT(slot, ElementsAre(&a, &b));
}

}  // namespace
}  // namespace Core
