/*
 * Drives a jackpot meter by firing the jackpot service's signals by hand, and reads the outcome
 * from labels and active nodes in the scene. The ticker is added as a child of a video machine,
 * whose flow initialises the jackpot after loading, so each test opens that machine first. Most
 * checks step a few frames after a signal, to let the meter take it up. The tests cover the
 * player's own win, the climb to the award, another player's win and a service that is late.
 */
#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "slots/progressive_jackpot/presenter.h"
#include "slots/progressive_jackpot/tasks.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::ProgressiveJackpot {
namespace {

class ProgressiveTickerTest : public Testing::MachineTest {
 protected:
  void OpenWithTicker() {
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
  }
};

// A whole number of tokens, as the meter counts them.
bool IsAmount(const std::string& text) {
  // The check for empty text is needed because all_of is true for no characters. "1,000" passes,
  // while "JACKPOT PAUSED" fails on its first letter.
  return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isdigit(c) || c == ','; });
}

TEST_F(ProgressiveTickerTest, TheCelebrationEndsWithThePlayersOwnName) {
  OpenWithTicker();
  using Celebration = Pots::ProgressiveJackpotCelebrationSignal;
  const std::string game = Get<Modules::Games::IGameActivationModel>().GameId();
  const Core::DateTime later = Core::UtcNow() + Core::TimeSpan::FromSeconds(60);
  const Core::SignalBus& signals = Game().Signals();
  ASSERT_TRUE(Get<Pots::IProgressiveJackpotService>().IsJackpotAvailable(game));

  // Another player's win waits in the queue while the player's own arrives.
  Engine::Node& value = *Machine().Find("Ticker/Meter/Eligible/Value");
  // While the value is inactive, both wins can arrive before the ticker deals with either.
  value.SetActive(false);
  signals.Fire(Pots::ProgressiveJackpotStatusSignal{game, "default", 0, {}, {}, "Ann", later, 5});
  signals.Fire(Pots::ProgressiveJackpotLocalWinSignal{game, "default", 1'000'000, later});
  value.SetActive(true);
  signals.Fire(Celebration{game, "", Celebration::CelebrationAction::StartCelebration});
  for (int frame = 0; frame < 10; ++frame) Step();
  Shot("progressive_ticker");
  // The player's award is shown, not the 5 tokens of the win that arrived first.
  EXPECT_EQ(value.Require<Engine::Label>().text, "1,000,000");

  signals.Fire(Celebration{game, "", Celebration::CelebrationAction::EndCelebration});
  // Read without a step in between, so the signal itself has to set the text.
  EXPECT_EQ(Machine().FindDescendant("Winner")->Require<Engine::Label>().text, "Guest  won 1,000,000");

  int cleared = 0;
  const auto clear = Game().Create<ClearProgressiveJackpotDataTask>();
  clear->Completed.Add(&owner, [&] { ++cleared; });
  clear->Execute();
  // The task must complete inside Execute, since no frame follows.
  EXPECT_EQ(cleared, 1);
}

