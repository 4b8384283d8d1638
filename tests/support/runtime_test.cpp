/*
 * Sorts a runtime's log lines into errors and notes, and at the end of a test reports leftover
 * errors and objects as failures.
 */
#include "support/runtime_test.h"

namespace Testing {

RuntimeTest::RuntimeTest(Core::RuntimeOptions options) : runtime(std::move(options)) {
  runtime.Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned(
      [this](Core::LogLevel level, std::string_view text) {
        (level >= Core::LogLevel::Error ? errors : notes).emplace_back(text);
      }));
}

RuntimeTest::~RuntimeTest() {
  owner.Retire();
  runtime.Shutdown();
  runtime.Logged.Clear();
  for (const std::string& error : errors) ADD_FAILURE() << "Unexpected error line: " << error;
  auto alive = runtime.LiveObjectsByType();
  // The fixture's own owner is still alive here, being a member, so it is taken off the count of
  // its type.
  --alive[Core::FullName(typeid(owner))];
  for (const auto& [type, count] : alive) EXPECT_EQ(count, 0) << type << " is still alive";
}

bool RuntimeTest::TakeError(std::string_view part) {
  return std::erase_if(errors,
                       [&](const std::string& error) { return error.find(part) != std::string::npos; }) > 0;
}

}  // namespace Testing
