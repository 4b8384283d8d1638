// What the app tells the player while a game is running.
#pragma once

#include <string>
#include <utility>

#include "app/analytics/location_util.h"
#include "app/games/game_configuration.h"
#include "app/hud/hud_controller.h"
#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_events.h"
#include "app/shop/shop_service.h"
#include "core/signal_bus.h"
#include "host/game_services.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Modules::Games {

// Offers to repeat a failed call, or to leave the game for its hall or the lobby.
class GameReconnectDialogService final : public Core::Object, public IGameReconnectDialogService {
 public:
  GameReconnectDialogService(float backToLobbyTime, Plinth::ScreenManagement::IPopupService& popups,
                             Analytics::LocationUtil& location,
                             Plinth::Orchestration::AppOrchestrator& orchestrator, Hud::IHudController& hud,
                             GameConfigurationHelper& configurations,
                             Sublobby::ISublobbyActivationService& sublobby)
      : backToLobbyTime(backToLobbyTime),
        popups(popups),
        location(location),
        orchestrator(orchestrator),
        hud(hud),
        configurations(configurations),
        sublobby(sublobby) {}

  void ShowReconnectDialog(Core::Action<> reconnectCallback, Core::Action<> cancelCallback,
                           const std::string& weftResponse, const std::string& message) override;

 private:
  void ReturnToLobby() override;
  void LeaveGame(const Rewards::MachinePtr& machine);

  float backToLobbyTime;
  Plinth::ScreenManagement::IPopupService& popups;
  Analytics::LocationUtil& location;
  Plinth::Orchestration::AppOrchestrator& orchestrator;
  Hud::IHudController& hud;
  GameConfigurationHelper& configurations;
  Sublobby::ISublobbyActivationService& sublobby;
};

// Answers a spin that the player cannot pay for with a promotion, else a marketing message, else the shop.
// It keeps itself alive until one of them has shown.
class OutOfTokensCommand final : public Core::Object {
 public:
  static constexpr char OutOfTokensShopTrigger[] = "OutOfTokens";

  OutOfTokensCommand(Messaging::IMessagingService& messaging, Core::SignalBus& bus, Shop::IShopService& shop,
                     Promotions::IPromotionEvents& promotions)
      : messaging(messaging), bus(bus), shop(shop), promotions(promotions) {}

  void Execute();

 private:
  void OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal);
  void TriggerMessage();
  void OnMessageEnded(Messaging::InAppCompleteStatus status);
  void OpenStore();

  Messaging::IMessagingService& messaging;
  Core::SignalBus& bus;
  Shop::IShopService& shop;
  Promotions::IPromotionEvents& promotions;
  Core::Handle waiting;
};

// Forgets a game's own exit message when the game closes.
class InGameMessage final : public Core::Object, public IInGameMessage {
 public:
  explicit InGameMessage(Core::SignalBus& bus);

  std::string GetExitMessage() const override;
  bool HasCustomExitMessage() const override { return !customExitMessage.empty(); }
  void SetCustomExitMessage(std::string exitMessage) override { customExitMessage = std::move(exitMessage); }
  std::string CustomGameExitScreen() const override { return customExitScreen; }
  void SetCustomGameExitScreen(std::string screen) override { customExitScreen = std::move(screen); }

 private:
  std::string customExitMessage;
  std::string customExitScreen;
};

}  // namespace Qor::Modules::Games
