/*
 * Plays the dice board on a record kept in the player's meta data. Each request reads the record
 * into a local copy, changes it, writes it back with KeepDiceBoard and answers through DiceReply.
 * A tap spends collectibles, lets ThrowDie move the character and work out the awards, books their
 * sum and stores the reply as pending; while it is pending, fetches and further taps get that
 * reply through DiceReplayed. A level that is done moves on through BeginDiceLevel, on the
 * client's completion or on a later fetch. Much of the code relies on what DiceBoardRules::Check
 * has established about the levels.
 */
#include "backend/video_bingo/meta/dice_board.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "backend/http.h"
#include "backend/services.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kDiceKey[] = "DiceBoard";
constexpr std::int32_t kDieFaces = 6;

bool IsCandyTile(const std::string& tileType) {
  return tileType == "CANDY1" || tileType == "CANDY2" || tileType == "CANDY3" || tileType == "CANDY4";
}

// A player without a stored map starts from the record's defaults, at level 1 and position 1.
DiceBoardRecord DiceBoardOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kDiceKey];
  return stored.IsMap() ? Core::FromValue<DiceBoardRecord>(stored) : DiceBoardRecord{};
}

// The record is a copy, so changes to it are lost unless this runs. The save also covers what the
// caller changed in the player, such as collectibles spent.
void KeepDiceBoard(BingoTable& table, const DiceBoardRecord& record) {
  table.Player().meta.Set(kDiceKey, Core::ToValue(record));
  table.Save();
}

