/*
 * Keeps the seed and the pot of four fixed jackpots and works out their worth from the current
 * bet. The parser at the end fills both from the start-up data, and from then on each spin result
 * overwrites the pots. A bet update is passed on as BaseUpdated, while new pots raise no event and
 * are fetched by the caller. A second copy of the pots remembers what has been reported, so growth
 * can be told apart from the total.
 */
#include "slots/jackpots/jackpot_model.h"

#include "core/json.h"
#include "core/numbers.h"
#include "slots/common_features/game_state.h"
#include "slots/logging/log.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::CommonModules::Jackpot {

void JackpotFeatureConfigVO::Describe(Core::TypeTable<JackpotFeatureConfigVO>& type) {
  using Self = JackpotFeatureConfigVO;
  type.Field("JackpotsCount", &Self::JackpotsCount)
      .Field("OnResetPickValuesBeforeReset", &Self::OnResetPickValuesBeforeReset)
      .Field("JackpotsParentKey", &Self::JackpotsParentKey)
      .Field("MiniJackpotKey", &Self::MiniJackpotKey)
      .Field("MinorJackpotKey", &Self::MinorJackpotKey)
      .Field("MajorJackpotKey", &Self::MajorJackpotKey)
      .Field("GrandJackpotKey", &Self::GrandJackpotKey)
      .Field("InitMiniJackpotKey", &Self::InitMiniJackpotKey)
      .Field("InitMinorJackpotKey", &Self::InitMinorJackpotKey)
      .Field("InitMajorJackpotKey", &Self::InitMajorJackpotKey)
      .Field("InitGrandJackpotKey", &Self::InitGrandJackpotKey)
      .Field("ConstJackpotsParentKey", &Self::ConstJackpotsParentKey)
      .Field("ConstMiniJackpotKey", &Self::ConstMiniJackpotKey)
      .Field("ConstMinorJackpotKey", &Self::ConstMinorJackpotKey)
      .Field("ConstMajorJackpotKey", &Self::ConstMajorJackpotKey)
      .Field("ConstGrandJackpotKey", &Self::ConstGrandJackpotKey)
      .Field("JackpotValuesBeforeResetKey", &Self::JackpotValuesBeforeResetKey)
      .Field("MiniPotBeforeResetKey", &Self::MiniPotBeforeResetKey)
      .Field("MinorPotBeforeResetKey", &Self::MinorPotBeforeResetKey)
      .Field("MajorPotBeforeResetKey", &Self::MajorPotBeforeResetKey)
      .Field("GrandPotBeforeResetKey", &Self::GrandPotBeforeResetKey);
}

std::string JackpotAnalyticsVo::ToJson() const {
  return Core::ToJson(
      Core::Value::Map({{"mini", mini}, {"minor", minor}, {"major", major}, {"grand", grand}}));
}

std::string ToAnalyticsJson(const std::array<std::int64_t, 4>& values) {
  return JackpotAnalyticsVo{values[0], values[1], values[2], values[3]}.ToJson();
}

// The model keeps references to the spin data, the bets and the bet-up zones, so they must outlive
// it, but it takes a copy of the config.
JackpotModel::JackpotModel(ISpinDataProvider& spinData, IBetModel& bets, Bets::IBetUpModel& betUp,
                           const JackpotFeatureConfigVO& config)
    : spinData(spinData), bets(bets), betUp(betUp), config(config) {
  spinData.SpinDataUpdated.Add(this, &JackpotModel::OnSpinDataUpdated);
  bets.Updated.Add(this, [this] { BaseUpdated.Raise(); });
}

void JackpotModel::InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed, std::int64_t majorSeed,
                                        std::int64_t grandSeed, double grandPot, double majorPot,
                                        double minorPot, double miniPot) {
  seeds = {miniSeed, minorSeed, majorSeed, grandSeed};
  // The pots arrive as doubles with the Grand first, and are rounded and stored Mini first to
  // match the index that JackpotType gives.
  pots = {Core::RoundToInt64(miniPot), Core::RoundToInt64(minorPot), Core::RoundToInt64(majorPot),
          Core::RoundToInt64(grandPot)};
  // With both arrays equal, the first GetPotValueBeforeRollup reports no growth unless the pot has
  // changed since. The event comes last so that listeners read the new numbers.
  rolledUpPots = pots;
  Initialised.Raise();
}

std::int64_t JackpotModel::GetPotValueForJackpot(JackpotType type) const {
  const auto index = static_cast<std::size_t>(type);
  return index < pots.size() ? pots[index] : 0;
}

std::int64_t JackpotModel::GetSeedValueForJackpot(JackpotType type) const {
  const auto index = static_cast<std::size_t>(type);
  return index < seeds.size() ? seeds[index] : 0;
}

