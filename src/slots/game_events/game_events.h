// How an animation or a button tells the flow that something has happened.
#pragma once

#include <string>
#include <utility>

#include "core/signal_bus.h"
#include "engine/scene/component.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::GameEvents {

struct GameEventMessage {
  std::string ID;
};

class GameEventEmitter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameEventEmitter>& type);
  void InitDependencies(Core::SignalBus& bus) { signalBus = bus; }

  void Execute() { signalBus->Fire(GameEventMessage{eventID}); }

  std::string eventID;

 private:
  Core::Ref<Core::SignalBus> signalBus;
};

// An event that came before the task started is lost.
class WaitForGameEventTask final : public Sequences::EventTask {
 public:
  WaitForGameEventTask(std::string eventID, Core::SignalBus& signalBus)
      : eventID(std::move(eventID)), signalBus(signalBus) {}

 private:
  void Wait() override;
  void OnGameEvent(const GameEventMessage& message);

  std::string eventID;
  Core::SignalBus& signalBus;
};

}  // namespace Qor::Slots::GameEvents
