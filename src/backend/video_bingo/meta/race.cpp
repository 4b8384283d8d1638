/*
 * Runs the race by loading a RaceRecord from the player's meta values, letting a RaceGame change
 * it, and storing it again. RaceGame holds references to the rules, the record and the random
 * source, so its methods change the caller's copy directly and nothing lasts until that copy is
 * set back. Fetch and post both call Start first, then settle a pick or a finished level, and hand
 * over to Race, which turns the collectibles held into one run. The reply of a run is kept in the
 * record, and while it is there a fetch repeats it instead of drawing again.
 */
#include "backend/video_bingo/meta/race.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "backend/http.h"
#include "backend/services.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/table.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kRaceKey[] = "Race";

Value CoinPosition(std::int32_t row, std::int32_t col) {
  return Value::Map({{"row", row}, {"col", col}});
}

// A player who has never raced gets a default record, with started false; RaceGame::Start turns
// that into a real first level.
RaceRecord RaceOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kRaceKey];
  return stored.IsMap() ? Core::FromValue<RaceRecord>(stored) : RaceRecord{};
}

}  // namespace

void RaceWinReward::Describe(Core::TypeTable<RaceWinReward>& type) {
  type.Field("winPosition", &RaceWinReward::winPosition).Field("winAmount", &RaceWinReward::winAmount);
}

void RaceLevel::Describe(Core::TypeTable<RaceLevel>& type) {
  type.Field("id", &RaceLevel::id)
      .Field("name", &RaceLevel::name)
      .Field("collectiblesRequired", &RaceLevel::collectiblesRequired)
      .Field("isStretchGoal", &RaceLevel::isStretchGoal)
      .Field("levelAward", &RaceLevel::levelAward)
      .Field("awardForExtraCollectible", &RaceLevel::awardForExtraCollectible)
      .Field("coinAward", &RaceLevel::coinAward)
      .Field("trackCol", &RaceLevel::trackCol)
      .Field("trackRow", &RaceLevel::trackRow)
      .Field("winReward", &RaceLevel::winReward);
}

// The winReward list goes out as a map keyed by its order in the list, from "1", and replaces the
// array that the plain mapping made. The key is not taken from winPosition.
Value RaceLevel::ToWire() const {
  Value rewards = Value::Map();
  std::int32_t key = 0;
  for (const RaceWinReward& reward : winReward) rewards.Set(std::to_string(++key), Core::ToValue(reward));
  Value level = Core::ToValue(*this);
  level.Set("winReward", rewards);
  return level;
}

void RaceRules::Describe(Core::TypeTable<RaceRules>& type) {
  type.Field("levels", &RaceRules::levels);
}

// Level looks a level up by id minus one and Status compares ids with the record's level, so the
// ids must run from 1 without gaps.
void RaceRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " needs its race levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const RaceLevel& level = levels[i];
    if (level.id != static_cast<std::int32_t>(i) + 1 || level.trackRow < 2 || level.trackCol < 1)
      throw std::invalid_argument("videoBingo: " + tlc + " has a race level that cannot be run");
  }
}

void RaceRules::AddTo(Value& engine) const {
  Value list = Value::Array();
  for (const RaceLevel& level : levels) list.Add(level.ToWire());
  engine.Set("levels", list);
}

void RaceRecord::Describe(Core::TypeTable<RaceRecord>& type) {
  type.Field("level", &RaceRecord::level)
      .Field("selectedCharId", &RaceRecord::selectedCharId)
      .Field("positions", &RaceRecord::positions)
      .Field("finished", &RaceRecord::finished)
      .Field("coinRow", &RaceRecord::coinRow)
      .Field("coinCol", &RaceRecord::coinCol)
      .Field("tokensEarned", &RaceRecord::tokensEarned)
      .Field("runs", &RaceRecord::runs)
      .Field("complete", &RaceRecord::complete)
      .Field("started", &RaceRecord::started)
      .Field("pendingReply", &RaceRecord::pendingReply)
      .Field("series", &RaceRecord::series);
}

// Null once the record's level is past the last, which is how BeginLevel recognises the end of the
// game. A level below 1 is read as the first.
const RaceLevel* RaceGame::Level() const {
  const auto index = static_cast<std::size_t>(std::max(record.level, 1) - 1);
  return index < rules.levels.size() ? &rules.levels[index] : nullptr;
}

