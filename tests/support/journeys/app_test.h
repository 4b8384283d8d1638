#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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
  // Whether the flow of a machine that is playing is in that state. The flows are looked for among the live
  // objects at most every few frames while some are known, as a machine holds many thousands of objects and
  // this is asked each frame; whether a type is a flow is worked out once for each type. A search looks only
  // at the objects made since the last one, the newest first, for as long as the newest that the last one saw
  // lives: an older object was a flow then or never is, and one that has gone does not come back.
  static bool AnyFlowIsIn(std::string_view state) {
    struct Known {
      const Core::Runtime* runtime = nullptr;
      std::uint64_t frame = 0;
      std::vector<Core::Ref<Qor::Slots::GameStates::IGameStateMachine>> flows;
      Core::Ref<Core::Object> newest;
    };
    static Known known;
    static std::unordered_map<const std::type_info*, bool> isFlow;
    constexpr std::uint64_t kFramesBetweenSearches = 30;
    const Core::Runtime& runtime = Core::Runtime::Current();
    const std::uint64_t frame = Core::Time().frame;
    std::erase_if(known.flows, [](const auto& flow) { return !flow; });
    if (known.runtime != &runtime || known.flows.empty() || frame < known.frame ||
        frame - known.frame >= kFramesBetweenSearches) {
      const bool fromNewest = known.runtime == &runtime && frame >= known.frame && known.newest;
      const Core::Object* seen = fromNewest ? known.newest.Get() : nullptr;
      if (!fromNewest) known.flows.clear();
      known.runtime = &runtime;
      known.frame = frame;
      const std::vector<Core::Object*> objects = runtime.LiveObjects();
      known.newest = objects.empty() ? Core::Ref<Core::Object>() : Core::Ref<Core::Object>(objects.front());
      const std::type_info* lastType = nullptr;
      bool lastIsFlow = false;
      for (Core::Object* object : objects) {
        if (object == seen) break;
        const std::type_info* type = &typeid(*object);
        if (type != lastType) {
          const auto [found, added] = isFlow.try_emplace(type, false);
          if (added)
            found->second = dynamic_cast<Qor::Slots::GameStates::IGameStateMachine*>(object) != nullptr;
          lastType = type;
          lastIsFlow = found->second;
        }
        if (!lastIsFlow || !object->IsAlive()) continue;
        known.flows.emplace_back(*dynamic_cast<Qor::Slots::GameStates::IGameStateMachine*>(object));
      }
    }
    return std::ranges::any_of(known.flows, [state](const auto& flow) {
      return flow && Core::EqualsIgnoreCase(flow->GetCurrentState(), state);
    });
  }

  std::ostringstream output;
  Drive::Driver driver;
};

}  // namespace Testing
