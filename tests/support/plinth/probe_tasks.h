// Tasks and conditions that write what happens to them into a trace, for tests of both task engines.
#pragma once

#include <string>
#include <utility>

#include "plinth/flow/conditions.h"
#include "plinth/flow/task.h"

namespace Testing {

// Words in the order they were added.
class Trace final : public Core::Object {
 public:
  void Add(const std::string& word) { text += (text.empty() ? "" : " ") + word; }
  std::string Take() { return std::exchange(text, ""); }

 private:
  std::string text;
};

// Traces its name when it starts, and waits until the test finishes it.
class WaitingProbe : public Plinth::Flow::NamedTask {
 public:
  WaitingProbe(Trace& trace, std::string name) : trace(trace) { Name = std::move(name); }

  void Execute() override { trace.Add(Name); }
  void Finish() { Completed.Raise(*this); }

 protected:
  Trace& trace;
};

// Completes at once.
class InstantProbe final : public WaitingProbe {
 public:
  InstantProbe(Trace& trace, std::string name) : WaitingProbe(trace, std::move(name)) {}

  void Execute() override {
    WaitingProbe::Execute();
    Finish();
  }
};

// Traces "~name" and completes when it is aborted.
class AbortableProbe final : public WaitingProbe, public Plinth::Flow::IAbortable {
 public:
  AbortableProbe(Trace& trace, std::string name) : WaitingProbe(trace, std::move(name)) {}

  void Abort() override {
    trace.Add("~" + Name);
    Finish();
  }
};

// Traces "name?" each time it is asked.
class ConditionProbe final : public Plinth::Flow::AbstractCondition {
 public:
  ConditionProbe(Trace& trace, std::string name, bool answer)
      : trace(trace), name(std::move(name)), answer(answer) {}

  bool isMet() override {
    trace.Add(name + "?");
    return answer;
  }

 private:
  Trace& trace;
  std::string name;
  bool answer;
};

// Makes probes over one trace; a base for fixtures.
struct Probes {
  auto Instant(std::string name) { return Core::Make<InstantProbe>(trace, std::move(name)); }
  auto Waiting(std::string name) { return Core::Make<WaitingProbe>(trace, std::move(name)); }
  auto Abortable(std::string name) { return Core::Make<AbortableProbe>(trace, std::move(name)); }
  auto Asked(std::string name, bool answer) {
    return Core::Make<ConditionProbe>(trace, std::move(name), answer);
  }

  // Traces "done" each time the task completes.
  void Watch(Plinth::Flow::ITask& task) {
    task.Completed.Add(&trace, [this] { trace.Add("done"); });
  }

  Trace trace;
};

// The message of what `action` throws; empty when it does not throw.
template <class Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

}  // namespace Testing
