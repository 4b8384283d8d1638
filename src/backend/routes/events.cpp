// The timed event of events.yaml, which each player plays through on their own.
//
// Counted spins move the active quest's one achievement on; every few of them drop the next item of the
// quest's streak, an order drawn for the player when the event first reaches them, with the items that the
// quest requires first. The achievement's last spin completes it and its quest. A completed quest pays what
// its collected items are worth, once; the event then moves to its next quest, and after the last it pays its
// own reward, once. A request sent again by the transport gets the answer it had and pays nothing more.
#include <algorithm>
#include <cmath>

#include "backend/routes/routes.h"
#include "core/crypto.h"
#include "core/json.h"
#include "core/random.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::DateTime;
using Core::Value;

// The source given for both kinds of payment here, the quest's and the event's own.
constexpr char kSource[] = "event";
constexpr char kCollectable[] = "COLLECTABLE";

// Read from the services' data on each call and not kept in a player's state, so rewards and spin
// counts follow the rules as they are now, while the drawn streaks stay as they were stored.
const EventRules& Rules(const Services& services) {
  return services.data.event;
}

// One run of the event. The runs follow each other without a gap, numbered from 0 at the start
// given in the rules, and "ends" is the moment at which the next one begins.
struct Cycle {
  std::int64_t index = 0;
  DateTime ends;
};

// The event that runs now, if any.
std::optional<Cycle> CurrentCycle(const Services& services) {
  const EventRules& rules = Rules(services);
  // Without quests there is nothing to play, and a length of zero or less would spoil the division
  // below.
  if (!rules.enabled || rules.quests.empty() || rules.days <= 0) return std::nullopt;
  const DateTime start = DateTime::Parse(rules.start);
  const DateTime now = services.clock.Now();
  if (now < start) return std::nullopt;
  const Core::TimeSpan length = Core::TimeSpan::FromDays(rules.days);
  // Whole lengths passed since the start. With 7 days, a moment 10 days after the start gives 10 /
  // 7 = 1.43, so index 1, which ends 14 days after the start.
  const auto index =
      static_cast<std::int64_t>(std::floor((now - start).TotalMilliseconds() / length.TotalMilliseconds()));
  return Cycle{index, start + Core::TimeSpan::FromMilliseconds(length.TotalMilliseconds() *
                                                               static_cast<double>(index + 1))};
}

// The cycle's number is part of the id, so each run has a state of its own for each player, and
// its rewards can be earned anew.
std::string EventId(const Services& services, std::int64_t cycle) {
  return Rules(services).shortCode + "-" + std::to_string(cycle);
}

// Quest and achievement ids are built from the event's id and the quest's index: event "x-3" has
// the quest "x-3-q0" with the achievement "x-3-q0-spins". Handlers check an id by building the
// expected one and comparing, so it need not be taken apart.
std::string QuestId(const std::string& eventId, std::size_t quest) {
  return eventId + "-q" + std::to_string(quest);
}
std::string AchievementId(const std::string& eventId, std::size_t quest) {
  return QuestId(eventId, quest) + "-spins";
}

// The cycle that an event id names, when it is one of this event's in the one spelling that the backend
// gives it: another spelling of the number would be a fresh event that pays again.
std::optional<Cycle> CycleOf(const Services& services, const std::string& eventId) {
  const std::string prefix = Rules(services).shortCode + "-";
  if (!eventId.starts_with(prefix)) return std::nullopt;
  const std::optional<std::int64_t> index = Core::TryParseInt64(eventId.substr(prefix.size()));
  const std::optional<Cycle> current = CurrentCycle(services);
  // Cycles that are over are accepted, so that a player can still collect what they earned; later
  // ones are not. While no cycle runs, every id is refused.
  if (!index || !current || *index < 0 || *index > current->index) return std::nullopt;
  // Builds the id again from the parsed number. If "x-07" parses as 7, this gives "x-7", which
  // differs, and so it is turned away before a state is made for it.
  if (EventId(services, *index) != eventId) return std::nullopt;
  const Core::TimeSpan length = Core::TimeSpan::FromDays(Rules(services).days);
  // Counts back from the end of the current cycle. For index 3 while 5 is running, two lengths are
  // taken off.
  return Cycle{
      *index, current->ends - Core::TimeSpan::FromMilliseconds(length.TotalMilliseconds() *
                                                               static_cast<double>(current->index - *index))};
}

