#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace Testing {

// Gives a test a runtime with a stepped clock. The test fails on an error line that it has not taken with
// TakeError, and on objects that are still alive after the fixture's own members have gone.
class RuntimeTest : public ::testing::Test {
 protected:
  explicit RuntimeTest(Core::RuntimeOptions options = {});
  ~RuntimeTest() override;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  // Removes the error lines that contain `part`, and says whether there were any.
  bool TakeError(std::string_view part);

  std::vector<std::string> errors;
  // Debug and warning lines.
  std::vector<std::string> notes;
  Core::Runtime runtime;
  // For the test's own subscriptions, timers and routines.
  Core::Object owner;
};

}  // namespace Testing
