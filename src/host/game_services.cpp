/*
 * Reduces a game's spin message to what the backend takes: three bet figures and a forced outcome,
 * all read from the message's properties.
 */
#include "host/game_services.h"

#include "weft/families/slots_models.h"

namespace Qor::Modules::Games {

Weft::SDK::slots::Model::SlotsV1SpinRequestModel SpinRequestBody(
    const GameIntegration::SpinRequestMessage& message) {
  namespace Keys = GameIntegration::MessageBus::GameToAppMessages::SpinMessage::SpinMessageProperties;
  const Core::Value& properties = message.properties;
  const Core::Value& forced = properties[Keys::AdditionalArgs];
  // AdditionalArgs passes through only as a map; otherwise forceOutcome is an empty Value.
  return {.betAmount = properties[Keys::BetAmount].TryInt32(),
          .baseBet = properties[Keys::BaseBet].TryInt32(),
          .coinValue = properties[Keys::CoinValue].TryInt32(),
          .forceOutcome = forced.IsMap() ? forced : Core::Value()};
}

}  // namespace Qor::Modules::Games
