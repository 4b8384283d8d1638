/*
 * Runs the saga map from a record kept in the player's meta values and the cohort's rules. A fetch
 * turns the stored record into a reply; a move loads it, matches the device's report against the
 * node and sub-node that are open, pays and spends, saves, and then answers from the updated
 * record. The level lookups count on rules that passed Check, since they index by node number and
 * need at least one node.
 */
#include "backend/video_bingo/meta/saga.h"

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

// SagaRecordOf and SagaKeep share this key; under another one, saved progress would no longer be
// found and players would start over.
constexpr char kSagaKey[] = "Saga";
constexpr std::int32_t kSubNodes = 3;

// A player without a stored map gets the default record: node 1, no sub-nodes done and an empty
// series, which the first move fills in.
SagaRecord SagaRecordOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kSagaKey];
  return stored.IsMap() ? Core::FromValue<SagaRecord>(stored) : SagaRecord{};
}

const SagaLevel& SagaLevelOf(const SagaRules& rules, const SagaRecord& record) {
  // Node numbers start at 1 and indexes at 0. With 5 nodes, a stored level of 0 gives index 0 and
  // one of 9 gives index 4, so a record from a longer map still finds a node.
  const auto index = static_cast<std::size_t>(
      std::clamp<std::int32_t>(record.level, 1, static_cast<std::int32_t>(rules.levels.size())) - 1);
  return rules.levels.at(index);
}

// The sub-node being played: the next one, or the last once all three are done.
const SagaSubNode& SagaSubNodeOf(const SagaLevel& level, const SagaRecord& record) {
  // With 1 done the index is 1, the second sub-node; with 3 done it stays at 2, so the state can
  // still show a current sub-node while the node waits for its own report.
  const auto index = static_cast<std::size_t>(std::clamp(record.subNodesDone, 0, kSubNodes - 1));
  return level.subNodes.at(index);
}

// The count has to be tested before the lookup's result is used: with three done, SagaSubNodeOf
// returns the last sub-node again, which would then look open a second time.
bool SagaSubNodeUnlocked(const SagaRules& rules, const SagaRecord& record, std::int32_t held) {
  return !record.complete && record.subNodesDone < kSubNodes &&
         held >= SagaSubNodeOf(SagaLevelOf(rules, record), record).collectiblesRequired;
}

Value SagaLevelStatus(const SagaRules& rules, const SagaRecord& record) {
  Value status = Value::Map();
  for (const SagaLevel& level : rules.levels) {
    const char* name = "LOCKED";
    // UNLOCKED means ready to be reported, not being played. At node 2 with three sub-nodes done
    // the map reads COMPLETED, UNLOCKED, LOCKED; with only two done, node 2 itself is still
    // LOCKED.
    if (record.complete || level.id < record.level) {
      name = "COMPLETED";
    } else if (level.id == record.level && record.subNodesDone >= kSubNodes) {
      name = "UNLOCKED";
    }
    status.Set(std::to_string(level.id), name);
  }
  return status;
}

Value SagaSubLevelStatus(const SagaRules& rules, const SagaRecord& record, std::int32_t held) {
  Value status = Value::Map();
  for (std::int32_t id = 1; id <= kSubNodes; ++id) {
    // At most one sub-node is UNLOCKED. With one done and enough held for the second, the three
    // read COMPLETED, UNLOCKED, LOCKED; with too few held, the second is LOCKED as well.
    const char* name = "LOCKED";
    if (record.complete || id <= record.subNodesDone) {
      name = "COMPLETED";
    } else if (id == record.subNodesDone + 1 && SagaSubNodeUnlocked(rules, record, held)) {
      name = "UNLOCKED";
    }
    status.Set(std::to_string(id), name);
  }
  return status;
}

Value SagaClientDataOf(const SagaRecord& record) {
  return Value::Map({{"completedNodeId", record.completedNodeId},
                     {"completedSubNodeId", record.completedSubNodeId},
                     {"isNodeComplete", record.isNodeComplete}});
}

