/*
 * Plays spins, picks and balance roll-ups on an opened machine against a scripted backend,
 * checking the balance, the ledger, the requests sent and the spin reports to the host. The
 * fixture swaps two host bindings before a machine is opened: one keeps the retry action of the
 * reconnect dialog, the other collects spin reports. The tests that recover from a failure share a
 * path: script the reply, act, step until the dialog appears, then call its retry.
 */
#include "support/slots/machine_test.h"

#include <gmock/gmock.h>

#include "host/game_events.h"
#include "host/game_services.h"
#include "slots/autoplay/spin_counts.h"
#include "slots/balance/balance_box.h"
#include "slots/debug/force_reel_pm.h"
#include "slots/providers/providers.h"
#include "slots/spin/pick_service.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots {
namespace {

namespace Games = Modules::Games;

struct ReconnectDialog final : Core::Object, Games::IGameReconnectDialogService {
  void ShowReconnectDialog(Core::Action<> reconnect, Core::Action<>, const std::string&,
                           const std::string&) override {
    // Kept for the test to call; the second action and both texts are dropped.
    retry = reconnect;
  }

  Core::Action<> retry;
};

class Spinning : public Testing::MachineTest {
 protected:
  struct Report {
    std::int64_t bet;
    std::int64_t win;
    Games::GameSpinType type;
    bool triggersFreeSpins;
  };

  Spinning() {
    frameSeconds = 0.1;
    Host().Unbind<Games::IGameReconnectDialogService>();
    Host().Bind<ReconnectDialog>().As<Games::IGameReconnectDialogService>();
    Host().Unbind<Games::PublishSpinEvent>();
    Host().BindValue(Games::PublishSpinEvent(
        &owner, [this](std::int64_t bet, std::int64_t win, Games::GameSpinType type, auto, bool triggers,
                       auto&&...) { reports.push_back({bet, win, type, triggers}); }));
  }

  Core::Action<> AwaitDialog() {
    // ASSERT cannot be used in a method that returns a value. If no dialog comes, the failure is
    // recorded and the test goes on with whatever retry holds.
    EXPECT_TRUE(StepUntil([this] { return static_cast<bool>(Get<ReconnectDialog>().retry); }));
    return Get<ReconnectDialog>().retry.Take();
  }

  std::vector<Report> reports;
};

TEST_F(Spinning, OneRequestAndOneWagerBuyAWholeSession) {
  Open("test_video");
  const std::int64_t before = Balance();
  backend.ForceOutcome("freeSpins");
  Spin();
  // Read before any step: the wager leaves the balance at once, not when the reply arrives.
  EXPECT_EQ(Balance(), before - TotalBet());
  ASSERT_TRUE(StepUntilIdle());

  EXPECT_EQ(backend.Requests("/spin$").size(), 1u);
  EXPECT_EQ(Balance(), LedgerBalance());
  ASSERT_EQ(reports.size(), backend.LastSession().spins.size());
  EXPECT_TRUE(reports.front().triggersFreeSpins);
  EXPECT_EQ(reports.front().type, Games::GameSpinType::User);
  EXPECT_EQ(reports.back().type, Games::GameSpinType::Free);
  EXPECT_EQ(reports.front().win + reports.back().win, backend.LastSession().payout);
}

TEST_F(Spinning, AWagerBeyond32BitsIsDebited) {
  Open("test_video");
  const std::int64_t before = Balance();
  // 60,000 * 50,000 is 3,000,000,000, above the 2,147,483,647 that a signed 32-bit integer can
  // hold.
  Get<ISpinService>().RequestSpin({.coinValue = 60'000, .baseBet = 50'000});
  EXPECT_EQ(Balance(), before - 3'000'000'000);
}

TEST_F(Spinning, AnUnplayableReplyOffersAWayOut) {
  backend.AllowDebugTools();
  Open("test_video");
  for (const char* reply : {"{}", R"({"results": []})"}) {
    Get<Debug::IForceReelPM>().ForceLocalSpin(reply);
    Spin();
    const Core::Action<> retry = AwaitDialog();
    EXPECT_TRUE(TakeError("The spin reply of test_video"));
    // The stops are forced before the retry, so the retried spin is answered with known reels.
    // Seeing 1 to 5 at the end shows that this answer was played.
    Get<Debug::IForceReelPM>().ForceReel("1,2,3,4,5", "");
    retry();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(Get<ISpinDataProvider>().GetReelStops(), testing::ElementsAre(1, 2, 3, 4, 5));
  }
}

// A refused spin ends with its wager given back and the reels where they stood. When the host's retry is
// answered after all, the next spin takes that answer, and the wager once.
TEST_F(Spinning, ARefusedSpinEndsAndARetryAnsweredLaterIsTheNextSpin) {
  Open("test_video");
  ASSERT_TRUE(StepUntilIdle());
  const std::int64_t before = Balance();
  backend.Refuse("/spin", 400);
  Spin();
  const Core::Action<> retry = AwaitDialog();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(TakeError("spin response failed: (400)"));
  EXPECT_EQ(Balance(), before);
  EXPECT_EQ(LedgerBalance(), before);
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), 0);
  EXPECT_TRUE(reports.empty()) << "a refused spin is no spin";