std::int64_t JackpotModel::GetBaseValueForJackpot(JackpotType type) const {
  // Seed 10 at a total bet of 500 gives 5000. A product too large for 64 bits stops at the limit
  // instead of wrapping.
  return Core::SaturatingMultiply(GetSeedValueForJackpot(type), bets.CurrentTotalBet());
}

std::int64_t JackpotModel::GetPotValueBeforeRollup(JackpotType type) {
  const std::int64_t pot = GetPotValueForJackpot(type);
  // Reporting the growth also moves the mark: with 1000 remembered and a pot of 1250, the first
  // call returns 250 and the second 0. The test for 0 also guards the index, because
  // GetPotValueForJackpot gives 0 for a type outside the array. A pot of 0 leaves the mark where
  // it was.
  return pot == 0 ? 0 : pot - std::exchange(rolledUpPots[static_cast<std::size_t>(type)], pot);
}

void JackpotModel::SetJackpotPotValue(JackpotType type, std::int64_t value) {
  const auto index = static_cast<std::size_t>(type);
  if (index < pots.size()) pots[index] = rolledUpPots[index] = value;
}

std::int64_t JackpotModel::GetQualifyingBetForTier(int tier) const {
  const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
  if (!Core::HasIndex(zones, tier) || zones[tier].BetMultipliers.empty()) {
    Log::ERROR("No bet-up zone {0} gives the qualifying bet of a jackpot", tier);
    return 0;
  }
  // The first multiplier sets the bar: base bet 50 with multipliers 4 and 6 qualifies at 200.
  return zones[tier].BaseBet * zones[tier].BetMultipliers.front();
}

std::string JackpotModel::GetJackpotQualifyingBets() const {
  std::array<std::int64_t, 4> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = GetQualifyingBetForTier(kBetTiers[i]);
  return ToAnalyticsJson(values);
}

std::string JackpotModel::GetCurrentJackpotValues() const {
  std::array<std::int64_t, 4> values{};
  // With pot 1000, seed 10 and a qualifying bet of 200, a bet of 100 counts as 200 and gives 3000,
  // while a bet of 500 gives 6000.
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = pots[i] + seeds[i] * std::max(bets.CurrentTotalBet(), GetQualifyingBetForTier(kBetTiers[i]));
  return ToAnalyticsJson(values);
}

void JackpotModel::OnSpinDataUpdated() {
  const Core::Value values = spinData.CurrentSpinResult()->GameSpecificValues;
  ReadPots(values[config.JackpotsParentKey],
           {config.MiniJackpotKey, config.MinorJackpotKey, config.MajorJackpotKey, config.GrandJackpotKey});
  if (!config.OnResetPickValuesBeforeReset) return;
  // Read second so that these numbers win: a Mini of 0 in the first map and 500 in this one leaves
  // the pot at 500.
  ReadPots(values[config.JackpotValuesBeforeResetKey],
           {config.MiniPotBeforeResetKey, config.MinorPotBeforeResetKey, config.MajorPotBeforeResetKey,
            config.GrandPotBeforeResetKey});
}

void JackpotModel::ReadPots(const Core::Value& map, const std::array<std::string, 4>& keys) {
  if (map.HasValue() && !map.IsMap()) return Log::ERROR("The jackpot pots of the spin are not a map");
  // A key that is missing or does not hold an integer keeps the old pot. An absent map gets past
  // the check above without an error.
  for (std::size_t i = 0; i < keys.size(); ++i) pots[i] = map[keys[i]].TryInt64().value_or(pots[i]);
}

void JackpotInitParser::Parse(const Core::Value& data) {
  using namespace ParserTypes;
  // The two sources differ: pots belong to the user's map, while each seed sits one level deeper,
  // in its jackpot's own map under the definitions.
  const Core::Value& user = RequiredMap(data, CommonConstants::USER_KEY);
  const Core::Value& definitions = RequiredMap(data, config.ConstJackpotsParentKey);
  const auto seed = [&](const std::string& key) {
    return Required(RequiredMap(definitions, key), CommonConstants::SEED).ToInt64();
  };
  const auto pot = [&](const std::string& key) { return Required(user, key).ToDouble(); };
  // All eight values are read before the model is called, with the pots in reverse order to suit
  // its parameters.
  model.InitializeSeedValues(seed(config.ConstMiniJackpotKey), seed(config.ConstMinorJackpotKey),
                             seed(config.ConstMajorJackpotKey), seed(config.ConstGrandJackpotKey),
                             pot(config.InitGrandJackpotKey), pot(config.InitMajorJackpotKey),
                             pot(config.InitMinorJackpotKey), pot(config.InitMiniJackpotKey));
}

}  // namespace Qor::Slots::CommonModules::Jackpot
