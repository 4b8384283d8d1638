/*
 * Builds the notification events of the promotions and fires them on the signal bus.
 * SetAnalyticFields stores what is known of one pop-up, Context copies that state, and the show,
 * close and click events are built from the copy, so it has to be called before they are fired.
 * The asset-loaded event needs only the fixed type and service. A key that would be written twice
 * throws while the event is being built, before the bus sees it.
 */
#include "app/promotions/promotion_analytics.h"

#include <stdexcept>

namespace Qor::Modules::Promotions {
namespace {

Plinth::Analytics::DataPoints Notification(const std::string& type, const std::string& service) {
  Plinth::Analytics::DataPoints data;
  data.insert_or_assign("notification_type", type);
  data.insert_or_assign("notification_service", service);
  return data;
}

}  // namespace

PromotionAssetAvailableAnalytic::PromotionAssetAvailableAnalytic(const std::string&, const std::string& type,
                                                                 const std::string& service)
    : AnalyticSignal{"NOTIFICATION", "AVAILABLE", std::nullopt, Notification(type, service)} {}

PromotionAssetLoadedAnalytic::PromotionAssetLoadedAnalytic(const std::string&, const std::string& type,
                                                           const std::string& service)
    : AnalyticSignal{"NOTIFICATION", "ASSETDOWNLOAD", std::nullopt, Notification(type, service)} {}

PromotionAssetSignal::PromotionAssetSignal(std::string code, std::string subcode,
                                           const Core::Value::MemberMap& additionalData)
    : AnalyticSignal{"NOTIFICATION", std::move(code), std::move(subcode), {}} {
  // An additional key such as "trigger" is accepted here and makes AddContext throw when it adds
  // its own.
  for (const auto& [key, value] : additionalData) Add(key, value);
}

// Refuses a key that is already held instead of overwriting it. The exception leaves the
// constructor of the signal and the Fire method that was building it.
void PromotionAssetSignal::Add(const std::string& key, Core::Value value) {
  if (Data.contains(key)) throw std::invalid_argument("The analytic data already holds " + key);
  Data.insert_or_assign(key, std::move(value));
}

// The tier is asked for by the shown event alone. Additional data with a "loyalty_tier" key
// therefore passes for close and click, but throws for show.
void PromotionAssetSignal::AddContext(const PromotionAssetContext& context, bool withLoyaltyTier) {
  Add("ui_element", context.uiElement);
  Add("from_where", context.fromWhere);
  Add("trigger", context.trigger);
  Add("coins_balance", context.coinsBalance);
  if (withLoyaltyTier) Add("loyalty_tier", context.loyaltyTier);
  Add("notification_type", context.notificationType);
  Add("notification_service", context.notificationService);
}

PromotionAssetShownSignal::PromotionAssetShownSignal(const PromotionAssetContext& context)
    : PromotionAssetSignal("INAPP", "SHOW", context.additionalData) {
  AddContext(context, true);
}

PromotionAssetCloseSignal::PromotionAssetCloseSignal(const PromotionAssetContext& context)
    : PromotionAssetSignal("INAPP", "CLOSE", context.additionalData) {
  AddContext(context, false);
}

PromotionAssetClickSignal::PromotionAssetClickSignal(const PromotionAssetContext& context,
                                                     const std::string& buttonId)
    : PromotionAssetSignal("INAPP", "CLICK", context.additionalData) {
  AddContext(context, false);
  // Reserved for clicks only: show and close events accept "button_id" in the additional data.
  Add("button_id", buttonId);
}

void PromotionAssetLoaderAnalytics::SetAnalyticFields(const std::string& feature,
                                                      const std::string& promotion,
                                                      const std::string& trigger,
                                                      const Core::Value::MemberMap& additional) {
  featureName = feature;
  promotionName = promotion;
  triggerName = trigger.empty() ? triggerWeft : trigger;
  additionalAnalyticData = additional;
  // Read once here, not at each event: with 500 tokens now and 200 spent while the pop-up is open,
  // the close event still reports 500.
  currentCoinBalance = balanceModel.GetBalance("token");
}

PromotionAssetContext PromotionAssetLoaderAnalytics::Context() const {
  // Designated initialisers must follow the order in which the struct declares its fields.
  return {.uiElement = featureName,
          .fromWhere = fromWhere,
          .trigger = triggerName,
          .coinsBalance = currentCoinBalance,
          .loyaltyTier = loyaltyTier,
          .notificationType = notificationType,
          .notificationService = notificationService,
          .additionalData = additionalAnalyticData};
}

void PromotionAssetLoaderAnalytics::FireAssetLoadedAnalytic(const std::string& assetName) {
  signalBus.TryFire(PromotionAssetLoadedAnalytic(assetName, notificationType, notificationService));
}

void PromotionAssetLoaderAnalytics::FireShowAnalytic() {
  signalBus.TryFire(PromotionAssetShownSignal(Context()));
}

void PromotionAssetLoaderAnalytics::FireCloseAnalytic() {
  signalBus.TryFire(PromotionAssetCloseSignal(Context()));
}

void PromotionAssetLoaderAnalytics::FireClickAnalytic(const std::string& clickedButtonId) {
  signalBus.TryFire(PromotionAssetClickSignal(Context(), clickedButtonId));
}

}  // namespace Qor::Modules::Promotions
