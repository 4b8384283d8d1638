/*
 * Carries the news that user data is ready from an orchestration task to scene components over the
 * signal bus. The task fires the signal, and a waiting component turns it into an authored event
 * once. A component must have been injected before the task runs, or it misses that signal.
 */
#pragma once

#include "core/signal_bus.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::UI {

// The lobby's data has been loaded.
struct UserDataReadySignal {};

class TriggerUserDataIsReadyTask final : public Plinth::Orchestration::TimedAbstractTask,
                                         public Plinth::Orchestration::IAbortable {
 public:
  void Execute() override {
    TimedAbstractTask::Execute();
    Bus().Fire<UserDataReadySignal>();
    Complete();
  }
  // Completes without firing, so waiting components stay waiting.
  void Abort() override { Complete(); }
};

// Raises its event on the first signal after it was made.
class WaitUntilUserDataIsReady final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WaitUntilUserDataIsReady>& type) {
    type.Base<Component>()
        .Inject(&WaitUntilUserDataIsReady::Init)
        .Field("OnUserDataReady", &WaitUntilUserDataIsReady::OnUserDataReady);
  }

  Engine::AuthoredEvent<> OnUserDataReady;

 private:
  void Init(Core::SignalBus& bus) {
    waiting = bus.Subscribe<UserDataReadySignal>(this, [this] {
      // Cancelled before raising, so a signal fired by a handler does not raise the event again.
      waiting.Cancel();
      OnUserDataReady.Raise();
    });
  }

  Core::Handle waiting;
};

}  // namespace Qor::Modules::UI
