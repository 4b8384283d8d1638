/*
 * Keeps a clock that follows the server and a one-second ticker for listeners. Each login time is
 * paired with the local real time at its arrival, and UtcNow adds the real time passed since the
 * base pair. When a later login time disagrees, a routine moves the base toward it over several
 * frames instead of jumping. The ticker runs on real time and stops when it has no listeners, on
 * losing focus and on logout.
 */
#include "plinth/utils/qor_time.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Plinth::Utils {
namespace {

using TimeConstants::SECOND_TO_MS;

// A difference of at most this many seconds is applied at once.
constexpr double kMinDeltaToSync = 0.2;

Core::DateTime AddWholeMilliseconds(Core::DateTime time, double seconds) {
  return time.AddMilliseconds(std::round(seconds * SECOND_TO_MS));
}

std::int64_t RealTimeMs() {
  return Core::Saturate<std::int64_t>(Core::RealTime() * SECOND_TO_MS);
}

}  // namespace

QorTime::QorTime(Authentication::IUserService& userService, Authentication::IUserModel& userModel,
                 Engine::Device& device) {
  userService.LogoutStarted.Add(this, &QorTime::OnUserLogout);
  userModel.User().CurrentLoginTimeUpdated.Add(this, &QorTime::LoginTimeOnServer);
  device.FocusChanged.Add(this, &QorTime::OnAppFocus);
}

Core::DateTime QorTime::UtcNow() const {
  // Until the first login time arrives there is no base, and the device's own clock is used.
  return base ? AddWholeMilliseconds(base->serverTimeUtc, Core::RealTime() - base->realTime) : Core::UtcNow();
}

void QorTime::LoginTimeOnServer(Core::DateTime loginTime) {
  latest = {loginTime, Core::RealTime()};
  if (base) {
    CheckForDeltaInServerTime();
  } else {
    base = latest;
  }
}

void QorTime::CheckForDeltaInServerTime() {
  // Positive when the server is ahead of this clock.
  const double difference = (latest.serverTimeUtc - UtcNow()).TotalSeconds();
  if (std::abs(difference) <= kMinDeltaToSync) {
    base = latest;
    return;
  }
  serverTimeDelta = static_cast<float>(std::abs(difference));
  serverTimeDeltaSign = difference > 0 ? 1 : -1;
  // A routine already running reads the new delta and sign from the fields, so a second one would
  // apply the correction twice.
  if (!serverTimeUpdater.IsActive()) serverTimeUpdater = Core::StartRoutine(this, UpdateServerTime());
}

Core::Routine QorTime::UpdateServerTime() {
  co_await Core::EndOfFrame();
  while (serverTimeDelta > 0) {
    // The speed shrinks with the remaining difference but not below one second per second, so the
    // loop ends. At 3 seconds the speed is 6, and a frame of 0.02 seconds corrects 0.12.
    const float timeSyncSpeed = std::max(1.0f, 2 * serverTimeDelta);
    const float step = std::min(serverTimeDelta, Core::Time().delta * timeSyncSpeed);
    base->serverTimeUtc = AddWholeMilliseconds(base->serverTimeUtc, step * serverTimeDeltaSign);
    serverTimeDelta -= step;
    co_await Core::NextFrame();
  }
  // Removes what rounding each step to whole milliseconds has added up to.
  base = latest;
}

void QorTime::SubscribeToOneSecondTickerEvent(const OneSecondEvent& oneSecondEvent, bool subscribe) {
  if (subscribe) {
    oneSecondTickerEvent.Add(oneSecondEvent);
  } else {
    oneSecondTickerEvent.Remove(oneSecondEvent);
  }
  StartTimerIfListenersAvailable();
}

void QorTime::StartTimerIfListenersAvailable() {
  if (oneSecondTickerEvent.Count() == 0) {
    ticker.Cancel();
  } else if (!ticker.IsActive()) {
    // Counting starts afresh, so time spent without a ticker is not reported to listeners later.
    errorInDeltaTimeMs = 0;
    lastUpdatedTimeMs = RealTimeMs();
    ticker = Core::Every(1, {this, &QorTime::OnTick}, Core::Clock::Real);
  }
}

void QorTime::OnTick() {
  const std::int64_t now = RealTimeMs();
  // Collects how far the ticks lag behind real time. With ticks 1,300 ms apart the error grows to
  // 300, 600, 900 and 1,200; the fourth tick then reports 2 seconds and keeps 200.
  errorInDeltaTimeMs += now - std::exchange(lastUpdatedTimeMs, now) - SECOND_TO_MS;
  const bool isBehind = errorInDeltaTimeMs >= SECOND_TO_MS;
  if (isBehind) errorInDeltaTimeMs -= SECOND_TO_MS;
  // At most 2 seconds are reported at once; a larger lag is made up over the following ticks.
  oneSecondTickerEvent.Raise(isBehind ? 2 : 1);
}

void QorTime::OnAppFocus(bool hasFocus) {
  if (hasFocus) {
    StartTimerIfListenersAvailable();
  } else {
    ticker.Cancel();
  }
}

// Listeners have to subscribe again after a logout. The server clock's base is kept.
void QorTime::OnUserLogout() {
  oneSecondTickerEvent.Clear();
  ticker.Cancel();
}

}  // namespace Plinth::Utils
