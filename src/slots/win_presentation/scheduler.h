/*
 * Declares the scheduler that plays one win presentation at a time, the signal that aborts it and
 * two constant conditions. A caller hands over a decision list, subscribes to OnComplete and calls
 * Execute; the scheduler keeps the chosen sequence and relays its end. Firing the signal reaches
 * the running sequence through the scheduler.
 */
#pragma once

#include <vector>

#include "engine/scene/context.h"
#include "slots/sequences/decisions.h"

namespace Qor::Slots::WinPresentation::System {

// The keypad's request to cut the running presentation short.
class AbortWinPresentationRequestedSignal final : public Core::Object {
 public:
  void Fire() const { Event.Raise(); }

  Core::Event<> Event;
};

// Chooses and runs the presentation of the spin that has just stopped.
class IWinPresentationScheduler {
 public:
  virtual ~IWinPresentationScheduler() = default;

  virtual void Execute() = 0;
  // Takes ownership; must be called before the first Execute, which uses the list unchecked.
  virtual void SetDecisionList(Core::Own<Sequences::Decisions::IDecisionList> decisionList) = 0;

  // For debugging tools.
  virtual Sequences::TaskList GetRunningTasks() const = 0;
  virtual Sequences::TaskList GetExecutedTasks() const = 0;
  virtual std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const = 0;

  Core::Event<> OnComplete;
};

class WinPresentationScheduler final : public Core::Object, public IWinPresentationScheduler {
 public:
  explicit WinPresentationScheduler(AbortWinPresentationRequestedSignal& abortSignal)
      : abortSignal(abortSignal) {}

  // Needs a decision list. When no decision holds, OnComplete is raised before this returns.
  void Execute() override;
  // Replaces the list for later runs; the sequence already taken is held separately and stays.
  void SetDecisionList(Core::Own<Sequences::Decisions::IDecisionList> list) override {
    decisionList = std::move(list);
  }

  Sequences::TaskList GetRunningTasks() const override;
  Sequences::TaskList GetExecutedTasks() const override;
  std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const override;

 private:
  void OnSequenceCompleted();
  void OnAbortRequested();

  // Held by reference, so the signal must outlive the scheduler.
  AbortWinPresentationRequestedSignal& abortSignal;
  Core::Own<Sequences::Decisions::IDecisionList> decisionList;
  // Kept after completion, so the debugging getters can still report on the last run.
  Core::Own<Sequences::ITask> sequence;
  // Holds the subscriptions of the current run; clearing it detaches both at once.
  Core::Scope presentation{this};
};

class WinPresentationMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<WinPresentationScheduler>().As<IWinPresentationScheduler>();
  }
};

namespace Conditions {

class AlwaysTrueCondition final : public Sequences::AbstractCondition {
 public:
  bool isMet() override { return true; }
};

class AlwaysFalseCondition final : public Sequences::AbstractCondition {
 public:
  bool isMet() override { return false; }
};

}  // namespace Conditions
}  // namespace Qor::Slots::WinPresentation::System
