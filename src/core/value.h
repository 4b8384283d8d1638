#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/conversion_error.h"
#include "core/date_time.h"
#include "core/decimal.h"
#include "core/ordered_map.h"

namespace Core {

// A node of a JSON-like tree. Copies share arrays and maps, so a change made through one copy shows in
// all; `Clone` makes an independent tree. A tree must not contain itself.
class Value {
 public:
  enum class Kind { Absent, Null, Bool, Int32, Int64, Double, Decimal, Text, Array, Map };
  using ItemList = std::vector<Value>;
  using MemberMap = OrderedMap<std::string, Value>;

  // Absent: what reading a missing member gives.
  Value() noexcept {}
  Value(bool value) : kind(Kind::Bool), integer(value) {}
  Value(std::int32_t value) : kind(Kind::Int32), integer(value) {}
  Value(std::int64_t value) : kind(Kind::Int64), integer(value) {}
  // A decimal beyond the signed range.
  Value(std::uint64_t value);
  Value(double value) : kind(Kind::Double), real(value) {}
  // Stored as the double with the same shortest digits, so 0.1f is written as 0.1.
  Value(float value);
  Value(const Decimal& value);
  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);
  // "[-][d.]hh:mm:ss[.fffffff]", as TimeSpan writes itself.
  Value(TimeSpan span);
  // Null without a value.
  template <class T>
  Value(const std::optional<T>& value) : Value(value ? Value(*value) : Null()) {}
  // An enumeration is written by its name, with Core::ToValue or Core::EnumName, never as a number.
  template <class Enum>
    requires std::is_enum_v<Enum>
  Value(Enum) = delete;
  // Other pointers would silently become a bool.
  Value(const void*) = delete;

  Value(const Value& other) { CopyFrom(other); }
  // Leaves `other` absent.
  Value(Value&& other) noexcept { MoveFrom(other); }
  // By value, so that a node can be replaced by one of its own children.
  Value& operator=(Value other) noexcept {
    Destroy();
    MoveFrom(other);
    return *this;
  }
  ~Value() { Destroy(); }

  static Value Null();
  static Value Array();
  static Value Array(std::initializer_list<Value> items);
  static Value Array(ItemList items);
  static Value Map();
  static Value Map(std::initializer_list<std::pair<std::string, Value>> members);
  static Value Map(MemberMap members);

  Kind GetKind() const { return kind; }
  bool IsAbsent() const { return kind == Kind::Absent; }
  bool IsNull() const { return kind == Kind::Null; }
  // Neither absent nor null.
  bool HasValue() const { return !IsAbsent() && !IsNull(); }
  bool IsBool() const { return kind == Kind::Bool; }
  bool IsInteger() const { return kind == Kind::Int32 || kind == Kind::Int64; }
  bool IsNumber() const { return IsInteger() || kind == Kind::Double || kind == Kind::Decimal; }
  bool IsText() const { return kind == Kind::Text; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsMap() const { return kind == Kind::Map; }

  // Tolerant conversions between bools, numbers and text. Fractions round half to even, text is parsed,
  // a bool is 0 or 1 and reads "True" or "False". Absent, null, arrays, maps, malformed text and numbers
  // out of range throw ConversionError, or give nothing in the Try forms.
  bool ToBool() const;
  std::int32_t ToInt32() const;
  std::int64_t ToInt64() const;
  float ToFloat() const;
  double ToDouble() const;
  Decimal ToDecimal() const;
  std::string ToText() const;

  std::optional<bool> TryBool() const;
  std::optional<std::int32_t> TryInt32() const;
  std::optional<std::int64_t> TryInt64() const;
  std::optional<float> TryFloat() const;
  std::optional<double> TryDouble() const;
  std::optional<Decimal> TryDecimal() const;
  std::optional<std::string> TryText() const;

  // The text itself, without a copy; throws for any other kind.
  const std::string& Text() const;

  // Reading never throws: what is not there is absent, whatever the kind of this value.
  const Value& operator[](std::string_view key) const;
  const Value& operator[](std::size_t index) const;
  bool Contains(std::string_view key) const;
  // The number of items or members; 0 for other kinds.
  std::size_t Size() const;
  // Empty for other kinds. Keep a copy of this value alive while iterating.
  const ItemList& Items() const;
  const MemberMap& Members() const;

  // Writing turns an absent value into a map or an array, and throws for any other wrong kind.
  // Setting an existing key keeps its place.
  Value& Set(std::string_view key, Value value);
  Value& Set(std::size_t index, Value value);
  Value& Add(Value item);
  bool Remove(std::string_view key);
  bool Remove(std::size_t index);
  ItemList& MutableItems();
  MemberMap& MutableMembers();

  Value Clone() const;
  // Deep. Numbers compare by value across kinds, and the order of members does not count.
  bool operator==(const Value& other) const;

 private:
  Value(Kind kind, std::shared_ptr<void> shared) : kind(kind) { new (&this->shared) auto(std::move(shared)); }

  // Text is held in place, so that reading it makes one allocation at most; arrays, maps and decimals are
  // shared by copies.
  bool HoldsText() const { return kind == Kind::Text; }
  bool HoldsShared() const {
    return kind == Kind::Decimal || kind == Kind::Array || kind == Kind::Map || kind == Kind::Null;
  }
  void Destroy() noexcept {
    if (HoldsText()) text.~basic_string();
    if (HoldsShared()) shared.~shared_ptr();
    kind = Kind::Absent;
  }
  void CopyNumber(const Value& other) {
    if (other.kind == Kind::Double) {
      real = other.real;
    } else {
      integer = other.integer;
    }
  }
  void CopyFrom(const Value& other) {
    if (other.HoldsText()) {
      new (&text) std::string(other.text);
    } else if (other.HoldsShared()) {
      new (&shared) std::shared_ptr<void>(other.shared);
    } else {
      CopyNumber(other);
    }
    kind = other.kind;
  }
  // Leaves `other` absent.
  void MoveFrom(Value& other) noexcept {
    if (other.HoldsText()) {
      new (&text) std::string(std::move(other.text));
    } else if (other.HoldsShared()) {
      new (&shared) std::shared_ptr<void>(std::move(other.shared));
    } else {
      CopyNumber(other);
    }
    kind = other.kind;
    other.Destroy();
  }

  Kind kind = Kind::Absent;
  union {
    std::int64_t integer = 0;
    double real;
    std::string text;
    std::shared_ptr<void> shared;
  };
};

std::string_view KindName(Value::Kind kind);

// Prints as JSON, for logs and failed assertions.
std::ostream& operator<<(std::ostream& stream, const Value& value);

}  // namespace Core
