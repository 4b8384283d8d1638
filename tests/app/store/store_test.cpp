/*
 * Checks how the store turns backend products into typed ones, how machine products read and sort
 * their attributes, and what purchases credit. Products are added to the backend before SignIn,
 * and the tests then look them up by sku and cast them to the kind they expect. Sorting and the
 * reading of contributions need no backend, so those tests build machines straight from
 * attributes. The purchase tests go through the platform's store and watch the balance or a
 * signal.
 */
#include "app/store/balance_products.h"
#include "app/store/installer.h"
#include "app/store/machine_product.h"
#include "app/store/purchase_listeners.h"
#include "host/purchases.h"
#include "plinth/analytics/signals.h"
#include "support/app/idle_gilded_engine.h"
#include "support/plinth/purchase_test.h"

namespace Qor::Modules::Purchases {
namespace {

using Core::Value;
using Rewards::GameMachineRewardProduct;

// Stands in for the machine service with a lock that a test can flip at run time, through the
// instance that the container holds.
class LockableMachine final : public GildedEngine::IdleGildedEngineService {
 public:
  bool MachineIsUnlocked() const override { return isUnlocked; }
  bool isUnlocked = false;
};

class AppStoreTest : public Testing::PurchaseTest {
 protected:
  AppStoreTest() {
    installer.BindDefaultStoreService = false;
    installer.GetNode().Add<BrightwellStoreInstaller>().InstallBindings(container);
    container.Bind<LockableMachine>().As<GildedEngine::IGildedEngineService>();
  }

