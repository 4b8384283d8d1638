/*
 * Checks how named events reach their registered callbacks: by descending priority, with halts,
 * with registrations made while a dispatch is running, and with a manager that is created on
 * demand. Each Listener appends its id to the fixture's shared list of calls, and the tests
 * compare that list with the expected order. A listener can also halt the dispatch or run an extra
 * action from inside its callback, which is how nested dispatches are set up.
 */
#include "games/shared/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine/scene_test.h"

namespace Games::Shared {
namespace {

// Records which responder ran, in order.
class Listener final : public Core::Object {
 public:
  Listener(std::vector<std::string>& calls, std::string id) : calls(calls), id(std::move(id)) {}
  void Hear(const EventParams& param) {
    // The first parameter follows the id after a colon, as in "high:x"; an event without
    // parameters records the bare id.
    calls.push_back(id + (param.empty() ? "" : ":" + param[0].Text()));
    if (halt) EventManager::HaltTriggering();
    if (then) then();
  }

  // Refers to the fixture's list, so a listener must not be called after its fixture is gone.
  std::vector<std::string>& calls;
  std::string id;
  bool halt = false;
  std::function<void()> then;
};

class EventManagerTest : public Testing::SceneTest {
 protected:
  Core::Own<Listener> Make(const std::string& id) { return Core::Make<Listener>(calls, id); }
  // Builds a new callback on each call, so registering and removing have to match on the listener
  // and its method.
  static EventCallback Of(Listener& listener) { return {&listener, &Listener::Hear}; }

  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, HigherPrioritiesRunFirstAndARepeatKeepsItsFirstPriority) {
  auto low = Make("low"), high = Make("high"), middle = Make("middle");
  EventManager::RegisterEvent("Deal", Of(*low), 0);
  EventManager::RegisterEvent("Deal", Of(*high), 5);
  EventManager::RegisterEvent("Deal", Of(*middle), 2);
  // If this 9 counted, low would run first; if it made a second entry, low would be recorded
  // twice.
  EventManager::RegisterEvent("Deal", Of(*low), 9);
  EventManager::RegisterEvent("Other", Of(*low), 1);
  EventManager::TriggerEvent("Deal", {Core::Value("x")});
  EXPECT_EQ(calls, (std::vector<std::string>{"high:x", "middle:x", "low:x"}));
  EXPECT_EQ(EventManager::Instance().GetNode().name, "EventManager");

  calls.clear();
  EventManager::RemoveEvent("Deal", Of(*middle));  // a callback made afresh finds the registered one
  // This listener shares the id "low" but is another object, so removing it must leave the
  // registered one in place.
  auto stranger = Make("low");
  EventManager::RemoveEvent("Deal", Of(*stranger));
  EventManager::TriggerEvent("Deal");
  EXPECT_EQ(calls, (std::vector<std::string>{"high", "low"}));
}

TEST_F(EventManagerTest, AHaltEndsOnlyTheInnermostDispatch) {
  auto first = Make("first"), second = Make("second"), nestedHalter = Make("nested"),
       nestedLast = Make("nestedLast");
  EventManager::RegisterEvent("Outer", Of(*first), 2);
  EventManager::RegisterEvent("Outer", Of(*second), 1);
  EventManager::RegisterEvent("Inner", Of(*nestedHalter), 2);
  EventManager::RegisterEvent("Inner", Of(*nestedLast), 1);
  nestedHalter->halt = true;
  // The inner event is dispatched while the outer one is still at its first responder. The halt
  // skips nestedLast, and the outer dispatch then goes on to second.
  first->then = [] { EventManager::TriggerEvent("Inner"); };
  EventManager::TriggerEvent("Outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested", "second"}));

  calls.clear();
  first->then = nullptr;
  first->halt = true;
  EventManager::TriggerEvent("Outer");
  // The second trigger shows that a halt does not linger: first is called again, and second is
  // held back again.
  EventManager::TriggerEvent("Outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));

  calls.clear();
  first->halt = false;
  EventManager::HaltTriggering();  // outside any dispatch it changes nothing that follows
  EventManager::TriggerEvent("Outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventManagerTest, ALowerResponderRegisteredDuringADispatchJoinsIt) {
  auto first = Make("first"), late = Make("late");
  EventManager::RegisterEvent("Deal", Of(*first), 5);
  // Priority 1 lies below the 5 that is running, so the dispatch has yet to reach that place when
  // the entry is added.
  first->then = [&] { EventManager::RegisterEvent("Deal", Of(*late), 1); };
  EventManager::TriggerEvent("Deal");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventManagerTest, AGoneManagerTakesItsRegistrationsWithIt) {
  EXPECT_FALSE(EventManager::Exists());
  // Removing does not create a manager, while triggering does so even when nobody listens.
  EventManager::RemoveEvent("Deal", {});
  EXPECT_FALSE(EventManager::Exists());
  EventManager::TriggerEvent("Nobody");
  EXPECT_TRUE(EventManager::Exists());
  auto listener = Make("one");
  EventManager::RegisterEvent("Deal", Of(*listener), 0);
  EventManager::Instance().GetNode().Destroy();
  Step();
  // The listener is still alive, so an empty list shows that its registration went away with the
  // old manager.
  EventManager::TriggerEvent("Deal");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Games::Shared
