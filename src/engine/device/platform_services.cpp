/*
 * Simulates several platform services by handing their answers to Core::After with a zero delay,
 * so a callback does not run inside the call that asked for it. Outcomes are set from outside as
 * error texts, where an empty one means success. Installing the support desk and showing a
 * question take effect at once instead.
 */
#include "engine/device/platform_services.h"

#include "core/timer.h"

namespace Engine {

void OnlineServices::Initialize(std::string environmentName, Core::Action<std::string> done) {
  environment = std::move(environmentName);
  state = OnlineServicesState::Initializing;
  // Reads initializeError when it runs, so a text set after Initialize still decides the result.
  // The state changes before done, which can therefore rely on it.
  const auto finish = [this, done] {
    state = initializeError.empty() ? OnlineServicesState::Initialized : OnlineServicesState::Uninitialized;
    done(initializeError);
  };
  Core::After(0, {this, finish});
}

void ReviewPrompt::RequestFlow(Core::Action<std::string> done) {
  Core::After(0, {this, [this, done] { done(requestError); }});
}

void ReviewPrompt::LaunchFlow(Core::Action<std::string> done) {
  // The count uses launchError as it is now, and the callback captures that same value, so the two
  // agree even if the field changes in between.
  if (launchError.empty()) ++timesShown;
  Core::After(0, {this, [done, error = launchError] { done(error); }});
}

void DynamicLinks::Receive(std::string url) {
  waiting.push_back(std::move(url));
  DeliverSoon();
}

void DynamicLinks::Listen(Core::Action<std::string> listener) {
  received.Add(listener);
  DeliverSoon();
}

void DynamicLinks::DeliverSoon() {
  const auto deliver = [this] {
    if (received.Count() == 0) return;
    // The queue is emptied before the first handler runs, so a link that arrives during delivery
    // joins a fresh list and a second scheduled delivery finds nothing to repeat.
    for (const std::string& url : std::exchange(waiting, {})) received.RaiseGuarded(url);
  };
  Core::After(0, {this, deliver});
}

void SupportDesk::Install(std::string appId, std::string domain, Core::Value settings) {
  installation = Installation{std::move(appId), std::move(domain), std::move(settings)};
}

void SupportDesk::ShowQuestion(const std::string& id, const Core::Value& configuration) {
  PageShown.Raise(id, configuration);
}

void SupportDesk::RequestUnreadCount() {
  const auto answer = [this] {
    EventRaised.Raise(kUnreadCountEvent, Core::Value::Map({{"count", unreadMessages}}));
  };
  Core::After(0, {this, answer});
}

}  // namespace Engine
