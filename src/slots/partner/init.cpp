/*
 * Requests the partner's init data, stores the reply and turns it into what the reels use. The
 * parser fills the init model, which passes the paylines on; the load task then builds the symbol
 * table and names the strips. That order matters, because strips arrive as numbers and can be
 * named only once the table is filled. Symbol lookups by number throw on a gap, so a strip that
 * does not fit the table stops the load.
 */
#include "slots/partner/init.h"

#include "core/text.h"
#include "slots/utils/constants.h"

namespace Qor::Slots::Apex5 {
namespace {

Apex5SymbolVO ReadPartnerSymbol(const Core::Value& symbol) {
  using ParserTypes::Basic;
  return {.Id = Basic<std::int32_t>(symbol, "id"),
          .BasicType = Basic<std::int32_t>(symbol, "basicType"),
          .Name = Basic<std::string>(symbol, "name"),
          .Quantity = Basic<std::int32_t>(symbol, "quantity"),
          .WildQuantity = Basic<std::int32_t>(symbol, "wildQuantity")};
}

}  // namespace

Apex5InitConfigModel::Apex5InitConfigModel(std::vector<Apex5ReplacementSymbol> replacements,
                                           ISpinDataProvider& spinData, IPaylinesModel& paylines)
    : spinData(spinData), paylines(paylines) {
  // Only the names are kept here; the marker numbers go to the grid model by way of the installer.
  for (const Apex5ReplacementSymbol& replacement : replacements) replacementNames.push_back(replacement.Name);
}

void Apex5InitConfigModel::Populate(Apex5InitResponseVO initResponse) {
  response = std::move(initResponse);
  // The paylines are read from the stored reply, since the argument has just been moved from.
  paylines.Populate(response.Paylines);
}

const NumberGrid& Apex5InitConfigModel::GetReelStrips() const {
  // Any state other than the base game's, not just free spins, gets the bonus strips.
  return spinData.GameState() == "BASEGAME" ? GetBasegameReelStrips() : GetBonusReelStrips();
}

const NumberGrid& Apex5InitConfigModel::GetBonusReelStrips() const {
  return response.BonusReelStrips.empty() ? response.ReelStrips : response.BonusReelStrips;
}

const Apex5SymbolVO& Apex5SymbolsModel::GetSymbolForId(std::int32_t symbolId) const {
  const auto found = table.find(symbolId);
  if (found == table.end()) throw std::out_of_range(Core::Format("There is no symbol number {0}", symbolId));
  return found->second;
}

const Apex5SymbolVO* Apex5SymbolsModel::GetSymbolForName(std::string_view symbolName) const {
  // The table is keyed by number, so a name needs a scan through it.
  for (const auto& [id, symbol] : table) {
    if (symbol.Name == symbolName) return &symbol;
  }
  return nullptr;
}

std::vector<std::vector<Apex5SymbolVO>> Apex5SymbolsModel::GetSymbols(const NumberGrid& symbolIds) const {
  std::vector<std::vector<Apex5SymbolVO>> grid;
  for (const auto& ids : symbolIds) {
    // The reel is added before its symbols, so an empty reel still keeps its place in the result.
    auto& reel = grid.emplace_back();
    for (const std::int32_t id : ids) reel.push_back(GetSymbolForId(id));
  }
  return grid;
}

void Apex5InitParser::PopulateCommonModels(const Core::Value& data) {
  using namespace ParserTypes;
  initConfig.Populate({.ResponseId = Basic<std::int32_t>(data, "responseId"),
                       .Success = Basic<bool>(data, "success"),
                       .ErrorCode = Basic<std::int32_t>(data, "errorCode"),
                       .BonusReelStrips = ListList<std::int32_t>(data, "bonusReelStrips"),
                       .ReelStrips = ListList<std::int32_t>(data, "reelStrips"),
                       .DefaultBonusReelStops = List<std::int32_t>(data, "defaultBonusReelStops"),
                       .DefaultReelStops = List<std::int32_t>(data, "defaultReelStops"),
                       .Symbols = Objects(data, "symbols", ReadPartnerSymbol),
                       .Paylines = ListList<std::int32_t>(data, "paylines")});
}

void Apex5InitRequestTask::Execute() {
  // The key is built from the activated game's id, with a dot for an underscore: a_b becomes a.b
  // behind the prefix. The request itself names the game by the configuration's id.
  const std::string featureConfigKey =
      Constants::SlotsConstants::MATH_MODEL_PREFIX + Core::Replace(activation.GameId(), "_", ".");
  // The device may be unknown; its type and version are then sent as empty strings.
  const Plinth::Device::DeviceInfoModel* device = deviceInfo.GetDeviceInfo();
  initService.RequestInitData(config.GameId, ReplyHandler(), featureConfigKey,
                              device ? device->DeviceType : "", device ? device->AppVersion : "");
}

void LoadApex5MathModelTask::Execute() {
  IApex5SymbolsModel::SymbolTable table;
  for (const Apex5SymbolVO& symbol : initConfig.GetInitResponse().Symbols) {
    // The insertion leaves an existing entry alone and reports it, so a repeated number is caught
    // rather than hiding one of the symbols. The throw comes before any model has been changed.
    if (!table.emplace(symbol.Id, symbol).second) {
      throw Core::ConversionError(Core::Format("Two symbols have the number {0}", symbol.Id));
    }
  }
  // This has to come before the grids are added, because AddGrid takes the names from this table.
  symbols.Populate(std::move(table));

  AddGrid("BASEGAME", initConfig.GetBasegameReelStrips());
  // The free-spin grid is added even when the bonus has no strips, as the getter then gives the
  // base game's. Spin results name their grid by these same two ids.
  AddGrid("FREESPINS", initConfig.GetBonusReelStrips());
  reels.SetDefaultReelStops(initConfig.GetInitResponse().DefaultReelStops);
  replacements.SetReelSymbolReplacements(initConfig.GetReplacementSymbolsList());
  Complete();
}

void LoadApex5MathModelTask::AddGrid(const std::string& gridId, const NumberGrid& strips) {
  Reels::Models::ReelGridSet named;
  for (const auto& strip : strips) named.emplace_back(symbols.GetNames(strip));
  reels.AddReelGridReelSymbols(gridId, std::move(named));
}

}  // namespace Qor::Slots::Apex5
