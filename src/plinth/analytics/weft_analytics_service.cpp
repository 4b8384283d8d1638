/*
 * Queues analytics events and posts them one at a time, oldest first. An event leaves the queue
 * only once delivered; a failure schedules another try of the same one.
 */
#include "plinth/analytics/weft_analytics_service.h"

#include "core/guid.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Analytics {
namespace {

// The wait stays the same however often a post fails.
constexpr double kAnalyticsRetrySeconds = 5;

}  // namespace

WeftAnalyticsService::WeftAnalyticsService(const Weft::SDK::WeftEnvironment& environment,
                                           const Weft::SDK::WeftOptions& options,
                                           Authentication::IAuthenticationService& userService,
                                           Device::INetworkDevicesService& devicesService)
    : userService(userService),
      devicesService(devicesService),
      analyticsService(Weft::SDK::analytics::WeftAnalyticsClient::Builder().Build(environment, options)) {}

// Session, time and uuid are fixed when the signal arrives, so a late or repeated post still
// carries the original values.
void WeftAnalyticsService::ProcessAnalyticSignal(const AnalyticSignal& signal) {
  const Authentication::NetworkSession& session = userService.CurrentSession();
  pending.push_back({
      .eventGroup = signal.EventGroup,
      .eventCode = signal.EventCode,
      .eventSubCode = signal.EventSubcode,
      .uuid = Core::Guid::New().ToString(),
      .timestamp = Core::UtcNow().ToLocalTime(),
      .sessionToken = session.IsValid ? std::optional(session.SessionToken) : std::nullopt,
      .deviceId = devicesService.DeviceId(),
      .appVersion = Engine::Device::Current().AppVersion(),
      .eventAttributes = Core::Value::Map(signal.Data),
  });
  // While a post or a retry wait is under way, sending stays true and new events only queue.
  if (!sending && devicesService.Registered()) SendNext();
}

void WeftAnalyticsService::SendNext() {
  // Drops a waiting retry, which would otherwise post the front event a second time.
  delayedCall.Cancel();
  sending = !pending.empty();
  if (sending)
    analyticsService->postAnalyticEventHandler(pending.front(), {this, &WeftAnalyticsService::OnPosted});
}

void WeftAnalyticsService::OnPosted(const Weft::SDK::WeftBaseResult& result) {
  // A session error logs the player out and runs neither path below. The queue goes on without that
  // session, and an event that carries none can log nobody out.
  const std::optional<std::string> token = pending.front().sessionToken;
  // The token is a copy because ForgetSession clears the front event's own, while the call below
  // still needs to know that there was one.
  if (token && Networking::WEFTTools::IsSessionError(result)) {
    ForgetSession(*token);
    RetryDelayed();
  }
  Networking::WEFTTools::ProcessResult(result, {this, &WeftAnalyticsService::OnDelivered},
                                       {this, &WeftAnalyticsService::RetryDelayed}, token.has_value());
}

void WeftAnalyticsService::OnDelivered() {
  pending.pop_front();
  SendNext();
}

// Only matching tokens go: with A, B, A queued, forgetting A leaves the event of B its session.
void WeftAnalyticsService::ForgetSession(const std::string& token) {
  for (auto& request : pending) {
    if (request.sessionToken == token) request.sessionToken.reset();
  }
}

void WeftAnalyticsService::RetryDelayed() {
  // A running timer is kept, so repeated calls neither postpone it nor add a second.
  if (delayedCall.IsActive()) return;
  delayedCall = Core::After(kAnalyticsRetrySeconds, {this, &WeftAnalyticsService::SendNext});
}

}  // namespace Plinth::Analytics
