#include "core/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Core {
namespace {

const Value& AbsentValue() {
  static const Value kAbsent;
  return kAbsent;
}

// Names the kind only: the content may be a secret, and errors are logged.
[[noreturn]] void ThrowCannotConvert(const Value& value, std::string_view target) {
  throw ConversionError(fmt::format("Cannot use this {} value as {}.", KindName(value.GetKind()), target));
}

template <class T>
T ConvertedOrThrow(std::optional<T> converted, const Value& value, std::string_view target) {
  if (!converted) ThrowCannotConvert(value, target);
  return *std::move(converted);
}

bool SameNumber(const Value& left, const Value& right) {
  if (left.IsInteger() && right.IsInteger()) return left.ToInt64() == right.ToInt64();
  const bool inexact = left.GetKind() == Value::Kind::Double || right.GetKind() == Value::Kind::Double;
  return inexact ? left.ToDouble() == right.ToDouble() : left.ToDecimal() == right.ToDecimal();
}

bool SameMembers(const Value& left, const Value& right) {
  return left.Size() == right.Size() && std::ranges::all_of(left.Members(), [&](const auto& member) {
           return right.Contains(member.first) && right[member.first] == member.second;
         });
}

}  // namespace

Value::Value(float value)
    : Value(std::isfinite(value) ? ParseDouble(fmt::to_string(value)) : double{value}) {}

Value::Value(std::uint64_t value)
    : Value(value <= static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<std::int64_t>(value))
                                                           : Value(Decimal::Parse(std::to_string(value)))) {}

Value::Value(TimeSpan span) : Value(span.ToString()) {}

Value::Value(const Decimal& value) : Value(Kind::Decimal, std::make_shared<Decimal>(value)) {}

Value::Value(std::string text) : kind(Kind::Text) {
  new (&this->text) std::string(std::move(text));
}

Value::Value(std::string_view text) : kind(Kind::Text) {
  new (&this->text) std::string(text);
}

Value::Value(const char* text) : Value(text ? Value(std::string(text)) : Null()) {}

Value Value::Null() {
  return {Kind::Null, nullptr};
}

Value Value::Array() {
  return Array(ItemList());
}

Value Value::Array(std::initializer_list<Value> items) {
  return Array(ItemList(items));
}

Value Value::Array(ItemList items) {
  return {Kind::Array, std::make_shared<ItemList>(std::move(items))};
}

Value Value::Map() {
  return Map(MemberMap());
}

Value Value::Map(std::initializer_list<std::pair<std::string, Value>> members) {
  MemberMap map;
  map.reserve(members.size());
  for (const auto& [key, value] : members) map.insert_or_assign(key, value);
  return Map(std::move(map));
}

Value Value::Map(MemberMap members) {
  return {Kind::Map, std::make_shared<MemberMap>(std::move(members))};
}

bool Value::ToBool() const {
  return ConvertedOrThrow(TryBool(), *this, "a bool");
}

std::int32_t Value::ToInt32() const {
  return ConvertedOrThrow(TryInt32(), *this, "a 32-bit integer");
}

std::int64_t Value::ToInt64() const {
  return ConvertedOrThrow(TryInt64(), *this, "a 64-bit integer");
}

float Value::ToFloat() const {
  return ConvertedOrThrow(TryFloat(), *this, "a number");
}

double Value::ToDouble() const {
  return ConvertedOrThrow(TryDouble(), *this, "a number");
}

Decimal Value::ToDecimal() const {
  return ConvertedOrThrow(TryDecimal(), *this, "a decimal");
}

std::string Value::ToText() const {
  return ConvertedOrThrow(TryText(), *this, "text");
}

std::optional<bool> Value::TryBool() const {
  if (IsText()) return TryParseBool(Text());
  if (const auto number = TryDouble()) return *number != 0;
  return std::nullopt;
}

std::optional<std::int32_t> Value::TryInt32() const {
  const auto whole = TryInt64();
  if (!whole || !std::in_range<std::int32_t>(*whole)) return std::nullopt;
  return static_cast<std::int32_t>(*whole);
}

std::optional<std::int64_t> Value::TryInt64() const {
  if (IsBool() || IsInteger()) return integer;
  if (IsText()) return TryParseInt64(Text());
  if (kind == Kind::Decimal) return ToDecimal().TryInt64();
  if (kind == Kind::Double && real >= -0x1p63 && real < 0x1p63) return RoundToInt64(real);
  return std::nullopt;
}

