#include "app/jackpots/played_bets.h"

#include "host/jackpots.h"
#include "host/play_signals.h"

namespace Qor::Services::ProgressiveJackpot {

PlayedBets::PlayedBets(Core::SignalBus& bus, Modules::Games::IGameActivationModel& activation) {
  using Modules::Games::BetLevelChangedSignal;
  using Modules::Games::GameActivationState;
  bus.Subscribe<ProgressiveJackpotDefaultBetSignal>(
      this,
      [this](const ProgressiveJackpotDefaultBetSignal& signal) { bets[signal.GameID] = signal.DefaultBet; });
  // A bet changes only in a game that is being played; outside one, the activation names the last.
  bus.Subscribe<BetLevelChangedSignal>(this, [this, &activation](const BetLevelChangedSignal& signal) {
    if (activation.State() != GameActivationState::NotRequested) bets[activation.GameId()] = signal.Totalbet;
  });
}

std::optional<std::int64_t> PlayedBets::LastBetOn(const std::string& gameId) const {
  const auto found = bets.find(gameId);
  if (found == bets.end()) return std::nullopt;
  return found->second;
}

}  // namespace Qor::Services::ProgressiveJackpot
