#include "backend/clock.h"

#include <chrono>

#include "core/runtime.h"

namespace Backend {

Core::DateTime Clock::Now() const {
  if (const std::int64_t ticks = *followedTicks; ticks != 0) {
    return Core::DateTime::FromTicks(ticks, Core::DateTimeKind::Utc);
  }
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return Core::DateTime::FromUnixMilliseconds(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

void Clock::FollowRuntime() {
  const auto copyTime = [ticks = followedTicks] { *ticks = Core::UtcNow().Ticks(); };
  copyTime();
  Core::Runtime::Current().On(Core::Phase::Input).Add(Core::Action<>::Unowned(copyTime));
}

}  // namespace Backend
