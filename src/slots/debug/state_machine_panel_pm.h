#pragma once

#include "core/event.h"

namespace Qor::Slots::Debug {

struct ClearDebugStateMachinePanel : Core::Action<> {
  using Callback::Callback;
};

// The model of the debug panel that shows a game's state machine.
class DebugStateMachinePanelPM final : public Core::Object {
 public:
  void ClearTasks() { ClearTasksRequested.Raise(); }

  Core::Event<> ClearTasksRequested;
};

}  // namespace Qor::Slots::Debug
