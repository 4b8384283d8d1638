/*
 * These tests carry purchases from set-up to settlement against a scripted backend and platform
 * store. A test signs in, sets the service up and buys; the recorder collects the reported
 * statuses in `statuses`, and the test compares them with the requests the backend received, the
 * balance it holds and the transaction the platform keeps open. Sign-in comes before set-up, and a
 * scripted reply or platform failure before the call it is meant for. The recurring rule is that a
 * payment stays open until it is settled and is credited once.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/net/network.h"
#include "plinth/analytics/signals.h"
#include "plinth/purchases/interactive_purchase.h"
#include "plinth/purchases/runtime_purchase_service.h"
#include "plinth/purchases/setup_task.h"
#include "support/plinth/purchase_test.h"

namespace Plinth::Purchases {
namespace {

using Engine::PurchaseFailure;
using enum PurchaseStatus;
using testing::ElementsAre;

// Has to equal the balance the backend gives a new player, because Gained() subtracts it; a
// different value would shift the gains compared below.
constexpr std::int64_t kStartingTokens = 1'000'000;
constexpr char kStack[] = "tokens_stack";
constexpr std::int64_t kStackTokens = 3'000'000;

class PurchaseServiceTest : public Testing::PurchaseTest {
 protected:
  // The catalogue is fetched during set-up and needs a signed-in player, hence the order. Tests
  // that script the catalogue or want no platform store call the steps themselves.
  void OpenStore() {
    SignIn();
    SetUpPurchases();
  }
  // Reads the backend's balance rather than the client's model, so it shows what was really
  // credited. Spending makes it negative: 400,000 left of 1,000,000 gives -600,000.
  std::int64_t Gained() { return backend.Balance(UserId()) - kStartingTokens; }
  // Covers the statuses since the list was last emptied. Buy starts a fresh list, which is why
  // repeated purchases in one test can be compared from their first step.
  std::vector<PurchaseStatus> Steps() const {
    std::vector<PurchaseStatus> steps;
    for (const StatusInfo& status : statuses) steps.push_back(status.PurchaseStatus);
    return steps;
  }
  // A request to the path must already have been received, since back() on an empty list is
  // undefined.
  Core::Value LastBody(std::string_view path) { return Core::ParseJson(backend.Requests(path).back().body); }
};

TEST_F(PurchaseServiceTest, MoneyGoesThroughThePlatformAndIsCreditedOnce) {
  OpenStore();
  const ProductPtr product = Product(kStack);
  product->SetMetadata(Core::Value::Map({{"from", "shop"}}));
  Purchases().PurchaseItem(product, Recorder());
  const StatusInfo last = AwaitEnd();

  // The first Pending brings the order id and the second the platform's transaction id, which the
  // checks below read at indexes 1 and 2. ASSERT stops the test before those reads if the list is
  // shorter.
  ASSERT_THAT(Steps(), ElementsAre(Started, Pending, Pending, Completed));
  EXPECT_NE(last.OrderId, "");
  EXPECT_EQ(last.OrderId, statuses[1].OrderId);
  EXPECT_EQ(last.NativeStoreTransactionID, statuses[2].NativeStoreTransactionID);
  EXPECT_EQ(last.LocalPaymentCurrency, "USD");
  EXPECT_EQ(last.LocalPaymentPrice, 4.99);
  EXPECT_EQ(LastBody("orders/start")["platform"], "android");
  EXPECT_EQ(LastBody("orders/start")["metadata"]["from"], "shop");
  EXPECT_EQ(Gained(), kStackTokens);
  EXPECT_TRUE(Purchases().PendingPurchases().empty());
  // The transaction id identifies a real payment, so it must not turn up in the notes.
  EXPECT_THAT(notes, testing::Not(testing::Contains(testing::HasSubstr(last.NativeStoreTransactionID))));

  // Buying the same product again shows that the first transaction was closed: a new charge is
  // made and the gain doubles from 3,000,000 to 6,000,000.
  EXPECT_EQ(Buy(kStack).PurchaseStatus, Completed);
  EXPECT_EQ(Gained(), 2 * kStackTokens);
}

// The platform has taken the money when the backend refuses to verify, so the transaction is kept
// as pending. The next purchase of that product settles it instead of opening a new order.
TEST_F(PurchaseServiceTest, AFailedVerificationIsMadeGoodWithoutASecondCharge) {
  OpenStore();
  backend.Refuse("orders/verify", 403);
  EXPECT_EQ(Buy(kStack).Message, "Order verification failed");
  EXPECT_TRUE(TakeError("The order is not verified"));
  EXPECT_EQ(Gained(), 0);
  // Copied into a string because the pending entry goes away once the payment is settled.
  const std::string transactionId = Purchases().PendingPurchases().at(0).transactionId;

  EXPECT_EQ(Buy(kStack).NativeStoreTransactionID, transactionId);
  // Started is absent because no new order is opened; the single start request below confirms it.
  EXPECT_THAT(Steps(), ElementsAre(Pending, Completed));
  EXPECT_EQ(backend.Requests("orders/start").size(), 1u);
  EXPECT_EQ(Gained(), kStackTokens);
  errors.clear();
}

// A reply that arrives but is not a verification, such as a network's sign-in page, has to count
// as a failure. Treating it as success would close the transaction with nothing credited.
TEST_F(PurchaseServiceTest, AVerificationAnsweredWithSomethingElseLeavesThePaymentToBeMadeGood) {
  OpenStore();
  backend.Garble("orders/verify", "<html>Sign in to this network</html>");
  EXPECT_EQ(Buy(kStack).Message, "Order verification failed");
  EXPECT_TRUE(TakeError("The order is not verified"));
  EXPECT_EQ(Gained(), 0);
  ASSERT_EQ(Purchases().PendingPurchases().size(), 1u);
  // The platform must still hold the transaction, or there would be nothing left to settle on the
  // second attempt.
  EXPECT_NE(Platform().Find(kStack)->transactionId, "");

  EXPECT_EQ(Buy(kStack).PurchaseStatus, Completed);
  EXPECT_EQ(Gained(), kStackTokens);
  errors.clear();
}

// The backend credits the payment but the connection breaks before its answer arrives, so the
// client believes it failed. At the next start the platform still reports the open transaction,
// which is verified again and closed without a second credit.
TEST_F(PurchaseServiceTest, APaymentWhoseReplyWasLostIsSettledAtTheNextStartAndNotCreditedAgain) {
  SignIn();
  // A separate service instance plays the first run, so that it can be retired and the fixture's
  // own service can play the next start.
  const auto firstRun = container.Create<RuntimeIAPPurchaseService>();
  Await([&](auto done) { firstRun->Setup(done, {}); });
  backend.BreakOff("orders/verify");
  Balance::IBalanceModel& model = Get<Balance::IBalanceModel>();
  model.SetBalance(kStartingTokens, "token");
  firstRun->PurchaseItem(Product(kStack), Recorder());
  EXPECT_EQ(AwaitEnd().Message, "Order verification failed");
  EXPECT_EQ(Gained(), kStackTokens);
  // The tokens that the backend credited are shown at once, not only after the next start.
  EXPECT_TRUE(StepUntil([&] { return model.GetBalance("token") == kStartingTokens + kStackTokens; }));
  errors.clear();
  firstRun->Retire();
  // Puts the shown balance back, so that a later rise can come only from the second run.
  model.SetBalance(kStartingTokens, "token");
  EXPECT_NE(Platform().Find(kStack)->transactionId, "");

  statuses.clear();
  SetUpPurchases();
  // No purchase is requested in this run; the status results from set-up finding the open
  // transaction.
  EXPECT_EQ(AwaitEnd().PurchaseStatus, Completed);
  // The second run did not start the order and so has no order id to send; the backend must
  // recognise the payment without it.
  EXPECT_FALSE(LastBody("orders/verify").Contains("orderId"));
  EXPECT_EQ(Platform().Find(kStack)->transactionId, "");
  StepUntil([&] { return model.GetBalance() == kStartingTokens + kStackTokens; });
  EXPECT_EQ(Gained(), kStackTokens);
  // Errors were cleared after the first run, so this one belongs to the second. The repeated
  // verification is logged as failed, yet the purchase is completed, because the payment had been
  // credited before.
  EXPECT_TRUE(TakeError("Store verify order failed"));
}

// Set-up is left out on purpose: a product priced in real money is then refused, while one priced
// in tokens goes through the backend alone.
TEST_F(PurchaseServiceTest, AGameCurrencyNeedsNoPlatformStore) {
  // The price is chosen so that the starting 1,000,000 tokens cover one purchase but not two.
  AddProduct({.sku = "boost", .name = "Boost", .currency = "token", .price = 600'000});
  SignIn();
  EXPECT_EQ(Buy(kStack).Message, "Store is not ready");

  EXPECT_EQ(Buy("boost").LocalPaymentPrice, 600'000);
  EXPECT_THAT(Steps(), ElementsAre(Started, Pending, Pending, Completed));
  EXPECT_EQ(LastBody("orders/start")["platform"], "weft");
  EXPECT_TRUE(backend.Requests("orders/verify").empty());

  // Only 400,000 tokens remain against a price of 600,000. The gain stays at -600,000, so the
  // failed attempt takes nothing.
  EXPECT_EQ(Buy("boost").Message, "Order verification failed");
  EXPECT_EQ(Gained(), -600'000);
  errors.clear();
}

// After an unknown failure the payment may still have gone through, so the order is left open. A
// cancelled or declined payment is certain, and its order is cancelled at the backend.
TEST_F(PurchaseServiceTest, PlatformFailuresCancelTheOrderUnlessTheirCauseIsUnknown) {
  OpenStore();
  const struct {
    PurchaseFailure failure;
    PurchaseStatus status;
    const char* message;
    // Counts requests since the test began, not per case: 0 after the unknown failure, then 1,
    // then 2.
    std::size_t cancellations;
  } cases[] = {
      {PurchaseFailure::Unknown, Error, "Unknown, error code: Unknown description message: Unknown", 0},
      {PurchaseFailure::UserCancelled, Cancelled, "", 1},
      {PurchaseFailure::PaymentDeclined, Error, "PaymentDeclined", 2},
  };
  for (const auto& each : cases) {
    Platform().nextFailure = each.failure;
    Buy(kStack);
    // The cancel request may follow the final status, so a few more steps are run before counting.
    Step(5);
    EXPECT_THAT(Steps(), ElementsAre(Started, Pending, each.status));
    EXPECT_EQ(statuses.back().Message, each.message);
    EXPECT_EQ(backend.Requests("/cancel").size(), each.cancellations);
  }
  EXPECT_EQ(LastBody("/cancel")["reason"], "PaymentDeclined");
  EXPECT_TRUE(TakeError("Error: PaymentDeclined, Product: tokens_stack, TransactionId: Not Available"));

  backend.Refuse("/cancel", 404);
  Platform().nextFailure = PurchaseFailure::UserCancelled;
  Buy(kStack);
  // The refused cancellation is reported after the purchase has ended, so Buy's return is too
  // early to look for it.
  StepUntil([&] { return statuses.back().Message == "Order cancellation failed"; });

  // Status 204 means success without content. There is then no order to pay for, and the purchase
  // must stop before the platform charges.
  backend.Garble("orders/start", "", 1, 204);
  EXPECT_EQ(Buy(kStack).Message, "Start order failed");
  EXPECT_EQ(Gained(), 0);
  errors.clear();
}

// The limit ends the waiting, not the purchase: if approval comes later, the tokens are still
// delivered. The key is in lower case here and in mixed case in other tests, and both are
// honoured.
TEST_F(PurchaseServiceTest, ADeferredPurchaseHasATimeLimitAndIsDeliveredEvenAfterIt) {
  backend.SetConfiguration("store.config", R"({"deferredwaitduration": 2})");
  OpenStore();
  Platform().deferNext = true;
  EXPECT_EQ(Buy(kStack).Message, "Deferred Timer Finished");
  EXPECT_TRUE(TakeError("Deferred Timer Finished"));

  Platform().ApproveDeferredPurchase(kStack);
  StepUntil([&] { return statuses.back().PurchaseStatus == Completed; });
  EXPECT_EQ(Gained(), kStackTokens);
}

// Without a configured duration the limit is 90 seconds: still pending after 85, finished by 95.
TEST_F(PurchaseServiceTest, ADeferralWaitsNinetySecondsWhenTheStoreIsNotConfigured) {
  backend.SetConfiguration("store.config", Core::Value());
  OpenStore();
  Platform().deferNext = true;
  Purchases().PurchaseItem(Product(kStack), Recorder());
  // Waits for the deferral itself, so that the seconds below are counted from it and not from the
  // request.
  StepUntil([&] { return Platform().Find(kStack)->deferred; });
  StepSeconds(85);
  EXPECT_EQ(statuses.back().PurchaseStatus, Pending);
  StepSeconds(10);
  EXPECT_EQ(statuses.back().Message, "Deferred Timer Finished");
  EXPECT_TRUE(TakeError("Deferred Timer Finished"));
  EXPECT_TRUE(
      TakeError("There is no feature config corresponding to the given key. Key Name - store.config"));
}

// Zero means no limit rather than a missing value. Waiting 120 seconds goes past the 90-second
// default, which would have ended the purchase.
TEST_F(PurchaseServiceTest, ADeferralWithoutALimitStaysPending) {
  backend.SetConfiguration("store.config", R"({"DeferredWaitDuration": 0})");
  OpenStore();
  Platform().deferNext = true;
  Purchases().PurchaseItem(Product(kStack), Recorder());
  StepUntil([&] { return Platform().Find(kStack)->deferred; });
  StepSeconds(120);
  EXPECT_EQ(statuses.back().PurchaseStatus, Pending);
}

// Both purchases are approved within their 2-second limits. The 3 seconds at the end let the
// timers run out, and neither may turn a completed purchase into an error.
TEST_F(PurchaseServiceTest, ATimerThatOutlastsItsDeferredPurchaseDoesNothing) {
  backend.SetConfiguration("store.config", R"({"DeferredWaitDuration": 2})");
  OpenStore();
  for (const char* sku : {kStack, "tokens_bag"}) {
    Platform().deferNext = true;
    Purchases().PurchaseItem(Product(sku), Recorder());
    StepUntil([&] { return Platform().Find(sku)->deferred; });
  }
  // The order in progress is the second one.
  for (const char* sku : {"tokens_bag", kStack}) {
    statuses.clear();
    Platform().ApproveDeferredPurchase(sku);
    EXPECT_EQ(AwaitEnd().PurchaseStatus, Completed);
  }
  StepSeconds(3);
  EXPECT_EQ(statuses.back().PurchaseStatus, Completed);
}

// A repeat is judged per store: "second" loses its Google Play id, which "first" already has, but
// keeps the same text as its App Store id.
TEST_F(PurchaseServiceTest, AnIdInAnAppStoreBelongsToTheFirstProductThatHasIt) {
  SignIn();
  backend.Garble("GET /store/v1/products", R"([
    {"_id": "first", "storeIds": [{"store": "GOOGLE_PLAY", "id": "shared"}],
     "prices": [{"currencyType": "REAL", "currencyCode": "USD", "amount": 1.99}]},
    {"_id": "second", "storeIds": [{"store": "GOOGLE_PLAY", "id": "shared"}, {"store": "APP_STORE", "id": "shared"}],
     "prices": [{"currencyType": "REAL", "currencyCode": "USD", "amount": 2.99}]}])");
  SetUpPurchases();

  EXPECT_THAT(Platform().Find("first")->storeIds, ElementsAre(testing::Pair("GooglePlay", "shared")));
  EXPECT_THAT(Platform().Find("second")->storeIds, ElementsAre(testing::Pair("AppleAppStore", "shared")));
  EXPECT_THAT(notes,
              testing::Contains(testing::HasSubstr(
                  "There is a repeated sku in the native store. Sku: shared NativeStore: GooglePlay")));
}

// Four set-ups run in turn: the catalogue is refused, the platform fails, one succeeds, and one
// finds the service ready. SetUpPurchases has to return after the failures too, or a caller would
// wait forever.
TEST_F(PurchaseServiceTest, ASetUpThatFailsStillCompletesAndCanBeRepeated) {
  SignIn();
  std::vector<std::string> failures;
  container.Signals().Subscribe<Analytics::PurchaseSetupFailedSignal>(
      &owner, [&](const Analytics::PurchaseSetupFailedSignal& signal) { failures.push_back(signal.Error); });
  std::vector<PurchaseServiceStatus> changes;
  Purchases().StatusChanged.Add(&owner, [&](PurchaseServiceStatus status) { changes.push_back(status); });

  backend.Refuse("GET /store/v1/products", 403);
  SetUpPurchases();
  Platform().initFailure = Engine::StoreInitFailure::AppNotKnown;
  SetUpPurchases();
  EXPECT_THAT(failures, ElementsAre("NoProductsAvailable : NoProductsAvailable from backend",
                                    "AppNotKnown : AppNotKnown"));
  EXPECT_EQ(Purchases().StoreController(), nullptr);
  errors.clear();

  Platform().initFailure.reset();
  SetUpPurchases();
  SetUpPurchases();
  // Two failures give a single NotAvailable and two successes a single Ready, since listeners hear
  // of changes, not of attempts.
  EXPECT_THAT(changes, ElementsAre(PurchaseServiceStatus::NotAvailable, PurchaseServiceStatus::Ready));
  EXPECT_EQ(Platform().Find(kStack)->storeIds.at("GooglePlay"), kStack);
  // The first three set-ups fetch the catalogue; the fourth does not, as the service is already
  // ready.
  EXPECT_EQ(backend.Requests("GET /store/v1/products").size(), 3u);
}

// Being offline leaves the service Uninitialized rather than NotAvailable, and the same task
// object can be run again.
TEST_F(PurchaseServiceTest, TheSetUpTaskFailsWithoutANetworkAndCompletesOnTheRetry) {
  SignIn();
  const auto task = container.Create<SetupPurchaseServiceTask>();
  Engine::Network::Current().offline = true;
  Await([&](Core::Action<> done) {
    // Subscribed before Execute, so that a failure raised during the call is not missed.
    task->OnTaskFail.Add(&owner, [done] { done(); });
    task->Execute();
  });
  EXPECT_EQ(Purchases().Status(), PurchaseServiceStatus::Uninitialized);

  Engine::Network::Current().offline = false;
  Run(task);
  EXPECT_EQ(Purchases().Status(), PurchaseServiceStatus::Ready);
}

class IPhonePurchaseTest : public Testing::PurchaseTest {
 protected:
  // The platform is handed to the base constructor because the service must see an iPhone from the
  // start.
  IPhonePurchaseTest() : PurchaseTest({.device = {.platform = Engine::Platform::IPhone}}) {}
};

TEST_F(IPhonePurchaseTest, ThePlayerMustBeAbleToPayAndTheReceiptIsSentAsItIs) {
  SignIn();
  SetUpPurchases();
  // Changed after set-up: the ability to pay is checked when buying, so it can change while the
  // service is ready.
  Platform().canMakePayments = false;
  EXPECT_EQ(Buy(kStack).Message, "User cannot make payments");
  EXPECT_TRUE(TakeError("User cannot make payments"));

  Platform().canMakePayments = true;
  backend.Garble("orders/verify", "{}");
  const StatusInfo last = Buy(kStack);
  // Index 0 is the second purchase's request, because the refused attempt must not get as far as
  // verification.
  const Core::Value sent = Core::ParseJson(backend.Requests("orders/verify").at(0).body);
  EXPECT_EQ(sent["receipt"], last.Receipt);
  EXPECT_EQ(sent["platform"], "ios");
}

class InteractivePurchaseTest : public PurchaseServiceTest {
 protected:
  void SetUp() override {
    OpenStore();
    product = Product(kStack);
    interactive = container.Create<InteractivePurchaseService>();
  }
  // Each callback adds one entry, so the order and number of `outcomes` show which callbacks ran.
  // Errors add their cause instead of a fixed word.
  PurchaseOutcome Outcome() {
    return {.successMessage = "Enjoy!",
            .completeCallback = {&owner, [this] { outcomes.push_back("complete"); }},
            .cancelledCallback = {&owner, [this] { outcomes.push_back("cancelled"); }},
            .errorCallback = {&owner, [this](const std::string& cause) { outcomes.push_back(cause); }}};
  }

  ProductPtr product;
  Core::Own<InteractivePurchaseService> interactive;
  std::vector<std::string> outcomes;
};

TEST_F(InteractivePurchaseTest, ItIsInProgressUntilThePlayerClosesTheSuccessMessage) {
  interactive->PurchaseItem(product, Outcome());
  const auto question = AwaitDialog();
  EXPECT_EQ(question.message, "Would you like to purchase Stack of Tokens for 4.99 USD?");
  question.accept();
  EXPECT_TRUE(Screens().showsSpinner);

  const auto success = AwaitDialog();
  EXPECT_EQ(success.message, "Enjoy!");
  EXPECT_FALSE(Screens().showsSpinner);
  // A request made while the success message is open is turned down at once, which is why
  // "cancelled" comes before "complete" and one stack is gained.
  interactive->PurchaseItem(product, Outcome());
  success.accept();
  EXPECT_THAT(outcomes, ElementsAre("cancelled", "complete"));
  EXPECT_FALSE(interactive->PurchaseInProgress());
  EXPECT_EQ(Gained(), kStackTokens);
}

// Covers closing the offer, cancelling from a custom popup and a declined payment. Only the last
// reaches the backend, hence the single start request.
TEST_F(InteractivePurchaseTest, ACancellationOrAnErrorLeavesItIdle) {
  interactive->PurchaseItem(product, {.title = "Offer"}, Outcome());
  const auto offer = std::any_cast<ScreenManagement::MultiusePopUpParams>(AwaitDialog().params);
  EXPECT_EQ(offer.PositiveButtonText, "$4.99");
  offer.CloseButtonClicked();

  const auto params = std::make_shared<InteractivePurchasePopupParams>();
  interactive->PurchaseItem("OwnPopup", params, product, Outcome());
  params->CancelPurchase.Raise();

  Platform().nextFailure = PurchaseFailure::PaymentDeclined;
  // The same params object serves a second purchase. Had the cancelled one stayed subscribed,
  // raising StartPurchase would act twice.
  interactive->PurchaseItem("OwnPopup", params, product, Outcome());
  params->StartPurchase.Raise();
  StepUntil([&] { return outcomes.size() == 3; });
  EXPECT_THAT(outcomes, ElementsAre("cancelled", "cancelled", "PaymentDeclined"));
  EXPECT_EQ(backend.Requests("orders/start").size(), 1u);
  EXPECT_FALSE(interactive->PurchaseInProgress() || Screens().showsSpinner);
  EXPECT_TRUE(TakeError("PaymentDeclined"));
}

}  // namespace
}  // namespace Plinth::Purchases
