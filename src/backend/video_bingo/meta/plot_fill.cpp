/*
 * Runs a farm of levels, each a set of baskets to be filled by sowings of five random crops that
 * are paid for with collectibles. A request loads the player's record, changes it, stores it and
 * answers with parameters and basket counts worked out from it. A sowing fills baskets and pays
 * awards but never opens the next level itself; a later completion, save or fetch does that once
 * the baskets are full. The reply to a sowing is kept in the record, so a fetch can send it again
 * until another post settles it or the player's game counter moves.
 */
#include "backend/video_bingo/meta/plot_fill.h"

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

constexpr char kPlotFillKey[] = "PlotFill";
// The largest client record that a post may carry, in bytes of its JSON text.
constexpr std::size_t kClientDataLimit = 1024;
// The farm's plots: the device plays five.
constexpr std::int32_t kPlots = 5;

// Without a stored map the player starts from a default record, so callers need no separate case
// for a new player.
PlotFillRecord PlotFillOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kPlotFillKey];
  return stored.IsMap() ? Core::FromValue<PlotFillRecord>(stored) : PlotFillRecord{};
}

// The level's id less one is its index, clamped so that a stored level beyond a shortened list
// falls on the last one: level 8 of 5 gives index 4. Check refuses an empty list, for which the
// clamp would have no valid range.
const PlotFillLevel& PlotFillLevelOf(const PlotFillRules& rules, const PlotFillRecord& record) {
  const std::size_t index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

// A kind not yet collected has no entry and counts as 0; the lookup adds none, since an empty map
// is what marks a level as not begun.
std::int32_t PlotFillCollected(const PlotFillRecord& record, const std::string& kind) {
  const auto found = record.collected.find(kind);
  return found != record.collected.end() ? found->second : 0;
}

// This would hold at once for a level with no baskets, which is why Check refuses such a level.
bool PlotFillLevelFull(const PlotFillLevel& level, const PlotFillRecord& record) {
  return std::ranges::all_of(level.itemBuckets, [&](const auto& basket) {
    return PlotFillCollected(record, basket.first) >= basket.second.itemsRequired;
  });
}

// Opens the next level once every basket of this one is full; after the last the game is complete.
void PlotFillAdvance(const PlotFillRules& rules, PlotFillRecord& record) {
  // Calling this again is harmless: the level it opens starts with no crops, and since every
  // basket needs at least one, it is not full.
  if (record.complete || !PlotFillLevelFull(PlotFillLevelOf(rules, record), record)) return;
  // After the last level the counts are left in place, so replies go on showing its baskets as
  // filled.
  if (record.level >= static_cast<std::int32_t>(rules.levels.size())) {
    record.complete = true;
    return;
  }
  ++record.level;
  // Crop kinds can recur from level to level, so counts left here would already fill part of the
  // next level's baskets.
  record.collected.clear();
}

// SowPlots never counts past a basket's requirement, so the cap matters for a record stored under
// a higher one: 7 held against a requirement now at 5 is shown as 5.
Value PlotFillLevelState(const PlotFillLevel& level, const PlotFillRecord& record) {
  Value items = Value::Map();
  for (const auto& [kind, basket] : level.itemBuckets) {
    items.Set(kind,
              Value::Map({{"itemsColleced", std::min(PlotFillCollected(record, kind), basket.itemsRequired)},
                          {"itemsRequired", basket.itemsRequired}}));
  }
  return Value::Map({{"itemState", items}});
}

Value PlotFillLevelWire(const PlotFillLevel& level) {
  return Core::ToValue(level);
}

Value PlotFillParams(const MetaCohort& cohort, const PlotFillRecord& record, const Value& clientData,
                     bool sown) {
  const PlotFillLevel& level = PlotFillLevelOf(*cohort.plotFill, record);
  Value status = Value::Map();
  for (const PlotFillLevel& each : cohort.plotFill->levels) {
    // The order of the tests matters: a complete game shows every level COMPLETED, including the
    // last, at which the record stays. The current level is INPROGRESS as soon as one crop is in a
    // basket, and UNLOCKED says nothing of whether the collectibles cover a sowing.
    const char* name = record.complete || each.id < record.level ? "COMPLETED"
                       : each.id > record.level                  ? "LOCKED"
                       : record.collected.empty()                ? "UNLOCKED"
                                                                 : "INPROGRESS";
    status.Set(std::to_string(each.id), name);
  }
  Value params = MetaGameParams(cohort, record.tokensEarned, record.complete, status);
  params.Set("isSubLevelComplete", false);
  params.Set("currentLevel", PlotFillLevelWire(level));
  params.Set("sow", sown);
  params.Set("ack", false);
  params.Set("saveData", false);
  params.Set("clientData", clientData);
  return params;
}

// What one sowing gives: the crop of each plot by plot number, the awards by kind for the client
// to show, and their sum, which is what gets booked.
struct PlotFillSowing {
  Value plots = Value::Map();
  Value awards = Value::Map();
  std::int64_t payout = 0;
};

// Picks the crop of every plot, mostly for a basket still short, and puts each into its basket.
PlotFillSowing SowPlots(const PlotFillLevel& level, PlotFillRecord& record, Core::Random& random) {
  // As an example, take one basket one crop short, the others full, and awards of 10 for a basket,
  // 2 for an extra item and 50 for the level. If the first plot draws the missing kind, the other
  // four are extras, and the payout is 10 + 4 * 2 + 50 = 68.
  PlotFillSowing sowing;
  std::int64_t extra = 0;
  std::int64_t baskets = 0;
  // Both lists are made anew for each plot, because the plot before may have filled a basket and
  // so taken its kind off the short list.
  for (std::int32_t plot = 0; plot < kPlots; ++plot) {
    std::vector<std::string> kinds;
    std::vector<std::string> short_;
    for (const auto& [kind, basket] : level.itemBuckets) {
      kinds.push_back(kind);
      if (PlotFillCollected(record, kind) < basket.itemsRequired) short_.push_back(kind);
    }
    // While a basket is short, a draw of 0 out of four still opens the choice to all kinds. With
    // three kinds and one of them short, even draws pick the short one 3/4 + 1/4 * 1/3 = 5/6 of
    // the time. Once none is short, all kinds are used, so the pick below never faces an empty
    // list.
    const std::vector<std::string>& from = short_.empty() || random.Index(4) == 0 ? kinds : short_;
    const std::string kind = from[random.Index(from.size())];
    sowing.plots.Set(std::to_string(plot), kind);
    const std::int32_t required = level.itemBuckets.at(kind).itemsRequired;
    const std::int32_t held = PlotFillCollected(record, kind);
    // A crop for a full basket pays as an extra and leaves the count alone, so the basket cannot
    // reach its requirement a second time.
    if (held >= required) {
      extra += level.awardForExtraItems;
      continue;
    }
    record.collected[kind] = held + 1;
    // Paid only by the crop that brings the count up to the requirement, hence once for each
    // basket in a level.
    if (held + 1 == required) baskets += level.awardForBucket;
  }
  if (extra > 0) sowing.awards.Set("EXTRA_ITEM", extra);
  if (baskets > 0) sowing.awards.Set("BUCKET", baskets);
  sowing.payout = extra + baskets;
  // PostPlotFill refuses to sow a level that is already full, so this holds only for the sowing
  // that fills the last basket, and the level's award is paid once.
  if (PlotFillLevelFull(level, record)) {
    sowing.awards.Set("LEVEL_COMPLETE", level.levelAward);
    sowing.payout += level.levelAward;
  }
  return sowing;
}

// A null sowing means that nothing was sown: the payout is 0, "sow" is false and "plotResult" is
// left out. The record must already hold the sowing's crops and earnings, since the counts shown
// come from it.
Value PlotFillReply(BingoTable& table, const MetaCohort& cohort, const PlotFillRecord& record,
                    const Value& clientData, const PlotFillSowing* sowing) {
  const PlotFillLevel& level = PlotFillLevelOf(*cohort.plotFill, record);
  const Value params = PlotFillParams(cohort, record, clientData, sowing != nullptr);
  const std::int64_t payout = sowing != nullptr ? sowing->payout : 0;
  Value wins = MetaGameWins(payout, params, clientData);
  wins.Set("currentLevelState", PlotFillLevelState(level, record));
  if (sowing != nullptr)
    wins.Set("plotResult", Value::Map({{"plots", sowing->plots}, {"awards", sowing->awards}}));
  Value reply = MetaGameReply(table, params, payout, wins);
  // The record is kept after the reply is made: the session asks the level that this move leaves current.
  Value state = reply["newGameState"];
  state.Set("collectiblesRequired", level.collectiblesRequired);
  reply.Set("newGameState", state);
  return reply;
}

// Level ids start at 1, so -1 names no level.
Value PlotFillRestingData() {
  return Value::Map({{"levelId", -1}, {"isTap", false}});
}

// Changes to a loaded record are lost unless they come through here, as PlotFillOf hands out a
// copy.
void KeepPlotFill(BingoTable& table, const PlotFillRecord& record) {
  table.Player().meta.Set(kPlotFillKey, Core::ToValue(record));
  table.Save();
}

}  // namespace

