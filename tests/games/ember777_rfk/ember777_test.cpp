#include <set>

#include "core/runtime.h"
#include "games/ember777_rfk/fanfare.h"
#include "games/ember777_rfk/helpers.h"
#include "games/ember777_rfk/register.h"
#include "slots/bets/bet_model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::RFK_Ember777 {
namespace {

void RegisterWithEmber777(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  RFK_Ember777::Register(registry);
}

class Ember777Test : public Testing::MachineTest {
 protected:
  Ember777Test() : MachineTest(&RegisterWithEmber777) {
    Open("ember777");
    StepUntilIdle();
    BeforeFrame.Add(&watch, [this] { CountBursts(); });
  }

  void CountBursts() {
    for (const Core::Own<Engine::Node>& child : Machine().Children()) {
      if (child->name == "CoinBurst") bursts.insert(child.Get());
    }
  }

  // Plays a forced win through its presentation and a while of its looping lines.
  void PlayWin(bool changeBetBeforeTheLines) {
    bursts.clear();
    backend.ForceOutcome("win");
    // As soon as the result is in, before any line is shown.
    Core::Scope betChange;
    if (changeBetBeforeTheLines) {
      Get<SpinResultReceivedSignal>().Event.Add(&betChange, [this] { Get<IBetModel>().DecreaseBet(); });
    }
    Spin();
    ASSERT_TRUE(StepUntilIdle());
    for (int frame = 0; frame < 60 * 8; ++frame) {
      Step();
      CountBursts();
    }
  }

  int WinningPaylines() const {
    std::set<std::string> ids;
    for (const WinLineVO& line : Get<IWinDataProvider>().GetWinLinesBeforePostProcess()) {
      if (line.PaylineID.starts_with("Line ")) ids.insert(line.PaylineID);
    }
    return Core::Count(ids);
  }

  std::set<const Engine::Node*> bursts;
  Core::Scope watch{nullptr};
};

// Each winning payline bursts its coins once a spin, however often the looping lines show it again.
TEST_F(Ember777Test, EachWinningPaylineHasItsFanfareOnceASpin) {
  PlayWin(false);
  ASSERT_GT(WinningPaylines(), 0);
  EXPECT_EQ(Core::Count(bursts), WinningPaylines());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A bet change between the result and the lines holds back every fanfare of that spin; the next spin has its
// own.
TEST_F(Ember777Test, ABetChangeHoldsBackTheSpinsFanfares) {
  PlayWin(true);
  EXPECT_TRUE(bursts.empty());
  PlayWin(false);
  EXPECT_EQ(Core::Count(bursts), WinningPaylines());
}

TEST(Ember777FanFare, MapsTheWinTiersOntoTheCoinsOfABurst) {
  using WinTiersSystem::WinTiers;
  const std::pair<WinTiers, int> cases[] = {{WinTiers::SmallWin1, 3},  {WinTiers::SmallWin2, 3},
                                            {WinTiers::MediumWin1, 3}, {WinTiers::MediumWin2, 5},
                                            {WinTiers::BigWin, 8},     {WinTiers::MegaWin, 11},
                                            {WinTiers::HugeWin, 18},   {WinTiers::UltimateWin, 18}};
  for (const auto& [tier, rate] : cases)
    EXPECT_EQ(static_cast<int>(Ember777FanFare::GetCoinParticleInRange(tier)), rate)
        << static_cast<int>(tier);
  EXPECT_NEAR(Ember777FanFare::GetCoinParticleInRange(WinTiers::MediumWin1), 3.6383f, 1e-3);
}

TEST(Ember777Helpers, LightensTowardsWhiteAndReplacesComponents) {
  const Engine::Color lighter = Helpers::ColorExtensions::Lighten({0.2f, 0.4f, 1, 0.5f}, 0.5f);
  EXPECT_FLOAT_EQ(lighter.r, 0.6f);
  EXPECT_FLOAT_EQ(lighter.g, 0.7f);
  EXPECT_FLOAT_EQ(lighter.b, 1);
  EXPECT_FLOAT_EQ(lighter.a, 0.5f);
  EXPECT_EQ(Helpers::ColorExtensions::Lighten({0, 0, 0, 1}, 3).r, 1) << "clamped";
  EXPECT_EQ(Helpers::VectorExtensions::WithZ({1, 2, 3}, 9), Engine::Vec3(1, 2, 9));
}

}  // namespace
}  // namespace Qor::Slots::RFK_Ember777
