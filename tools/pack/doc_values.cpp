/*
 * Converts documents to plain values and back. ValueLoans registers what it lends by address,
 * shared storage and text, so that TakeBack can give the values a notation returns the places
 * where they were written.
 */
#include "pack/doc_values.h"

#include <fmt/format.h>

namespace Pack {
namespace {

// Unquoted `12` becomes an Int32, `3000000000` an Int64, and `1e3` or `0.5` a double, while `007`
// stays text. A whole number too large for 64 bits falls through to the double.
Core::Value PlainScalar(const Doc& doc) {
  const std::string& text = doc.text;
  if (doc.quoted) return text;
  if (text == "true" || text == "false") return text == "true";
  const auto number = ParseNumber(text);
  const bool hasLeadingZero = text.size() > 1 && text[0] == '0' && text[1] != '.';
  if (!number || hasLeadingZero) return text;
  if (text.find_first_of(".eE") != std::string::npos) return *number;
  if (const auto small = Core::Value(text).TryInt32()) return *small;
  if (const auto large = Core::Value(text).TryInt64()) return *large;
  return *number;
}

// What all copies of an array or a map have in common.
const void* StorageOf(const Core::Value& value) {
  if (value.IsArray()) return &value.Items();
  return value.IsMap() ? &value.Members() : nullptr;
}

}  // namespace

Core::Value PlainValue(const Doc& doc) {
  if (doc.IsRemoved()) return Core::Value::Null();
  if (doc.IsScalar()) return PlainScalar(doc);
  Core::Value value = doc.IsList() ? Core::Value::Array() : Core::Value::Map();
  for (const Doc& item : doc.items) {
    if (doc.IsList()) {
      value.Add(PlainValue(item));
    } else {
      value.Set(item.key, PlainValue(item));
    }
  }
  return value;
}

Core::Value ValueLoans::Lend(const Doc& doc) {
  // A deque keeps its elements in place as it grows, so the addresses taken by Record stay valid.
  Record(roots.emplace_back(PlainValue(doc)), doc);
  return roots.back();
}

void ValueLoans::Record(const Core::Value& value, const Doc& doc) {
  // The loan holds a copy of the value, which keeps shared storage alive and its address from
  // being reused.
  const Loan& loan = loans.emplace_back(Loan{value, doc.place, doc.keyPlace});
  byAddress[&value] = &loan;
  if (const void* storage = StorageOf(value)) byAddress[storage] = &loan;
  // emplace keeps the first entry, so a repeated text leads to the place recorded first.
  if (value.IsText()) byText.emplace(value.Text(), &loan);
  if (!doc.key.empty()) byText.emplace(doc.key, &loan);
  for (std::size_t index = 0; index < doc.items.size(); ++index) {
    Record(doc.IsList() ? value[index] : value[doc.items[index].key], doc.items[index]);
  }
}

// A copied text has lost its address, so the first equal text stands in for it.
const ValueLoans::Loan* ValueLoans::LoanOf(const Core::Value& value) const {
  const void* storage = StorageOf(value);
  if (const auto found = byAddress.find(storage ? storage : &value); found != byAddress.end())
    return found->second;
  const auto found = value.IsText() ? byText.find(value.Text()) : byText.end();
  return found == byText.end() ? nullptr : found->second;
}

Doc ValueLoans::TakeBack(const Core::Value& value) const {
  return TakeBack(value, usualPlace);
}

// A value without a loan, such as a copied number, takes the place of the nearest enclosing value
// that has one.
Doc ValueLoans::TakeBack(const Core::Value& value, const Place& around) const {
  const Loan* loan = LoanOf(value);
  const Place place = loan ? loan->place : around;
  Doc doc{.place = place, .keyPlace = loan && loan->keyPlace.file ? loan->keyPlace : place};
  if (StorageOf(value)) {
    doc.kind = value.IsArray() ? Doc::Kind::List : Doc::Kind::Map;
    // Marks a collection the notation built itself, so that FieldConverter does not expand it with
    // the same notation again.
    doc.madeBy = loan ? nullptr : borrower;
    for (const Core::Value& item : value.Items()) doc.items.push_back(TakeBack(item, place));
    for (const auto& [key, member] : value.Members()) {
      if (!member.IsAbsent()) doc.Set(key, TakeBack(member, place));
    }
  } else if (value.HasValue()) {
    doc.kind = Doc::Kind::Scalar;
    doc.quoted = value.IsText();
    doc.text = value.IsBool() ? fmt::to_string(value.ToBool()) : value.ToText();
  }
  return doc;
}

}  // namespace Pack
