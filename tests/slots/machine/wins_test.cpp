/*
 * Plays whole spins on a running machine and checks that the win shown and the money booked agree,
 * wherever the spin is interrupted. Three sweeps first play undisturbed to learn how many frames
 * the play lasts, then repeat it with a press on each frame in turn. A BeforeFrame listener makes
 * the press, and the balance is then compared with the bet and the payout of the backend's last
 * session. Those sweeps end by comparing the balance with the ledger, over all their spins
 * together.
 */
#include "core/json.h"
#include "slots/autoplay/autoplay.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using WinSequence::Skip::SkipWinSequenceBehaviour;

class WinsTest : public Testing::MachineTest {
 protected:
  // What the keypad's stop and skip buttons ask for. Odd presses skip at once, even ones wait for the
  // closing animation.
  void PressStopAndSkip() {
    Get<ISpinScheduler>().RequestQuickStop();
    Get<WinPresentation::System::AbortWinPresentationRequestedSignal>().Fire();
    Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
        ++presses % 2 != 0 ? SkipWinSequenceBehaviour::InstantSkip
                           : SkipWinSequenceBehaviour::WaitForAnimation);
  }

  // Plays one paid spin with this outcome, pressing stop and skip on frame `pressAt` after the request, and
  // checks the books. Returns the frames it took.
  int PlayAndSettle(const Core::Value& outcome, int pressAt = -1) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome);
    int frame = 0;
    // The count is compared before it is raised, so `pressAt` 0 presses ahead of the first frame
    // and the default -1 presses on none. The listener refers to locals of this call, so it has to
    // be cancelled before the call returns.
    Core::Handle counter = BeforeFrame.Add(&owner, [&] {
      if (frame++ == pressAt) PressStopAndSkip();
    });
    EXPECT_TRUE(Play()) << "pressed on frame " << pressAt;
    counter.Cancel();
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout)
        << "pressed on frame " << pressAt;
    return frame;
  }

  // Runs on from spin to spin within a test, so successive presses of a sweep alternate between
  // the two kinds of skip.
  int presses = 0;
};

TEST_F(WinsTest, CountsUpToTheWinAndCreditsIt) {
  Open("test_video");
  std::int64_t shown = 0;
  Get<IWinTiersPresentation>().OnWinAmountUpdate.Add(&owner, [&](std::int64_t amount) { shown = amount; });
  // The outcome is a std::string so that the comparison in the listener below compares text and
  // not pointers.
  for (const std::string outcome : {"win", "bigWin"}) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome.c_str());
    Spin();
    StepUntilState("WIN_INTRO");
    int frames = 0;
    Core::Handle shot = BeforeFrame.Add(&owner, [&] {
      if (++frames == (outcome == "win" ? 25 : 100)) Shot(outcome);
    });
    ASSERT_TRUE(StepUntilIdle());
    shot.Cancel();
    EXPECT_EQ(shown, backend.LastSession().payout);
    EXPECT_EQ(Balance(), before - TotalBet() + shown);
  }
}

TEST_F(WinsTest, ASkipOnAnyFrameCreditsTheWinOnce) {
  Open("test_video");
  frameSeconds = 0.25;
  int framesLeft = 0;
  BeforeFrame.Add(&owner, [&] {
    // The state is tested first, so `framesLeft` falls only during the win intro. With 2 it goes
    // 2, 1, 0 and the skip comes on the third intro frame; afterwards it is negative and no second
    // skip follows. An intro shorter than the count plays through without a skip.
    if (State() != "WIN_INTRO" || framesLeft-- != 0) return;
    Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
        WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  });
  for (int frame = 0; frame < 32; ++frame) {
    for (const char* outcome : {"win", "bigWin"}) {
      framesLeft = frame;
      const std::int64_t before = Balance();
      backend.ForceOutcome(outcome);
      ASSERT_TRUE(Play()) << frame;
      ASSERT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout) << frame;
    }
  }
}

