/*
 * Runs one sequence at a time: Execute takes it from the decision list, listens for its end and
 * for abort requests, then starts it, and its completion is passed on as OnComplete.
 */
#include "slots/win_presentation/scheduler.h"

#include "slots/sequences/task_sequence.h"

namespace Qor::Slots::WinPresentation::System {

void WinPresentationScheduler::Execute() {
  presentation.Clear();
  sequence = decisionList->SequenceToExecute();
  // Subscribed before Execute, since a sequence can complete inside that call.
  sequence->Completed.Add(&presentation, [this] { OnSequenceCompleted(); });
  abortSignal.Event.Add(&presentation, [this] { OnAbortRequested(); });
  sequence->Execute();
}

void WinPresentationScheduler::OnSequenceCompleted() {
  // Cleared before raising, because a listener may call Execute again and its new subscriptions
  // must survive.
  presentation.Clear();
  OnComplete.Raise();
}

void WinPresentationScheduler::OnAbortRequested() {
  // A sequence that is not abortable ignores the request and plays on.
  if (Sequences::IAbortable* abortable = Sequences::AsAbortable(*sequence)) abortable->Abort();
}

Sequences::TaskList WinPresentationScheduler::GetRunningTasks() const {
  const auto graph = sequence.As<Sequences::TaskSequence>();
  return graph ? graph->GetRunningTasks() : Sequences::TaskList();
}

Sequences::TaskList WinPresentationScheduler::GetExecutedTasks() const {
  const auto graph = sequence.As<Sequences::TaskSequence>();
  return graph ? graph->GetExecutedTasks() : Sequences::TaskList();
}

std::vector<Core::Ref<Core::Object>> WinPresentationScheduler::GetAllTaskSequences() const {
  if (!decisionList) return {};
  return decisionList->GetAllSequences();
}

}  // namespace Qor::Slots::WinPresentation::System
