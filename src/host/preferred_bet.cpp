/*
 * Keeps two numbers from the init reply of the present game. The constructor subscribes to both
 * ends of their life: each reply updates them, and the exit signal sets them back to -1.
 */
#include "host/preferred_bet.h"

#include "core/format.h"
#include "core/text.h"
#include "host/game_signals.h"

namespace Qor::Slots::Bets::RoverTag {

RoverTagModel::RoverTagModel(Modules::Games::IGameInitService& initService, Core::SignalBus& bus) {
  initService.OnInitResponseReceived.Add(this, &RoverTagModel::OnInitResponse);
  bus.Subscribe<Modules::Games::GameExitedSignal>(this, &RoverTagModel::Forget);
}

void RoverTagModel::OnInitResponse(const Core::Value& reply) {
  const auto read = [&reply](const char* key) { return Core::TryParseInt64(Core::FormatValue(reply[key])); };
  // A value that does not parse leaves the former one standing: 7 stays 7, and an unknown stays
  // -1.
  roverTagValue = read(ROVER_TAG_ID).value_or(roverTagValue);
  defaultBetMultiplier = read(DEFAULT_BET_MULTIPLIER_ID).value_or(defaultBetMultiplier);
}

void RoverTagModel::Forget() {
  roverTagValue = -1;
  defaultBetMultiplier = -1;
}

}  // namespace Qor::Slots::Bets::RoverTag