void RaceGame::Start() {
  if (record.started) return;
  record.started = true;
  record.series = NewSeries(random);
  BeginLevel(1);
}

// The level number is set before Level is asked, as the lookup depends on it. Past the last level
// the record is marked complete and its positions stay empty; otherwise every racer stands on 0
// and the pick is open again.
void RaceGame::BeginLevel(std::int32_t id) {
  record.level = id;
  record.selectedCharId = 0;
  record.positions.clear();
  record.finished.clear();
  const RaceLevel* level = Level();
  record.complete = level == nullptr;
  if (level == nullptr) return;
  for (std::int32_t c = 1; c <= level->trackRow; ++c) record.positions[c] = 0;
  PlaceCoin();
}

// Needs a current level, which both callers have checked. The upper bound of Range is exclusive,
// as its use for an index in Feed shows, so four lanes of six cells give rows 1 to 4 and columns 1
// to 6.
void RaceGame::PlaceCoin() {
  const RaceLevel* level = Level();
  record.coinRow = random.Range(1, level->trackRow + 1);
  record.coinCol = random.Range(1, level->trackCol + 1);
}

bool RaceGame::Finished() const {
  const RaceLevel* level = Level();
  return level != nullptr && static_cast<std::int32_t>(record.finished.size()) >= level->trackRow;
}

bool RaceGame::Pick(std::int32_t charId) {
  const RaceLevel* level = Level();
  if (!AwaitsPick() || level == nullptr || charId < 1 || charId > level->trackRow) return false;
  record.selectedCharId = charId;
  return true;
}

bool RaceGame::CompleteLevel() {
  if (record.complete || record.selectedCharId == 0 || !Finished()) return false;
  BeginLevel(record.level + 1);
  return true;
}

// Each drink goes to a racer still running, drawn by the backend, and takes it one cell on. Racers that
// reach the finish in one run are placed by the cells they had to run, as the screen shows them arrive, the
// lower id first on a tie. Drinks left once every racer has finished are extra juice.
RaceGame::Run RaceGame::Feed(std::int32_t drinks) {
  Run run;
  const RaceLevel* level = Level();
  // The start positions and the old coin are kept before anything moves; the ranking, the coin
  // check and the reply all compare against them.
  run.from = record.positions;
  run.prevRow = record.coinRow;
  run.prevCol = record.coinCol;
  // Such a run comes back with nothing spent or paid, and is not counted in the record's runs.
  if (level == nullptr || AwaitsPick() || Finished()) return run;
  for (std::int32_t c = 1; c <= level->trackRow; ++c) run.drinks[c] = 0;
  std::int32_t extra = 0;
  std::vector<std::int32_t> arrived;
  while (run.spent < drinks) {
    std::vector<std::int32_t> running;
    for (const auto& [c, at] : record.positions) {
      if (at < level->trackCol) running.push_back(c);
    }
    if (running.empty()) {
      // The surplus counts as spent too: with two cells left to run in the whole level and five
      // drinks, two move racers, three are extra and all five are used up.
      extra = drinks - run.spent;
      run.spent = drinks;
      break;
    }
    const std::int32_t c =
        running[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(running.size())))];
    ++run.drinks[c];
    ++run.spent;
    // A racer on the last cell is no longer drawn, so it arrives once and can enter the finishing
    // order once.
    if (++record.positions[c] == level->trackCol) arrived.push_back(c);
  }
  std::ranges::sort(arrived, [&](std::int32_t a, std::int32_t b) {
    // On six cells, a racer that started from 4 ran two and is placed before one that started from
    // 3 and ran three, whichever was drawn first.
    const std::int32_t runA = level->trackCol - run.from[a];
    const std::int32_t runB = level->trackCol - run.from[b];
    return runA != runB ? runA < runB : a < b;
  });
  for (std::int32_t c : arrived) record.finished.push_back(c);
  // The extra drinks are shown on the racer placed last, so the drinks by racer still add up to
  // the number spent.
  if (extra > 0 && !arrived.empty()) {
    run.drinks[arrived.back()] += extra;
    run.awards["EXTRA_ITEM"] = static_cast<std::int64_t>(extra) * level->awardForExtraCollectible;
  }
  // The coin is taken by the racer of its row that runs over its cell; a new one is laid.
  const std::int32_t row = record.coinRow;
  // Checked once after all moves, so a run takes at most one coin. With the coin on cell 4, going
  // from 2 to 5 takes it, while a racer that began the run on 4 does not.
  if (run.from.contains(row) && run.from[row] < record.coinCol && record.positions[row] >= record.coinCol) {
    run.awards["TOKEN"] = level->coinAward;
    PlaceCoin();
  }
  // Looking in this run's arrivals, not in the whole finishing order, pays the backed racer's
  // place once per level. The place itself counts earlier runs: with two racers already home, the
  // next one is third.
  if (std::ranges::find(arrived, record.selectedCharId) != arrived.end()) {
    const auto place = static_cast<std::int32_t>(std::ranges::find(record.finished, record.selectedCharId) -
                                                 record.finished.begin() + 1);
    const auto reward = std::ranges::find(level->winReward, place, &RaceWinReward::winPosition);
    if (reward != level->winReward.end() && reward->winAmount > 0) run.awards["POSITION"] = reward->winAmount;
  }
  // Feed returns early on a level already finished, so this award belongs to the run that brings
  // the last racer home.
  if (Finished()) run.awards["LEVEL_COMPLETE"] = level->levelAward;
  for (const auto& [kind, amount] : run.awards) run.payout += amount;
  record.tokensEarned += run.payout;
  ++record.runs;
  return run;
}

