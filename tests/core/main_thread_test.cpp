/*
 * Checks the inbox through which other threads hand work to the main thread. A poster may be
 * called from any thread; the work runs during a later Step, in posting order, unless its owner or
 * the inbox has gone by then.
 */
#include "core/main_thread.h"

#include <thread>

#include "support/runtime_test.h"

namespace {

class MainThreadTest : public Testing::RuntimeTest {
 protected:
  Core::Own<Core::MainThreadInbox> inbox = Core::Make<Core::MainThreadInbox>();
  std::vector<std::string> ran;
};

TEST_F(MainThreadTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInALaterFrameInOrder) {
  const Core::MainThreadInbox::Poster post = inbox->GetPoster(&owner);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread([&] {
    for (const char* name : {"first", "second", "third"}) {
      // The name is captured by value because the loop variable is gone when the work runs.
      post([&, name] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_NE(Core::Runtime::TryCurrent(), nullptr);
        ran.emplace_back(name);
      });
    }
  }).join();
  // The thread has been joined, so all three were posted, yet posting alone runs nothing.
  EXPECT_TRUE(ran.empty());
  Step(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(MainThreadTest, WorkIsDroppedWhenItsOwnerOrTheInboxHasGone) {
  Core::Own<Core::Object> shortLived = Core::Make<Core::Object>();
  const Core::MainThreadInbox::Poster ofShortLived = inbox->GetPoster(shortLived.Get());
  std::thread([&] { ofShortLived([&] { ran.emplace_back("dropped"); }); }).join();
  // The owner goes after the post but before the frame, so ownership must be checked when the work
  // is due.
  shortLived.Reset();
  Step(2);

  const Core::MainThreadInbox::Poster unowned = inbox->GetPoster();
  // The poster outlives its inbox and must still be callable, doing nothing.
  inbox.Reset();
  std::thread([&] { unowned([&] { ran.emplace_back("after the inbox"); }); }).join();
  Step(2);
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadTest, AThrowingWorkGoesToTheHandlerAndTheRestStillRuns) {
  std::string caught;
  inbox->onException = Core::Action<std::exception_ptr>::Unowned([&](std::exception_ptr thrown) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
      caught = exception.what();
    }
  });
  // The exception goes to onException and must not stop the work queued behind it.
  inbox->Post([] { throw std::runtime_error("broken"); });
  inbox->Post([&] { ran.emplace_back("next"); });
  Step(2);
  EXPECT_EQ(caught, "broken");
  EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

}  // namespace
