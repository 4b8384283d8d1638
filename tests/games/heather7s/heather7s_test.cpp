#include "games/heather7s/heather7s.h"

#include <gtest/gtest.h>

#include "core/runtime.h"
#include "slots/bets/bet_model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Heather7s {
namespace {

// A winner's name is its first word when that has 1 to 10 characters, else the whole name when that short,
// else its first 10 characters.
TEST(Heather7sTicker, ShortensAWinnersName) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {{"Bartholomew Jones Sr", "Bartholome"},
                        {"Ann Lee", "Ann"},
                        {"Montgomery", "Montgomery"},
                        {" Ann Lee", " Ann Lee"},
                        {"", ""},
                        {"Maximiliana", "Maximilian"}};
  for (const Case& test : cases)
    EXPECT_EQ(Ticker::TickerDisplay::ShortenName(test.name, 10), test.shown) << test.name;
}

// Each reel and event has its own chain; leaving one chain leaves the others alone, and a reel outside the
// machine is refused.
TEST(Heather7sReelEvents, CallsTheChainOfEachReelAndEvent) {
  const Core::Runtime runtime;
  const Core::Own<AnimationDrivenReelEventDispatcherPresenter> dispatcher =
      Core::Make<AnimationDrivenReelEventDispatcherPresenter>(Core::Named<int, "NumberOfReels">{3});
  const Core::Own<Core::Scope> first = Core::Make<Core::Scope>();
  const Core::Own<Core::Scope> second = Core::Make<Core::Scope>();
  int stops = 0;
  int bounces = 0;
  dispatcher->Subscribe(1, AnimationDrivenReelEvent::STOP, first.Get(), {first.Get(), [&] { ++stops; }});
  dispatcher->Subscribe(1, AnimationDrivenReelEvent::BOUNCE_BACK, second.Get(),
                        {second.Get(), [&] { ++bounces; }});
  dispatcher->Notify(1, AnimationDrivenReelEvent::STOP);
  dispatcher->Notify(2, AnimationDrivenReelEvent::STOP);
  dispatcher->Notify(1, AnimationDrivenReelEvent::BOUNCE_BACK);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(bounces, 1);
  dispatcher->Unsubscribe(1, AnimationDrivenReelEvent::STOP, first.Get());
  dispatcher->Notify(1, AnimationDrivenReelEvent::STOP);
  dispatcher->Notify(1, AnimationDrivenReelEvent::BOUNCE_BACK);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(bounces, 2);
  EXPECT_THROW(dispatcher->Notify(3, AnimationDrivenReelEvent::STOP), std::out_of_range);
}

void RegisterWithHeather7s(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Heather7s::Register(registry);
}

class Heather7sTest : public Testing::MachineTest {
 protected:
  Heather7sTest() : MachineTest(&RegisterWithHeather7s) { Open("heather7s"); }
};

// Each spin's follow of a seven starts afresh on the first reel, whatever an earlier spin left, and the tasks
// of the three reels listen to the reels' stops once each, however many spins they run in.
TEST_F(Heather7sTest, EachSpinFollowsItsOwnSevenWithOneListenerAReel) {
  for (int spin = 0; spin < 4; ++spin) {
    Heather7sShowAnimationForSymbolOnReelTask::CurrentActiveSymbol() = "BELL";
    backend.ForceOutcome("loss");
    Spin();
    ASSERT_TRUE(StepUntilIdle());
    const std::string followed = Heather7sShowAnimationForSymbolOnReelTask::CurrentActiveSymbol();
    EXPECT_TRUE(followed.empty() || followed == "H7" || followed == "RED7" || followed == "BLUE7")
        << followed;
    EXPECT_LE(Heather7sReelsStopHandler::OnReelStop().Count(), 3u) << "at spin " << spin;
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Below a bet of 100,000 the ticker looks ineligible whatever the service's minimum. Its eligibility, which
// decides its sounds, changes only on a crossing of that floor once a first bet at or above it has been
// handled: the very first change, below the floor, changes nothing.
TEST_F(Heather7sTest, TheFloorsCrossingsCountOnlyAfterTheFirstBetAboveIt) {
  IBetModel& bets = Get<IBetModel>();
  auto& view = Machine().Find("Ticker")->Require<Heather7sJackpotTickerView>();
  ASSERT_LT(bets.CurrentTotalBet(), 100000);
  ASSERT_FALSE(view.IsJackpotTickerEnabled()) << "the start's bet is below the jackpot's minimum of 100,000";
  struct Step {
    std::int32_t coinValue;
    bool enabled;
  };
  // Total bets of 10,000, then 100,000 (the first change at the floor, which is not counted), 50,000, 100,000
  // (counted: the eligible sound), 50,000 (the ineligible one) and 25,000.
  const Step steps[] = {{2000, false}, {20000, false}, {10000, false},
                        {20000, true}, {10000, false}, {5000, false}};
  for (const Step& step : steps) {
    bets.SetCurrentCoinValue(step.coinValue);
    StepSeconds(0.2);
    EXPECT_EQ(view.IsJackpotTickerEnabled(), step.enabled) << step.coinValue;
  }
}

}  // namespace
}  // namespace Qor::Slots::Heather7s
