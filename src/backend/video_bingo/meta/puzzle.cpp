/*
 * Runs the picture-puzzle collection on a PuzzleRecord kept in the player's meta values. Each call
 * works on a copy: PuzzleOf reads it, the fetch or post changes it, and PuzzleReply stores it,
 * saves the table and builds the answer. A fetch may move the current location from unlocked to in
 * progress by spending tickets. A post either completes the location in progress, paying its
 * award, or saves the order of its pieces. The current location is never stored; CurrentLocation
 * works it out from the statuses each time it is needed.
 */
#include "backend/video_bingo/meta/puzzle.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "backend/services.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/table.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kPuzzleKey[] = "TilePuzzle";
constexpr std::int32_t kPieces = 6;

// Returns a copy, so a change lasts only if the record is set back into the meta values.
PuzzleRecord PuzzleOf(const BingoPlayer& player, const PuzzleRules& rules) {
  const Value& stored = player.meta[kPuzzleKey];
  PuzzleRecord record = stored.IsMap() ? Core::FromValue<PuzzleRecord>(stored) : PuzzleRecord{};
  // A player with no record, or one whose count of statuses differs from the configured locations,
  // starts again at the first: with 4 statuses stored and 5 locations configured, the result is
  // one "UNLOCKED" and four "LOCKED". Tokens, completions and the saved order stay as stored.
  if (record.statuses.size() != rules.tileNodes.size()) {
    record.statuses.assign(rules.tileNodes.size(), "LOCKED");
    if (!record.statuses.empty()) record.statuses.front() = "UNLOCKED";
  }
  return record;
}

// The location that is current: the first unlocked or in progress; -1 once every one is completed.
std::int32_t CurrentLocation(const PuzzleRecord& record) {
  for (std::size_t i = 0; i < record.statuses.size(); ++i) {
    if (record.statuses[i] == "UNLOCKED" || record.statuses[i] == "INPROGRESS")
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Keys count from 1, so they equal the location ids that PuzzleRules::Check enforces.
Value PuzzleStatuses(const PuzzleRecord& record) {
  Value status = Value::Map();
  for (std::size_t i = 0; i < record.statuses.size(); ++i)
    status.Set(std::to_string(i + 1), record.statuses[i]);
  return status;
}

Value PuzzlePositions(const PuzzleRecord& record) {
  Value positions = Value::Array();
  for (std::int32_t piece : record.positions) positions.Add(piece);
  return positions;
}

Value PuzzleParams(const MetaCohort& cohort, const PuzzleRecord& record) {
  Value params =
      MetaGameParams(cohort, record.tokensEarned, CurrentLocation(record) == -1, PuzzleStatuses(record));
  params.Set("tilePositions", PuzzlePositions(record));
  return params;
}

// Both the fetch and every branch of the post end here, so tickets spent and statuses changed on
// the way are saved together with the record. The amount paid is reported, not booked; the caller
// books it first.
Value PuzzleReply(BingoTable& table, const MetaCohort& cohort, const PuzzleRecord& record,
                  std::int64_t paid) {
  table.Player().meta.Set(kPuzzleKey, Core::ToValue(record));
  table.Save();
  Value wins = Value::Map({{"tokensEarned", paid}, {"levelStatus", PuzzleStatuses(record)}});
  // An order is either empty or a full set of six, so the wins carry one only when the player has
  // saved it.
  if (record.positions.size() == static_cast<std::size_t>(kPieces))
    wins.Set("tilePositions", PuzzlePositions(record));
  Value reply = MetaGameReply(table, PuzzleParams(cohort, record), paid, wins);
  reply.Set("badgesWon", Value::Array());
  return reply;
}

// An order of the six pieces, each once.
bool IsPieceOrder(const std::vector<std::int32_t>& positions) {
  if (positions.size() != static_cast<std::size_t>(kPieces)) return false;
  std::vector<std::int32_t> sorted = positions;
  // Sorted, a valid order reads 0 to 5: 2,0,1,5,4,3 passes, while 0,0,1,2,3,4 fails at index 1
  // because a piece is there twice.
  std::ranges::sort(sorted);
  for (std::int32_t i = 0; i < kPieces; ++i) {
    if (sorted[static_cast<std::size_t>(i)] != i) return false;
  }
  return true;
}

// The current location goes into progress once the player holds its tickets, which are spent then.
void StartWhenHeld(BingoPlayer& player, const PuzzleRules& rules, PuzzleRecord& record) {
  const std::int32_t current = CurrentLocation(record);
  // A location already in progress returns here, which keeps its tickets from being spent a second
  // time.
  if (current < 0 || record.statuses[static_cast<std::size_t>(current)] != "UNLOCKED") return;
  const std::int32_t required = rules.tileNodes[static_cast<std::size_t>(current)].collectiblesRequired;
  if (CollectiblesHeld(player) < required) return;
  SpendCollectibles(player, required);
  record.statuses[static_cast<std::size_t>(current)] = "INPROGRESS";
  record.positions.clear();
}

}  // namespace

void PuzzleLocation::Describe(Core::TypeTable<PuzzleLocation>& type) {
  type.Field("id", &PuzzleLocation::id)
      .Field("collectiblesRequired", &PuzzleLocation::collectiblesRequired)
      .Field("tokenAward", &PuzzleLocation::tokenAward)
      .Field("name", &PuzzleLocation::name)
      .Field("stretchPuzzle", &PuzzleLocation::stretchPuzzle);
}

void PuzzleRules::Describe(Core::TypeTable<PuzzleRules>& type) {
  type.Field("engineId", &PuzzleRules::engineId).Field("tileNodes", &PuzzleRules::tileNodes);
}

// The ids must run 1, 2, 3 and so on because statuses are matched to locations by index and sent
// under index plus one.
void PuzzleRules::Check(const std::string& tlc) const {
  if (tileNodes.empty() || tileNodes.size() > 11 || engineId.empty())
    throw std::invalid_argument("videoBingo: " + tlc +
                                " needs an engine id and one to eleven puzzle locations");
  for (std::size_t i = 0; i < tileNodes.size(); ++i) {
    if (tileNodes[i].id != static_cast<std::int32_t>(i) + 1 || tileNodes[i].collectiblesRequired < 0)
      throw std::invalid_argument("videoBingo: " + tlc + " has its puzzle locations out of order");
  }
}

void PuzzleRules::AddTo(Value& engine) const {
  Value nodes = Value::Array();
  for (const PuzzleLocation& node : tileNodes) nodes.Add(Core::ToValue(node));
  engine.Set("id", engineId);
  engine.Set("tileNodes", nodes);
}

void PuzzleRecord::Describe(Core::TypeTable<PuzzleRecord>& type) {
  type.Field("statuses", &PuzzleRecord::statuses)
      .Field("positions", &PuzzleRecord::positions)
      .Field("tokensEarned", &PuzzleRecord::tokensEarned)
      .Field("completions", &PuzzleRecord::completions)
      .Field("series", &PuzzleRecord::series);
}

Value PuzzleSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return PuzzleParams(cohort, PuzzleOf(player, *cohort.puzzle));
}