// A player's own order of an event's drops, which leaves the games' draws alone.
Core::Random StreakRandom(const std::string& userId, const std::string& eventId) {
  const std::string digest = Core::Digest(Core::HashAlgorithm::Sha256, userId + "/" + eventId);
  // Folds the first eight characters of the digest into 64 bits, the first one highest. The cast
  // to unsigned char matters: a negative char would be widened with ones and overwrite the bits
  // already in place. The same player and event give the same seed.
  std::uint64_t seed = 0;
  for (std::size_t n = 0; n < sizeof(seed) && n < digest.size(); ++n)
    seed = seed << 8 | static_cast<unsigned char>(digest[n]);
  return Core::Random(seed);
}

// The required items first, then the rest up to each item's cap, each part in an order drawn for the player.
Value DrawStreak(Core::Random& random, const EventQuestRules& quest) {
  std::vector<std::string> required;
  std::vector<std::string> extra;
  for (const EventItemRules& item : quest.items) {
    // Each item enters once per unit of its cap. With minRequired 2 and maxCap 5, the copies 0 and
    // 1 are required and the copies 2 to 4 are extra.
    for (std::int32_t n = 0; n < item.maxCap; ++n)
      (n < item.minRequired ? required : extra).push_back(item.id);
  }
  // The two parts are shuffled apart and joined afterwards, which is what keeps every required
  // item ahead of every extra one.
  random.Shuffle(required);
  random.Shuffle(extra);
  Value streak = Value::Array();
  for (const std::string& id : required) streak.Add(id);
  for (const std::string& id : extra) streak.Add(id);
  return streak;
}

// At the event's level "progress" is the index of the active quest. In a quest it is the number of
// items dropped so far, of which "collectedCount" have been collected, and both count from the
// front of "streak".
Value NewState(const Services& services, const std::string& userId, const std::string& eventId) {
  // One generator serves the quests in turn, so each quest's order depends on the draws for those
  // before it.
  Core::Random random = StreakRandom(userId, eventId);
  Value quests = Value::Array();
  for (const EventQuestRules& quest : Rules(services).quests) {
    quests.Add(Value::Map({{"progress", 0},
                           {"collectedCount", 0},
                           {"completed", false},
                           {"rewardCollected", false},
                           {"spins", 0},
                           {"streak", DrawStreak(random, quest)}}));
  }
  return Value::Map({{"progress", 0}, {"completed", false}, {"rewardCollected", false}, {"quests", quests}});
}

// Creates the state on first use and stores it at once. The row must exist from then on because
// SaveState only updates, and storing the drawn streaks keeps them fixed even if the rules change
// later.
Value LoadState(Services& services, const std::string& userId, const std::string& eventId) {
  const Value row = services.database.First("SELECT state FROM eventStates WHERE user = ? AND event = ?",
                                            {userId, eventId});
  if (row.HasValue()) return Core::ParseJson(row["state"].Text());
  Value state = NewState(services, userId, eventId);
  services.database.Execute("INSERT INTO eventStates VALUES (?, ?, ?)",
                            {userId, eventId, Core::ToJson(state)});
  return state;
}

void SaveState(Services& services, const std::string& userId, const std::string& eventId,
               const Value& state) {
  services.database.Execute("UPDATE eventStates SET state = ? WHERE user = ? AND event = ?",
                            {Core::ToJson(state), userId, eventId});
}