  retry();
  ASSERT_TRUE(StepUntil([&] { return backend.Requests("/spin$").size() == 2; }));
  Step(5);
  // The retry's wager is taken once its answer is in, before the button is pressed again. The Spin
  // that follows plays the kept answer and must add neither a request nor a second debit.
  EXPECT_EQ(Balance(), before - TotalBet());
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(backend.Requests("/spin$").size(), 2u) << "the answered retry is played, not asked again";
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_EQ(reports.size(), backend.LastSession().spins.size());
}

TEST_F(Spinning, AnInstalledSessionIsPlayedWithoutBeingReported) {
  Open("test_video");
  ISpinService& service = Get<ISpinService>();
  // The session lists this one object twice, which is why its win is 70 + 70 = 140.
  const auto result = std::make_shared<SpinResultVO>(SpinResultVO{.WinData = {.TotalWin = 70}});
  service.SetGameSession(std::make_shared<GameSessionVO>(GameSessionVO::Of({result, result}, 140)));
  service.SetNextSpinResult();
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), 70);
  EXPECT_TRUE(reports.empty());
  // Clearing drops the records left to play but keeps the session, which still gives its win.
  service.ClearSpinResultCache();
  EXPECT_EQ(service.SpinRecordsLeft(), 0);
  EXPECT_EQ(service.GetCurrentGameSession()->GameSessionWin, 140);
}

TEST_F(Spinning, APickSignalsOnlyOnceItHasSucceeded) {
  Open("test_video");
  int signals = 0;
  Get<PickResultReceivedSignal>().Event.Add(&owner, [&] { ++signals; });
  // The first attempt meets the refusal and the retry gets the canned reply, so two requests are
  // expected but only one signal.
  backend.Refuse("/pick/", 400);
  backend.Garble("/pick/", R"({"data": {"gameId": "test_video"}})");
  Get<IPickService>().RequestPick("door", 5, 40, false, false, kNoBonusChoice);
  const Core::Action<> retry = AwaitDialog();
  EXPECT_EQ(signals, 0);
  errors.clear();

  retry();
  ASSERT_TRUE(StepUntil([&] { return signals == 1; }));
  const auto requests = backend.Requests("/test_video/pick/door$");
  ASSERT_EQ(requests.size(), 2u);
  const Core::Value body = Core::ParseJson(requests[1].body);
  // Pins the argument order of RequestPick: 5 is the coin value and 40 the base bet.
  EXPECT_EQ(body["baseBet"], Core::Value(40));
  EXPECT_EQ(body["coinValue"], Core::Value(5));
  EXPECT_EQ(requests[0].body, requests[1].body) << "the retry keeps the pick's id";
}

