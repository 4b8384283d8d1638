/*
 * Turns the state of the sublobby and game models into one location id, reading both models afresh
 * on each call.
 */
#pragma once

#include <string>

#include "app/sublobby/sublobby_activation.h"
#include "host/game_activation.h"

namespace Qor::Modules::Analytics {

// Names the place where the player is.
class LocationUtil final : public Core::Object {
 public:
  static constexpr char DashboardLocationId[] = "lobby";

  LocationUtil(Sublobby::ISublobbyActivationModel& sublobby, Games::IGameActivationModel& game)
      : sublobby(sublobby), game(game) {}

  // The sublobby is checked first, so its id wins even if a game is active too; with neither
  // active, the result is "lobby".
  std::string CurrentLocation() const {
    if (sublobby.IsInSublobby()) return sublobby.SublobbyId();
    return game.IsInGame() ? game.GameId() : DashboardLocationId;
  }

 private:
  Sublobby::ISublobbyActivationModel& sublobby;
  Games::IGameActivationModel& game;
};

}  // namespace Qor::Modules::Analytics
