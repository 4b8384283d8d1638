/*
 * Keeps the count of automatic spins and tells analytics and listeners how a run starts, runs out
 * or is cancelled. A request sets the count, each started spin lowers it, and a cancel or leaving
 * the game clears it. The file also hands a running session's bet to the bet model and binds the
 * autoplay and fastplay models.
 */
#include "slots/autoplay/autoplay.h"

#include "core/numbers.h"
#include "host/play_signals.h"
#include "slots/autoplay/fastplay.h"

namespace Qor::Slots::GameFeatures {
namespace Autoplay {

AutoSpinModel::AutoSpinModel(Modules::Games::PublishAutoSpinsStartedEvent startedDelegate,
                             Modules::Games::PublishAutoSpinsDepletedEvent depletedDelegate,
                             Modules::Games::PublishAutoSpinsCancelledEvent cancelledDelegate,
                             Core::SignalBus& signals)
    : AutoSpinsStartedAnalyticsDelegate(startedDelegate),
      AutoSpinsDepletedAnalyticsDelegate(depletedDelegate),
      AutoSpinsCancelledAnalyticsDelegate(cancelledDelegate) {
  // A run ends when the player leaves, so that no spin is placed while the machine is on its way out.
  signals.Declare<Modules::Games::LeavingGameSignal>();
  signals.Subscribe<Modules::Games::LeavingGameSignal>(this, &AutoSpinModel::CancelAutoSpins);
}

void AutoSpinModel::RequestAutoSpins(int spinsRequested) {
  spinsInitiallyRequested = spinsRequested;
  spinsLeft = spinsRequested;
  AutoSpinsStartedAnalyticsDelegate(spinsRequested);
  AutoSpinsUpdated.Raise();
}

void AutoSpinModel::SpinStarted() {
  // The last spin counts as used when it starts: a run of 3 goes 2, 1, 0, and the third start
  // reports 3 as depleted. From then on IsAutoSpins is false, so a later cancel reports nothing.
  if (spinsLeft > 0 && --spinsLeft == 0) AutoSpinsDepletedAnalyticsDelegate(spinsInitiallyRequested);
  AutoSpinsUpdated.Raise();
}

void AutoSpinModel::CancelAutoSpins() {
  if (!IsAutoSpins()) return;
  // Reported before the counts are cleared: with 10 requested and 4 left it sends 6, the spins
  // already started.
  AutoSpinsCancelledAnalyticsDelegate(spinsInitiallyRequested - spinsLeft);
  spinsInitiallyRequested = 0;
  spinsLeft = 0;
  AutoSpinsUpdated.Raise();
  // Raised last, so that listeners find the run already over.
  AutoSpinsCancelled.Raise();
}

void GiftSpinSetIncomingBet::Execute() {
  // Without a service or a current session the bet stays as it is, and the task still completes.
  if (const GameSessionPtr session =
          spinService != nullptr ? spinService->GetCurrentGameSession() : nullptr) {
    betModel.SetCurrentBaseBet(Core::Saturate<std::int32_t>(session->BaseBet));
    betModel.SetCurrentCoinValue(session->CoinValue);
  }
  Complete();
}

}  // namespace Autoplay

void GameFeaturesInstaller::InstallAutoplay(Core::Container& container) {
  container.Bind<Autoplay::AutoSpinModel>().As<IAutoSpinModel>();
}

void GameFeaturesInstaller::InstallFastplay(Core::Container& container) {
  container.Bind<Fastplay::FastplayModel>().As<IFastplayModel>();
  container.Bind<IsFastplayCondition>();
}

}  // namespace Qor::Slots::GameFeatures