// The length of the streak that DrawStreak makes from the same rules, and so the most items that
// the quest can drop.
std::int64_t MaxDrops(const EventQuestRules& quest) {
  std::int64_t drops = 0;
  for (const EventItemRules& item : quest.items) drops += item.maxCap;
  return drops;
}

// What the quest's collected items are worth, as the app works it out.
std::int64_t QuestReward(const EventQuestRules& quest, const Value& state) {
  // Only collected items are counted below, not those that have dropped but wait to be collected.
  const std::int64_t collected = state["collectedCount"].ToInt64();
  std::int64_t required = 0;
  std::int64_t extra = 0;
  for (const EventItemRules& item : quest.items) {
    required += item.minRequired;
    std::int64_t count = 0;
    // Goes through the collected front of the streak; the second bound keeps the index inside it
    // if the count is larger.
    for (std::int64_t n = 0; n < collected && n < static_cast<std::int64_t>(state["streak"].Size()); ++n) {
      if (state["streak"][static_cast<std::size_t>(n)].Text() == item.id) ++count;
    }
    // Copies beyond the required number are extra. An item short of its requirement adds 0, not a
    // negative number that would eat into another item's extras.
    extra += std::max<std::int64_t>(0, count - item.minRequired);
  }
  // The base part covers the full requirement, whatever was collected. Take A with minRequired 2
  // and B with 1, a base of 100 and an extra of 50. Collected A, B, A, A, B hold one extra of
  // each, so the reward is 100 * 3 + 50 * 2 = 400.
  return quest.baseItemReward * required + quest.extraItemReward * extra;
}

Value TokenRewards(std::int64_t tokens) {
  return Value::Array({Value::Map({{"type", "token"}, {"value", tokens}})});
}

Value EventItemState(const std::string& eventId, const Value& state) {
  return Value::Map({{"_id", eventId},
                     {"progress", state["progress"].ToInt64()},
                     {"completed", state["completed"].ToBool()},
                     {"rewardCollected", state["rewardCollected"].ToBool()}});
}

// Gives two entries in a fixed order, the quest and then its achievement. EventRecord picks them
// by index.
Value QuestItemStates(const Services& services, const std::string& eventId, std::size_t index,
                      const Value& state) {
  const Value& quest = state["quests"][index];
  const EventQuestRules& rules = Rules(services).quests[index];
  // The achievement has no payment of its own, so its "rewardCollected" simply follows the quest's
  // "completed". Its progress is held to the rules' spins, in case the stored count is higher than
  // they now ask for.
  return Value::Array({Value::Map({{"_id", QuestId(eventId, index)},
                                   {"progress", quest["progress"].ToInt64()},
                                   {"completed", quest["completed"].ToBool()},
                                   {"rewardCollected", quest["rewardCollected"].ToBool()}}),
                       Value::Map({{"_id", AchievementId(eventId, index)},
                                   {"progress", std::min(quest["spins"].ToInt64(), rules.spins)},
                                   {"completed", quest["completed"].ToBool()},
                                   {"rewardCollected", quest["completed"].ToBool()}})});
}

// The event first, then its active quest and that quest's achievement.
Value ItemStates(const Services& services, const std::string& eventId, const Value& state) {
  Value items = Value::Array({EventItemState(eventId, state)});
  const std::int64_t active = state["progress"].ToInt64();
  // After the last quest "progress" equals the number of quests and none is active, so the list
  // holds the event alone.
  if (active >= 0 && active < static_cast<std::int64_t>(Rules(services).quests.size())) {
    const Value quest = QuestItemStates(services, eventId, static_cast<std::size_t>(active), state);
    for (const Value& item : quest.Items()) items.Add(item);
  }
  return items;
}

