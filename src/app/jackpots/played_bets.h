#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/object.h"
#include "core/signal_bus.h"
#include "host/game_activation.h"

namespace Qor::Services::ProgressiveJackpot {

// The bet at which the player last played each machine in this run: its opening bet and then each change of
// it. A jackpot shown outside its machine, as on the machine's card in a hall, is worth what it is at that
// bet, which is what the machine's own meter showed; a live jackpot's own bet may be another machine's, since
// every bet change reaches every live jackpot.
class PlayedBets final : public Core::Object {
 public:
  PlayedBets(Core::SignalBus& bus, Modules::Games::IGameActivationModel& activation);

  // Nothing for a machine not played yet.
  std::optional<std::int64_t> LastBetOn(const std::string& gameId) const;

 private:
  std::map<std::string, std::int64_t> bets;
};

}  // namespace Qor::Services::ProgressiveJackpot
