#pragma once

#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/medallions.h"

namespace Qor::Modules::GildedEngine {

// A big-prize machine that is switched off: locked, and with nothing to drop or claim. Tests derive from it.
class IdleGildedEngineService : public Core::Object, public IGildedEngineService {
 public:
  std::string FeatureName() const override { return {}; }
  bool IsActive() const override { return false; }

  bool UserCanDrop() const override { return false; }
  bool DropInProgress() const override { return false; }
  std::int64_t NumberOfTriesLeft() const override { return 0; }
  std::string JackpotName() const override { return {}; }
  std::int64_t JackpotValue() const override { return 0; }
  bool JackpotIsEnabled() const override { return false; }
  std::string MachineSku() const override { return {}; }
  bool MachineIsInInventory() const override { return false; }
  bool MachineIsUnlocked() const override { return false; }
  bool IsFTUECompleted() const override { return false; }

  void InitGildedEngine(Core::Action<> successCallback) override { successCallback(); }
  void SetWhirlboxPlayback(WhirlboxPlayback*) override {}
  void SetWinningSlot(std::int32_t) override {}
  void TurnOffRewardTriggers() override {}
  void EndJackpotCelebration() override {}
  void AttemptDropBall(Core::Action<std::int32_t>, Core::Action<> errorCallback) override { errorCallback(); }
  void ClaimReward(std::int64_t, bool, Engine::Vec2) override {}
  void ClaimReward(Engine::Vec2) override {}
  void ClaimLevelUpReward(Core::Action<> onSuccess) override { onSuccess(); }
  void AddHostMedallions(std::int64_t, bool, Core::Action<> onCompleted) override { onCompleted(); }
  void PurchaseMedallion(bool, Core::Action<> callback) override { callback(); }
  void TriggerPurchaseMedallionFlow(Core::Action<> callback) override { callback(); }
  void CheckLowOnMedallions() override {}
  void ReloadMedallions() override {}
};

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::FreeMedallions {

// Offers none.
class IdleFreeMedallions : public Core::Object, public IFreeMedallionsService {
 public:
  bool AnyFreeMedallionAvailable(std::string&) const override { return false; }
  void ShowNotification(bool, const std::string&) override {}
  void RemoveNotification() override {}
  bool HasFreeMedallion(const std::string&) const override { return false; }
  void ConsumeMedallion(const std::string&, Core::Action<std::int64_t, std::int32_t>,
                        Core::Action<> onError) override {
    onError();
  }
};

}  // namespace Qor::Modules::FreeMedallions