const DiceBoardLevel& DiceLevelOf(const DiceBoardRules& rules, const DiceBoardRecord& record) {
  // Level ids count from 1 and the vector from 0. The clamp keeps a saved level usable if fewer
  // levels are configured now: level 9 of 5 gives index 4. It needs at least one level, which
  // Check demands.
  const auto index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

std::int32_t DiceCollected(const DiceBoardRecord& record, const std::string& candy) {
  const auto found = record.collected.find(candy);
  return found != record.collected.end() ? found->second : 0;
}

// Goes by the level's buckets, not by what was collected, so a candy without an entry counts as 0
// and keeps the level open.
bool DiceLevelDone(const DiceBoardLevel& level, const DiceBoardRecord& record) {
  return std::ranges::all_of(level.itemBuckets, [&](const auto& bucket) {
    return DiceCollected(record, bucket.first) >= bucket.second;
  });
}

void BeginDiceLevel(const DiceBoardRules& rules, DiceBoardRecord& record, std::int32_t id) {
  // Past the last level only the flag changes. The level, position and buckets stay, so that
  // replies still have a board to show.
  if (id > static_cast<std::int32_t>(rules.levels.size())) {
    record.complete = true;
    return;
  }
  record.level = id;
  // Only what belongs to one level is reset. The tokens earned, the roll count and the series run
  // on across levels, and a pending reply is left for the caller to deal with.
  record.position = 1;
  record.collected.clear();
  record.taps = record.moved = record.coins = 0;
  record.candies.clear();
}

Value DiceStatistics(const DiceBoardRecord& record, bool isTap) {
  return Value::Map({{"levelId", record.level},
                     {"isTap", isTap},
                     {"tapsPL", record.taps},
                     {"movedPL", record.moved},
                     {"coinsPL", record.coins},
                     {"candysPL", Core::ToValue(record.candies)}});
}

Value DiceLevelStatus(const DiceBoardRules& rules, const DiceBoardRecord& record) {
  Value status = Value::Map();
  for (const DiceBoardLevel& level : rules.levels) {
    // The complete flag has to be tested first: the record stays on the last level after the game
    // ends, which would otherwise read as in progress.
    const char* name = record.complete || level.id < record.level ? "COMPLETED"
                       : level.id > record.level                  ? "LOCKED"
                                                                  : "INPROGRESS";
    status.Set(std::to_string(level.id), name);
  }
  return status;
}

Value DiceLevelState(const DiceBoardLevel& level, const DiceBoardRecord& record, std::int32_t startPosition) {
  Value items = Value::Map();
  for (const auto& [candy, required] : level.itemBuckets) {
    const std::int32_t collected = DiceCollected(record, candy);
    const char* status = collected >= required ? "COMPLETED" : collected > 0 ? "INPROGRESS" : "UNLOCKED";
    items.Set(
        candy,
        Value::Map({{"itemsColleced", collected}, {"itemsRequired", required}, {"itemStatus", status}}));
  }
  return Value::Map({{"startPosition", startPosition}, {"itemState", items}});
}

Value DiceStateOf(const DiceBoardLevel& level, const DiceBoardRecord& record, std::int32_t held) {
  // With 25 held and a cost of 10 there are 2 rolls, and 5 more collectibles are needed for the
  // next. With exactly 20 held the remainder is 10, a full cost, never 0. A finished level or game
  // offers no rolls whatever is held.
  const std::int32_t cost = std::max(level.collectiblesRequired, 1);
  const std::int32_t rolls = record.complete || DiceLevelDone(level, record) ? 0 : held / cost;
  return Value::Map(
      {{"rollCount", rolls}, {"collectiblesRequired", cost}, {"collectiblesRemaining", cost - held % cost}});
}

Value DiceParams(const MetaCohort& cohort, const DiceBoardRecord& record, const Value& clientData) {
  const DiceBoardRules& rules = *cohort.diceBoard;
  Value params = MetaGameParams(cohort, record.tokensEarned, record.complete, DiceLevelStatus(rules, record));
  params.Set("isSubLevelComplete", false);
  params.Set("currentLevel", DiceLevelOf(rules, record).ToWire());
  params.Set("ack", false);
  params.Set("saveData", false);
  params.Set("clientData", clientData);
  return params;
}

// What one throw did. DiceReply takes it by pointer, null when there is no roll to show, and
// `payout` is the sum of the amounts in `awards`.
struct DiceRoll {
  std::int32_t die = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::string awardType = "NONE";
  Value awards = Value::Map();
  std::int64_t payout = 0;
};

// The reply to a move; `startPosition` is where the board shows the character, which for a roll not yet
// confirmed is where it started.
Value DiceReply(BingoTable& table, const MetaCohort& cohort, const DiceBoardRecord& record,
                const DiceRoll* roll, bool isTap) {
  const DiceBoardLevel& level = DiceLevelOf(*cohort.diceBoard, record);
  const Value clientData = DiceStatistics(record, isTap);
  const Value params = DiceParams(cohort, record, clientData);
  const std::int64_t payout = roll != nullptr ? roll->payout : 0;
  Value wins = MetaGameWins(payout, params, clientData);
  // Reads the collectibles at this moment, so a roll must be paid for before its reply is built.
  wins.Set("diceState", DiceStateOf(level, record, CollectiblesHeld(table.Player())));
  wins.Set("currentLevelState",
           DiceLevelState(level, record, roll != nullptr ? roll->from : record.position));
  if (roll != nullptr)
    wins.Set("diceResult", Value::Map({{"diceNumber", roll->die},
                                       {"fromPosition", roll->from},
                                       {"toPosition", roll->to},
                                       {"awardType", roll->awardType},
                                       {"awards", roll->awards}}));
  return MetaGameReply(table, params, payout, wins);
}

// The roll's reply as it was, with the balance and collectibles as they are now.
Value DiceReplayed(BingoTable& table, const DiceBoardRecord& record) {
  Value reply = record.pendingReply;
  Value state = table.SessionState();
  // Taken from the old state before the next step replaces that state. This is the one part that
  // stays as it was at the roll.
  state.Set("miniGameState", reply["newGameState"]["miniGameState"]);
  reply.Set("newGameState", state);
  return reply;
}

// Throws the die and plays the landing: coins, candies into their bucket, a bucket that fills, candies beyond
// a full bucket and the level once every bucket is full.
DiceRoll ThrowDie(Services& services, const DiceBoardLevel& level, DiceBoardRecord& record) {
  DiceRoll roll;
  const auto n = static_cast<std::int32_t>(level.tiles.size());
  roll.die = services.random.Range(1, kDieFaces + 1);
  roll.from = std::clamp(record.position, 1, n);
  // Steps round the loop from 0 and returns to counting from 1. On 20 tiles, a 5 thrown from tile
  // 18 gives (17 + 5) % 20 + 1 = 3. As a board has more tiles than the die has faces, a roll can't
  // end on the tile where it began.
  roll.to = (roll.from - 1 + roll.die) % n + 1;
  const DiceBoardTile& tile = level.tiles[static_cast<std::size_t>(roll.to - 1)];
  std::map<std::string, std::int64_t> awards;
  if (tile.tileType == "TOKEN") {
    roll.awardType = "TOKEN";
    awards["TOKEN"] = tile.awardCount;
    record.coins += tile.awardCount;
  } else if (IsCandyTile(tile.tileType)) {
    roll.awardType = "ITEM";
    // Throws if the candy has no bucket; Check refuses levels with such a tile.
    const std::int32_t required = level.itemBuckets.at(tile.tileType);
    const std::int32_t before = DiceCollected(record, tile.tileType);
    const std::int32_t after = before + tile.awardCount;
    record.collected[tile.tileType] = after;
    record.candies[tile.tileType] += tile.awardCount;
    // With 5 required, 4 collected and 3 on the tile, the count becomes 7: the bucket award is
    // paid and 2 candies are extra. On the next landing the bucket was full before, so all 3 are
    // extra and the bucket isn't paid again.
    const std::int32_t extra = before >= required ? tile.awardCount : std::max(after - required, 0);
    if (before < required && after >= required) awards["BUCKET"] = level.awardForBucket;
    if (extra > 0) awards["EXTRA_ITEM"] = static_cast<std::int64_t>(extra) * level.awardForExtraItems;
    // DiceLevelDone reads the collected counts, so they must be updated first. The test of
    // `before` limits this award to the roll that fills the last open bucket.
    if (before < required && DiceLevelDone(level, record)) awards["LEVEL_COMPLETE"] = level.levelAward;
  }
  // Counted for every landing, also on a tile that pays nothing.
  ++record.taps;
  record.moved += roll.die;
  record.position = roll.to;
  // One landing can earn several awards, for example BUCKET, EXTRA_ITEM and LEVEL_COMPLETE
  // together. The client gets them apart, while the ledger gets only their sum.
  for (const auto& [kind, amount] : awards) {
    roll.awards.Set(kind, amount);
    roll.payout += amount;
  }
  return roll;
}

}  // namespace

