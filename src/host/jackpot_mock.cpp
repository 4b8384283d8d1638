/*
 * Plays the backend's part for progressive jackpots in memory. Asking for a game's configuration
 * makes up a tier and stores its pot. Status requests, claims and SetWinner then look up the game
 * by id and the tier by name, and throw when either is unknown, so the configuration has to come
 * first. A tier keeps the time of its last win and works its feed out from that time on every
 * read. A win, whether invented during a status request, claimed or set by hand, restarts the pot.
 */
#include "host/jackpot_mock.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/numbers.h"
#include "core/runtime.h"

namespace Qor::Services::ProgressiveJackpot {
namespace {

// The wait must be longer than this: a claim at exactly 30 seconds is still locked.
constexpr double kBlackoutSeconds = 30;
constexpr std::int32_t kPlayerWonMagicNumber = 2;
constexpr std::int32_t kPlayerWonRandomMax = 3;
constexpr std::array kWinnerNames{"Lucky Lou", "Penny", "Ace"};

// The mock takes its dates from here, so their differences do not mix local time with UTC.
Core::DateTime MockNow() {
  return Core::UtcNow().ToLocalTime();
}

// The rate is per second and the time in milliseconds, hence the division: 2,500 ms at 10,000
// gives 25,000.
std::int64_t GetFeed(Core::DateTime start, Core::DateTime now, double ratePerSecond) {
  return Core::Saturate<std::int64_t>((now - start).TotalMilliseconds() * ratePerSecond / 1000);
}

ProgressiveJackpotTierConfigModel CreateTier(const std::string& name, std::int64_t minimumBet) {
  constexpr double kFeedRate = 10'000;
  const Core::DateTime now = MockNow();
  // A start some minutes back gives the new pot a feed to show: 5 minutes at 10,000 a second is
  // 3,000,000. It also lies beyond the blackout, so the tier can be claimed at once.
  const Core::DateTime start = now.AddMinutes(-Core::SharedRandom().Range(5, 180));
  return {.Tier = name,
          .StartDate = start,
          .CurrentDate = now,
          .Seed = 100'000 + Core::SharedRandom().Range(0, 200'001),
          .FeedRate = kFeedRate,
          .LastFeed = GetFeed(start, now, kFeedRate),
          .MinimumBet = minimumBet,
          .Triggers = {{"J", 3}, {"K", 3}}};
}

}  // namespace

JackpotTierMock::JackpotTierMock(const ProgressiveJackpotTierConfigModel& config)
    : config(config), lastClaimTime(config.StartDate), lastWinnerDateSent(config.StartDate) {}

bool JackpotTierMock::CanBeClaimed() const {
  return (MockNow() - lastClaimTime).TotalSeconds() > kBlackoutSeconds;
}

std::int64_t JackpotTierMock::CurrentFeed() const {
  return GetFeed(lastClaimTime, MockNow(), config.FeedRate);
}

// Only the seed scales with the bet. With a seed of 100,000, a minimum bet of 10,000 and a feed of
// 50,000, a bet of 20,000 is worth 2 * 100,000 + 50,000 = 250,000. The minimum bet is the divisor
// and must not be 0.
std::int64_t JackpotTierMock::GetValue(std::int64_t bet) const {
  const float scale = static_cast<float>(bet) / static_cast<float>(config.MinimumBet);
  return Core::Saturate<std::int64_t>(scale * static_cast<float>(config.Seed) +
                                      static_cast<float>(CurrentFeed()));
}

bool JackpotTierMock::CheckWinningLines(const Core::Value& winPatterns) const {
  return config.FindWinningPattern(winPatterns).HasValue();
}

ProgressiveJackpotTierStatusModel JackpotTierMock::GetStatus() {
  // Comes first, since a win here moves lastClaimTime, from which the feed and start date below
  // are read.
  LogicUpdate();
  ProgressiveJackpotTierStatusModel status{config.Tier, CurrentFeed(), lastClaimTime, MockNow()};
  // Reports a winner once: both the name and the time must differ from what was last sent.
  if (lastWinnerName != lastWinnerSent && lastWinnerDateSent != lastClaimTime) {
    status.LastWinner = {lastWinnerName, 0, lastClaimTime};
    lastWinnerSent = lastWinnerName;
    lastWinnerDateSent = lastClaimTime;
  }
  return status;
}

void JackpotTierMock::LogicUpdate() {
  if (Core::SharedRandom().Range(0, kPlayerWonRandomMax) != kPlayerWonMagicNumber) return;
  // Taking the names in turn makes neighbouring invented winners differ, which GetStatus needs to
  // notice the change. Index 3 gives 3 % 3 = 0, the first name again.
  SetWinner(kWinnerNames[lastWinnerIndex++ % kWinnerNames.size()]);
}

