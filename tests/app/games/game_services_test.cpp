/*
 * Exercises the services a game reaches through its host, namely activation, init, spins,
 * preferred bets, balances, dialogs and purchases, against a scripted backend. A test typically
 * signs in or enters the lobby, tells the backend how to spoil a coming request, makes the call,
 * answers the dialog that results and steps the app until a callback has run. The spoiling has to
 * be set up before the request it is meant for. Recorded signals, the backend's request log and
 * its ledger then show what happened, so a retry can be told apart from a second effect. Errors
 * expected in the log are taken out at the end of a test.
 */
#include <gmock/gmock.h>

#include "app/analytics/lobby_signals.h"
#include "app/games/balance_settlement.h"
#include "app/games/game_tasks.h"
#include "backend/game_data.h"
#include "backend/services.h"
#include "core/json.h"
#include "engine/device/device.h"
#include "host/common.h"
#include "host/game_signals.h"
#include "host/jackpots.h"
#include "host/network_services.h"
#include "host/play_signals.h"
#include "host/preferred_bet.h"
#include "host/presentation_services.h"
#include "host/purchases.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/screens/multiuse_popup.h"
#include "plinth/screens/screen_model_mock.h"
#include "support/app/game_host_test.h"

namespace Qor::Modules::Games {
namespace {

namespace Network = Qor::Services::NetworkServices;

class GameServicesTest : public Testing::GameHostTest {
 protected:
  // Loads the game as opened from the lobby, then moves the activation state to Loading by hand.
  // Tests about leaving a game or coming to rest start from here. A spin does not depend on it,
  // since several tests call Spin straight after EnterLobby.
  void OpenGame(const std::string& game) {
    Get<IGameActivationService>().LoadGame(game, "lobby", 0);
    Get<IGameActivationService>().UpdateGameActivateState(GameActivationState::Loading);
  }

  void Spin(DocumentCallback onSpin, DocumentCallback onMeta = {}) {
    // A base bet of 20 at a coin value of 5 stakes 20 * 5 = 100, which is the amount the ledger
    // test further down expects to see taken.
    const GameIntegration::SpinRequestMessage message{
        .GameID = "test_video", .properties = Core::Value::Map({{"baseBet", 20}, {"coinValue", 5}})};
    Get<IGameSpinRequestService>().RequestSpin(message, {}, onSpin, onMeta);
  }
};

TEST_F(GameServicesTest, TheListOfGamesIsFetchedUntilItComes) {
  // The first two requests are refused and the third goes through, hence three requests. No dialog
  // is answered here, so the repeats happen without the player.
  backend.Refuse("/slots/v1/games$", 400, 2);
  EnterLobby();
  EXPECT_EQ(backend.Requests("/slots/v1/games$").size(), 3);
  EXPECT_TRUE(Get<IGameServiceProvider>().SupportGame("test_video"));
  // Game ids are matched with their case, so a differently capitalised id is not supported.
  EXPECT_FALSE(Get<IGameServiceProvider>().SupportGame("Test_Video"));
  TakeError("400");
}

TEST_F(GameServicesTest, BothFormsOfInitAnswer) {
  EnterLobby();
  const auto& successes = Record<Analytics::DebugSuccessAnalyticSignal>();
  auto& init = Get<IGameInitService>();
  EXPECT_TRUE(
      AwaitResult<Core::Value>([&](auto done) { init.RequestInitData("test_video", done); })->IsMap());
  EXPECT_TRUE(AwaitResult<Core::Value>([&](auto done) {
                init.RequestInitData("test_video", done, "key", "device", "3.0.0");
              })->IsMap());
  // One successful init through the short form reports three successes, as the next test spells
  // out. Two calls still add up to three here, so the longer form with key, device and version
  // adds none.
  EXPECT_EQ(successes.size(), 3);
}

TEST_F(GameServicesTest, EachTryOfAnInitIsReportedAndAFailedOneIsRepeated) {
  EnterLobby();
  const auto& successes = Record<Analytics::DebugSuccessAnalyticSignal>();
  const auto& failures = Record<Analytics::DebugFailAnalyticSignal>();
  // The single refusal hits the first try. Accepting the dialog sends the second, which is
  // answered.
  backend.Refuse("/init", 400);
  bool answered = false;
  Get<IGameInitService>().RequestInitData("test_video", DocumentCallback(&owner, [&] { answered = true; }));
  AwaitDialog().accept();
  StepUntil([&] { return answered; });
  EXPECT_EQ(backend.Requests("/init").size(), 2u);
  EXPECT_EQ(successes.size(), 2 + 3) << "sent and answered, then sent, answered and delivered";
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].Data.at("game_name"), "test_video");
  TakeError("400");
}

