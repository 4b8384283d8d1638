// The hidden-object rooms' moves. A map of levels, each a room of hidden objects; a level opens once the
// collectibles held reach its "collectiblesRequired", which the opening spends. A save keeps the room's
// unfound objects ("objectsState"), the hint's cool-down and the decorations chosen so that the room resumes
// where it was left; a level's completion, once every object of it has been found, pays the objects' awards
// and the level's own as one ledger row and moves the map on. The backend keeps the finds: a request's found
// objects are believed only for objects of the level being played, so a move sent again pays nothing.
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

struct HiddenObjectItem {
  static void Describe(Core::TypeTable<HiddenObjectItem>& type);
  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
};

// One level as the engine configuration carries it; "roomId" counts rooms from 0.
struct HiddenObjectLevel {
  static void Describe(Core::TypeTable<HiddenObjectLevel>& type);

  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
  std::int32_t collectiblesRequired = 0;
  std::int32_t roomId = 0;
  bool isStretchGoal = false;
  std::int32_t refreshTime = 120;
  std::string locationName;
  std::vector<HiddenObjectItem> hiddenObjects;

  // What the level's completion pays: its objects' awards and its own.
  std::int64_t Payout() const;
};

struct HiddenObjectRules {
  static void Describe(Core::TypeTable<HiddenObjectRules>& type);

  std::vector<HiddenObjectLevel> levels;

  // Throws std::invalid_argument for levels that could not be played: ids 1..n in order, objects in each.
  void Check(const std::string& tlc) const;
  // The "nodes" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct HiddenObjectRecord {
  static void Describe(Core::TypeTable<HiddenObjectRecord>& type);

  // The level being played, from 1; the last one stays once the game is complete.
  std::int32_t level = 1;
  // Whether the level has been opened, its collectibles spent.
  bool opened = false;
  // The objects of the level found so far.
  std::vector<std::int32_t> found;
  // The unfound objects' state, the hint's cool-down and the level they describe, as last saved.
  Core::Value objectsState = Core::Value::Array();
  double coolDownTime = 0;
  std::int32_t savedLevel = -1;
  // The decoration chosen for each completed level: 1 or 2.
  std::map<std::int32_t, std::int32_t> decorations;
  std::int64_t tokensEarned = 0;
  bool complete = false;
  std::string series;
};

// The hidden-object rooms' spin parameters in the session state.
Core::Value HiddenObjectSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The session's requirement: the current level's.
std::int32_t HiddenObjectCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the hidden-object rooms.
Core::Value FetchHiddenObject(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostHiddenObject(Services& services, BingoTable& table, const MetaCohort& cohort,
                             const Core::Value& root);

}  // namespace Backend
