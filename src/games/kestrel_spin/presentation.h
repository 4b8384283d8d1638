// Coins that fly to the balance on a win, and the backdrop that follows the game's states.
#pragma once

#include "core/event.h"
#include "core/object.h"
#include "core/timer.h"

namespace Core {
class Container;
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::KestrelSpin {

namespace FlyingTokens {

class IFlyingTokensExecutor {
 public:
  virtual ~IFlyingTokensExecutor() = default;
  virtual void SpawnFlyingCoins(float duration) = 0;
};

class IFlyingTokensPM {
 public:
  virtual ~IFlyingTokensPM() = default;
  Core::Event<> RunFlyingCoins;
  Core::Event<> StopFlyingCoins;
};

// Each call starts a timer of its own, whose end stops the coins.
class FlyingTokensPM final : public Core::Object, public IFlyingTokensPM, public IFlyingTokensExecutor {
 public:
  void SpawnFlyingCoins(float duration) override;

 private:
  std::vector<Core::Handle> timers;
};

}  // namespace FlyingTokens

namespace Background {

class IBackgroundExecutor {
 public:
  virtual ~IBackgroundExecutor() = default;
  virtual void SetAnimationTrigger(const std::string& trigger) = 0;
};

class IBackgroundPM {
 public:
  virtual ~IBackgroundPM() = default;
  Core::Event<> OnIdleEventTriggered;
  Core::Event<> OnWinEventTriggered;
  Core::Event<> OnRespinEventTriggered;
  Core::Event<> OnRespinWinEventTriggered;
};

class BackgroundPM final : public Core::Object, public IBackgroundPM, public IBackgroundExecutor {
 public:
  // By the kit's game states, whatever their case: WIN, FREESPINS_IDLE, FREESPINS_WIN, and idle for any
  // other.
  void SetAnimationTrigger(const std::string& trigger) override;
};

}  // namespace Background

void RegisterPresentation(Core::TypeRegistry& registry);
// The flying coins' presenter and the backdrop's, each under its interfaces.
void BindFlyingTokens(Core::Container& container);
void BindBackground(Core::Container& container);

}  // namespace Qor::Slots::KestrelSpin
