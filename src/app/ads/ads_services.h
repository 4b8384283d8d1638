// What the lobby asks of the rewarded adverts.
#pragma once

#include <string>
#include <vector>

#include "app/store/machine_product.h"
#include "core/event.h"

namespace Qor::Modules::Ads {

struct AdsDataModel {
  bool AdsEnabled = false;
  bool RewardVideoEnabled = false;
};

class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual const Ads::AdsDataModel& AdsDataModel() const = 0;
};

}  // namespace Qor::Modules::Ads

namespace Qor::Modules::AdsMedallions {

class IAdsMedallionsService {
 public:
  virtual ~IAdsMedallionsService() = default;
  // A medallion can be earned by watching an advert now.
  virtual bool HasAvailableMedallion() const = 0;
};

}  // namespace Qor::Modules::AdsMedallions

namespace Qor::Modules::AdsTempUnlockSlotMachine {

// Opens a locked machine for a while in return for an advert.
class IAdsTempUnlockSlotMachineService {
 public:
  virtual ~IAdsTempUnlockSlotMachineService() = default;
  virtual bool CanFTUEShow() const = 0;
  virtual void CompleteFTUE() = 0;
  virtual void ShowSublobbyFTUE() = 0;
  virtual bool IsFeatureAvailable() const = 0;
  virtual std::vector<std::string> SlotMachinesSkuWithTempUnlockAbility() const = 0;
  // It is on offer, and the player does not hold it.
  virtual bool CanSlotMachineTempUnlock(const std::string& slotMachineSku) const = 0;
  virtual void ShowAdsTempUnlockPopup(const Rewards::MachinePtr& gameMachineProduct) = 0;

  // Both carry the machine's sku.
  Core::Event<std::string> TempUnlockSlotMachineAvailable;
  Core::Event<std::string> TimeExpired;
};

class IAdsTempUnlockAnalyticsService {
 public:
  virtual ~IAdsTempUnlockAnalyticsService() = default;

  virtual void FireFeatureAvailable() = 0;
};

// The component that shows how long a machine stays open.
class IAdsTempUnlockTimerView {
 public:
  virtual ~IAdsTempUnlockTimerView() = default;

  virtual void SetSku(const std::string& slotMachineSku) = 0;
};

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