// The full picture of the event, with all its quests, whereas ItemStates lists just the items that
// an update concerns. Rules and the player's state are matched by the quest's index.
Value EventRecord(const Services& services, const std::string& eventId, const Cycle& cycle,
                  const Value& state) {
  const EventRules& rules = Rules(services);
  Value quests = Value::Array();
  for (std::size_t index = 0; index < rules.quests.size(); ++index) {
    const EventQuestRules& quest = rules.quests[index];
    const Value& progress = state["quests"][index];
    Value items = Value::Array();
    for (const EventItemRules& item : quest.items) {
      items.Add(Value::Map({{"id", item.id},
                            {"name", item.name},
                            {"minRequired", item.minRequired},
                            {"maxCap", item.maxCap}}));
    }
    Value gameIds = Value::Array();
    for (const std::string& game : quest.gameIds) gameIds.Add(game);
    const Value states = QuestItemStates(services, eventId, index, state);
    // Extends copies of the short states, so that the full record and the updates report progress
    // and completion in the same way.
    Value achievement = states[1].Clone();
    achievement.Set("type", "SPIN");
    achievement.Set("description", quest.description);
    achievement.Set("maxProgress", quest.spins);
    achievement.Set("gameIds", gameIds);
    achievement.Set("customData", Value::Map({{"minBet", quest.minBet}}));
    Value record = states[0].Clone();
    record.Set("type", kCollectable);
    record.Set("description", quest.description);
    // The worth of what is collected so far; it grows as CollectQuestItems takes up more extra
    // items.
    record.Set("rewards", TokenRewards(QuestReward(quest, progress)));
    record.Set("achievements", Value::Array({achievement}));
    record.Set("items", items);
    record.Set("streak", progress["streak"].Clone());
    record.Set("baseItemReward", quest.baseItemReward);
    record.Set("extraItemReward", quest.extraItemReward);
    record.Set("collectedCount", progress["collectedCount"].ToInt64());
    quests.Add(record);
  }
  Value event = EventItemState(eventId, state);
  const double left = (cycle.ends - services.clock.Now()).TotalMilliseconds();
  event.Set("type", kCollectable);
  event.Set("shortCode", rules.shortCode);
  event.Set("description", rules.description);
  event.Set("rewards", TokenRewards(rules.reward));
  // The milliseconds left, held at 0 once the cycle has ended.
  event.Set("lifeTime", static_cast<std::int64_t>(std::max(0.0, left)));
  event.Set("quests", quests);
  return event;
}

// What a handler needs about the event that a request names. The state is a working copy: changes
// last only if SaveState is called.
struct Played {
  std::string eventId;
  Cycle cycle;
  Value state;

  // The end belongs to the next cycle, as in CurrentCycle, so at that very moment this one is
  // over.
  bool Expired(const Services& services) const { return services.clock.Now() >= cycle.ends; }
};

// The key is the field of the request that carries the event's id, "eventId" or "itemId". The id
// is checked before LoadState, which would otherwise store a state for any text sent.
Played RequireEvent(Services& services, const Call& call, const std::string& key) {
  const std::string eventId = RequireText(call.Object(), key);
  const std::optional<Cycle> cycle = CycleOf(services, eventId);
  if (!cycle) throw Refusal(404, "There is no such event.");
  return {eventId, *cycle, LoadState(services, call.userId, eventId)};
}

// The index of the active quest, which must be the one named.
std::size_t RequireActiveQuest(const Services& services, const Played& played, const std::string& questId) {
  const std::int64_t active = played.state["progress"].ToInt64();
  // The bound is tested first: when all quests are done there is no active one to build an id for.
  if (active >= static_cast<std::int64_t>(Rules(services).quests.size()) ||
      QuestId(played.eventId, static_cast<std::size_t>(active)) != questId) {
    throw Refusal(409, "That quest is not the active one.");
  }
  return static_cast<std::size_t>(active);
}

// The common answer to progress and payments. Without tokens "rewards" is an empty array, not an
// entry of 0.
Reply ItemUpdate(const Value& items, std::int64_t tokens) {
  Value reply = Value::Map();
  reply.Set("items", items);
  reply.Set("rewards", tokens > 0 ? TokenRewards(tokens) : Value::Array());
  return Reply::Json(reply);
}