void JackpotTierMock::SetWinner(const std::string& name) {
  lastWinnerName = name;
  lastClaimTime = MockNow();
}

void JackpotTierMock::CheckJackpot(const Core::Value& claimData,
                                   const IProgressiveJackpotService::ClaimCallback& callback,
                                   const Core::Action<>& onFail) {
  try {
    // The try covers the callback too, so an exception thrown there also leads to onFail.
    callback(JudgeSpin(claimData["data"]["data"]));
  } catch (const std::exception&) {
    onFail();
  }
}

ClaimProgressiveJackpotResultModel JackpotTierMock::JudgeSpin(const Core::Value& spin) {
  const Core::Value& winData = Core::At(spin["results"].Items(), 0)["winData"];
  // Locked is read before SetWinner below, which restarts the blackout and would make every
  // winning claim look locked.
  ClaimProgressiveJackpotResultModel result{
      .GameID = spin["gameId"].ToText(), .Tier = config.Tier, .Locked = !CanBeClaimed()};
  if (CheckWinningLines(winData["winPatterns"])) {
    // The amount has to be taken before SetWinner empties the feed.
    result.Amount = GetValue(spin["tokensBet"].ToInt64());
    result.Approved = true;
    SetWinner("Guest");
    // Marks the player's own win as already sent, so GetStatus does not announce it.
    lastWinnerDateSent = lastClaimTime;
  }
  result.ClaimDate = lastClaimTime;
  return result;
}

JackpotMock::JackpotMock(const ProgressiveJackpotConfigModel& config)
    : gameID(config.GameID), tiers(config.Tiers.begin(), config.Tiers.end()) {}

ProgressiveJackpotStatusModel JackpotMock::GetStatus() {
  ProgressiveJackpotStatusModel status{gameID};
  for (JackpotTierMock& tier : tiers) status.AddTierStatus(tier.GetStatus());
  return status;
}

void JackpotMock::SetWinner(const std::string& tier, const std::string& winnerName) {
  TierNamed(tier).SetWinner(winnerName);
}

void JackpotMock::ClaimJackpot(const std::string& tier, const Core::Value& claimData,
                               const IProgressiveJackpotService::ClaimCallback& callback,
                               const Core::Action<>& onFail) {
  TierNamed(tier).CheckJackpot(claimData, callback, onFail);
}

JackpotTierMock& JackpotMock::TierNamed(const std::string& name) {
  const auto found = std::ranges::find(tiers, name, &JackpotTierMock::Tier);
  if (found == tiers.end()) throw std::out_of_range("No jackpot tier " + name);
  return *found;
}

ProgressiveJackpotServiceMock::ProgressiveJackpotServiceMock() : initDate(MockNow()) {}

void ProgressiveJackpotServiceMock::GetJackpotConfiguration(
    const std::string& gameID, Core::Action<ProgressiveJackpotConfigModel> callback) {
  const ProgressiveJackpotConfigModel config{.GameID = gameID,
                                             .JackpotAvailable = true,
                                             .Tiers = {CreateTier("FIRST_TIER", 10'000)},
                                             .IsSlotsGame = true};
  // Stored before the callback runs, so the callback can already ask for the status or claim.
  activeJackpots.emplace_back(config);
  callback(config);
}

void ProgressiveJackpotServiceMock::GetJackpotStatus(const std::string& gameID, StatusCallback callback) {
  callback(JackpotOf(gameID).GetStatus());
}

void ProgressiveJackpotServiceMock::ClaimJackpot(const std::string& gameID, const std::string& tier,
                                                 Core::DateTime, const Core::Value& claimData,
                                                 ClaimCallback callback, Core::Action<> onFail) {
  // An unknown game or tier throws from the lookups, outside CheckJackpot's try, and so does not
  // reach onFail.
  JackpotOf(gameID).ClaimJackpot(tier, claimData, callback, onFail);
}

void ProgressiveJackpotServiceMock::SetWinner(const std::string& gameID, const std::string& tier,
                                              const std::string& name) {
  JackpotOf(gameID).SetWinner(tier, name);
}

std::int64_t ProgressiveJackpotServiceMock::GetJackpotValue(const std::string&, const std::string&) const {
  return Core::Saturate<std::int64_t>(Core::Time().seconds) * 100;
}

JackpotMock& ProgressiveJackpotServiceMock::JackpotOf(const std::string& gameID) {
  const auto found = std::ranges::find(activeJackpots, gameID, &JackpotMock::GameID);
  if (found == activeJackpots.end()) throw std::out_of_range("No jackpot for " + gameID);
  return *found;
}

}  // namespace Qor::Services::ProgressiveJackpot
