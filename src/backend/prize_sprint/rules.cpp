/*
 * Turns the tournament's settings into answers about time, tiers and prizes. Nothing is kept
 * between calls: results are computed from the settings, so a change to the epoch or the lengths
 * moves past cycles as well as coming ones. StartOf, EndOf and MomentAt use the same settings,
 * which lets a cycle number stand for a stretch of time and back. Single positions and whole pools
 * both take their amounts from PrizeOf, so they are scaled and rounded alike.
 */
#include "backend/prize_sprint/rules.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace Backend {

void SprintPrize::Describe(Core::TypeTable<SprintPrize>& type) {
  type.Field("startPosition", &SprintPrize::startPosition)
      .Field("endPosition", &SprintPrize::endPosition)
      .Field("amount", &SprintPrize::amount)
      .Field("amountMedallions", &SprintPrize::amountMedallions);
}

void SprintTier::Describe(Core::TypeTable<SprintTier>& type) {
  type.Field("name", &SprintTier::name).Field("prizeMultiplier", &SprintTier::prizeMultiplier);
}

void PrizeSprintRules::Describe(Core::TypeTable<PrizeSprintRules>& type) {
  using Self = PrizeSprintRules;
  type.Field("enabled", &Self::enabled)
      .Field("epoch", &Self::epoch)
      .Field("playHours", &Self::playHours)
      .Field("settleMinutes", &Self::settleMinutes)
      .Field("evaluateMinutes", &Self::evaluateMinutes)
      .Field("pendingMinutes", &Self::pendingMinutes)
      .Field("bucketSize", &Self::bucketSize)
      .Field("playersPerBucket", &Self::playersPerBucket)
      .Field("tierUpPositionLimit", &Self::tierUpPositionLimit)
      .Field("tierDownPositionLimit", &Self::tierDownPositionLimit)
      .Field("tiers", &Self::tiers)
      .Field("defaultTier", &Self::defaultTier)
      .Field("prizes", &Self::prizes)
      .Field("claimDays", &Self::claimDays)
      .Field("leastPoints", &Self::leastPoints)
      .Field("mostPoints", &Self::mostPoints)
      .Field("nicknames", &Self::nicknames)
      .Field("seed", &Self::seed)
      .Field("simulationSpeed", &Self::simulationSpeed);
}

namespace {

// The defaults, 167 hours and 60 minutes, add up to 168 hours, one week. A sum of zero or less
// becomes one hour, because MomentAt divides by this length.
Core::TimeSpan CycleLength(const PrizeSprintRules& rules) {
  const Core::TimeSpan length =
      Core::TimeSpan::FromHours(rules.playHours) + Core::TimeSpan::FromMinutes(rules.settleMinutes);
  return length.Ticks() > 0 ? length : Core::TimeSpan::FromHours(1);
}

}  // namespace

Core::DateTime PrizeSprintRules::StartOf(std::int64_t cycle) const {
  return Core::DateTime::Parse(epoch) + Core::TimeSpan::FromTicks(cycle * CycleLength(*this).Ticks());
}

Core::DateTime PrizeSprintRules::EndOf(std::int64_t cycle) const {
  return StartOf(cycle) + Core::TimeSpan::FromHours(playHours);
}

// The rounding gives -1 both for one tick before the epoch and for exactly one cycle before it, so
// the start found is not later than the time asked about.
SprintMoment PrizeSprintRules::MomentAt(Core::DateTime time) const {
  const std::int64_t sinceEpoch = (time - Core::DateTime::Parse(epoch)).Ticks();
  const std::int64_t length = CycleLength(*this).Ticks();
  // Rounded down, also before the epoch.
  const std::int64_t cycle = sinceEpoch >= 0 ? sinceEpoch / length : -((-sinceEpoch + length - 1) / length);
  SprintMoment moment{.cycle = cycle, .start = StartOf(cycle), .end = EndOf(cycle)};
  moment.ended = time >= moment.end;
  // With the default minutes, the first 30 after the end of play are ended but not completed; the
  // 30 after that, up to the next cycle, are both.
  moment.completed = moment.ended && time >= moment.end + Core::TimeSpan::FromMinutes(evaluateMinutes);
  moment.pending = !moment.ended && time < moment.start + Core::TimeSpan::FromMinutes(pendingMinutes);
  return moment;
}

// The pointer leads into `tiers`, so it holds only until that vector changes. An unknown name
// gives null.
const SprintTier* PrizeSprintRules::FindTier(const std::string& name) const {
  const auto found = std::ranges::find(tiers, name, &SprintTier::name);
  return found != tiers.end() ? &*found : nullptr;
}

std::string PrizeSprintRules::Neighbour(const std::string& name, int step) const {
  const auto found = std::ranges::find(tiers, name, &SprintTier::name);
  if (found == tiers.end()) return defaultTier;
  // Clamping keeps the index on the ladder for steps of any size: among five tiers, index 4 and
  // step 1 stay at 4. A found name means there is at least one tier, so the upper bound is not
  // negative.
  const std::int64_t index =
      std::clamp<std::int64_t>(found - tiers.begin() + step, 0, static_cast<std::int64_t>(tiers.size()) - 1);
  return tiers[static_cast<std::size_t>(index)].name;
}

SprintPrize PrizeSprintRules::PrizeOf(const SprintPrize& band, const SprintTier& tier) const {
  SprintPrize prize = band;
  prize.amount = Core::RoundToInt64(static_cast<double>(band.amount) * tier.prizeMultiplier);
  prize.amountMedallions =
      Core::RoundToInt64(static_cast<double>(band.amountMedallions) * tier.prizeMultiplier);
  return prize;
}

// Both ends of a band count. Where bands overlap, the one listed first wins; a position outside
// them all has no prize.
std::optional<SprintPrize> PrizeSprintRules::PrizeAt(std::int32_t position, const SprintTier& tier) const {
  for (const SprintPrize& band : prizes) {
    if (position >= band.startPosition && position <= band.endPosition) return PrizeOf(band, tier);
  }
  return std::nullopt;
}

std::int64_t PrizeSprintRules::StartingPool(const SprintTier& tier) const {
  std::int64_t pool = 0;
  for (const SprintPrize& band : prizes) {
    // Positions 4 to 10 are 7 places, hence the added one. A band whose end lies before its start
    // counts as none instead of lowering the pool.
    const std::int64_t places = std::max<std::int64_t>(band.endPosition - band.startPosition + 1, 0);
    pool = Core::SaturatingAdd(pool, Core::SaturatingMultiply(PrizeOf(band, tier).amount, places));
  }
  return pool;
}

}  // namespace Backend
