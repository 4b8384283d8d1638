// The lobby's other features as they are when switched off.
#pragma once

#include "app/ads/ads_services.h"
#include "app/events/events_service.h"
#include "app/gilded_engine/medallions.h"
#include "app/prize_sprint/prize_sprint_service.h"

namespace Qor::Modules::Pending {

class IdleAds : public Core::Object,
                public AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService,
                public AdsTempUnlockSlotMachine::IAdsTempUnlockAnalyticsService {
 public:
  bool CanFTUEShow() const override { return false; }
  void CompleteFTUE() override {}
  void ShowSublobbyFTUE() override {}
  bool IsFeatureAvailable() const override { return false; }
  std::vector<std::string> SlotMachinesSkuWithTempUnlockAbility() const override { return {}; }
  bool CanSlotMachineTempUnlock(const std::string&) const override { return false; }
  void ShowAdsTempUnlockPopup(const Rewards::MachinePtr&) override {}
  void FetchDataModel() override {}
  void FireFeatureAvailable() override {}
};

class IdleEventsService : public Core::Object, public Events::IEventsService {
 public:
  bool CanFTUEShow() const override { return false; }
  void ShowLobbyFTUE(Core::Action<> close) override { close(); }
  void ShowGameFTUE() override {}
};

class IdlePrizeSprintService : public Core::Object, public PrizeSprint::IPrizeSprintService {
 public:
  void CreateNewWidget(Core::Action<> callback) override { callback(); }
};

}  // namespace Qor::Modules::Pending
