#pragma once

#include <cstdint>
#include <optional>

#include "core/container.h"
#include "core/date_time.h"
#include "core/routine.h"
#include "engine/device/device.h"
#include "plinth/authentication/user.h"
#include "plinth/authentication/user_service.h"

namespace Plinth::Utils {

namespace TimeConstants {
inline constexpr std::int32_t DAY_IN_SECONDS = 86400;
inline constexpr std::int32_t HOUR_IN_SECONDS = 3600;
inline constexpr std::int32_t MINUTE_IN_SECONDS = 60;
inline constexpr std::int32_t SECOND_TO_MS = 1000;
}  // namespace TimeConstants

// The app's clock: the device's until the server has reported a time, and the server's from then on.
class IQorTime {
 public:
  // Takes the whole seconds that have passed: 1, or 2 to make up for lag.
  using OneSecondEvent = Core::Action<std::int32_t>;

  virtual ~IQorTime() = default;

  virtual Core::DateTime UtcNow() const = 0;
  // The seconds of difference from the server that are still to be absorbed; never negative.
  virtual float ServerTimeDelta() const = 0;
  virtual void LoginTimeOnServer(Core::DateTime loginTime) = 0;

  // Time without focus is not reported, and logout removes every listener.
  virtual void SubscribeToOneSecondTickerEvent(const OneSecondEvent& oneSecondEvent, bool subscribe) = 0;
};

// Jumps to the first server time, and absorbs later differences gradually.
class QorTime final : public Core::Object, public IQorTime, public Core::IDisposable {
 public:
  QorTime(Authentication::IUserService& userService, Authentication::IUserModel& userModel,
          Engine::Device& device);

  Core::DateTime UtcNow() const override;
  float ServerTimeDelta() const override { return serverTimeDelta; }
  void LoginTimeOnServer(Core::DateTime loginTime) override;
  void SubscribeToOneSecondTickerEvent(const OneSecondEvent& oneSecondEvent, bool subscribe) override;
  void Dispose() override { Retire(); }

 private:
  // A server time and the reading of the real-time clock that it belongs to.
  struct Sample {
    Core::DateTime serverTimeUtc;
    double realTime = 0;
  };

  void CheckForDeltaInServerTime();
  Core::Routine UpdateServerTime();

  void StartTimerIfListenersAvailable();
  void OnTick();
  void OnAppFocus(bool hasFocus);
  void OnUserLogout();

  std::optional<Sample> base;
  Sample latest;
  float serverTimeDelta = 0;
  int serverTimeDeltaSign = 1;
  Core::Handle serverTimeUpdater;

  Core::Event<std::int32_t> oneSecondTickerEvent;
  Core::Handle ticker;
  std::int64_t lastUpdatedTimeMs = 0;
  std::int64_t errorInDeltaTimeMs = 0;
};

}  // namespace Plinth::Utils
