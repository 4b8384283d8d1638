#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Core {

// A map that iterates in insertion order. Assigning to an existing key keeps its place. Keys need `==` and
// std::hash (text keys are found by any text, such as a string_view).
//
// The entries lie in a few blocks, each twice as large as all before it, so a map of n entries makes about
// log n allocations rather than one or two per entry; a small map is searched in order, a larger one through
// a table of its own. Adding entries moves none of them: iterators and references stay valid while entries
// are added, and an iteration reaches those added during it. Erasing an entry moves those after it one place
// forward, as in a vector: an erase leaves only the iterator that it returns valid.
template <class K, class V>
class OrderedMap {
  // One block of entries; the entries follow it in the same allocation.
  struct alignas(std::max(alignof(std::pair<K, V>), alignof(void*))) Block {
    Block* next = nullptr;
    Block* previous = nullptr;
    std::uint32_t capacity = 0;
    // Only the last block has room left.
    std::uint32_t count = 0;

    std::pair<K, V>* Entries() { return std::launder(reinterpret_cast<std::pair<K, V>*>(this + 1)); }
  };

  template <bool Constant>
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::pair<K, V>;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Constant, const value_type*, value_type*>;
    using reference = std::conditional_t<Constant, const value_type&, value_type&>;

    Iterator() = default;
    template <bool Other>
      requires(Constant && !Other)
    Iterator(const Iterator<Other>& other) : map(other.map), block(other.block), offset(other.offset) {}

    reference operator*() const { return block->Entries()[offset]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++offset;
      SkipSpent();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    Iterator& operator--() {
      if (block == nullptr) {
        block = map->last;
        while (block->count == 0) block = block->previous;
        offset = block->count;
      } else if (offset == 0) {
        block = block->previous;
        offset = block->count;
      }
      --offset;
      return *this;
    }
    Iterator operator--(int) {
      Iterator before = *this;
      --*this;
      return before;
    }
    template <bool Other>
    bool operator==(const Iterator<Other>& other) const {
      return block == other.block && offset == other.offset;
    }

   private:
    friend class OrderedMap;
    template <bool>
    friend class Iterator;
    Iterator(const OrderedMap* map, Block* block, std::uint32_t offset)
        : map(map), block(block), offset(offset) {
      SkipSpent();
    }
    // The end is past every block, so that it stays the end while entries are added.
    void SkipSpent() {
      while (block != nullptr && offset == block->count) {
        block = block->next;
        offset = 0;
      }
    }

    const OrderedMap* map = nullptr;
    Block* block = nullptr;
    std::uint32_t offset = 0;
  };

