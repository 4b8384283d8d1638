/*
 * Estimates each tier's value between polls and watches for a backend that has gone quiet.
 * Initialize builds the tiers and starts two timers, one that polls through the service and one
 * that counts the seconds since the last status. A status resets that count, gives each known tier
 * a new feed and start date, and is then announced on the bus. When none arrives, the count raises
 * first a warning and later a stop. The slots and bingo classes differ in how the bet affects a
 * value and in whether symbol patterns can win a tier.
 */
#include "app/jackpots/live_jackpot.h"

#include <algorithm>
#include <stdexcept>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Qor::Services::ProgressiveJackpot {

// `configuration` in these initializers is the parameter, which hides the member. Growth is timed
// by the local clock from this moment, not from a backend date.
AbstractProgressiveJackpotTierBase::AbstractProgressiveJackpotTierBase(
    const ProgressiveJackpotTierConfigModel& configuration)
    : configuration(configuration),
      lastFeed(configuration.LastFeed),
      lastDateChecked(Core::UtcNow()),
      startDate(configuration.StartDate) {}

// With a seed of 1000, a last feed of 400 and a rate of 0.5, the value 15 seconds after the last
// status is 1000 + (15000 - 5000) * 0.5 + 400 = 6400.
std::int64_t AbstractProgressiveJackpotTierBase::GetBaseValue() const {
  return configuration.Seed + Core::Saturate<std::int64_t>(Growth()) + lastFeed;
}

// Starts a new pot without waiting for the next poll: the feed and the growth clock restart
// together, while the seed and rate stay as configured.
void AbstractProgressiveJackpotTierBase::Claim(Core::DateTime claimDate) {
  lastDateChecked = Core::UtcNow();
  lastFeed = 0;
  startDate = claimDate;
}

void AbstractProgressiveJackpotTierBase::ProcessPollResult(const ProgressiveJackpotTierStatusModel& status) {
  disconnected = false;
  // The clock must restart along with the feed. The new feed already holds the growth up to now,
  // which would otherwise be counted twice.
  lastDateChecked = Core::UtcNow();
  lastFeed = status.LastFeed;
  startDate = status.StartDate;
}

double AbstractProgressiveJackpotTierBase::Growth() const {
  return ((Core::UtcNow() - lastDateChecked).TotalMilliseconds() - ServerDelay) * configuration.FeedRate;
}

// Kept apart from the constructor because InitializeTiers calls the virtual MakeTier, which cannot
// reach the derived class while the base is being constructed.
void AbstractProgressiveJackpotBase::Initialize() {
  InitializeTiers();
  Core::Every(pollFrequency, {this, &AbstractProgressiveJackpotBase::PollJackpotStatus});
  Core::Every(DisconnectionInterval, {this, &AbstractProgressiveJackpotBase::CheckDisconnection});
}

std::vector<std::string> AbstractProgressiveJackpotBase::Tiers() const {
  std::vector<std::string> names;
  for (const auto& tier : tiers) names.push_back(tier->Tier());
  return names;
}

AbstractProgressiveJackpotTierBase& AbstractProgressiveJackpotBase::TierNamed(const std::string& name) const {
  TierBase* tier = FindTier(name);
  if (tier == nullptr)
    throw std::out_of_range(Core::Format("The jackpot of {0} has no tier {1}", GameID(), name));
  return *tier;
}

void AbstractProgressiveJackpotBase::InitializeTiers() {
  for (const ProgressiveJackpotTierConfigModel& tier : config.Tiers) {
    // When a tier name occurs twice in the configuration, the first entry wins.
    if (FindTier(tier.Tier) == nullptr) tiers.push_back(MakeTier(tier));
  }
  // CheckPossibleJackpot relies on this order to try the dearest tier first. Being stable, the
  // sort leaves tiers with equal minimum bets in configuration order.
  std::ranges::stable_sort(tiers, {}, &TierBase::MinimumBet);
}

AbstractProgressiveJackpotTierBase* AbstractProgressiveJackpotBase::FindTier(const std::string& name) const {
  const auto found = std::ranges::find(tiers, name, &TierBase::Tier);
  return found != tiers.end() ? found->get() : nullptr;
}

void AbstractProgressiveJackpotBase::PollJackpotStatus() {
  if (!onStatus) onStatus = {this, &AbstractProgressiveJackpotBase::OnJackpotStatusCallback};
  service.GetJackpotStatus(GameID(), onStatus);
}

void AbstractProgressiveJackpotBase::OnJackpotStatusCallback(
    const std::optional<ProgressiveJackpotStatusModel>& status) {
  // An empty reply is no sign of life, so the silent seconds keep counting.
  if (!status) return;
  // Must come before `stopSent` is cleared. Recovery is signalled only after a stop; a warning
  // alone ends without one.
  if (stopSent) bus.Fire<ProgressiveJackpotTimeoutRecoverSignal>();
  secondsSinceLastUpdate = 0;
  warningSent = false;
  stopSent = false;
  for (const ProgressiveJackpotTierStatusModel& tierStatus : status->TierStatus) {
    TierBase* tier = FindTier(tierStatus.Tier);
    // Tiers are built once from the configuration, so a status for any other name is skipped.
    if (tier == nullptr) continue;
    tier->ProcessPollResult(tierStatus);
    // Sent after the tier is updated, so that a listener asking for the value gets the new one.
    AnnounceStatus(tierStatus);
  }
}

