/*
 * Holds the seeds and pots of four jackpots and works out what each tier pays at the current bet.
 * The init parser checks the seeds and hands them over under the server's names, which the model
 * shifts by one tier as it stores them; later spin results replace the pots. A payout is computed
 * on demand as pot plus seed times total bet, so a bet change stores nothing here and only raises
 * an event. The second parser puts the title's own bet zones into the init reply and the bet-up
 * model.
 */
#include "games/pinecrest_2/jackpot_model.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/numbers.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

// A pot drops its fraction, toward zero.
std::int64_t Truncated(const Core::Value& value) {
  // An integer is taken as it is, since a detour through double would lose digits above 2^53.
  return value.IsInteger() ? value.ToInt64() : Core::Saturate<std::int64_t>(value.ToDouble());
}

// The zone whose lowest bet first qualifies for each tier.
constexpr int kQualifyingZone[] = {1, 2, 3, 3};

}  // namespace

std::string JackpotAnalyticsVO::ToJson() const {
  return fmt::format(R"({{"minor":{},"major":{},"maxi":{},"super":{}}})", minor, major, maxi, super);
}

PinemoreJackpotModel::PinemoreJackpotModel(ISpinDataProvider& spinDataProvider, IBetModel& betModel,
                                           Bets::IBetUpModel& betUpModel)
    : _spinDataProvider(spinDataProvider), _betModel(betModel), _betUpModel(betUpModel) {
  spinDataProvider.SpinDataUpdated.Add(this, &PinemoreJackpotModel::OnSpinDataUpdated);
  // No value is cached for the base, so listeners only have to read Base again.
  betModel.Updated.Add(this, [this] { BaseUpdated.Raise(); });
}

void PinemoreJackpotModel::InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed,
                                                std::int64_t majorSeed, std::int64_t grandSeed,
                                                double grandPot, double majorPot, double minorPot,
                                                double miniPot) {
  // The names shift by one tier here: the server's mini is stored as Minor, its minor as Major,
  // its major as Maxi and its grand as Super.
  _minorSeed = miniSeed;
  _majorSeed = minorSeed;
  _maxiSeed = majorSeed;
  _superSeed = grandSeed;
  _superPot = Core::Saturate<std::int64_t>(grandPot);
  _maxiPot = Core::Saturate<std::int64_t>(majorPot);
  _majorPot = Core::Saturate<std::int64_t>(minorPot);
  _minorPot = Core::Saturate<std::int64_t>(miniPot);
  // Raised last, so that listeners find all the seeds and pots in place.
  Initialised.Raise();
}

void PinemoreJackpotModel::OnSpinDataUpdated() {
  const SpinResultPtr result = _spinDataProvider.CurrentSpinResult();
  const Core::Value& pots = result ? result->GameSpecificValues["jackpots"] : Core::Value::Null();
  // A result without pots, or no result, keeps the last known ones; the event below is raised
  // either way.
  if (pots.HasValue()) {
    _superPot = Truncated(pots["grandPot"]);
    _maxiPot = Truncated(pots["majorPot"]);
    _majorPot = Truncated(pots["minorPot"]);
    _minorPot = Truncated(pots["miniPot"]);
  }
  PotUpdated.Raise();
}

std::int64_t PinemoreJackpotModel::Seed(PNJackpotTier tier) const {
  switch (tier) {
    case PNJackpotTier::Minor:
      return _minorSeed;
    case PNJackpotTier::Major:
      return _majorSeed;
    case PNJackpotTier::Maxi:
      return _maxiSeed;
    case PNJackpotTier::Super:
      return _superSeed;
  }
  // Reached only by a value outside the enum, which then counts as a jackpot of 0.
  return 0;
}

std::int64_t PinemoreJackpotModel::Pot(PNJackpotTier tier) const {
  switch (tier) {
    case PNJackpotTier::Minor:
      return _minorPot;
    case PNJackpotTier::Major:
      return _majorPot;
    case PNJackpotTier::Maxi:
      return _maxiPot;
    case PNJackpotTier::Super:
      return _superPot;
  }
  return 0;
}

std::int64_t PinemoreJackpotModel::Base(PNJackpotTier tier) const {
  // A seed of 20 at a total bet of 500 gives 10000; a product too large for 64 bits stays at the
  // limit instead of wrapping.
  return Core::SaturatingMultiply(Seed(tier), _betModel.CurrentTotalBet());
}