void PlotFillBasket::Describe(Core::TypeTable<PlotFillBasket>& type) {
  type.Field("itemsRequired", &PlotFillBasket::itemsRequired);
}

void PlotFillLevel::Describe(Core::TypeTable<PlotFillLevel>& type) {
  type.Field("id", &PlotFillLevel::id)
      .Field("plotCount", &PlotFillLevel::plotCount)
      .Field("levelAward", &PlotFillLevel::levelAward)
      .Field("collectiblesRequired", &PlotFillLevel::collectiblesRequired)
      .Field("isStretchGoal", &PlotFillLevel::isStretchGoal)
      .Field("awardForBucket", &PlotFillLevel::awardForBucket)
      .Field("awardForExtraItems", &PlotFillLevel::awardForExtraItems)
      .Field("itemBuckets", &PlotFillLevel::itemBuckets);
}

void PlotFillRules::Describe(Core::TypeTable<PlotFillRules>& type) {
  type.Field("levels", &PlotFillRules::levels);
}

void PlotFillRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no plot fill levels");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const PlotFillLevel& level = levels[i];
    // PlotFillLevelOf finds a level by its id less one, so a gap or a swap in the ids would play
    // the wrong level.
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its levels out of order", tlc));
    // The farm plays five plots a sowing and ends it when plotCount crops are counted.
    if (level.plotCount != kPlots || level.collectiblesRequired < 1 || level.itemBuckets.empty())
      throw std::invalid_argument(
          fmt::format("videoBingo: {} level {} needs five plots, a cost and baskets", tlc, level.id));
    // Basket kinds are also the crop names that SowPlots sends for the plots, so each has to be
    // one of the known crops. A requirement below 1 would make a basket count as full before
    // anything was sown.
    for (const auto& [kind, basket] : level.itemBuckets) {
      if (std::ranges::find(kPlotFillCropKinds, kind) == std::end(kPlotFillCropKinds) ||
          basket.itemsRequired < 1)
        throw std::invalid_argument(
            fmt::format("videoBingo: {} level {} has a basket {} of no crop", tlc, level.id, kind));
    }
  }
}

