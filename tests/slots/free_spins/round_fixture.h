#pragma once

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "slots/reels/spin_scheduler.h"
#include "slots/win_presentation/scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {

// Plays the test machine with the shared presentation of free spins.
class RoundTest : public Testing::MachineTest {
 protected:
  // `fields` are further lines of the machine's template, and `others` further assets.
  void OpenWithFreeSpins(const std::string& fields = "", const std::string& others = "") {
    OpenYaml(R"(
Game:
  extends: slots/FreeSpinsMachine
  game: test_video
  title: Free Spins
  symbols: slots/PlainSymbols
)" + fields + "\n" +
             others);
  }

  bool AwaitText(std::string_view text) {
    return StepUntil([&] { return robot.ShowsText(text); }, 200);
  }

  void ShootAfter(double seconds, std::string_view name) {
    StepSeconds(seconds);
    Shot(name);
  }

  template <class View>
  bool Has() const {
    return Machine().GetInChildren<View>() != nullptr;
  }
};

}  // namespace Qor::Slots
