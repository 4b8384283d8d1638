/*
 * Answers store requests from a fixed table instead of a backend. Rows become product details,
 * then shared products, and the callback runs before the request returns. Only the full catalogue
 * request changes the stored list; the other two build products that belong to the caller alone.
 */
#include "plinth/purchases/store_service_mock.h"

#include "core/runtime.h"

namespace Plinth::Purchases::Mocks {
namespace {

// One row of the catalogue. The flag defaults to true, so only rows that differ need to name it.
struct MockProductRow {
  const char* name;
  const char* storeId;
  float price;
  std::int32_t balanceAmount;
  const char* balanceType;
  bool isInAppStore = true;
};

constexpr MockProductRow kMockProducts[] = {
    {"BrightwellTokensOption1", "dev_224_8675309140430224908_224", 144.2f, 1500000000, "chip", false},
    {"BrightwellTokensOption2", "dev_48_8675309130208043809_48", 89.99f, 672000000, "chip"},
    {"BrightwellTokensOption3", "dev_165_8675309130506235405_165", 44.99f, 252000000, "chip"},
    {"BrightwellTokensOption4", "dev_163_8675309130506234519_163", 17.99f, 81000000, "chip"},
    {"BrightwellTokensOption5", "dev_162_8675309130506234044_162", 8.99f, 30000000, "chip"},
    {"BrightwellTokensOption6", "dev_4_8675309120724205302_4", 4.49f, 15000000, "chip"},
    {"BrightwellGoldOption1", "dev_29_8675309121213000534_29", 89.99f, 3500, "gold"},
    {"BrightwellGoldOption2", "dev_1_8675309120724204636_1", 44.99f, 1400, "gold"},
    {"BrightwellGoldOption3", "dev_9_8675309120724204559_9", 21.99f, 620, "gold"},
    {"BrightwellGoldOption4", "dev_44_8675309130122194452_44", 13.99f, 300, "gold"},
    {"BrightwellGoldOption5", "dev_8_8675309120724204450_8", 8.99f, 200, "gold"},
    {"BrightwellGoldOption6", "dev_42_8675309130122193933_42", 3.59f, 80, "gold"},
};

// Fills what all mock products share. The price keeps the default currency type, REAL, and an
// empty currency code. The App Store id must stay last, because MockCatalogue removes it by
// position.
ProductDetails MockDetails(const char* name, const char* storeId, float price) {
  return {.sku = name,
          .name = name,
          .prices = {{.amount = price}},
          .storeIds = {{storeId, "GOOGLE_PLAY"}, {storeId, "APP_STORE"}},
          .attributes = Core::Value::Map()};
}

ProductList MockCatalogue() {
  ProductList products;
  for (const MockProductRow& row : kMockProducts) {
    ProductDetails details = MockDetails(row.name, row.storeId, row.price);
    // Drops the App Store id and leaves the Google Play one. BrightwellTokensOption1 is the one
    // row this applies to.
    if (!row.isInAppStore) details.storeIds.pop_back();
    // Stored under the names that VirtualCurrencyProduct reads, so BalanceAmount() of the second
    // row gives 672000000.
    details.attributes.Set(VirtualCurrencyProduct::Attributes::BalanceAmount, row.balanceAmount);
    details.attributes.Set(VirtualCurrencyProduct::Attributes::BalanceType, row.balanceType);
    products.push_back(std::make_shared<VirtualCurrencyProduct>(std::move(details)));
  }
  return products;
}

}  // namespace

StoreServiceMock::StoreServiceMock() {
  Core::Log(Core::LogLevel::Debug, "StoreServiceMock initialized");
}

// The list is stored before the callback runs, so Products() is already filled inside it. Each
// call makes new products: metadata set on earlier ones is not carried over, while pointers held
// by callers stay valid.
void StoreServiceMock::GetStoreProducts(ProductsCallback callback, Core::Action<>) {
  catalogue = MockCatalogue();
  callback(catalogue);
}

// Ignores the category and hands out the whole catalogue, without touching what Products()
// returns.
void StoreServiceMock::GetStoreProductsByCategoryAsync(const std::string&, ProductsCallback callback,
                                                       Core::Action<>) {
  callback(MockCatalogue());
}

// Gives the same product for any sku, so the result's Sku() need not match the request, and it is
// not in the catalogue either. It has no balance attributes: BalanceAmount() reads 0, and only the
// original data carries an amount, 3000000.
void StoreServiceMock::GetProductBySkuAsync(const std::string&, Core::Action<ProductPtr> onCompleted,
                                            Core::Action<std::string>) {
  ProductDetails details =
      MockDetails("BrightwellHallTokensOption1", "brightwellhalltokenslumooption13", 99.99f);
  details.promoData = std::make_shared<Promotions::PromoData>(std::vector<std::string>{"id1"});
  details.originalData = std::make_shared<VirtualCurrencyOriginalData>(3000000);
  onCompleted(std::make_shared<VirtualCurrencyProduct>(std::move(details)));
}

}  // namespace Plinth::Purchases::Mocks
