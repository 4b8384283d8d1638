#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "plinth/orchestration/task_sequence.h"

namespace Plinth::Logger {

// Collects how long tasks and sequences took, for a report that its owner logs.
class TaskTimmingMonitor final : public Core::Object {
 public:
  // Both throw for a task that is registered already.
  void RegisterTask(const std::string& name, Orchestration::TaskSequence& sequence);
  void RegisterTask(const std::string& name, Orchestration::TimedAbstractTask& task);

  // Forgets the times.
  void Reset() { lastExecutionMs.clear(); }
  // Forgets the tasks too.
  void Clear();

  // Comma-separated: each task's latest time, in the order in which they first completed.
  std::string GenerateRapport(const std::string& title) const;

 private:
  struct Registration {
    Core::Ref<Orchestration::ITask> task;
    std::string name;
  };

  void Watch(Orchestration::ITask& task, std::string name, const std::int32_t& milliseconds);

  std::vector<Registration> registrations;
  // By position among the registrations.
  Core::OrderedMap<std::size_t, std::int32_t> lastExecutionMs;
};

}  // namespace Plinth::Logger
