#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace Core {

// A map that iterates in insertion order. Assigning to an existing key keeps its place. As with std::map,
// keys need `<`, and iterators and references stay valid until their own entry is erased.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) {
    for (const auto& [key, value] : initial) insert_or_assign(key, value);
  }
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) try_emplace(key, value);
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap other) noexcept {
    entries.swap(other.entries);
    index.swap(other.index);
    return *this;
  }

  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }
  auto rbegin() const { return entries.rbegin(); }
  auto rend() const { return entries.rend(); }

  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

  template <class Key = K>
  iterator find(const Key& key) {
    const auto found = index.find(key);
    return found == index.end() ? entries.end() : found->second;
  }
  template <class Key = K>
  const_iterator find(const Key& key) const {
    return const_cast<OrderedMap*>(this)->find(key);
  }
  template <class Key = K>
  bool contains(const Key& key) const {
    return index.find(key) != index.end();
  }

  template <class Key = K>
  V& at(const Key& key) {
    const auto found = find(key);
    if (found == end()) throw std::out_of_range("The key is not in the map.");
    return found->second;
  }
  template <class Key = K>
  const V& at(const Key& key) const {
    return const_cast<OrderedMap*>(this)->at(key);
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Like `emplace` and `insert`, leaves an existing entry as it is.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    if (const auto found = find(key); found != end()) return {found, false};
    const auto added = entries.emplace(entries.end(), std::piecewise_construct, std::forward_as_tuple(key),
                                       std::forward_as_tuple(std::forward<Args>(args)...));
    index.emplace(key, added);
    return {added, true};
  }
  std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
  std::pair<iterator, bool> insert(value_type entry) { return emplace(entry.first, std::move(entry.second)); }
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const auto found = find(key);
    if (found == end()) return emplace(key, std::move(value));
    found->second = std::move(value);
    return {found, false};
  }

  iterator erase(const_iterator position) {
    index.erase(position->first);
    return entries.erase(position);
  }
  std::size_t erase(const K& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  void clear() {
    index.clear();
    entries.clear();
  }

  // Order counts.
  bool operator==(const OrderedMap& other) const { return entries == other.entries; }

 private:
  std::list<value_type> entries;
  std::map<K, iterator, std::less<>> index;
};

}  // namespace Core
