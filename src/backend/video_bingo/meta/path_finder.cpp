/*
 * Runs a map of numbered nodes that a player completes in order, paying each from collectibles.
 * Each request loads the stored record, works out the current node from it, and answers with
 * parameters built from that record and the collectibles held at that moment. A post may also
 * spend collectibles, book the award and move the record on before it is written back and the
 * reply is made. A separate search over a round's cards counts the rows whose walkable cells join
 * the two outer columns; it reads only the round and not the record.
 */
#include "backend/video_bingo/meta/path_finder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "backend/http.h"
#include "backend/services.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/round.h"
#include "backend/video_bingo/table.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kPathFinderKey[] = "PathFinder";
constexpr std::int32_t kSide = 5;

// A player with nothing stored under the key gets a default record, which stands at node 1 with
// nothing earned.
PathFinderRecord PathRecordOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kPathFinderKey];
  return stored.IsMap() ? Core::FromValue<PathFinderRecord>(stored) : PathFinderRecord{};
}

// Ids run from 1 and the list from 0, so node 3 is at index 2. The clamp keeps a stored level
// usable when the rules hold fewer nodes: level 9 of 6 gives index 5. It needs at least one node,
// which Check enforces.
const PathFinderLevel& PathLevelOf(const PathFinderRules& rules, const PathFinderRecord& record) {
  const auto index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

// Equality is enough: a node asking for 10 opens at 10 held. A complete map is never unlocked,
// though its level still names the last node.
bool PathUnlocked(const PathFinderRules& rules, const PathFinderRecord& record, std::int32_t held) {
  return !record.complete && held >= PathLevelOf(rules, record).collectiblesRequired;
}

// The current node reads LOCKED too while the collectibles fall short. With the record at node 3,
// which asks for 10, holding 8 gives COMPLETED for 1 and 2 and LOCKED from 3 on; holding 10 turns
// only node 3 to UNLOCKED.
Value PathLevelStatus(const PathFinderRules& rules, const PathFinderRecord& record, std::int32_t held) {
  Value status = Value::Map();
  for (const PathFinderLevel& level : rules.levels) {
    const char* name = "LOCKED";
    if (record.complete || level.id < record.level) {
      name = "COMPLETED";
    } else if (level.id == record.level && PathUnlocked(rules, record, held)) {
      name = "UNLOCKED";
    }
    status.Set(std::to_string(level.id), name);
  }
  return status;
}

Value PathParams(const MetaCohort& cohort, const PathFinderRecord& record, std::int32_t held) {
  const PathFinderRules& rules = *cohort.pathFinder;
  Value params =
      MetaGameParams(cohort, record.tokensEarned, record.complete, PathLevelStatus(rules, record, held));
  params.Set("currentLevel", Core::ToValue(PathLevelOf(rules, record)));
  return params;
}

// Reads the collectibles at the time of the call, so after a paid completion the statuses already
// reflect the spending.
Value PathReply(BingoTable& table, const MetaCohort& cohort, const PathFinderRecord& record,
                std::int64_t payout) {
  const Value params = PathParams(cohort, record, CollectiblesHeld(table.Player()));
  return MetaGameReply(table, params, payout, MetaGameWins(payout, params, Value()));
}

void PathKeep(BingoTable& table, const PathFinderRecord& record) {
  table.Player().meta.Set(kPathFinderKey, Core::ToValue(record));
  table.Save();
}

// Whether the walkable cells join the row's last column to the first column, moving across and up and down.
bool PathJoins(const std::array<bool, kSide * kSide>& walkable, std::int32_t row) {
  // Cells are numbered across and then down, so cell 14 is row 2, column 4. A cell is marked when
  // it is pushed, not when it is popped, so none is pushed twice and the search must end.
  std::array<bool, kSide * kSide> seen{};
  std::vector<std::int32_t> open;
  const std::int32_t start = row * kSide + kSide - 1;
  if (!walkable[static_cast<std::size_t>(start)]) return false;
  open.push_back(start);
  seen[static_cast<std::size_t>(start)] = true;
  while (!open.empty()) {
    const std::int32_t cell = open.back();
    open.pop_back();
    // Column 0 in whatever row ends the search: a path may leave its starting row and finish in
    // another.
    if (cell % kSide == 0) return true;
    const std::int32_t r = cell / kSide;
    const std::int32_t c = cell % kSide;
    for (const auto [dr, dc] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
      const std::int32_t nr = r + dr;
      const std::int32_t nc = c + dc;
      // The column has to be tested before the index is made. One step right of cell 4 would
      // otherwise give 5, the first cell of the next row, and join cells that do not touch.
      if (nr < 0 || nr >= kSide || nc < 0 || nc >= kSide) continue;
      const auto next = static_cast<std::size_t>(nr * kSide + nc);
      if (seen[next] || !walkable[next]) continue;
      seen[next] = true;
      open.push_back(static_cast<std::int32_t>(next));
    }
  }
  return false;
}

}  // namespace

