// Pinecrest-2's four jackpots: the seeds and the player's pots from the init reply, the pots that every spin
// brings, and the readers of its two parts of the init reply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/object.h"
#include "core/type_table.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/math_model/init_parser.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::Pinecrest2 {

// The client's tiers and what the server calls them: Minor is "mini", Major "minor", Maxi "major" and Super
// "grand".
enum class PNJackpotTier { Minor, Major, Maxi, Super };
inline constexpr PNJackpotTier kTiers[] = {PNJackpotTier::Minor, PNJackpotTier::Major, PNJackpotTier::Maxi,
                                           PNJackpotTier::Super};

struct JackpotAnalyticsVO {
  std::int64_t minor = 0;
  std::int64_t major = 0;
  std::int64_t maxi = 0;
  std::int64_t super = 0;

  // One compact object, the members in this order.
  std::string ToJson() const;
};

class PinemoreJackpotModel final : public Core::Object {
 public:
  PinemoreJackpotModel(ISpinDataProvider& spinDataProvider, IBetModel& betModel,
                       Bets::IBetUpModel& betUpModel);

  // The pots come as numbers that may carry a fraction, which is dropped.
  void InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed, std::int64_t majorSeed,
                            std::int64_t grandSeed, double grandPot, double majorPot, double minorPot,
                            double miniPot);

  std::string GetSeedValuesForAnalytics() const;
  std::string GetJackpotMinimumBetValues() const;
  std::string GetCurrentJackpotValues() const;

  std::int64_t Seed(PNJackpotTier tier) const;
  std::int64_t Pot(PNJackpotTier tier) const;
  // The seed times the current total bet.
  std::int64_t Base(PNJackpotTier tier) const;
  // What the tier would pay now: its pot and its base.
  std::int64_t CurrentValue(PNJackpotTier tier) const;
  // The bet of the zone that first qualifies for the tier; 0 when there is no such zone.
  std::int64_t MinimumBet(PNJackpotTier tier) const;

  std::int64_t MinorPot() const { return _minorPot; }
  std::int64_t MajorPot() const { return _majorPot; }
  std::int64_t MaxiPot() const { return _maxiPot; }
  std::int64_t SuperPot() const { return _superPot; }
  std::int64_t MinorSeed() const { return _minorSeed; }
  std::int64_t MajorSeed() const { return _majorSeed; }
  std::int64_t MaxiSeed() const { return _maxiSeed; }
  std::int64_t SuperSeed() const { return _superSeed; }
  std::int64_t MinorBase() const { return Base(PNJackpotTier::Minor); }
  std::int64_t MajorBase() const { return Base(PNJackpotTier::Major); }
  std::int64_t MaxiBase() const { return Base(PNJackpotTier::Maxi); }
  std::int64_t SuperBase() const { return Base(PNJackpotTier::Super); }

  Core::Event<> Initialised;
  Core::Event<> PotUpdated;
  Core::Event<> BaseUpdated;

 private:
  void OnSpinDataUpdated();

  ISpinDataProvider& _spinDataProvider;
  IBetModel& _betModel;
  Bets::IBetUpModel& _betUpModel;
  std::int64_t _minorSeed = 0, _majorSeed = 0, _maxiSeed = 0, _superSeed = 0;
  std::int64_t _superPot = 0, _maxiPot = 0, _majorPot = 0, _minorPot = 0;
};

class PNJackpotInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  explicit PNJackpotInitParser(PinemoreJackpotModel& jackpots) : jackpots(jackpots) {}

  // Needs "jackpots" with an integer seed for each tier; a missing "user" gives pots of 0, and the reply then
  // holds that "user" for the readers after this one.
  void Parse(const Core::Value& data) override;

 private:
  PinemoreJackpotModel& jackpots;
};

// The title's zones are its installer's, whatever the reply says.
class PNBetUpInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  PNBetUpInitParser(Bets::IBetUpModel& betUp, std::vector<Bets::BetUpZoneConfig> zones)
      : betUp(betUp), zones(std::move(zones)) {}

  void Parse(const Core::Value& data) override;

 private:
  Bets::IBetUpModel& betUp;
  std::vector<Bets::BetUpZoneConfig> zones;
};

}  // namespace Qor::Slots::Pinecrest2
