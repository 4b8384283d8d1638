// Reports visits to the big-prize machine: how it was reached, its drops and prizes, purchases and adverts.
#pragma once

#include "app/analytics/general.h"
#include "app/analytics/store.h"

namespace Qor::Modules::GildedEngine {
class IGildedEngineModel;
}
namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}

namespace Qor::Modules::Analytics {

class GildedEngineAnalyticsAggregator final : public Aggregator {
 public:
  GildedEngineAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                  Plinth::Analytics::IAnalyticsService& analyticsService,
                                  GildedEngine::IGildedEngineModel& model,
                                  BrightwellUsers::IBrightwellUser& user,
                                  PurchaseAnalyticsAggregator& purchases);

 private:
  DataPoints GetGildedEngineDataPoints() const;
  DataPoints GetTierAndGlobalDataPoints() const;
  DataPoints MachineEventData() const;
  void SendMachine(const char* code, std::optional<std::string> subcode, DataPoints data) const;
  void SendAdvert(const char* subcode);
  void SendPurchase(const char* subcode, const DataPoints& purchase);
  std::optional<std::string> StoredOrigin() const;

  GildedEngine::IGildedEngineModel& model;
  BrightwellUsers::IBrightwellUser& user;
  PurchaseAnalyticsAggregator& purchases;
  float _gldnRequestedTimeStamp = 0;
  std::optional<std::string> _fromWhere;
  std::string _trigger;
  std::optional<std::string> _lastTapArea;
};

}  // namespace Qor::Modules::Analytics