TEST_F(GameServicesTest, AFailedSpinIsRepeatedAndDeliveredOnce) {
  EnterLobby();
  const auto& failures = Record<SpinServiceErrorSignal>();
  std::vector<std::string> heard;
  // Makes a callback that writes down its name. The name is captured by value because the
  // parameter is gone by the time the callback runs, while the list is captured by reference.
  const auto note = [&](const char* name) {
    return DocumentCallback(&owner, [&, name] { heard.emplace_back(name); });
  };
  Get<IGameSpinRequestService>().OnSpinResponse.Add(note("event"));
  // A failure of the server that the transport does not repeat.
  backend.Refuse("/spin", 501, 1, 4711);
  // The second try gets a body that is not JSON, which has to count as a failure just like the
  // refusal. So two tries fail, two dialogs are accepted and the third try delivers.
  backend.Garble("/spin", "<html>");

  Spin(note("spin"), note("meta"));
  AwaitDialog().accept();
  AwaitDialog().accept();
  StepUntil([&] { return !heard.empty(); });

  // The order is part of the contract: first the callback of the request, then the event shared by
  // listeners, then the meta callback. The wait above ends at the first name heard, so all three
  // must also arrive together. A failed try that called back would show up as an extra name.
  EXPECT_THAT(heard, testing::ElementsAre("spin", "event", "meta"));
  ASSERT_EQ(failures.size(), 2);
  // The error code in the backend's answer takes precedence over the HTTP status, so 4711 is
  // reported and not 501. Without such a code the status itself is reported, as the 400 in the
  // next test.
  EXPECT_EQ(failures[0].StatusCode, 4711);
  TakeError("spin");
}

// A retry would be refused alike, so the game is told at once and the player once it is at rest.
TEST_F(GameServicesTest, ARefusedSpinIsNotRetriedAndIsExplainedAtRest) {
  EnterLobby();
  OpenGame("test_video");
  const auto& failures = Record<SpinServiceErrorSignal>();
  bool delivered = false;
  backend.Refuse("/spin", 400);
  Spin(DocumentCallback(&owner, [&] { delivered = true; }));
  StepUntil([&] { return !failures.empty(); });
  // The failure has already been signalled, so this extra second gives a wrongly early dialog the
  // time to appear.
  StepSeconds(1);
  EXPECT_TRUE(Screens().dialogs.empty()) << "nothing holds the spin still while the game ends it";
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].StatusCode, 400);

  // The idle signal is what releases the explanation. Firing it again below must not bring up a
  // second dialog.
  Bus().Fire(GameIdleSignal{});
  const Testing::RecordedScreens::Dialog dialog = AwaitDialog();
  EXPECT_EQ(dialog.title, "Spin refused");
  EXPECT_THAT(dialog.message, testing::EndsWith("Your bet is back in your balance."));
  Bus().Fire(GameIdleSignal{});
  StepSeconds(1);
  EXPECT_TRUE(Screens().dialogs.empty()) << "told once";
  EXPECT_EQ(backend.Requests("/spin").size(), 1u);
  // The callback of a refused spin is not called. The game learns of the end through the error
  // signal, and the settlement still comes to rest.
  EXPECT_FALSE(delivered);
  EXPECT_TRUE(Get<BalanceSettlement>().IsAtRest());
  TakeError("spin");
}