void AbstractProgressiveJackpotBase::AnnounceStatus(const ProgressiveJackpotTierStatusModel& status) const {
  const Core::DateTime now = Core::UtcNow().ToLocalTime();
  // Without a last winner, the signal carries a blank winner dated now. The meter tells the two
  // apart by the empty name.
  const auto winner = status.LastWinner.value_or(ProgressiveJackpotWinnerModel{.Date = now});
  bus.Fire(ProgressiveJackpotStatusSignal{.GameID = GameID(),
                                          .Tier = status.Tier,
                                          .LastFeed = status.LastFeed,
                                          .StartDate = status.StartDate,
                                          .CurrentDate = now,
                                          .LastWinnerName = winner.Name,
                                          .LastWinnerDate = winner.Date,
                                          .LastWinnerAmount = winner.Amount});
}

// Runs once a second, so the counter is in seconds. Each signal goes out once and is armed again
// only by a status with a value.
void AbstractProgressiveJackpotBase::CheckDisconnection() {
  using Type = ProgressiveJackpotTimeoutSignal::TimeoutType;
  ++secondsSinceLastUpdate;
  if (!stopSent && secondsSinceLastUpdate >= service.StopTimeout()) {
    bus.Fire(ProgressiveJackpotTimeoutSignal{GameID(), Type::Stop});
    stopSent = true;
  } else if (!warningSent && secondsSinceLastUpdate >= service.WarningTimeout()) {
    bus.Fire(ProgressiveJackpotTimeoutSignal{GameID(), Type::Warning});
    warningSent = true;
    // From the warning on, the tiers stop adding estimated growth: bingo at any bet, slots at a
    // bet above the minimum.
    for (const auto& tier : tiers) tier->ProcessDisconnection();
  }
}

std::int64_t Slots::ProgressiveJackpotTier::GetValue(std::int64_t bet) const {
  // At or below the minimum bet the seed is not scaled. The second test also keeps a zero minimum
  // out of the division below.
  if (bet <= MinimumBet() || MinimumBet() <= 0) return GetBaseValue();
  const double scale = static_cast<double>(bet) / static_cast<double>(MinimumBet());
  // Only the seed follows the bet; feed and growth do not. With a minimum of 100, a seed of 1000
  // and a bet of 250, the scale is 2.5 and the seed counts as 2500.
  const double scaledSeed = scale * static_cast<double>(configuration.Seed);
  return lastFeed + Core::Saturate<std::int64_t>(disconnected ? scaledSeed : Growth() + scaledSeed);
}

bool Slots::ProgressiveJackpotTier::CanBeClaimed(const Core::Value& winningLines,
                                                 Core::Value& winningCombination) const {
  // The output is overwritten even when no pattern is found, so callers should read it only after
  // a true result.
  winningCombination = configuration.FindWinningPattern(winningLines);
  return winningCombination.HasValue();
}

bool Slots::ProgressiveJackpot::CheckPossibleJackpot(const Core::Value& winPatterns, std::string& tierName,
                                                     Core::Value& winningCombination) const {
  // Goes from the highest minimum bet down. With minimums of 10, 50 and 100 and a bet of 60, it
  // skips 100, tries 50 and then 10, and stops at the first win.
  for (auto each = tiers.rbegin(); each != tiers.rend(); ++each) {
    const auto& tier = static_cast<const ProgressiveJackpotTier&>(**each);
    if (tier.IsElegible(CurrentBet) && tier.CanBeClaimed(winPatterns, winningCombination)) {
      tierName = tier.Tier();
      return true;
    }
  }
  return false;
}

auto Slots::ProgressiveJackpot::MakeTier(const ProgressiveJackpotTierConfigModel& tier) const
    -> std::unique_ptr<TierBase> {
  // CheckPossibleJackpot casts every tier to this type without a check, so nothing else may be
  // made here.
  return std::make_unique<ProgressiveJackpotTier>(tier);
}

// The bet is ignored. While disconnected, the value rests at seed plus last feed.
std::int64_t Bingo::ProgressiveJackpotTier::GetValue(std::int64_t) const {
  return disconnected ? configuration.Seed + lastFeed : GetBaseValue();
}

auto Bingo::ProgressiveJackpot::MakeTier(const ProgressiveJackpotTierConfigModel& tier) const
    -> std::unique_ptr<TierBase> {
  return std::make_unique<ProgressiveJackpotTier>(tier);
}

}  // namespace Qor::Services::ProgressiveJackpot
