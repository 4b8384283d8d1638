// The steps through which the app's flows set marketing messages up, tear them down and raise their events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
#include "host/network_services.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/feature_config/feature_config_model.h"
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

class CheckPlayerTokensTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  CheckPlayerTokensTask(Core::SignalBus& bus, Services::NetworkServices::IBalanceModel& balance,
                        Promotions::IPromotionEvents& promotions)
      : bus(bus), balance(balance), promotions(promotions) {}

  void Execute() override;
  void Complete() override;

 private:
  Core::SignalBus& bus;
  Services::NetworkServices::IBalanceModel& balance;
  Promotions::IPromotionEvents& promotions;
  Core::Handle processed;
};

class PlayerLowOnTokensCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  static constexpr std::int64_t kDefaultThreshold = 1000;

  PlayerLowOnTokensCondition(Plinth::FeatureConfig::IFeatureConfigModel& configuration,
                             Plinth::Balance::IBalanceModel& balance)
      : configuration(configuration), balance(balance) {}

  bool isMet() override;

 private:
  Plinth::FeatureConfig::IFeatureConfigModel& configuration;
  Plinth::Balance::IBalanceModel& balance;
  std::optional<std::int64_t> threshold;
};

}  // namespace Qor::Modules::Messaging
