#pragma once

#include "core/container.h"
#include "slots/time/timers.h"

namespace Qor::Slots::Animation {

// Hands out each frame's seconds, which are 0 while the game is paused.
class ITicker {
 public:
  virtual ~ITicker() = default;

  Core::Event<float> SecondsTicked;
};

class Ticker final : public Core::Object, public ITicker, public Core::ITickable {
 public:
  explicit Ticker(QorTime::ITime& timeProvider) : timeProvider(timeProvider) {}

  void Tick() override { SecondsTicked.RaiseGuarded(timeProvider.GetTimeDeltaInSeconds()); }

 private:
  QorTime::ITime& timeProvider;
};

}  // namespace Qor::Slots::Animation