// The current level still reads "LOCKED" while it waits for the pick.
Value RaceGame::Status() const {
  Value status = Value::Map();
  for (const RaceLevel& level : rules.levels) {
    std::string text = "LOCKED";
    if (record.complete || level.id < record.level) {
      text = "COMPLETED";
    } else if (level.id == record.level && record.selectedCharId != 0) {
      text = "INPROGRESS";
    }
    status.Set(std::to_string(level.id), text);
  }
  return status;
}

Value RaceGame::Params(const MetaCohort& cohort, const Run* run) const {
  const RaceLevel* level = Level();
  // After the last level there is no current one, so the last level is described instead. This
  // needs at least one level, as RaceRules::Check demands.
  if (level == nullptr) level = &rules.levels.back();
  Value winners = Value::Map();
  for (std::size_t i = 0; i < record.finished.size(); ++i)
    winners.Set(std::to_string(i + 1), Value::Map({{"charId", record.finished[i]}}));
  Value tracks = Value::Map();
  Value fed = Value::Map();
  for (std::int32_t c = 1; c <= level->trackRow; ++c) {
    const auto at = record.positions.find(c);
    // A completed game has no positions left; its racers are shown on the finish. At rest the from
    // position below equals this one, so nothing moves on the screen.
    const std::int32_t to =
        at != record.positions.end() ? at->second : (record.complete ? level->trackCol : 0);
    const std::int32_t from = run != nullptr && run->from.contains(c) ? run->from.at(c) : to;
    tracks.Set(std::to_string(c), Value::Map({{"charId", c}, {"fromposition", from}, {"toposition", to}}));
    fed.Set(std::to_string(c), run != nullptr && run->drinks.contains(c) ? run->drinks.at(c) : 0);
  }
  const Value next = CoinPosition(record.coinRow, record.coinCol);
  Value params = MetaGameParams(cohort, record.tokensEarned, record.complete, Status());
  params.Set("currentLevel", level->ToWire());
  params.Set("selectedCharId", std::to_string(record.selectedCharId));
  params.Set("winnerInfo", winners);
  params.Set("trackInfo", tracks);
  params.Set(
      "coinInfo",
      Value::Map({{"previousPosition", run != nullptr ? CoinPosition(run->prevRow, run->prevCol) : next},
                  {"nextposition", next}}));
  params.Set("clientData", Value::Map({{"completedNodeId", record.level}, {"isNodeComplete", false}}));
  params.Set("charCollectibles", fed);
  if (run != nullptr && !run->awards.empty()) params.Set("awards", Core::ToValue(run->awards));
  return params;
}

