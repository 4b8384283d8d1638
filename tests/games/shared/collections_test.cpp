/*
 * Exercises the list helpers, the 32-bit flag field and the dictionary that is stored as two
 * parallel lists. The plain list and bit checks stand alone, while the ones that draw random
 * numbers or build managed objects run under the RandomListsTest fixture. Random draws go through
 * SecureRandom, so one test swaps its byte source for a scripted queue, checks exact results, and
 * then resets the source before counting orders from real draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/enum.h"
#include "games/shared/bit_field.h"
#include "games/shared/list_extensions.h"
#include "games/shared/secure_random.h"
#include "games/shared/serializable_dictionary.h"
#include "support/runtime_test.h"

namespace Games::Shared {
namespace {

using L = ListExtensions;

// "c" has no partner because there are only two values, and "" is dropped together with its value
// 2, which leaves a -> 1 alone. A repeated key is an error here and does not overwrite the earlier
// one.
TEST(ListExtensionsTest, CreateDictionaryPairsUpToTheShorterListAndSkipsEmptyKeys) {
  const auto map = L::CreateDictionary<int>({"a", "", "c"}, {1, 2});
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.find("a")->second, 1);
  EXPECT_TRUE(L::CreateDictionary<int>({}, {}).empty());
  EXPECT_THROW(L::CreateDictionary<int>({"a", "a"}, {1, 2}), std::invalid_argument);
}

// The expected values fit an index read as a fraction of the total weight, with the answer being
// the first position whose running sum reaches it. For 0.5 of {1, 1, 2} the target is 2 and the
// sums are 1, 2, 4, so position 1 is given. An index of 1.5 overshoots and still ends on the last
// position.
TEST(ListExtensionsTest, WeightedIndexWalksTheWeights) {
  struct Case {
    float index;
    std::vector<float> weights;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {0, {0, 1}, 0},    {0.5f, {1, 1, 2}, 1}, {0.75f, {1, 1, 2}, 2}, {1, {1, 1, 2}, 2},
      {1.5f, {1, 2}, 1}, {1, {1, 0}, 0},       {0.3f, {}, -1},
  };
  for (const Case& item : cases) EXPECT_EQ(L::GetWeightedIndex(item.index, item.weights), item.expected);
  const std::vector<std::string> names = {"x", "y", "z"};
  EXPECT_EQ(L::GetWeighted(names, 0.75f, {1, 1, 2}), "z");
  // With no weights the index is -1, as in the last case above, and picking an element then has to
  // throw.
  EXPECT_THROW(L::GetWeighted(names, 0.5f, {}), std::out_of_range);
}

TEST(ListExtensionsTest, SearchesSlicesAndCounts) {
  const std::vector<std::string> states = {"IDLE", "GAME", "IDLE"};
  EXPECT_EQ(L::IndexOf(states, std::string("IDLE")), 0);
  EXPECT_EQ(L::IndexOf(states, std::string("LOBBY")), -1);
  const std::vector<int> five = {1, 2, 3, 4, 5};
  // A count of -1 takes the rest of the list. A start equal to the size is still valid and gives
  // nothing, whereas 4 + 2 runs past the 5 elements and -2 has no meaning as a count.
  EXPECT_EQ(L::Sublist(five, 2, -1), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(L::Sublist(five, 5, -1).empty());
  EXPECT_THROW(L::Sublist(five, 4, 2), std::out_of_range);
  EXPECT_THROW(L::Sublist(five, 0, -2), std::out_of_range);
  EXPECT_EQ(L::Last(five), 5);
  // An empty or null list gives the default value of its element type, so a caller cannot tell it
  // from a list that ends in 0 or "".
  EXPECT_EQ(L::Last(std::vector<int>{}), 0);
  EXPECT_EQ(L::Last(static_cast<const std::vector<std::string>*>(nullptr)), "");
  std::map<std::string, std::int32_t> counts;
  // A missing key counts from 0: 0 + 3 = 3, then 3 - 1 = 2.
  EXPECT_EQ(L::Increment(counts, std::string("k"), 3), 3);
  EXPECT_EQ(L::Increment(counts, std::string("k"), -1), 2);
  counts["max"] = std::numeric_limits<std::int32_t>::max();
  // The sum wraps round to the smallest value and does not stop at the largest.
  EXPECT_EQ(L::Increment(counts, std::string("max"), 1), std::numeric_limits<std::int32_t>::min());
}

// A flag's bit is its enumeration value modulo 32.
TEST(BitFieldTest, FlagsAddressTheirBitModuloThirtyTwo) {
  enum class Flag { Zero = 0, Two = 2, ThirtyThree = 33 };
  BitField flags;
  EXPECT_FALSE(flags.IsSetBit(Flag::Two));
  flags.UnsetBit(Flag::Two);
  EXPECT_EQ(flags.value, 0u);
  flags.SetBit(Flag::Zero);
  flags.SetBit(Flag::Two);
  // Bits 0 and 2 print as 101 with the highest bit first, padded with 29 zeros to 32 digits.
  EXPECT_EQ(flags.ToString(), std::string(29, '0') + "101");
  // 33 modulo 32 is 1, so the gap between the two set bits fills and 0b101 becomes 0b111.
  flags.SetBit(Flag::ThirtyThree);
  EXPECT_EQ(flags.value, 0b111u);
  flags.UnsetBit(Flag::Zero);
  EXPECT_FALSE(flags.IsSetBit(Flag::Zero));
  EXPECT_TRUE(flags.IsSetBit(Flag::Two));
}

class RandomListsTest : public Testing::RuntimeTest {};

TEST_F(RandomListsTest, GetRandomDrawsEveryPositionAndRefusesAnEmptyList) {
  const std::vector<int> list = {7, 8, 9};
  std::set<int> seen;
  // With 200 draws from three values, the chance that an even draw misses one of them is
  // negligible, so a failure here points to a position that cannot be reached.
  for (int i = 0; i < 200; ++i) seen.insert(L::GetRandom(list));
  EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
  EXPECT_THROW(L::GetRandom(std::vector<int>{}), std::out_of_range);
}

TEST_F(RandomListsTest, ShuffleRejectsBytesThatWouldFavourLowPositions) {
  std::vector<std::uint8_t> bytes;
  // Hands out the scripted bytes one at a time. The queue must hold at least as many bytes as the
  // shuffle draws, since front() needs a non-empty vector.
  SecureRandom::SetByteSource([&bytes] {
    const std::uint8_t next = bytes.front();
    bytes.erase(bytes.begin());
    return next;
  });
  std::vector<int> pair = {1, 2};
  bytes = {255, 254, 6};  // 254 and 255 are refused; 6 is even, so the two change places
  ListExtentsions::Shuffle(pair);
  EXPECT_EQ(pair, (std::vector<int>{2, 1}));
  EXPECT_TRUE(bytes.empty());
  // An odd byte leaves the pair as it stands, so the order is still that of the previous shuffle.
  bytes = {7};
  ListExtentsions::Shuffle(pair);
  EXPECT_EQ(pair, (std::vector<int>{2, 1}));

  std::vector<int> one = {5};
  ListExtentsions::Shuffle(one);  // draws nothing
  // The scripted source refers to the local vector and must not outlive this test.
  SecureRandom::SetByteSource({});
  std::set<std::vector<int>> orders;
  // Five elements have 5! = 120 orders. Even draws need about 640 shuffles on average to show them
  // all, so 2000 leaves ample room, and the loop stops as soon as the set is full.
  for (int i = 0; i < 2000 && orders.size() < 120; ++i) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    ListExtentsions::Shuffle(list);
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 120u);
}

CORE_ENUM(Sound, Deal, Win);

class SoundTable final : public SerializableDictionary<Sound, std::string> {};

TEST_F(RandomListsTest, SerializableDictionaryLoadsTheLastOfARepeatedKey) {
  Core::Own<SoundTable> table = Core::Make<SoundTable>();
  // The lists pair up by index, so Deal gets "a" and later "c", which replaces it.
  table->keys = std::vector<Sound>{Sound::Deal, Sound::Win, Sound::Deal};
  table->values = std::vector<std::string>{"a", "b", "c"};
  table->OnAfterDeserialize();
  // Loading uses up both lists; they stay absent until OnBeforeSerialize fills them again from the
  // dictionary, now with one entry for each key.
  EXPECT_FALSE(table->keys.has_value());
  EXPECT_FALSE(table->values.has_value());
  EXPECT_EQ(table->dictionary->find(Sound::Deal)->second, "c");
  EXPECT_EQ(table->dictionary->find(Sound::Win)->second, "b");

  table->OnBeforeSerialize();
  EXPECT_EQ(*table->keys, (std::vector<Sound>{Sound::Deal, Sound::Win}));
  EXPECT_EQ(*table->values, (std::vector<std::string>{"c", "b"}));
  table->OnAfterDeserialize();
  EXPECT_EQ(table->dictionary->size(), 2u);

  Core::Own<SoundTable> made = SoundTable::New<SoundTable>();
  EXPECT_TRUE(made->dictionary->empty());
}

}  // namespace
}  // namespace Games::Shared
