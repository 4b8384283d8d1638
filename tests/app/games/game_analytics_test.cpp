/*
 * Publishes the signals of a game by hand and checks what the app's analytics make of them. A
 * reported spin opens a record, the signals after it add to that record, and the idle event
 * completes it as a SpinSessionCompletedSignal that the test collects. Order therefore matters:
 * what belongs to one spin is published between its report and the idle event, while a bet zone,
 * once set, holds for the spins of the visit.
 */
#include <gmock/gmock.h>

#include "app/messaging/non_analytic_signals.h"
#include "app/promotions/promotion_events.h"
#include "app/shop/shop_service.h"
#include "host/game_analytics.h"
#include "host/game_services.h"
#include "host/play_signals.h"
#include "plinth/device/keep_alive_service.h"
#include "support/app/game_host_test.h"

namespace Qor::Modules::Games {
namespace {

class CountingShop final : public Core::Object, public Shop::IShopService {
 public:
  // Notes the trigger and opens nothing; the completion callback is not called.
  void OpenShop(const std::string& trigger, const std::string&, Core::Action<>, std::any,
                Shop::ShopPopupParams) override {
    triggers.push_back(trigger);
  }
  void CloseShop() override {}

  std::vector<std::string> triggers;
};

class GameAnalyticsTest : public Testing::GameHostTest {
 protected:
  GameAnalyticsTest() {
    // The shop is replaced before Start, so that what is resolved from then on gets the counting
    // one.
    container.Unbind<Shop::IShopService>();
    container.Bind<CountingShop>().As<Shop::IShopService>();
    Start();
    // Opens a visit, which the reports of the tests belong to.
    Get<IGameAnalyticsService>().FireGameRequested("test_video", "lobby", "visit", 0);
  }

  // Varies the bet, the kind of spin and the class of the win; the other arguments of the event
  // stay fixed at zero, false or empty.
  void Report(std::int64_t bet, GameSpinType type = GameSpinType::User, BigWinType win = BigWinType::None) {
    Get<PublishSpinEvent>()(bet, 0, type, win, false, false, false, "", "", false, 0, ExperienceType::None);
  }
  void Idle() { Get<GameIdleEvent>()(); }
};

TEST_F(GameAnalyticsTest, APaidSpinsRecordCollectsWhatFollowsUntilIdle) {
  const auto& sessions = Record<SpinSessionCompletedSignal>();
  const auto& freeRounds = Record<NonAnalyticSignals::Slots::SlotFreeRoundOverSignal>();
  Get<PublishBetConfiguration>()(100, 500, 1000, {100, 500, 1000}, 2, false);
  Get<PublishAutoSpinsStartedEvent>()(10);
  Report(2000, GameSpinType::Auto);
  Get<PublishFreeSpinsStart>()(8);
  // A free spin joins the record of the paid spin before it: two spins are reported, yet one
  // session is completed.
  Report(2000, GameSpinType::Free);
  Get<PublishFreeSpinsCompleted>()(9000, 2000);
  EXPECT_TRUE(Get<Plinth::Device::IKeepAliveService>().KeepAlive());
  Idle();
  // The second idle event finds no open record, so the counts of sessions and free rounds below
  // stay at 1.
  Idle();
  Step(2);

  EXPECT_FALSE(Get<Plinth::Device::IKeepAliveService>().KeepAlive());
  EXPECT_EQ(freeRounds.size(), 1);
  ASSERT_EQ(sessions.size(), 1);
  const auto& spin = sessions[0].SpinData;
  EXPECT_EQ(spin.defaultBetDelta, 1);
  EXPECT_EQ(spin.minigame, "freespins");
  EXPECT_EQ(spin.minigameTotalTokens, 9000);
  // Autoplay began with 10 spins and one was reported, which leaves 9.
  EXPECT_EQ(spin.autospinLeft, 9);
  EXPECT_TRUE(spin.firstSpinInSession);
}

// A title's zone, its own jackpots and its combined features reach the record of the spin that they belong
// to.
TEST_F(GameAnalyticsTest, ATitlesZoneJackpotsAndFeaturesReachEachSpinsRecord) {
  const auto& sessions = Record<SpinSessionCompletedSignal>();
  // The zone is published once, ahead of both spins, and has to reach both records.
  Get<PublishBetZoneUpdatedEvent>()(2, 150);
  Report(1000);
  Get<PublishPersonalJackpotStatusSignal>()(3, R"([false, true])", R"(["MINI"])", 500, R"([100, 200])", "[1]",
                                            "[2]");
  Get<PublishSpecialAndMultiFeatureSignal>()("scarabs", 700, true, 5, "info", "more");
  Idle();
  Report(1000);
  Idle();
  ASSERT_EQ(sessions.size(), 2);
  for (const auto& session : sessions) {
    EXPECT_TRUE(session.SpinData.hasBetZones);
    EXPECT_EQ(session.SpinData.betZoneIndex, 2);
    EXPECT_EQ(session.SpinData.anteBet, 150);
  }
  const auto& first = sessions[0].SpinData;
  EXPECT_EQ(first.jackpotEnabled, 3);
  // One true among the flags [false, true] is enough to qualify.
  EXPECT_TRUE(first.jackpotQualified);
  EXPECT_EQ(first.jackpotWinAmount, 500);
  // The seed value is the sum of the published list, 100 + 200.
  EXPECT_EQ(first.jackpotSeedValue, 300);
  EXPECT_EQ(first.jackpotType, R"(["MINI"])");
  EXPECT_EQ(first.MultiFeatureId, "scarabs");
  EXPECT_EQ(first.FeatureTotal, 700);
  EXPECT_TRUE(first.IsMultiFeature);
  // A new visit starts without zones.
  Get<IGameAnalyticsService>().FireGameRequested("test_video", "lobby", "visit", 0);
  // Without a zone published in this visit, the record must not carry over the one from the visit
  // before.
  Report(1000);
  Idle();
  ASSERT_EQ(sessions.size(), 3);
  EXPECT_FALSE(sessions[2].SpinData.hasBetZones);
}

TEST_F(GameAnalyticsTest, ABigWinGivesWayToTheRatingPrompt) {
  const auto& bigWins = Record<NonAnalyticSignals::Slots::SlotBigWinSignal>();
  // The recorded signals are not cleared between the passes, so the order counts: the prompt comes
  // first and leaves 0, then the pass without it adds 1.
  for (const bool canAsk : {true, false}) {
    Lobby().canAskForRating = canAsk;
    Report(100, GameSpinType::User, BigWinType::HugeWin);
    Idle();
    EXPECT_EQ(bigWins.size(), canAsk ? 0 : 1);
  }
}

TEST_F(GameAnalyticsTest, OutOfTokensOpensTheShopOncePerRefusal) {
  Get<PublishOutOfCoinsEvent>()(100, 0);
  // Lets the first refusal run its course before the second, so that the two openings are
  // separate.
  Step();
  Get<PublishOutOfCoinsEvent>()(100, 0);
  EXPECT_THAT(Get<CountingShop>().triggers, testing::ElementsAre("OutOfTokens", "OutOfTokens"));
}

TEST_F(GameAnalyticsTest, AutoplayCountsWhatWasPlayedAndWhatWasLeft) {
  const auto& ended = Record<AutoSpinsEndSignal>();
  const auto& cancelled = Record<AutoSpinsCancelledSignal>();
  Get<PublishAutoSpinsStartedEvent>()(10);
  Get<PublishAutoSpinsDepletedEvent>()(10);
  Get<PublishAutoSpinsStartedEvent>()(25);
  Get<PublishAutoSpinsCancelledEvent>()(5);  // the spins played before the player stopped
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].TotalAutoSpins, 10);
  ASSERT_EQ(cancelled.size(), 1u);
  // The second start replaces the total of the first. With 5 of 25 spins played, 20 are left.
  EXPECT_EQ(cancelled[0].TotalAutoSpins, 25);
  EXPECT_EQ(cancelled[0].AutospinsUsed, 5);
  EXPECT_EQ(cancelled[0].AutospinsLeft, 20);
}