TEST_F(GameServicesTest, AGameWithoutAJackpotIsToldSoBeforeItsResult) {
  namespace Jackpots = Qor::Services::ProgressiveJackpot;
  EnterLobby();
  std::vector<std::string> heard;
  Bus().Subscribe<Jackpots::ProgressiveJackpotEnabledSignal>(&owner, [&](const auto& signal) {
    heard.emplace_back(signal.IsJackpotEnabled ? "enabled" : "disabled");
  });
  Bus().Subscribe<Jackpots::ProgressiveJackpotNoWinSignal>(&owner, [&] { heard.emplace_back("no win"); });
  Bus().Subscribe<Jackpots::ProgressiveJackpotQualifiedSignal>(&owner, [&](const auto& signal) {
    heard.emplace_back(signal.IsQualifiedForJackpot ? "qualified" : "not qualified");
  });
  Spin(DocumentCallback(&owner, [&] { heard.emplace_back("result"); }));
  // Waits for four entries and not just for the result, so that the comparison sees the complete
  // sequence. The three jackpot signals have to come before the result, since a game may act on
  // them when it handles the spin.
  StepUntil([&] { return heard.size() >= 4; });
  EXPECT_THAT(heard, testing::ElementsAre("disabled", "no win", "not qualified", "result"));
  EXPECT_TRUE(backend.Requests("/jackpots/v1/claim").empty());
}

TEST_F(GameServicesTest, ASpinWhoseAnswerWasLostIsRepeatedWithoutASecondBet) {
  EnterLobby();
  bool answered = false;
  // The backend carries out this spin but its answer does not arrive, so the client cannot know
  // whether the bet was taken. That differs from a refusal, where nothing was staked.
  backend.BreakOff("/spin");
  Spin(DocumentCallback(&owner, [&] { answered = true; }));
  AwaitDialog().accept();
  StepUntil([&] { return answered; });
  EXPECT_EQ(backend.Requests("/spin").size(), 2u);
  std::vector<std::int64_t> bets;
  backend.With([&](Backend::Services& services) {
    for (const Backend::LedgerEntry& entry : services.ledger.Entries(UserId()))
      if (entry.source == "slotBet") bets.push_back(entry.amount);
  });
  // Two requests reached the backend, yet the ledger holds a single bet of 20 * 5 = 100. A retry
  // that was treated as a new spin would give a second -100.
  EXPECT_THAT(bets, testing::ElementsAre(-100));
  errors.clear();
}

TEST_F(GameServicesTest, EachWayASpinEndsLeavesTheSettlementAtRest) {
  EnterLobby();
  OpenGame("test_video");
  const BalanceSettlement& settlement = Get<BalanceSettlement>();
  // One way for a spin to end: spoil prepares the backend before the request, answer plays the
  // player's part after it, and delivered is how often the spin's callback is expected to run.
  struct Way {
    const char* name;
    std::function<void()> spoil;
    std::function<void()> answer;
    int delivered;
  };
  const Way ways[] = {
      {"answered", [] {}, [] {}, 1},
      {"failed, then tried again", [&] { backend.Refuse("/spin", 501); }, [&] { AwaitDialog().accept(); }, 1},
      {"failed, then given up", [&] { backend.Refuse("/spin", 501); }, [&] { AwaitDialog().decline(); }, 0},
      {"refused", [&] { backend.Refuse("/spin", 400); }, [] {}, 0},
      {"lost to a session error", [&] { backend.Refuse("/spin", 401, 1, 200010); }, [] {}, 0},
  };
  // All ways share one session, so each must leave the settlement at rest or the next one starts
  // from a wrong state. The trace names the way that failed.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.spoil();
    int delivered = 0;
    Spin(DocumentCallback(&owner, [&] { ++delivered; }));
    // Checked straight after the request and before any step: the settlement has to be busy from
    // the moment a spin is asked for, not from the moment it is answered.
    EXPECT_FALSE(settlement.IsAtRest());
    way.answer();
    StepSeconds(1);
    // Reports the game as idle before the check, since the settlement is examined at the point
    // where the game itself has finished with the spin.
    Bus().Fire(GameIdleSignal{});
    EXPECT_TRUE(settlement.IsAtRest());
    EXPECT_EQ(delivered, way.delivered);
  }
  TakeError("spin");
}

