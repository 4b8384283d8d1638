/*
 * Ties the base bet and the game id to the coin value through bet zones. The zones arrive with the
 * init data; each bet update then looks for the zone whose multipliers hold the coin value. A
 * change of zone sets that zone's base bet, passes the base id with the zone's ext to the game id
 * model, and raises Updated.
 */
#include "slots/bets/bet_up.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/logging/log.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::Bets {

void BetUpConfigVO::Describe(Core::TypeTable<BetUpConfigVO>& type) {
  type.Field("baseGameId", &BetUpConfigVO::baseGameId);
}

void BetUpZoneConfig::Describe(Core::TypeTable<BetUpZoneConfig>& type) {
  type.Field("baseBet", &BetUpZoneConfig::BaseBet)
      .Field("ext", &BetUpZoneConfig::Ext)
      .Field("betMultipliers", &BetUpZoneConfig::BetMultipliers);
}

DynamicGameIdModel::DynamicGameIdModel(RemoteConfigVO& remoteConfig, const BetUpConfigVO& config)
    : remoteConfig(remoteConfig) {
  SetGameId(config.baseGameId);
}

void DynamicGameIdModel::SetGameId(const std::string& gameId) {
  remoteConfig.GameId = gameId;
  OnGameIdUpdated.Raise();
  CurrentGameId = gameId;
}

BetUpModel::BetUpModel(IDynamicGameIdModel& gameId, IBetModel& bets, BetUpConfigVO& config)
    : gameId(gameId), bets(bets), config(config) {
  bets.Updated.Add(this, &BetUpModel::OnBetUpdated);
}

void BetUpModel::PopulateBetUpConfig(const Core::Value& data) {
  // Built apart, so that the old zones survive if parsing throws. Both members are set before
  // Initialised is raised, because its handlers read them.
  std::vector<BetUpZoneConfig> parsed;
  for (const Core::Value& zone : ParserTypes::AsList(data, "betZones")) {
    parsed.push_back({ParserTypes::Required(zone, "baseBet").ToInt64(),
                      ParserTypes::Basic<std::string>(zone, "ext"),
                      ParserTypes::ConvertList<std::int64_t>(zone["betMultipliers"], "betMultipliers")});
  }
  zones = std::move(parsed);
  loaded = true;
  Initialised.Raise();
}

std::int32_t BetUpModel::BetZoneCount() const {
  return Core::Count(zones);
}

std::int32_t BetUpModel::GetCurrentBetZoneIndex() const {
  if (!loaded) return 0;
  for (std::int32_t index = 0; index < BetZoneCount(); ++index) {
    // Compared by value, so the current zone is still found after a reload if an equal one exists.
    if (CurrentBetZoneConfig == zones[index]) return index;
  }
  return -1;
}

std::int32_t BetUpModel::GetBetZoneIndexForMultiplier(std::int64_t multiplier) const {
  for (std::int32_t index = 0; index < BetZoneCount(); ++index) {
    // With multipliers 1, 2, 5 in zone 0 and 10, 20 in zone 1, 10 gives 1 and 7 gives -1. A
    // multiplier listed in two zones belongs to the earlier one.
    if (std::ranges::count(zones[index].BetMultipliers, multiplier) > 0) return index;
  }
  return -1;
}

std::int64_t BetUpModel::GetBaseBetForMultiplier(std::int64_t coinValue) const {
  const std::int32_t index = GetBetZoneIndexForMultiplier(coinValue);
  return index < 0 ? bets.CurrentBaseBet() : zones[index].BaseBet;
}

void BetUpModel::SetBaseGameId(const std::string& baseGameId) {
  config.baseGameId = baseGameId;
  gameId.SetGameId(baseGameId);
}

void BetUpModel::OnBetUpdated() {
  const std::int32_t index = GetBetZoneIndexForMultiplier(bets.CurrentCoinValue());
  if (index < 0) {
    // Silent until some zone has been current, since a game without zones comes here at every bet
    // update.
    if (CurrentBetZoneConfig) Log::WARNING("The coin value {0} is in no bet zone", bets.CurrentCoinValue());
    return;
  }
  // A copy, because handlers run further down could reload the zones and leave a reference
  // dangling.
  const BetUpZoneConfig zone = zones[index];
  if (CurrentBetZoneConfig == zone) return;

  previousBetZoneIndex = GetCurrentBetZoneIndex();
  // Made current first, because setting the base bet comes back here.
  CurrentBetZoneConfig = zone;
  bets.SetCurrentBaseBet(Core::Saturate<std::int32_t>(zone.BaseBet));
  gameId.SetGameId(config.baseGameId + zone.Ext);
  // The last zone counts as its own successor: with 3 zones, index 2 gives min(3, 2) = 2.
  NextBetZoneConfig = Core::At(zones, std::min(index + 1, BetZoneCount() - 1));
  Updated.Raise(index);
}

void BetUpInitParser::Parse(const Core::Value& data) {
  if (data["betZones"].HasValue()) betUp.PopulateBetUpConfig(data["betZones"]);
}

}  // namespace Qor::Slots::Bets
