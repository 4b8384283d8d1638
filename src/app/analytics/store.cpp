/*
 * Turns shop, link and store purchase signals into analytics rows. A handler first has
 * PurchaseAnalyticsAggregator build the block that describes the product and outcome, then its own
 * SendPurchase joins that block to the player's general, balance, progression and location data
 * and sends it. The begin step stores the product and a start time in PurchaseAnalyticsAggregator,
 * and the later fail, success and cancel steps read them back, so a begin has to come first. The
 * shop also remembers its last trigger and tap area, which later rows repeat.
 */
#include "app/analytics/store.h"

#include "app/deep_links/link_source.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/store/balance_products.h"
#include "plinth/analytics/signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/promotions/promotion.h"
#include "plinth/promotions/promotion_service.h"

namespace Qor::Modules::Analytics {
namespace {

using namespace Plinth::Analytics;

using AnalyticDataUtils::ConcatData;
using Plinth::Purchases::IStoreProduct;

// Multiplies together the factors of the enabled bonus promotions applied to the product. Each
// factor is the value in percent plus one: bonuses of 100 and 200 give factors 2 and 3, so the
// result is 6.
std::int32_t PromotionMultiplier(const IStoreProduct& product,
                                 const Plinth::Promotions::IPromotionService& service) {
  std::int32_t multiplier = 1;
  // Without promotion data the neutral factor 1 is reported, the same value that a missing product
  // gets.
  if (!product.HasPromo() || product.PromoData() == nullptr) return multiplier;
  for (const std::string& id : product.PromoData()->PromotionsApplied) {
    for (const Core::Own<Plinth::Promotions::Promotion>& promotion : service.Promotions()) {
      // A disabled promotion does not end the search, so an enabled one with the same id further
      // on can still match.
      if (!promotion->Enabled || promotion->Id != id) continue;
      // Other action types leave the multiplier as it is, though they still count as the match for
      // this id.
      if (promotion->Action.Type == Plinth::Promotions::ActionType::BONUS)
        multiplier *= promotion->Action.Value / 100 + 1;
      // The first enabled match settles the id, so a second promotion with the same id cannot
      // multiply again.
      break;
    }
  }
  return multiplier;
}

}  // namespace

// Purchases

PurchaseAnalyticsAggregator::PurchaseAnalyticsAggregator(Plinth::Promotions::IPromotionService& promotions,
                                                         GildedEngine::IGildedEngineService& gildedEngine)
    : promotions(promotions), gildedEngine(gildedEngine) {}

// Describes a product without touching the stored state, so it also serves rows for products that
// are merely tapped. A null product gives a block with the single point multiplier = 1.
DataPoints PurchaseAnalyticsAggregator::GetPurchaseDataPoints(const IStoreProduct* product) const {
  DataPoints data = {{"multiplier", product != nullptr ? PromotionMultiplier(*product, promotions) : 1}};
  if (product == nullptr) return data;
  // A product whose price is not known is reported with 0, which goes into both usd_amount and
  // currency_amount.
  const double price = product->Price() != nullptr ? product->Price()->amount : 0;
  Add(data, "usd_amount", price);
  // Coin and medallion amounts exist only on bundles; for another kind of product these keys are
  // left out of the row rather than sent as zero.
  if (const auto* bundle = dynamic_cast<const Purchases::BundleProduct*>(product)) {
    // BalanceAmount is counted in the bundle's own balance type. For tokens it is the coin total
    // and the medallions come from their own getter; for medallions it is the medallion count and
    // the coin total is 0. For a further type neither key is added.
    if (bundle->BalanceType() == "token") {
      Add(data, "coins_total_amount", bundle->BalanceAmount());
      Add(data, "gengine_medallions", bundle->Medallions());
    } else if (bundle->BalanceType() == "medallion") {
      Add(data, "coins_total_amount", std::int64_t{0});
      Add(data, "gengine_medallions", bundle->BalanceAmount());
    }
    // The base amount comes from the original data, not from the balance, and is added for every
    // bundle whatever its balance type; without original data it is 0.
    Add(data, "coins_base_amount",
        bundle->OriginalData() != nullptr ? bundle->OriginalData()->TokensAmount : std::int64_t{0});
  }
  Add(data, "product_id", product->Sku());
  Add(data, "real_currency", "usd");
  Add(data, "currency_amount", price);
  return data;
}

// Opens the timed span that the other outcomes close. It has to run before them, because they take
// the product and the start time from here; a new begin replaces both.
DataPoints PurchaseAnalyticsAggregator::PurchaseBegin(const PurchaseBeginSignal& signal) {
  _lastProduct = signal.Product;
  _loadingTimeSeconds = RealSeconds();
  return GetPurchaseDataPoints(_lastProduct.get());
}

// Repeats the product block of the last begin and adds the error, since the signal itself names no
// product.
DataPoints PurchaseAnalyticsAggregator::PurchaseFail(const PurchaseFailSignal& signal) const {
  DataPoints data = GetPurchaseDataPoints(_lastProduct.get());
  Add(data, "error_code", signal.ErrorCode);
  Add(data, "error_description", signal.ErrorDescription);
  // Elapsed reads the clock at this moment, so load_ms covers the time from the last begin to the
  // building of this row.
  Add(data, "load_ms", Elapsed());
  return data;
}

// For flows whose success signal carries no product: the one stored at the begin is used.
DataPoints PurchaseAnalyticsAggregator::PurchaseSuccess(const PurchaseSuccessSignal& signal) const {
  return PurchaseSuccess(_lastProduct.get(), signal);
}

// Takes the product from the caller, so a purchase can be reported with a product other than the
// stored one. The time is still counted from the last begin.
DataPoints PurchaseAnalyticsAggregator::PurchaseSuccess(const IStoreProduct* product,
                                                        const PurchaseSuccessSignal& signal) const {
  DataPoints data = GetPurchaseDataPoints(product);
  Add(data, "coins_gained", signal.TokensGained);
  // While the machine is locked the row says 0, even if the signal carries gained medallions.
  Add(data, "gengine_gained", gildedEngine.MachineIsUnlocked() ? signal.MedallionsGained : 0);
  Add(data, "transaction_id", signal.TransactionId);
  Add(data, "load_ms", Elapsed());
  return data;
}

DataPoints PurchaseAnalyticsAggregator::PurchaseCancelled() const {
  DataPoints data = GetPurchaseDataPoints(_lastProduct.get());
  Add(data, "load_ms", Elapsed());
  return data;
}

// The shop

ShopAnalyticsAggregator::ShopAnalyticsAggregator(Core::SignalBus& bus,
                                                 GeneralDataAnalyticsAggregator& general,
                                                 Plinth::Analytics::IAnalyticsService& analyticsService,
                                                 PurchaseAnalyticsAggregator& purchases,
                                                 EventsDataAnalyticsAggregator& events)
    : Aggregator(bus, general, analyticsService), purchases(purchases), events(events) {
  // Listen takes the signal type from the handler's parameter. ShopDisplayed and ShopClosed have
  // none, so their signal is named explicitly.
  Listen(&ShopAnalyticsAggregator::ShopTriggered);
  Listen<ShopDisplayedSignal>(&ShopAnalyticsAggregator::ShopDisplayed);
  Listen<ShopClosedSignal>(&ShopAnalyticsAggregator::ShopClosed);
  Listen(&ShopAnalyticsAggregator::ShopElementSelected);
  Listen(&ShopAnalyticsAggregator::ShopPurchaseBegin);
  Listen(&ShopAnalyticsAggregator::ShopPurchaseFail);
  Listen(&ShopAnalyticsAggregator::ShopPurchaseCompleted);
  Listen(&ShopAnalyticsAggregator::ShopPurchaseCancelled);
}

// The trigger is stored before the row is built, because GetShopDataPoints reads it from the
// field. It stays there, so the shop rows that follow carry the same trigger until the next one
// arrives.
void ShopAnalyticsAggregator::ShopTriggered(const ShopTriggeredSignal& signal) {
  _lastTrigger = signal.Trigger;
  _loadingTimeSeconds = RealSeconds();
  Send(StoreEventGroup, "TRIGGER", std::nullopt, GetShopDataPoints());
}

void ShopAnalyticsAggregator::ShopDisplayed() {
  // The clock is read before the data is gathered, so the cost of building the row does not count
  // as loading time.
  const float now = RealSeconds();
  DataPoints data = GetShopDataPoints();
  Add(data, "load_ms", MillisecondsSince(_loadingTimeSeconds, now));
  Send(StoreEventGroup, "ENTER", std::nullopt, std::move(data));
}

void ShopAnalyticsAggregator::ShopClosed() {
  Send(StoreEventGroup, "CLOSE", std::nullopt, GetShopDataPoints());
}

void ShopAnalyticsAggregator::ShopElementSelected(const ShopElementSelectedSignal& signal) {
  // Kept for the purchase rows: their signals do not supply the tap area, and SendPurchase adds
  // this one.
  _lastTapArea = signal.TapArea;
  // The tapped product is described directly and not stored; only a begin changes the product that
  // later outcomes report.
  DataPoints row = this->purchases.GetPurchaseDataPoints(signal.Product.get());
  Add(row, "ui_element", signal.RowNumber);
  Add(row, "timer_left_ms", signal.TimeLeft);
  Add(row, "tap_area", signal.TapArea);
  Send(StoreEventGroup, "BUTTON", "CLICK", ConcatData(GetShopDataPoints(), row));
}

void ShopAnalyticsAggregator::ShopPurchaseBegin(const ShopPurchaseBeginSignal& signal) {
  SendPurchase("BEGIN", this->purchases.PurchaseBegin(signal.PurchaseSignal), signal.TimeLeft);
}

void ShopAnalyticsAggregator::ShopPurchaseFail(const ShopPurchaseFailSignal& signal) {
  SendPurchase("FAIL", this->purchases.PurchaseFail(signal.PurchaseSignal), signal.TimeLeft);
}

void ShopAnalyticsAggregator::ShopPurchaseCompleted(const ShopPurchaseCompletedSignal& signal) {
  SendPurchase("SUCCESS", this->purchases.PurchaseSuccess(signal.PurchaseSignal), signal.TimeLeft);
}

void ShopAnalyticsAggregator::ShopPurchaseCancelled(const ShopPurchaseCancelledSignal& signal) {
  SendPurchase("CANCEL", this->purchases.PurchaseCancelled(), signal.TimeLeft);
}

// Collects the context for every shop row. If one of the blocks throws, the error is logged and
// the row goes out with the trigger alone, so a failure here costs detail but not the event.
DataPoints ShopAnalyticsAggregator::GetShopDataPoints() {
  // Built outside the try block so that the handler below can still return it.
  const DataPoints trigger = {{"trigger", _lastTrigger}};
  try {
    return ConcatData(trigger, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                      general.GetProgressionDatapoints(), general.GetAppLocationDataPoints(),
                      events.GetCurrentEventsData());
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "ShopAnalyticsAggregator.GetShopDataPoints");
    return trigger;
  }
}