 public:
  using key_type = K;
  using mapped_type = V;
  // The key must not be changed through an iterator.
  using value_type = std::pair<K, V>;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) {
    reserve(initial.size());
    for (const auto& [key, value] : initial) insert_or_assign(key, value);
  }
  OrderedMap(const OrderedMap& other) {
    reserve(other.size());
    for (const auto& [key, value] : other) Append(key, value);
  }
  OrderedMap(OrderedMap&& other) noexcept { Swap(other); }
  OrderedMap& operator=(OrderedMap other) noexcept {
    Swap(other);
    return *this;
  }
  ~OrderedMap() { clear(); }

  iterator begin() { return {this, first, 0}; }
  iterator end() { return {this, nullptr, 0}; }
  const_iterator begin() const { return const_cast<OrderedMap*>(this)->begin(); }
  const_iterator end() const { return const_cast<OrderedMap*>(this)->end(); }
  auto rbegin() const { return std::reverse_iterator(end()); }
  auto rend() const { return std::reverse_iterator(begin()); }

  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }

  // Makes room for `more` entries beyond those there, in one allocation of just that size.
  void reserve(std::size_t more) {
    const std::size_t room = last == nullptr ? 0 : last->capacity - last->count;
    if (more > room) AddBlock(more);
  }

  template <class Key = K>
  iterator find(const Key& key) {
    if (table == nullptr) {
      for (iterator each = begin(); each != end(); ++each) {
        if (each->first == key) return each;
      }
      return end();
    }
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & Mask()) {
      if (table[slot] == nullptr) return end();
      if (table[slot]->first == key) return IteratorOf(table[slot]);
    }
  }
  template <class Key = K>
  const_iterator find(const Key& key) const {
    return const_cast<OrderedMap*>(this)->find(key);
  }
  template <class Key = K>
  bool contains(const Key& key) const {
    return find(key) != end();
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
    return {Append(key, std::forward<Args>(args)...), true};
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    if (const auto found = find(key); found != end()) return {found, false};
    return {Append(std::move(key), std::forward<Args>(args)...), true};
  }
  std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
  std::pair<iterator, bool> insert(value_type entry) {
    return try_emplace(std::move(entry.first), std::move(entry.second));
  }
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const auto found = find(key);
    if (found == end()) return {Append(key, std::move(value)), true};
    found->second = std::move(value);
    return {found, false};
  }
  std::pair<iterator, bool> insert_or_assign(K&& key, V value) {
    const auto found = find(key);
    if (found == end()) return {Append(std::move(key), std::move(value)), true};
    found->second = std::move(value);
    return {found, false};
  }

  iterator erase(const_iterator position) {
    const iterator erased(this, position.block, position.offset);
    const bool erasedLast = std::next(erased) == end();
    iterator to = erased;
    for (iterator from = std::next(erased); from != end(); ++from, ++to) *to = std::move(*from);
    to->~value_type();
    --to.block->count;
    --count;
    while (last != nullptr && last->count == 0) FreeLastBlock();
    RebuildTable();
    return erasedLast ? end() : erased;
  }
  std::size_t erase(const K& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  void clear() {
    while (last != nullptr) {
      for (std::uint32_t i = 0; i < last->count; ++i) last->Entries()[i].~value_type();
      FreeLastBlock();
    }
    count = 0;
    DropTable();
  }

  // Order counts.
  bool operator==(const OrderedMap& other) const {
    if (size() != other.size()) return false;
    auto theirs = other.begin();
    for (const value_type& mine : *this) {
      if (!(mine == *theirs)) return false;
      ++theirs;
    }
    return true;
  }

 private:
  // Up to this many entries are searched in order.
  static constexpr std::size_t kSearchedInOrder = 8;
  static constexpr std::size_t kSmallestBlock = 4;

  void Swap(OrderedMap& other) noexcept {
    std::swap(first, other.first);
    std::swap(last, other.last);
    std::swap(count, other.count);
    std::swap(table, other.table);
    std::swap(tableBits, other.tableBits);
  }

  void AddBlock(std::size_t capacity) {
    static_assert(alignof(Block) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* memory = ::operator new(sizeof(Block) + capacity * sizeof(value_type));
    auto* block = new (memory) Block{.previous = last, .capacity = static_cast<std::uint32_t>(capacity)};
    (last == nullptr ? first : last->next) = block;
    last = block;
  }

  void FreeLastBlock() {
    Block* freed = last;
    last = freed->previous;
    (last == nullptr ? first : last->next) = nullptr;
    freed->~Block();
    ::operator delete(freed);
  }

  template <class Key, class... Args>
  iterator Append(Key&& key, Args&&... args) {
    if (last == nullptr || last->count == last->capacity) AddBlock(std::max(kSmallestBlock, count));
    value_type* added = last->Entries() + last->count;
    new (added) value_type(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                           std::forward_as_tuple(std::forward<Args>(args)...));
    ++last->count;
    ++count;
    if (table != nullptr && count * 2 <= (std::size_t{1} << tableBits)) {
      Place(added);
    } else if (count > kSearchedInOrder) {
      RebuildTable();
    }
    return {this, last, last->count - 1};
  }

  iterator IteratorOf(value_type* entry) {
    Block* block = first;
    while (entry < block->Entries() || entry >= block->Entries() + block->count) block = block->next;
    return {this, block, static_cast<std::uint32_t>(entry - block->Entries())};
  }

  template <class Key>
  static std::size_t HashOf(const Key& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
      return std::hash<std::string_view>{}(std::string_view(key));
    } else {
      return std::hash<K>{}(key);
    }
  }
  std::size_t Mask() const { return (std::size_t{1} << tableBits) - 1; }
  template <class Key>
  std::size_t SlotOf(const Key& key) const {
    // Spreads hashes that are the keys themselves, such as those of small numbers.
    return (HashOf(key) * 0x9E3779B97F4A7C15ull) >> (64 - tableBits);
  }
  void Place(value_type* entry) {
    std::size_t slot = SlotOf(entry->first);
    while (table[slot] != nullptr) slot = (slot + 1) & Mask();
    table[slot] = entry;
  }

  void RebuildTable() {
    DropTable();
    if (count <= kSearchedInOrder) return;
    tableBits = static_cast<std::uint32_t>(std::bit_width(count * 2 - 1));
    table = new value_type* [std::size_t{1} << tableBits] {};
    for (Block* block = first; block != nullptr; block = block->next) {
      for (std::uint32_t i = 0; i < block->count; ++i) Place(block->Entries() + i);
    }
  }
  void DropTable() {
    delete[] table;
    table = nullptr;
    tableBits = 0;
  }

  Block* first = nullptr;
  Block* last = nullptr;
  std::size_t count = 0;
  // Open addressing over the entries, once there are more than kSearchedInOrder; at most half full.
  value_type** table = nullptr;
  std::uint32_t tableBits = 0;
};

}  // namespace Core
