/*
 * Runs the hidden-object levels on a record kept in the player's meta data. OpenLevel spends the
 * collectibles that a level requires, once; after that, posts add found objects and save the
 * client's view of the room. A completion pays the level and its objects in one ledger row when
 * all of them have been found, then moves the record on and tries to open the next level. Fetches
 * and posts both end in Keep and HiddenReply, while the session parameters are built without
 * changing anything.
 */
#include "backend/video_bingo/meta/hidden_object.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backend/http.h"
#include "backend/services.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/table.h"
#include "core/text.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kHiddenObjectKey[] = "HiddenObject";
// More saved object states than this are not kept.
constexpr std::size_t kObjectsStateLimit = 64;

HiddenObjectRecord HiddenObjectOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kHiddenObjectKey];
  return stored.IsMap() ? Core::FromValue<HiddenObjectRecord>(stored) : HiddenObjectRecord{};
}

// Clamps the saved level into the configured list, so the last level is still returned after the
// game is complete or if the list has become shorter.
const HiddenObjectLevel& HiddenLevelOf(const HiddenObjectRules& rules, const HiddenObjectRecord& record) {
  const std::size_t index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

bool HasObject(const HiddenObjectLevel& level, std::int32_t id) {
  return std::ranges::find(level.hiddenObjects, id, &HiddenObjectItem::id) != level.hiddenObjects.end();
}

bool WasFound(const HiddenObjectRecord& record, std::int32_t id) {
  return std::ranges::count(record.found, id) > 0;
}

Value HiddenLevelStatus(const HiddenObjectRules& rules, const HiddenObjectRecord& record, std::int32_t held) {
  Value status = Value::Map();
  for (const HiddenObjectLevel& level : rules.levels) {
    // The current level stays LOCKED until it has been opened or enough collectibles are held to
    // open it. It is then UNLOCKED while nothing has been found or saved in it, and INPROGRESS
    // afterwards.
    const char* name = "LOCKED";
    if (record.complete || level.id < record.level) {
      name = "COMPLETED";
    } else if (level.id == record.level && (record.opened || held >= level.collectiblesRequired)) {
      name = record.found.empty() && record.savedLevel != level.id ? "UNLOCKED" : "INPROGRESS";
    }
    status.Set(std::to_string(level.id), name);
  }
  return status;
}

// Saved object states and cool-down belong to the level they were saved in. If that isn't the
// current one, the client gets an empty list and 0 rather than the state of another room.
Value ClientDataOf(const HiddenObjectRecord& record) {
  Value options = Value::Map();
  for (const auto& [level, option] : record.decorations) options.Set(std::to_string(level), option);
  return Value::Map(
      {{"objectsState", record.savedLevel == record.level ? record.objectsState : Value::Array()},
       {"levelId", record.savedLevel},
       {"coolDownTime", record.savedLevel == record.level ? record.coolDownTime : 0.0},
       {"levelDecorativeOptions", options}});
}

Value HiddenParams(const MetaCohort& cohort, const HiddenObjectRecord& record, std::int32_t held) {
  const HiddenObjectRules& rules = *cohort.hiddenObject;
  Value params =
      MetaGameParams(cohort, record.tokensEarned, record.complete, HiddenLevelStatus(rules, record, held));
  params.Set("currentLevel", Core::ToValue(HiddenLevelOf(rules, record)));
  params.Set("objectUnhide", Value::Array());
  params.Set("clientData", ClientDataOf(record));
  return params;
}

Value HiddenReply(BingoTable& table, const MetaCohort& cohort, const HiddenObjectRecord& record,
                  std::int64_t payout) {
  const Value params = HiddenParams(cohort, record, CollectiblesHeld(table.Player()));
  return MetaGameReply(table, params, payout, MetaGameWins(payout, params, params["clientData"]));
}

// Opens the level being played once the collectibles held reach its requirement, spending them.
void OpenLevel(const HiddenObjectRules& rules, HiddenObjectRecord& record, BingoPlayer& player) {
  // The `opened` flag makes the cost fall due once per level: with 30 required, the first call
  // spends 30 and later calls return here. A requirement of 0 opens the level at once.
  if (record.complete || record.opened) return;
  const HiddenObjectLevel& level = HiddenLevelOf(rules, record);
  if (CollectiblesHeld(player) < level.collectiblesRequired) return;
  SpendCollectibles(player, level.collectiblesRequired);
  record.opened = true;
}

void Keep(BingoTable& table, const HiddenObjectRecord& record) {
  table.Player().meta.Set(kHiddenObjectKey, Core::ToValue(record));
  table.Save();
}

}  // namespace

