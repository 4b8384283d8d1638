/*
 * Keeps one row per user and progression, holding the level, the points within it and the highest
 * level already settled for rewards. Contribute turns the stored standing into a total, adds to
 * it, and lets StandingAt walk the ladder again to find the new level. MoveTo then delivers what
 * is due and writes the row. Levels count from 1 while the ladder's vector counts from 0, so a
 * level is looked up at its number less one.
 */
#include "backend/progressions.h"

#include <fmt/core.h>

#include <algorithm>

#include "backend/http.h"
#include "core/numbers.h"

namespace Backend {
namespace {

// The amount is part of the sku, so 500 tokens become "tokens_500" with the reward id
// "balance.tokens_500".
Reward TokenReward(std::int64_t tokens) {
  const std::string sku = fmt::format("tokens_{}", tokens);
  return {.id = "balance." + sku,
          .product = {.sku = sku,
                      .name = "Level reward",
                      .attributeSet = "BalanceProductsAttributes",
                      .attributes = Core::Value::Map({{"balanceType", kTokens}, {"balanceAmount", tokens}})}};
}

Reward MedallionReward(std::int64_t medallions) {
  const std::string sku = fmt::format("medallions_{}", medallions);
  return {.id = "balance." + sku,
          .product = {
              .sku = sku,
              .name = "Level reward",
              .attributeSet = "BalanceProductsAttributes",
              .attributes = Core::Value::Map({{"balanceType", "medallion"}, {"balanceAmount", medallions}})}};
}

}  // namespace

Progressions::Progressions(Database& database, const GameData& data, Inventory& inventory)
    : database(database), data(data), inventory(inventory) {
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS progressions (
      user TEXT REFERENCES users ON DELETE CASCADE, id TEXT, level INTEGER NOT NULL, points INTEGER NOT NULL,
      rewardedLevel INTEGER NOT NULL, PRIMARY KEY (user, id)) WITHOUT ROWID)");
}

// An empty ladder is refused like an unknown one, so callers can rely on level 1 being there.
const std::vector<Level>& Progressions::Levels(const std::string& id) const {
  const auto found = data.progressions.find(id);
  if (found == data.progressions.end() || found->second.empty()) {
    throw Refusal(404, "There is no such progression.");
  }
  return found->second;
}

std::vector<Reward> Progressions::RewardsOf(const std::string& id, std::int32_t level) const {
  std::vector<Reward> rewards;
  const Level& reached = Core::At(Levels(id), level - 1);
  if (reached.tokens > 0) rewards.push_back(TokenReward(reached.tokens));
  if (reached.medallions > 0) rewards.push_back(MedallionReward(reached.medallions));
  for (const std::string& sku : reached.products) {
    // A sku that the game data does not know is left out, and the level's other rewards still
    // come.
    if (const std::optional<Product> product = data.FindProduct(sku))
      rewards.push_back({std::string(kMachineRewardPrefix) + sku, *product});
  }
  // Machines are unlocked by the player level alone; other progressions end with what their own
  // ladder lists.
  if (id != kPlayerLevel) return rewards;
  for (const Machine& machine : data.machines) {
    if (machine.unlockLevel != level) continue;
    rewards.push_back({std::string(kMachineRewardPrefix) + machine.gameId, machine.ToProduct()});
  }
  return rewards;
}

// Without a row the player stands at level 1 with no points. Levels is called first, so an unknown
// progression is refused even then.
Standing Progressions::StandingOf(std::string_view userId, const std::string& id) const {
  const std::int32_t lastLevel = Core::Count(Levels(id));
  const Core::Value row =
      database.First("SELECT * FROM progressions WHERE user = ? AND id = ?", {userId, id});
  if (!row.HasValue()) return {};
  // The ladder may have been shortened since.
  return {.level = std::min(row["level"].ToInt32(), lastLevel), .current = row["points"].ToInt64()};
}

// Adds the full sizes of the levels already passed. With sizes 100 and 200, level 3 with 50 points
// makes 350.
std::int64_t Progressions::Total(const std::string& id, Standing standing) const {
  std::int64_t total = standing.current;
  for (std::int32_t level = 1; level < standing.level; ++level) total += Core::At(Levels(id), level - 1).size;
  return total;
}

Standing Progressions::StandingAt(const std::string& id, std::int64_t total) const {
  const std::vector<Level>& levels = Levels(id);
  Standing standing{.current = std::max<std::int64_t>(total, 0)};
  // Reads the level afresh at each call, so in the loop the size must be subtracted before the
  // level goes up.
  const auto size = [&] { return Core::At(levels, standing.level - 1).size; };
  // With sizes 100, 200 and 300, a total of 350 leaves 250 at level 2 and then 50 at level 3.
  // Exactly 100 is already level 2 with no points.
  while (standing.level < Core::Count(levels) && standing.current >= size()) {
    standing.current -= size();
    ++standing.level;
  }
  // Only the last level can still hold more than its size here. The excess is dropped, so points
  // taken away later count from the full ladder.
  standing.current = std::min(standing.current, size());
  return standing;
}

ProgressionChange Progressions::Contribute(const std::string& userId, const std::string& id,
                                           std::int64_t points) {
  const std::int64_t total = Core::SaturatingAdd(Total(id, StandingOf(userId, id)), points);
  return MoveTo(userId, id, StandingAt(id, total), true);
}

ProgressionChange Progressions::MoveTo(const std::string& userId, const std::string& id, Standing standing,
                                       bool withRewards) {
  ProgressionChange change{.before = StandingOf(userId, id), .after = standing};
  const Core::Value row =
      database.First("SELECT * FROM progressions WHERE user = ? AND id = ?", {userId, id});
  // A player without a row gets 0, so the first move with rewards also delivers those of level 1.
  const std::int32_t rewardedLevel = row["rewardedLevel"].TryInt32().value_or(0);
  for (std::int32_t level = rewardedLevel + 1; withRewards && level <= standing.level; ++level) {
    for (Reward& reward : RewardsOf(id, level)) {
      inventory.Deliver(userId, reward.product, "levelReward");
      change.rewards.push_back(std::move(reward));
    }
  }
  // The rewarded level does not go down: after reaching 5 and falling to 2, climbing back to 5
  // delivers nothing again. It rises without rewards too, so levels passed that way are not made
  // up for later.
  database.Execute("REPLACE INTO progressions VALUES (?, ?, ?, ?, ?)",
                   {userId, id, standing.level, standing.current, std::max(rewardedLevel, standing.level)});
  return change;
}

}  // namespace Backend
