#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Core {

// Grows and shrinks a list by copying. The forms that take a `slot` put a new list there, so that whoever
// holds a copy of the old one keeps it unchanged; the forms ending in 2 return the new list instead. Indexes
// outside the stated ranges are the caller's fault and throw.
struct ArrayHelper {
  template <class T>
  static std::vector<T> Create(std::size_t length) {
    return std::vector<T>(length);
  }

  template <class T>
  static void Add(std::vector<T>& slot, T newElement) {
    slot = Add2(slot, std::move(newElement));
  }
  template <class T>
  static std::vector<T> Add2(const std::vector<T>& array, T newElement) {
    std::vector<T> longer;
    longer.reserve(array.size() + 1);
    longer.insert(longer.end(), array.begin(), array.end());
    longer.push_back(std::move(newElement));
    return longer;
  }
  // For lists of pointers: the very same object.
  template <class T>
  static void AddIfUnique(std::vector<T>& slot, T newElement) {
    if (!Contains(slot, newElement)) Add(slot, std::move(newElement));
  }
  template <class T>
  static bool Contains(const std::vector<T>& array, const T& element) {
    return std::find(array.begin(), array.end(), element) != array.end();
  }

  template <class T>
  static void AddRange(std::vector<T>& slot, const std::vector<T>& newElements) {
    if (!newElements.empty()) slot = AddRange2(slot, newElements);
  }
  template <class T>
  static std::vector<T> AddRange2(const std::vector<T>& array, const std::vector<T>& newElements) {
    if (newElements.empty()) return array;
    std::vector<T> joined;
    joined.reserve(array.size() + newElements.size());
    joined.insert(joined.end(), array.begin(), array.end());
    joined.insert(joined.end(), newElements.begin(), newElements.end());
    return joined;
  }

  // 0 <= index <= size.
  template <class T>
  static void Insert(std::vector<T>& slot, std::size_t index, T newElement) {
    slot = Insert2(slot, index, std::move(newElement));
  }
  template <class T>
  static std::vector<T> Insert2(const std::vector<T>& array, std::size_t index, T newElement) {
    if (index > array.size()) throw std::out_of_range("ArrayHelper::Insert past the end");
    std::vector<T> longer = array;
    longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(index), std::move(newElement));
    return longer;
  }

  // The first element equal to `element`; nothing when there is none.
  template <class T>
  static void Remove(std::vector<T>& slot, const T& element) {
    const auto found = std::find(slot.begin(), slot.end(), element);
    if (found != slot.end()) RemoveAt(slot, static_cast<std::size_t>(found - slot.begin()));
  }
  template <class T>
  static std::vector<T> Remove2(const std::vector<T>& array, const T& element) {
    const auto found = std::find(array.begin(), array.end(), element);
    if (found == array.end()) return array;
    return RemoveAt2(array, static_cast<std::size_t>(found - array.begin()));
  }

  // 0 <= index < size.
  template <class T>
  static void RemoveAt(std::vector<T>& slot, std::size_t index) {
    slot = RemoveAt2(slot, index);
  }
  template <class T>
  static std::vector<T> RemoveAt2(const std::vector<T>& array, std::size_t index) {
    if (index >= array.size()) throw std::out_of_range("ArrayHelper::RemoveAt past the end");
    std::vector<T> shorter = array;
    shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(index));
    return shorter;
  }
};

}  // namespace Core