std::int64_t PinemoreJackpotModel::CurrentValue(PNJackpotTier tier) const {
  return Core::SaturatingAdd(Pot(tier), Base(tier));
}

std::int64_t PinemoreJackpotModel::MinimumBet(PNJackpotTier tier) const {
  const auto& zones = _betUpModel.BetUpZones();
  // The tier serves as the index, so the table must keep the enum's order. Maxi and Super share
  // zone 3 and so have the same minimum bet.
  const int zone = kQualifyingZone[static_cast<int>(tier)];
  if (!Core::HasIndex(zones, zone) || zones[static_cast<std::size_t>(zone)].BetMultipliers.empty()) return 0;
  const Bets::BetUpZoneConfig& config = zones[static_cast<std::size_t>(zone)];
  return Core::SaturatingMultiply(config.BaseBet, config.BetMultipliers.front());
}

std::string PinemoreJackpotModel::GetSeedValuesForAnalytics() const {
  return JackpotAnalyticsVO{_minorSeed, _majorSeed, _maxiSeed, _superSeed}.ToJson();
}

std::string PinemoreJackpotModel::GetJackpotMinimumBetValues() const {
  JackpotAnalyticsVO values;
  std::int64_t* fields[] = {&values.minor, &values.major, &values.maxi, &values.super};
  // The pointers stand in the enum's order, which is what makes the tier usable as their index.
  for (PNJackpotTier tier : kTiers) *fields[static_cast<int>(tier)] = MinimumBet(tier);
  return values.ToJson();
}

std::string PinemoreJackpotModel::GetCurrentJackpotValues() const {
  return JackpotAnalyticsVO{CurrentValue(PNJackpotTier::Minor), CurrentValue(PNJackpotTier::Major),
                            CurrentValue(PNJackpotTier::Maxi), CurrentValue(PNJackpotTier::Super)}
      .ToJson();
}

void PNJackpotInitParser::Parse(const Core::Value& data) {
  Core::Value reply = data;  // shares the reply's members
  if (!reply.Contains("user")) {
    reply.Set("user",
              Core::Value::Map({{"grandPot", 0.0}, {"majorPot", 0.0}, {"minorPot", 0.0}, {"miniPot", 0.0}}));
  }
  const Core::Value& seeds = ParserTypes::RequiredMap(data, "jackpots");
  const auto seedOf = [&](std::string_view tier) {
    // A missing map or seed is left to the Required helpers; a seed of the wrong type is refused
    // just below.
    const Core::Value& seed = ParserTypes::Required(ParserTypes::RequiredMap(seeds, tier), "seed");
    if (!seed.IsInteger())
      throw std::invalid_argument(fmt::format("The seed of the {} jackpot is no integer", tier));
    return seed.ToInt64();
  };
  // Reads through data, yet finds the "user" set through reply above, because both share their
  // members.
  const Core::Value& user = data["user"];
  // A pot missing from an existing "user" also counts as 0, whereas a seed has no such default.
  const auto potOf = [&](std::string_view key) { return user[key].HasValue() ? user[key].ToDouble() : 0.0; };
  jackpots.InitializeSeedValues(seedOf("mini"), seedOf("minor"), seedOf("major"), seedOf("grand"),
                                potOf("grandPot"), potOf("majorPot"), potOf("minorPot"), potOf("miniPot"));
}

void PNBetUpInitParser::Parse(const Core::Value& data) {
  // Without zones of its own the title leaves the reply and the bet-up model untouched.
  if (zones.empty()) return;
  Core::Value list = Core::Value::Array();
  for (const Bets::BetUpZoneConfig& zone : zones) {
    Core::Value multipliers = Core::Value::Array();
    for (std::int64_t coin : zone.BetMultipliers) multipliers.Add(coin);
    list.Add(
        Core::Value::Map({{"baseBet", zone.BaseBet}, {"ext", zone.Ext}, {"betMultipliers", multipliers}}));
  }
  Core::Value reply = data;  // shares the reply's members
  // The same list goes into the reply and the model, so later readers of the reply see the zones
  // that are in use.
  reply.Set("betZones", list);
  betUp.PopulateBetUpConfig(list);
}

}  // namespace Qor::Slots::Pinecrest2
