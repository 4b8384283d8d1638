// The saga map's moves. A map of nodes, each of three sub-nodes that the collectibles held open one after the
// other: the sub-node being played is UNLOCKED once the collectibles reach its requirement, and its reported
// completion spends them and pays its award, which the node's "levelAward" adds up. Once its three sub-nodes
// are completed the node is UNLOCKED, and its reported completion pays the node's award and moves the map on.
// A report counts only for the node and sub-node that the backend's own record has open: one sent again, or
// one for another node, pays nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
class BingoTable;
struct BingoPlayer;

struct SagaSubNode {
  static void Describe(Core::TypeTable<SagaSubNode>& type);
  std::int32_t id = 0;
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
};

struct SagaLevel {
  static void Describe(Core::TypeTable<SagaLevel>& type);

  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
  // The sub-nodes' requirements added up.
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::vector<SagaSubNode> subNodes;
};

struct SagaRules {
  static void Describe(Core::TypeTable<SagaRules>& type);

  std::vector<SagaLevel> levels;

  // Throws std::invalid_argument for nodes that could not be played: ids 1..n in order, each with sub-nodes
  // 1, 2 and 3 that ask for at least one collectible, and the node's requirement their sum.
  void Check(const std::string& tlc) const;
  // The "nodes" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct SagaRecord {
  static void Describe(Core::TypeTable<SagaRecord>& type);

  // The node being played, from 1; the last one stays once the map is complete.
  std::int32_t level = 1;
  // Sub-nodes of the node completed so far, 0 to 3.
  std::int32_t subNodesDone = 0;
  // The sub-node awards paid for each node.
  std::map<std::int32_t, std::int64_t> levelAward;
  // The last report that counted.
  std::int32_t completedNodeId = -1;
  std::int32_t completedSubNodeId = -1;
  bool isNodeComplete = false;
  std::int64_t tokensEarned = 0;
  bool complete = false;
  std::string series;
};

// The saga map's spin parameters in the session state.
Core::Value SagaSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The session's requirement: the current node's, of which the bingo screens count each sub-node's share.
std::int32_t SagaCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the saga map.
Core::Value FetchSaga(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostSaga(Services& services, BingoTable& table, const MetaCohort& cohort,
                     const Core::Value& root);

}  // namespace Backend
