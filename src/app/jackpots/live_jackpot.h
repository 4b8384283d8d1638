// One game's jackpot, from the fetch of its configuration until it is released.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/signal_bus.h"
#include "host/jackpots.h"

namespace Qor::Services::ProgressiveJackpot {

// Works out a tier's value between two statuses.
class AbstractProgressiveJackpotTierBase {
 public:
  // The value trails the backend's by this many milliseconds, so that a claim pays at least what was shown.
  static constexpr std::int64_t ServerDelay = 5000;

  explicit AbstractProgressiveJackpotTierBase(const ProgressiveJackpotTierConfigModel& configuration);
  virtual ~AbstractProgressiveJackpotTierBase() = default;

  const std::string& Tier() const { return configuration.Tier; }
  std::int64_t MinimumBet() const { return configuration.MinimumBet; }
  std::int64_t GetSeedValue() const { return configuration.Seed; }
  double Increment() const { return configuration.FeedRate; }
  // Names the present pot in a claim.
  Core::DateTime StartDate() const { return startDate; }
  Core::DateTime InitializationDate() const { return configuration.CurrentDate; }
  bool IsElegible(std::int64_t bet) const { return bet >= MinimumBet(); }

  virtual std::int64_t GetValue(std::int64_t bet) const = 0;
  std::int64_t GetBaseValue() const;

  void Claim(Core::DateTime claimDate);
  void ProcessPollResult(const ProgressiveJackpotTierStatusModel& status);
  void ProcessDisconnection() { disconnected = true; }

 protected:
  double Growth() const;

  ProgressiveJackpotTierConfigModel configuration;
  std::int64_t lastFeed;
  bool disconnected = false;

 private:
  Core::DateTime lastDateChecked;
  Core::DateTime startDate;
};

// Holds the tiers and the current bet, polls the status, and raises the time-outs when none comes.
class AbstractProgressiveJackpotBase : public Core::Object {
 public:
  using TierBase = AbstractProgressiveJackpotTierBase;

  static constexpr double DisconnectionInterval = 1;

  AbstractProgressiveJackpotBase(const ProgressiveJackpotConfigModel& config, std::int32_t pollFrequency,
                                 IProgressiveJackpotService& service, Core::SignalBus& bus)
      : config(config), pollFrequency(pollFrequency), service(service), bus(bus) {}

  // Builds the tiers and starts the timers, which run until the object is let go.
  void Initialize();

  const std::string& GameID() const { return config.GameID; }
  // By rising minimum bet.
  std::vector<std::string> Tiers() const;
  // Throws for a name that is none of them.
  TierBase& TierNamed(const std::string& name) const;

  std::int64_t CurrentBet = 0;

 protected:
  virtual std::unique_ptr<TierBase> MakeTier(const ProgressiveJackpotTierConfigModel& tier) const = 0;

  std::vector<std::unique_ptr<TierBase>> tiers;

 private:
  void InitializeTiers();
  TierBase* FindTier(const std::string& name) const;
  void PollJackpotStatus();
  void OnJackpotStatusCallback(const std::optional<ProgressiveJackpotStatusModel>& status);
  void AnnounceStatus(const ProgressiveJackpotTierStatusModel& status) const;
  void CheckDisconnection();

  ProgressiveJackpotConfigModel config;
  std::int32_t pollFrequency;
  IProgressiveJackpotService& service;
  Core::SignalBus& bus;
  // Made once for the poll, which sends it every few seconds.
  IProgressiveJackpotService::StatusCallback onStatus;
  std::int32_t secondsSinceLastUpdate = 0;
  bool warningSent = false;
  bool stopSent = false;
};

namespace Slots {

// Its seed grows in step with a bet above the minimum.
class ProgressiveJackpotTier final : public AbstractProgressiveJackpotTierBase {
 public:
  using AbstractProgressiveJackpotTierBase::AbstractProgressiveJackpotTierBase;

  std::int64_t GetValue(std::int64_t bet) const override;
  bool CanBeClaimed(const Core::Value& winningLines, Core::Value& winningCombination) const;
};

// A jackpot that is won by a pattern of symbols.
class ProgressiveJackpot final : public AbstractProgressiveJackpotBase {
 public:
  using AbstractProgressiveJackpotBase::AbstractProgressiveJackpotBase;

  // Finds the highest tier that the current bet and one of the patterns win.
  bool CheckPossibleJackpot(const Core::Value& winPatterns, std::string& tierName,
                            Core::Value& winningCombination) const;

 private:
  std::unique_ptr<TierBase> MakeTier(const ProgressiveJackpotTierConfigModel& tier) const override;
};

}  // namespace Slots

namespace Bingo {

// Is worth the same at any bet.
class ProgressiveJackpotTier final : public AbstractProgressiveJackpotTierBase {
 public:
  using AbstractProgressiveJackpotTierBase::AbstractProgressiveJackpotTierBase;

  std::int64_t GetValue(std::int64_t bet) const override;
};

// A jackpot that the game claims by itself.
class ProgressiveJackpot final : public AbstractProgressiveJackpotBase {
 public:
  using AbstractProgressiveJackpotBase::AbstractProgressiveJackpotBase;

 private:
  std::unique_ptr<TierBase> MakeTier(const ProgressiveJackpotTierConfigModel& tier) const override;
};

}  // namespace Bingo

// The big-prize machine's jackpot differs from bingo's only in how often it is polled.
namespace GildedEngine = Bingo;

}  // namespace Qor::Services::ProgressiveJackpot