void PlotFillRules::AddTo(Value& engine) const {
  engine.Set("levels", Core::ToValue(levels));
}

void PlotFillRecord::Describe(Core::TypeTable<PlotFillRecord>& type) {
  type.Field("level", &PlotFillRecord::level)
      .Field("collected", &PlotFillRecord::collected)
      .Field("tokensEarned", &PlotFillRecord::tokensEarned)
      .Field("complete", &PlotFillRecord::complete)
      .Field("sowings", &PlotFillRecord::sowings)
      .Field("pendingReply", &PlotFillRecord::pendingReply)
      .Field("pendingRound", &PlotFillRecord::pendingRound)
      .Field("series", &PlotFillRecord::series);
}

Value PlotFillSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return PlotFillParams(cohort, PlotFillOf(player), PlotFillRestingData(), false);
}

std::int32_t PlotFillCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  return PlotFillLevelOf(*cohort.plotFill, PlotFillOf(player)).collectiblesRequired;
}

// A sowing not yet settled is sent again as it was, with the balance and collectibles as they are now; a
// level whose baskets are all full without its completion coming in is completed by the next fetch.
Value FetchPlotFill(Services&, BingoTable& table, const MetaCohort& cohort) {
  PlotFillRecord record = PlotFillOf(table.Player());
  // The kept reply is good only while the game counter stands where it stood at the sowing; once
  // it has moved, the fetch drops the reply and shows the level as it now is.
  if (record.pendingReply.IsMap() && record.pendingRound == table.Player().gamePlayCounter) {
    Value reply = record.pendingReply;
    // The session state is built afresh, and only the sowing's own parameters and requirement are
    // put over it. Sending the kept state whole would show the player an old balance.
    Value state = table.SessionState();
    state.Set("miniGameState", reply["newGameState"]["miniGameState"]);
    state.Set("collectiblesRequired", reply["newGameState"]["collectiblesRequired"]);
    reply.Set("newGameState", state);
    return reply;
  }
  record.pendingReply = Value();
  // A sowing may have filled the level without its completion arriving. Since the level is not
  // opened by the sowing, this keeps the player from being stuck on a full level that takes no
  // more sowings.
  PlotFillAdvance(*cohort.plotFill, record);
  KeepPlotFill(table, record);
  return PlotFillReply(table, cohort, record, PlotFillRestingData(), nullptr);
}

