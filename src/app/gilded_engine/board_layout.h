// The peg board of the big-prize machine as one record: its pegs, walls, moving bumpers and pockets. The
// screen builds the board from it, and the falls are recorded on it, so the two cannot disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math.h"

namespace Qor::Modules::GildedEngine {

class WhirlboxBoardLayout final : public Engine::Asset {
 public:
  // A row of pegs, `count` of them `spacing` apart from `x`.
  struct PegRow {
    static void Describe(Core::TypeTable<PegRow>& type);
    float y = 0;
    float x = 0;
    float spacing = 0;
    std::int32_t count = 0;
  };

  struct Wall {
    static void Describe(Core::TypeTable<Wall>& type);
    Engine::Vec2 from{0};
    Engine::Vec2 to{0};
  };

  // A round bumper that moves on the cycle's clock.
  struct Mover {
    static void Describe(Core::TypeTable<Mover>& type);
    Engine::Vec2 at{0};
    float radius = 0;
    Engine::Vec3 amplitude{0};
    Engine::Vec3 cycle{0};
    Engine::Vec3 phase{0};
    Engine::Vec3 smoothness{1};
  };

  static void Describe(Core::TypeTable<WhirlboxBoardLayout>& type);

  // Throws when a mover's period does not divide the cycle, which would break the replay's clock.
  void OnLoaded() override;

  std::vector<Engine::Vec2> PegPositions() const;
  // The walls between the pockets, from their floor up to their top.
  std::vector<Wall> Dividers() const;
  // The pocket, from 0 at the left, whose opening lies over x.
  std::int32_t PocketAt(float x) const;
  // The result index of a fall that comes to rest at x: the pockets mirror about the middle one, whose
  // centre is the jackpot's bucket.
  std::int32_t ResultAt(float x) const;
  // Whether a ball there lies inside a pocket, below its opening.
  bool IsInPocket(Engine::Vec2 position) const;
  // The centre of a pocket's floor.
  Engine::Vec2 PocketFloor(std::int32_t pocket) const;

  // The result index that a slot position shows: the slots mirror about the middle one.
  static std::int32_t RewardIndex(std::int32_t slotIndex);

  float ballRadius = 14;
  float pegRadius = 7;
  // Design pixels per second per second.
  float gravity = 1400;
  float restitution = 0.5f;
  Engine::Vec2 dropper{0};
  std::vector<PegRow> pegRows;
  std::vector<Wall> walls;
  std::vector<Mover> movers;
  float dividerRadius = 4;
  std::int32_t pocketCount = 9;
  float pocketLeft = 0;
  float pocketWidth = 0;
  float pocketTop = 0;
  float pocketFloor = 0;
  // Half the width of the jackpot's bucket in the middle pocket.
  float bucketHalfWidth = 0;
  // The cycle of the movers' clock, and the step at which falls are recorded.
  float cycle = 12;
  float recordingStep = 2.f / 60;
};

}  // namespace Qor::Modules::GildedEngine
