// The timed tournament: points, the ranking of the player's bucket, the end of each weekly cycle with its
// prizes and its promotions and demotions, and the rewards that a player then collects.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "backend/routes/routes.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::DateTime;
using Core::Value;

// Stored with each reward, so that the app can ask GetUserRewards for this tournament's rewards
// alone.
constexpr char kOrigin[] = "weft-prizesprint";
// The profile key that carries a player's tier from one cycle to the next: SettleBucket writes it
// and TierOfProfile reads it.
constexpr char kTierAttribute[] = "sprintPrizeTier";
constexpr std::int32_t kMostRewardsListed = 1000;

const PrizeSprintRules& Rules(const Services& services) {
  return services.data.prizeSprint;
}

// A stored entry may name a tier that the rules no longer have. It is then treated as the default
// tier, and only rules without that one either end in the 500.
const SprintTier& RequireTier(const PrizeSprintRules& rules, const std::string& name) {
  if (const SprintTier* tier = rules.FindTier(name)) return *tier;
  if (const SprintTier* fallback = rules.FindTier(rules.defaultTier)) return *fallback;
  throw Refusal(500, "The tournament has no tiers.");
}

// A player's place in one cycle's tournament.
struct Entry {
  std::string userId;
  // Cycle, tier and bucket together name one bucket, which is why an Entry is also passed where
  // only its bucket matters.
  std::int64_t cycle = 0;
  std::string tier;
  // Counted from 1 within the tier; RanksRecord sends 0 for a player without an entry.
  std::int32_t bucket = 0;
  std::int64_t score = 0;
  // Set once the prizes are assigned, and the reason that they are assigned only once.
  bool settled = false;
};

Entry EntryOf(const Value& row) {
  return {.userId = row["user"].Text(),
          .cycle = row["cycle"].ToInt64(),
          .tier = row["tier"].Text(),
          .bucket = row["bucket"].ToInt32(),
          .score = row["score"].ToInt64(),
          .settled = row["settled"].ToInt64() != 0};
}

// Only looks, and never joins the player as JoinedEntry does.
std::optional<Entry> FindEntry(Services& services, const std::string& userId, std::int64_t cycle) {
  const Value row =
      services.database.First("SELECT * FROM sprint_entries WHERE user = ? AND cycle = ?", {userId, cycle});
  if (!row.HasValue()) return std::nullopt;
  return EntryOf(row);
}

// A profile without a tier, or with one that the rules do not know, counts as the default tier.
std::string TierOfProfile(const Services& services, const std::string& userId) {
  const Value tier = services.accounts.Profile(userId)[kTierAttribute];
  const PrizeSprintRules& rules = Rules(services);
  return tier.IsText() && rules.FindTier(tier.Text()) ? tier.Text() : rules.defaultTier;
}

// The player joins the cycle's tournament in the tier of their profile, in the first bucket of that tier with
// room for another player.
Entry JoinedEntry(Services& services, const std::string& userId, std::int64_t cycle) {
  // An existing entry is returned as it is, so the tier and bucket stay fixed for the cycle even
  // if the profile's tier changes meanwhile.
  if (std::optional<Entry> entry = FindEntry(services, userId, cycle)) return *entry;
  const PrizeSprintRules& rules = Rules(services);
  const std::string tier = TierOfProfile(services, userId);
  const std::int64_t placed =
      services.database
          .First("SELECT COUNT(*) AS n FROM sprint_entries WHERE cycle = ? AND tier = ?", {cycle, tier})["n"]
          .ToInt64();
  // With 10 players to a bucket, the first ten find 0 to 9 placed and get bucket 1; the eleventh
  // finds 10 and gets 10 / 10 + 1 = 2. The lower bound of 1 prevents a division by zero.
  const std::int32_t bucket = Core::Saturate<std::int32_t>(placed / std::max(rules.playersPerBucket, 1) + 1);
  // The two zeros are the score and the settled flag.
  services.database.Execute("INSERT INTO sprint_entries VALUES (?, ?, ?, ?, 0, 0)",
                            {userId, cycle, tier, bucket});
  return {.userId = userId, .cycle = cycle, .tier = tier, .bucket = bucket};
}

// Competitors

