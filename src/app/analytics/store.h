// Reports the shop, the purchases that it, a link or the store itself starts, and their outcomes.
#pragma once

#include "app/analytics/events_data.h"
#include "app/analytics/general.h"
#include "app/analytics/lobby_signals.h"
#include "app/shop/shop_signals.h"

namespace Plinth::Promotions {
// Used here only by reference, so the promotion headers are needed just in the source file.
class IPromotionService;
}
namespace Qor::Modules::GildedEngine {
class IGildedEngineService;
}

namespace Qor::Modules::Analytics {

// Builds the purchase block of a product and times a purchase. It keeps one product and one start for every
// purchase flow, and listens to nothing.
class PurchaseAnalyticsAggregator final : public Core::Object {
 public:
  // Both services are kept by reference and have to outlive this object. Promotions are looked up
  // again for each block, so the multiplier reflects their state at that moment.
  PurchaseAnalyticsAggregator(Plinth::Promotions::IPromotionService& promotions,
                              GildedEngine::IGildedEngineService& gildedEngine);

  // The one method that changes state; the const ones read what it stored.
  DataPoints PurchaseBegin(const PurchaseBeginSignal& signal);
  // Accepts null and does not keep the pointer.
  DataPoints GetPurchaseDataPoints(const Plinth::Purchases::IStoreProduct* product) const;
  DataPoints PurchaseFail(const PurchaseFailSignal& signal) const;
  DataPoints PurchaseSuccess(const PurchaseSuccessSignal& signal) const;
  DataPoints PurchaseSuccess(const Plinth::Purchases::IStoreProduct* product,
                             const PurchaseSuccessSignal& signal) const;
  DataPoints PurchaseCancelled() const;

  // The aggregators that send purchase rows read their event code from here, so a change renames
  // the event in every flow that uses this object.
  std::string PurchaseEventCode = "PURCHASE";

 private:
  // Milliseconds since the last begin, computed anew on each call.
  std::int32_t Elapsed() const { return MillisecondsSince(_loadingTimeSeconds, RealSeconds()); }

  Plinth::Promotions::IPromotionService& promotions;
  GildedEngine::IGildedEngineService& gildedEngine;
  // Holds on to the product after the begin signal is gone, so that a later failure or
  // cancellation can still describe it.
  Plinth::Purchases::ProductPtr _lastProduct;
  // A RealSeconds reading in seconds, 0 until the first begin.
  float _loadingTimeSeconds = 0;
};

// Follows one visit to the shop from trigger to close. The trigger, its time and the tap area are
// carried from signal to signal, so rows depend on what was reported before them.
class ShopAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char StoreEventGroup[] = "STORE";

  ShopAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                          Plinth::Analytics::IAnalyticsService& analyticsService,
                          PurchaseAnalyticsAggregator& purchases, EventsDataAnalyticsAggregator& events);

 private:
  void ShopTriggered(const ShopTriggeredSignal& signal);
  void ShopDisplayed();
  void ShopClosed();
  void ShopElementSelected(const ShopElementSelectedSignal& signal);
  void ShopPurchaseBegin(const ShopPurchaseBeginSignal& signal);
  void ShopPurchaseFail(const ShopPurchaseFailSignal& signal);
  void ShopPurchaseCompleted(const ShopPurchaseCompletedSignal& signal);
  void ShopPurchaseCancelled(const ShopPurchaseCancelledSignal& signal);
  // timeLeft becomes timer_left_ms, so it is expected in milliseconds.
  void SendPurchase(const char* subcode, const DataPoints& purchase, std::int64_t timeLeft);
  DataPoints GetShopDataPoints();

  // Held by reference: the stored purchase is shared with whichever other aggregators are given
  // the same object.
  PurchaseAnalyticsAggregator& purchases;
  EventsDataAnalyticsAggregator& events;
  std::string _lastTrigger;
  // Marks the shop's trigger and times its opening. The purchase mark is a separate field in
  // PurchaseAnalyticsAggregator, so a purchase does not disturb it.
  float _loadingTimeSeconds = 0;
  std::string _lastTapArea;
};

// Reports purchases started by a link. It keeps no state of its own: source, campaign and button
// arrive with every signal, and the product and timing live in purchases.
class PurchaseCommandAnalyticsAgregator final : public Aggregator {
 public:
  // Also the fallback group for sources without an entry of their own.
  static constexpr char SourceSwrve[] = "POPUP";
  static constexpr char SourceJumbotron[] = "JUMBOTRON";
  static constexpr char SourcePush[] = "PUSHNOTIFICATION";
  static constexpr char CampaignId[] = "popup_id";

  PurchaseCommandAnalyticsAgregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                    Plinth::Analytics::IAnalyticsService& analyticsService,
                                    PurchaseAnalyticsAggregator& purchases,
                                    EventsDataAnalyticsAggregator& events);

  // Static and free of state, so the mapping can be used without an aggregator.
  static std::string GetEventGroupString(Services::DeepLinks::DeepLinkSource source);

 private:
  void PurchaseBegin(const PurchaseCommandBeginSignal& signal);
  void PurchaseFail(const PurchaseCommandFailSignal& signal);
  void PurchaseComplete(const PurchaseCommandCompleteSignal& signal);
  void PurchaseCancelled(const PurchaseCommandCancelledSignal& signal);
  void SendPurchase(const PurchaseCommandBaseSignal& signal, const char* subcode, const DataPoints& purchase);
  DataPoints GetSwrveDatapoints(const PurchaseCommandBaseSignal& signal);

  PurchaseAnalyticsAggregator& purchases;
  EventsDataAnalyticsAggregator& events;
};

// Gives purchases outside the shop and link flows the same four outcomes, with no trigger,
// campaign or button attached.
class PendingPurchasesAnalyticsAggregator final : public Aggregator {
 public:
  // The same text as StartupAnalyticsAggregator::StartupEventGroup, so these rows share a group
  // with the startup steps.
  static constexpr char StartupPurchaseGroup[] = "STARTUP";

  PendingPurchasesAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                      Plinth::Analytics::IAnalyticsService& analyticsService,
                                      PurchaseAnalyticsAggregator& purchases);

 private:
  void PurchaseBegin(const Plinth::Analytics::PendingPurchaseBeginSignal& signal);
  void PurchaseFail(const Plinth::Analytics::PendingPurchaseFailedSignal& signal);
  void PurchaseComplete(const Plinth::Analytics::PendingPurchaseCompletedSignal& signal);
  void PurchaseCancelled();
  void SendPurchase(const char* subcode, const DataPoints& purchase);
  DataPoints GetPendingPurchaseDataPoints();

  PurchaseAnalyticsAggregator& purchases;
};

}  // namespace Qor::Modules::Analytics
