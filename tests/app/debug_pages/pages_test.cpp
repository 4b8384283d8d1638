/*
 * Checks the logic behind the debug pages without drawing them: typed amounts, product selection,
 * credential seeds, legacy account bodies and the list of games. Most tests call static helpers
 * and compare the result, while the purchase page is an object that is loaded, stepped and watched
 * through PropertyChanged. The games test holds the page's list against the local backend's
 * catalogue, so a game added to only one of them fails here.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/debug_pages/account.h"
#include "app/debug_pages/economy.h"
#include "app/debug_pages/lobby_features.h"
#include "app/debug_pages/purchases.h"
#include "backend/services.h"
#include "support/backend/local_backend.h"
#include "support/engine/scene_test.h"

#include <fmt/format.h>

namespace Qor::DebugPanel {
namespace {

using Plinth::Purchases::BaseStoreProduct;
using Plinth::Purchases::ProductList;

class DebugPages : public Testing::SceneTest {};

// Every product gets the same name, so the labels in the tests, such as "b=>N", differ by sku
// alone.
ProductList Products(std::initializer_list<const char*> skus) {
  ProductList products;
  for (const char* sku : skus)
    products.push_back(
        std::make_shared<BaseStoreProduct>(Plinth::Purchases::ProductDetails{.sku = sku, .name = "N"}));
  return products;
}

TEST_F(DebugPages, ATypedAmountIsTruncatedOrRefusedWhenNoBalanceCanHoldIt) {
  struct Case {
    double typed;
    std::optional<std::int64_t> sent;
  };
  // Truncation goes toward zero, so -2.9 gives -2. The value 9223372036854775808 is 2 to the power
  // 63, one more than a signed 64-bit integer holds. The largest such integer rounds up to this
  // same number when converted to double, so an upper bound has to exclude it. Converting an
  // out-of-range double, an infinity or a NaN to an integer is undefined in C++, hence the empty
  // result.
  for (const Case& test :
       {Case{2.9, 2}, Case{-2.9, -2}, Case{-5, -5}, Case{0, 0}, Case{1e20, std::nullopt},
        Case{-1e20, std::nullopt}, Case{9223372036854775808.0, std::nullopt},
        Case{std::numeric_limits<double>::infinity(), std::nullopt}, Case{std::nan(""), std::nullopt}}) {
    EXPECT_EQ(BalanceSROptions::WholeAmount(test.typed), test.sent) << test.typed;
  }
}

TEST_F(DebugPages, ALoadSelectsTheSecondProductAndTheArrowsWrap) {
  PurchaseSROptions page;
  std::vector<std::string> notified;
  page.PropertyChanged.Add(&owner, [&notified](const std::string& name) { notified.push_back(name); });
  page.TakeProducts(Products({"a", "b", "c"}));
  EXPECT_EQ(page.AvailableProduct(), "b=>N");
  // From index 1 of three products the steps lead to 2, then around to 0, then back to 2.
  page.StepSelection(1);
  EXPECT_EQ(page.AvailableProduct(), "c=>N");
  page.StepSelection(1);
  EXPECT_EQ(page.AvailableProduct(), "a=>N");
  page.StepSelection(-1);
  EXPECT_EQ(page.AvailableProduct(), "c=>N");
  EXPECT_THAT(notified, ::testing::Each(::testing::Eq("AvailableProduct")));
  // One notification for the load and one for each of the three steps.
  EXPECT_EQ(notified.size(), 4u);

  // There is no second product to select here, so the selection falls on the only one, and a step
  // leads back to it.
  page.TakeProducts(Products({"only"}));
  page.StepSelection(-1);
  EXPECT_EQ(page.AvailableProduct(), "only=>N");
  page.TakeProducts({});
  EXPECT_EQ(page.AvailableProduct(), "");
  EXPECT_EQ(page.SelectedIndex(), 0);
  // With nothing loaded, a purchase button buys nothing, and says so.
  page.Purchase(PurchaseSROptions::PurchaseKind::Verified);
}

TEST_F(DebugPages, ASeedStartsWithFourFsAndKeepsTheLengthOfTheTickCount) {
  const std::int64_t ticks = Core::DateTime(2026, 12, 30, 16, 0, 0, Core::DateTimeKind::Utc).Ticks();
  // The first four hexadecimal digits are replaced, not preceded, by the Fs: ticks of 123456789 in
  // hexadecimal would give FFFF56789.
  const std::string seed = CredentialsSROptions::SeedOf(ticks);
  const std::string hex = fmt::format("{:X}", ticks);
  EXPECT_EQ(seed.size(), hex.size());
  EXPECT_EQ(seed.substr(0, 4), "FFFF");
  EXPECT_EQ(seed.substr(4), hex.substr(4));
}

TEST_F(DebugPages, ALegacyAccountOfTheSocialNetworkNeedsAnId) {
  CredentialsSROptions::LumoAccount account{.btd = 129.99,
                                            .creationDate = Core::DateTime(2018, 12, 5),
                                            .firstPaymentDate = Core::DateTime(2018, 12, 5, 0, 1),
                                            .tokenBalance = 25'000,
                                            .medallionBalance = 7};
  const std::optional<Core::Value> guest = CredentialsSROptions::LumoUserBody(account, "k7pqzw2mx_abc", "");
  ASSERT_TRUE(guest);
  std::vector<std::string> keys;
  for (const auto& [key, value] : guest->Members()) keys.push_back(key);
  // ElementsAre fixes the order of the keys as well as their set, so moving a field in the body
  // fails here.
  EXPECT_THAT(keys, ::testing::ElementsAre("creationDate", "firstPaymentDate", "tokenBalance", "btd",
                                           "deviceUserName"));
  EXPECT_EQ((*guest)["tokenBalance"], Core::Value(25'000));
  EXPECT_THAT((*guest)["creationDate"].Text(), ::testing::EndsWith("Z"));

  account.facebook = true;
  account.guestConversion = true;
  // A social account with an empty id yields no body at all, only the logged error, so a caller
  // has to check the result before sending it.
  EXPECT_FALSE(CredentialsSROptions::LumoUserBody(account, "k7pqzw2mx_abc", ""));
  EXPECT_TRUE(TakeError("FBId needed for this test case."));
  const std::optional<Core::Value> social =
      CredentialsSROptions::LumoUserBody(account, "k7pqzw2mx_abc", "1234567890123");
  ASSERT_TRUE(social);
  EXPECT_EQ((*social)["facebookId"], Core::Value("1234567890123"));
  EXPECT_EQ((*social)["guestConversion"], Core::Value(true));
}

// The games page launches any game of the catalogue: the slot machines, then the bingo games, then the card
// tables.
TEST_F(DebugPages, TheGamesPageOffersEveryGameOfTheCatalogueByHall) {
  Testing::LocalBackend backend;
  std::map<std::string, std::string> hallOf;
  backend.With([&hallOf](Backend::Services& services) {
    // Keying by game id folds several machines of one game into a single entry, so the page has to
    // offer each game just once.
    for (const Backend::Machine& machine : services.data.machines) hallOf[machine.gameId] = machine.hall;
  });
  const std::vector<std::string>& offered = GamesSROptions::GameIds();
  std::vector<std::string> catalogue;
  for (const auto& [id, hall] : hallOf) catalogue.push_back(id);
  EXPECT_THAT(offered, ::testing::UnorderedElementsAreArray(catalogue));
  const std::vector<std::string> halls = {"slots", "bingo", "cards"};
  std::vector<std::ptrdiff_t> order;
  // Each offered game becomes the index of its hall: slots 0, bingo 1, cards 2. A list such as 0,
  // 0, 1, 2 is sorted, while 0, 1, 0 mixes the halls. A hall outside the three gets 3 and would
  // have to come last.
  for (const std::string& id : offered) order.push_back(std::ranges::find(halls, hallOf[id]) - halls.begin());
  EXPECT_TRUE(std::ranges::is_sorted(order));
  EXPECT_EQ(hallOf[offered.front()], "slots");
}

}  // namespace
}  // namespace Qor::DebugPanel
