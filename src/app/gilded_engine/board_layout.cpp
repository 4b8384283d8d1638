/*
 * Describes the board's fields for loading, checks the loaded values, and derives geometry and
 * results from them. Pegs and dividers are computed from rows and pocket measures instead of being
 * stored. A resting position goes through PocketAt to a pocket and through ResultAt to a result
 * index, with the jackpot's bucket tested before the mirrored pockets. The y axis points up: a
 * pocket's floor lies below its top.
 */
#include "app/gilded_engine/board_layout.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace Qor::Modules::GildedEngine {

void WhirlboxBoardLayout::PegRow::Describe(Core::TypeTable<PegRow>& type) {
  type.Field("y", &PegRow::y)
      .Field("x", &PegRow::x)
      .Field("spacing", &PegRow::spacing)
      .Field("count", &PegRow::count);
}

void WhirlboxBoardLayout::Wall::Describe(Core::TypeTable<Wall>& type) {
  type.Field("from", &Wall::from).Field("to", &Wall::to);
}

void WhirlboxBoardLayout::Mover::Describe(Core::TypeTable<Mover>& type) {
  type.Field("at", &Mover::at)
      .Field("radius", &Mover::radius)
      .Field("amplitude", &Mover::amplitude)
      .Field("cycle", &Mover::cycle)
      .Field("phase", &Mover::phase)
      .Field("smoothness", &Mover::smoothness);
}

void WhirlboxBoardLayout::Describe(Core::TypeTable<WhirlboxBoardLayout>& type) {
  using Self = WhirlboxBoardLayout;
  type.Base<Engine::Asset>()
      .Field("ballRadius", &Self::ballRadius)
      .Field("pegRadius", &Self::pegRadius)
      .Field("gravity", &Self::gravity)
      .Field("restitution", &Self::restitution)
      .Field("dropper", &Self::dropper)
      .Field("pegRows", &Self::pegRows)
      .Field("walls", &Self::walls)
      .Field("movers", &Self::movers)
      .Field("dividerRadius", &Self::dividerRadius)
      .Field("pocketCount", &Self::pocketCount)
      .Field("pocketLeft", &Self::pocketLeft)
      .Field("pocketWidth", &Self::pocketWidth)
      .Field("pocketTop", &Self::pocketTop)
      .Field("pocketFloor", &Self::pocketFloor)
      .Field("bucketHalfWidth", &Self::bucketHalfWidth)
      .Field("cycle", &Self::cycle)
      .Field("recordingStep", &Self::recordingStep);
}

// Rejects a board whose timing cannot repeat. The small margin under two frames lets a step of
// 2/60 pass despite float rounding.
void WhirlboxBoardLayout::OnLoaded() {
  if (cycle <= 0 || recordingStep < 2.f / 60 - 1e-6f)
    throw std::invalid_argument("A board needs a cycle, and a recording step of at least two frames");
  for (const Mover& mover : movers) {
    for (int axis = 0; axis < 3; ++axis) {
      const float period = mover.cycle[axis];
      // A period of zero means no motion to check on this axis, and skipping it avoids a division
      // by zero.
      if (period == 0) continue;
      // The turns within one cycle must be whole, so that the mover is back at its start when the
      // clock wraps. With a cycle of 12, a period of 4 gives 3 turns and passes; a period of 5
      // gives 2.4 and throws.
      const float turns = cycle / period;
      if (std::abs(turns - std::round(turns)) > 1e-4f)
        throw std::invalid_argument(
            fmt::format("A mover's period of {} s does not divide the cycle", period));
    }
  }
}

// Lists the pegs row by row. A row with x 10, spacing 20 and count 3 puts them at 10, 30 and 50; a
// count of zero adds none.
std::vector<Engine::Vec2> WhirlboxBoardLayout::PegPositions() const {
  std::vector<Engine::Vec2> pegs;
  for (const PegRow& row : pegRows) {
    for (std::int32_t i = 0; i < row.count; ++i)
      pegs.emplace_back(row.x + row.spacing * static_cast<float>(i), row.y);
  }
  return pegs;
}

std::vector<WhirlboxBoardLayout::Wall> WhirlboxBoardLayout::Dividers() const {
  std::vector<Wall> dividers;
  // The bound is inclusive because the outer sides need a wall too: nine pockets give ten
  // dividers.
  for (std::int32_t i = 0; i <= pocketCount; ++i) {
    const float x = pocketLeft + pocketWidth * static_cast<float>(i);
    dividers.push_back({{x, pocketFloor}, {x, pocketTop}});
  }
  return dividers;
}

// Needs a positive pocketWidth and at least one pocket. With left 100, width 50 and nine pockets,
// x 260 gives 3.2 and so pocket 3. Positions beyond the sides clamp to pocket 0 or 8, and an x
// exactly on a divider belongs to the pocket at its right.
std::int32_t WhirlboxBoardLayout::PocketAt(float x) const {
  const auto pocket = static_cast<std::int32_t>(std::floor((x - pocketLeft) / pocketWidth));
  return std::clamp(pocket, 0, pocketCount - 1);
}

std::int32_t WhirlboxBoardLayout::ResultAt(float x) const {
  const std::int32_t pocket = PocketAt(x);
  // The bucket covers just part of the middle pocket, pocket 4 of nine. Within bucketHalfWidth of
  // its centre the result is 5; beside the bucket it is the pocket's ordinary result, 4.
  if (pocket == pocketCount / 2 && std::abs(x - PocketFloor(pocket).x) <= bucketHalfWidth) return 5;
  return RewardIndex(pocket);
}

// The ball's centre must be more than a radius below the opening, so the whole ball is inside:
// with a top of 100 and a radius of 14, y must be under 86. Sideways, the outer edges alone are
// tested.
bool WhirlboxBoardLayout::IsInPocket(Engine::Vec2 position) const {
  return position.y < pocketTop - ballRadius && position.x > pocketLeft &&
         position.x < pocketLeft + pocketWidth * static_cast<float>(pocketCount);
}

Engine::Vec2 WhirlboxBoardLayout::PocketFloor(std::int32_t pocket) const {
  return {pocketLeft + pocketWidth * (static_cast<float>(pocket) + 0.5f), pocketFloor};
}

// Slots 0 to 4 keep their index and 5 to 8 mirror to 3, 2, 1 and 0. Slot 9 gives 5, the jackpot's
// index in ResultAt. The constants fit nine pockets, so a change of pocketCount must be matched
// here.
std::int32_t WhirlboxBoardLayout::RewardIndex(std::int32_t slotIndex) {
  if (slotIndex <= 4) return slotIndex;
  if (slotIndex <= 8) return 8 - slotIndex;
  return slotIndex - 4;
}

}  // namespace Qor::Modules::GildedEngine