TEST_F(GameServicesTest, GivingUpLeavesForTheMachinesHall) {
  EnterLobby();
  OpenGame("test_video");
  Get<IGameReconnectDialogService>().ShowReconnectDialog({});
  AwaitDialog().decline();
  StepUntil([&] { return Lobby().calls.size() == 2; });
  // For a known game, giving up first goes back and then opens the slots hall, with the game named
  // as the place the player came from.
  EXPECT_THAT(Lobby().calls, testing::ElementsAre("back", "slots from test_video"));
}

TEST_F(GameServicesTest, GivingUpOnAnUnknownGameLeavesForTheLobbyWhereTheStateAllows) {
  EnterLobby();
  OpenGame("unknown");
  auto& machine = Get<Plinth::Orchestration::AppOrchestrator>();
  // No refusal is scripted: asking for the init data of an unknown game is enough to bring up the
  // dialog. The wait afterwards lets the departure run its course.
  const auto giveUp = [&] {
    Get<IGameInitService>().RequestInitData("unknown", {});
    AwaitDialog().decline();
    StepSeconds(1.5);
  };
  giveUp();
  // The GAME state does not yet permit the trigger that leads to the dashboard, so giving up
  // leaves the machine where it is and the activation at Started. This must be checked before the
  // permission is added below.
  EXPECT_EQ(Get<IGameActivationModel>().State(), GameActivationState::Started);
  EXPECT_EQ(machine.State(), "GAME");

  // With the transition permitted, the same steps now reach the dashboard, which shows that the
  // permission alone made the difference.
  machine.Configure("GAME").Permit("LOAD_DASHBOARD_INTERNAL", "DASHBOARD");
  giveUp();
  EXPECT_EQ(machine.State(), "DASHBOARD");
}

TEST_F(GameServicesTest, ThePreferredBetIsTheFirstOfTheLastVisit) {
  backend.SetConfiguration("userPreferredBet.isEnabled", true);
  backend.SetConfiguration("userPreferredBet.config",
                           R"({"gameIds":["test_video"],"betIndexPercentage":[60,30,20]})");
  EnterLobby();
  OpenGame("test_video");
  auto& preferred = Get<Slots::Services::BetConfig::IUserPreferredBet>();
  // Adapts the two-value answer to the single value AwaitResult waits for and drops the optional
  // index.
  const auto fetch = [&](Core::Action<std::int64_t> done) {
    preferred.FetchUserPreferredBets(
        {&owner, [done](std::optional<std::int32_t>, std::int64_t bet) { done(bet); }});
  };
  // Nothing has been stored yet, which reads as a bet of 0.
  EXPECT_EQ(AwaitResult<std::int64_t>(fetch), 0);
  // Two bets are made in one visit and the first is the one kept, so the next fetch gives 500 and
  // not 900.
  Bus().Fire(SpinSuccessSignal{500});
  Bus().Fire(SpinSuccessSignal{900});
  Step(5);
  EXPECT_EQ(AwaitResult<std::int64_t>(fetch), 500);
  // Closing the game ends the visit. The spin signalled after it sends no update, so the count
  // stays at one request, and the configured percentages no longer apply.
  Bus().Fire<GameClosedSignal>();
  Bus().Fire(SpinSuccessSignal{900});
  Step(5);
  EXPECT_EQ(backend.Requests("updateuserbet").size(), 1);
  EXPECT_FALSE(preferred.GetBetIndexPercentage());
}

