#pragma once

#include <deque>

#include "plinth/analytics/analytic_signal.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/device/network_devices_service.h"
#include "weft/environment.h"
#include "weft/families/analytics.h"

namespace Plinth::Analytics {

// Stamps analytics events and posts them to the backend one at a time, in order. A failed post is repeated
// until it succeeds. Events from before the device was registered go out with the first one after.
class WeftAnalyticsService final : public Core::Object, public IAnalyticsService {
 public:
  WeftAnalyticsService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                       Authentication::IAuthenticationService& userService,
                       Device::INetworkDevicesService& devicesService);

  void ProcessAnalyticSignal(const AnalyticSignal& signal) override;

 private:
  void SendNext();
  void OnPosted(const Weft::SDK::WeftBaseResult& result);
  void OnDelivered();
  void ForgetSession(const std::string& token);
  void RetryDelayed();

  Authentication::IAuthenticationService& userService;
  Device::INetworkDevicesService& devicesService;
  Core::Own<Weft::SDK::analytics::WeftAnalytics> analyticsService;
  std::deque<Weft::SDK::analytics::Model::AnalyticEventRequestModelV1> pending;
  // Also while a retry is waiting.
  bool sending = false;
  Core::Handle delayedCall;
};

}  // namespace Plinth::Analytics
