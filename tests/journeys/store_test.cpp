// A player who runs out of tokens in a machine is offered the store, and plays on with what they buy there.
#include <algorithm>

#include "app/shop/shop_view.h"
#include "app/sublobby/sublobby_activation.h"
#include "engine/net/network.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_service.h"
#include "plinth/purchases/purchase_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class OutOfTokens : public Testing::AppTest {
 protected:
  void SpendAllButTokens(std::int64_t left) {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      const std::int64_t tokens = services.ledger.Balance(user, Backend::kTokens);
      services.ledger.Apply({.userId = user, .amount = left - tokens, .source = "test"});
    });
    Get<Plinth::Balance::IBalanceService>().LoadBalanceAsync(
        Plinth::Balance::IBalanceService::AmountCallback::Unowned([](std::int64_t) {}));
  }
};

TEST_F(OutOfTokens, TheStoreOpensAndABundleBoughtThereLetsThePlayerSpinOn) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Run("until-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"");
  SpendAllButTokens(10);
  Run(R"(
wait-text "10"
tap "SPIN"
wait-text "$4.99"
tap "$4.99"
wait-text "Thank you!"
tap "OK"
wait-gone "$4.99"
wait-text "3,000,010"
wait-balance
until-ready "SPIN" tap "NextPage" "CloseButton"
tap "SPIN"
wait 4
until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT"
wait-balance
)");
}

// A hall that the player tapped just before opening the store can open while a purchase there waits for its
// verification. The store closes under the purchase, which completes without it; the hall must take touches.
TEST_F(OutOfTokens, AStoreClosedUnderItsPurchaseLeavesTheHallToThePlayer) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Core::Scope watch;
  Get<Plinth::Purchases::IPurchaseService>().PurchaseStatusChanged.Add(
      &watch, [this, &watch](const Plinth::Purchases::PurchaseStatusInfo& info) {
        if (info.PurchaseStatus != Plinth::Purchases::PurchaseStatus::Pending) return;
        watch.Clear();
        Get<Sublobby::ISublobbyActivationService>().LoadSublobby("cards", "");
      });
  Run(R"(
tap "BUY"
tap "$4.99"
wait-state SUBLOBBY
tap "LOBBY"
wait-state DASHBOARD
wait-text "4,000,000"
wait-balance
)");
}

// The store dims the top bar but leaves the balance in sight: its header and the sale's picture stay below.
TEST_F(OutOfTokens, TheStoresHeaderLeavesTheTopBarInSight) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Run("tap \"BUY\"\nwait-text \"$49.99\"\nwait 1");
  const Engine::Scene& scene = Engine::Scene::Current();
  const Engine::Node* bar = scene.FindByName("Canvas_UI_TopBar/Strip");
  ASSERT_NE(bar, nullptr);
  const float barBottom = bar->WorldRect().Min().y;
  const Engine::Node* header = scene.FindByName("Canvas_UI_Shop/Header");
  ASSERT_NE(header, nullptr);
  for (const char* part : {"Picture", "Banner"}) {
    const Engine::Node* node = header->Find(part);
    ASSERT_NE(node, nullptr) << part;
    EXPECT_LE(node->WorldRect().Max().y, barBottom) << part;
  }
}

// A sale's picture of other proportions than the banner's: the banner keeps its width and takes the picture's
// proportions.
TEST_F(OutOfTokens, TheSalesBannerTakesThePicturesProportions) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Run("tap \"BUY\"\nwait-text \"$49.99\"\nwait 1");
  Engine::Node* shop = Engine::Scene::Current().FindByName("Canvas_UI_Shop");
  ASSERT_NE(shop, nullptr);
  const Engine::Node* banner = shop->Find("Header/Banner");
  ASSERT_NE(banner, nullptr);
  const float width = banner->Size().x;
  Plinth::Promotions::PromotionDetails sale{.Id = "wide", .Enabled = true};
  sale.From = Core::UtcNow().AddDays(-1);
  sale.To = Core::UtcNow().AddDays(1);
  sale.Images[Plinth::Promotions::ImageType::SHOP] = Engine::Sprite::Target(400, 100);
  shop->Require<Shop::ShopView>().SetPromoView(Plinth::Promotions::Promotion(sale));
  EXPECT_TRUE(banner->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(banner->Size().x, width);
  EXPECT_FLOAT_EQ(banner->Size().y, width / 4);
}

// With the store switched off the shop says so, loads no catalogue, and goes when the player has read it.
TEST_F(OutOfTokens, AStoreSwitchedOffSaysSoAndCloses) {
  Run("configure store.isEnabled false");
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  const auto catalogueRequests = [this] {
    return std::ranges::count_if(driver.backendScript.RequestPaths(), [](const std::string& path) {
      return Core::Contains(path, "/store/v1/category/casino.default.shop");
    });
  };
  const auto before = catalogueRequests();
  Run("tap \"BUY\"\nwait-text \"Purchasing is not available at this time.\"\ntap \"OK\"\nwait 1");
  EXPECT_EQ(Engine::Scene::Current().FindByName("Canvas_UI_Shop"), nullptr);
  EXPECT_EQ(catalogueRequests(), before);
}

// A bundle chosen without a network starts no purchase: the shop says so and goes, and nothing is paid.
TEST_F(OutOfTokens, ABundleChosenWithoutANetworkStartsNoPurchase) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Run("tap \"BUY\"\nwait-text \"$4.99\"");
  Engine::Network::Current().offline = true;
  Run("tap \"$4.99\"\nwait-text \"Purchasing is currently not available. Please try again later.\"");
  Engine::Network::Current().offline = false;
  Run("tap \"OK\"\nwait-gone \"$4.99\"\nwait 2\nwait-text \"1,000,000\"\nwait-balance");
  EXPECT_EQ(Engine::Scene::Current().FindByName("Canvas_UI_Shop"), nullptr);
}

}  // namespace
}  // namespace Qor::Modules