std::int32_t PuzzleCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  const std::vector<PuzzleLocation>& locations = cohort.puzzle->tileNodes;
  const std::int32_t current = CurrentLocation(PuzzleOf(player, *cohort.puzzle));
  if (locations.empty()) return 0;
  return current < 0 ? locations.back().collectiblesRequired
                     : locations[static_cast<std::size_t>(current)].collectiblesRequired;
}

Value FetchPuzzle(Services&, BingoTable& table, const MetaCohort& cohort) {
  PuzzleRecord record = PuzzleOf(table.Player(), *cohort.puzzle);
  StartWhenHeld(table.Player(), *cohort.puzzle, record);
  return PuzzleReply(table, cohort, record, 0);
}

Value PostPuzzle(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  BingoPlayer& player = table.Player();
  PuzzleRecord record = PuzzleOf(player, *cohort.puzzle);
  const std::int32_t current = CurrentLocation(record);
  const bool inProgress = current >= 0 && record.statuses[static_cast<std::size_t>(current)] == "INPROGRESS";
  if (params["isComplete"] == Value(true)) {
    // Nothing is paid when the current location still waits for its tickets or when all are
    // completed.
    if (!inProgress) return PuzzleReply(table, cohort, record, 0);
    if (record.series.empty()) record.series = NewSeries(services.random);
    const std::int64_t award = cohort.puzzle->tileNodes[static_cast<std::size_t>(current)].tokenAward;
    // The status must change before StartWhenHeld runs below, since that looks for the current
    // location afresh and would otherwise find this one again.
    record.statuses[static_cast<std::size_t>(current)] = "COMPLETED";
    // The last location has no successor; completing it leaves none current, and CurrentLocation
    // then answers -1.
    if (static_cast<std::size_t>(current) + 1 < record.statuses.size())
      record.statuses[static_cast<std::size_t>(current) + 1] = "UNLOCKED";
    record.positions.clear();
    // With the next location's tickets held already, its picture follows at once.
    StartWhenHeld(player, *cohort.puzzle, record);
    record.tokensEarned += award;
    ++record.completions;
    // The ledger text uses the location's id: index 2 is written as "location 3".
    table.Book(award, "videoBingoMetaGame",
               fmt::format("{} {} location {}", cohort.game, record.series, current + 1));
    return PuzzleReply(table, cohort, record, award);
  }
  std::vector<std::int32_t> positions;
  // Entries that are not numbers are dropped, so six entries with one text among them come out as
  // five and fail IsPieceOrder.
  for (const Value& piece : params["tilePositions"].Items()) {
    if (piece.IsNumber()) positions.push_back(*MoveInteger(piece));
  }
  // A bad order, or one sent with no picture in progress, is ignored without an error and the
  // stored order stays.
  if (inProgress && IsPieceOrder(positions)) record.positions = positions;
  return PuzzleReply(table, cohort, record, 0);
}

}  // namespace Backend
