/*
 * Runs the jackpot service inside the whole app against a local backend, from configuration
 * through qualifying bets, claims and status polling to the meter on screen. The fixture turns
 * callback requests into awaited results and forces a winning spin. Tests enter the lobby first,
 * configure a game, and replace single backend replies to provoke a failure. Outcomes are read
 * from recorded signals, the requests the backend received, its balance and the texts shown.
 */
#include <gmock/gmock.h>

#include "app/games/balance_settlement.h"
#include "app/jackpots/jackpot_service.h"
#include "app/jackpots/meter_view.h"
#include "core/json.h"
#include "host/game_services.h"
#include "host/game_signals.h"
#include "host/play_signals.h"
#include "support/app/game_host_test.h"
#include "support/engine/content.h"

namespace Qor::Services::ProgressiveJackpot {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr char kStepper[] = "test_stepper";

class JackpotTest : public Testing::GameHostTest {
 protected:
  IProgressiveJackpotService& Service() { return Get<IProgressiveJackpotService>(); }

  // Both callbacks lead to done, so a refused configuration returns false instead of leaving the
  // wait without an answer. Each callback copies done because it runs after ask has returned.
  bool Configure(const std::string& game) {
    const auto ask = [&](Core::Action<bool> done) {
      Service().GetJackpotConfiguration(game, {&owner, [done] { done(true); }},
                                        {&owner, [done] { done(false); }});
    };
    return AwaitResult<bool>(ask).value();
  }

  // Forces three WILD symbols, which win the jackpot if the bet qualifies. The bet is baseBet
  // times coinValue: 5 x 200 = 1000 is above the game's minimum of 500, and 5 x 20 = 100 is below
  // it.
  Core::Value SpinForJackpot(std::int32_t coinValue) {
    backend.ForceOutcome(Core::Value::Map({{"symbol", "WILD"}, {"count", 3}}));
    const GameIntegration::SpinRequestMessage message{
        .GameID = kStepper, .properties = Core::Value::Map({{"baseBet", 5}, {"coinValue", coinValue}})};
    const auto spin = [&](auto done) {
      Get<Modules::Games::IGameSpinRequestService>().RequestSpin(message, {}, done, {});
    };
    return AwaitResult<Core::Value>(spin).value();
  }

  // The YAML must have a root named Screen. The bundle is kept in a member so that it outlives
  // this call while the views are in use, and the three steps let them start.
  void Show(const std::string& yaml) {
    bundle = Testing::PackYaml(yaml, Get<Core::TypeRegistry>());
    bundle->Load<Engine::Template>("Screen")->Instantiate(nullptr, &container);
    Step(3);
  }