TEST_F(GameAnalyticsTest, AStoppedSpinAndASkippedFanfareMarkTheirSpinsRecord) {
  const auto& sessions = Record<SpinSessionCompletedSignal>();
  const auto& stops = Record<SlamStopSignal>();
  const auto& skips = Record<BigWinSkippedSignal>();
  const auto& failures = Record<SpinServiceErrorSignal>();
  // The undisturbed spin goes first and must stay unmarked; the second then shows that the marks
  // land on the record open at that moment.
  for (const bool interrupted : {false, true}) {
    Report(100);
    if (interrupted) {
      Get<PublishSlamStopEvent>()();
      Get<PublishBigWinSkippedEvent>()();
      // A service error is reported through its own signal, with its status and message, besides
      // the spin's record.
      Get<PublishSpinServiceErrorEvent>()(503, "busy");
    }
    Idle();
    Step(2);
  }
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_FALSE(sessions[0].SpinData.slamStop || sessions[0].SpinData.skipFanfare);
  EXPECT_TRUE(sessions[1].SpinData.slamStop && sessions[1].SpinData.skipFanfare);
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_EQ(skips.size(), 1u);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].StatusCode, 503);
  EXPECT_EQ(failures[0].ErrorMsg, "busy");
}

TEST_F(GameAnalyticsTest, BingoWagersAreSharedAmongTheCards) {
  const auto& rounds = Record<BingoSessionStartedSignal>();
  Get<PublishBingoGameStartedSignal>()(1000, 4);
  // Four cards share 1000 as 250 each. With no cards the value is 0, so the division must not be
  // reached.
  Get<PublishBingoGameStartedSignal>()(1000, 0);
  EXPECT_EQ(rounds.at(0).CardValue, 250);
  EXPECT_EQ(rounds.at(1).CardValue, 0);
}

TEST_F(GameAnalyticsTest, AnExitMessageHoldsForOneVisit) {
  Get<IInGameMessage>().SetCustomExitMessage("Stay!");
  EXPECT_EQ(Get<IInGameMessage>().GetExitMessage(), "Stay!");
  // Leaving the game drops the custom message, and the next question gets the default text again.
  Get<IGameAnalyticsService>().FireGameExited();
  EXPECT_THAT(Get<IInGameMessage>().GetExitMessage(), testing::StartsWith("You can stay right here"));
}

}  // namespace
}  // namespace Qor::Modules::Games