TEST_F(GameServicesTest, GamesHearOnlyOfBalancesTheyKnow) {
  SignIn();
  auto& balance = Get<Network::IBalanceModel>();
  std::vector<Network::BalanceType> changes;
  balance.BalanceUpdated.Add(
      &owner, [&](std::int64_t, std::int64_t, Network::BalanceType type) { changes.push_back(type); });
  // The medallion balance belongs to the app's own model. Changing it must not raise the event
  // that games listen to, so the list below starts with the token change.
  Get<Plinth::Balance::IBalanceModel>().SetBalance(4, "medallion");
  balance.SetBalance(100);
  balance.SetCreditBalance(7);
  EXPECT_THAT(changes, testing::ElementsAre(Network::BalanceType::token, Network::BalanceType::credit));
  // Setting the credit balance announces a change, yet the value read back is 0. That is why a
  // credit wager of 1 is refused and one of 0 passes.
  EXPECT_EQ(balance.CreditBalance(), 0);
  // The limit is inclusive: with a balance of 100 a wager of 100 passes and 101 does not.
  EXPECT_TRUE(balance.CanWager(100));
  EXPECT_FALSE(balance.CanWager(101));
  EXPECT_FALSE(balance.CanWager(1, Network::BalanceType::credit));
  EXPECT_TRUE(balance.CanWager(0, Network::BalanceType::credit));  // against the credit balance
  // A loyalty wager is refused even at 0, so the type is rejected before any amount is compared.
  EXPECT_FALSE(balance.CanWager(0, Network::BalanceType::loyalty));
}

TEST_F(GameServicesTest, AFailedBalanceUpdateCanBeRepeated) {
  SignIn();
  auto& service = Get<Network::IBalanceService>();
  const std::int64_t before = backend.Balance(UserId());
  // Zero stands for "not answered yet" in the wait below, which works as long as the balance less
  // 50 is not itself zero.
  std::int64_t amount = 0;
  backend.Refuse("/balance", 400);
  service.UpdateBalanceAsync(-50, "videoPoker",
                             {&owner, [&](std::int64_t now, Network::BalanceType) { amount = now; }});
  EXPECT_TRUE(service.IsBalanceUpdateInProgress());
  const auto dialog = AwaitDialog();
  // The update stops counting as in progress once the dialog is up, before the player has chosen.
  // Accepting then starts it anew.
  EXPECT_FALSE(service.IsBalanceUpdateInProgress());
  dialog.accept();
  StepUntil([&] { return amount != 0; });
  EXPECT_EQ(amount, before - 50);
  TakeError("Refused by the test");
  EXPECT_TRUE(TakeError("The operation failed"));
}

TEST_F(GameServicesTest, ABalanceUpdateWhoseAnswerWasLostIsRepeatedWithoutBeingMadeTwice) {
  SignIn();
  auto& service = Get<Network::IBalanceService>();
  const std::int64_t before = backend.Balance(UserId());
  std::int64_t amount = 0;
  // The adjustment is booked but its answer is lost, so the retry must be recognised as the same
  // update. Reading the backend's own balance below proves that 50 was taken once and not twice.
  backend.BreakOff("/adjustment/");
  service.UpdateBalanceAsync(-50, "videoPoker",
                             {&owner, [&](std::int64_t now, Network::BalanceType) { amount = now; }});
  AwaitDialog().accept();
  StepUntil([&] { return amount != 0; });
  EXPECT_EQ(amount, before - 50);
  EXPECT_EQ(backend.Balance(UserId()), before - 50);
  errors.clear();
}

