#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/hud/hud_controller.h"
#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
#include "app/rate_us/rate_us_service.h"
#include "app/sublobby/sublobby_activation.h"
#include "core/signal_bus.h"
#include "support/plinth/account_test.h"

namespace Testing {

// The lobby's services, which only note what is asked of them.
class RecordedLobby final : public Core::Object,
                            public Qor::Modules::Hud::IHudController,
                            public Qor::Modules::RateUs::IRateUsService,
                            public Qor::Modules::Sublobby::ISublobbyActivationModel,
                            public Qor::Modules::Sublobby::ISublobbyActivationService {
 public:
  using Text = const std::string&;
  using HallState = Qor::Modules::Sublobby::SublobbyActivationState;

  void Show() override {}
  void Hide(Core::Action<> onComplete) override { onComplete(); }
  void Minimize() override {}
  bool IsVisible() const override { return true; }
  void SetScreen(Text, Text) override {}
  void SetPreviousScreen() override {}
  void GoBackToLobby() override { calls.emplace_back("back"); }
  void GoBackToDashboard() override {}

  void RequestRateUsPopup() override {}
  void OpenNativeRateUsPopup() override {}
  void RegisterRatePopupShownDate() override {}
  void RegisterRateAppResponse(bool) override {}
  bool CanAskForRating() const override { return canAskForRating; }
  void SetRatingPending() override {}

  std::string SublobbyId() const override { return {}; }
  HallState State() const override { return HallState::NotRequested; }
  bool IsInSublobby() const override { return false; }
  std::vector<std::shared_ptr<Qor::Modules::Sublobby::SublobbyMachineDataModel>> Machines() const override {
    return {};
  }
  void LoadSublobby(Text hall, Text location) override { calls.push_back(hall + " from " + location); }
  bool CanLoadSublobby() const override { return canLoadSublobby; }
  void LoadLastSublobby(Text) override {}
  void UpdateSublobbyActivateState(HallState) override {}
  void RegisterSublobbyInstance(Engine::Node&) override {}
  void DisposeSublobbyInstance() override {}
  void FetchMachines(Core::Action<> callback, Core::Action<>) override { callback(); }

  std::vector<std::string> calls;
  bool canAskForRating = false;
  bool canLoadSublobby = true;
};

// Promotions that have nothing to show: each trigger is answered at once, as not shown.
class UnshownPromotions final : public Core::Object, public Qor::Modules::Promotions::IPromotionEvents {
 public:
  explicit UnshownPromotions(Core::SignalBus& bus) : bus(bus) {}

  void CheckIfTokensLow(std::int64_t) override { Answer(Trigger::Player_Tokens_Low); }
  void CheckIfMedallionsLow(std::int64_t) override { Answer(Trigger::Player_Medallions_Low); }
  void OnOutOfTokens() override { Answer(Trigger::SpinOutOfTokens); }

 private:
  using Trigger = Plinth::Promotions::PromotionTriggers;

  void Answer(Trigger trigger) const {
    bus.Fire(Qor::Modules::Promotions::OnTriggerProcessedSignal{trigger, false});
  }

  Core::SignalBus& bus;
};

// Marketing messages that are switched off: set-up completes at once and every event is answered as disabled.
class SilentMessaging final : public Core::Object, public Qor::Modules::Messaging::IMessagingService {
 public:
  void Setup(const std::string&) override { SetupCompleted.Raise(); }
  void AbortSetup() override { InvalidateSession(); }
  void InvalidateSession() override { SessionInvalidated.Raise(); }
  bool IsActive() const override { return false; }
  bool IsIamActive() const override { return false; }
  bool IsPushActive() const override { return false; }
  void TriggerInappEvent(const std::string&, const Qor::Modules::Messaging::InAppPayload&,
                         const Qor::Modules::Messaging::InAppEventOptions& options) override {
    if (options.onComplete) options.onComplete(Qor::Modules::Messaging::InAppCompleteStatus::FeatureDisabled);
  }
};

// All that the app binds for its games, over the account services and the backend's test machines. The state
// machine knows INIT, and GAME, to which LOAD_GAME leads.
class GameHostTest : public AccountTest {
 protected:
  GameHostTest();

  RecordedLobby& Lobby() { return Get<RecordedLobby>(); }
  Core::SignalBus& Bus() { return container.Signals(); }
  // Signs in, and fetches the list of supported games.
  void EnterLobby();

  // The list grows with each such signal, until the test ends.
  template <class Signal>
  const std::vector<Signal>& Record() {
    const auto signals = std::make_shared<std::vector<Signal>>();
    Bus().Subscribe<Signal>(&owner, [signals](const Signal& signal) { signals->push_back(signal); });
    return *signals;
  }
};

}  // namespace Testing
