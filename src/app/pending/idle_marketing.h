// Stand-ins for messaging, promotions and the shop, which the game does not have.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
#include "app/shop/shop_service.h"
#include "core/signal_bus.h"

namespace Qor::Modules::Pending {

class IdleMessagingService final : public Core::Object, public Messaging::IMessagingService {
 public:
  void Setup(const std::string&) override { SetupCompleted.Raise(); }
  void AbortSetup() override { InvalidateSession(); }
  void InvalidateSession() override { SessionInvalidated.Raise(); }
  bool IsIamActive() const override { return false; }
  bool IsPushActive() const override { return false; }
  void TriggerInappEvent(const std::string&, const Messaging::InAppPayload&,
                         const Messaging::InAppEventOptions& options) override {
    options.onComplete(Messaging::InAppCompleteStatus::FeatureDisabled);
  }
};

// Answers every trigger at once, with nothing shown.
class IdlePromotionEvents final : public Core::Object, public Promotions::IPromotionEvents {
 public:
  explicit IdlePromotionEvents(Core::SignalBus& bus) : bus(bus) {}

  void CheckIfTokensLow(std::int64_t) override { Answer(Trigger::Player_Tokens_Low); }
  void CheckIfMedallionsLow(std::int64_t) override { Answer(Trigger::Player_Medallions_Low); }
  void OnOutOfTokens() override { Answer(Trigger::SpinOutOfTokens); }

 private:
  using Trigger = Plinth::Promotions::PromotionTriggers;

  void Answer(Trigger trigger) const { bus.Fire(Promotions::OnTriggerProcessedSignal{trigger, false}); }

  Core::SignalBus& bus;
};

// Closes without having shown.
class IdleShopService final : public Core::Object, public Shop::IShopService {
 public:
  void OpenShop(const std::string&, const std::string&, Core::Action<>, std::any,
                Shop::ShopPopupParams popupParams) override {
    popupParams.OnPopupClose();
  }
  void CloseShop() override { CloseShopEvent.Raise(); }
};

}  // namespace Qor::Modules::Pending