  Core::Own<Engine::Bundle> bundle;
};

TEST_F(JackpotTest, AWinIsClaimedAndWrittenIntoTheReply) {
  EnterLobby();
  ASSERT_TRUE(Configure(kStepper));
  // Recording begins before the spin, since it has to be listening when the signal is fired.
  const auto& wins = Record<ProgressiveJackpotLocalWinSignal>();
  const std::int64_t before = backend.Balance(UserId());

  const Core::Value reply = SpinForJackpot(200);

  ASSERT_EQ(wins.size(), 1);
  EXPECT_GE(wins[0].Award, 200'000);
  const Core::Value& winData = reply["results"][0]["winData"];
  const auto& patterns = winData["winPatterns"].Items();
  // The jackpot is found by its key and not by position, as ordinary wins of the same spin share
  // the list.
  const auto won =
      std::ranges::find_if(patterns, [](const Core::Value& each) { return each.Contains("jackpot"); });
  ASSERT_NE(won, patterns.end());
  EXPECT_EQ((*won)["winAmount"].ToInt64(), wins[0].Award);
  // The award has to be part of both totals. If only the pattern were added, the reply would
  // disagree with itself and with the balance checked next.
  EXPECT_EQ(winData["winAmount"], reply["gameSessionWin"]);
  EXPECT_EQ(backend.Balance(UserId()), before - 1000 + reply["gameSessionWin"].ToInt64());
}

TEST_F(JackpotTest, ABetBelowTheMinimumClaimsNothing) {
  EnterLobby();
  Configure(kStepper);
  const auto& qualified = Record<ProgressiveJackpotQualifiedSignal>();
  SpinForJackpot(20);
  // The signal is fired for a bet that falls short too, carrying false. No claim goes out even
  // though the forced symbols would have won.
  EXPECT_FALSE(qualified.at(0).IsQualifiedForJackpot);
  EXPECT_TRUE(backend.Requests("/jackpots/v1/claim").empty());
}

TEST_F(JackpotTest, AnUnpaidClaimReplacesTheSpin) {
  EnterLobby();
  Configure(kStepper);
  // Approval alone does not pay: the first claim is approved but locked, and the second has no
  // amount. Either way a replacement spin is requested and its result becomes the reply, so the
  // balance must agree with that reply and not with the forced win.
  for (const char* claim : {R"({"amount":5,"approved":true,"locked":true})", R"({"approved":true})"}) {
    backend.Garble("/jackpots/v1/claim", claim);
    const std::int64_t before = backend.Balance(UserId());
    const Core::Value reply = SpinForJackpot(200);
    EXPECT_EQ(backend.Balance(UserId()), before - 1000 + reply["gameSessionWin"].ToInt64()) << claim;
  }
  const auto replacements = backend.Requests("/freespin");
  ASSERT_EQ(replacements.size(), 2);
  // The first replacement request carries a negative balance adjustment, so it does more than ask
  // for new symbols.
  EXPECT_LT(Core::ParseJson(replacements[0].body)["balanceAdjustment"].ToInt64(), 0);
}

TEST_F(JackpotTest, AReplacementSpinGivenUpOrLoggedOutEndsTheSpinAndLeavesTheGame) {
  EnterLobby();
  Configure(kStepper);
  const auto& settlement = Get<Modules::Games::BalanceSettlement>();
  const GameIntegration::SpinRequestMessage message{
      .GameID = kStepper, .properties = Core::Value::Map({{"baseBet", 5}, {"coinValue", 200}})};
  // Covers two ways for the replacement to fail: a refusal with 400, where the player declines the
  // dialog, and a 401 with its own error code, where no dialog is awaited.
  for (const bool loggedOut : {false, true}) {
    SCOPED_TRACE(loggedOut ? "logged out" : "given up");
    backend.Garble("/jackpots/v1/claim", R"({"approved":true})");
    backend.Refuse("/freespin", loggedOut ? 401 : 400, 1, loggedOut ? 200010 : 400);
    backend.ForceOutcome(Core::Value::Map({{"symbol", "WILD"}, {"count", 3}}));
    Get<Modules::Games::IGameSpinRequestService>().RequestSpin(message, {}, {}, {});
    if (!loggedOut) {
      AwaitDialog().decline();
      StepUntil([&] { return !Lobby().calls.empty(); });
      EXPECT_THAT(Lobby().calls, ElementsAre("back")) << "the machine has no result to show";
    }
    StepSeconds(1);
    // Once the game reports idle, nothing of the broken spin may still be pending; otherwise the
    // settlement would not come to rest.
    Bus().Fire(Modules::Games::GameIdleSignal{});
    EXPECT_TRUE(settlement.IsAtRest());
  }
  TakeError("freeSpin response failed");
}

TEST_F(JackpotTest, TiersAreOrderedAndGrowWithTimeAndBet) {
  EnterLobby();
  // The high tier is listed first and any appears twice, the second time without a qualified
  // entry. The service returns any once and before high, so its order is not that of the reply.
  backend.Garble("/jackpots/v1/config", R"({"gameId":"g","tiers":[
    {"tier":"high","seed":100000,"feedRate":0.5,"amount":20000,"qualified":{"symbol":"J","size":3,"minimumBet":1000}},
    {"tier":"any","seed":70,"feedRate":0,"amount":7,"qualified":{}},
    {"tier":"any","seed":1,"feedRate":0,"amount":1}]})");
  ASSERT_TRUE(Configure("g"));
  EXPECT_THAT(Service().GetJackpotTiers("g"), ElementsAre("any", "high"));
  StepSeconds(9);
  Bus().Fire(Modules::Games::BetLevelChangedSignal{2000});
  // At a bet of 2000, twice the tier's minimum of 1000, the value exceeds the base by 100,000, the
  // size of one seed. The tolerance of 20 allows for growth during uneven steps.
  EXPECT_NEAR(Service().GetJackpotValue("g", "high"), 222'000, 20);
  EXPECT_NEAR(Service().GetJackpotBaseValue("g", "high"), 122'000, 20);
  // With a feed rate of 0 this stays at seed plus amount, 70 + 7 = 77. The duplicate entry with 1
  // and 1 has not replaced it.
  EXPECT_EQ(Service().GetJackpotValue("g", "any"), 77);

  Run(container.Create<StopJackpotsTask>());
  // After the stop task a tier that was worth over 200,000 reads 0.
  EXPECT_EQ(Service().GetJackpotValue("g", "high"), 0);
  StepSeconds(3);
  EXPECT_TRUE(backend.Requests("/jackpots/v1/status").empty());
}

// The first reply has no tiers, and the second has one without feedRate and amount. Both end in
// the failure callback. A missing qualified entry is no obstacle, as the next test configures a
// tier without it.
TEST_F(JackpotTest, AnEmptyOrIncompleteConfigurationIsNoJackpot) {
  EnterLobby();
  for (const char* reply : {R"({"gameId":"g"})", R"({"gameId":"g","tiers":[{"tier":"t","seed":1}]})"}) {
    backend.Garble("/jackpots/v1/config", reply);
    EXPECT_FALSE(Configure("g")) << reply;
  }
}

TEST_F(JackpotTest, BingoAndBigPrizeTiersAreClaimedOnRequest) {
  EnterLobby();
  backend.Garble("/jackpots/v1/config",
                 R"({"gameId":"g","tiers":[{"tier":"t","seed":70,"feedRate":0,"amount":7}]})");
  // The reply is replaced for two requests because the test claims twice.
  backend.Garble("/jackpots/v1/claim", R"({"amount":77,"approved":true,"locked":false})", 2);
  Configure("g");
  const auto bingo = [&](auto done) { Service().ClaimBingoJackpot("g", 4, 2, "t", done, {}); };
  EXPECT_EQ(AwaitResult<ProgressiveJackpotBingoAwardModel>(bingo).value().Award, 77);
  // After the claim of 77 the meter falls back to its seed of 70, before the second claim is made.
  EXPECT_EQ(Service().GetJackpotValue("g", "t"), 70);
  EXPECT_EQ(
      AwaitResult<std::int64_t>([&](auto done) { Service().ClaimGldnJackpot("g", "t", true, done, {}); }),
      77);
}

TEST_F(JackpotTest, SilenceWarnsThenStopsAndAStatusEndsEither) {
  // Set before the lobby is entered, so the app starts with these short times: a poll each second,
  // a warning after 3 seconds of silence and a stop after 6.
  backend.SetConfiguration("progressiveJackpots.config",
                           R"({"SlotsPollFrequency":1,"WarningTimeout":3,"StopTimeout":6})");
  EnterLobby();
  Configure(kStepper);
  const auto& timeouts = Record<ProgressiveJackpotTimeoutSignal>();
  const auto& recoveries = Record<ProgressiveJackpotTimeoutRecoverSignal>();
  // A status whose tier has no amount does not count as a sign of life, so the silence lasts until
  // the given total of timeouts is reached. Clearing the interceptors lets real replies through,
  // which brings the service up again.
  const auto silenceUntil = [&](std::size_t timeoutCount) {
    backend.Garble("/jackpots/v1/status", R"({"tiers":[{"tier":"grand"}]})", Testing::LocalBackend::kAlways);
    StepUntil([&] { return timeouts.size() == timeoutCount; });
    EXPECT_TRUE(Service().IsServiceDown());
    backend.ClearInterceptors();
    StepUntil([&] { return !Service().IsServiceDown(); });
  };
  silenceUntil(1);
  EXPECT_TRUE(recoveries.empty());
  // The total of 3 is made up of the earlier warning, a second warning and then the stop. The
  // recovery signal follows the stop; recovering from a warning alone raised none.
  silenceUntil(3);
  EXPECT_EQ(timeouts.back().Type, ProgressiveJackpotTimeoutSignal::TimeoutType::Stop);
  EXPECT_EQ(recoveries.size(), 1);
}

TEST_F(JackpotTest, TheMeterConnectsLateCountsAndShowsWinners) {
  using Celebration = ProgressiveJackpotCelebrationSignal;
  EnterLobby();
  Show(R"(
Screen:
  use: Backdrop
  children:
    Plain: {use: JackpotMeter, game: test_stepper, at: [0, 130], scale: 2}
    Qualifying: {use: QualifyingJackpotMeter, game: test_stepper, at: [0, -130], scale: 2})");
  // The meters were created before any configuration, so they show dashes until one arrives.
  EXPECT_THAT(Texts(), Contains("- - -"));
  Configure(kStepper);
  StepSeconds(5.2);
  EXPECT_THAT(Texts(), Contains(testing::StartsWith("100,0")));
  EXPECT_THAT(Texts(), Contains(testing::HasSubstr("Min bet 500")));
  Shot("jackpot_meter");

  // Raises the bet to the 500 that the qualifying meter asks for.
  Service().SetBet(500);
  ProgressiveJackpotStatusSignal status{.GameID = kStepper, .Tier = "grand", .LastWinnerName = "Ada"};
  Bus().Fire(status);
  Step(3);
  EXPECT_THAT(Texts(), Not(Contains("Winner!"))) << "won before the meter was there";
  // A date far ahead is certain to be later than the meter's creation, so this win counts as new.
  status.LastWinnerDate = Core::UtcNow().AddDays(400);
  Bus().Fire(status);
  StepSeconds(2);
  EXPECT_THAT(Texts(), Contains("Winner! Congratulations, Ada!"));
  Shot("jackpot_meter_winner");
  // Long enough for the winner's text to give way again, so the repeated status can be seen to
  // have no effect.
  StepSeconds(8);
  Bus().Fire(status);
  Step(3);
  EXPECT_THAT(Texts(), Contains("JACKPOT")) << "the same winner shows once";

  // The win signal comes first because it carries the amount; the celebration signal that follows
  // has only game, tier and action.
  Bus().Fire(ProgressiveJackpotLocalWinSignal{kStepper, "grand", 1'234'567});
  Bus().Fire(Celebration{kStepper, "grand", Celebration::CelebrationAction::StartCelebration});
  StepSeconds(0.3);
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"You Won", "1,234,567"}));
  Shot("jackpot_meter_won");
  // When the celebration ends, the player's own win is announced like anyone else's, under the
  // name of the guest account.
  Bus().Fire(Celebration{kStepper, "grand", Celebration::CelebrationAction::EndCelebration});
  StepSeconds(2);
  EXPECT_THAT(Texts(), Contains("Winner! Congratulations, Guest!"));
}

}  // namespace
}  // namespace Qor::Services::ProgressiveJackpot
