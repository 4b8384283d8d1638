// Keeps the device's token balance true to the backend's while slot games play.
#pragma once

#include <cstdint>
#include <string>

#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"

namespace Qor::Modules::Games {

// A game takes its wager on the device when it sends a spin and adds the win when the spin's presentation
// ends, while the backend books both as it answers. Between the two, a figure read from the backend (at a
// login, a link, a purchase, a level-up or a reconnect) may or may not hold that spin, and one left there by
// a game that has gone is never completed. Either leaves the device's balance off, so the backend's is read
// again once play has come to rest: every spin sent has been answered and no game is between a spin and its
// return to idle.
class BalanceSettlement final : public Core::Object {
 public:
  // How long a game must stay idle before the balance is read, so that a player who spins again at once,
  // or spins automatically, is not sent a read for each spin.
  static constexpr double RestSeconds = 0.5;

  BalanceSettlement(IGameActivationModel& games, Plinth::Balance::IBalanceModel& model,
                    Plinth::Balance::IBalanceService& balances,
                    Plinth::Authentication::IAuthenticationService& authentication, Core::SignalBus& bus);

  void OnSpinSent();
  // `byPlayingGame`: the game that sent the spin is still there to take the reply.
  void OnSpinAnswered(bool byPlayingGame);
  // No spin is unanswered, and no game plays.
  bool IsAtRest() const { return spinsOfPlayingGame == 0 && spinsOfGamesGone == 0 && !isPlaying; }

 private:
  void OnGameStateChanged(GameActivationState state);
  void OnGameIdle();
  void OnBalanceSet(const std::string& balanceId);
  void SettleWhenAtRest(double afterSeconds);

  Plinth::Balance::IBalanceModel& model;
  Plinth::Balance::IBalanceService& balances;
  Plinth::Authentication::IAuthenticationService& authentication;

  // Spins unanswered: sent by the game that plays, and by games that have gone since.
  std::int32_t spinsOfPlayingGame = 0;
  std::int32_t spinsOfGamesGone = 0;
  // A game has sent a spin and not come back to idle since.
  bool isPlaying = false;
  bool isDue = false;
  Core::Handle settling;
};

}  // namespace Qor::Modules::Games
