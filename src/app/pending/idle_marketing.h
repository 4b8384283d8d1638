// Stand-ins for messaging and promotions, which the game does not have.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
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

}  // namespace Qor::Modules::Pending
