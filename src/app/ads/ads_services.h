// What the lobby asks of the rewarded adverts.
#pragma once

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
};

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
