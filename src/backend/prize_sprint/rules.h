// The timed tournament as content/backend describes it: its weekly cycle, its tiers and buckets, its prizes
// and the competitors that fill a bucket around the players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/type_table.h"

namespace Backend {

// One band of final positions and what each position in it wins.
struct SprintPrize {
  static void Describe(Core::TypeTable<SprintPrize>& type);

  std::int32_t startPosition = 1;
  std::int32_t endPosition = 1;
  std::int64_t amount = 0;
  std::int64_t amountMedallions = 0;
};

struct SprintTier {
  static void Describe(Core::TypeTable<SprintTier>& type);

  // As the app names it: "bronze", "bronze+" and so on.
  std::string name;
  // Scales the prizes of the table.
  double prizeMultiplier = 1;
};

// Where a moment lies in the cycle.
struct SprintMoment {
  std::int64_t cycle = 0;
  Core::DateTime start;
  Core::DateTime end;
  // The tournament of `cycle` is over and being settled, or settled.
  bool ended = false;
  // Within the settling window, after the first part that evaluates.
  bool completed = false;
  // Within the first minutes, before the tournament counts points.
  bool pending = false;
};

struct PrizeSprintRules {
  static void Describe(Core::TypeTable<PrizeSprintRules>& type);

  SprintMoment MomentAt(Core::DateTime time) const;
  // The start of that cycle, and the end of its play.
  Core::DateTime StartOf(std::int64_t cycle) const;
  Core::DateTime EndOf(std::int64_t cycle) const;
  const SprintTier* FindTier(const std::string& name) const;
  // The tier one step up or down the ladder, or the same at its ends; the default tier for an unknown one.
  std::string Neighbour(const std::string& name, int step) const;
  // What each position of that band wins in the tier.
  SprintPrize PrizeOf(const SprintPrize& band, const SprintTier& tier) const;
  std::optional<SprintPrize> PrizeAt(std::int32_t position, const SprintTier& tier) const;
  // All that a bucket of the tier wins together, in tokens.
  std::int64_t StartingPool(const SprintTier& tier) const;

  bool enabled = true;
  // The first cycle begins here, in UTC; each cycle is `playHours` of play and then `settleMinutes`.
  std::string epoch = "2025-12-29T00:00:00Z";
  double playHours = 167;
  double settleMinutes = 60;
  // Of the settling window, while rewards are sent and tiers evaluated; it is complete after that.
  double evaluateMinutes = 30;
  // At the start of play, while the tournament has not started.
  double pendingMinutes = 0;
  // Players and competitors together.
  std::int32_t bucketSize = 30;
  // Real players that one bucket takes before the next is opened.
  std::int32_t playersPerBucket = 10;
  std::int32_t tierUpPositionLimit = 5;
  std::int32_t tierDownPositionLimit = 25;
  // From low to high.
  std::vector<SprintTier> tiers;
  std::string defaultTier = "bronze";
  // For the lowest tier; the others scale them.
  std::vector<SprintPrize> prizes;
  // How long a won prize can be collected, from the end of the settling window.
  double claimDays = 7;
  // A competitor's points at the end of play lie between these two, spread evenly on a log scale.
  std::int64_t leastPoints = 300;
  std::int64_t mostPoints = 300000;
  std::vector<std::string> nicknames;
  std::int64_t seed = 0;
  // How many times as fast as the clock the competitors of a simulated run play.
  double simulationSpeed = 360;
};

}  // namespace Backend
