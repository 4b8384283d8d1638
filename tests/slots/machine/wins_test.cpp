#include "slots/win_tiers/model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using WinsTest = Testing::MachineTest;

TEST_F(WinsTest, CountsUpToTheWinAndCreditsIt) {
  Open("test_video");
  std::int64_t shown = 0;
  Get<IWinTiersPresentation>().OnWinAmountUpdate.Add(&owner, [&](std::int64_t amount) { shown = amount; });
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

TEST_F(WinsTest, TheTopTierStaysOpenWhenItsBoundsChange) {
  Open("test_video");
  const auto& model = Get<WinTiersSystem::WinTiersModel>();
  Get<WinTiersSystem::WinTiersConfigVo>().winTierConfigs.back()->Maximum = 200;
  EXPECT_EQ(model.GetTierForWin(10), WinTiers::BigWin);
  EXPECT_EQ(model.GetTierForWin(5000), WinTiers::UltimateWin);
}

}  // namespace
}  // namespace Qor::Slots