Reply FetchEvent(Services& services, const Call& call) {
  const std::optional<Cycle> cycle = CurrentCycle(services);
  // No running event is an ordinary answer, an empty object without "eventModel".
  if (!cycle) return Reply::Json(Value::Map());
  const std::string eventId = EventId(services, cycle->index);
  const Value state = LoadState(services, call.userId, eventId);
  return Reply::Json(Value::Map({{"eventModel", EventRecord(services, eventId, *cycle, state)}}));
}

// Spins after the quest completed, or after the event's time ran out, count for nothing. A negative delta
// starts the achievement again, without taking back the items it dropped.
Reply UpdateAchievementProgress(Services& services, const Call& call) {
  Played played = RequireEvent(services, call, "eventId");
  const std::size_t index = RequireActiveQuest(services, played, RequireText(call.Object(), "questId"));
  if (RequireText(call.Object(), "achievementId") != AchievementId(played.eventId, index))
    throw Refusal(404, "There is no such achievement.");
  // Every id has been checked by now, so a wrong one is refused before anything changes. A
  // completed quest or an expired event is not refused: it skips the update and gets the state as
  // it stands.
  const std::int64_t delta = RequireInteger(call.Object(), "progressDelta");
  const EventQuestRules& rules = Rules(services).quests[index];
  Value quest = played.state["quests"][index].Clone();
  if (!quest["completed"].ToBool() && !played.Expired(services)) {
    // Held at the number the quest asks for: 95 spins and a delta of 10 make 100 when it asks for
    // 100.
    const std::int64_t spins = delta < 0 ? 0 : std::min(quest["spins"].ToInt64() + delta, rules.spins);
    // One drop for each full group of spins: at 10 spins per drop, 37 spins give 3. The divisor is
    // at least 1 to avoid dividing by zero, and the streak's length caps the result.
    const std::int64_t drops =
        std::min(spins / std::max<std::int64_t>(rules.spinsPerDrop, 1), MaxDrops(rules));
    quest.Set("spins", spins);
    // The larger value wins, so a restarted achievement keeps its items. After 3 drops and a
    // restart, the fourth comes when the new count of spins is enough for 4.
    quest.Set("progress", std::max(quest["progress"].ToInt64(), drops));
    quest.Set("completed", spins >= rules.spins);
    // The changed quest goes into a copy of the list, and that list back into the state. Each step
    // is needed for the change to reach what is saved.
    Value quests = played.state["quests"].Clone();
    quests.Set(index, quest);
    played.state.Set("quests", quests);
    SaveState(services, call.userId, played.eventId, played.state);
  }
  return ItemUpdate(ItemStates(services, played.eventId, played.state), 0);
}

Reply CollectQuestItems(Services& services, const Call& call) {
  Played played = RequireEvent(services, call, "eventId");
  const std::int64_t active = played.state["progress"].ToInt64();
  const std::string questId = RequireText(call.Object(), "questId");
  // The same test as in RequireActiveQuest, but here a quest that is not active is answered with
  // "success" false instead of an error.
  if (active >= static_cast<std::int64_t>(Rules(services).quests.size()) ||
      QuestId(played.eventId, static_cast<std::size_t>(active)) != questId) {
    return Reply::Json(Value::Map({{"success", false}}));
  }
  Value quests = played.state["quests"].Clone();
  Value quest = quests[static_cast<std::size_t>(active)].Clone();
  // Takes up all dropped items at once by setting the count, not adding to it, so a repeated
  // request changes nothing.
  quest.Set("collectedCount", quest["progress"].ToInt64());
  quests.Set(static_cast<std::size_t>(active), quest);
  played.state.Set("quests", quests);
  SaveState(services, call.userId, played.eventId, played.state);
  return Reply::Json(Value::Map({{"success", true}}));
}

