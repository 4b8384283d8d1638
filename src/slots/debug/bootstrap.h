#pragma once

#include <string>
#include <utility>

#include "core/container.h"
#include "core/runtime.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Debug {

// Marks in the log that a game's container has started.
class DebugBootstrap final : public Core::Object, public Core::IInitializable {
 public:
  void Initialize() override { Core::Log(Core::LogLevel::Debug, "Composition Root initialized"); }
};

// Marks in the log that a flow has come by.
class DebugPrintLogTask final : public Sequences::AbstractTask {
 public:
  explicit DebugPrintLogTask(std::string message) : message(std::move(message)) {}

  void Execute() override {
    Core::Log(Core::LogLevel::Debug, message);
    Complete();
  }

 private:
  std::string message;
};

}  // namespace Qor::Slots::Debug