void HiddenObjectItem::Describe(Core::TypeTable<HiddenObjectItem>& type) {
  type.Field("id", &HiddenObjectItem::id)
      .Field("award", &HiddenObjectItem::award)
      .Field("name", &HiddenObjectItem::name);
}

void HiddenObjectLevel::Describe(Core::TypeTable<HiddenObjectLevel>& type) {
  using Self = HiddenObjectLevel;
  // Levels go to the client through these same fields, as "currentLevel" and as the engine's
  // "nodes", so a change of name here changes those replies as well as the configuration.
  type.Field("id", &Self::id)
      .Field("award", &Self::award)
      .Field("name", &Self::name)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("roomId", &Self::roomId)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("refreshTime", &Self::refreshTime)
      .Field("locationName", &Self::locationName)
      .Field("hiddenObjects", &Self::hiddenObjects);
}

// Finding an object pays nothing by itself; its award waits for the completion. A level award of
// 100 with three objects of 20 pays 160.
std::int64_t HiddenObjectLevel::Payout() const {
  std::int64_t total = award;
  for (const HiddenObjectItem& item : hiddenObjects) total += item.award;
  return total;
}

void HiddenObjectRules::Describe(Core::TypeTable<HiddenObjectRules>& type) {
  type.Field("levels", &HiddenObjectRules::levels);
}

void HiddenObjectRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no hidden-object levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const HiddenObjectLevel& level = levels[i];
    // HiddenLevelOf takes the level at `level - 1`, so ids have to follow the order of the list.
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its levels out of order", tlc));
    // A level without objects would count as fully found from the start and could be completed at
    // once.
    if (level.hiddenObjects.empty() || level.roomId < 0 || level.collectiblesRequired < 0 ||
        level.refreshTime < 0)
      throw std::invalid_argument(
          fmt::format("videoBingo: {} level {} needs objects and a room", tlc, level.id));
  }
}

void HiddenObjectRules::AddTo(Value& engine) const {
  engine.Set("nodes", Core::ToValue(levels));
}

void HiddenObjectRecord::Describe(Core::TypeTable<HiddenObjectRecord>& type) {
  using Self = HiddenObjectRecord;
  type.Field("level", &Self::level)
      .Field("opened", &Self::opened)
      .Field("found", &Self::found)
      .Field("objectsState", &Self::objectsState)
      .Field("coolDownTime", &Self::coolDownTime)
      .Field("savedLevel", &Self::savedLevel)
      .Field("decorations", &Self::decorations)
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("complete", &Self::complete)
      .Field("series", &Self::series);
}

// Doesn't open the level even if enough collectibles are held; that is left to a fetch or a post.
Value HiddenObjectSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return HiddenParams(cohort, HiddenObjectOf(player), CollectiblesHeld(player));
}

std::int32_t HiddenObjectCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  return HiddenLevelOf(*cohort.hiddenObject, HiddenObjectOf(player)).collectiblesRequired;
}

// Not a plain read: it may open the current level and spend collectibles, so the record is saved
// before the reply is built.
Value FetchHiddenObject(Services&, BingoTable& table, const MetaCohort& cohort) {
  HiddenObjectRecord record = HiddenObjectOf(table.Player());
  OpenLevel(*cohort.hiddenObject, record, table.Player());
  Keep(table, record);
  return HiddenReply(table, cohort, record, 0);
}

