/*
 * These tests check how backend records turn into products and when the store replaces its product
 * list. A fetch returns its products through a callback, which the fixture waits for; a full fetch
 * also updates the list behind Products(), while a category fetch or an unreadable reply leaves it
 * alone. Scripted replies are set before the fetch, and a replacement store is bound before
 * sign-in.
 */
#include <gmock/gmock.h>

#include "plinth/purchases/store_service_mock.h"
#include "support/plinth/purchase_test.h"

namespace Plinth::Purchases {
namespace {

class StoreServiceTest : public Testing::PurchaseTest {
 protected:
  // value() throws if the fetch ends without a result, so a failed fetch ends the test here.
  ProductList FetchCatalogue() {
    return AwaitResult<ProductList>([&](auto done) { Store().GetStoreProducts(done, {}); }).value();
  }
};

// A cast to a reference throws std::bad_cast on a mismatch, so this also checks the product's
// type.
const VirtualCurrencyProduct& AsCurrency(const ProductPtr& product) {
  return dynamic_cast<const VirtualCurrencyProduct&>(*product);
}

// The currency code outweighs the declared type: "chip" marked as real still becomes VIRTUAL. The
// amount of 15,000,000,000 needs more than 32 bits, the original amount is read from the text
// "300", and of the two promotion hooks the first one counts.
TEST_F(StoreServiceTest, RecordsBecomeProducts) {
  SignIn();
  backend.Garble("GET /store/v1/products", R"([
    {"_id": "sale", "name": "Sale", "storeIds": [{"store": "AMAZON", "id": "a1"}],
     "prices": [{"currencyType": "real", "currencyCode": "chip", "amount": 5}, {"currencyType": "REAL"}],
     "attributeSet": {"attributes": {"balanceAmount": 15000000000, "balanceType": "chip"}},
     "_originalDoc": {"attributeSet": {"attributes": {"balanceAmount": "300"}}},
     "_hooks": [{"service": "other", "relatedIds": ["x"]}, {"service": "weft-promotion", "relatedIds": ["p1"]},
                {"service": "weft-promotion", "relatedIds": ["p2"]}]},
    {"_id": "bare"}])");
  const ProductList products = FetchCatalogue();

  const VirtualCurrencyProduct& sale = AsCurrency(products.at(0));
  EXPECT_EQ(sale.Price()->currencyType, ProductPrice::CurrencyType::VIRTUAL);
  EXPECT_EQ(sale.StoreIds().at(0).NativeStore, "AmazonApps");
  EXPECT_EQ(sale.BalanceAmount(), 15'000'000'000);
  EXPECT_EQ(sale.OriginalData()->TokensAmount, 300);
  EXPECT_THAT(sale.PromoData()->PromotionsApplied, testing::ElementsAre("p1"));

  // Missing fields must not make the record fail: there is no price, but the original data still
  // exists with an amount of 0.
  const VirtualCurrencyProduct& bare = AsCurrency(products.at(1));
  EXPECT_EQ(bare.Price(), nullptr);
  EXPECT_FALSE(bare.HasPromo());
  EXPECT_EQ(bare.BalanceType(), "");
  EXPECT_EQ(bare.OriginalData()->TokensAmount, 0);
}

// Fetching before sign-in is a caller's error and throws. The category fetch succeeds with fewer
// products and the garbled one fails, yet Products() still equals the full catalogue.
TEST_F(StoreServiceTest, OnlyAFullCatalogueThatCanBeReadReplacesTheProducts) {
  Start();
  EXPECT_THROW(Store().GetStoreProducts({}, {}), std::logic_error);
  SignIn();
  const ProductList catalogue = FetchCatalogue();

  const auto shop = AwaitResult<ProductList>(
      [&](auto done) { Store().GetStoreProductsByCategoryAsync("casino.default.shop", done, {}); });
  EXPECT_LT(shop->size(), catalogue.size());
  backend.Garble("GET /store/v1/products", "<html>");
  Await([&](auto failed) { Store().GetStoreProducts({}, failed); });
  EXPECT_TRUE(TakeError("Store get products failed. Check response - <html>"));
  EXPECT_EQ(Store().Products(), catalogue);

  EXPECT_EQ(AwaitResult<std::string>([&](auto failed) { Store().GetProductBySkuAsync("none", {}, failed); }),
            "There is no such product.");
  errors.clear();
}

TEST_F(StoreServiceTest, InventoryItemsAreProductsThatCostNothing) {
  AddProduct({.sku = "boost", .name = "Boost", .currency = "token", .price = 10});
  SignIn();
  Buy("boost");
  const auto owned =
      AwaitResult<ProductList>([&](auto done) { Store().GetInventory({{"query", "{}"}}, done, {}); });
  const auto boost = std::ranges::find(*owned, "boost", &IStoreProduct::Sku);
  ASSERT_NE(boost, owned->end());
  // The item cost 10 tokens in the catalogue, but something already owned is listed at 0 chips.
  EXPECT_EQ((*boost)->Price()->amount, 0);
  EXPECT_EQ((*boost)->Price()->currencyCode, "chip");
}

TEST_F(StoreServiceTest, TheMockCanStandInForTheBackend) {
  // The default store must be switched off before the mock takes its place, and both before
  // sign-in.
  installer.BindDefaultStoreService = false;
  container.Bind<Mocks::StoreServiceMock>().As<IStoreService>();
  SignIn();
  SetUpPurchases();
  const ProductPtr first = Store().Products().at(0);
  EXPECT_EQ(AsCurrency(first).BalanceAmount(), 1'500'000'000);
  EXPECT_EQ(Platform().Products().at(0).storeIds.size(), 1u);
  EXPECT_EQ(Platform().Products().at(11).storeIds.size(), 2u);

  Purchases().PurchaseItem(first, Recorder());
  EXPECT_EQ(AwaitEnd().PurchaseStatus, PurchaseStatus::Completed);
  // The purchase completes without a store request to the backend, which shows that the mock
  // handled the catalogue and the orders.
  EXPECT_TRUE(backend.Requests("/store/").empty());
}

}  // namespace
}  // namespace Plinth::Purchases
