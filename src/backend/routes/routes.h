// The operations, one file for each topic. A topic that has tables of its own defines them when it is added.
#pragma once

#include <string>
#include <vector>

#include "backend/router.h"

namespace Backend {

void AddAllRoutes(Router& router, Services& services);

void AddLoginRoutes(Router& router);
void AddProfileRoutes(Router& router);
void AddConfigurationRoutes(Router& router);
void AddLegalRoutes(Router& router, Services& services);
void AddTelemetryRoutes(Router& router);
void AddBalanceRoutes(Router& router);
void AddCatalogueRoutes(Router& router);
void AddPromotionRoutes(Router& router);
// The product as the store's sales that run now change it: the balance it credits, raised by each sale that
// lists it, with what it was before.
Product OnSale(const Services& services, Product product);
void AddOrderRoutes(Router& router, Services& services);
void AddProgressionRoutes(Router& router);
void AddGameRoutes(Router& router, Services& services);
void AddSlotRoutes(Router& router, Services& services);
void AddBonusRoutes(Router& router, Services& services);
void AddVideoBingoRoutes(Router& router, Services& services);
void AddGildedEngineRoutes(Router& router, Services& services);

// Restores the user's broken streak of that calendar, so that its next day can be claimed at once. Refuses
// with 409 when the streak is not broken.
void ResumeCalendar(Services& services, const std::string& userId, const std::string& key);
void AddAdvertRoutes(Router& router, Services& services);
void AddGiftRoutes(Router& router, Services& services);
void AddPrizeSprintRoutes(Router& router, Services& services);
void AddEventRoutes(Router& router, Services& services);

// The records of those keys that the feature configuration has.
Core::Value ConfigurationRecords(const Services& services, const Core::Value::ItemList& keys);
// The user's id and profile, as replies carry them.
Core::Value ProfileRecord(const Services& services, const std::string& userId);
// A stored profile as replies carry it. The social network's picture lies on this backend's content network,
// whose address the stored profile cannot know.
Core::Value SentProfile(const Services& services, Core::Value profile);

}  // namespace Backend