TEST_F(GameServicesTest, ABalanceUpdateGivenUpAfterItsAnswerWasLostLeavesTheModelAtTheBackendsAmount) {
  SignIn();
  auto& service = Get<Network::IBalanceService>();
  const std::int64_t before = backend.Balance(UserId());
  std::optional<std::int64_t> amount;
  backend.BreakOff("/adjustment/");
  service.UpdateBalanceAsync(-50, "videoPoker",
                             {&owner, [&](std::int64_t now, Network::BalanceType) { amount = now; }});
  // The model is not changed ahead of the answer, so it still shows the old amount while the
  // request is under way.
  EXPECT_EQ(Get<Network::IBalanceModel>().Balance(), before);
  AwaitDialog().decline();
  // Giving up answers the game at once, without a step, and -1 stands for "no balance". The
  // optional tells this apart from a callback that did not run.
  EXPECT_EQ(amount, -1);
  EXPECT_EQ(backend.Balance(UserId()), before - 50);
  // The backend had taken the 50 although the player gave up. The model has to catch up by itself,
  // which needs further steps because the amount must be fetched.
  EXPECT_TRUE(StepUntil([&] { return Get<Network::IBalanceModel>().Balance() == before - 50; }));
  errors.clear();
}

TEST_F(GameServicesTest, AGameReadsTheLedgersBalanceOrHearsThatThePlayerGaveUp) {
  SignIn();
  auto& service = Get<Network::IBalanceService>();
  // Both rounds start with a refused load. Accepting repeats it and gives the ledger's amount;
  // declining gives -1, so a game gets an answer either way and is not left waiting.
  for (const bool retry : {true, false}) {
    backend.Refuse("/balance", 400);
    std::optional<std::int64_t> amount;
    service.LoadBalanceAsync({&owner, [&](std::int64_t now, const std::string&) { amount = now; }},
                             Network::BalanceType::credit);
    const auto dialog = AwaitDialog();
    retry ? dialog.accept() : dialog.decline();
    StepUntil([&] { return amount.has_value(); });
    EXPECT_EQ(*amount, retry ? backend.Balance(UserId()) : -1);
    EXPECT_TRUE(TakeError("Load balance failed"));
    EXPECT_TRUE(TakeError("The operation failed"));
    TakeError("Refused by the test");
  }
}

TEST_F(GameServicesTest, AGameLeavesForTheLobbyThroughTheAppsMachine) {
  EnterLobby();
  auto& machine = Get<Plinth::Orchestration::AppOrchestrator>();
  // The game's orchestrator is a front for the app's state machine, so the move to the dashboard
  // works once the machine permits it. The trigger point and last location are then read back from
  // the values passed when firing.
  machine.Configure("GAME").Permit("LOAD_DASHBOARD_INTERNAL", "DASHBOARD");
  auto& app = Get<Common::Orchestration::IOrchestrator>();
  app.Fire(Common::Orchestration::AppTrigger::LOAD_GAME, "lobby", "test_video");
  EXPECT_EQ(machine.State(), "GAME");
  app.Fire(Common::Orchestration::AppTrigger::LOAD_DASHBOARD, "test_video", "", {}, "back button");
  EXPECT_EQ(machine.State(), "DASHBOARD");
  EXPECT_EQ(app.TriggerPoint(), "back button");
  EXPECT_EQ(app.LastLocation(), "test_video");
}

TEST_F(GameServicesTest, AGamesDialogsAnswerThroughItsCallbacks) {
  container.Bind<Plinth::ScreenManagement::Mocks::ScreenModelMock>()
      .As<Plinth::ScreenManagement::IScreenModel>();
  EnterLobby();
  auto& screens = Get<Services::ScreenManagerService::IScreenManager>();
  std::vector<std::string> heard;
  const auto note = [&](std::string what) {
    // The text is captured by value because it is a parameter, whereas the list outlives the
    // dialogs and is captured by reference.
    return Core::Action<>(&owner, [&heard, what] { heard.push_back(what); });
  };
  screens.ShowYesNoDialog("Leave?", "Your spin is kept", "YES", "NO", note("yes"), note("no"), note("shown"));
  auto dialog = AwaitDialog();
  EXPECT_EQ(dialog.title, "Leave?");
  EXPECT_EQ(dialog.message, "Your spin is kept");
  dialog.decline();
  screens.ShowMessageDialog("Sorry", "The game is closed", "OK", note("closed"), {});
  AwaitDialog().accept();
  // The callback named "shown" is passed but not called, so a game cannot rely on it here.
  // Declining runs the second of the two choices.
  EXPECT_THAT(heard, testing::ElementsAre("no", "closed"));
}

