/*
 * Turns the answers of the messaging service and of the lobby's promotion signals into tasks that
 * end when the answer arrives. Each Execute puts its handler in place before it makes the request,
 * because an answer can come back within the call itself. The set-up and in-app tasks also bracket
 * their work with a crash-analytics user flow, opened in Execute and closed in Complete. The lobby
 * task keeps a count between runs, which decides the signal that a run fires.
 */
#include "app/messaging/messaging_tasks.h"

#include "app/messaging/non_analytic_signals.h"
#include "app/messaging/swrve_messaging_service.h"
#include "engine/net/network.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging {
namespace {

using Plinth::Logger::QorLog;
using Plinth::Promotions::PromotionTriggers;
using Swrve::MessagingCrashAnalyticsFlow;

}  // namespace

void SetupMessagingServiceTask::Execute() {
  TimedAbstractTask::Execute();
  // Leaves before setupStarted is set, so no user flow is open that Complete would have to end.
  if (!Engine::Network::Current().IsReachable()) return abortOnFailure.Abort();
  setupStarted = true;
  aborted = false;
  subscriptions.Clear();
  // A time-out ends the task just as a finished set-up does, so slow campaigns don't hold up the
  // flow.
  messaging.SetupCompleted.Add(&subscriptions, [this] { OnSetupDone(); });
  messaging.SetupTimeOut.Add(&subscriptions, [this] { OnSetupDone(); });
  QorLog::BeginUserFlow(MessagingCrashAnalyticsFlow::MessagingSetup);
  messaging.Setup(authentication.CurrentSession().CurrentUser.Id);
}

void SetupMessagingServiceTask::OnSetupDone() {
  subscriptions.Clear();
  QorLog::LeaveBreadcrumbTrail("Messaging set-up finished");
  if (!aborted) return Complete();
  messaging.SessionInvalidated.Add(&subscriptions, [this] { Complete(); });
  messaging.InvalidateSession();
}

void SetupMessagingServiceTask::Complete() {
  subscriptions.Clear();
  // The exchange clears the flag as it reads it, so a repeated Complete doesn't end the same flow
  // twice.
  if (std::exchange(setupStarted, false)) QorLog::EndUserFlow(MessagingCrashAnalyticsFlow::MessagingSetup);
  TimedAbstractTask::Complete();
}

void SetupMessagingServiceTask::Abort() {
  if (setupStarted) {
    aborted = true;
    messaging.AbortSetup();
  }
  // Doesn't wait for SessionInvalidated, which the service may raise later, once the SDK is
  // destroyed.
  Complete();
}

void InvalidateMessagingSessionTask::Execute() {
  TimedAbstractTask::Execute();
  invalidated = messaging.SessionInvalidated.Add(this, [this] {
    invalidated.Cancel();
    Complete();
  });
  messaging.InvalidateSession();
}

void InAppTriggerEventTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::BeginUserFlow(MessagingCrashAnalyticsFlow::IamEvent);
  InAppEventOptions raised = options;
  raised.immediate = false;
  // Only the answer to this run completes it: an earlier run's late answer is dropped.
  raised.onComplete = {this, [this, thisRun = ++run](InAppCompleteStatus) {
                         if (thisRun == run) Complete();
                       }};
  messaging.TriggerInappEvent(eventName, {}, raised);
}

void InAppTriggerEventTask::Complete() {
  QorLog::EndUserFlow(MessagingCrashAnalyticsFlow::IamEvent);
  TimedAbstractTask::Complete();
}

MainLobbyEventTriggerTask::MainLobbyEventTriggerTask(MainLobbyEventType type, Core::SignalBus& bus,
                                                     Plinth::Authentication::IUserService& users)
    : type(type), bus(bus) {
  // The count outlives single runs, so a new login has to start again from zero.
  users.LogoutFinished.Add(this, [this] { executionCount = 0; });
}

std::int32_t MainLobbyEventTriggerTask::ReachedTotalCount() {
  std::int32_t count = 0;
  for (const Core::Enumerator& enumerator : Core::TypeOf<PromotionTriggers>().enumerators) {
    const std::string& name = enumerator.name;
    // Counts the numbered points by name and leaves out the bare name, which stands for no
    // position.
    if (name.find("LobbyMainLobbyReach") != std::string::npos && name != "LobbyMainLobbyReach") ++count;
  }
  return count;
}

void MainLobbyEventTriggerTask::Execute() {
  TimedAbstractTask::Execute();
  processed = bus.Subscribe<Promotions::OnTriggerProcessedSignal>(
      this, &MainLobbyEventTriggerTask::OnTriggerProcessed);
  const std::int32_t remembered = executionCount++;
  namespace Moments = NonAnalyticSignals::MainLobby;
  if (type == MainLobbyEventType::Enter) {
    if (remembered != 0) return Complete();
    return bus.Fire(Moments::MainLobbyEnteredSignal{});
  }
  // With three reach triggers, the first run fires position 1 and OnTriggerProcessed goes on to 2
  // and 3. The next run raises the count to 4 and fires the returned signal instead.
  if (executionCount <= ReachedTotalCount()) {
    bus.Fire(Moments::MainLobbyReachedSignal{executionCount});
  } else {
    bus.Fire(Moments::MainLobbyReturnedSignal{});
  }
}

void MainLobbyEventTriggerTask::OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal) {
  const std::string name = Core::EnumName(signal.trigger);
  if (type == MainLobbyEventType::Enter) {
    if (signal.trigger == PromotionTriggers::LobbyMainLobbyEnter) Complete();
    return;
  }
  if (signal.trigger == PromotionTriggers::LobbyMainLobbyReturn) return Complete();
  if (name.find("LobbyMainLobbyReach") == std::string::npos) return;
  if (executionCount < ReachedTotalCount()) {
    bus.Fire(NonAnalyticSignals::MainLobby::MainLobbyReachedSignal{++executionCount});
  } else {
    Complete();
  }
}

void MainLobbyEventTriggerTask::Complete() {
  // Outside a run, processed triggers must neither advance the count nor complete the task.
  processed.Cancel();
  TimedAbstractTask::Complete();
}

}  // namespace Qor::Modules::Messaging
