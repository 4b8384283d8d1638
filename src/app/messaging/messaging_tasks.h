// The steps through which the app's flows set marketing messages up, tear them down and raise their events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::Messaging {

CORE_ENUM(MainLobbyEventType, Enter, Reached);

class SetupMessagingServiceTask final : public Plinth::Orchestration::TimedAbstractTask,
                                        public Plinth::Orchestration::IAbortable {
 public:
  SetupMessagingServiceTask(Plinth::Orchestration::IAbortable& abortOnFailure, IMessagingService& messaging,
                            Plinth::Authentication::IAuthenticationService& authentication)
      : abortOnFailure(abortOnFailure), messaging(messaging), authentication(authentication) {}

  void Execute() override;
  void Complete() override;
  void Abort() override;

 private:
  void OnSetupDone();

  Plinth::Orchestration::IAbortable& abortOnFailure;
  IMessagingService& messaging;
  Plinth::Authentication::IAuthenticationService& authentication;
  bool setupStarted = false;
  bool aborted = false;
  Core::Scope subscriptions;
};

class InvalidateMessagingSessionTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit InvalidateMessagingSessionTask(IMessagingService& messaging) : messaging(messaging) {}

  void Execute() override;

 private:
  IMessagingService& messaging;
  Core::Handle invalidated;
};

// Raises one event at the tail of the queue and completes when the event has ended, however it ended.
class InAppTriggerEventTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  InAppTriggerEventTask(std::string eventName, InAppEventOptions options, IMessagingService& messaging)
      : eventName(std::move(eventName)), options(std::move(options)), messaging(messaging) {}

  void Execute() override;
  void Complete() override;

 private:
  std::string eventName;
  InAppEventOptions options;
  IMessagingService& messaging;
  std::int32_t run = 0;
};

// Marks the first visit of the lobby after a login, and the points reached in it, for the promotions.
class MainLobbyEventTriggerTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  MainLobbyEventTriggerTask(MainLobbyEventType type, Core::SignalBus& bus,
                            Plinth::Authentication::IUserService& users);

  void Execute() override;
  void Complete() override;

  static std::int32_t ReachedTotalCount();

 private:
  void OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal);

  MainLobbyEventType type;
  Core::SignalBus& bus;
  std::int32_t executionCount = 0;
  Core::Handle processed;
};

}  // namespace Qor::Modules::Messaging
