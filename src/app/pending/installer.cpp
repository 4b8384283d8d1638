#include "app/pending/installer.h"

#include "app/messaging/non_analytic_signals.h"
#include "app/pending/idle_lobby_features.h"
#include "app/pending/idle_marketing.h"

namespace Qor::Modules::Pending {
namespace {

void BindIdleMarketing(Core::Container& container) {
  namespace Moments = NonAnalyticSignals;
  container.Bind<IdleMessagingService>().As<Messaging::IMessagingService>();
  container
      .DeclareSignal<Moments::MainLobby::MainLobbyEnteredSignal, Moments::MainLobby::MainLobbyReachedSignal,
                     Moments::MainLobby::MainLobbyReturnedSignal>();
  container.DeclareSignal<Moments::Slots::SlotSpinCompletedSignal, Moments::Slots::SlotBigWinSignal,
                          Moments::Slots::SlotFreeRoundOverSignal, Moments::Slots::SlotJackpotWonSignal>();
  container.DeclareSignal<Moments::Announcements::AnnouncementsClosedSignal,
                          Moments::HourlyBonus::HourlyBonusClaimCompleteSignal,
                          Moments::GildedEngine::PurchaseMedallionSignal>();
}

void BindIdleLobbyFeatures(Core::Container& container) {
  container.Bind<IdlePrizeSprintService>().As<PrizeSprint::IPrizeSprintService>();
}

}  // namespace

void PendingModulesInstaller::InstallBindings(Core::Container& container) {
  BindIdleMarketing(container);
  BindIdleLobbyFeatures(container);
}

}  // namespace Qor::Modules::Pending
