// Records the falls of the big-prize machine's ball on its board: a plain simulation of a ball among pegs,
// walls and moving bumpers, kept as sparse keyframes where the path between two of them is a parabola.
#pragma once

#include <cstdint>
#include <vector>

#include "app/gilded_engine/board_layout.h"
#include "app/gilded_engine/recorded_track.h"

namespace RecordFalls {

struct Drop {
  // On the cycle's clock.
  float start = 0;
  // The push that the ball leaves the dropper with, in pixels per second.
  float sideways = 0;
};

// The fall from the dropper, or nothing when the ball has not come to rest in a pocket.
std::optional<Qor::Physics::PhysicsRecordingData::Track> Simulate(
    const Qor::Modules::GildedEngine::WhirlboxBoardLayout& board, const Drop& drop);

// Falls for every result, spread over the cycle: at most one for each result and each slice of the cycle.
std::vector<Qor::Physics::PhysicsRecordingData::Track> RecordAll(
    const Qor::Modules::GildedEngine::WhirlboxBoardLayout& board, float slice);

}  // namespace RecordFalls