Value SagaParams(const MetaCohort& cohort, const SagaRecord& record, std::int32_t held) {
  const SagaRules& rules = *cohort.saga;
  const SagaLevel& level = SagaLevelOf(rules, record);
  Value awards = Value::Map();
  for (const auto& [id, amount] : record.levelAward) awards.Set(std::to_string(id), amount);
  Value params = MetaGameParams(cohort, record.tokensEarned, record.complete, SagaLevelStatus(rules, record));
  params.Set("subLevelStatus", SagaSubLevelStatus(rules, record, held));
  // PostSaga takes a true here as a sub-node's report, so the state sent out carries the flag
  // cleared.
  params.Set("isSubLevelComplete", false);
  params.Set("currentLevel", Core::ToValue(level));
  params.Set("currentSubLevel", Core::ToValue(SagaSubNodeOf(level, record)));
  params.Set("levelAward", awards);
  params.Set("clientData", SagaClientDataOf(record));
  return params;
}

Value SagaReply(BingoTable& table, const MetaCohort& cohort, const SagaRecord& record, std::int64_t payout) {
  // The collectibles are counted when the reply is built, after PostSaga has spent its share, so
  // the next sub-node's status reflects what is left.
  const Value params = SagaParams(cohort, record, CollectiblesHeld(table.Player()));
  return MetaGameReply(table, params, payout, MetaGameWins(payout, params, params["clientData"]));
}

// The record has to be in the player's meta values before the save. The collectibles that PostSaga
// spent sit on the same player, so payment and progress belong to one save.
void SagaKeep(BingoTable& table, const SagaRecord& record) {
  table.Player().meta.Set(kSagaKey, Core::ToValue(record));
  table.Save();
}

}  // namespace

void SagaSubNode::Describe(Core::TypeTable<SagaSubNode>& type) {
  type.Field("id", &SagaSubNode::id)
      .Field("award", &SagaSubNode::award)
      .Field("collectiblesRequired", &SagaSubNode::collectiblesRequired);
}

void SagaLevel::Describe(Core::TypeTable<SagaLevel>& type) {
  type.Field("id", &SagaLevel::id)
      .Field("award", &SagaLevel::award)
      .Field("name", &SagaLevel::name)
      .Field("collectiblesRequired", &SagaLevel::collectiblesRequired)
      .Field("isStretchGoal", &SagaLevel::isStretchGoal)
      .Field("subNodes", &SagaLevel::subNodes);
}

void SagaRules::Describe(Core::TypeTable<SagaRules>& type) {
  type.Field("levels", &SagaRules::levels);
}

void SagaRules::Check(const std::string& tlc) const {
  if (levels.empty()) throw std::invalid_argument("videoBingo: " + tlc + " has no saga nodes");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const SagaLevel& level = levels[i];
    if (level.id != static_cast<std::int32_t>(i) + 1)
      throw std::invalid_argument(fmt::format("videoBingo: {} numbers its nodes out of order", tlc));
    // Once a sub-node fails, the loop stops and the sum stays partial, which is why the test below
    // looks at the flag first. Sub-nodes that ask for 2, 3 and 5 need a node requirement of 10.
    bool sound = level.subNodes.size() == kSubNodes && level.award >= 0;
    std::int32_t sum = 0;
    for (std::size_t sub = 0; sound && sub < level.subNodes.size(); ++sub) {
      const SagaSubNode& node = level.subNodes[sub];
      sound =
          node.id == static_cast<std::int32_t>(sub) + 1 && node.collectiblesRequired >= 1 && node.award >= 0;
      sum += node.collectiblesRequired;
    }
    if (!sound || sum != level.collectiblesRequired)
      throw std::invalid_argument(
          fmt::format("videoBingo: {} node {} needs sub-nodes 1 to 3 whose requirements add up to its own",
                      tlc, level.id));
  }
}

void SagaRules::AddTo(Value& engine) const {
  // The device's key is "nodes", while the rules' own field is called "levels".
  engine.Set("nodes", Core::ToValue(levels));
}

void SagaRecord::Describe(Core::TypeTable<SagaRecord>& type) {
  using Self = SagaRecord;
  type.Field("level", &Self::level)
      .Field("subNodesDone", &Self::subNodesDone)
      .Field("levelAward", &Self::levelAward)
      .Field("completedNodeId", &Self::completedNodeId)
      .Field("completedSubNodeId", &Self::completedSubNodeId)
      .Field("isNodeComplete", &Self::isNodeComplete)
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("complete", &Self::complete)
      .Field("series", &Self::series);
}

