#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/date_time.h"

namespace Backend {

// The backend's time, in UTC. It is the machine's until it is told to follow a runtime. Copies share it.
class Clock {
 public:
  Core::DateTime Now() const;

  // From now on, shows the time of the current runtime's latest frame. Call it on the runtime's thread.
  void FollowRuntime();

 private:
  // 0 while the machine's time counts.
  std::shared_ptr<std::atomic<std::int64_t>> followedTicks = std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace Backend
