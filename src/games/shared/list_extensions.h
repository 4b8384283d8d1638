// Helpers over arrays and maps that the card games share: tables built from parallel arrays, random and
// weighted picks, searches, slices and counters.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/ordered_map.h"
#include "core/runtime.h"

namespace Games::Shared {

class ListExtensions {
 public:
  // The pairs (keys[i], values[i]) below the shorter length, in order; an empty key is left out with its
  // value. A key given twice throws std::invalid_argument.
  template <class T>
  static Core::OrderedMap<std::string, T> CreateDictionary(const std::vector<std::string>& keys,
                                                           const std::vector<T>& values) {
    Core::OrderedMap<std::string, T> map;
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (keys[i].empty()) continue;
      if (map.contains(keys[i])) ThrowDuplicateKey(keys[i]);
      map.insert_or_assign(keys[i], values[i]);
    }
    return map;
  }

  // From the game's shared random source; an empty list throws std::out_of_range.
  template <class T>
  static const T& GetRandom(const std::vector<T>& list) {
    return Core::At(list, Core::SharedRandom().Range(0, Core::Count(list)));
  }

  // The position whose share of the summed weights holds `index`, a fraction from 0 up to 1. Ties go to the
  // earlier position; past the end the last one is taken, and -1 for no weights.
  static std::int32_t GetWeightedIndex(float index, const std::vector<float>& weights);

  template <class T>
  static const T& GetWeighted(const std::vector<T>& list, float index, const std::vector<float>& weights) {
    return Core::At(list, GetWeightedIndex(index, weights));
  }

  // The first position that compares equal, or -1.
  template <class T>
  static std::int32_t IndexOf(const std::vector<T>& list, const T& elem) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if ((list[i] <=> elem) == 0) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  // `count` -1 runs to the end. A range outside the list throws std::out_of_range.
  template <class T>
  static std::vector<T> Sublist(const std::vector<T>& list, std::int32_t start, std::int32_t count) {
    if (count == -1) count = Core::Count(list) - start;
    if (count < 0) throw std::out_of_range("The count of a sublist cannot be negative");
    std::vector<T> part;
    part.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) part.push_back(Core::At(list, std::int64_t{start} + i));
    return part;
  }

  // The element type's default when there is none.
  template <class T>
  static T Last(const std::vector<T>* list) {
    return list == nullptr || list->empty() ? T{} : list->back();
  }
  template <class T>
  static T Last(const std::vector<T>& list) {
    return Last(&list);
  }

  // A missing key counts 0. The count wraps around in 32 bits.
  template <class Map, class K>
  static std::int32_t Increment(Map& dict, const K& key, std::int32_t amount) {
    const auto found = dict.find(key);
    const std::int32_t count = found == dict.end() ? 0 : found->second;
    const auto sum =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + static_cast<std::uint32_t>(amount));
    dict.insert_or_assign(key, sum);
    return sum;
  }

 private:
  [[noreturn]] static void ThrowDuplicateKey(const std::string& key);
};

}  // namespace Games::Shared
