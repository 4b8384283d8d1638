// The mystery room's moves. Each level is a room of hidden items; one find costs the level's
// "collectiblesRequired" divided by its number of items, and an item is open to a find while the collectibles
// held cover that cost. A find pays the item's award, and the level's completion, once every item has been
// found, pays the level's award and opens the next room. The backend keeps the finds; a request's list of
// found items is believed only for items that its own record has open and the collectibles pay for, so a
// move sent again finds nothing new and pays nothing. The client's own record ("clientData") is kept as it
// came, within a bound, and sent back with every reply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
struct BingoPlayer;
class BingoTable;

struct MysteryItem {
  static void Describe(Core::TypeTable<MysteryItem>& type);
  std::int32_t id = 0;
  std::string name;
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
};

// One level as the engine configuration carries it, with its items under "mysteryItems".
struct MysteryLevel {
  static void Describe(Core::TypeTable<MysteryLevel>& type);

  std::int32_t id = 0;
  std::int32_t roomId = 1;
  std::string name;
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t hintRefreshTime = 0;
  std::int32_t hintRevealTime = 6;
  std::vector<MysteryItem> mysteryItems;

  // What one find costs.
  std::int32_t PickCost() const;
};

struct MysteryRules {
  static void Describe(Core::TypeTable<MysteryRules>& type);

  std::vector<MysteryLevel> levels;

  // Throws std::invalid_argument for levels that could not be played: ids 1..n in order, items 1..n in each.
  void Check(const std::string& tlc) const;
  // The "nodes" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct MysteryRecord {
  static void Describe(Core::TypeTable<MysteryRecord>& type);

  // The level being played, from 1; the last one stays once the game is complete.
  std::int32_t level = 1;
  // The items of the level found so far, in the order found.
  std::vector<std::int32_t> found;
  // The client's record as it last sent it.
  Core::Value clientData = Core::Value::Map();
  std::int64_t tokensEarned = 0;
  bool complete = false;
  // Whether the player has posted a move, which ends the first-time telling of the game.
  bool introduced = false;
  std::string series;
};

// The largest client record that is kept, in bytes of its JSON text.
inline constexpr std::size_t kMysteryClientDataLimit = 4096;

// The mystery room's spin parameters in the session state.
Core::Value MysterySessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The session's requirement: the current level's.
std::int32_t MysteryCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the mystery room.
Core::Value FetchMystery(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostMystery(Services& services, BingoTable& table, const MetaCohort& cohort,
                        const Core::Value& root);

}  // namespace Backend