// Every frame from the request to idle again, for a plain win, each higher tier and five of a kind.
TEST_F(WinsTest, StopAndSkipOnEveryFrameOfASpinSettleIt) {
  Open("test_video");
  SetBalance(100'000'000);
  frameSeconds = 0.2;
  const Core::Value outcomes[] = {
      "loss",
      "win",
      "bigWin",
      Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 50}}),
      Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 100}}),
      Core::Value::Map({{"count", 5}, {"maxTimesBet", 9}}),
  };
  for (const Core::Value& outcome : outcomes) {
    SCOPED_TRACE(Core::ToJson(outcome));
    const int frames = PlayAndSettle(outcome);
    for (int frame = 0; frame <= frames && !HasFailure(); ++frame) PlayAndSettle(outcome, frame);
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(WinsTest, AutoplaySettlesWhereverStopAndSkipArePressed) {
  Open("test_video");
  SetBalance(100'000'000);
  frameSeconds = 0.2;
  auto& autoplay = Get<IAutoSpinModel>();
  int frame = 0;
  int pressAt = -1;
  int spins = 0;
  std::int64_t expected = 0;
  BeforeFrame.Add(&owner, [&] {
    if (frame++ == pressAt) PressStopAndSkip();
  });
  // Chosen by the number of spins completed so far: none gives a win, one a big win, two a win
  // again.
  autoplay.AutoSpinsUpdated.Add(&owner, [&] { backend.ForceOutcome(spins % 2 == 0 ? "win" : "bigWin"); });
  Get<ISpinScheduler>().Completed.Add(&owner, [&] {
    ++spins;
    expected += backend.LastSession().payout - TotalBet();
  });
  const auto playThree = [&] {
    frame = spins = 0;
    expected = Balance();
    autoplay.RequestAutoSpins(3);
    Spin();
    // Being idle is not enough to stop, since auto spins may still be pending. The limit of 3000
    // frames ends a run that hangs, and the checks below then report it.
    for (int left = 3000; left > 0 && !(IsIdle() && !autoplay.IsAutoSpins()); --left) {
      // This loop steps the app itself, so it has to raise BeforeFrame as well; otherwise `frame`
      // would stay at 0 and nothing would be pressed.
      BeforeFrame.Raise();
      app.Step(frameSeconds);
    }
    EXPECT_TRUE(IsIdle()) << pressAt;
    EXPECT_EQ(spins, 3) << pressAt;
    EXPECT_EQ(Balance(), expected) << pressAt;
  };
  playThree();
  const int frames = frame;
  // Counts with the captured `pressAt` itself, which is how the listener learns the frame to press
  // on.
  for (pressAt = 0; pressAt <= frames && !HasFailure(); ++pressAt) playThree();
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(WinsTest, FreeSpinsWithARetriggerSettleWhereverStopAndSkipArePressed) {
  OpenYaml(R"(
Game: {extends: slots/FreeSpinsMachine, game: test_video, title: Free Spins, symbols: slots/PlainSymbols}
)");
  SetBalance(100'000'000);
  frameSeconds = 0.2;
  const int frames = PlayAndSettle("retrigger");
  for (int frame = 0; frame <= frames && !HasFailure(); ++frame) PlayAndSettle("retrigger", frame);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(WinsTest, TheTopTierStaysOpenWhenItsBoundsChange) {
  Open("test_video");
  const auto& model = Get<WinTiersSystem::WinTiersModel>();
  // 5000 lies far above the new maximum of 200 and must still fall into the last tier.
  Get<WinTiersSystem::WinTiersConfigVo>().winTierConfigs.back()->Maximum = 200;
  EXPECT_EQ(model.GetTierForWin(10), WinTiers::BigWin);
  EXPECT_EQ(model.GetTierForWin(5000), WinTiers::UltimateWin);
}

}  // namespace
}  // namespace Qor::Slots
