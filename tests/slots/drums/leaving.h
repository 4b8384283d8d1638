// Leaving a machine while it loads, spins or waits for a reply.
#pragma once

#include <initializer_list>
#include <string>

#include "support/slots/machine_test.h"

namespace Qor::Slots {

class LeavableMachineTest : public Testing::MachineTest {
 protected:
  // After each way of leaving, the objects alive are those that were alive with no machine at all. The
  // machine spins, and is left after 0 frames (the reply is in flight), 1, and then every `stride` frames
  // until the spin is over.
  void ExpectCleanExits(const std::string& gameId, std::initializer_list<const char*> outcomes, int stride) {
    const auto stored = bundle->Load<Engine::Template>(gameId + "_game");
    // The host and the engine make some of their services on first use.
    for (const char* outcome : outcomes) {
      backend.ForceOutcome(outcome);
      Play();
    }
    Leave();
    const auto aliveWithoutAGame = runtime.LiveObjectsByType();
    for (const char* outcome : outcomes) {
      bool over = false;
      for (int frame = 0; !over; frame += frame == 0 ? 1 : stride) {
        Launch(*stored, gameId);
        ASSERT_TRUE(StepUntilIdle());
        backend.ForceOutcome(outcome);
        Spin();
        Step(frame);
        over = IsIdle();
        Machine().DestroyNow();
        StepSeconds(1);
        EXPECT_EQ(runtime.LiveObjectsByType(), aliveWithoutAGame) << outcome << ", left after " << frame;
      }
    }
    for (const int frame : {0, 1, 2}) {
      Launch(*stored, gameId);
      Step(frame);
      Machine().DestroyNow();
      StepSeconds(1);
      EXPECT_EQ(runtime.LiveObjectsByType(), aliveWithoutAGame) << "left while loading, frame " << frame;
    }
  }
};

}  // namespace Qor::Slots