void DiceBoardTile::Describe(Core::TypeTable<DiceBoardTile>& type) {
  type.Field("tileType", &DiceBoardTile::tileType).Field("awardCount", &DiceBoardTile::awardCount);
}

void DiceBoardLevel::Describe(Core::TypeTable<DiceBoardLevel>& type) {
  type.Field("id", &DiceBoardLevel::id)
      .Field("boardId", &DiceBoardLevel::boardId)
      .Field("levelAward", &DiceBoardLevel::levelAward)
      .Field("collectiblesRequired", &DiceBoardLevel::collectiblesRequired)
      .Field("isStretchGoal", &DiceBoardLevel::isStretchGoal)
      .Field("awardForBucket", &DiceBoardLevel::awardForBucket)
      .Field("awardForExtraItems", &DiceBoardLevel::awardForExtraItems)
      .Field("itemBuckets", &DiceBoardLevel::itemBuckets)
      .Field("tiles", &DiceBoardLevel::tiles);
}

// The client's form differs from the configured one that Describe reads: each bucket is a map with
// its requirement, and the tiles are a map keyed "1", "2" and so on, matching the positions in a
// roll. The award type is worked out from the tile type with the same names that ThrowDie reports.
Value DiceBoardLevel::ToWire() const {
  Value buckets = Value::Map();
  for (const auto& [candy, required] : itemBuckets)
    buckets.Set(candy, Value::Map({{"itemsRequired", required}}));
  Value wireTiles = Value::Map();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const DiceBoardTile& tile = tiles[i];
    const char* award = tile.tileType == "TOKEN" ? "TOKEN" : IsCandyTile(tile.tileType) ? "ITEM" : "NONE";
    wireTiles.Set(
        std::to_string(i + 1),
        Value::Map({{"tileType", tile.tileType}, {"awardType", award}, {"awardCount", tile.awardCount}}));
  }
  return Value::Map({{"id", id},
                     {"boardId", boardId},
                     {"levelAward", levelAward},
                     {"collectiblesRequired", collectiblesRequired},
                     {"isStretchGoal", isStretchGoal},
                     {"awardForBucket", awardForBucket},
                     {"awardForExtraItems", awardForExtraItems},
                     {"itemBuckets", buckets},
                     {"tiles", wireTiles}});
}

