/*
 * Drives the round's network adapter against the local backend and checks the records it hands
 * back: the configuration, a round that is extended and paid, a refused request, replies of the
 * wrong shape and the timeout routine. Replies come through callbacks, so a test either awaits one
 * or steps the scene until a flag or counter changes. Calls inside a test build on each other: the
 * round that was played is the one that is extended and then verified, and the token balance is
 * followed through all of it.
 */
#include "games/video_bingo/round/network_service.h"

#include "core/json.h"
#include "games/video_bingo/round/round_backend.h"

namespace com::qorgames::videobingo {
namespace {

using Testing::RoundBackendTest;

class BackendAdapter : public RoundBackendTest {
 protected:
  // A callback that delivers null and one that never comes both end as nullptr here, because
  // value_or folds the empty optional into the same result.
  VBSpinResultPtr Play(std::int32_t cards = 4) {
    return Await<VBSpinResultPtr>(
               [&](auto done) { network->PlayBingo(500, cards, "", false, false, false, false, {}, done); })
        .value_or(nullptr);
  }
};

TEST_F(BackendAdapter, TheConfigurationArrivesAsItsRecord) {
  EXPECT_EQ(network->GetVBConfig(), nullptr);
  int relations = 0;
  bool received = false;
  network->Init({&scene, [&] { ++relations; }}, {&scene, [&] { received = true; }});
  // The first callback has already run when Init returns, with no step in between; the second
  // needs InitSpinService and some steps.
  EXPECT_EQ(relations, 1);
  network->InitSpinService();
  StepUntil([&] { return received; });
  const VbEngineConfig* config = network->GetVBConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->GetBetOptions(), (std::vector<std::int64_t>{100, 250, 500, 1000, 2500, 5000}));
  EXPECT_EQ(config->GetPayTable("primary").Matchers.at(0).jackpotBingoCount, 5);
  EXPECT_EQ(config->GetPaytable().at(0).patternCountMultiplier, (std::vector<std::int32_t>{1, 5, 15}));
  EXPECT_EQ(config->clientConfig.purchaseData.at(0).boostName, "single_daub");
  EXPECT_EQ(config->GetPatterns().size(), 20u);
  // This getter throws, unlike GetVBConfig, which gives null while there is nothing to return.
  EXPECT_THROW(config->GetMiniGameEngine(), std::out_of_range);
}

TEST_F(BackendAdapter, ARoundIsPlayedExtendedAndVerified) {
  const VBSpinResultPtr play = Play();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->vbCardList.size(), 4u);
  EXPECT_EQ(play->vbCardList[0].GetCardDataAsInt()[2][2], -1);
  // The bet is charged for each card: 500 times 4 cards takes 2000 from the 1,000,000.
  EXPECT_EQ(play->state.TokenBalance, 1'000'000 - 2000);
  EXPECT_EQ(Balls(play->ballCallList).size(), 34u);

  VBSpinParameters parameters(500, 1);
  parameters.cardCount = 4;
  BuyBoost("vb_extra_balls_1");
  const VBSpinResultPtr extra =
      Await<VBSpinResultPtr>([&](auto done) { network->UseExtraBall(parameters, done); }).value_or(nullptr);
  EXPECT_TRUE(parameters.applyExtraBall) << "the flag stays set";
  ASSERT_NE(extra, nullptr);
  const std::vector<CallerBall> balls = Balls(extra->ballCallList);
  // The reply carries the whole list again and not just the additions: the 34 balls of the play
  // and 3 more.
  EXPECT_EQ(balls.size(), 37u);

  // The other record still has applyExtraBall set by UseExtraBall, so the verification gets one of
  // its own.
  VBSpinParameters verify(500, 1);
  verify.cardCount = 4;
  verify.verifyBingo = true;
  const std::set<std::string> called = Numbers(balls);
  for (const CardVO& card : play->vbCardList) {
    // Added before any number is tested, so a card without a match still has its (empty) list and
    // the lists stay in step with the cards.
    std::vector<std::string>& daubs = verify.daubedBallList.emplace_back();
    for (const auto& column : card.card) {
      for (const std::string& number : column) {
        if (called.contains(number)) daubs.push_back(number);
      }
    }
  }
  const VBSpinResultPtr verified =
      Await<VBSpinResultPtr>([&](auto done) { network->VerifyBingo(verify, done); }).value_or(nullptr);
  ASSERT_NE(verified, nullptr);
  std::int64_t outcomes = 0;
  for (const BingoOutcome& outcome : verified->Outcomes) outcomes += outcome.payout;
  EXPECT_EQ(verified->TotalPayout, outcomes);
  // Extra balls cost no tokens: the only change since the play is the sum of the payouts, which
  // may be zero.
  EXPECT_EQ(verified->state.TokenBalance, play->state.TokenBalance + outcomes);
  EXPECT_EQ(backend.Balance(UserId()), verified->state.TokenBalance);
}

TEST_F(BackendAdapter, AFailureWaitsForTheReconnectAndCallsBackOnce) {
  backend.Refuse("/playbingo$", 409);
  int calls = 0;
  VBSpinResultPtr play;
  network->PlayBingo(500, 2, "", false, false, false, false, {}, {&scene, [&](VBSpinResultPtr result) {
                                                                    ++calls;
                                                                    play = result;
                                                                  }});
  ::Testing::RecordedScreens::Dialog dialog = AwaitDialog();
  EXPECT_EQ(dialog.title, "Reconnect");
  EXPECT_TRUE(TakeError("postPlayBingoHandler response failed: (409)"));
  // The failure itself is not passed to the caller; the callback stays pending while the dialog is
  // open.
  EXPECT_EQ(calls, 0);
  dialog.accept();
  StepUntil([&] { return calls > 0; });
  // Further steps give a second callback the time to show up.
  Step(10);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->vbCardList.size(), 2u);
  // One request was refused, and accepting the dialog sent the other.
  EXPECT_EQ(backend.Requests("/playbingo$").size(), 2u);
}

TEST_F(BackendAdapter, AReplyThatDoesNotFitIsNull) {
  backend.Garble("/playbingo$", R"({"result":{"cards":"three"}})");
  EXPECT_EQ(Play(), nullptr);
  EXPECT_TRUE(TakeError("Cannot read this text value as vector<com::qorgames::videobingo::CardVO"));
  // A missing result ends in null just like one that cannot be converted.
  backend.Garble("/playbingo$", R"({"result":null})");
  EXPECT_EQ(Play(), nullptr);
}

TEST_F(BackendAdapter, TheWatchdogRunsOutOnceItsTimeHasPassed) {
  int calls = 0;
  const Core::Handle running =
      Core::StartRoutine(&scene, network->CallbackTimeoutTimer(1, {&scene, [&] { ++calls; }}));
  // 0.9 and 0.2 seconds land on either side of the limit of 1, and the further second shows that
  // the routine does not repeat.
  StepSeconds(0.9);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  StepSeconds(1);
  EXPECT_EQ(calls, 1);
  const Core::Handle at =
      Core::StartRoutine(&scene, network->CallbackTimeoutTimer(0, {&scene, [&] { ++calls; }}));
  EXPECT_EQ(calls, 2) << "on its first step";
}

}  // namespace
}  // namespace com::qorgames::videobingo