// Works on a local copy and stores nothing, so asking for the session state neither starts the
// race nor lays a coin. A race not yet started is shown with the first level's racers on the start
// line. The random source is there for the constructor; Params draws nothing.
Value RaceSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  RaceRecord record = RaceOf(player);
  Core::Random unused(0);
  RaceGame race(*cohort.race, record, unused);
  if (!record.started) {
    record.started = true;
    record.positions.clear();
    for (std::int32_t c = 1; c <= cohort.race->levels.front().trackRow; ++c) record.positions[c] = 0;
  }
  return race.Params(cohort, nullptr);
}

namespace {

Value RaceReply(BingoTable& table, const MetaCohort& cohort, RaceGame& race, const RaceGame::Run* run) {
  const Value params = race.Params(cohort, run);
  const std::int64_t payout = run != nullptr ? run->payout : 0;
  return MetaGameReply(table, params, payout, MetaGameWins(payout, params, params["clientData"]));
}

// Spends what the player holds on a run when the level is being raced, pays it as one ledger row and keeps
// its reply until it is settled; otherwise answers the state at rest.
Value Race(Services& services, BingoTable& table, const MetaCohort& cohort, RaceRecord& record) {
  BingoPlayer& player = table.Player();
  RaceGame race(*cohort.race, record, services.random);
  const std::int32_t held = CollectiblesHeld(player);
  if (held == 0 || race.AwaitsPick() || race.Finished() || record.complete) {
    player.meta.Set(kRaceKey, Core::ToValue(record));
    table.Save();
    return RaceReply(table, cohort, race, nullptr);
  }
  // Feed uses up every drink it is given here, so all collectibles held go into this one run.
  const RaceGame::Run run = race.Feed(held);
  SpendCollectibles(player, run.spent);
  table.Book(run.payout, "videoBingoMetaGame",
             fmt::format("{} {} run {}", cohort.game, record.series, record.runs));
  // Stored before the reply is built, because the reply is made through the table and the player's
  // values must already show the run.
  player.meta.Set(kRaceKey, Core::ToValue(record));
  Value reply = RaceReply(table, cohort, race, &run);
  record.pendingReply = reply;
  // Stored again now that the record carries its reply; without this the next fetch would find
  // none pending and could not repeat the run.
  player.meta.Set(kRaceKey, Core::ToValue(record));
  table.Save();
  return reply;
}

}  // namespace

// A run not yet settled is sent again as it was; a level whose racers have all finished without its
// completion coming in is completed by the next fetch.
Value FetchRace(Services& services, BingoTable& table, const MetaCohort& cohort) {
  RaceRecord record = RaceOf(table.Player());
  if (record.pendingReply.IsMap()) {
    // Replayed with the balance and collectibles as they are now, so that the screen shows the ledger's.
    Value reply = record.pendingReply;
    Value state = table.SessionState();
    // Just the race's own part comes from the kept reply, so the run is shown with the same moves
    // and awards.
    state.Set("miniGameState", reply["newGameState"]["miniGameState"]);
    reply.Set("newGameState", state);
    return reply;
  }
  RaceGame race(*cohort.race, record, services.random);
  race.Start();
  race.CompleteLevel();
  return Race(services, table, cohort, record);
}

// A pick, a level's completion or a save on the way out. A pick counts only while the level waits for it and
// names one of its racers; a completion only once every racer has finished. Either settles the run sent last.
Value PostRace(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  RaceRecord record = RaceOf(table.Player());
  RaceGame race(*cohort.race, record, services.random);
  race.Start();
  const bool complete = params["isComplete"] == Value(true);
  // A pick without a readable number becomes 0, which Pick refuses because ids start at 1.
  const std::int32_t pick = MoveInteger(params["selectedCharId"]).value_or(0);
  if (complete) {
    race.CompleteLevel();
  } else if (params["clientData"].IsMap() && race.AwaitsPick()) {
    // Thrown before anything is stored, so a refused pick leaves the saved record and its pending
    // reply as they were.
    if (!race.Pick(pick)) throw Refusal(400, "The pick names no racer of the level.");
  }
  // Any post that gets this far settles the last run. Race below may put a new reply in its place.
  record.pendingReply = Value();
  // A plain save stops here and feeds nothing, even when collectibles are held; a pick or a
  // completion goes on to Race.
  if (!complete && !params["clientData"].IsMap()) {
    table.Player().meta.Set(kRaceKey, Core::ToValue(record));
    table.Save();
    return RaceReply(table, cohort, race, nullptr);
  }
  return Race(services, table, cohort, record);
}

}  // namespace Backend