Value SagaSessionParams(const MetaCohort& cohort, const BingoPlayer& player) {
  return SagaParams(cohort, SagaRecordOf(player), CollectiblesHeld(player));
}

std::int32_t SagaCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player) {
  return SagaLevelOf(*cohort.saga, SagaRecordOf(player)).collectiblesRequired;
}

// Pays 0 and saves nothing, so a player who has only fetched the map has no stored series yet.
Value FetchSaga(Services&, BingoTable& table, const MetaCohort& cohort) {
  return SagaReply(table, cohort, SagaRecordOf(table.Player()), 0);
}

// A save changes nothing. A sub-node's report ("isSubLevelComplete") pays the sub-node that the record has
// UNLOCKED, when the report names it; a node's ("isComplete" with "isNodeComplete") pays the node once its
// three sub-nodes are done, when the report names it.
Value PostSaga(Services& services, BingoTable& table, const MetaCohort& cohort, const Value& root) {
  // A move without a mini-game state is accepted and pays nothing; one of the wrong type is
  // refused before the player is touched.
  const Value& params = root["state"]["miniGameState"];
  if (params.HasValue() && !params.IsMap()) throw Refusal(400, "The saga map's move is no record.");
  const Value& clientData = params["clientData"];
  if (clientData.HasValue() && !clientData.IsMap())
    throw Refusal(400, "The saga map's client data is no record.");
  const SagaRules& rules = *cohort.saga;
  BingoPlayer& player = table.Player();
  SagaRecord record = SagaRecordOf(player);
  // Drawn once and then kept with the record. The ledger texts below carry it, so node 1 of a
  // later run reads differently from node 1 of this one.
  if (record.series.empty()) record.series = NewSeries(services.random);
  // Refers to the rules, not to the record, so it still means the reported node after record.level
  // moves on below.
  const SagaLevel& level = SagaLevelOf(rules, record);
  // A missing id becomes -1, which matches no node because Check numbers them from 1. Both ids are
  // read before anything is spent, so a refusal here leaves the player unchanged.
  const bool namesThisNode = MoveInteger(clientData["completedNodeId"]).value_or(-1) == level.id;
  const std::int32_t namedSubNode = MoveInteger(clientData["completedSubNodeId"]).value_or(-1);
  std::int64_t payout = 0;
  // The named sub-node must be the next one. After sub-node 1 is paid, the same report sent again
  // still names 1 while 2 is expected, so it pays nothing and spends nothing.
  if (!record.complete && namesThisNode && params["isSubLevelComplete"] == Value(true) &&
      namedSubNode == record.subNodesDone + 1 &&
      SagaSubNodeUnlocked(rules, record, CollectiblesHeld(player))) {
    const SagaSubNode& sub = SagaSubNodeOf(level, record);
    payout = sub.award;
    SpendCollectibles(player, sub.collectiblesRequired);
    // A zero award books no row, but the collectibles are spent and the progress counts all the
    // same.
    if (payout > 0)
      table.Book(payout, "videoBingoMetaGame",
                 fmt::format("{} {} node {} sub-node {}", cohort.game, record.series, level.id, sub.id));
    record.levelAward[level.id] += payout;
    ++record.subNodesDone;
    record.completedNodeId = level.id;
    record.completedSubNodeId = sub.id;
    record.isNodeComplete = false;
  } else if (!record.complete && namesThisNode && params["isComplete"] == Value(true) &&
             clientData["isNodeComplete"] == Value(true) && record.subNodesDone >= kSubNodes) {
    payout = level.award;
    if (payout > 0)
      table.Book(payout, "videoBingoMetaGame",
                 fmt::format("{} {} node {}", cohort.game, record.series, level.id));
    record.completedNodeId = level.id;
    record.completedSubNodeId = kSubNodes;
    record.isNodeComplete = true;
    // On the last node the level and its three finished sub-nodes stay as they are, so lookups
    // keep a valid node; the complete flag is what stops further payment.
    if (record.level >= static_cast<std::int32_t>(rules.levels.size())) {
      record.complete = true;
    } else {
      ++record.level;
      record.subNodesDone = 0;
    }
  }
  // A plain save arrives here with a payout of 0 and is still written, which stores a newly drawn
  // series.
  record.tokensEarned += payout;
  SagaKeep(table, record);
  return SagaReply(table, cohort, record, payout);
}

}  // namespace Backend