Reply CollectQuestRewards(Services& services, const Call& call) {
  Played played = RequireEvent(services, call, "eventId");
  const std::size_t index = RequireActiveQuest(services, played, RequireText(call.Object(), "questId"));
  Value quests = played.state["quests"].Clone();
  Value quest = quests[index].Clone();
  if (!quest["completed"].ToBool()) throw Refusal(409, "The quest is not completed.");
  // Worked out from the items collected so far, so CollectQuestItems has to come first for the
  // last drops to be paid. It is computed outside the test below because a repeated request
  // reports the same sum.
  const std::int64_t reward = QuestReward(Rules(services).quests[index], quest);
  // This flag keeps a second request from paying again. UpdateEventProgress waits for it too, so a
  // quest must be paid before the event moves on.
  if (!quest["rewardCollected"].ToBool()) {
    services.ledger.Apply({.userId = call.userId,
                           .amount = reward,
                           .source = kSource,
                           .clientUuid = "event quest " + QuestId(played.eventId, index)});
    quest.Set("rewardCollected", true);
    quests.Set(index, quest);
    played.state.Set("quests", quests);
    SaveState(services, call.userId, played.eventId, played.state);
  }
  return ItemUpdate(ItemStates(services, played.eventId, played.state), reward);
}

// Moves on from a quest that has been paid. Sent again after that, it answers with the state as it is.
Reply UpdateEventProgress(Services& services, const Call& call) {
  Played played = RequireEvent(services, call, "itemId");
  const auto questCount = static_cast<std::int64_t>(Rules(services).quests.size());
  const std::int64_t active = played.state["progress"].ToInt64();
  if (active < questCount) {
    const Value& quest = played.state["quests"][static_cast<std::size_t>(active)];
    // An active quest that is not yet paid leaves the state unchanged and raises no error.
    if (quest["rewardCollected"].ToBool()) {
      played.state.Set("progress", active + 1);
      // With 3 quests, leaving the quest at index 2 sets progress to 3, which completes the event
      // and leaves no quest active.
      played.state.Set("completed", active + 1 >= questCount);
      SaveState(services, call.userId, played.eventId, played.state);
    }
  }
  return ItemUpdate(ItemStates(services, played.eventId, played.state), 0);
}

// The last step, possible once UpdateEventProgress has moved past the final quest. The event's
// time is not tested, so a completed event can still be collected after its cycle has ended.
Reply CollectEventRewards(Services& services, const Call& call) {
  Played played = RequireEvent(services, call, "itemId");
  if (!played.state["completed"].ToBool()) throw Refusal(409, "The event is not completed.");
  const std::int64_t reward = Rules(services).reward;
  if (!played.state["rewardCollected"].ToBool()) {
    services.ledger.Apply({.userId = call.userId,
                           .amount = reward,
                           .source = kSource,
                           .clientUuid = "event " + played.eventId});
    played.state.Set("rewardCollected", true);
    SaveState(services, call.userId, played.eventId, played.state);
  }
  // The reward is reported on a repeated request as well, though the ledger is not touched then.
  return ItemUpdate(Value::Array({EventItemState(played.eventId, played.state)}), reward);
}

}  // namespace

// The key (user, event) allows one state for each player and cycle. The app's way through the
// routes is to fetch, report spins, collect items, collect the quest's reward and move on, for
// each quest, and to collect the event's reward at the end.
void AddEventRoutes(Router& router, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS eventStates (
      user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, event TEXT NOT NULL, state TEXT NOT NULL,
      PRIMARY KEY (user, event)) WITHOUT ROWID)");
  const std::string base = "/achievements/v1/events/";
  router.Add("GET", base + "fetchEvent", Access::User, FetchEvent);
  router.Add("POST", base + "updateAchievementProgress", Access::User, UpdateAchievementProgress);
  router.Add("POST", base + "collectQuestItems", Access::User, CollectQuestItems);
  router.Add("POST", base + "collectQuestRewards", Access::User, CollectQuestRewards);
  router.Add("POST", base + "updateEventProgress", Access::User, UpdateEventProgress);
  router.Add("POST", base + "collectEventRewards", Access::User, CollectEventRewards);
}

}  // namespace Backend