TEST_F(Spinning, APickWhoseReplyCannotBeReadIsOfferedAgain) {
  Open("test_video");
  std::vector<std::string> replies;
  // The scripted replies are used up in order: the unreadable one by the first attempt, the
  // readable one by the retry. The reply callback has to stay silent until the second.
  backend.Garble("/pick/", "<html>");
  backend.Garble("/pick/", R"({"data": {"gameId": "test_video"}})");
  Get<IPickService>().RequestCustomFeature(
      "door", 5, 40, false, false, kNoBonusChoice,
      {&owner, [&](const std::string& reply) { replies.push_back(reply); }}, {});
  const Core::Action<> retry = AwaitDialog();
  EXPECT_TRUE(replies.empty());
  errors.clear();
  retry();
  ASSERT_TRUE(StepUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_NE(replies[0], "");
}

TEST_F(Spinning, APickForAProviderWithoutAMessageFormIsRefusedByTheClient) {
  Open("test_video");
  for (const auto provider :
       {Qor::GameIntegration::GameProvider::QS, Qor::GameIntegration::GameProvider::None}) {
    // Built directly, so that each pass can give its own provider; the other services come from
    // the opened machine.
    const Core::Own<Services::PickService> picks = Core::Make<Services::PickService>(
        Get<Weft::SDK::IWeftService>(), Get<Qor::Services::NetworkServices::INetworkUserService>(), provider,
        Get<RemoteConfigVO>(), Get<Games::IGameReconnectDialogService>(), Get<PickResultReceivedSignal>(),
        Get<IBetModel>());
    EXPECT_NO_THROW(picks->RequestPick("door", 5, 40, false, false, kNoBonusChoice));
    EXPECT_TRUE(TakeError("gameId request path param is required"));
  }
  // Gives a request time to go out before the check that none did.
  StepSeconds(1);
  EXPECT_TRUE(backend.Requests("/pick/").empty());
}

TEST_F(Spinning, TheBalanceBoxRollsUpAndFinishesEachRollUpOnce) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Credit: {use: slots/BalanceBox, at: [-480, 262]}
)");
  SetBalance(1'000);
  const std::string& shown = Machine().Find("Credit/Amount")->Require<Engine::Label>().text;
  EXPECT_EQ(shown, "1,000");
  auto& box = Get<Balance::IBalanceBoxExecutor>();
  std::string finished;
  box.ShowBalanceRollup(500, 200, 2, {&owner, [&] { finished += "first "; }});
  StepSeconds(1);
  // The roll-up starts at 1,000 + 200 and adds 500 over 2 seconds, so halfway it is near 1,450.
  // The prefix accepts 1,400 to 1,499, about 0.2 seconds either way.
  EXPECT_THAT(shown, testing::StartsWith("1,4"));

  box.ShowBalanceRollup(100, 700, 2, {&owner, [&] { finished += "second "; }});
  // Starting a new roll-up finishes the running one at once, before any step, so its callback is
  // not lost.
  EXPECT_EQ(finished, "first ");
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  sequence.StartWinSequence();
  // The skip and the natural end could both finish the second roll-up, yet its callback must come
  // once. The final amount is 1,000 + 700 + 100 = 1,800.
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  StepSeconds(3);
  EXPECT_EQ(shown, "1,800");
  Shot("balance_box");
  EXPECT_EQ(finished, "first second ");
}

TEST_F(Spinning, TheBackendsAutoplayCountsRewireAsManyButtonsAsThereAre) {
  using Qor::Services::NetworkServices::INetworkFeatureConfig;
  struct Counts final : Core::Object, INetworkFeatureConfig {
    // Answers only the autoplay key with counts; the two Try lookups report nothing found.
    std::string GetConfigValueString(std::string_view key) const override {
      return key == "casino.games.autospins.config" ? R"({"autospinCounts": [25, 50]})" : "";
    }
    bool TryGetConfigValueAsBool(std::string_view, bool&) const override { return false; }
    bool TryGetConfigValueAsString(std::string_view, std::string&) const override { return false; }
  };
  Host().Unbind<INetworkFeatureConfig>();
  Host().Bind<Counts>().As<INetworkFeatureConfig>();
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Selector:
      AutoSpinUpdater: {autoSpinButtons: [Count], autoSpinTexts: [Count/Text], autoSpinMainButton: .}
      children:
        Count: {use: common/GreenButton, text: "10"}
)");
  // Two counts meet one button: the first, 25, replaces the authored 10 and the second goes
  // unused. A single call with argument 25 shows that the button ends up with one action and not
  // several.
  EXPECT_EQ(Machine().Find("Selector/Count/Text")->Require<Engine::Label>().text, "25");
  const auto& calls = Machine().Find("Selector/Count")->Require<Engine::Button>().onClick.calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].argument, 25);
}

}  // namespace
}  // namespace Qor::Slots
