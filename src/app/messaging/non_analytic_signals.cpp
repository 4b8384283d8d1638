/*
 * Declares to the container the signals for moments in the lobby, in slots and in other features,
 * so that they can travel over the signal bus.
 */
#include "app/messaging/non_analytic_signals.h"

#include "core/container.h"

namespace Qor::Modules::NonAnalyticSignals {

void NonAnalyticSignalsInstaller::InstallBindings(Core::Container& container) {
  // MainLobbyEventTriggerTask fires these three and waits for the promotions to report the
  // matching trigger as processed.
  container.DeclareSignal<MainLobby::MainLobbyEnteredSignal, MainLobby::MainLobbyReachedSignal,
                          MainLobby::MainLobbyReturnedSignal>();
  container.DeclareSignal<Slots::SlotSpinCompletedSignal, Slots::SlotBigWinSignal,
                          Slots::SlotFreeRoundOverSignal, Slots::SlotJackpotWonSignal>();
  container
      .DeclareSignal<Announcements::AnnouncementsClosedSignal, HourlyBonus::HourlyBonusClaimCompleteSignal,
                     GildedEngine::PurchaseMedallionSignal>();
}

}  // namespace Qor::Modules::NonAnalyticSignals