// The purchase block comes first, so that a begin's mark is set before the shop's block is read.
void ShopAnalyticsAggregator::SendPurchase(const char* subcode, const DataPoints& purchase,
                                           std::int64_t timeLeft) {
  // The block arrives as a const reference, so the two shop points are added to a copy.
  DataPoints data = purchase;
  Add(data, "timer_left_ms", timeLeft);
  // Empty if no shop element has been selected before the purchase.
  Add(data, "tap_area", _lastTapArea);
  Send(StoreEventGroup, purchases.PurchaseEventCode, subcode, ConcatData(GetShopDataPoints(), data));
}

// Purchases that a link starts

PurchaseCommandAnalyticsAgregator::PurchaseCommandAnalyticsAgregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService, PurchaseAnalyticsAggregator& purchases,
    EventsDataAnalyticsAggregator& events)
    : Aggregator(bus, general, analyticsService), purchases(purchases), events(events) {
  Listen(&PurchaseCommandAnalyticsAgregator::PurchaseBegin);
  Listen(&PurchaseCommandAnalyticsAgregator::PurchaseFail);
  Listen(&PurchaseCommandAnalyticsAgregator::PurchaseComplete);
  Listen(&PurchaseCommandAnalyticsAgregator::PurchaseCancelled);
}