TEST_F(GameServicesTest, AGameBuysABoostThatIsUsedAtOnceAndMayTryAFailedPurchaseAgain) {
  backend.EditData([](Backend::GameData& data) {
    data.products.push_back(
        {.sku = "boost", .name = "Lucky Boost", .attributeSet = "Boost", .currency = "USD", .price = 0.99});
  });
  EnterLobby();
  // The purchase service has to finish its setup before products are looked up in the store.
  Await([&](Core::Action<> done) { Get<Plinth::Purchases::IPurchaseService>().Setup(done, {}); });
  auto& store = Get<Network::INetworkStoreService>();
  const auto find = [&](const std::string& sku) {
    // The failure callback hands over a null product, so the wait ends whether the lookup succeeds
    // or fails.
    return *AwaitResult<Purchases::BoostPtr>([&](Core::Action<Purchases::BoostPtr> done) {
      store.GetProductBySkuAsync(sku, done, {&owner, [done] { done(nullptr); }});
    });
  };
  EXPECT_FALSE(find("tokens_handful"));
  const Purchases::BoostPtr boost = find("boost");
  ASSERT_TRUE(boost);

  std::vector<std::string> heard;
  std::vector<std::string> failures;
  // Makes the next payment fail, and that one alone, so the purchase started here fails once and
  // succeeds when it is offered again.
  Get<Engine::Device>().store.nextFailure = Engine::PurchaseFailure::PaymentDeclined;
  Get<Services::Purchases::IInteractivePurchaseService>().PurchaseItem(
      boost, {.successMessage = "Lucky you",
              .completeCallback = {&owner, [&](const std::string& id) { heard.push_back("bought " + id); }},
              .cancelledCallback = {&owner, [&] { heard.push_back("cancelled"); }},
              .failedCallback = {&owner, [&](const std::string& error) { failures.push_back(error); }}});
  std::vector<std::string> titles;
  // Works through the dialogs as they come. The limit of five ends an endless chain of offers,
  // which the comparison of titles then reports.
  while (heard.empty() && titles.size() < 5) {
    const auto dialog = AwaitDialog();
    titles.push_back(dialog.title);
    // The purchase popup carries its button callbacks in its parameters, so its positive button is
    // called through them. Plain dialogs have no parameters and are accepted directly.
    if (dialog.params.has_value()) {
      std::any_cast<Plinth::ScreenManagement::MultiusePopUpParams>(dialog.params).PositiveButtonClicked();
    } else {
      dialog.accept();
    }
    StepUntil([&] { return !heard.empty() || !Screens().dialogs.empty(); });
  }
  // The sequence is offer, error, the same offer again, completion: a declined payment leads back
  // to the offer and does not end the purchase.
  EXPECT_THAT(titles, testing::ElementsAre("Canvas_UI_MultiusePopup", "Purchase Error",
                                           "Canvas_UI_MultiusePopup", "Purchase Complete!"));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_THAT(heard[0], testing::StartsWith("bought "));
  EXPECT_GT(heard[0].size(), std::string("bought ").size());
  // One consume request shows that the boost was used as part of the purchase, and not a second
  // time for the failed payment.
  EXPECT_EQ(backend.Requests("POST /store/v1/inventory/consume/boost$").size(), 1u);
  // The one failure was told to the game before it was offered again.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].empty());
  EXPECT_TRUE(TakeError("PaymentDeclined"));
}

}  // namespace
}  // namespace Qor::Modules::Games
