// Progressions, their maps and their rewards.
#include <fmt/core.h>

#include <algorithm>

#include "backend/routes/routes.h"
#include "core/numbers.h"

namespace Backend {
namespace {

using Core::Value;

// Describes the levels of a progression, reports where a user stands in them, and moves the user
// along. Reading, contributing and overwriting all end in a ProgressionChange per progression,
// which StandingRecord turns into the app's record and StandingsReply wraps in a map by id. A
// plain read passes the same standing as before and after, so it shows no movement. Levels count
// from 1 but their list is indexed from 0, hence the "level - 1" throughout.
std::string LevelName(std::int32_t level) {
  return fmt::format("Level {}", level);
}

// Describes the progression itself, the same for every user: the rewards listed are the ids a
// level offers, not what the caller has received.
Reply GetProgressionMap(Services& services, const Call& call) {
  const std::string& id = call.Path("id");
  const std::vector<Level>& levels = services.progressions.Levels(id);
  Value records = Value::Array();
  for (std::int32_t level = 1; level <= Core::Count(levels); ++level) {
    Value rewards = Value::Array();
    for (const Reward& reward : services.progressions.RewardsOf(id, level)) rewards.Add(reward.id);
    records.Add(Value::Map({{"type", id},
                            {"name", LevelName(level)},
                            {"level", level},
                            {"size", Core::At(levels, level - 1).size},
                            {"first", level == 1},
                            {"last", level == Core::Count(levels)},
                            {"rewards", rewards}}));
  }
  return Reply::Json(
      Value::Map({{"type", id}, {"active", true}, {"allowNegative", true}, {"levels", records}}));
}

// Never "done": the app would celebrate that as one more level.
std::string_view ActionOf(const ProgressionChange& change) {
  // Only levels are compared, so points gained within a level give "none", and a jump from level 3
  // to 5 is a single "up".
  if (change.after.level == change.before.level) return "none";
  return change.after.level > change.before.level ? "up" : "down";
}

Value StandingRecord(const Services& services, const std::string& id, const ProgressionChange& change) {
  const std::vector<Level>& levels = services.progressions.Levels(id);
  // Everything below describes the standing after the change; the one before it matters only for
  // the action.
  const auto [level, current] = change.after;
  const std::int64_t size = Core::At(levels, level - 1).size;
  // A level of size 0 counts as full, which also avoids a division by zero. Otherwise 250 points
  // of 1000 give 0.25, sent as "25.00"; points beyond the size are cut to "100.00" below, while
  // "current" keeps the full number.
  const double share = size > 0 ? static_cast<double>(current) / static_cast<double>(size) : 1;

  Value rewards = Value::Array();
  for (const Reward& reward : change.rewards) {
    // The app is told that these rewards are already claimed, so it has nothing left to collect.
    rewards.Add(Value::Map({{"rewardId", reward.id},
                            {"product", reward.product.ToWire()},
                            {"type", "AUTO"},
                            {"status", "CLAIMED"}}));
  }
  return Value::Map({{"level", level},
                     {"name", LevelName(level)},
                     {"total", services.progressions.Total(id, change.after)},
                     {"max", size},
                     {"current", current},
                     {"first", level == 1},
                     {"last", level == Core::Count(levels)},
                     {"percentage", fmt::format("{:.2f}", std::min(share, 1.0) * 100)},
                     {"action", ActionOf(change)},
                     {"rewards", rewards}});
}

Reply StandingsReply(const Value& standings) {
  return Reply::Json(Value::Map({{"progressions", standings}}));
}

Reply GetOwnProgressions(Services& services, const Call& call) {
  Value standings = Value::Map();
  // Goes through the progressions in the data, not through those the user has points in, so the
  // reply names each of them.
  for (const auto& [id, levels] : services.data.progressions) {
    const Standing standing = services.progressions.StandingOf(call.userId, id);
    standings.Set(id, StandingRecord(services, id, {.before = standing, .after = standing}));
  }
  return StandingsReply(standings);
}

Reply PutContributions(Services& services, const Call& call) {
  const Value& contributions = RequireMap(call.Object(), "contributions");
  Value standings = Value::Map();
  for (const auto& [id, amount] : contributions.Members()) {
    // Read through RequireInteger so that an amount that is not an integer is refused by its name
    // before any points are added to that progression.
    const std::int64_t points = RequireInteger(contributions, id);
    standings.Set(id,
                  StandingRecord(services, id, services.progressions.Contribute(call.userId, id, points)));
  }
  return StandingsReply(standings);
}

Reply OverwriteProgressions(Services& services, const Call& call) {
  if (!services.DebugToolsOn()) throw Refusal(403, "Levels are set by the debug tools only.");
  // Even with the debug tools on, the body must name the caller, so nobody sets another user's
  // level.
  if (RequireText(call.Object(), "userId") != call.userId)
    throw Refusal(403, "That belongs to another user.");
  // Only a literal true hands out rewards; if the member is missing or holds something else, the
  // level moves without them.
  const bool withRewards = call.body["unlockRewards"] == Value(true);
  Progressions& progressions = services.progressions;
  Value standings = Value::Map();
  for (const auto& [id, wanted] : RequireMap(call.body, "contributions").Members()) {
    const std::int64_t level = RequireInteger(wanted, "level");
    // Level 0 gives index -1 and is refused, as is a level past the end of the list. The check
    // must stay ahead of the cast below, which narrows the number to 32 bits.
    if (!Core::HasIndex(progressions.Levels(id), level - 1)) throw Refusal(400, "There is no such level.");
    const Standing given{static_cast<std::int32_t>(level), RequireInteger(wanted, "amount")};
    // The wanted level and amount are turned into a total and back, so the standing that is stored
    // is the one the progression itself derives from that total, even when the amount does not fit
    // the level.
    const Standing standing = progressions.StandingAt(id, progressions.Total(id, given));
    standings.Set(id,
                  StandingRecord(services, id, progressions.MoveTo(call.userId, id, standing, withRewards)));
  }
  return StandingsReply(standings);
}

// Tokens that were paid stay paid.
Reply WithdrawReward(Services& services, const Call& call) {
  const std::string& rewardId = call.Path("rewardId");
  // What follows the prefix is the name under which the inventory holds the machine. A reward id
  // without the prefix changes nothing and gets the same empty reply.
  if (rewardId.starts_with(kMachineRewardPrefix)) {
    services.inventory.Remove(call.Path("userId"), rewardId.substr(kMachineRewardPrefix.size()));
  }
  return {};
}

}  // namespace

void AddProgressionRoutes(Router& router) {
  router.Add("GET", "/progression/v1/progression/read/{id}", Access::User, GetProgressionMap);
  router.Add("GET", "/progression/v1/user/me", Access::User, GetOwnProgressions);
  router.Add("PUT", "/progression/v1/user", Access::User, PutContributions);
  router.Add("PUT", "/progression/v1/user/overwrite", Access::User, OverwriteProgressions);
  // The user is named in the path here, as the caller acts on someone else's reward; hence the
  // Master access, where the other routes ask for User.
  router.Add("PUT", "/rewards/v1/deassign/{userId}/{rewardId}", Access::Master, WithdrawReward);
}

}  // namespace Backend