void DiceBoardRules::Describe(Core::TypeTable<DiceBoardRules>& type) {
  type.Field("levels", &DiceBoardRules::levels);
}

void DiceBoardRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no dice board levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const DiceBoardLevel& level = levels[i];
    // An id must equal its place in the list, because DiceLevelOf finds a level by `level - 1` and
    // DiceLevelStatus compares ids to tell past levels from later ones.
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its levels out of order", tlc));
    // At least 7 tiles, for a die of 6. An empty set of buckets is refused because DiceLevelDone
    // would hold for it at once.
    if (static_cast<std::int32_t>(level.tiles.size()) <= kDieFaces || level.collectiblesRequired < 1 ||
        level.boardId < 1 || level.itemBuckets.empty())
      throw std::invalid_argument(fmt::format(
          "videoBingo: {} level {} needs more tiles than a die's faces, buckets and a cost", tlc, level.id));
    for (const auto& [candy, required] : level.itemBuckets) {
      if (!IsCandyTile(candy) || required < 1)
        throw std::invalid_argument(
            fmt::format("videoBingo: {} level {} has a bucket of no candy", tlc, level.id));
    }
    // A candy tile needs its bucket, or ThrowDie would throw when the character lands there. A
    // negative count would take coins or candies away.
    for (const DiceBoardTile& tile : level.tiles) {
      const bool known = tile.tileType == "NORMAL" || tile.tileType == "TOKEN" || IsCandyTile(tile.tileType);
      if (!known || (IsCandyTile(tile.tileType) && !level.itemBuckets.contains(tile.tileType)) ||
          tile.awardCount < 0)
        throw std::invalid_argument(fmt::format("videoBingo: {} level {} has a tile of {} without its bucket",
                                                tlc, level.id, tile.tileType));
    }
  }
}

void DiceBoardRules::AddTo(Value& engine) const {
  Value list = Value::Array();
  for (const DiceBoardLevel& level : levels) list.Add(level.ToWire());
  engine.Set("levels", list);
}

void DiceBoardRecord::Describe(Core::TypeTable<DiceBoardRecord>& type) {
  // The record is saved and read back through these fields, so a new member has to be listed here
  // to last from one request to the next.
  type.Field("level", &DiceBoardRecord::level)
      .Field("position", &DiceBoardRecord::position)
      .Field("collected", &DiceBoardRecord::collected)
      .Field("taps", &DiceBoardRecord::taps)
      .Field("moved", &DiceBoardRecord::moved)
      .Field("coins", &DiceBoardRecord::coins)
      .Field("candies", &DiceBoardRecord::candies)
      .Field("tokensEarned", &DiceBoardRecord::tokensEarned)
      .Field("rolls", &DiceBoardRecord::rolls)
      .Field("complete", &DiceBoardRecord::complete)
      .Field("pendingReply", &DiceBoardRecord::pendingReply)
      .Field("series", &DiceBoardRecord::series);
}

// Only reads. A level that is done but not yet moved on is shown as it stands, and nothing is
// saved.
Value DiceBoardSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  const DiceBoardRecord record = DiceBoardOf(player);
  return DiceParams(cohort, record, DiceStatistics(record, false));
}

// A roll not yet confirmed is sent again as it was; a level whose buckets are all full without its completion
// coming in is completed by the next fetch. Otherwise the board at rest, which shows no roll.
Value FetchDiceBoard(Services&, BingoTable& table, const MetaCohort& cohort) {
  DiceBoardRecord record = DiceBoardOf(table.Player());
  // Comes before the completion below, so a roll that filled the last bucket is still shown to the
  // client before the board moves to the next level.
  if (record.pendingReply.IsMap()) return DiceReplayed(table, record);
  const DiceBoardRules& rules = *cohort.diceBoard;
  if (!record.complete && DiceLevelDone(DiceLevelOf(rules, record), record)) {
    BeginDiceLevel(rules, record, record.level + 1);
    KeepDiceBoard(table, record);
  }
  return DiceReply(table, cohort, record, nullptr, false);
}

