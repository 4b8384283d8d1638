/*
 * Checks the routines that are started under a key, the timers and the reporting of caught errors.
 * The coroutine manager is static: Init gives it a node, routines of one key then share a runner
 * below that node, and Cleanup removes them all, after which a start throws until the next Init.
 * The timer manager is separate and moves on only when a test calls Tick, while the steps of the
 * scene let the time pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

class RoutinesTest : public Testing::SceneTest {
 protected:
  // The node starts inactive so that the first test can see Init switch it on.
  RoutinesTest() { parent.SetActive(false); }

  // Counts one for each time it is resumed and has no end of its own. It holds a reference to the
  // counter, which must outlive the routine.
  Core::Routine Count(int& counter) {
    while (true) {
      ++counter;
      co_await Core::NextFrame();
    }
  }

  Engine::Node& parent = scene.CreateNode("Loader");
};

TEST_F(RoutinesTest, RoutinesOfOneKeyShareARunnerUntilTheKeyIsRemoved) {
  CoroutineManager::Init(parent);
  // A second Init changes nothing: the runner node stays under the first parent.
  CoroutineManager::Init(scene.CreateNode("Elsewhere"));
  EXPECT_TRUE(parent.ActiveSelf());
  EXPECT_NE(parent.Find("CoroutineWrapper"), nullptr);
  EXPECT_EQ(scene.Root().Find("Elsewhere/CoroutineWrapper"), nullptr);

  int first = 0, second = 0, other = 0;
  CoroutineManager::StartCoroutine("pool", Count(first));
  CoroutineManager::StartCoroutine("pool", Count(second));
  CoroutineManager::StartCoroutine("other", Count(other));
  // Three routines but two keys, hence two runners on the node.
  EXPECT_EQ(parent.Find("CoroutineWrapper")->Components().size(), 2u);
  Step(2);
  CoroutineManager::StopAllCoroutines("pool");
  const int stoppedAt = first;
  Step(2);
  EXPECT_EQ(first, stoppedAt);
  // Both counters stand at the same value, so the stop reached every routine of the key, while the
  // other key went on.
  EXPECT_EQ(second, stoppedAt);
  EXPECT_GT(other, stoppedAt);

  CoroutineManager::RemoveManager("pool");
  EXPECT_FALSE(CoroutineManager::HasManager("pool"));
  CoroutineManager::StartCoroutine("pool", Count(first));
  Step();
  // Two more counts after a single step: the routine runs up to its first wait when it is started,
  // and the step resumes it once.
  EXPECT_EQ(first, stoppedAt + 2);
}

TEST_F(RoutinesTest, UnknownKeysChangeNothingAndCleanupEndsEverything) {
  CoroutineManager::Init(parent);
  Core::Handle none;
  CoroutineManager::StopCoroutine("never", none);
  // Stopping under an unknown key leaves a note and does not throw.
  EXPECT_NE(std::find_if(notes.begin(), notes.end(),
                         [](const std::string& line) {
                           return line.find(
                                      "Requested behaviour name : never is already removed or does not "
                                      "exist!") != std::string::npos;
                         }),
            notes.end());
  CoroutineManager::StopAllCoroutines("never");
  CoroutineManager::RemoveManager("never");

  int a = 0, b = 0;
  CoroutineManager::StartCoroutine("a", Count(a));
  CoroutineManager::StartCoroutine("b", Count(b));
  Step();
  const int aBefore = a, bBefore = b;
  CoroutineManager::Cleanup();
  // The second call finds nothing to clean and must do no harm.
  CoroutineManager::Cleanup();
  Step(2);
  EXPECT_EQ(a, aBefore);
  EXPECT_EQ(b, bBefore);
  EXPECT_EQ(parent.Find("CoroutineWrapper"), nullptr);
  EXPECT_FALSE(CoroutineManager::IsReady());
  EXPECT_THROW(CoroutineManager::StartCoroutine("a", Count(a)), std::logic_error);
}

TEST_F(RoutinesTest, TimersFireOnceInOrderAndLeaveOneTickLater) {
  auto manager = Core::Make<TimeManager>();
  std::string fired;
  auto late = std::make_shared<Timer>();
  late->time = 0.05f;
  late->callback = [&] { fired += "late "; };
  auto now = std::make_shared<Timer>();
  // Has no time set, so it is due at the next tick. It adds another timer while the list is being
  // worked through, and that one has to wait for the tick after.
  now->callback = [&] {
    fired += "now ";
    auto added = std::make_shared<Timer>();
    added->callback = [&] { fired += "added "; };
    manager->AddTimer(added);
  };
  auto failing = std::make_shared<TimerWithCallBackArgs<int, std::string>>();
  failing->args = {3, "x"};
  failing->typedCallback = [&](int n, const std::string& s) {
    fired += std::to_string(n) + s + " ";
    // A callback that throws is reported and still counts as triggered, so it is not tried again.
    throw std::runtime_error("broken");
  };
  manager->AddTimer(late);
  manager->AddTimer(now);
  manager->AddTimer(failing);

  Step();
  manager->Tick();
  EXPECT_EQ(fired, "now 3x ");
  EXPECT_TRUE(failing->isCallbackTriggered);
  EXPECT_TRUE(TakeError("[TimerWithCallBackArgs<T, U>: Timer]: triggerCallback: Error"));
  Step();
  manager->Tick();
  EXPECT_EQ(fired, "now 3x added ");
  // A fired timer stays in the list until the following tick. The two from the first tick have
  // gone by now, and the one that has just fired is still counted.
  EXPECT_EQ(manager->Count(), 2u);  // the late one, and the one added
  Step(3);
  // The first of these ticks fires the late timer and the second drops it, so the list ends empty.
  manager->Tick();
  manager->Tick();
  EXPECT_EQ(fired, "now 3x added late ");
  EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(RoutinesTest, ACaughtErrorIsReportedWithItsCause) {
  try {
    throw std::out_of_range("card 7");
  } catch (...) {
    // Has to be called inside the catch block, where the current exception can still be read. Its
    // text is put behind the given one after an arrow.
    VBLog::LogCurrentException("[CardMediator]: Cleanup: Error");
  }
  EXPECT_TRUE(TakeError("[CardMediator]: Cleanup: Error <- card 7"));
  VBLog::LogHandledException(std::string("plain"));
  EXPECT_TRUE(TakeError("plain"));
}

}  // namespace
}  // namespace com::qorgames::videobingo
