// What the store sells, and what rewards hand out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/value.h"
#include "plinth/promotions/promotion_types.h"

namespace Plinth::Purchases {

struct ProductPrice {
  // Money through the platform's store, or one of the game's own currencies.
  enum class CurrencyType { REAL, VIRTUAL };

  CurrencyType currencyType = CurrencyType::REAL;
  // An ISO code for money, else a balance's id.
  std::string currencyCode;
  double amount = 0;
};

// A product's id in one app store.
struct NativeStoreProductId {
  // Translates the backend's name of the store into the platform's. An unknown name stays as it is.
  NativeStoreProductId(std::string id, std::string_view backendStore);

  std::string Id;
  std::string NativeStore;
};

// A product's values before promotions.
struct BaseOriginalData {
  virtual ~BaseOriginalData() = default;
};

struct VirtualCurrencyOriginalData : BaseOriginalData {
  explicit VirtualCurrencyOriginalData(std::int64_t tokensAmount) : TokensAmount(tokensAmount) {}

  std::int64_t TokensAmount;
};

// A product as every caller sees it. What it lacks is null.
class IStoreProduct {
 public:
  virtual ~IStoreProduct() = default;

  virtual const std::string& Sku() const = 0;
  virtual const std::string& Name() const = 0;
  // The first of its prices.
  virtual const ProductPrice* Price() const = 0;
  virtual const std::vector<NativeStoreProductId>& StoreIds() const = 0;
  virtual Promotions::PromoData* PromoData() const = 0;
  virtual const BaseOriginalData* OriginalData() const = 0;
  virtual bool HasPromo() const = 0;
  // Sent with the order when the product is bought.
  virtual const Core::Value& Metadata() const = 0;
  virtual void SetMetadata(Core::Value metadata) = 0;
};

using ProductPtr = std::shared_ptr<IStoreProduct>;
using ProductList = std::vector<ProductPtr>;

// What a product of any kind is made from.
struct ProductDetails {
  std::string sku;
  std::string name;
  std::vector<ProductPrice> prices;
  std::vector<NativeStoreProductId> storeIds;
  Core::Value attributes;
  std::shared_ptr<Promotions::PromoData> promoData;
  std::shared_ptr<BaseOriginalData> originalData;
};

// The base of the product kinds, each of which gives names to some of the backend's attributes.
class BaseStoreProduct : public IStoreProduct {
 public:
  explicit BaseStoreProduct(ProductDetails details) : details(std::move(details)) {}

  const std::string& Sku() const override { return details.sku; }
  const std::string& Name() const override { return details.name; }
  const ProductPrice* Price() const override;
  const std::vector<NativeStoreProductId>& StoreIds() const override { return details.storeIds; }
  Promotions::PromoData* PromoData() const override { return details.promoData.get(); }
  const BaseOriginalData* OriginalData() const override { return details.originalData.get(); }
  bool HasPromo() const override;
  const Core::Value& Metadata() const override { return orderMetadata; }
  void SetMetadata(Core::Value metadata) override { orderMetadata = std::move(metadata); }

  // For making the same product again, as another kind or without its metadata.
  const ProductDetails& Details() const { return details; }

 protected:
  // These convert as Core::Value does. What is absent or does not convert reads as false, 0 or empty.
  bool GetBoolAttribute(std::string_view name) const;
  std::int32_t GetIntAttribute(std::string_view name) const;
  std::int64_t GetLongAttribute(std::string_view name) const;
  std::string GetStringAttribute(std::string_view name) const;
  float GetFloatAttribute(std::string_view name) const;
  double GetDecimalAttribute(std::string_view name) const;

 private:
  ProductDetails details;
  Core::Value orderMetadata;
};

// A product that credits one of the player's balances.
class VirtualCurrencyProduct : public BaseStoreProduct {
 public:
  struct Attributes {
    static constexpr char BalanceAmount[] = "balanceAmount";
    static constexpr char BalanceType[] = "balanceType";
  };

  using BaseStoreProduct::BaseStoreProduct;

  const VirtualCurrencyOriginalData* OriginalData() const override;
  std::int64_t BalanceAmount() const { return GetLongAttribute(Attributes::BalanceAmount); }
  std::string BalanceType() const { return GetStringAttribute(Attributes::BalanceType); }
};

enum class BonusProductType { Pack, Coupon, LuckyReel };

struct BonusProductNotAvailable {
  BonusProductType BonusType = BonusProductType::Pack;
  bool TimeOver = false;
  bool Purchased = false;
};

}  // namespace Plinth::Purchases

namespace Plinth::Rewards {

// The content of a reward.
class RewardProduct : public Purchases::BaseStoreProduct {
 public:
  using BaseStoreProduct::BaseStoreProduct;
};

// One reward given to the player.
struct RewardModel {
  std::string RewardId;
  Core::DateTime ExpireDate;
  // Null when the backend's record could not be read.
  std::shared_ptr<RewardProduct> Product;
  std::string Type;
  std::string Status;
};

using RewardList = std::vector<RewardModel>;

}  // namespace Plinth::Rewards
