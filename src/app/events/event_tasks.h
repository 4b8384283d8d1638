// The lobby loading's step that fetches the player's event.
#pragma once

#include "app/events/event_network.h"
#include "app/events/event_services.h"
#include "app/events/events_service.h"
#include "plinth/orchestration/task.h"

namespace Qor::Brightwell::Achievements {

// Loads the events configuration and hands the fetched event to the event services. It always completes: a
// failed or empty fetch never holds the lobby up, and leaves the event that is there.
class FetchEventTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  FetchEventTask(IEventNetworkService& network, ICollectableEventService& service,
                 Modules::Events::IEventsService& events)
      : network(network), service(service), events(events) {}

  void Execute() override;

 private:
  void OnFetched(const std::optional<Core::Value>& event);

  IEventNetworkService& network;
  ICollectableEventService& service;
  Modules::Events::IEventsService& events;
};

}  // namespace Qor::Brightwell::Achievements
