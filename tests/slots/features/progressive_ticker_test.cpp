#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "slots/progressive_jackpot/presenter.h"
#include "slots/progressive_jackpot/tasks.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::ProgressiveJackpot {
namespace {

using ProgressiveTickerTest = Testing::MachineTest;

TEST_F(ProgressiveTickerTest, TheCelebrationEndsWithThePlayersOwnName) {
  OpenYaml(R"(
Flow:
  extends: slots/BaseFlow
  sequences: {afterLoad: [InitializeProgressiveJackpot]}
Game:
  extends: test_video/test_video_game
  flow: Flow
  children:
    Ticker: {use: slots/ProgressiveTicker, at: [0, 310]}
)");
  using Celebration = Pots::ProgressiveJackpotCelebrationSignal;
  const std::string game = Get<Modules::Games::IGameActivationModel>().GameId();
  const Core::DateTime later = Core::UtcNow() + Core::TimeSpan::FromSeconds(60);
  const Core::SignalBus& signals = Game().Signals();
  ASSERT_TRUE(Get<Pots::IProgressiveJackpotService>().IsJackpotAvailable(game));

  // Another player's win waits in the queue while the player's own arrives.
  Engine::Node& value = *Machine().Find("Ticker/Meter/Eligible/Value");
  value.SetActive(false);
  signals.Fire(Pots::ProgressiveJackpotStatusSignal{game, "default", 0, {}, {}, "Ann", later, 5});
  signals.Fire(Pots::ProgressiveJackpotLocalWinSignal{game, "default", 1'000'000, later});
  value.SetActive(true);
  signals.Fire(Celebration{game, "", Celebration::CelebrationAction::StartCelebration});
  for (int frame = 0; frame < 10; ++frame) Step();
  Shot("progressive_ticker");
  EXPECT_EQ(value.Require<Engine::Label>().text, "1,000,000");

  signals.Fire(Celebration{game, "", Celebration::CelebrationAction::EndCelebration});
  EXPECT_EQ(Machine().FindDescendant("Winner")->Require<Engine::Label>().text, "Guest  won 1,000,000");

  int cleared = 0;
  const auto clear = Game().Create<ClearProgressiveJackpotDataTask>();
  clear->Completed.Add(&owner, [&] { ++cleared; });
  clear->Execute();
  EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace Qor::Slots::ProgressiveJackpot