  // Gives null when the product is of another kind, so a plain truth check on the result tests the
  // kind as well.
  template <class Kind>
  std::shared_ptr<Kind> ProductAs(const std::string& sku) {
    return std::dynamic_pointer_cast<Kind>(Product(sku));
  }
  static GameMachineRewardProduct Machine(std::initializer_list<std::pair<std::string, Value>> attributes) {
    return GameMachineRewardProduct({.sku = "machine", .attributes = Value::Map(attributes)});
  }
};

TEST_F(AppStoreTest, TheAttributeSetDecidesTheKindOfProduct) {
  backend.AddMachine({.gameId = "reels", .name = "Reels", .sortOrder = 2.5, .xpPerSpin = 7});
  AddProduct({.sku = "gift", .attributeSet = "BalanceProductsAttributes"});
  // A set that the store has no special kind for still yields a product: "Unheard" comes out as a
  // BoostProduct below.
  AddProduct({.sku = "boost", .attributeSet = "Unheard"});
  SignIn();

  const auto bundle = ProductAs<BundleProduct>("tokens_bag");
  ASSERT_TRUE(bundle && bundle->OriginalData());
  EXPECT_TRUE(bundle->IsMostPopular());
  EXPECT_EQ(bundle->BalanceAmount(), 7'500'000);

  const auto machine = ProductAs<GameMachineRewardProduct>("reels");
  ASSERT_TRUE(machine && !machine->OriginalData());
  EXPECT_EQ(machine->GameId(), "reels");
  EXPECT_EQ(machine->Sublobby(), "slots");
  EXPECT_EQ(machine->SortOrder(), 2.5f);
  ASSERT_FALSE(machine->ExpContribution().empty());
  EXPECT_EQ(machine->ExpContribution().begin()->second, 7);

  EXPECT_TRUE(ProductAs<Rewards::BrightwellBalanceRewardProduct>("gift"));
  EXPECT_TRUE(ProductAs<BoostProduct>("boost"));
}

TEST_F(AppStoreTest, AMachineReadsItsContributions) {
  const auto machine = Machine(
      {{"expContribution",
        R"({"spin": 3, "Configs": [{"EventType": "round", "ConfigEntries": [{"Bet": 50, "XpContribution": 2}]}]})"},
       {"leaderboardContribution", R"({"spin": 0.25})"}});
  // Only the plain number "spin" lands in this map; the entries under "Configs" are kept apart and
  // are looked up by event type.
  EXPECT_EQ(machine.ExpContribution(), (Core::OrderedMap<std::string, int>{{"spin", 3}}));
  EXPECT_EQ(machine.BetBasedXpConfigEntries("round")->at(0).Bet, 50);
  // An event without bet entries gives a null pointer, so callers have to check before they read.
  EXPECT_EQ(machine.BetBasedXpConfigEntries("spin"), nullptr);
  EXPECT_EQ(machine.LeaderboardContribution.at("spin"), Core::Decimal(0.25));

  // Malformed text leaves the contributions empty and logs an error instead of throwing.
  EXPECT_TRUE(Machine({{"expContribution", "{oops"}}).ExpContribution().empty());
  EXPECT_TRUE(TakeError("Could not read expContribution"));
}

TEST_F(AppStoreTest, MachinesSortByHallThenOrderThenName) {
  // Each neighbouring pair is settled by a different key. Cards come before slots in spite of 50
  // and "Z"; "9" comes before "10", which a comparison as text would reverse; and the text "10"
  // equals the number 10, so the names A and B decide.
  const GameMachineRewardProduct sorted[] = {Machine({{"type", "cards"}, {"sortOrder", 50}, {"name", "Z"}}),
                                             Machine({{"type", "slots"}, {"sortOrder", "9"}, {"name", "Z"}}),
                                             Machine({{"type", "slots"}, {"sortOrder", "10"}, {"name", "A"}}),
                                             Machine({{"type", "slots"}, {"sortOrder", 10}, {"name", "B"}})};
  // Both directions are compared, so the order has to be antisymmetric as a sort needs.
  for (int i = 1; i < 4; ++i) {
    EXPECT_LT(sorted[i - 1].CompareTo(&sorted[i]), 0) << i;
    EXPECT_GT(sorted[i].CompareTo(&sorted[i - 1]), 0) << i;
  }
}

TEST_F(AppStoreTest, MedallionsAreCreditedOnlyWhenTheirMachineIsUnlocked) {
  AddProduct(
      {.sku = "combo",
       .attributeSet = "BalanceShopAttributes",
       .attributes = Value::Map({{"balanceType", "token"}, {"balanceAmount", 10}, {"medallionsAmount", 5}}),
       .currency = "USD",
       .price = 1});
  SignIn();
  SetUpPurchases();
  const std::int64_t before = backend.Balance(UserId(), "medallion");
  // The locked purchase comes first. The total is still 5 after the second one, so the medallions
  // withheld from the first are not made up for later.
  for (const bool isUnlocked : {false, true}) {
    Get<LockableMachine>().isUnlocked = isUnlocked;
    Buy("combo");
    Step(5);
    EXPECT_EQ(backend.Balance(UserId(), "medallion") - before, isUnlocked ? 5 : 0);
  }
}

TEST_F(AppStoreTest, APaymentFromAnEarlierRunIsReportedAfterTheSetUpTaskHasGone) {
  Platform().Initialize({{.id = "tokens_handful"}});
  Platform().Purchase("tokens_handful");
  Step(2);
  SignIn();
  std::string reported;
  using Completed = Plinth::Analytics::PendingPurchaseCompletedSignal;
  // The subscription has to exist before the task runs, or the signal could be missed. Skus are
  // appended, so a payment reported twice would give the sku twice and fail the comparison.
  container.Signals().Subscribe<Completed>(
      &owner, [&](const Completed& signal) { reported += signal.Product->Sku(); });

  Run(container.Create<BrightwellSetupPurchaseServiceTask>());
  StepUntil([&] { return Get<Plinth::Balance::IBalanceModel>().GetBalance() == 2'000'000; });
  EXPECT_EQ(reported, "tokens_handful");
}

}  // namespace
}  // namespace Qor::Modules::Purchases
