// What the app does about a purchase, wherever it was made.
#pragma once

#include <string>

#include "app/gilded_engine/gilded_engine_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/purchases/setup_task.h"

namespace Qor::Modules::Purchases {

// Credits the medallions that come with a bundle, if the player has unlocked the machine that takes them.
class BundleMedallionAssigner final : public Core::Object {
 public:
  BundleMedallionAssigner(std::string adjustmentSource, Plinth::Purchases::IPurchaseService& purchaseService,
                          Plinth::Balance::IBalanceService& balanceService,
                          GildedEngine::IGildedEngineService& gildedEngine);

 private:
  void OnPurchaseStatus(const Plinth::Purchases::PurchaseStatusInfo& info);

  std::string adjustmentSource;
  Plinth::Balance::IBalanceService& balanceService;
  GildedEngine::IGildedEngineService& gildedEngine;
};

// Reports the purchases that finish outside the shop, and fetches the tokens that they bring.
class BrightwellSetupPurchaseServiceTask final : public Plinth::Purchases::SetupPurchaseServiceTask {
 public:
  BrightwellSetupPurchaseServiceTask(Plinth::Purchases::IPurchaseService& purchaseService,
                                     Plinth::Balance::IBalanceService& balanceService)
      : SetupPurchaseServiceTask(purchaseService), balanceService(balanceService) {}

 private:
  void DefaultPendingPurchaseCallback(const Plinth::Purchases::PurchaseStatusInfo& info) override;

  Plinth::Balance::IBalanceService& balanceService;
};

}  // namespace Qor::Modules::Purchases
