#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/inventory.h"

namespace Backend {

// A machine's reward id is this and the machine's sku.
inline constexpr std::string_view kMachineRewardPrefix = "machine.";

struct Reward {
  std::string id;
  Product product;
};

// Where a player is on a progression.
struct Standing {
  std::int32_t level = 1;
  // The points gathered within that level.
  std::int64_t current = 0;

  bool operator==(const Standing&) const = default;
};

struct ProgressionChange {
  Standing before;
  Standing after;
  std::vector<Reward> rewards;
};

// Ladders of levels. An unknown progression id is refused with 404.
class Progressions {
 public:
  Progressions(Database& database, const GameData& data, Inventory& inventory);

  const std::vector<Level>& Levels(const std::string& id) const;
  // What reaching that level brings.
  std::vector<Reward> RewardsOf(const std::string& id, std::int32_t level) const;

  Standing StandingOf(std::string_view userId, const std::string& id) const;
  // All points from the start of level 1.
  std::int64_t Total(const std::string& id, Standing standing) const;
  // Where that many points lead; they stop at the ends of the ladder.
  Standing StandingAt(const std::string& id, std::int64_t total) const;

  // Adds points, or takes them away, and delivers the rewards of the levels reached.
  ProgressionChange Contribute(const std::string& userId, const std::string& id, std::int64_t points);
  // A level's rewards are delivered once, however often it is reached.
  ProgressionChange MoveTo(const std::string& userId, const std::string& id, Standing standing,
                           bool withRewards);

 private:
  Database& database;
  const GameData& data;
  Inventory& inventory;
};

}  // namespace Backend