// A sowing ("sow"), a level's completion ("isComplete") or a save on the way out; each settles the sowing
// sent last. A sowing counts only for the level that it names, while its baskets are not all full and the
// collectibles pay for it; otherwise it sows nothing and the reply carries no plots. A completion opens the
// next level only once every basket of this one is full.
Value PostPlotFill(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  const Value& params = root["state"]["miniGameState"];
  const Value& clientData = params["clientData"];
  // Both refusals come before the record is touched, so a refused post leaves the sowing sent last
  // still pending.
  if (clientData.HasValue() && !clientData.IsMap())
    throw Refusal(400, "Plot fill's client data is no record.");
  if (clientData.IsMap() && Core::ToJson(clientData).size() > kClientDataLimit)
    throw Refusal(413, "Plot fill's client data is too large.");
  BingoPlayer& player = table.Player();
  PlotFillRecord record = PlotFillOf(player);
  if (record.series.empty()) record.series = NewSeries(services.random);
  // Cleared for every kind of move, and each way out below stores the record, so that the settled
  // sowing is not sent again.
  record.pendingReply = Value();
  const PlotFillRules& rules = *cohort.plotFill;
  const PlotFillLevel& level = PlotFillLevelOf(rules, record);
  // A missing or unusable level id becomes 0, which no level has, so such a move never counts as
  // meant for the current level.
  const bool forThisLevel = MoveInteger(clientData["levelId"]).value_or(0) == level.id;
  // Only these two fields go back to the client, rebuilt with fixed types; whatever else its
  // record carried is dropped.
  const Value echoed = Value::Map({{"levelId", MoveInteger(clientData["levelId"]).value_or(-1)},
                                   {"isTap", clientData["isTap"] == Value(true)}});
  if (params["sow"] == Value(true)) {
    // A full level takes no sowing until its completion has opened the next, or the player would
    // pay for five crops that could only be extras. The record is still stored on this way out,
    // for its cleared reply and a series that may be new.
    if (!forThisLevel || record.complete || PlotFillLevelFull(level, record) ||
        CollectiblesHeld(player) < level.collectiblesRequired) {
      KeepPlotFill(table, record);
      return PlotFillReply(table, cohort, record, echoed, nullptr);
    }
    SpendCollectibles(player, level.collectiblesRequired);
    const PlotFillSowing sowing = SowPlots(level, record, services.random);
    // Counted before the booking, so each sowing's ledger text carries its own number. The
    // earnings are added before the reply is made because the reply reports them.
    ++record.sowings;
    record.tokensEarned += sowing.payout;
    if (sowing.payout > 0)
      table.Book(
          sowing.payout, "videoBingoMetaGame",
          fmt::format("{} {} level {} sowing {}", cohort.game, record.series, level.id, record.sowings));
    Value reply = PlotFillReply(table, cohort, record, echoed, &sowing);
    // The reply is complete before it is put into the record, and the counter is kept beside it so
    // that FetchPlotFill can tell whether it still applies.
    record.pendingReply = reply;
    record.pendingRound = player.gamePlayCounter;
    KeepPlotFill(table, record);
    return reply;
  }
  // A completion that arrives twice must not act on the level after it: once level 2's completion
  // has moved the record to level 3, the same message again names level 2 and changes nothing.
  if (params["isComplete"] == Value(true) && !forThisLevel) {
    KeepPlotFill(table, record);
    return PlotFillReply(table, cohort, record, echoed, nullptr);
  }
  // A completion, and a save that finds the level full, open the next level.
  PlotFillAdvance(rules, record);
  // The record may now stand one level further than the level looked up above, so the reply finds
  // its level from the record again.
  KeepPlotFill(table, record);
  return PlotFillReply(table, cohort, record, clientData.IsMap() ? echoed : PlotFillRestingData(), nullptr);
}

}  // namespace Backend
