#pragma once

#include <cstdint>
#include <string>

#include "core/event.h"
#include "engine/math.h"
#include "plinth/feature_config/feature.h"

namespace Qor::Modules::GildedEngine {

class WhirlboxPlayback;

// The big-prize machine, in which the player drops medallions to win tokens.
class IGildedEngineService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  virtual bool UserCanDrop() const = 0;
  virtual bool DropInProgress() const = 0;
  // The player's medallions.
  virtual std::int64_t NumberOfTriesLeft() const = 0;
  virtual std::string JackpotName() const = 0;
  // 0 while the jackpot is not enabled.
  virtual std::int64_t JackpotValue() const = 0;
  virtual bool JackpotIsEnabled() const = 0;
  virtual std::string MachineSku() const = 0;
  virtual bool MachineIsInInventory() const = 0;
  // The feature is on, the player has unlocked the machine, and its progression exists.
  virtual bool MachineIsUnlocked() const = 0;
  virtual bool IsFTUECompleted() const = 0;

  virtual void InitGildedEngine(Core::Action<> successCallback) = 0;
  virtual void SetWhirlboxPlayback(WhirlboxPlayback* playback) = 0;
  virtual void SetWinningSlot(std::int32_t slot) = 0;
  virtual void TurnOffRewardTriggers() = 0;
  virtual void EndJackpotCelebration() = 0;
  // `callback` gets the index of the result.
  virtual void AttemptDropBall(Core::Action<std::int32_t> callback, Core::Action<> errorCallback) = 0;
  // Both end the drop; the first also shows the gain.
  virtual void ClaimReward(std::int64_t reward, bool isLevelUp, Engine::Vec2 ballViewportPosition) = 0;
  virtual void ClaimReward(Engine::Vec2 ballViewportPosition) = 0;
  virtual void ClaimLevelUpReward(Core::Action<> onSuccess) = 0;
  virtual void AddHostMedallions(std::int64_t medallionsAmount, bool updateBalance,
                                 Core::Action<> onCompleted) = 0;
  // Tells in-app marketing that the player wants medallions.
  virtual void PurchaseMedallion(bool fromBuyButton, Core::Action<> callback) = 0;
  // Buys one medallion through the store.
  virtual void TriggerPurchaseMedallionFlow(Core::Action<> callback) = 0;
  virtual void CheckLowOnMedallions() = 0;
  // Reads the medallions from the backend, as after a level-up whose medallion was never shown.
  virtual void ReloadMedallions() = 0;

  // The machine's tutorial is to run as soon as the lobby can show it.
  bool IsFTUEPending = false;

  // The reward, and the time on the ball's track at which it is known.
  Core::Event<std::int64_t, float> ResultHit;
  Core::Event<std::int32_t> SetWinningSlotRequested;
  Core::Event<> TurnOffRewardTriggersRequested;
  Core::Event<> LastJackpotWinnerUpdated;
  Core::Event<> DropFinished;
};

}  // namespace Qor::Modules::GildedEngine