void PurchaseCommandAnalyticsAgregator::PurchaseBegin(const PurchaseCommandBeginSignal& signal) {
  SendPurchase(signal, "BEGIN", this->purchases.PurchaseBegin(signal.PurchaseSignal));
}

void PurchaseCommandAnalyticsAgregator::PurchaseFail(const PurchaseCommandFailSignal& signal) {
  SendPurchase(signal, "FAIL", this->purchases.PurchaseFail(signal.PurchaseSignal));
}

void PurchaseCommandAnalyticsAgregator::PurchaseComplete(const PurchaseCommandCompleteSignal& signal) {
  SendPurchase(signal, "SUCCESS", this->purchases.PurchaseSuccess(signal.PurchaseSignal));
}

void PurchaseCommandAnalyticsAgregator::PurchaseCancelled(const PurchaseCommandCancelledSignal& signal) {
  SendPurchase(signal, "CANCEL", this->purchases.PurchaseCancelled());
}

// Maps the link's source to the event group. Jumbotron and push have groups of their own; any
// other source, including one added to the enum later, is reported as POPUP.
std::string PurchaseCommandAnalyticsAgregator::GetEventGroupString(
    Services::DeepLinks::DeepLinkSource source) {
  using Services::DeepLinks::DeepLinkSource;
  if (source == DeepLinkSource::Jumbotron) return SourceJumbotron;
  if (source == DeepLinkSource::PushNotification) return SourcePush;
  return SourceSwrve;
}

