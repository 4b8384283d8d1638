/*
 * Drives the balance service and model against a local backend through the shared account fixture.
 * A call goes from the service to the backend, and the amount in the reply is written to the
 * model, which announces it. Faults are queued on the backend before the call they should hit. A
 * caller without a failure handler brings up a dialog whose answer decides between a retry and the
 * result -1. Several expectations build on amounts left by earlier steps of the same test, so the
 * order of the calls matters.
 */
#include <gmock/gmock.h>

#include "core/format.h"
#include "core/json.h"
#include "engine/net/network.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/balance/balance_tasks.h"
#include "plinth/screens/loading_status.h"
#include "support/plinth/account_test.h"

namespace Plinth::Balance {
namespace {

class BalanceTest : public Testing::AccountTest {
 protected:
  IBalanceService& Service() { return Get<IBalanceService>(); }
  IBalanceModel& Model() { return Get<IBalanceModel>(); }
  // Needs at least one adjustment request to have been recorded, since back() of an empty list is
  // undefined. Call it after awaiting an update that is really sent.
  Core::Value LastAdjustment() { return Core::ParseJson(backend.Requests("/adjustment/").back().body); }
};

TEST_F(BalanceTest, TheModelAnnouncesEveryWriteInOrder) {
  Start();
  std::vector<std::string> heard;
  // The handlers are added in the reverse of the expected order, so the expectation shows the
  // order of the model's events and not that of subscription.
  Model().BalanceUpdatedStream.Add(&owner,
                                   [&](const BalanceUpdate& update) { heard.push_back(update.BalanceId); });
  Model().DefaultBalanceUpdated.Add(&owner, [&] { heard.push_back("default"); });
  Model().BalanceUpdated.Add(&owner, [&](const std::string&, std::int64_t before, std::int64_t after) {
    heard.push_back(Core::Format("{0}>{1}", before, after));
  });

  Model().SetBalance(500);
  Model().AdjustBalance(0, "token");
  // There is no "credit" balance yet, so the change counts from 0 and gives "0>-50" along with an
  // error. "default" is not heard, because "credit" is not the default balance.
  Model().AdjustBalance(-50, "credit");

  EXPECT_THAT(heard, testing::ElementsAre("500>500", "default", "token", "500>500", "default", "token",
                                          "0>-50", "credit"));
  EXPECT_TRUE(Model().HasBalance(500));
  EXPECT_FALSE(Model().HasBalance(501));
  EXPECT_TRUE(TakeError("balance credit does not exist"));
}

TEST_F(BalanceTest, ChangesReachTheLedgerAndItsTotalReplacesTheLocalOne) {
  SignIn();
  // The local 5 differs on purpose from the 1'000'000 that the backend holds for a new guest. A
  // change of 0 returns this 5 without a request, while -250 gives 999'750 and not -245.
  Model().SetBalance(5);
  EXPECT_EQ(AwaitResult<std::int64_t>([&](auto done) { Service().UpdateBalanceAsync(0, done); }), 5);
  EXPECT_TRUE(backend.Requests("/adjustment/").empty());

  EXPECT_EQ(AwaitResult<std::int64_t>([&](auto done) { Service().UpdateBalanceAsync(-250, done); }), 999'750);
  EXPECT_EQ(LastAdjustment()["metadata"], Core::ParseJson(R"({"WonItems":0,"BetItems":250})"));
  AwaitResult<std::int64_t>(
      [&](auto done) { Service().UpdateBalanceAsync(100, done, {}, true, "gift", true); });
  EXPECT_EQ(LastAdjustment()["metadata"],
            Core::ParseJson(R"({"WonItems":100,"BetItems":0,"freeItems":100})"));
  EXPECT_EQ(LastAdjustment()["source"], "gift");
  EXPECT_EQ(Model().GetBalance(), 999'850);

  // The load goes out while the master-signed call is still under way.
  Service().SetBalanceAsync("medallion", 9'000'000'000, {});
  EXPECT_EQ(AwaitResult<std::int64_t>([&](auto done) { Service().LoadBalanceAsync(done); }), 999'850);
  // 9'000'000'000 exceeds 32 bits, so a narrowing anywhere on the way would show here.
  EXPECT_EQ(Model().GetBalance("medallion"), 9'000'000'000);
}

TEST_F(BalanceTest, RepliesAreTruncatedAndAnUnreadableOneChangesNothing) {
  SignIn();
  // Fractions are cut off, so 1234.9 gives 1234. A missing value reads as 0, and 1.0e30, which is
  // beyond the 64-bit range, is held at INT64_MAX.
  const std::pair<const char*, std::int64_t> cases[] = {
      {R"({"value":1234.9})", 1234}, {"{}", 0}, {R"({"value":1.0e30})", INT64_MAX}};
  for (const auto& [reply, amount] : cases) {
    backend.Garble("GET /balance", reply);
    EXPECT_EQ(AwaitResult<std::int64_t>([&](auto done) { Service().LoadBalanceAsync(done); }), amount);
  }
  backend.Garble("GET /balance", "<html>");
  Await([&](auto done) { Service().LoadBalanceAsync("token", {}, done); });
  // INT64_MAX is what the last case of the loop left in the model. The order of the cases
  // therefore matters to this line.
  EXPECT_EQ(Model().GetBalance(), INT64_MAX);
  EXPECT_TRUE(Screens().dialogs.empty());
  errors.clear();
}

TEST_F(BalanceTest, AFailureWithoutAHandlerAsksThePlayer) {
  SignIn();
  std::optional<std::int64_t> result;
  const IBalanceService::AmountCallback keep(&owner, [&](std::int64_t amount) { result = amount; });

  // The two refusals serve one call each: the first is declined, and the second is accepted and
  // sent again. Only the second call adds its 10, hence 1'000'010.
  backend.Refuse("/adjustment/", 403, 2);
  Service().UpdateBalanceAsync(10, keep);
  AwaitDialog().decline();
  // The -1 has to arrive within decline(), as nothing steps the app in between. The exchange
  // empties the result so that the wait below cannot end on the old value.
  EXPECT_EQ(std::exchange(result, std::nullopt), -1);

  Service().UpdateBalanceAsync(10, keep);
  AwaitDialog().accept();
  StepUntil([&] { return result.has_value(); });
  EXPECT_EQ(backend.Balance(UserId()), 1'000'010);

  // The first deletion is refused and brings up the dialog, and its repetition gets a reply
  // without an amount. Unlike a load, where "{}" reads as 0, this leaves the model as it was.
  backend.Refuse("DELETE /balance", 403);
  backend.Garble("DELETE /balance", "{}");
  Await([&](auto done) {
    Service().DeleteBalanceAsync(done);
    AwaitDialog().accept();
  });
  EXPECT_EQ(Model().GetBalance(), 1'000'010);
  errors.clear();
}

TEST_F(BalanceTest, AnAdjustmentWhoseAnswerWasLostIsSentAgainAndMadeOnce) {
  SignIn();
  std::optional<std::int64_t> result;
  const IBalanceService::AmountCallback keep(&owner, [&](std::int64_t amount) { result = amount; });

  // The backend makes the adjustment but its answer does not arrive. The repetition must be
  // recognized as the same adjustment, or the balance would end at 1'000'020 here.
  backend.BreakOff("/adjustment/");
  Service().UpdateBalanceAsync(10, keep);
  AwaitDialog().accept();
  StepUntil([&] { return result.has_value(); });
  EXPECT_EQ(result, 1'000'010);
  EXPECT_EQ(backend.Balance(UserId()), 1'000'010);

  // Another call is another adjustment.
  result.reset();
  Service().UpdateBalanceAsync(10, keep);
  StepUntil([&] { return result.has_value(); });
  EXPECT_EQ(backend.Balance(UserId()), 1'000'020);
  errors.clear();
}

TEST_F(BalanceTest, AnAdjustmentGivenUpAfterItsAnswerWasLostLeavesTheModelAtTheBackendsAmount) {
  SignIn();
  std::optional<std::int64_t> result;
  const IBalanceService::AmountCallback keep(&owner, [&](std::int64_t amount) { result = amount; });

  backend.BreakOff("/adjustment/");
  Service().UpdateBalanceAsync(10, keep);
  AwaitDialog().decline();
  EXPECT_EQ(result, -1);
  // The caller has already been told -1, although the backend did add the 10. The model catches up
  // a little later through a reload, so this has to be waited for.
  EXPECT_TRUE(StepUntil([&] { return Model().GetBalance() == 1'000'010; }));
  EXPECT_EQ(backend.Balance(UserId()), 1'000'010);

  // A reload that fails too asks nothing more of the player.
  backend.Refuse("/adjustment/", 403);
  backend.Refuse("GET /balance", 500);
  Service().UpdateBalanceAsync(10, keep);
  AwaitDialog().decline();
  StepSeconds(1);
  EXPECT_TRUE(Screens().dialogs.empty());
  EXPECT_EQ(Model().GetBalance(), 1'000'010);
  errors.clear();
}

TEST_F(BalanceTest, TheStartUpTasksStopAtAFailure) {
  SignIn();
  const std::size_t before = backend.Requests("GET /balance").size();
  // One refusal is for the task that fetches all balances and one for the first run of the single
  // fetch. The last run of that task then gets a proper answer.
  backend.Refuse("/token$", 403, 2);
  const auto all = container.Create<FetchAllSupportedBalancesTask>();
  Await([&](auto done) {
    all->OnTaskFail.Add(&owner, [done] { done(); });
    all->Execute();
  });
  // Gives a further request time to go out. The count may rise by just one over the loads of the
  // sign-in, which shows that nothing is fetched after the failure.
  Step(3);
  EXPECT_EQ(backend.Requests("GET /balance").size(), before + 1);

  // Aborting `all` completes it, so it can stand in for a sequence.
  const auto one = container.Create<FetchBalanceTask>(all, "token");
  Await([&](auto done) {
    all->Completed.Add(&owner, [done] { done(); });
    one->Execute();
  });
  Run(one);
  errors.clear();
}

TEST_F(BalanceTest, ALostNetworkCountsDownBeforeTheFailureOnlyWhileThatIsAllowed) {
  SignIn();
  auto& info = Get<ScreenManagement::IInfoLoadingService>();
  info.SetLoadingStatus("Loading");
  std::vector<std::string> lines;
  info.LoadingStatusChanged.Add(&owner, [&] { lines.push_back(info.Message()); });
  Engine::Network::Current().offline = true;

  Await([&](auto done) { Service().LoadBalanceAsync("token", {}, done); });
  EXPECT_TRUE(lines.empty());

  Run(container.Create<BadNetwork::AllowBadNetworkRetryTask>(true));
  Await([&](auto done) { Service().LoadBalanceAsync("token", {}, done); });
  // Five lines count down from 5 to 1, and the sixth puts back the message that was there before.
  // Without the permission, the same load failed above with no line at all.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "No connection. Trying again in 5...");
  EXPECT_EQ(lines[4], "No connection. Trying again in 1...");
  EXPECT_EQ(lines[5], "Loading");
  errors.clear();
}

}  // namespace
}  // namespace Plinth::Balance
