/*
 * Gives a runtime a boot-based clock for elapsed seconds and the system clock for UTC.
 */
#include "engine/device/clock.h"

#include <chrono>
#include <ctime>

namespace Engine {
namespace {

// Callers take a time of 0 to mean "never".
constexpr double kRealTimeAtStart = 0.001;

double SecondsSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Core::DateTime SystemUtcNow() {
  // A tick is 100 nanoseconds, so one second becomes 10,000,000 ticks.
  const std::chrono::nanoseconds sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return Core::DateTime::UnixEpoch() + Core::TimeSpan::FromTicks(sinceEpoch.count() / 100);
}

}  // namespace

void UseSystemClocks(Core::RuntimeOptions& options) {
  // The start is read once, here; each later call subtracts it.
  options.realClock = [start = SecondsSinceBoot()] { return SecondsSinceBoot() - start + kRealTimeAtStart; };
  options.utcClock = SystemUtcNow;
}

}  // namespace Engine
