/*
 * Adds the three mini game views to the type registry handed in.
 */
#include "games/kestrel_spin/mini_games.h"

namespace Qor::Slots::KestrelSpin {

void RegisterMiniGames(Core::TypeRegistry& registry) {
  registry.Add<BalloonGameView, DJBonusGameView, PartyFoulBonusGameView>();
}

}  // namespace Qor::Slots::KestrelSpin
