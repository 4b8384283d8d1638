// The race's moves. Each level is a race of `trackRow` racers on lanes of `trackCol` cells; the player backs
// one racer while the level waits for the pick, and every collectible held becomes a drink that the backend
// feeds to a racer still running, one cell a drink. The backend keeps the positions, places, the bonus coin
// and the awards; a request's copy of them is not believed. A run is paid once, when it is drawn, and its
// reply is sent again, unpaid, to every fetch until the player saves or completes the level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
struct BingoPlayer;
class BingoTable;

struct RaceWinReward {
  static void Describe(Core::TypeTable<RaceWinReward>& type);
  std::int32_t winPosition = 0;
  std::int32_t winAmount = 0;
};

// One level as the engine configuration carries it; "winReward" is keyed 1..count.
struct RaceLevel {
  static void Describe(Core::TypeTable<RaceLevel>& type);

  std::int32_t id = 0;
  std::string name;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t levelAward = 0;
  std::int32_t awardForExtraCollectible = 0;
  std::int32_t coinAward = 0;
  std::int32_t trackCol = 6;
  std::int32_t trackRow = 4;
  std::vector<RaceWinReward> winReward;

  Core::Value ToWire() const;
};

struct RaceRules {
  static void Describe(Core::TypeTable<RaceRules>& type);

  std::vector<RaceLevel> levels;

  // Throws std::invalid_argument for levels that could not be raced.
  void Check(const std::string& tlc) const;
  // The "levels" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct RaceRecord {
  static void Describe(Core::TypeTable<RaceRecord>& type);

  // The level being raced, from 1; past the last once the game is complete.
  std::int32_t level = 1;
  // Zero while the level waits for the pick.
  std::int32_t selectedCharId = 0;
  // By character id: the cell each racer stands on, 0 the start line.
  std::map<std::int32_t, std::int32_t> positions;
  // The racers in the order they finished.
  std::vector<std::int32_t> finished;
  std::int32_t coinRow = 0;
  std::int32_t coinCol = 0;
  std::int64_t tokensEarned = 0;
  std::int32_t runs = 0;
  bool complete = false;
  bool started = false;
  // The reply of the last run, sent again until it is settled.
  Core::Value pendingReply;
  std::string series;
};

class RaceGame {
 public:
  RaceGame(const RaceRules& rules, RaceRecord& record, Core::Random& random)
      : rules(rules), record(record), random(random) {}

  // Begins the first level once.
  void Start();
  const RaceLevel* Level() const;
  bool Finished() const;
  bool AwaitsPick() const { return !record.complete && record.selectedCharId == 0; }
  // Takes the pick while the level waits for it; false for any other.
  bool Pick(std::int32_t charId);
  // Advances to the next level when every racer of this one has finished; false otherwise.
  bool CompleteLevel();

  struct Run {
    std::map<std::int32_t, std::int32_t> from;
    std::map<std::int32_t, std::int32_t> drinks;
    std::map<std::string, std::int64_t> awards;
    std::int32_t prevRow = 0;
    std::int32_t prevCol = 0;
    std::int32_t spent = 0;
    std::int64_t payout = 0;
  };
  // Feeds up to `drinks` drinks to the racers still running, and answers what happened.
  Run Feed(std::int32_t drinks);
  // The spin parameters that the game reads, with the run (none for a state at rest).
  Core::Value Params(const MetaCohort& cohort, const Run* run) const;
  // The level statuses, keyed by level id.
  Core::Value Status() const;

 private:
  void BeginLevel(std::int32_t id);
  void PlaceCoin();

  const RaceRules& rules;
  RaceRecord& record;
  Core::Random& random;
};

// The race's spin parameters in the session state.
Core::Value RaceSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the race.
Core::Value FetchRace(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostRace(Services& services, BingoTable& table, const MetaCohort& cohort,
                     const Core::Value& root);

}  // namespace Backend