// Works like the shop's block with the campaign id in place of the trigger: if a block throws, the
// campaign id alone is returned, so the row can still be tied to its campaign.
DataPoints PurchaseCommandAnalyticsAgregator::GetSwrveDatapoints(const PurchaseCommandBaseSignal& signal) {
  const DataPoints campaign = {{CampaignId, signal.CampaignId}};
  try {
    return ConcatData(campaign, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                      general.GetProgressionDatapoints(), general.GetAppLocationDataPoints(),
                      events.GetCurrentEventsData());
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "PurchaseCommandAnalyticsAgregator.GetSwrveDatapoints");
    return campaign;
  }
}

// Shared by the four outcomes; the base signal supplies the source, campaign and button. A begin
// from the jumbotron goes out as JUMBOTRON, PURCHASE, BEGIN.
void PurchaseCommandAnalyticsAgregator::SendPurchase(const PurchaseCommandBaseSignal& signal,
                                                     const char* subcode, const DataPoints& purchase) {
  DataPoints data = ConcatData(GetSwrveDatapoints(signal), purchase);
  // Here ui_element is the button's name, whereas the shop's selection row puts the row number
  // under the same key.
  Add(data, "ui_element", signal.ButtonName);
  Send(GetEventGroupString(signal.Source), purchases.PurchaseEventCode, subcode, std::move(data));
}

// Purchases that the store finishes outside any flow

PendingPurchasesAnalyticsAggregator::PendingPurchasesAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService, PurchaseAnalyticsAggregator& purchases)
    : Aggregator(bus, general, analyticsService), purchases(purchases) {
  using namespace Plinth::Analytics;
  Listen(&PendingPurchasesAnalyticsAggregator::PurchaseBegin);
  Listen(&PendingPurchasesAnalyticsAggregator::PurchaseFail);
  Listen(&PendingPurchasesAnalyticsAggregator::PurchaseComplete);
  Listen<PendingPurchaseCancelledSignal>(&PendingPurchasesAnalyticsAggregator::PurchaseCancelled);
}

void PendingPurchasesAnalyticsAggregator::PurchaseBegin(const PendingPurchaseBeginSignal& signal) {
  // The braces wrap the product in the signal type that PurchaseBegin expects, so this flow sets
  // the same stored product and start time as the others.
  SendPurchase("BEGIN", this->purchases.PurchaseBegin({signal.Product}));
}

void PendingPurchasesAnalyticsAggregator::PurchaseFail(const PendingPurchaseFailedSignal& signal) {
  // The values are matched by position: code first, then description.
  SendPurchase("FAIL", this->purchases.PurchaseFail({signal.ErrorCode, signal.ErrorDescription}));
}

void PendingPurchasesAnalyticsAggregator::PurchaseComplete(const PendingPurchaseCompletedSignal& signal) {
  // The product comes from the signal itself and not from the last begin. Only the transaction id
  // is filled in, so the gained tokens and medallions keep the defaults of the signal type.
  SendPurchase("SUCCESS", this->purchases.PurchaseSuccess(signal.Product.get(),
                                                          {.TransactionId = signal.TransactionId}));
}

void PendingPurchasesAnalyticsAggregator::PurchaseCancelled() {
  SendPurchase("CANCEL", this->purchases.PurchaseCancelled());
}

// Leaves out the events data that the shop and link rows carry; this class is given no source for
// it.
DataPoints PendingPurchasesAnalyticsAggregator::GetPendingPurchaseDataPoints() {
  return ConcatData(general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints(), general.GetAppLocationDataPoints());
}

// Purchases of this kind are reported in the STARTUP group, with the same event code and subcodes
// as the other flows.
void PendingPurchasesAnalyticsAggregator::SendPurchase(const char* subcode, const DataPoints& purchase) {
  Send(StartupPurchaseGroup, purchases.PurchaseEventCode, subcode,
       ConcatData(GetPendingPurchaseDataPoints(), purchase));
}

}  // namespace Qor::Modules::Analytics
