// What the init reply says about pays and paylines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/ordered_map.h"

namespace Qor::Slots::GameFeatures::Paytable {

// What a combination of `Amount` symbols pays.
struct PaytableSymbolVO {
  std::int32_t Amount = 0;
  std::int32_t Pay = 0;

  bool operator==(const PaytableSymbolVO&) const = default;
};

using PaysBySymbol = Core::OrderedMap<std::string, std::vector<PaytableSymbolVO>>;
// By payline id, the row that the line crosses on each reel.
using PaylineRows = std::vector<std::vector<std::int32_t>>;

class IPaytableModel {
 public:
  virtual ~IPaytableModel() = default;
  virtual void Populate(PaysBySymbol initResponsePaytable) = 0;
  virtual const PaysBySymbol& GetInfo() const = 0;
};

class IPaylinesModel {
 public:
  virtual ~IPaylinesModel() = default;
  virtual void Populate(PaylineRows payLines) = 0;
  virtual const PaylineRows& Paylines() const = 0;
};

class PaytableModel final : public Core::Object, public IPaytableModel {
 public:
  void Populate(PaysBySymbol initResponsePaytable) override { pays = std::move(initResponsePaytable); }
  const PaysBySymbol& GetInfo() const override { return pays; }

 private:
  PaysBySymbol pays;
};

class PaylinesModel final : public Core::Object, public IPaylinesModel {
 public:
  void Populate(PaylineRows payLines) override { rows = std::move(payLines); }
  const PaylineRows& Paylines() const override { return rows; }

 private:
  PaylineRows rows;
};

}  // namespace Qor::Slots::GameFeatures::Paytable

namespace Qor::Slots {
using GameFeatures::Paytable::IPaylinesModel;
using GameFeatures::Paytable::IPaytableModel;
}  // namespace Qor::Slots
