// The zombie lanes' moves. The device decides its hits, kills and streaks; the backend keeps the waves and
// believes a report only within what its own record allows: no more kills than collectibles spent since the
// last reply, no more kills of a kind than that kind has left in the wave, streaks of configured lengths only
// and no more streak kills than kills, and one completion a wave. What lies outside the bound is not paid.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/video_bingo/meta/meta_games.h"

namespace Backend {

// The player's progress, kept by the backend.
struct ZombieRecord {
  static void Describe(Core::TypeTable<ZombieRecord>& type);

  // The wave being played, from 1; past the last once the game is complete.
  std::int32_t waveId = 1;
  std::int32_t totalKilled = 0;
  std::int32_t waveKilled = 0;
  // By kind: the zombies of the wave not yet killed, those on the stage and the traps that left included.
  std::map<std::int32_t, std::int32_t> remaining;
  // The stage and the streak as the device last saved them, within the wave's bounds.
  Core::Value stage = Core::Value::Array();
  std::int32_t selfDestructZombies = 0;
  std::int32_t streakCount = 0;
  bool complete = false;
  std::int64_t tokensEarned = 0;
  std::int32_t moves = 0;
  bool started = false;
  // Drawn when the record begins, so that a record begun again books its moves anew.
  std::string series;
};

class ZombieLanes {
 public:
  ZombieLanes(const ZombieRules& rules, ZombieRecord& record) : rules(rules), record(record) {}

  struct Report {
    bool isComplete = false;
    std::int32_t waveId = 0;
    // Collectibles the device spent since the last reply, as the backend has counted them.
    std::int32_t spent = 0;
    std::map<std::int32_t, std::int32_t> kills;
    std::vector<std::int32_t> streaks;
    std::int32_t streakCount = 0;
    Core::Value stage = Core::Value::Array();
    std::int32_t selfDestructZombies = 0;
  };
  // Reads a save's move from the request's spin parameters; `held` is what the backend holds.
  static Report ReportOf(const Core::Value& params, std::int32_t held);

  // Applies the move within the bounds and answers its payout.
  std::int64_t Apply(const Report& report);
  // "metaGameWins" as the game reads it, with `collectibles` held.
  Core::Value Wins(std::int32_t collectibles) const;
  void Start();

 private:
  const ZombieWave* Wave() const;
  std::int32_t Required() const;
  void BeginWave(std::int32_t id);

  const ZombieRules& rules;
  ZombieRecord& record;
};

}  // namespace Backend
