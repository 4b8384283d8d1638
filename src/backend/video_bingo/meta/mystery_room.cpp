/*
 * Plays the mystery room, where collectibles buy finds and a level pays its award once all its
 * items are found. The progress is one record on the player: MysteryOf reads a copy, PostMystery
 * changes it, KeepMystery stores it and saves the table, and the reply is built last from the
 * record and the collectibles then held. A fetch and the session state only read. Levels are
 * numbered from 1 and looked up by position, which relies on the numbering that the rules' check
 * enforces.
 */
#include "backend/video_bingo/meta/mystery_room.h"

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

constexpr char kMysteryKey[] = "Mystery";

MysteryRecord MysteryOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kMysteryKey];
  return stored.IsMap() ? Core::FromValue<MysteryRecord>(stored) : MysteryRecord{};
}

// Turns the level number into an index and clamps it, so a record from a longer list still finds a
// level: with 3 levels, a stored 5 gives the third and a 0 the first. The list must not be empty,
// which Check ensures.
const MysteryLevel& MysteryLevelOf(const MysteryRules& rules, const MysteryRecord& record) {
  const std::size_t index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

bool IsFound(const MysteryRecord& record, std::int32_t item) {
  return std::ranges::count(record.found, item) > 0;
}

// Would be true for a level without items, which Check refuses.
bool AllItemsFound(const MysteryLevel& level, const MysteryRecord& record) {
  return std::ranges::all_of(level.mysteryItems,
                             [&](const MysteryItem& item) { return IsFound(record, item.id); });
}

// Every item of the room by its id: found, open to a find the collectibles pay for, or locked.
Value MysteryItemStatus(const MysteryLevel& level, const MysteryRecord& record, std::int32_t held) {
  Value status = Value::Map();
  for (const MysteryItem& item : level.mysteryItems) {
    // The completed game is tested first, because the last level's finds are cleared on completion
    // and its items would otherwise show as open or locked again.
    const char* name = record.complete || IsFound(record, item.id) ? "COMPLETED"
                       : held >= level.PickCost()                  ? "UNLOCKED"
                                                                   : "LOCKED";
    status.Set(std::to_string(item.id), name);
  }
  return status;
}

Value MysteryLevelStatus(const MysteryRules& rules, const MysteryRecord& record) {
  Value status = Value::Map();
  for (const MysteryLevel& level : rules.levels) {
    // With the record on level 2 and one item found, level 1 is COMPLETED, 2 is INPROGRESS and 3
    // is LOCKED. The record stays on the last level once the game is complete, so that flag has to
    // come first.
    const char* name = record.complete || level.id < record.level ? "COMPLETED"
                       : level.id > record.level                  ? "LOCKED"
                       : record.found.empty()                     ? "UNLOCKED"
                                                                  : "INPROGRESS";
    status.Set(std::to_string(level.id), name);
  }
  return status;
}

Value MysteryParams(const MetaCohort& cohort, const MysteryRecord& record, std::int32_t held) {
  const MysteryRules& rules = *cohort.mystery;
  const MysteryLevel& level = MysteryLevelOf(rules, record);
  Value found = Value::Array();
  for (std::int32_t item : record.found) found.Add(item);
  Value params =
      MetaGameParams(cohort, record.tokensEarned, record.complete, MysteryLevelStatus(rules, record));
  params.Set("isTlcFTUE", !record.introduced);
  params.Set("subLevelStatus", MysteryItemStatus(level, record, held));
  params.Set("isSubLevelComplete", false);
  params.Set("currentLevel", Core::ToValue(level));
  params.Set("itemsFound", found);
  params.Set("clientData", record.clientData);
  return params;
}

// Reads the collectibles from the player at the time of the call, so it belongs after any
// spending.
Value MysteryReply(BingoTable& table, const MetaCohort& cohort, const MysteryRecord& record,
                   std::int64_t payout, const Value& moveClientData) {
  const Value params = MysteryParams(cohort, record, CollectiblesHeld(table.Player()));
  return MetaGameReply(table, params, payout, MetaGameWins(payout, params, moveClientData));
}

void KeepMystery(BingoTable& table, const MysteryRecord& record) {
  table.Player().meta.Set(kMysteryKey, Core::ToValue(record));
  table.Save();
}

}  // namespace

void MysteryItem::Describe(Core::TypeTable<MysteryItem>& type) {
  type.Field("id", &MysteryItem::id)
      .Field("name", &MysteryItem::name)
      .Field("award", &MysteryItem::award)
      .Field("collectiblesRequired", &MysteryItem::collectiblesRequired);
}

void MysteryLevel::Describe(Core::TypeTable<MysteryLevel>& type) {
  type.Field("id", &MysteryLevel::id)
      .Field("roomId", &MysteryLevel::roomId)
      .Field("name", &MysteryLevel::name)
      .Field("award", &MysteryLevel::award)
      .Field("collectiblesRequired", &MysteryLevel::collectiblesRequired)
      .Field("isStretchGoal", &MysteryLevel::isStretchGoal)
      .Field("hintRefreshTime", &MysteryLevel::hintRefreshTime)
      .Field("hintRevealTime", &MysteryLevel::hintRevealTime)
      .Field("mysteryItems", &MysteryLevel::mysteryItems);
}

// The level's price shared equally among its items, rounded down: 25 over 4 items is 6 a find, so
// finding all four takes 24. A price below the number of items makes the finds free.
std::int32_t MysteryLevel::PickCost() const {
  return mysteryItems.empty() ? 0 : collectiblesRequired / static_cast<std::int32_t>(mysteryItems.size());
}

void MysteryRules::Describe(Core::TypeTable<MysteryRules>& type) {
  type.Field("levels", &MysteryRules::levels);
}

void MysteryRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no mystery levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const MysteryLevel& level = levels[i];
    // The id must equal the position plus one, because MysteryLevelOf goes by position while
    // PostMystery compares the id that the client sends.
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its levels out of order", tlc));
    if (level.mysteryItems.empty() || level.roomId < 1 || level.collectiblesRequired < 0)
      throw std::invalid_argument(
          fmt::format("videoBingo: {} level {} needs items and a room", tlc, level.id));
    for (std::size_t j = 0; j < level.mysteryItems.size(); ++j) {
      // Item ids start at 1 in each level, which leaves 0 free to stand for an unreadable entry in
      // PostMystery.
      if (level.mysteryItems[j].id != static_cast<std::int32_t>(j) + 1)
        throw std::invalid_argument(
            fmt::format("videoBingo: {} level {} numbers its items out of order", tlc, level.id));
    }
  }
}

void MysteryRules::AddTo(Value& engine) const {
  engine.Set("nodes", Core::ToValue(levels));
}

void MysteryRecord::Describe(Core::TypeTable<MysteryRecord>& type) {
  type.Field("level", &MysteryRecord::level)
      .Field("found", &MysteryRecord::found)
      .Field("clientData", &MysteryRecord::clientData)
      .Field("tokensEarned", &MysteryRecord::tokensEarned)
      .Field("complete", &MysteryRecord::complete)
      .Field("introduced", &MysteryRecord::introduced)
      .Field("series", &MysteryRecord::series);
}

Value MysterySessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return MysteryParams(cohort, MysteryOf(player), CollectiblesHeld(player));
}

// The price of the whole level, not of one find.
std::int32_t MysteryCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  return MysteryLevelOf(*cohort.mystery, MysteryOf(player)).collectiblesRequired;
}

// Pays and saves nothing, and returns the client data last kept, so that the room can resume from
// it.
Value FetchMystery(Services&, BingoTable& table, const MetaCohort& cohort) {
  const MysteryRecord record = MysteryOf(table.Player());
  return MysteryReply(table, cohort, record, 0, record.clientData);
}

// A find ("isSubLevelComplete"), a level's completion ("isComplete") or a save on the way out. A find pays
// each item that the request names and the record holds open, while the collectibles pay for it; a completion
// pays the level once every item of it is found, and opens the next. The client's record is kept either way.
Value PostMystery(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  const Value& clientData = params["clientData"];
  // Both refusals come before the record is touched. Missing client data is accepted and leaves
  // the stored data as it was.
  if (clientData.HasValue() && !clientData.IsMap())
    throw Refusal(400, "The mystery room's client data is no record.");
  if (clientData.IsMap() && Core::ToJson(clientData).size() > kMysteryClientDataLimit)
    throw Refusal(413, "The mystery room's client data is too large.");
  BingoPlayer& player = table.Player();
  MysteryRecord record = MysteryOf(player);
  if (record.series.empty()) record.series = NewSeries(services.random);
  record.introduced = true;
  if (clientData.IsMap()) record.clientData = clientData;
  const MysteryRules& rules = *cohort.mystery;
  const MysteryLevel& level = MysteryLevelOf(rules, record);
  std::int64_t payout = 0;
  // A move counts only for the level that it names, so that a find or a completion sent again after its level
  // has been completed finds and pays nothing in the next.
  const bool forThisLevel = MoveInteger(clientData["levelId"]).value_or(0) == level.id;
  // Left empty on purpose: a move for another level skips both branches below but still has its
  // client data saved and gets a reply.
  if (!forThisLevel) {
  } else if (!record.complete && params["isComplete"] == Value(true)) {
    // A completion sent too early is not refused; it pays nothing and the level stays open.
    if (AllItemsFound(level, record)) {
      payout = level.award;
      if (payout > 0)
        table.Book(payout, "videoBingoMetaGame",
                   fmt::format("{} {} level {}", cohort.game, record.series, level.id));
      // Item ids repeat from level to level, so finds left here would count as found in the next
      // one.
      record.found.clear();
      // With 3 levels, completing level 2 moves the record to 3; completing 3 sets the flag and
      // leaves the number at 3, which keeps it a valid level.
      if (record.level >= static_cast<std::int32_t>(rules.levels.size())) {
        record.complete = true;
      } else {
        ++record.level;
      }
    }
  } else if (!record.complete && params["isSubLevelComplete"] == Value(true) &&
             params["itemsFound"].IsArray()) {
    for (const Value& entry : params["itemsFound"].Items()) {
      const std::optional<std::int32_t> id = MoveInteger(entry);
      const auto item = std::ranges::find(level.mysteryItems, id.value_or(0), &MysteryItem::id);
      // Unknown ids and items already found are skipped at no cost. A find joins the record within
      // the loop, so an id listed twice in one request is paid once.
      if (item == level.mysteryItems.end() || IsFound(record, item->id)) continue;
      // Each find of a level costs the same, so if this one cannot be paid for, neither can those
      // after it. At 6 a find with 13 held, two are taken (13, 7, 1) and the third ends the loop.
      if (CollectiblesHeld(player) < level.PickCost()) break;
      SpendCollectibles(player, level.PickCost());
      record.found.push_back(item->id);
      payout += item->award;
      if (item->award > 0)
        table.Book(item->award, "videoBingoMetaGame",
                   fmt::format("{} {} level {} item {}", cohort.game, record.series, level.id, item->id));
    }
  }
  // Covers both kinds of move, since the branches add to the same payout; a plain save adds 0.
  record.tokensEarned += payout;
  KeepMystery(table, record);
  return MysteryReply(table, cohort, record, payout, clientData.IsMap() ? clientData : record.clientData);
}

}  // namespace Backend
