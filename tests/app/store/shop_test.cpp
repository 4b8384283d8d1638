/*
 * Checks which products the shop offers and in what order, and then what a single product row
 * displays. The catalogue tests put products and settings on the test backend, sign in, and ask
 * the helper for its list, whose skus are compared in order. The row tests take no product from
 * the backend: they build a bundle by hand, load the row from packed content, give it the bundle
 * and step the scene before they read the labels.
 */
#include <gmock/gmock.h>

#include "app/lobby/register.h"
#include "app/shop/shop_helper.h"
#include "app/shop/shop_view.h"
#include "app/store/installer.h"
#include "core/type_registry.h"
#include "engine/content/template.h"
#include "support/app/idle_gilded_engine.h"
#include "support/engine/content.h"
#include "support/plinth/purchase_test.h"

namespace Qor::Modules::Shop {
namespace {

using Core::Value;
using Plinth::Purchases::ProductDetails;

std::vector<std::string> SkusOf(const ShopHelper::Products& products) {
  std::vector<std::string> skus;
  for (const auto& product : products) skus.push_back(product->Sku());
  return skus;
}

class ShopCatalogue : public Testing::PurchaseTest {
 protected:
  ShopCatalogue() {
    // The default store service is left unbound, and the app's own installer, added to the same
    // node, makes its bindings in the container instead.
    installer.BindDefaultStoreService = false;
    installer.GetNode().Add<Purchases::BrightwellStoreInstaller>().InstallBindings(container);
    container.Bind<GildedEngine::IdleGildedEngineService>().As<GildedEngine::IGildedEngineService>();
    container.Bind<ShopHelper>();
  }

  void AddBundle(const std::string& sku, const std::string& category, double price,
                 const std::string& currency) {
    AddProduct({.sku = sku,
                .name = sku,
                .category = category,
                .attributeSet = "BalanceShopAttributes",
                .attributes = Value::Map({{"balanceType", "token"}, {"balanceAmount", 10}}),
                .currency = currency,
                .price = price});
  }

  ShopHelper::Products Catalogue() {
    // AwaitResult supplies the success callback and hands back what that callback received; the
    // failure callback is left empty here.
    return AwaitResult<ShopHelper::Products>([&](auto done) { Get<ShopHelper>().GetProducts(done, {}); })
        .value();
  }
};

TEST_F(ShopCatalogue, CategoriesComeInTheirOrderOnlyForMoneyAndSortedStablyByPrice) {
  AddBundle("extra_cheap", "extra", 1.99, "USD");
  // This is the cheapest number of all, yet the product is absent from the expected list because
  // its currency is tokens rather than money.
  AddBundle("extra_in_tokens", "extra", 0.5, "token");
  backend.SetConfiguration("store.categoryKey", R"({"ids": ["extra", "casino.default.shop"]})");
  SignIn();
  EXPECT_THAT(SkusOf(Catalogue()), testing::ElementsAre("extra_cheap", "tokens_handful", "tokens_stack",
                                                        "tokens_bag", "tokens_chest", "tokens_vault"));
}

TEST_F(ShopCatalogue, TheBackendMayOrderTheMostExpensiveFirstAndEqualPricesKeepTheirOrder) {
  AddBundle("extra_cheap", "extra", 1.99, "USD");
  backend.SetConfiguration("store.categoryKey", R"({"ids": ["extra", "casino.default.shop"]})");
  backend.SetConfiguration("store.sortByPriceDesc", true);
  SignIn();
  // With either direction of sorting, extra_cheap stands before tokens_handful. A sort by price
  // can give that only when both cost the same, so the order of the categories, with extra first,
  // decides between them.
  EXPECT_THAT(SkusOf(Catalogue()), testing::ElementsAre("tokens_vault", "tokens_chest", "tokens_bag",
                                                        "tokens_stack", "extra_cheap", "tokens_handful"));
}

TEST_F(ShopCatalogue, AnEmptyListOfCategoriesFailsAtOnce) {
  backend.SetConfiguration("store.categoryKey", R"({"ids": []})");
  SignIn();
  bool failed = false;
  // No step or wait follows the call, so the failure callback has to run before GetProducts
  // returns. The success callback fails the test if it is reached.
  Get<ShopHelper>().GetProducts({&owner, [](const ShopHelper::Products&) { ADD_FAILURE(); }},
                                {&owner, [&] { failed = true; }});
  EXPECT_TRUE(failed);
  EXPECT_TRUE(TakeError("ProductsFetchFailedException"));
}

// One row, from the content that the app shows.
class ShopRow : public Testing::SceneTest {
 protected:
  BrightwellProductItemView& Row() {
    // The types have to be registered before the YAML is packed, since packing and loading look
    // them up in this registry. The row belongs to the instantiated node, so callers get a
    // reference and must not delete it.
    auto& types = container.Resolve<Core::TypeRegistry>();
    RegisterLobbyShell(types);
    Register(types);
    Engine::Node& node = Testing::PackYaml("Subject: {use: casino_environment/ShopRow}", types)
                             ->Load<Engine::Template>("Subject")
                             ->Instantiate(nullptr, &container);
    return node.Require<BrightwellProductItemView>();
  }

