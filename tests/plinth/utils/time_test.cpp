/*
 * Ticks a subscriber list by hand, and runs a clock that follows the server's time through frames
 * of the test runtime. The list tests pin down what happens when subscribers change the list
 * during a pass. The clock tests raise login times, focus changes and a logout, then compare the
 * clock or its ticks after a known number of frames.
 */
#include <gmock/gmock.h>

#include "plinth/authentication/mocks/account_mocks.h"
#include "plinth/utils/qor_time.h"
#include "plinth/utils/ticker.h"
#include "support/plinth/account_fakes.h"
#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Plinth::Utils {
namespace {

using testing::ElementsAre;

class TickerTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  TickList::Handler Saying(const std::string& word) {
    return {&owner, [this, word] { trace.Add(word); }};
  }

  Ticker ticker;
  TickList& ticks = ticker.SecondsTicked;
};

TEST_F(TickerTest, ChangesTakeEffectWithinThePass) {
  // Kept in a variable because Remove needs the same handler that was added. It stands second in
  // the list, so it is removed before its turn, while the one added in the same pass is still
  // reached.
  const TickList::Handler removed = Saying("removed");
  ticks.Add(&owner, [&] {
    ticks.Remove(removed);
    ticks.Add(Saying("added"));
  });
  ticks.Add(removed);
  ticker.Tick();
  EXPECT_EQ(trace.Take(), "added");

  ticker.Dispose();
  ticker.Tick();
  EXPECT_EQ(trace.Take(), "");
}

TEST_F(TickerTest, ASubscriberThatRemovesItselfEndsThePass) {
  TickList::Handler once;
  // Assigned after its declaration, so that the lambda can refer to the very handler it removes.
  once = {&owner, [&] { ticks.Remove(once); }};
  ticks.Add(once);
  ticks.Add(Saying("later"));
  ticker.Tick();
  EXPECT_EQ(trace.Take(), "");
  ticker.Tick();
  EXPECT_EQ(trace.Take(), "later");
}

class QorTimeTest : public Testing::RuntimeTest {
 protected:
  double SecondsPastServerStart() const { return (clock.UtcNow() - serverStart).TotalSeconds(); }

  const Core::DateTime serverStart{2030, 5, 1};
  Testing::TempFolder folder;
  Engine::Device device{{.dataFolder = folder.Path()}};
  Authentication::Mocks::UserServiceMock users;
  Testing::FakeUser user;
  QorTime clock{users, user, device};
};

TEST_F(QorTimeTest, JumpsToTheFirstServerTimeAndSlewsToLaterOnes) {
  // Until a server time arrives the clock shows the plain current time.
  EXPECT_EQ(clock.UtcNow(), Core::UtcNow());
  user.CurrentLoginTimeUpdated.Raise(serverStart);
  EXPECT_EQ(SecondsPastServerStart(), 0);
  clock.LoginTimeOnServer(serverStart.AddSeconds(0.2));
  EXPECT_DOUBLE_EQ(SecondsPastServerStart(), 0.2);

  clock.LoginTimeOnServer(serverStart.AddSeconds(3.2));
  Step();
  // One frame adds its own 1/60 second and only 0.1 of the 3 seconds that are missing.
  EXPECT_NEAR(SecondsPastServerStart(), 0.2 + 0.1 + 1.0 / 60, 0.002);
  Step(119);
  EXPECT_EQ(clock.ServerTimeDelta(), 0);
  // 120 frames are 2 seconds, so the clock has caught up with 3.2 + 2.
  EXPECT_NEAR(SecondsPastServerStart(), 5.2, 0.001);

  clock.LoginTimeOnServer(serverStart);
  Step(10);
  // Going back is gradual too: a jump would show about 0.17 here, and no correction about 5.37.
  EXPECT_THAT(SecondsPastServerStart(), testing::AllOf(testing::Gt(1), testing::Lt(5)));
  Step(170);
  EXPECT_NEAR(SecondsPastServerStart(), 3, 0.001);
}

TEST_F(QorTimeTest, TicksMakeUpForLagButNotForTimeAway) {
  std::vector<int> ticks;
  clock.SubscribeToOneSecondTickerEvent({&owner, [&](int seconds) { ticks.push_back(seconds); }}, true);
  for (const double seconds : {1.01, 3.5, 1.0, 1.0}) runtime.Step(seconds);
  // The due seconds are 1, 3, 2 and 1. The long frame brings only 2 of its 3, and the one left
  // over comes with the next frame, so the sum is still 6.
  EXPECT_THAT(std::exchange(ticks, {}), ElementsAre(1, 2, 2, 1));

  device.SetFocus(false);
  runtime.Step(30);
  device.SetFocus(true);
  StepSeconds(2.1);
  // The 30 seconds without focus are not made up; only the 2 after the return count.
  EXPECT_THAT(std::exchange(ticks, {}), ElementsAre(1, 1));

  users.LogoutStarted.Raise();
  StepSeconds(2);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace Plinth::Utils