void PathFinderLevel::Describe(Core::TypeTable<PathFinderLevel>& type) {
  type.Field("id", &PathFinderLevel::id)
      .Field("award", &PathFinderLevel::award)
      .Field("name", &PathFinderLevel::name)
      .Field("collectiblesRequired", &PathFinderLevel::collectiblesRequired)
      .Field("isStretchGoal", &PathFinderLevel::isStretchGoal);
}

void PathFinderRules::Describe(Core::TypeTable<PathFinderRules>& type) {
  type.Field("levels", &PathFinderRules::levels);
}

// Ids must match their position because PathLevelOf finds a node by its id less one, and the empty
// list is refused because its clamp needs an upper bound of at least 1.
void PathFinderRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no path-finder nodes");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const PathFinderLevel& level = levels[i];
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its nodes out of order", tlc));
    if (level.collectiblesRequired < 1 || level.award < 0)
      throw std::invalid_argument(
          fmt::format("videoBingo: {} node {} needs a requirement and an award", tlc, level.id));
  }
}

void PathFinderRules::AddTo(Value& engine) const {
  engine.Set("nodes", Core::ToValue(levels));
}

void PathFinderRecord::Describe(Core::TypeTable<PathFinderRecord>& type) {
  type.Field("level", &PathFinderRecord::level)
      .Field("tokensEarned", &PathFinderRecord::tokensEarned)
      .Field("complete", &PathFinderRecord::complete)
      .Field("series", &PathFinderRecord::series);
}

// Cells that a card has no number for stay unwalkable, and a 0 is walkable without being called.
// Each row is searched from its own last cell, so rows can share a path: with row 2 wholly
// walkable and cell 9 above its end walkable too, row 1 goes 9, 14 and on to 10, and both rows
// count.
std::int32_t PathRowsJoined(const BingoRound& round) {
  const std::set<std::int32_t> called = round.CalledNumbers();
  std::int32_t rows = 0;
  for (const BingoCard& card : round.cards) {
    std::array<bool, kSide * kSide> walkable{};
    for (std::size_t cell = 0; cell < walkable.size() && cell < card.numbers.size(); ++cell)
      walkable[cell] = card.numbers[cell] == 0 || called.contains(card.numbers[cell]);
    for (std::int32_t row = 0; row < kSide; ++row) rows += PathJoins(walkable, row);
  }
  return rows;
}

Value PathFinderSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return PathParams(cohort, PathRecordOf(player), CollectiblesHeld(player));
}

std::int32_t PathFinderCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  return PathLevelOf(*cohort.pathFinder, PathRecordOf(player)).collectiblesRequired;
}

Value FetchPathFinder(Services&, BingoTable& table, const MetaCohort& cohort) {
  // A fetch pays nothing and writes nothing; it only shows the stored record against the
  // collectibles held.
  return PathReply(table, cohort, PathRecordOf(table.Player()), 0);
}

// A save ("isComplete" false) changes nothing; a node's completion ("isComplete" true) pays it when the
// backend's own record has it UNLOCKED, spending its requirement.
Value PostPathFinder(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  if (params.HasValue() && !params.IsMap()) throw Refusal(400, "The path finder's move is no record.");
  const PathFinderRules& rules = *cohort.pathFinder;
  BingoPlayer& player = table.Player();
  PathFinderRecord record = PathRecordOf(player);
  std::int64_t payout = 0;
  // The request says only that a node is complete. Which node that is, and whether it can be paid,
  // comes from the stored record and the collectibles held.
  if (params["isComplete"] == Value(true) && PathUnlocked(rules, record, CollectiblesHeld(player))) {
    if (record.series.empty()) record.series = NewSeries(services.random);
    // The node is looked up before the record moves on, so the award, the cost and the ledger text
    // all belong to the node being completed.
    const PathFinderLevel& level = PathLevelOf(rules, record);
    payout = level.award;
    SpendCollectibles(player, level.collectiblesRequired);
    if (payout > 0)
      table.Book(payout, "videoBingoMetaGame",
                 fmt::format("{} {} node {}", cohort.game, record.series, level.id));
    // Completing node 6 of 6 sets complete and leaves the level at 6, so the lookup still finds a
    // node; completing node 5 moves the level to 6.
    if (record.level >= static_cast<std::int32_t>(rules.levels.size())) {
      record.complete = true;
    } else {
      ++record.level;
    }
    record.tokensEarned += payout;
  }
  // The record is stored before the reply is made, so whatever reads the player's stored record
  // for the reply sees the node that this move leaves current.
  PathKeep(table, record);
  return PathReply(table, cohort, record, payout);
}

}  // namespace Backend
