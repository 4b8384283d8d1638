#pragma once

#include <deque>
#include <map>

#include "core/value.h"
#include "pack/document.h"

namespace Pack {

// Unquoted text becomes a bool or a number where it reads as one, and a removal becomes null.
Core::Value PlainValue(const Doc& doc);

// Lends documents to a notation as plain values, and finds out afterwards where a value was written.
class ValueLoans {
 public:
  ValueLoans(const void* borrower, Place usualPlace) : borrower(borrower), usualPlace(usualPlace) {}

  Core::Value Lend(const Doc& doc);
  Doc TakeBack(const Core::Value& value) const;

 private:
  struct Loan {
    Core::Value value;
    Place place;
    Place keyPlace;
  };

  void Record(const Core::Value& value, const Doc& doc);
  const Loan* LoanOf(const Core::Value& value) const;
  Doc TakeBack(const Core::Value& value, const Place& around) const;

  const void* borrower;
  Place usualPlace;
  std::deque<Core::Value> roots;
  std::deque<Loan> loans;
  std::map<const void*, const Loan*> byAddress;
  std::map<std::string, const Loan*> byText;
};

}  // namespace Pack
