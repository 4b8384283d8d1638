// This program counts the heap allocations of its main thread: through its own operator new, or under the
// address sanitizer, whose allocator it cannot replace, through the sanitizer's allocation hook.
#include <cstdlib>
#include <new>

#include "slots/win_lines/loopers.h"
#include "support/slots/machine_test.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIGHTWELL_COUNTS_NEW 0
#endif
#endif
#ifndef BRIGHTWELL_COUNTS_NEW
#define BRIGHTWELL_COUNTS_NEW 1
#endif

namespace {

thread_local long allocations = 0;

}  // namespace

#if !BRIGHTWELL_COUNTS_NEW
#include <sanitizer/allocator_interface.h>

namespace {

void CountAllocation(const volatile void*, std::size_t) {
  ++allocations;
}

void IgnoreRelease(const volatile void*) {}

const int hooked = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreRelease);

}  // namespace
#endif

#if BRIGHTWELL_COUNTS_NEW
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
#endif

namespace Qor::Slots {
namespace {

class IdleFramesTest : public Testing::MachineTest {
 protected:
  // The game as played: the tester's debug panel of a development build reads the flow's tasks afresh each
  // frame, and a player's build has none.
  void Open(const std::string& gameId) {
    MachineTest::Open(gameId);
    if (Engine::Node* panel = Machine().FindDescendant("Debug")) panel->SetActive(false);
  }
};

// Once a win has been paid its lines are shown in turn until the next spin. The frames between two lines
// allocate nothing. A frame that starts a line pays only for the text of its win and, on the first pass, the
// tiles whose sound it plays: 2 allocations on this machine, where it was about 35 when the highlights, the
// tiles' subscriptions and the dark overlay's masks were made afresh for each line.
TEST_F(IdleFramesTest, AMachineShowingItsWinLinesHardlyAllocates) {
  Open("test_video");
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"minWins", 3}, {"maxTimesBet", 4}}));
  ASSERT_TRUE(Play());
  int linesShown = 0;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(&owner, [&] { ++linesShown; });

  // Each line shown at least twice over.
  long mostBetweenLines = 0;
  long mostForALine = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int linesBefore = linesShown;
    const long before = allocations;
    Step();
    long& most = linesShown == linesBefore ? mostBetweenLines : mostForALine;
    most = std::max(most, allocations - before);
  }
  EXPECT_TRUE(IsIdle());
  EXPECT_GE(linesShown, 6);
  EXPECT_EQ(mostBetweenLines, 0);
  EXPECT_GT(mostForALine, 0);  // the count works
  EXPECT_LE(mostForALine, 4);
}

}  // namespace
}  // namespace Qor::Slots
