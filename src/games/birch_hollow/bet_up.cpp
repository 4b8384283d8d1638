/*
 * Keeps the bet, the backend game id and the reel grid in step with the zone that the chosen coin
 * value falls in. BetUpInitParser fills BetUpModel from the init reply, which the request task
 * fetches, with the zones, the meters' start values and the fee. From then on every bet update
 * runs through OnBetUpdated, which looks up the zone and raises its index when the zone changes.
 * Until the zones are populated, a bet update finds none and just sets the grid.
 */
#include "games/birch_hollow/bet_up.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "slots/spin/parser_types.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::BirchHollow {

BetUpModel::BetUpModel(IDynamicGameIdModel& gameId, IBetModel& bets, const BetUpConfigVO& config,
                       IReelsModel& reels)
    : gameId(gameId), bets(bets), config(config), reels(reels) {
  bets.Updated.Add(this, &BetUpModel::OnBetUpdated);
}

std::int32_t BetUpModel::BetZoneCount() const {
  return Core::Count(betUpZones);
}

void BetUpModel::PopulateBetUpConfig(const Core::Value& data) {
  std::vector<BetUpZoneConfig> zones;
  for (const Core::Value& zone : data.Items()) {
    zones.push_back({Core::ParseInt64(ParserTypes::Required(zone, "baseBet").ToText()),
                     ParserTypes::Basic<std::string>(zone, "ext"),
                     ParserTypes::ConvertList<std::int64_t>(zone["betMultipliers"], "betMultipliers")});
  }
  // The list is built aside and put in place whole, so a second reply replaces the zones instead
  // of adding to them.
  betUpZones = std::move(zones);
  zonesKnown = true;
  // An empty list still counts as known, so GetCurrentBetZoneIndex then answers -1 and no longer
  // 0. front() and back() below need at least one zone.
  if (betUpZones.empty()) return;
  betUpZones.front().BetMultipliers.push_back(1);
  // With a last zone of base bet 100 and coin values 5 and 10, LastBet becomes 100 * 10 = 1000.
  const BetUpZoneConfig& last = betUpZones.back();
  _lastBet =
      last.BetMultipliers.empty() ? 0 : Core::SaturatingMultiply(last.BaseBet, last.BetMultipliers.back());
}

std::int32_t BetUpModel::GetCurrentBetZoneIndex() const {
  if (!zonesKnown) return 0;
  for (std::int32_t index = 0; index < BetZoneCount(); ++index) {
    if (CurrentBetZoneConfig == betUpZones[static_cast<std::size_t>(index)]) return index;
  }
  return -1;
}

// The lowest zone wins when a coin value is listed in several; -1 means that none holds it.
std::int32_t BetUpModel::ZoneIndexFor(std::int64_t coinValue) const {
  for (std::int32_t index = 0; index < BetZoneCount(); ++index) {
    if (std::ranges::count(betUpZones[static_cast<std::size_t>(index)].BetMultipliers, coinValue) > 0)
      return index;
  }
  return -1;
}

std::int64_t BetUpModel::GetBaseBetForMultiplier(std::int64_t coinValue) const {
  const std::int32_t index = ZoneIndexFor(coinValue);
  return index < 0 ? bets.CurrentBaseBet() : betUpZones[static_cast<std::size_t>(index)].BaseBet;
}

std::string BetUpModel::GetMinBet() const {
  if (!NextBetZoneConfig || NextBetZoneConfig->BetMultipliers.empty()) return {};
  const std::int64_t bet =
      Core::SaturatingMultiply(NextBetZoneConfig->BaseBet, NextBetZoneConfig->BetMultipliers.front());
  return "Bet " + Utils::FormattingTools::FormatBMKC(bet) + " to unlock the ";
}

// Setting the base bet raises the bet model's update again, inside this one: the zone is made current first,
// so that the second pass finds it unchanged.
void BetUpModel::OnBetUpdated() {
  const std::int32_t index = ZoneIndexFor(bets.CurrentCoinValue());
  // A coin value outside the zones leaves the current zone, its game id and the base bet as they
  // are.
  if (index < 0 || CurrentBetZoneConfig == betUpZones[static_cast<std::size_t>(index)]) {
    reels.SetReelGridId(kHitToWinReelGrid);
    return;
  }
  // A copy, so it stays valid whatever the listeners of the nested bet update do to the list.
  const BetUpZoneConfig zone = betUpZones[static_cast<std::size_t>(index)];
  CurrentBetZoneConfig = zone;
  bets.SetCurrentBaseBet(Core::Saturate<std::int32_t>(zone.BaseBet));
  gameId.SetGameId(config.baseGameId + zone.Ext);
  reels.SetReelGridId(kHitToWinReelGrid);
  // With three zones, index 1 gives 2 as the next, and index 2 is clamped from 3 back to 2.
  NextBetZoneConfig = betUpZones[static_cast<std::size_t>(std::clamp(index + 1, 0, BetZoneCount() - 1))];
  // Raised last, so that listeners find the base bet, game id, grid and next zone already
  // switched.
  Updated.Raise(index);
}

void BetUpInitParser::Parse(const Core::Value& data) {
  const Core::Value& user = ParserTypes::Required(data, "user");
  if (data["betZones"].HasValue()) betUp.PopulateBetUpConfig(data["betZones"]);
  const Core::Value& reels = user["reels"];
  if (reels.HasValue()) {
    for (std::size_t index = 0; index < reels.Size(); ++index) {
      const Core::Value& entry = ParserTypes::Required(reels, std::to_string(index));
      // Reels 1 and 3 start with a multiplier, the others with a token amount; one list holds
      // both, in reel order.
      const char* key = index == 1 || index == 3 ? "multiplier" : "tokens";
      HitMultiplier.push_back(Core::ParseFloat(ParserTypes::Required(entry, key).ToText()));
    }
  }
  betUp.SetUserMultiplierData(HitMultiplier);
  if (user["reelsByBet"].IsMap()) betUp.SetUserMultiplierDataByBet(user["reelsByBet"].Clone());
  const std::int32_t baseBet = Core::ParseInt32(ParserTypes::Required(data, "baseBet").ToText());
  // A base bet of 30 with 25 paylines leaves a fee of 5.
  betUp.SetFeatureFee(baseBet - Core::Count(data["paylines"].Items()));
}

BirchHollowAutospinConfigHandler::BirchHollowAutospinConfigHandler(
    Modules::Games::IGameActivationModel& activation) {
  Core::Value metadata;
  // Without metadata, or without the key in it, the flag stays false.
  if (!activation.TryGetGameMetadata(activation.GameId(), metadata)) return;
  if (metadata.Contains("hasNewAutospinConfig"))
    hasNewAutospinConfig = metadata["hasNewAutospinConfig"].ToBool();
}

void BirchHollowMathModelInitRequestTask::Execute() {
  // The task completes only once the reply has been parsed, so whatever waits for it finds the
  // parsed data in place.
  initService.RequestInitData(config.GameId,
                              {this,
                               [this](const Core::Value& data) {
                                 parser.ParseData(data);
                                 Complete();
                               }},
                              "", "", "");
}

}  // namespace Qor::Slots::BirchHollow
