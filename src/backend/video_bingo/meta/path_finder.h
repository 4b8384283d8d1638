// The path finder's moves. A map of nodes, each asking for a count of collectibles: the rounds' cards give
// collectible 1 for each row whose daubed cells join the card's last column to its first. The node being
// played is UNLOCKED once the collectibles held reach its requirement; its completion spends them, pays the
// node's award as one ledger row and moves the map on. A completion while the node is not UNLOCKED, or sent
// again after it was paid, pays nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
class BingoTable;
struct BingoPlayer;
struct BingoRound;

struct PathFinderLevel {
  static void Describe(Core::TypeTable<PathFinderLevel>& type);

  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
};

struct PathFinderRules {
  static void Describe(Core::TypeTable<PathFinderRules>& type);

  std::vector<PathFinderLevel> levels;

  // Throws std::invalid_argument for nodes that could not be played: ids 1..n in order, each asking for at
  // least one collectible.
  void Check(const std::string& tlc) const;
  // The "nodes" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct PathFinderRecord {
  static void Describe(Core::TypeTable<PathFinderRecord>& type);

  // The node being played, from 1; the last one stays once the map is complete.
  std::int32_t level = 1;
  std::int64_t tokensEarned = 0;
  bool complete = false;
  std::string series;
};

// The rows of the round's cards that the called numbers could join, the free centre counted: the most paths
// that the round can report.
std::int32_t PathRowsJoined(const BingoRound& round);
// The path finder's spin parameters in the session state.
Core::Value PathFinderSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The session's requirement: the current node's.
std::int32_t PathFinderCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the path finder.
Core::Value FetchPathFinder(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostPathFinder(Services& services, BingoTable& table, const MetaCohort& cohort,
                           const Core::Value& root);

}  // namespace Backend
