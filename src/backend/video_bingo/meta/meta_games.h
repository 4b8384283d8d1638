// Video bingo's meta games on the local backend: which cohort plays which game, what the engine
// configuration and the session state say of it, and the mini-game moves. The backend decides every daub,
// award and status from its own record of the player; a request's copy of the state is not believed. Each
// move's award is one ledger row, and a move sent again (a reconnect resends a lost move as a fetch) gets the
// reply it had without a second payment.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/video_bingo/meta/dice_board.h"
#include "backend/video_bingo/meta/hidden_object.h"
#include "backend/video_bingo/meta/mystery_room.h"
#include "backend/video_bingo/meta/path_finder.h"
#include "backend/video_bingo/meta/plot_fill.h"
#include "backend/video_bingo/meta/puzzle.h"
#include "backend/video_bingo/meta/race.h"
#include "backend/video_bingo/meta/saga.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct Services;
struct BingoPlayer;
class BingoTable;

// The theme board: a card of theme symbols on which each collectible held becomes a daub.
struct ThemeBoardRules {
  static void Describe(Core::TypeTable<ThemeBoardRules>& type);

  // Symbols are numbered from 1 to this; the card shows each at most once.
  std::int32_t symbolCount = 12;
  std::int32_t winPerBingo = 0;
  std::int32_t maxBingoCount = 1;
  std::int32_t megaPrize = 0;
  // Five rows of five columns, 1 where a daub is needed; the free centre needs none.
  std::vector<std::vector<std::vector<std::int32_t>>> patterns;
};

// The zombie lanes: the kinds of zombie, the waves and the streak awards.
struct ZombieKind {
  static void Describe(Core::TypeTable<ZombieKind>& type);

  std::int32_t id = 0;
  std::string name;
  std::int32_t moveSpeed = 1;
  bool cancelSquashStreak = false;
  std::int32_t shootsToKill = 1;
  std::int32_t moveType = 0;
  std::int32_t disappearTimerInSec = 0;
  std::int32_t awardPoint = 0;
};

struct ZombieEnemyCount {
  static void Describe(Core::TypeTable<ZombieEnemyCount>& type);
  std::int32_t enemyId = 0;
  std::int32_t count = 0;
};

struct ZombieWave {
  static void Describe(Core::TypeTable<ZombieWave>& type);

  std::int32_t id = 0;
  std::int32_t totalEnemiesToKill = 0;
  std::int32_t maxSpawnCount = 3;
  std::int32_t spawnIntervalInSec = 2;
  bool isbonusLevel = false;
  std::vector<ZombieEnemyCount> levelEnemies;
};

struct ZombieStreak {
  static void Describe(Core::TypeTable<ZombieStreak>& type);
  std::int32_t id = 0;
  std::int32_t count = 0;
  std::int32_t award = 0;
};

struct ZombieRules {
  static void Describe(Core::TypeTable<ZombieRules>& type);

  std::vector<ZombieKind> enemyList;
  std::vector<ZombieWave> waves;
  std::vector<ZombieStreak> killStreaks;

  const ZombieKind* Kind(std::int32_t id) const;
  // Throws std::invalid_argument for rules whose waves could not be played to their end.
  void Check(const std::string& tlc) const;
  // The gamePlay and enemyList of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

// A cohort that has a meta game, and the game's rules.
struct MetaCohort {
  static void Describe(Core::TypeTable<MetaCohort>& type);

  // The "tlc" of the setting "videobingo".
  std::string tlc;
  // "MetaBingo" or "Zombie".
  std::string game;
  std::string engineName;
  std::string gameVersion = "1";
  // The engine's "clientData", as the game reads it.
  Core::Value clientData = Core::Value::Map();
  // Collectibles that one move of the game needs, for the bingo screens' progress.
  std::int32_t collectiblesRequired = 0;
  // The client configuration's "gameType" for this cohort's rounds, when it is not the table's.
  std::string gameType;
  // The client configuration's milestones.
  Core::Value milestones = Core::Value::Array();
  // The game shows first-time popups to a player new to it, until a move of it comes back without the
  // first-time flag.
  bool firstTimePopups = false;
  std::optional<ThemeBoardRules> themeBoard;
  std::optional<ZombieRules> zombies;
  std::optional<RaceRules> race;
  std::optional<MysteryRules> mystery;
  std::optional<PuzzleRules> puzzle;
  std::optional<HiddenObjectRules> hiddenObject;
  std::optional<PlotFillRules> plotFill;
  std::optional<SagaRules> saga;
  std::optional<PathFinderRules> pathFinder;
  std::optional<DiceBoardRules> diceBoard;
};

// The player's cohort, when it has a meta game.
const MetaCohort* CohortOf(const Services& services);
// The value of a setting that the configuration leaves to the backend: "videobingo.metagame.isEnabled" is
// on for a cohort with a meta game. Absent for any other key.
Core::Value DerivedSetting(const Services& services, const std::string& key);
// The engine configuration with the cohort's meta engine and milestones.
Core::Value WithMetaEngine(const Services& services, Core::Value engineConfig);
// Adds the meta game's members to a session state.
void AddMetaSessionState(const Services& services, const BingoPlayer& player, Core::Value& state);
// Throws std::invalid_argument for rules that the games could not play.
void CheckMetaCohorts(const std::vector<MetaCohort>& cohorts);

// The meta game's moves for one player and one request.
class MetaGames {
 public:
  MetaGames(Services& services, BingoTable& table);

  // GET /videobingo/minigame: the game's state, and its next move when one is due.
  Core::Value Fetch();
  // POST /videobingo/minigame: a save, or a move of the game's own.
  Core::Value Post(const Core::Value& request);

 private:
  const MetaCohort& Cohort() const;
  Core::Value FetchZombies(const MetaCohort& game);
  Core::Value PostZombies(const MetaCohort& game, const Core::Value& root);

  Services& services;
  BingoTable& table;
  const MetaCohort* cohort;
};

}  // namespace Backend
