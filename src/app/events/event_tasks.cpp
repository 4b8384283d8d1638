#include "app/events/event_tasks.h"

#include "app/events/event_network.h"
#include "app/events/event_services.h"
#include "app/events/events_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Brightwell::Achievements {

using Plinth::QorLog;

void FetchEventTask::Execute() {
  TimedAbstractTask::Execute();
  events.FetchConfig();
  network.FetchEvent({this, &FetchEventTask::OnFetched}, {this, [this] { Complete(); }});
}

// An event of an unknown kind, or one that cannot be read or has no quests, is not applied.
void FetchEventTask::OnFetched(const std::optional<Core::Value>& event) {
  if (!event) return Complete();
  const std::optional<std::string> type = (*event)["type"].TryText();
  if (type != "COLLECTABLE") {
    QorLog::LogError("Not implemented event type: {0}", type.value_or(""));
    return Complete();
  }
  try {
    Core::Own<CollectableEvent> read = ReadCollectableEvent(*event);
    if (read->Quests.empty()) throw EventReadError("The event has no quests");
    service.UpdateModel(std::move(read));
  } catch (const EventReadError& error) {
    QorLog::LogHandledException(error);
  }
  Complete();
}

}  // namespace Qor::Brightwell::Achievements
