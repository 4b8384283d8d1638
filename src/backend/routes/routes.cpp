/*
 * Adds every topic's operations to one router, handing the services to those topics that need them
 * during setup.
 */
#include "backend/routes/routes.h"

namespace Backend {

void AddAllRoutes(Router& router, Services& services) {
  AddLoginRoutes(router);
  AddProfileRoutes(router);
  AddConfigurationRoutes(router);
  AddLegalRoutes(router, services);
  AddTelemetryRoutes(router);
  AddBalanceRoutes(router);
  AddCatalogueRoutes(router);
  AddPromotionRoutes(router);
  AddOrderRoutes(router, services);
  AddProgressionRoutes(router);
  AddGameRoutes(router, services);
  // Must stay ahead of AddSlotRoutes, whose claim route for any gameId would otherwise take video
  // bingo's jackpot claims.
  AddVideoBingoRoutes(router, services);
  AddSlotRoutes(router, services);
  AddBonusRoutes(router, services);
  AddGildedEngineRoutes(router, services);
  AddAdvertRoutes(router, services);
  AddGiftRoutes(router, services);
  AddPrizeSprintRoutes(router, services);
  AddEventRoutes(router, services);
}

}  // namespace Backend
