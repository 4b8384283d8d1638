// What the main thread allocates while the lobby stands still and the tournament's ranks and the jackpot's
// status are polled behind it.
#include <algorithm>
#include <utility>

#include "app/prize_sprint/prize_sprint_service.h"
#include "engine/device/device.h"
#include "journeys/idle/counting_new.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::PrizeSprint {
namespace {

using IdleFrames = Testing::AppTest;

// Each poll's frames: the one that signs and sends it, the one in which its reply arrives and is handed to
// another thread to be read, and the one in which the data it brought is shown.
TEST_F(IdleFrames, APollsFramesAllocateAtMostTenEach) {
  Follow("first-lobby");
  Run("wait 3");
  bool updated = false;
  Get<IPrizeSprintService>().OnDataUpdate.Add(&Get<Engine::Device>(), [&](DataModelPtr) { updated = true; });

  // Two polls of each, every ten seconds.
  int updates = 0;
  std::int64_t mostWhenUpdated = 0;
  std::int64_t mostOtherwise = 0;
  for (int frame = 0; frame < 60 * 21 && updates < 2; ++frame) {
    const std::int64_t before = Testing::AllocationsOfThisThread();
    driver.GetRobot().Step();
    const std::int64_t made = Testing::AllocationsOfThisThread() - before;
    std::int64_t& most = std::exchange(updated, false) ? (++updates, mostWhenUpdated) : mostOtherwise;
    most = std::max(most, made);
  }
  ASSERT_EQ(updates, 2);
  // Reading the ranks reply on the main thread made more than two hundred.
  EXPECT_LE(mostWhenUpdated, 10);
  // The frames that send the polls, or in which their replies arrive: more than thirty when each request
  // made its texts, closures and routines anew.
  EXPECT_LE(mostOtherwise, 10);
}

}  // namespace
}  // namespace Qor::Modules::PrizeSprint