  // Without old tokens the bundle has no original data at all, while a zero gives it original data
  // with an amount of 0; the row has to cope with both. The percentage increase is 20 in every
  // bundle made here.
  static BundlePtr Bundle(std::vector<std::string> promotions, std::optional<std::int64_t> oldTokens) {
    return std::make_shared<Purchases::BundleProduct>(ProductDetails{
        .sku = "bundle",
        .prices = {{.currencyCode = "USD", .amount = 4.99}},
        .attributes =
            Value::Map({{"balanceType", "token"}, {"balanceAmount", 3'000'000}, {"percentageIncrease", 20}}),
        .promoData = std::make_shared<Plinth::Promotions::PromoData>(std::move(promotions)),
        .originalData = oldTokens
                            ? std::make_shared<Plinth::Purchases::VirtualCurrencyOriginalData>(*oldTokens)
                            : nullptr});
  }

  // A missing node, a hidden node and an empty label all give "", so an expected "" means that the
  // player sees no text there, whatever the reason.
  std::string Shown(const char* path) {
    const Engine::Node* node = scene.Root().Find(path);
    return node != nullptr && node->ActiveInHierarchy() ? node->Require<Engine::Label>().text : "";
  }
};

TEST_F(ShopRow, APromotedBundleShowsItsOldAmountAndMultiplierOnlyWhenItHasOne) {
  BrightwellProductItemView& row = Row();
  row.SetProduct(Bundle({"spring"}, 1'500'000), true, false, 2);
  Step();
  EXPECT_EQ(Shown("Subject/Price/Text"), "$4.99");
  EXPECT_EQ(Shown("Subject/Amount"), "3,000,000");
  EXPECT_EQ(Shown("Subject/Old"), "1,500,000");
  EXPECT_EQ(Shown("Subject/Multiplier/Text"), "2x");
  EXPECT_EQ(Shown("Subject/More/Text"), "");

  // The same row is used again, so the old amount and the multiplier from the call before must be
  // cleared, both for absent original data and for an old amount of 0.
  for (const std::optional<std::int64_t> missing :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(0)}) {
    row.SetProduct(Bundle({"spring"}, missing), true, false, 0);
    Step();
    EXPECT_EQ(Shown("Subject/Old"), "");
    EXPECT_EQ(Shown("Subject/Multiplier/Text"), "");
  }

  // The bundle's 20 percent was there all along, but the row shows it as "+20% MORE!" only in this
  // call, which has no promotion.
  row.SetProduct(Bundle({}, std::nullopt), false, false, 0);
  Step();
  EXPECT_EQ(Shown("Subject/More/Text"), "+20% MORE!");
}

}  // namespace
}  // namespace Qor::Modules::Shop
