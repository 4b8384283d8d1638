#pragma once

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "core/text.h"

#include "drive/driver.h"
#include "slots/game_states/game_flow.h"
#include "support/paths.h"

namespace Testing {

// The real app, played by a script while the test reaches into its services.
class AppTest : public testing::Test {
 protected:
  explicit AppTest(Drive::DriverOptions options = {}) : driver(std::move(options), output) {}

  void TearDown() override { EXPECT_TRUE(driver.Finish()) << output.str(); }

  // `name` is a script of tests/journeys/steps.
  void Follow(const std::string& name) {
    ASSERT_TRUE(driver.RunFile(SourceDir() / "tests/journeys/steps" / (name + ".journey"))) << output.str();
  }
  void Run(const std::string& script) { EXPECT_TRUE(driver.Run(script)) << output.str(); }
  template <class T>
  T& Get() {
    return driver.GetGame().Services().Resolve<T>();
  }
  Core::SignalBus& Bus() { return driver.GetGame().Services().Signals(); }
  // Whether the flow of a machine that is playing is in that state.
  static bool AnyFlowIsIn(std::string_view state) {
    for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      const auto* flow = dynamic_cast<const Qor::Slots::GameStates::IGameStateMachine*>(object);
      if (flow != nullptr && object->IsAlive() && Core::EqualsIgnoreCase(flow->GetCurrentState(), state))
        return true;
    }
    return false;
  }

  std::ostringstream output;
  Drive::Driver driver;
};

}  // namespace Testing