// A save ("isComplete" false) or a level's completion ("isComplete" true). Found objects count only for the
// level being played once it is open; the saved object states only for that level, each an object of it;
// the cool-down within the level's refresh time; a decoration only 1 or 2 for a level of the map. The move
// counts only for the level that its client data names.
Value PostHiddenObject(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  const Value& clientData = params["clientData"];
  if (clientData.HasValue() && !clientData.IsMap())
    throw Refusal(400, "The hidden-object rooms' client data is no record.");
  const HiddenObjectRules& rules = *cohort.hiddenObject;
  BingoPlayer& player = table.Player();
  HiddenObjectRecord record = HiddenObjectOf(player);
  if (record.series.empty()) record.series = NewSeries(services.random);
  // Done before the move is read, so a post can open the level and have its finds counted without
  // a fetch in between.
  OpenLevel(rules, record, player);
  // Refers to the level as it was when the move arrived. It stays on that level when the record
  // moves on below, and the payout and ledger text depend on that.
  const HiddenObjectLevel& level = HiddenLevelOf(rules, record);
  // Handled before the completion below, while `record.level` still names the level being
  // completed.
  if (clientData["levelDecorativeOptions"].IsMap()) {
    for (const auto& [key, value] : clientData["levelDecorativeOptions"].Members()) {
      const std::optional<std::int32_t> id = Core::TryParseInt32(key);
      const std::optional<std::int32_t> option = MoveInteger(value);
      // A bad entry is skipped and the others still count. The option is 1 or 2, and the id must
      // be that of a configured level.
      if (!id || !option || *option < 1 || *option > 2 || *id < 1 ||
          *id > static_cast<std::int32_t>(rules.levels.size()))
        continue;
      // A level's decoration is chosen once it is completed, or with the completion of the level itself.
      if (*id < record.level || (*id == record.level && params["isComplete"] == Value(true)) ||
          record.complete)
        record.decorations[*id] = *option;
    }
  }
  std::int64_t payout = 0;
  // A move counts only for the level that it names, so that one sent again after its level has been
  // completed finds and pays nothing in the next.
  const bool forThisLevel = MoveInteger(clientData["levelId"]).value_or(0) == level.id;
  if (!record.complete && record.opened && forThisLevel) {
    if (params["objectUnhide"].IsArray()) {
      for (const Value& entry : params["objectUnhide"].Items()) {
        const std::int32_t id = MoveInteger(entry["id"]).value_or(0);
        // Ids that aren't objects of this level are ignored, and one found before isn't added
        // twice, even if a post repeats it.
        if (HasObject(level, id) && !WasFound(record, id)) record.found.push_back(id);
      }
    }
    if (params["isComplete"] == Value(true)) {
      // Includes the objects reported in this same post, which were added just above. If one is
      // missing, nothing is paid and the level stays open with its finds kept.
      const bool allFound = std::ranges::all_of(
          level.hiddenObjects, [&](const HiddenObjectItem& item) { return WasFound(record, item.id); });
      if (allFound) {
        payout = level.Payout();
        if (payout > 0)
          table.Book(payout, "videoBingoMetaGame",
                     fmt::format("{} {} level {}", cohort.game, record.series, level.id));
        // Clears all that belonged to the finished level. A `savedLevel` of -1 matches no level,
        // so the next one starts without a saved state.
        record.found.clear();
        record.objectsState = Value::Array();
        record.coolDownTime = 0;
        record.savedLevel = -1;
        record.opened = false;
        // With 5 levels, finishing level 4 moves on to 5; finishing 5 sets the flag and leaves the
        // level at 5.
        if (record.level >= static_cast<std::int32_t>(rules.levels.size())) {
          record.complete = true;
        } else {
          ++record.level;
        }
        // Collectibles left over may be enough for the next level, which then opens in this same
        // reply. After the last level the call does nothing.
        OpenLevel(rules, record, player);
      }
    } else {
      // Built anew for each save, so the earlier list is replaced, and a save without a list
      // leaves it empty.
      Value states = Value::Array();
      if (clientData["objectsState"].IsArray()) {
        for (const Value& entry : clientData["objectsState"].Items()) {
          const std::int32_t id = MoveInteger(entry["id"]).value_or(0);
          if (!HasObject(level, id) || states.Size() >= kObjectsStateLimit) continue;
          // A found object is stored as not hidden, whatever the client says.
          states.Add(Value::Map(
              {{"id", id}, {"isHidden", entry["isHidden"] == Value(true) && !WasFound(record, id)}}));
        }
      }
      record.objectsState = states;
      const double cool = clientData["coolDownTime"].TryDouble().value_or(0);
      // Checked for being finite first, because clamping would let a NaN through. With a refresh
      // time of 600, a value of 900 becomes 600 and -5 becomes 0.
      record.coolDownTime =
          std::isfinite(cool) ? std::clamp(cool, 0.0, static_cast<double>(level.refreshTime)) : 0;
      record.savedLevel = level.id;
    }
  }
  record.tokensEarned += payout;
  // Saves for every post, also one that didn't count, since the level may have been opened or a
  // decoration chosen on the way.
  Keep(table, record);
  return HiddenReply(table, cohort, record, payout);
}

}  // namespace Backend
