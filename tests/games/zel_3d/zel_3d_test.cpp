#include <cmath>

#include "engine/render/label.h"
#include "games/zel_3d/register.h"
#include "games/zel_3d/zel3d.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Zel3d {
namespace {

void RegisterWithZel3d(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Zel3d::Register(registry);
}

class Zel3dTest : public Testing::MachineTest {
 protected:
  Zel3dTest() : MachineTest(&RegisterWithZel3d) { Open("zel_3d"); }
};

// The drum turns about its upright axis to the replied segment, and its prize is credited once.
TEST_F(Zel3dTest, TheMoneyDrumLandsOnTheRepliedSegmentAndPaysOnce) {
  backend.ForceOutcome("moneyWheel");
  Spin();
  ASSERT_TRUE(StepUntilState("MONEY_WHEEL"));
  StepSeconds(2);
  const IMoneyWheelModel& wheel = Get<IMoneyWheelModel>();
  ASSERT_TRUE(wheel.HasMoneyWheel);
  EXPECT_EQ(Machine().FindDescendant("Drum")->LocalEuler().y, static_cast<float>(360 / 12 * wheel.Index));
  const std::int32_t segments[] = {2, 5, 3, 10, 2, 4, 3, 25, 2, 5, 3, 8};
  EXPECT_EQ(wheel.Payout, segments[wheel.Index] * TotalBet());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// An envelope of tokens is credited by the game, an envelope of wilds shows its wild reel; a reply without an
// envelope clears the last one, and its wild reel.
TEST_F(Zel3dTest, EnvelopesCreditTokensOrShowTheWildReel) {
  for (const char* outcome : {"envelopeCredit", "envelopeWilds"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    const bool wilds = std::string(outcome) == "envelopeWilds";
    Spin();
    ASSERT_TRUE(StepUntilIdle());
    const bool shown = Machine().Find("Stage/EnvelopeWilds/Column")->ActiveSelf();
    const IEnvelopeModel& envelope = Get<IEnvelopeModel>();
    EXPECT_TRUE(envelope.HasEnvelope);
    EXPECT_EQ(envelope.HasWildBonus, wilds);
    EXPECT_EQ(shown, wilds);
    EXPECT_EQ(Balance(), LedgerBalance());
  }
  backend.ForceOutcome("loss");
  Play();
  EXPECT_FALSE(Machine().Find("Stage/EnvelopeWilds/Column")->ActiveSelf())
      << "the wild reel goes with the next spin";
  EXPECT_FALSE(Get<IEnvelopeModel>().HasEnvelope);
  EXPECT_FALSE(Get<IMoneyWheelModel>().HasMoneyWheel);
  EXPECT_EQ(Get<IMoneyWheelModel>().Index, -1);
}

// The prize symbols greet the player as each reel stops, and a slam ends that at once: spins end either way.
TEST_F(Zel3dTest, SpinsEndWithAndWithoutASlam) {
  for (const char* outcome : {"moneyWheel", "envelopeCredit", "loss"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  const int period = 7;
  PressStopAndSkipEvery(period);
  for (const char* outcome : {"moneyWheel", "envelopeWilds", "win"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

}  // namespace
}  // namespace Qor::Slots::Zel3d