std::optional<float> Value::TryFloat() const {
  if (const auto number = TryDouble()) return static_cast<float>(*number);
  return std::nullopt;
}

std::optional<double> Value::TryDouble() const {
  if (IsBool() || IsInteger()) return static_cast<double>(integer);
  if (IsText()) return TryParseDouble(Text());
  if (kind == Kind::Decimal) return ToDecimal().ToDouble();
  if (kind == Kind::Double) return real;
  return std::nullopt;
}

std::optional<Decimal> Value::TryDecimal() const {
  if (IsBool() || IsInteger()) return Decimal(integer);
  if (IsText()) return Decimal::TryParse(Text());
  if (kind == Kind::Decimal) return *static_cast<const Decimal*>(shared.get());
  if (kind == Kind::Double && std::abs(real) < 7.9e28) return Decimal(real);
  return std::nullopt;
}

std::optional<std::string> Value::TryText() const {
  if (IsText()) return Text();
  if (IsBool() || IsNumber()) return FormatValue(*this);
  return std::nullopt;
}

const std::string& Value::Text() const {
  if (!IsText()) ThrowCannotConvert(*this, "text");
  return text;
}

const Value& Value::operator[](std::string_view key) const {
  const MemberMap& members = Members();
  const auto found = members.find(key);
  return found == members.end() ? AbsentValue() : found->second;
}

const Value& Value::operator[](std::size_t index) const {
  return index < Items().size() ? Items()[index] : AbsentValue();
}

bool Value::Contains(std::string_view key) const {
  return Members().contains(key);
}

std::size_t Value::Size() const {
  return IsArray() ? Items().size() : Members().size();
}

const Value::ItemList& Value::Items() const {
  static const ItemList kNone;
  return IsArray() ? *static_cast<const ItemList*>(shared.get()) : kNone;
}

const Value::MemberMap& Value::Members() const {
  static const MemberMap kNone;
  return IsMap() ? *static_cast<const MemberMap*>(shared.get()) : kNone;
}

Value& Value::Set(std::string_view key, Value value) {
  MutableMembers().insert_or_assign(std::string(key), std::move(value));
  return *this;
}

Value& Value::Set(std::size_t index, Value value) {
  At(MutableItems(), index) = std::move(value);
  return *this;
}

Value& Value::Add(Value item) {
  MutableItems().push_back(std::move(item));
  return *this;
}

bool Value::Remove(std::string_view key) {
  return IsMap() && MutableMembers().erase(std::string(key)) > 0;
}

bool Value::Remove(std::size_t index) {
  if (index >= Items().size()) return false;
  ItemList& items = MutableItems();
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

Value::ItemList& Value::MutableItems() {
  if (IsAbsent()) *this = Array();
  if (!IsArray()) ThrowCannotConvert(*this, "an array");
  return *static_cast<ItemList*>(shared.get());
}

Value::MemberMap& Value::MutableMembers() {
  if (IsAbsent()) *this = Map();
  if (!IsMap()) ThrowCannotConvert(*this, "a map");
  return *static_cast<MemberMap*>(shared.get());
}

Value Value::Clone() const {
  if (IsArray()) {
    ItemList items;
    items.reserve(Size());
    for (const Value& item : Items()) items.push_back(item.Clone());
    return Array(std::move(items));
  }
  if (IsMap()) {
    MemberMap members;
    members.reserve(Size());
    for (const auto& [key, member] : Members()) members.try_emplace(key, member.Clone());
    return Map(std::move(members));
  }
  return *this;
}

bool Value::operator==(const Value& other) const {
  if (IsNumber() && other.IsNumber()) return SameNumber(*this, other);
  if (kind != other.kind) return false;
  if (IsBool()) return integer == other.integer;
  if (IsText()) return Text() == other.Text();
  if (IsArray()) return Items() == other.Items();
  return SameMembers(*this, other);
}

std::string_view KindName(Value::Kind kind) {
  constexpr std::string_view kNames[] = {"absent", "null",    "bool", "32-bit integer", "64-bit integer",
                                         "double", "decimal", "text", "array",          "map"};
  return At(kNames, static_cast<int>(kind));
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
  return stream << (value.IsAbsent() ? "absent" : ToJson(value));
}

}  // namespace Core
