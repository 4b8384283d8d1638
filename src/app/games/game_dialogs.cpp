/*
 * Handles what interrupts play: a failed connection, a balance too low to spin, and the message
 * shown on exit. The reconnect dialog repeats the call or leaves the game after a delay, for its
 * hall or for the dashboard. The out-of-tokens command goes from promotion to in-app message to
 * shop, and moves on only when the step before reports that it did not succeed.
 */
#include "app/games/game_dialogs.h"

#include "app/flows/states.h"
#include "core/timer.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Games {
namespace {

constexpr char kDefaultExitMessage[] = "You can stay right here or head back to the casino...";

}  // namespace

using Plinth::QorLog;

void GameReconnectDialogService::ShowReconnectDialog(Core::Action<> reconnectCallback,
                                                     Core::Action<> cancelCallback, const std::string&,
                                                     const std::string&) {
  QorLog::LeaveBreadcrumbTrail();
  // The caller's cancel handler runs before the way back to the lobby begins.
  const auto leave = [this, cancelCallback] {
    cancelCallback();
    ReturnToLobby();
  };
  popups.ShowYesNoDialog(
      "Connection error", "We're having some trouble connecting to our servers. Would you like to retry?",
      "Reconnect", "Lobby", {.yesCallback = std::move(reconnectCallback), .noCallback = {this, leave}});
}

void GameReconnectDialogService::ReturnToLobby() {
  QorLog::LeaveBreadcrumbTrail();
  hud.GoBackToLobby();
  const auto leave = [this] {
    // The machine is looked up after the delay, and a failed fetch still calls LeaveGame, with
    // null, so the player is not kept in the game by a store error.
    configurations.GetCurrentMachineConfig({this, &GameReconnectDialogService::LeaveGame});
  };
  Core::After(backToLobbyTime, {this, leave});
}

void GameReconnectDialogService::LeaveGame(const Rewards::MachinePtr& machine) {
  const std::string hall = machine ? machine->Sublobby() : "";
  // The delay and the fetch give the state time to change, so the hall is loaded only if the game
  // is still on. Otherwise, or without a hall, the dashboard is asked for, provided the
  // orchestrator accepts that trigger now.
  if (!hall.empty() && orchestrator.State() == Brightwell::BrightwellState::GAME) {
    sublobby.LoadSublobby(hall, location.CurrentLocation());
  } else if (orchestrator.CanFire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)) {
    orchestrator.Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
  }
}

void OutOfTokensCommand::Execute() {
  using Signal = Promotions::OnTriggerProcessedSignal;
  // Subscribing comes before OnOutOfTokens, so an answer raised during that call is not missed.
  // The handler owns the command, which keeps it alive while it waits.
  waiting = bus.Subscribe<Signal>(
      &bus, [self = Core::Own(this)](const Signal& signal) { self->OnTriggerProcessed(signal); });
  promotions.OnOutOfTokens();
}

void OutOfTokensCommand::OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal) {
  // Signals for other triggers are passed over and the wait goes on.
  if (signal.trigger != Plinth::Promotions::PromotionTriggers::SpinOutOfTokens) return;
  // One answer is enough. Without the cancel, a later out-of-tokens promotion would reach this
  // command too and could start the fallback twice.
  waiting.Cancel();
  if (!signal.promoWasShown) TriggerMessage();
}

void OutOfTokensCommand::TriggerMessage() {
  using Messaging::InAppTriggerEvents::OutOfTokens;
  try {
    // The callback owns the command, so it outlives the ended subscription until the message
    // reports its result.
    messaging.TriggerInappEvent(OutOfTokens, {},
                                {.onComplete = {Core::Own(this), &OutOfTokensCommand::OnMessageEnded}});
  } catch (const std::exception& error) {
    QorLog::LogError("Exception, MessagingService failed to trigger inapp for trigger: {0}", OutOfTokens);
    QorLog::LogHandledException(error);
    OpenStore();
  }
}

void OutOfTokensCommand::OnMessageEnded(Messaging::InAppCompleteStatus status) {
  if (status != Messaging::InAppCompleteStatus::Success) OpenStore();
}

void OutOfTokensCommand::OpenStore() {
  try {
    shop.OpenShop(OutOfTokensShopTrigger);
  } catch (const std::exception& error) {
    QorLog::LogError("Exception, Store failed to open for {0}", OutOfTokensShopTrigger);
    QorLog::LogHandledException(error);
  }
}

InGameMessage::InGameMessage(Core::SignalBus& bus) {
  bus.Subscribe<GameClosedSignal>(this, [this] { customExitMessage.clear(); });
}

std::string InGameMessage::GetExitMessage() const {
  // An empty custom message means that none is set, so setting an empty string brings the default
  // back.
  return customExitMessage.empty() ? kDefaultExitMessage : customExitMessage;
}

}  // namespace Qor::Modules::Games
