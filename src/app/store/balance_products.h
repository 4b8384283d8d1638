// The app's products that credit a balance.
#pragma once

#include <cstdint>
#include <string>

#include "plinth/purchases/store_product.h"

namespace Qor::Modules::Purchases {

// Tokens or medallions, as the shop sells them.
class BundleProduct final : public Plinth::Purchases::BaseStoreProduct {
 public:
  struct Attributes : Plinth::Purchases::VirtualCurrencyProduct::Attributes {
    static constexpr char IsBestValue[] = "isBestValue";
    static constexpr char IsMostPopular[] = "isMostPopular";
    static constexpr char Medallions[] = "medallionsAmount";
    static constexpr char PercentageIncrease[] = "percentageIncrease";
  };

  using BaseStoreProduct::BaseStoreProduct;

  const Plinth::Purchases::VirtualCurrencyOriginalData* OriginalData() const override {
    return dynamic_cast<const Plinth::Purchases::VirtualCurrencyOriginalData*>(
        BaseStoreProduct::OriginalData());
  }
  // "token" or "medallion".
  std::string BalanceType() const { return GetStringAttribute(Attributes::BalanceType); }
  std::int64_t BalanceAmount() const { return GetLongAttribute(Attributes::BalanceAmount); }
  bool IsBestValue() const { return GetBoolAttribute(Attributes::IsBestValue); }
  bool IsMostPopular() const { return GetBoolAttribute(Attributes::IsMostPopular); }
  // Those that come on top, which the app credits itself.
  std::int64_t Medallions() const { return GetLongAttribute(Attributes::Medallions); }
  std::int32_t PercentageIncrease() const { return GetIntAttribute(Attributes::PercentageIncrease); }
};

}  // namespace Qor::Modules::Purchases

namespace Qor::Modules::Rewards {

// A reward that is paid into a balance.
class BrightwellBalanceRewardProduct final : public Plinth::Rewards::RewardProduct {
 public:
  using Attributes = Plinth::Purchases::VirtualCurrencyProduct::Attributes;
  using RewardProduct::RewardProduct;

  std::int64_t BalanceAmount() const { return GetLongAttribute(Attributes::BalanceAmount); }
  std::string BalanceType() const { return GetStringAttribute(Attributes::BalanceType); }
};

}  // namespace Qor::Modules::Rewards