// A roll ("isTap" in the client data), its confirmation ("ack"), the level's completion ("isComplete") or a
// save on the way out. A move counts only for the level that its client data names, so that one sent again
// after its level was completed does nothing in the next.
Value PostDiceBoard(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  const Value& clientData = params["clientData"];
  // Client data may be absent, but anything present must be a map. Without it no level is named,
  // so a tap or a completion changes no progress.
  if (clientData.HasValue() && !clientData.IsMap())
    throw Refusal(400, "The dice board's client data is no record.");
  if (clientData.IsMap() && Core::ToJson(clientData).size() > kDiceBoardClientDataLimit)
    throw Refusal(413, "The dice board's client data is too large.");
  BingoPlayer& player = table.Player();
  DiceBoardRecord record = DiceBoardOf(player);
  // Made once and then kept with the record, since it goes into the text of every ledger row this
  // board books.
  if (record.series.empty()) record.series = NewSeries(services.random);
  const DiceBoardRules& rules = *cohort.diceBoard;
  // A missing or unreadable level becomes 0, which matches no level, as they count from 1.
  const bool forThisLevel = MoveInteger(clientData["levelId"]).value_or(0) == record.level;
  const bool isTap = clientData["isTap"] == Value(true);
  // Tested before the other kinds of move and without regard to the level named. A confirmation
  // sent twice finds the reply already cleared and changes nothing more.
  if (params["ack"] == Value(true)) {
    // The roll is confirmed: the board stands where it took the character, and no fetch shows it again.
    record.pendingReply = Value();
    KeepDiceBoard(table, record);
    return DiceReply(table, cohort, record, nullptr, true);
  }
  if (params["isComplete"] == Value(true)) {
    // Cleared here too, as BeginDiceLevel doesn't do it; otherwise the next fetch would replay a
    // roll of the level just left.
    record.pendingReply = Value();
    // The client's word is not enough: the stored buckets must be full. A completion that doesn't
    // count gets the board at rest, not an error.
    if (forThisLevel && !record.complete && DiceLevelDone(DiceLevelOf(rules, record), record))
      BeginDiceLevel(rules, record, record.level + 1);
    KeepDiceBoard(table, record);
    return DiceReply(table, cohort, record, nullptr, false);
  }
  // A plain save takes nothing from the client data; the record is written back as the backend has
  // it.
  if (!isTap) {
    KeepDiceBoard(table, record);
    return DiceReply(table, cohort, record, nullptr, false);
  }
  // A roll posted again while the last one waits for its confirmation gets that roll, unpaid.
  if (record.pendingReply.IsMap()) return DiceReplayed(table, record);
  const DiceBoardLevel& level = DiceLevelOf(rules, record);
  const std::int32_t cost = std::max(level.collectiblesRequired, 1);
  // Checked before anything is spent. A level that is done takes no more rolls until it has moved
  // on, and a tap that can't be played is answered with the unchanged board.
  if (!forThisLevel || record.complete || DiceLevelDone(level, record) || CollectiblesHeld(player) < cost) {
    KeepDiceBoard(table, record);
    return DiceReply(table, cohort, record, nullptr, false);
  }
  // Spending comes before the throw and the reply, so the reply shows the collectibles left after
  // this roll.
  SpendCollectibles(player, cost);
  const DiceRoll roll = ThrowDie(services, level, record);
  // Raised before the booking, so the first roll is numbered 1. As the count is never reset
  // between levels, no two rolls of a series share a ledger text.
  ++record.rolls;
  record.tokensEarned += roll.payout;
  if (roll.payout > 0)
    table.Book(roll.payout, "videoBingoMetaGame",
               fmt::format("{} {} level {} roll {}", cohort.game, record.series, level.id, record.rolls));
  Value reply = DiceReply(table, cohort, record, &roll, true);
  // The reply is stored before the save, so the spent collectibles, the new position and the reply
  // to replay are kept together. If the client never receives the reply, its next fetch or tap
  // finds it here.
  record.pendingReply = reply;
  KeepDiceBoard(table, record);
  return reply;
}

}  // namespace Backend
