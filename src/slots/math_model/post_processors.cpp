/*
 * Readers that each pick their own keys out of the init reply and pass the values to one feature's
 * model. They run after the common models are filled and share no state with each other beyond the
 * reply. Some keys may be absent and then leave a feature as it was or switch it off, while others
 * are required. The helpers first turn nested JSON into plain maps and structs, so the models
 * receive converted data.
 */
#include "slots/math_model/post_processors.h"

#include "core/format.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::MathModel::PostProcessors {
namespace {

using GameFeatures::Precog::PrecogConfigurationVO;
using ParserTypes::Required;
using ParserTypes::RequiredMap;

// Turns an object of number lists into a map that keeps the reply's order: {"a": [1, 2], "b": [3]}
// gives a with 1, 2 and b with 3.
Core::OrderedMap<std::string, std::vector<std::int32_t>> ReadNamedLists(const Core::Value& data,
                                                                        std::string_view id) {
  Core::OrderedMap<std::string, std::vector<std::int32_t>> lists;
  for (const auto& [name, list] : RequiredMap(data, id).Members()) {
    lists[name] = ParserTypes::ConvertList<std::int32_t>(list, name);
  }
  return lists;
}

// Flattens a list of objects into one object, so [{"a": x}, {"b": y}] becomes {"a": x, "b": y}. A
// name may occur once across the whole list, since a second Set would otherwise compete with the
// first range.
Core::Value MergeRewardsCategories(const Core::Value& awardConfig) {
  Core::Value merged = Core::Value::Map();
  for (const Core::Value& entry : ParserTypes::RequiredList(awardConfig, "rewardsCategory")) {
    for (const auto& [name, range] : ParserTypes::AsMap(entry, "rewardsCategory").Members()) {
      if (merged.Contains(name))
        throw Core::ConversionError("The rewards category \"" + name + "\" is given twice");
      merged.Set(name, range);
    }
  }
  return merged;
}

// Builds one weighted choice: the weight of its win type, the conditions of that win type, and a
// weight for each named precog.
PrecogConfigurationVO ReadPrecogChoice(const Core::Value& entry) {
  const Core::Value& winType = RequiredMap(entry, "winType");
  PrecogConfigurationVO choice{
      .WinTypeSelectionWeight = Required(entry, "winTypeSelectionWeight").ToInt32(),
      .WinType = {
          .Combinations = ParserTypes::ConvertList<std::string>(winType["combinations"], "combinations"),
          .MinTimesBet = Required(winType, "minTimesBet").ToInt32(),
          .MinPayLines = Required(winType, "minPayLines").ToInt32(),
          .MinFreespinsWon = ParserTypes::Basic<std::int32_t>(winType, "minFreespinsWon")}};
  for (const auto& [name, weight] : RequiredMap(entry, "precogSelectionWeights").Members()) {
    choice.PrecogSelectionWeights[name] = weight.ToInt32();
  }
  return choice;
}

}  // namespace

void DynamicMathModelParser::Parse(const Core::Value& data) {
  using Plinth::Logger::QorLog;
  if (data["mathModelName"].HasValue()) {
    const std::string name = Core::FormatValue(data["mathModelName"]);
    // Later requests take their game id from this config, so the name is stored as the id too. The
    // bet-up model is optional but must get the same id when present.
    remoteConfig.GameId = name;
    remoteConfig.UpdatedMathModel = name;
    if (betUp) betUp->SetBaseGameId(name);
  } else {
    QorLog::LogDebug("mathModelName Key  Not found ");
  }

  // The two names are taken as a pair; when either is missing, both keep their earlier values.
  if (data["segmentName"].HasValue() && data["legName"].HasValue()) {
    remoteConfig.SegmentName = Core::FormatValue(data["segmentName"]);
    remoteConfig.LegName = Core::FormatValue(data["legName"]);
  } else {
    QorLog::LogDebug("segmentName , legName Key  Not found ");
  }
}

void CPXInitParser::Parse(const Core::Value& data) {
  if (!config) return;
  const Core::Value& awardConfig = data["cpx"]["tokenAwardConfig"];
  // A missing award config switches the feature off. One that is present but has neither key below
  // changes nothing.
  if (!awardConfig.HasValue()) {
    config->CoinPixieEnabled(false);
    return;
  }
  if (awardConfig.Contains("rewardsCategory")) {
    config->CoinPixieEnabled(true);
    config->PopulateRewardsWinCategroy(MergeRewardsCategories(awardConfig));
  }
  // Independent of the categories above: either key alone is enough to enable the feature.
  if (awardConfig.Contains("fakeOutWeightage")) {
    config->CoinPixieEnabled(true);
    config->PopulateFakeOutData(ReadNamedLists(awardConfig, "fakeOutWeightage"));
  }
}

void MysterySymbolsInitParser::Parse(const Core::Value& data) {
  if (!reveals || !data.Contains("mystery_basegame") || !data.Contains("mystery_freegames")) return;
  // Both modes are read before either is stored, so an error in the second list leaves the model
  // unchanged.
  const auto baseGame = ReadNamedLists(data, "mystery_basegame");
  const auto freeGames = ReadNamedLists(data, "mystery_freegames");
  reveals->Populate(baseGame, GameStates::GameModeEnum::BASEGAME);
  reveals->Populate(freeGames, GameStates::GameModeEnum::FREESPINS);
}

void PrecogInitParser::Parse(const Core::Value& data) {
  // Each entry of the list goes through ReadPrecogChoice, and the model gets the whole result in
  // one call.
  precog.Configure(ParserTypes::Objects(data, "precog", ReadPrecogChoice));
}

void UserGameDataInitParser::Parse(const Core::Value& data) {
  userData.InitUserData(RequiredMap(data, "user"));
}

}  // namespace Qor::Slots::MathModel::PostProcessors
