#include "slots/autoplay/autoplay.h"

#include "core/numbers.h"
#include "slots/autoplay/fastplay.h"

namespace Qor::Slots::GameFeatures {
namespace Autoplay {

void AutoSpinModel::RequestAutoSpins(int spinsRequested) {
  spinsInitiallyRequested = spinsRequested;
  spinsLeft = spinsRequested;
  publishStarted(spinsRequested);
  AutoSpinsUpdated.Raise();
}

void AutoSpinModel::SpinStarted() {
  if (spinsLeft > 0 && --spinsLeft == 0) publishDepleted(spinsInitiallyRequested);
  AutoSpinsUpdated.Raise();
}

void AutoSpinModel::CancelAutoSpins() {
  if (!IsAutoSpins()) return;
  publishCancelled(spinsInitiallyRequested - spinsLeft);
  spinsInitiallyRequested = 0;
  spinsLeft = 0;
  AutoSpinsUpdated.Raise();
  AutoSpinsCancelled.Raise();
}

void GiftSpinSetIncomingBet::Execute() {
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