// After the player's own win the meter climbs from its last value at the feed rate (50 tokens a millisecond
// here), jumps to the award when the flow says so, and never passes it.
TEST_F(ProgressiveTickerTest, AWonMeterClimbsAtTheFeedRateToTheAward) {
  OpenWithTicker();
  const std::string game = Get<Modules::Games::IGameActivationModel>().GameId();
  const Core::SignalBus& signals = Game().Signals();
  const Engine::Label& value = Machine().Find("Ticker/Meter/Eligible/Value")->Require<Engine::Label>();
  // Turns "12,345" into 12345. The label is held by reference, so each call reads the current
  // text. It must hold an amount, because stoll throws on text without leading digits.
  const auto shown = [&] {
    std::string digits = value.text;
    std::erase(digits, ',');
    return std::stoll(digits);
  };
  // Gives the meter two frames to write its first amount.
  Step(2);
  ASSERT_TRUE(IsAmount(value.text)) << value.text;
  const std::int64_t before = shown();
  // Leaves at least 100,000 tokens of room, so that the award does not cut short the climb of
  // 50,000 measured below.
  ASSERT_LT(before, 900'000);

  signals.Fire(Pots::ProgressiveJackpotLocalWinSignal{game, "default", 1'000'000, Core::UtcNow()});
  StepSeconds(1);
  // One second at 50 tokens a millisecond is 1000 * 50 = 50,000. The tolerance of 2,000 tokens is
  // 40 ms of climbing.
  EXPECT_NEAR(static_cast<double>(shown() - before), 50'000, 2'000);
  signals.Fire(SetJackpotDisplayToWinAmountSignal{game});
  Step(2);
  EXPECT_EQ(value.text, "1,000,000");
  // Another second at the feed rate would add 50,000, so an unchanged text shows that the climb
  // has ended.
  StepSeconds(1);
  EXPECT_EQ(value.text, "1,000,000");
}

TEST_F(ProgressiveTickerTest, AnotherPlayersWinScrollsByAndTheMeterPausesWhileTheServiceIsLate) {
  OpenWithTicker();
  using Timeout = Pots::ProgressiveJackpotTimeoutSignal;
  const std::string game = Get<Modules::Games::IGameActivationModel>().GameId();
  const Core::SignalBus& signals = Game().Signals();
  const Engine::Label& value = Machine().Find("Ticker/Meter/Eligible/Value")->Require<Engine::Label>();
  const Engine::Node& warning = *Machine().Find("Ticker/Meter/Warning");
  const Engine::Node& window = *Machine().Find("Ticker/Meter/Window");
  Step(2);
  ASSERT_TRUE(IsAmount(value.text)) << value.text;

  const Core::DateTime later = Core::UtcNow() + Core::TimeSpan::FromSeconds(60);
  signals.Fire(Pots::ProgressiveJackpotStatusSignal{game, "default", 0, {}, {}, "guest_4711", later, 5'000});
  Step(2);
  // The name is shown without the part from the underscore on.
  EXPECT_EQ(Machine().FindDescendant("Winner")->Require<Engine::Label>().text, "Guest won 5,000");
  EXPECT_EQ(Machine().Find("Ticker/Meter/Alert")->Require<Engine::Label>().text, "Winner!");
  EXPECT_TRUE(window.ActiveSelf());
  // The scrolling window takes the place of the amount, which returns when the scroll ends.
  EXPECT_FALSE(value.GetNode().ActiveInHierarchy());
  // Has the same time as the win before it and arrives while that one is still on screen.
  signals.Fire(Pots::ProgressiveJackpotStatusSignal{game, "default", 0, {}, {}, "Ann", later, 7'000});
  EXPECT_TRUE(StepUntil([&] { return value.GetNode().ActiveInHierarchy(); }, 20)) << "the scroll ends";
  Step(2);
  EXPECT_FALSE(window.ActiveSelf()) << "a winner no later than the last is not announced";
  EXPECT_TRUE(IsAmount(value.text)) << value.text;

  signals.Fire(Timeout{game, Timeout::TimeoutType::Warning});
  Step(2);
  EXPECT_TRUE(warning.ActiveSelf());
  // A warning just adds a sign; the amount stays readable.
  EXPECT_TRUE(IsAmount(value.text)) << value.text;
  signals.Fire(Timeout{game, Timeout::TimeoutType::Stop});
  Step(2);
  // A stop replaces the amount and also takes the warning sign away.
  EXPECT_EQ(value.text, "JACKPOT PAUSED");
  EXPECT_FALSE(warning.ActiveSelf());

  // A status with no winner and no win time: it announces nothing, but it shows that the service
  // answers again.
  signals.Fire(Pots::ProgressiveJackpotStatusSignal{game, "default", 0, {}, {}, "", {}, 0});
  Step(2);
  EXPECT_TRUE(IsAmount(value.text)) << "the next status resumes the count: " << value.text;
  EXPECT_FALSE(warning.ActiveSelf());
}

}  // namespace
}  // namespace Qor::Slots::ProgressiveJackpot
