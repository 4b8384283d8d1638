/*
 * Fills the reels, bet, paytable and payline models from the init reply. The base class calls
 * PopulateCommonModels first and its postprocessors afterwards, so those can rely on these models.
 * Small readers convert the JSON, and RandomReelStops also serves the embedded model.
 */
#include "slots/math_model/slots_init_parser.h"

#include "core/runtime.h"
#include "core/text.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::Parser {
namespace {

using GameFeatures::Paytable::PaysBySymbol;
using GameFeatures::Paytable::PaytableSymbolVO;
using Reels::Models::ReelGridSet;
using Reels::Models::ReelSymbolsProvider;

// The grid is a list of reels and each reel a list of symbol names; both orders are kept.
ReelGridSet ReadStrips(const Core::Value& grid) {
  ReelGridSet strips;
  for (const Core::Value& reel : ParserTypes::AsList(grid, "reelStrips")) {
    ReelSymbolsProvider& strip = strips.emplace_back();
    for (const Core::Value& symbol : ParserTypes::AsList(reel, "reelStrips"))
      strip.symbols.push_back(symbol.Text());
  }
  return strips;
}

// Makes identical strips of one repeated symbol: 5 reels with 3 symbols per reel give five strips,
// each holding that symbol three times.
ReelGridSet PlaceholderStrips(const Symbols::RandomMathModelConfigVO& config) {
  const std::vector<std::string> symbols(config.NumberOfSymbolsPerReel, config.RandomSymbolId);
  return ReelGridSet(config.NumberOfReels, ReelSymbolsProvider(symbols));
}

PaysBySymbol ReadPaytable(const Core::Value& table) {
  PaysBySymbol pays;
  for (const auto& [symbol, entries] : table.Members()) {
    // Both numbers arrive as text, so an entry with amount "3" and pay "50" becomes the pair 3 and
    // 50.
    pays[symbol] = ParserTypes::Objects(table, symbol, [](const Core::Value& entry) {
      return PaytableSymbolVO{Core::ParseInt32(entry["amount"].Text()),
                              Core::ParseInt32(entry["pay"].Text())};
    });
  }
  return pays;
}

}  // namespace

// Draws one stop per strip, in strip order, with a range that follows that strip's own length.
std::vector<std::int32_t> RandomReelStops(const ReelGridSet& strips) {
  std::vector<std::int32_t> stops;
  for (const ReelSymbolsProvider& strip : strips)
    stops.push_back(Core::SharedRandom().Range(0, strip.Size()));
  return stops;
}

void SlotsInitParser::PopulateCommonModels(const Core::Value& data) {
  PopulateReels(data);
  // When bet data does not come from the server, the bet keys are not read, so the reply may omit
  // them.
  if (coinValues.GetBetDataFromServer()) PopulateCoinValues(data);
  paytable.Populate(ReadPaytable(ParserTypes::RequiredMap(data, "paytable")));
  paylines.Populate(ParserTypes::ListList<std::int32_t>(data, "paylines"));
}

void SlotsInitParser::PopulateReels(const Core::Value& data) {
  const Core::Value::MemberMap& grids = ParserTypes::RequiredMap(data, "reelStrips").Members();
  // The first grid is dereferenced below, so an empty map has to be refused here.
  if (grids.empty()) throw Core::ConversionError("Expected a reel grid in \"reelStrips\"");

  // A configured random model replaces the reply's strips under its own grid ids.
  if (randomMathModel) {
    for (const std::string& id : randomMathModel->ReelGridIds) {
      reels.AddReelGridReelSymbols(id, PlaceholderStrips(*randomMathModel));
    }
  } else {
    for (const auto& [id, grid] : grids) reels.AddReelGridReelSymbols(id, ReadStrips(grid));
  }

  const ReelGridSet firstGrid = ReadStrips(grids.begin()->second);
  // Stops given by the reply win; otherwise they are drawn at random, one for each reel of the
  // first grid.
  reels.SetDefaultReelStops(data.Contains("defaultReelStops")
                                ? ParserTypes::List<std::int32_t>(data, "defaultReelStops")
                                : RandomReelStops(firstGrid));
}

void SlotsInitParser::PopulateCoinValues(const Core::Value& data) {
  // Marks the base bet as configured, then supplies it and the allowed multipliers as the coin
  // values.
  coinValues.SetShouldUseConfiguredBaseBet(true);
  coinValues.SetConfiguredBaseBet(ParserTypes::Required(data, "baseBet").ToInt32());
  coinValues.SetCoinValues(
      ParserTypes::ConvertList<std::int32_t>(data["allowedMultipliers"], "allowedMultipliers"));
}

}  // namespace Qor::Slots::Parser
