#pragma once

#include <string>

#include "core/state_machine.h"
#include "core/value.h"

namespace Plinth::Orchestration {

// The app's state machine, as the modules see it.
class IOrchestrator {
 public:
  virtual ~IOrchestrator() = default;

  // Throws when the state neither permits nor ignores the trigger. `location` says where the player was and
  // `destination` where the flow is to lead; they and the payload, a map, are recorded even then.
  virtual void Fire(const std::string& trigger, std::string location = "", std::string destination = "",
                    Core::Value payload = {}) = 0;
  // Whether the current state permits or ignores the trigger.
  virtual bool CanFire(const std::string& trigger) const = 0;

  virtual const std::string& State() const = 0;
  virtual const std::string& LastLocation() const = 0;
  virtual const std::string& LastDestination() const = 0;
  virtual const Core::Value& LastPayload() const = 0;
};

// The machine itself, which the app's start-up configures. A trigger fired from inside a transition is
// handled at once.
class AppOrchestrator final : public Core::Object,
                              public Core::StateMachine<std::string, std::string>,
                              public IOrchestrator {
 public:
  explicit AppOrchestrator(std::string initialState) : StateMachine(initialState) {}

  void Fire(const std::string& trigger, std::string location = "", std::string destination = "",
            Core::Value payload = {}) override {
    lastDestination = std::move(destination);
    lastPayload = std::move(payload);
    lastLocation = std::move(location);
    StateMachine::Fire(trigger);
  }
  bool CanFire(const std::string& trigger) const override { return StateMachine::CanFire(trigger); }

  const std::string& State() const override { return StateMachine::State(); }
  const std::string& LastLocation() const override { return lastLocation; }
  const std::string& LastDestination() const override { return lastDestination; }
  const Core::Value& LastPayload() const override { return lastPayload; }

 private:
  std::string lastLocation;
  std::string lastDestination;
  Core::Value lastPayload;
};

}  // namespace Plinth::Orchestration
