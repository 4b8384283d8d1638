// The promotions' own analytic events of a pop-up, and the context of one pop-up that they are built from.
#pragma once

#include <cstdint>
#include <string>

#include "core/signal_bus.h"
#include "plinth/analytics/analytic_signal.h"
#include "plinth/balance/balance_model.h"

namespace Qor::Modules::Promotions {

// Has the code AVAILABLE and no subcode; its data is the notification type and service.
struct PromotionAssetAvailableAnalytic : Plinth::Analytics::AnalyticSignal {
  PromotionAssetAvailableAnalytic(const std::string& promotionName, const std::string& notificationType,
                                  const std::string& notificationService);
};

// Differs from the available event in its code, ASSETDOWNLOAD; the data has the same two keys.
struct PromotionAssetLoadedAnalytic : Plinth::Analytics::AnalyticSignal {
  PromotionAssetLoadedAnalytic(const std::string& promotionName, const std::string& notificationType,
                               const std::string& notificationService);
};

// What every pop-up event of a promotion carries. Additional data comes first, and may not repeat a key.
struct PromotionAssetContext {
  std::string uiElement;
  std::string fromWhere;
  // Set to "WEFT" by the loader analytics when the caller gave an empty trigger.
  std::string trigger;
  // The balance at the time of SetAnalyticFields, not at the time of the event.
  std::int64_t coinsBalance = 0;
  // Reported by the shown event only.
  std::string loyaltyTier;
  std::string notificationType;
  std::string notificationService;
  // Copied key by key into the event. A key that the event writes itself, such as "ui_element" or
  // "coins_balance", makes the constructor throw std::invalid_argument.
  Core::Value::MemberMap additionalData;
};

// Common part of the show, close and click events, which share the code INAPP and differ in the
// subcode. Derived constructors pass the additional data to this constructor and then call
// AddContext once; a second call would throw on its first key, "ui_element".
struct PromotionAssetSignal : Plinth::Analytics::AnalyticSignal {
 protected:
  PromotionAssetSignal(std::string code, std::string subcode, const Core::Value::MemberMap& additionalData);
  void Add(const std::string& key, Core::Value value);
  void AddContext(const PromotionAssetContext& context, bool withLoyaltyTier);
};

struct PromotionAssetShownSignal : PromotionAssetSignal {
  explicit PromotionAssetShownSignal(const PromotionAssetContext& context);
};

struct PromotionAssetCloseSignal : PromotionAssetSignal {
  explicit PromotionAssetCloseSignal(const PromotionAssetContext& context);
};

// Adds the id of the button after the context.
struct PromotionAssetClickSignal : PromotionAssetSignal {
  PromotionAssetClickSignal(const PromotionAssetContext& context, const std::string& buttonId);
};

class IPromotionAssetLoaderAnalytics {
 public:
  virtual ~IPromotionAssetLoaderAnalytics() = default;

  // Call before the events of each pop-up: the values stay in force until the next call.
  virtual void SetAnalyticFields(const std::string& featureName, const std::string& promotionName,
                                 const std::string& triggerName,
                                 const Core::Value::MemberMap& additional) = 0;
  virtual void FireAssetLoadedAnalytic(const std::string& assetName) = 0;
  virtual void FireShowAnalytic() = 0;
  virtual void FireCloseAnalytic() = 0;
  virtual void FireClickAnalytic(const std::string& clickedButtonId) = 0;
};

class PromotionAssetLoaderAnalytics final : public Core::Object, public IPromotionAssetLoaderAnalytics {
 public:
  static constexpr char triggerWeft[] = "WEFT";
  static constexpr char notificationType[] = "popup";
  static constexpr char notificationService[] = "promotion";

  PromotionAssetLoaderAnalytics(Core::SignalBus& signalBus, Plinth::Balance::IBalanceModel& balanceModel)
      : signalBus(signalBus), balanceModel(balanceModel) {}

  void SetAnalyticFields(const std::string& featureName, const std::string& promotionName,
                         const std::string& triggerName, const Core::Value::MemberMap& additional) override;
  void FireAssetLoadedAnalytic(const std::string& assetName) override;
  void FireShowAnalytic() override;
  void FireCloseAnalytic() override;
  void FireClickAnalytic(const std::string& clickedButtonId) override;

 private:
  PromotionAssetContext Context() const;

  // Both references are kept, not owned, so the bus and the balance model must outlive this
  // object.
  Core::SignalBus& signalBus;
  Plinth::Balance::IBalanceModel& balanceModel;
  // Goes out as "ui_element".
  std::string featureName;
  std::string fromWhere;
  std::string loyaltyTier;
  std::string triggerName;
  std::string promotionName;
  std::int64_t currentCoinBalance = 0;
  Core::Value::MemberMap additionalAnalyticData;
};

}  // namespace Qor::Modules::Promotions
