// A stand-in for the marketing messages, which the game does not have.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "app/messaging/messaging_service.h"
#include "core/signal_bus.h"

namespace Qor::Modules::Pending {

// Every request is answered within the call itself, so callers need no special case for the absent
// feature.
class IdleMessagingService final : public Core::Object, public Messaging::IMessagingService {
 public:
  void Setup(const std::string&) override { SetupCompleted.Raise(); }
  // Goes through InvalidateSession, so an abort raises SessionInvalidated as well.
  void AbortSetup() override { InvalidateSession(); }
  void InvalidateSession() override { SessionInvalidated.Raise(); }
  bool IsIamActive() const override { return false; }
  bool IsPushActive() const override { return false; }
  void TriggerInappEvent(const std::string&, const Messaging::InAppPayload&,
                         const Messaging::InAppEventOptions& options) override {
    // The raiser still gets its answer, so a flow that waits for the event can go on.
    options.onComplete(Messaging::InAppCompleteStatus::FeatureDisabled);
  }
};

}  // namespace Qor::Modules::Pending
