// Reports visits to the big-prize machine: how it was reached, its drops and prizes, purchases and adverts.
#pragma once

#include "app/ads_medallions/ads_medallions.h"
#include "app/analytics/general.h"
#include "app/analytics/lobby_signals.h"
#include "app/analytics/store.h"
#include "app/gilded_engine/signals.h"
#include "app/users/brightwell_user.h"

namespace Qor::Modules::GildedEngine {
// Declared only, which is enough for a reference; the source file includes the full model.
class IGildedEngineModel;
}

namespace Qor::Modules::Analytics {

// Keeps what one signal tells and later ones lack: when the machine was asked for, from where, by
// what means, and which area was tapped to buy. These fields are overwritten by the next visit or
// purchase and are not cleared when the machine closes.
class GildedEngineAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char GldnEventGroup[] = "GENGINE";
  // The session value in which the unlocked-machine popup leaves the game that the player came from.
  static constexpr char GldnFromWhere[] = "gldn_from_where";

  GildedEngineAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                  Plinth::Analytics::IAnalyticsService& analyticsService,
                                  GildedEngine::IGildedEngineModel& model,
                                  BrightwellUsers::IBrightwellUser& user,
                                  PurchaseAnalyticsAggregator& purchases);

 private:
  // Sets the time, origin and trigger that the events after it rely on.
  void GldnTriggered();
  void GldnEntered(const GldnEnterSignal& signal);
  void GldnConfigured();
  void GldnDropRequested();
  void GldnCollected(const GldnCollectedSignal& signal);
  void GldnClosed();
  void GldnPurchaseBegin(const GldnPurchaseBeginSignal& signal);
  void GldnPurchaseSuccess(const GldnPurchaseSuccessSignal& signal);
  void GldnPurchaseFail(const GldnPurchaseFailSignal& signal);
  void GldnPurchaseCancelled();
  void GldnAdsButtonPressed();
  void GldnAdsPopupClosed();
  void GldnAdsShowButtonPressed();
  void GldnAdsRewarded();
  DataPoints GetGildedEngineDataPoints() const;
  DataPoints GetTierAndGlobalDataPoints() const;
  // The prize data merged with the shared blocks, gathered afresh for each event.
  DataPoints MachineEventData() const;
  void SendMachine(const char* code, std::optional<std::string> subcode, DataPoints data) const;
  // Not const, unlike SendMachine, because it refreshes _fromWhere.
  void SendAdvert(const char* subcode);
  void SendPurchase(const char* subcode, const DataPoints& purchase);
  std::optional<std::string> StoredOrigin() const;

  GildedEngine::IGildedEngineModel& model;
  BrightwellUsers::IBrightwellUser& user;
  PurchaseAnalyticsAggregator& purchases;
  // In seconds, as RealSeconds gives them; 0 until the first trigger.
  float _gldnRequestedTimeStamp = 0;
  // Null before the first trigger, and after an advert event that found no stored origin.
  std::optional<std::string> _fromWhere;
  // Either "gldn_tap" or "popup" once a visit has been triggered.
  std::string _trigger;
  std::optional<std::string> _lastTapArea;
};

}  // namespace Qor::Modules::Analytics