std::uint64_t Mix(std::uint64_t value) {
  // These are the steps of SplitMix64. They spread neighbouring inputs, such as indexes 3 and 4,
  // into unrelated numbers, and rely on unsigned arithmetic wrapping around. Any change here gives
  // every bucket other competitors, even in the middle of a cycle.
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

// Keeps the upper 53 bits, as many as a double holds exactly, and scales them to a number from 0
// up to but not including 1.
double Unit(std::uint64_t bits) {
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

// The real flag tells a player from a computed competitor. Ranking uses it to break ties; it is
// not sent to the app.
struct Rank {
  std::string userId;
  std::string nickname;
  std::int64_t score = 0;
  bool real = false;
};

// A competitor plays in one stretch of the cycle and gains its points evenly over it, so that its score
// moves between two polls while it plays, and is the same whenever it is asked for the same moment.
Rank Competitor(const PrizeSprintRules& rules, const Entry& bucket, std::int32_t index, DateTime at) {
  const std::uint64_t tierSeed = Mix(std::hash<std::string>{}(bucket.tier));
  // The seed takes in the cycle, tier, bucket and index, so nothing about a competitor needs
  // storing. The shift keeps bucket and index apart as long as the index is below 2^20: bucket 2
  // with index 3 gives 2097155.
  std::uint64_t bits =
      Mix(static_cast<std::uint64_t>(rules.seed) ^ Mix(static_cast<std::uint64_t>(bucket.cycle)) ^ tierSeed ^
          Mix(static_cast<std::uint64_t>(bucket.bucket) << 20 | static_cast<std::uint64_t>(index)));
  // Each call moves bits on, so the order of the draws is part of the result. A draw added or
  // moved changes all that come after it, the nickname and the id included.
  const auto next = [&bits] { return Unit(bits = Mix(bits)); };
  const double least = static_cast<double>(std::max<std::int64_t>(rules.leastPoints, 1));
  const double most = static_cast<double>(std::max(rules.mostPoints, rules.leastPoints + 1));
  // The power spreads the totals evenly over orders of magnitude, so small ones are common and
  // large ones rare. From 100 to 10000, a draw of 0.5 gives 100 * 100^0.5 = 1000.
  const double total = least * std::pow(most / least, next());
  const DateTime start = rules.StartOf(bucket.cycle);
  const DateTime end = rules.EndOf(bucket.cycle);
  const double play = (end - start).TotalSeconds();
  // The stretch begins within the first 60 percent of play and lasts at least a fifth of what then
  // remains. With 100 hours of play and draws of 0.5 and 0.5, the competitor joins at hour 30 and
  // leaves at 30 + 0.6 * 70 = 72.
  const double joins = next() * 0.6 * play;
  const double leaves = joins + (0.2 + 0.8 * next()) * (play - joins);
  // The share of the stretch that is over: 0 before it begins, 1 after it ends. With a stretch
  // from hour 30 to 72, hour 51 gives 21 / 42 = 0.5, so a total of 1000 shows as 500.
  const double played =
      std::clamp(((std::min(at, end) - start).TotalSeconds() - joins) / (leaves - joins), 0.0, 1.0);
  // Competitors of one bucket can share a nickname; the id tells them apart.
  const std::string nickname =
      rules.nicknames.empty() ? "Player"
                              : rules.nicknames[static_cast<std::size_t>(Mix(bits) % rules.nicknames.size())];
  // The id comes from the same bits, so it stays the same from poll to poll while the score grows.
  return {.userId = fmt::format("sim{:016x}", Mix(bits ^ 0x5eed)),
          .nickname = nickname,
          .score = static_cast<std::int64_t>(std::floor(total * played))};
}

std::string NicknameOf(const Services& services, const std::string& userId) {
  const Value name = services.accounts.Profile(userId)["displayName"];
  return name.IsText() && !Core::IsBlank(name.Text()) ? name.Text() : "Player";
}

// Where the competitors of the bucket stand at that moment: later while a player of the bucket runs a
// simulation, since it started, though never beyond the end of play.
DateTime CompetitorsTime(Services& services, const Entry& bucket, DateTime at) {
  // Both tables are joined on the cycle, so a simulation left over from an earlier week has no
  // effect. With several in the bucket, the earliest start counts for everyone.
  const Value simulation = services.database.First(
      "SELECT MIN(s.started) AS started FROM sprint_simulations s JOIN sprint_entries e "
      "ON e.user = s.user AND e.cycle = s.cycle WHERE e.cycle = ? AND e.tier = ? AND e.bucket = ?",
      {bucket.cycle, bucket.tier, bucket.bucket});
  // MIN over no rows still yields a row, with a null in it, so the text is tested and not the row.
  if (!simulation["started"].IsText()) return at;
  const PrizeSprintRules& rules = Rules(services);
  const DateTime started = DateTime::Parse(simulation["started"].Text());
  if (at <= started) return at;
  // At a speed of 60, one hour after the start puts the competitors 60 hours after it. A speed
  // below 1 counts as 1, so a simulation never slows them down.
  const double ahead = (at - started).TotalSeconds() * std::max(rules.simulationSpeed, 1.0);
  const double left = (rules.EndOf(bucket.cycle) - started).TotalSeconds();
  // The clamp ends at the time that was left when the simulation started, which is how the
  // competitors stop at the end of play.
  return started + Core::TimeSpan::FromSeconds(std::clamp(ahead, 0.0, std::max(left, 0.0)));
}

// The bucket's players and competitors at that moment, best first; equal scores keep the players first.
std::vector<Rank> Ranking(Services& services, const Entry& bucket, DateTime at) {
  const PrizeSprintRules& rules = Rules(services);
  // Only the competitors follow a simulation's time; the players keep the scores in their rows.
  const DateTime competing = CompetitorsTime(services, bucket, at);
  std::vector<Rank> ranks;
  for (const Value& row : services.database.Query(
           "SELECT user, score FROM sprint_entries WHERE cycle = ? AND tier = ? AND bucket = ?",
           {bucket.cycle, bucket.tier, bucket.bucket})) {
    ranks.push_back({.userId = row["user"].Text(),
                     .nickname = NicknameOf(services, row["user"].Text()),
                     .score = row["score"].ToInt64(),
                     .real = true});
  }
  // Competitors fill the places that the players leave free: with a bucket size of 50 and 3
  // players, indexes 3 to 49. When a fourth player joins, index 3 drops out and the others keep
  // their names and scores. A bucket full of players has none.
  for (std::int32_t index = Core::Count(ranks); index < rules.bucketSize; ++index) {
    ranks.push_back(Competitor(rules, bucket, index, competing));
  }
  // The sort is stable, so players with equal scores stay in the order in which the query gave
  // them.
  std::ranges::stable_sort(ranks, [](const Rank& left, const Rank& right) {
    if (left.score != right.score) return left.score > right.score;
    return left.real && !right.real;
  });
  return ranks;
}

// Positions count from 1, and 0 means that the user is not in the ranking.
std::int32_t PositionOf(const std::vector<Rank>& ranks, const std::string& userId) {
  const auto found = std::ranges::find(ranks, userId, &Rank::userId);
  return found != ranks.end() ? Core::Saturate<std::int32_t>(found - ranks.begin() + 1) : 0;
}

// Settling

void AssignReward(Services& services, const Entry& entry, std::int32_t position,
                  const std::string& balanceType, std::int64_t amount, const std::string& rewardId) {
  // A prize without medallions thus leaves one reward and no empty second one.
  if (amount <= 0) return;
  const PrizeSprintRules& rules = Rules(services);
  // The dates count from the end of play and not from the moment of settling, so they are the same
  // whoever triggers it and however late. With 60 settle minutes and 7 claim days, a reward
  // expires 7 days and 1 hour after play ends, even if nobody asked for it in between.
  const DateTime assigned = rules.EndOf(entry.cycle);
  const DateTime expires =
      assigned + Core::TimeSpan::FromMinutes(rules.settleMinutes) + Core::TimeSpan::FromDays(rules.claimDays);
  const Value metadata = Value::Map({{"position", position}, {"tier", entry.tier}, {"cycle", entry.cycle}});
  // The values follow the column order of user_rewards, since the insert names no columns. A new
  // reward counts as last updated when it was assigned.
  services.database.Execute("INSERT INTO user_rewards VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ASSIGNED')",
                            {Services::NewId(24), entry.userId, rewardId, kOrigin, balanceType, amount,
                             metadata, assigned.ToIso8601(), expires.ToIso8601(), assigned.ToIso8601()});
}

// Each player of the bucket wins the prize of their final position, and goes up a tier from the top places
// with points, or down one from the last places.
void SettleBucket(Services& services, const Entry& bucket) {
  const PrizeSprintRules& rules = Rules(services);
  const SprintTier& tier = RequireTier(rules, bucket.tier);
  // At the end of play each competitor has left and has its full total, and a simulation cannot
  // reach past that moment, so the final ranking does not depend on when it is computed.
  const std::vector<Rank> ranks = Ranking(services, bucket, rules.EndOf(bucket.cycle));
  // One player's request settles everyone in the bucket. Players who come later find no unsettled
  // row and are not paid again.
  for (const Value& row : services.database.Query(
           "SELECT * FROM sprint_entries WHERE cycle = ? AND tier = ? AND bucket = ? AND settled = 0",
           {bucket.cycle, bucket.tier, bucket.bucket})) {
    const Entry entry = EntryOf(row);
    const std::int32_t position = PositionOf(ranks, entry.userId);
    // Tokens and medallions become two rewards that are claimed separately. For a tier called gold
    // and the places 1 to 3 the ids are prizeSprint.gold.1-3 and the same with .medallions added.
    if (const std::optional<SprintPrize> prize = rules.PrizeAt(position, tier)) {
      const std::string rewardId =
          fmt::format("prizeSprint.{}.{}-{}", tier.name, prize->startPosition, prize->endPosition);
      AssignReward(services, entry, position, "token", prize->amount, rewardId);
      AssignReward(services, entry, position, "medallion", prize->amountMedallions, rewardId + ".medallions");
    }
    int step = 0;
    // With limits of 10 and 40, place 5 goes up only with points, place 25 stays, and place 45
    // goes down. The test for going down comes second, so it would win if the two ranges ever
    // overlapped.
    if (position <= rules.tierUpPositionLimit && entry.score > 0) step = 1;
    if (position > rules.tierDownPositionLimit) step = -1;
    Value profile = services.accounts.Profile(entry.userId);
    // The step is taken from the tier that was played in, not from what the profile says now.
    profile.Set(kTierAttribute, rules.Neighbour(entry.tier, step));
    services.accounts.SetProfile(entry.userId, profile);
    services.database.Execute("UPDATE sprint_entries SET settled = 1 WHERE user = ? AND cycle = ?",
                              {entry.userId, entry.cycle});
  }
}

// Every tournament of the player whose play has ended is settled before anything else is answered.
void SettleEnded(Services& services, const std::string& userId) {
  const SprintMoment now = Rules(services).MomentAt(services.clock.Now());
  // While cycle 7 is still in play the last ended one is 6; once its play is over it is 7 itself.
  const std::int64_t lastEnded = now.ended ? now.cycle : now.cycle - 1;
  // Cycles that the player has not been back for since are caught up here too. Each has one entry
  // of the player, so no bucket comes up twice.
  for (const Value& row :
       services.database.Query("SELECT * FROM sprint_entries WHERE user = ? AND settled = 0 AND cycle <= ?",
                               {userId, lastEnded})) {
    SettleBucket(services, EntryOf(row));
  }
}

// Ranks

Value PrizesRecord(const PrizeSprintRules& rules, const SprintTier& tier) {
  Value prizes = Value::Array();
  for (const SprintPrize& band : rules.prizes) {
    const SprintPrize prize = rules.PrizeOf(band, tier);
    // The name is built in the same way as the reward id in SettleBucket, and the two must stay
    // alike for a reward to be matched to its prize. Here the medallions are part of the same
    // record.
    prizes.Add(Value::Map({{"rewardName", fmt::format("prizeSprint.{}.{}-{}", tier.name, prize.startPosition,
                                                      prize.endPosition)},
                           {"startPosition", prize.startPosition},
                           {"endPosition", prize.endPosition},
                           {"amount", prize.amount},
                           {"amountMedallions", prize.amountMedallions}}));
  }
  return prizes;
}

// Whether the player wins matters only between the end of play and the completion of the cycle.
// During play the answer is START_PENDING or STARTED.
std::string StatusOf(const SprintMoment& moment, bool wins) {
  if (!moment.ended) return moment.pending ? "START_PENDING" : "STARTED";
  if (moment.completed) return "COMPLETED";
  return wins ? "SENDING_REWARDS" : "TIER_EVALUATION_PENDING";
}

Value RanksRecord(Services& services, const std::string& userId) {
  const PrizeSprintRules& rules = Rules(services);
  const DateTime now = services.clock.Now();
  const SprintMoment moment = rules.MomentAt(now);
  // Once play has ended, a player who did not take part sees an empty ranking until the next cycle.
  const std::optional<Entry> entry =
      moment.ended ? FindEntry(services, userId, moment.cycle) : JoinedEntry(services, userId, moment.cycle);
  // The entry's tier goes before the profile's, because settling may already have moved the
  // profile to the next tier while the ended cycle's ranking is still shown.
  const std::string tierName = entry ? entry->tier : TierOfProfile(services, userId);
  const SprintTier& tier = RequireTier(rules, tierName);

  Value data = Value::Array();
  bool wins = false;
  if (entry) {
    // After the end of play the ranking stands still at that moment.
    const std::vector<Rank> ranks = Ranking(services, *entry, std::min(now, moment.end));
    for (std::size_t i = 0; i < ranks.size(); ++i) {
      const Rank& rank = ranks[i];
      const std::int32_t position = Core::Saturate<std::int32_t>(static_cast<std::int64_t>(i) + 1);
      if (rank.userId == userId) wins = rules.PrizeAt(position, tier).has_value();
      data.Add(Value::Map({{"position", position},
                           {"score", rank.score},
                           {"userId", rank.userId},
                           {"imageUrl", ""},
                           {"nickName", rank.nickname},
                           {"self", rank.userId == userId}}));
    }
  }
  // The tier sent is the one that was found, so a tier missing from the rules appears under the
  // default's name. The prizes belong to that same tier.
  return Value::Map({{"tier", tier.name},
                     {"executionId", fmt::format("cycle-{}", moment.cycle)},
                     {"bucket", entry ? entry->bucket : 0},
                     {"currentDate", now.ToIso8601()},
                     {"endDate", moment.end.ToIso8601()},
                     {"status", StatusOf(moment, wins)},
                     {"data", data},
                     {"rewardDefinitions", PrizesRecord(rules, tier)}});
}

void RequireEnabled(const Services& services) {
  if (!Rules(services).enabled) throw Refusal(404, "There is no tournament.");
}

Reply GetRanks(Services& services, const Call& call) {
  RequireEnabled(services);
  // Settling has to come before the ranks: RanksRecord may join the player to the new cycle in the
  // profile's tier, and that choice then holds for the whole cycle. The other way round, a
  // promotion would come a week late.
  SettleEnded(services, call.userId);
  return Reply::Json(RanksRecord(services, call.userId));
}

// The points count for the player of the session, whatever the body names, and only while the tournament
// plays.
Reply AddScore(Services& services, const Call& call) {
  RequireEnabled(services);
  const Value& score = call.Object()["score"];
  // 10.0 passes, while 1.5 and -1 are refused. The upper bound is tested on the double, before
  // ToInt64 converts it below.
  if (!score.IsNumber() || score.ToDouble() < 0 || score.ToDouble() != std::floor(score.ToDouble()) ||
      score.ToDouble() >= static_cast<double>(kLargestAmount)) {
    throw Refusal(400, "A score is a whole number of points, 0 or more.");
  }
  SettleEnded(services, call.userId);
  const SprintMoment moment = Rules(services).MomentAt(services.clock.Now());
  // Points sent before or after play are dropped without a refusal, and the reply shows the
  // ranking as it stands.
  if (!moment.ended && !moment.pending) {
    const Entry entry = JoinedEntry(services, call.userId, moment.cycle);
    // The body's score is a gain and not a total: 30 on top of 120 stores 150. The sum stops at
    // the largest value instead of overflowing.
    services.database.Execute("UPDATE sprint_entries SET score = ? WHERE user = ? AND cycle = ?",
                              {Core::SaturatingAdd(entry.score, score.ToInt64()), call.userId, moment.cycle});
  }
  return Reply::Json(RanksRecord(services, call.userId));
}

Reply GetClientConfiguration(Services& services, const Call&) {
  RequireEnabled(services);
  const PrizeSprintRules& rules = Rules(services);
  Value pools = Value::Map();
  // The pools are keyed by the tier's name, one for each tier in the rules.
  for (const SprintTier& tier : rules.tiers) pools.Set(tier.name, rules.StartingPool(tier));
  return Reply::Json(Value::Map({{"tierUpPositionLimit", rules.tierUpPositionLimit},
                                 {"tierDownPositionLimit", rules.tierDownPositionLimit},
                                 {"rewardDefinitions", pools}}));
}

// Rewards

Value RewardRecord(const Value& row) {
  const Value product = Value::Map({{"type", "balance"},
                                    {"sku", row["rewardId"]},
                                    {"balanceType", row["balanceType"]},
                                    {"balanceAmount", row["amount"]}});
  // The metadata is kept as JSON text in the table, so it is parsed to go out as an object and not
  // as a quoted string.
  return Value::Map({{"assignedId", row["assignedId"]},
                     {"rewardId", row["rewardId"]},
                     {"origin", row["origin"]},
                     {"product", product},
                     {"status", row["status"]},
                     {"type", "balance"},
                     {"metadata", Core::ParseJson(row["metadata"].Text())},
                     {"assignationDate", row["assignationDate"]},
                     {"expireDate", row["expireDate"]},
                     {"updated", row["updated"]}});
}

// Too large a number is cut and not refused: a limit of 5000 lists 1000 rewards. A negative number
// or other text is a 400.
std::int32_t RequireCount(const std::string& text, std::int32_t most) {
  const std::optional<std::int32_t> count = Core::TryParseInt32(text);
  if (!count || *count < 0) throw Refusal(400, "Skip and limit are whole numbers, 0 or more.");
  return std::min(*count, most);
}

Reply GetUserRewards(Services& services, const Call& call) {
  // Settling first lets the prizes of a cycle that has just ended appear in this very list.
  SettleEnded(services, call.userId);
  const std::int32_t skip = RequireCount(call.Path("skip"), std::numeric_limits<std::int32_t>::max());
  const std::int32_t limit = RequireCount(call.Path("limit"), kMostRewardsListed);
  const std::string origin = call.request.Query("origin");
  Value rewards = Value::Array();
  // The origin is bound twice: an empty one matches every reward, any other only its own. Rewards
  // of one cycle share their date, so the rowid gives them a fixed order that paging can rely on.
  // The limit is bound before the skip, the reverse of the path.
  for (const Value& row : services.database.Query(
           "SELECT * FROM user_rewards WHERE user = ? AND status = ? AND (? = '' OR origin = ?) "
           "ORDER BY assignationDate, rowid LIMIT ? OFFSET ?",
           {call.userId, call.Path("status"), origin, origin, limit, skip})) {
    rewards.Add(RewardRecord(row));
  }
  return Reply::Json(rewards);
}

// A reward pays once, into the ledger; claiming it again changes nothing. An expired reward is taken away
// without paying.
Reply ClaimRewards(Services& services, const Call& call) {
  // Taken once, so that all rewards of one request are judged at the same moment.
  const DateTime now = services.clock.Now();
  Value claimed = Value::Array();
  for (const Value& id : call.List()) {
    if (!id.IsText()) throw Refusal(400, "A claim lists assigned ids.");
    // The user is part of the search, so another player's reward gets the same 404 as an unknown
    // id.
    const Value row = services.database.First("SELECT * FROM user_rewards WHERE assignedId = ? AND user = ?",
                                              {id.Text(), call.userId});
    if (!row.HasValue()) throw Refusal(404, "There is no such reward.");
    std::string status = row["status"].Text();
    // A reward that is already CLAIMED or EXPIRED is skipped and reported with its present status.
    // The row is read anew for each id, so an id listed twice pays once.
    if (status == "ASSIGNED") {
      // The expiry moment itself already counts as expired.
      const bool expired = DateTime::Parse(row["expireDate"].Text()) <= now;
      if (!expired) {
        // The id given to the ledger is built from the reward's, so it is the same for every
        // attempt to pay that reward.
        services.ledger.Apply({.userId = call.userId,
                               .balanceId = row["balanceType"].Text(),
                               .amount = row["amount"].ToInt64(),
                               .source = "prizeSprint",
                               .clientUuid = "reward " + id.Text()});
      }
      status = expired ? "EXPIRED" : "CLAIMED";
      services.database.Execute("UPDATE user_rewards SET status = ?, updated = ? WHERE assignedId = ?",
                                {status, now.ToIso8601(), id.Text()});
    }
    claimed.Add(Value::Map({{"assignedId", id}, {"status", status}}));
  }
  return Reply::Json(claimed);
}

// Simulations, for the debug tools

void RequireDebugTools(const Services& services) {
  if (!services.DebugToolsOn())
    throw Refusal(403, "The tournament's simulations are for the debug tools only.");
}

// The competitors of the named player's bucket race through the rest of this week's play, until the
// executions check stops every simulation.
Reply StartSimulation(Services& services, const Call& call) {
  RequireDebugTools(services);
  RequireEnabled(services);
  const std::string& userId = RequireText(call.Object(), "userId");
  if (!services.accounts.Exists(userId)) throw Refusal(404, "There is no such player.");
  // As in GetRanks, this must come before JoinedEntry, so that the player joins in the tier they
  // have just earned.
  SettleEnded(services, userId);
  const SprintMoment moment = Rules(services).MomentAt(services.clock.Now());
  if (moment.ended) throw Refusal(409, "This week's tournament is over.");
  // CompetitorsTime finds a simulation only through an entry of the same cycle, so the player has
  // to have one.
  JoinedEntry(services, userId, moment.cycle);
  // There is one simulation for each player; starting again replaces the row and moves its start
  // to now.
  services.database.Execute("INSERT OR REPLACE INTO sprint_simulations VALUES (?, ?, ?)",
                            {userId, moment.cycle, services.clock.Now().ToIso8601()});
  return {};
}

// This ends the simulations of all buckets, not of one. Competitors are computed on each request,
// so they fall back to the real time at the next one.
Reply CheckExecutions(Services& services, const Call&) {
  RequireDebugTools(services);
  services.database.Execute("DELETE FROM sprint_simulations", {});
  return {};
}

}  // namespace

void AddPrizeSprintRoutes(Router& router, Services& services) {
  // The primary key of sprint_entries allows a player one entry in a cycle, and that of
  // sprint_simulations one simulation. Inserts go by position, so a new or moved column means
  // changing them as well. All three tables lose a user's rows when the user is deleted.
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS sprint_entries (
      user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, cycle INTEGER NOT NULL, tier TEXT NOT NULL,
      bucket INTEGER NOT NULL, score INTEGER NOT NULL, settled INTEGER NOT NULL, PRIMARY KEY (user, cycle));
    CREATE TABLE IF NOT EXISTS user_rewards (
      assignedId TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, rewardId TEXT NOT NULL,
      origin TEXT NOT NULL, balanceType TEXT NOT NULL, amount INTEGER NOT NULL, metadata TEXT NOT NULL,
      assignationDate TEXT NOT NULL, expireDate TEXT NOT NULL, updated TEXT NOT NULL, status TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS sprint_simulations (
      user TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, cycle INTEGER NOT NULL, started TEXT NOT NULL))");
  router.Add("GET", "/sprintprize/v1/sprintprize/info", Access::User, GetClientConfiguration);
  router.Add("GET", "/sprintprize/v1/ranks", Access::User, GetRanks);
  router.Add("POST", "/sprintprize/v1/ranks/user", Access::User, AddScore);
  router.Add("POST", "/sprintprize/v1/simulation/start", Access::Master, StartSimulation);
  router.Add("GET", "/sprintprize/v1/ranks/executions", Access::Master, CheckExecutions);
  router.Add("GET", "/rewards/v1/user/{status}/{skip}/{limit}", Access::User, GetUserRewards);
  router.Add("PUT", "/rewards/v1/claim", Access::User, ClaimRewards);
}

}  // namespace Backend
