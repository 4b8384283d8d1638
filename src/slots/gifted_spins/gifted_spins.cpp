/*
 * Starts a gifted session and counts it down. The init task requests the data, hands the parsed
 * session to the spin service and gives the model its number of spins. After that
 * UpdateGiftedSpinsModel takes off one spin per call, and TriggerGiftSpinCompletion announces the
 * end.
 */
#include "slots/gifted_spins/gifted_spins.h"

#include "host/game_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::GiftedSpins {

GiftedSpinsModel::GiftedSpinsModel(Core::SignalBus& bus, Modules::Games::IGameActivationModel& activation,
                                   IGiftedSpinsService& service)
    : bus(bus), activation(activation), service(service) {
  activation.StateChanged.Add(this, &GiftedSpinsModel::OnGameStateChanged);
}

void GiftedSpinsModel::RequestSpins(std::int32_t spinsRequested) {
  spinsLeft = spinsRequested;
  isAllSpinExecuted = false;
  GiftedSpinsUpdated.Raise();
  bus.Fire(Modules::Games::GiftedSpinStartedSignal{activation.GameId(), spinsRequested});
}

void GiftedSpinsModel::UpdateGiftedSpinsModel() {
  // From 2, the first call leaves 1 and the second leaves 0 and sets the flag. The check keeps a
  // further call from going below zero.
  if (spinsLeft > 0) --spinsLeft;
  if (spinsLeft <= 0) isAllSpinExecuted = true;
  GiftedSpinsUpdated.Raise();
}

void GiftedSpinsModel::TriggerGiftSpinCompletion() {
  if (!isAllSpinExecuted) return;
  OnSpinsCompleted.Raise();
  // Cleared after the event, so listeners still see the flag set, while a later call stops at the
  // check above.
  isAllSpinExecuted = false;
  Plinth::QorLog::LogDebug("**** GIFTED SPIN... completed ****");
}

void GiftedSpinsModel::OnGameStateChanged(Modules::Games::GameActivationState state) {
  if (state != Modules::Games::GameActivationState::NotRequested) return;
  // With spins left, it is the button view that ends the gift.
  if (spinsLeft < 1) service.SetGiftedSpinsEnabled(activation.GameId(), false);
  activation.StateChanged.RemoveAll(this);
}

void GiftedSpinsInitRequestTask::Execute() {
  const auto onReply = [this](const Core::Value& reply) {
    // An empty reply still completes the task, and the model keeps its count.
    if (reply.HasValue()) StartSession(reply);
    Complete();
  };
  service.RequestGiftedSpinData(gameProvider, remoteConfig, bets.CurrentCoinValue(), bets.CurrentBaseBet(),
                                {this, onReply});
}

void GiftedSpinsInitRequestTask::StartSession(const Core::Value& reply) {
  const Core::Value& metaData = reply[Core::EnumName(GiftSlotDataKey::MetaData)];
  const Core::Value& spinData = reply[Core::EnumName(GiftSlotDataKey::SpinData)];
  if (metaData.IsAbsent())
    Plinth::QorLog::LogError("*** GIFT_SPIN  metadata response is not received *****   ");
  if (spinData.IsAbsent())
    return Plinth::QorLog::LogError("*** GIFT_SPIN  spin response is not received *****   ");

  const std::int32_t spinWon = metaData[NO_OF_SPIN_KEY].TryInt32().value_or(0);
  const GameSessionPtr session = parser.Parse(spinData);
  spinService.SetGameSession(session);
  service.PopulateGiftedSpinData(*session, spinWon);
  // Comes last because it raises GiftedSpinsUpdated, whose listeners read the gift's data.
  model.RequestSpins(spinWon);
}

void WaitForGiftedSpinsPopupCloseTask::Wait() {
  bus.Subscribe<Modules::Games::GiftedSpinsPopupClosedSignal>(&run, [this] { Complete(); });
}

}  // namespace Qor::Slots::GiftedSpins
