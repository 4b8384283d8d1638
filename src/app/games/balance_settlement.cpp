#include "app/games/balance_settlement.h"

#include <algorithm>
#include <utility>

#include "core/timer.h"
#include "host/game_signals.h"

namespace Qor::Modules::Games {

BalanceSettlement::BalanceSettlement(IGameActivationModel& games, Plinth::Balance::IBalanceModel& model,
                                     Plinth::Balance::IBalanceService& balances,
                                     Plinth::Authentication::IAuthenticationService& authentication,
                                     Core::SignalBus& bus)
    : model(model), balances(balances), authentication(authentication) {
  games.StateChanged.Add(this, &BalanceSettlement::OnGameStateChanged);
  bus.Subscribe<GameIdleSignal>(this, &BalanceSettlement::OnGameIdle);
  model.BalanceSet.Add(this, &BalanceSettlement::OnBalanceSet);
}

void BalanceSettlement::OnSpinSent() {
  ++spinsOfPlayingGame;
  isPlaying = true;
  settling.Cancel();
}

void BalanceSettlement::OnSpinAnswered(bool byPlayingGame) {
  std::int32_t* count = byPlayingGame ? &spinsOfPlayingGame : &spinsOfGamesGone;
  // The game may have gone between the reply and the news that it left.
  if (*count == 0) count = byPlayingGame ? &spinsOfGamesGone : &spinsOfPlayingGame;
  *count = std::max(*count - 1, 0);
  SettleWhenAtRest(0);
}

void BalanceSettlement::OnGameStateChanged(GameActivationState state) {
  if (state != GameActivationState::NotRequested) return;
  // What the game had taken and not yet given back is the backend's to tell.
  if (!IsAtRest()) isDue = true;
  spinsOfGamesGone += std::exchange(spinsOfPlayingGame, 0);
  isPlaying = false;
  SettleWhenAtRest(0);
}

void BalanceSettlement::OnGameIdle() {
  // A flow that spins on by itself has sent its next spin by the time it says it is idle.
  if (spinsOfPlayingGame > 0) return;
  isPlaying = false;
  SettleWhenAtRest(RestSeconds);
}

void BalanceSettlement::OnBalanceSet(const std::string& balanceId) {
  if (balanceId == model.DefaultBalanceId() && !IsAtRest()) isDue = true;
}

void BalanceSettlement::SettleWhenAtRest(double afterSeconds) {
  if (!isDue || !IsAtRest()) return;
  const auto settle = [this] {
    if (!isDue || !IsAtRest()) return;
    isDue = false;
    // Without a session nobody is playing; a failure keeps the device's balance until the next load.
    if (!authentication.CurrentSession().IsValid) return;
    balances.LoadBalanceAsync("", {}, {this, [] {}});
  };
  settling.Cancel();
  if (afterSeconds <= 0) {
    settle();
  } else {
    settling = Core::After(afterSeconds, {this, settle});
  }
}

}  // namespace Qor::Modules::Games
