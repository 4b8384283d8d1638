/*
 * Times tasks by listening for their completion. Registering a task subscribes to its Completed
 * event, each completion copies the task's duration into a map, and the report prints that map as
 * CSV. The map holds only positions, so names are looked up in the registrations, whose order must
 * not change.
 */
#include "plinth/logger/task_timing_monitor.h"

#include <algorithm>
#include <stdexcept>

#include "core/format.h"

namespace Plinth::Logger {

void TaskTimmingMonitor::RegisterTask(const std::string& name, Orchestration::TaskSequence& sequence) {
  Watch(sequence, "(S) " + name, sequence.LastExecutionMiliseconds);
}

void TaskTimmingMonitor::RegisterTask(const std::string& name, Orchestration::TimedAbstractTask& task) {
  Watch(task, name, task.LastExecutionMiliseconds);
}

void TaskTimmingMonitor::Watch(Orchestration::ITask& task, std::string name,
                               const std::int32_t& milliseconds) {
  if (std::ranges::any_of(registrations, [&](const Registration& known) { return known.task == &task; })) {
    throw std::invalid_argument("The task " + name + " is timed already");
  }
  const std::size_t position = registrations.size();
  registrations.push_back({task, std::move(name)});
  // The duration is read through the reference on completion, not on registration; a second run
  // overwrites the first time.
  task.Completed.Add(this, [this, position, &milliseconds] { lastExecutionMs[position] = milliseconds; });
}

void TaskTimmingMonitor::Clear() {
  // Times go before the registrations that their positions point into.
  Reset();
  CutTies();
  registrations.clear();
}

std::string TaskTimmingMonitor::GenerateRapport(const std::string& title) const {
  std::string report = title.empty() ? "" : title + "\n";
  report += "Task,Ms\n";
  for (const auto& [position, milliseconds] : lastExecutionMs) {
    report += Core::Format("{0},{1}\n", registrations[position].name, milliseconds);
  }
  return report;
}

}  // namespace Plinth::Logger
