/*
 * Decides whether the feature is on, reads the award out of the current spin result and reports
 * shown awards to analytics. The config model settles its switch in the constructor from the
 * network configuration and the active game. The award model asks that switch before it accepts an
 * award, and its two availability queries also store the amounts or the factor that the getters
 * return later, so they have to run first. Both analytics methods build their own data and leave
 * the common part of the signal to Fire.
 */
#include "slots/coin_pixie/models.h"

#include <algorithm>
#include <limits>

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "host/game_signals.h"
#include "plinth/logger/qor_log.h"
#include "slots/coin_pixie/constants.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::Features::CoinPixie {
namespace {

// Tells the two events apart: 1 goes with the meta1_ key, 2 with the meta2_ keys.
constexpr std::int32_t kMultiplierMetaType = 1;
constexpr std::int32_t kRandomAwardMetaType = 2;

// A missing entry throws out of here to PopulateRewardsWinCategroy. An unbounded range needs no
// RangeMax and gets the largest int32, which KindOf in the token award controller takes to mean no
// upper limit.
WinRangeHolder ReadWinRange(const Core::Value& configs, std::string_view category, bool isBounded) {
  const Core::Value& range = ParserTypes::Required(configs, category);
  return {ParserTypes::Required(range, "RangeMin").ToInt32(),
          isBounded ? ParserTypes::Required(range, "RangeMax").ToInt32()
                    : std::numeric_limits<std::int32_t>::max()};
}

}  // namespace

CoinPixieConfigModel::CoinPixieConfigModel(
    Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig,
    Modules::Games::IGameActivationModel& activation, Services::Json::IJsonParser& jsonParser) {
  bool enabled = false;
  // Each early return leaves both switches at their default, false; an unreadable key counts as
  // disabled.
  if (!featureConfig.TryGetConfigValueAsBool(CPX_ENABLED_KEY, enabled) || !enabled) return;
  const std::string configuration = featureConfig.GetConfigValueString(CPX_CONFIG_KEY);
  // Without a list the feature is off, as with an empty one.
  if (configuration.empty()) return;
  try {
    const auto configs = jsonParser.Parse<std::vector<CPXFeatureConfig>>(configuration);
    cpxFeatureConfigEnabled = !configs.empty() && configs.front().cpxType == "TokenAndMultiplier" &&
                              std::ranges::count(configs.front().games, activation.GameId()) > 0;
    isCoinPixieEnabled = cpxFeatureConfigEnabled;
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("Error Deserializing CPX Feature Config: {0}", error.what());
  }
}

void CoinPixieConfigModel::PopulateRewardsWinCategroy(const Core::Value& configs) {
  try {
    // The whole list is built before it is assigned, so a throw halfway leaves the earlier
    // categories as they were.
    winCategory = {{WinType::eSmallWin_1, ReadWinRange(configs, "SmallWin1", true)},
                   {WinType::eSmallWin_2, ReadWinRange(configs, "SmallWin2", true)},
                   {WinType::eMidWin, ReadWinRange(configs, "MediumWin", true)},
                   {WinType::eBigWin, ReadWinRange(configs, "BigWin", false)}};
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("The CPX reward categories are incomplete: {0}", error.what());
    cpxFeatureConfigEnabled = false;
    isCoinPixieEnabled = false;
  }
}

bool CoinPixieAwardModel::IsCPXTokenAwardAvailable() {
  if (!IsAwardOfKind(CPXConstants::SPIN_CPX_TOKEN_AWARD)) return false;
  // Taken by value, since the result of Award() is a temporary that ends with this statement.
  const Core::Value amounts = Award()[CPXConstants::SPIN_CPX_TOKEN_VALUES_KEY];
  tokenAwards.clear();
  // An unreadable amount becomes 0 instead of being dropped, so the count still matches the reply.
  for (const Core::Value& amount : amounts.Items()) tokenAwards.push_back(amount.TryInt64().value_or(0));
  return true;
}

bool CoinPixieAwardModel::IsCPXMultiplierAwardAvailable() {
  if (!IsAwardOfKind(CPXConstants::SPIN_CPX_TOKEN_MULTIPLIER)) return false;
  multiplierValue = Core::TryParseInt32(Core::FormatValue(Award()["multiplier"])).value_or(1);
  return true;
}

Core::Value CoinPixieAwardModel::Award() const {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  return result ? result->GameSpecificValues[CPXConstants::SPIN_RESULT_CPX_FIELD_NAME] : Core::Value();
}

bool CoinPixieAwardModel::IsAwardOfKind(std::string_view kind) const {
  // An award without a readable kind matches neither query, as an empty optional never equals a
  // text.
  return configModel.IsCoinPixieEnabled() &&
         Award()[CPXConstants::SPIN_RESULT_CPX_AWARD_FIELD_NAME].TryText() == kind;
}

void CoinPixieAnalyticsService::FireGloamCofferMultiplierShown(std::int64_t betValue, std::int64_t winAmount,
                                                               int multiplier, std::int64_t coinsGained) {
  Fire({{"betSize", betValue},
        {"winSize", winAmount},
        {"metaType", kMultiplierMetaType},
        {"meta1_multValue", multiplier}},
       coinsGained);
}

void CoinPixieAnalyticsService::FireGloamCofferRandomAwardShown(std::int64_t betValue, std::int64_t winAmount,
                                                                const std::vector<std::int64_t>& awardValues,
                                                                std::int64_t coinsGained) {
  Core::Value::MemberMap data{{"betSize", betValue},
                              {"winSize", winAmount},
                              {"metaType", kRandomAwardMetaType},
                              {"meta2_packCount", Core::Count(awardValues)}};
  // Keys count from 1: amounts 50 and 200 give a packCount of 2, meta2_pack1Value 50 and
  // meta2_pack2Value 200.
  for (std::size_t i = 0; i < awardValues.size(); ++i)
    data[Core::Format("meta2_pack{0}Value", i + 1)] = awardValues[i];
  Fire(std::move(data), coinsGained);
}

void CoinPixieAnalyticsService::Fire(Core::Value::MemberMap data, std::int64_t coinsGained) const {
  Core::Value metadata;
  // Outside a game, or without metadata, the group is sent as an empty text.
  const bool hasMetadata =
      activation.IsInGame() && activation.TryGetGameMetadata(activation.GameId(), metadata);
  const std::string gameType = hasMetadata ? metadata["group"].TryText().value_or("") : "";
  // The balance sent includes the gain: 1000 with 250 gained is reported as 1250.
  bus.Fire(Modules::Games::Features::CoinPixieAnalyticSignal(
      activation.GameId(), gameType, Core::SaturatingAdd(balance.Balance(), coinsGained), coinsGained,
      std::move(data)));
}

}  // namespace Qor::Slots::Features::CoinPixie
