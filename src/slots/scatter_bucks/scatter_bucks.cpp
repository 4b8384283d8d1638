/*
 * Works out which scatters carry values, what those values are and which symbol a reel should
 * show. Everything is filtered afresh from the current spin record on each call, so nothing needs
 * resetting between spins. Two kinds of outcome are used: landed ones give the credits of a cell,
 * and display ones give a value for whole reels. When a tile is created, PrintValue combines both
 * to choose its text.
 */
#include "slots/scatter_bucks/scatter_bucks.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/logging/log.h"

namespace Qor::Slots::WinPresentation::Features::ScatterBucks {

namespace {

constexpr char kLandedBuckOutcome[] = "ScatterBucksOutcome";
constexpr char kDisplayedBuckOutcome[] = "ScatterBucksDisplayOutcome";

}  // namespace

void ReelSymbolScatterBucksInfo::Describe(Core::TypeTable<ReelSymbolScatterBucksInfo>& type) {
  using Self = ReelSymbolScatterBucksInfo;
  type.Base<Tiles::ReelSymbolInfo>().Field("text", &Self::text);
}

std::vector<SpinOutcome> ScatterBucksModel::Outcomes(std::string_view type) const {
  const SpinRecord* record = result.GetCurrentApex5SpinRecord();
  // No record gives an empty list, so the methods built on this one report no bucks, no
  // coordinates and a total of 0.
  if (record == nullptr) return {};
  // Filters a copy, so the spin record stays whole and the matches keep their order.
  std::vector<SpinOutcome> outcomes = record->outcomes;
  std::erase_if(outcomes, [type](const SpinOutcome& outcome) { return outcome.type != type; });
  return outcomes;
}

std::vector<ScatterBuckVO> ScatterBucksModel::GetScatterBucks() const {
  std::vector<ScatterBuckVO> bucks;
  for (const SpinOutcome& outcome : Outcomes(kLandedBuckOutcome))
    bucks.push_back({outcome.reel, outcome.row, outcome.creditsValue, outcome.spinsValue});
  return bucks;
}

std::vector<GridCoord> ScatterBucksModel::GetScatterBucksCoordinates() const {
  std::vector<GridCoord> coords;
  for (const ScatterBuckVO& buck : GetScatterBucks()) coords.push_back({buck.Reel, buck.Row});
  return coords;
}

std::string ScatterBucksModel::GetScatterBucksSymbolName() const {
  const std::vector<SpinOutcome> displays = Outcomes(kDisplayedBuckOutcome);
  // Only the first display outcome decides the name; without one the name is empty.
  return displays.empty() ? std::string() : symbols.GetSymbolForId(displays.front().symbol).Name;
}

std::int64_t ScatterBucksModel::GetScatterBucksTotalWin() const {
  std::int64_t total = 0;
  // Adds credits only. Bucks of 50 and 100 credits, one of them with 5 spins, give 150.
  for (const ScatterBuckVO& buck : GetScatterBucks()) total += buck.CreditsValue;
  return total;
}

bool ScatterBucksModel::IsScatterBucks(const std::string& symbolId) const {
  const SpinRecord* record = result.GetCurrentApex5SpinRecord();
  // Only a bonus record selects the free games id; a base game record and a missing one both
  // select the base game id.
  return symbolId ==
         (record != nullptr && record->bonus ? config.sbSymbolIdFreegames : config.sbSymbolIdBasegame);
}

std::optional<std::int64_t> ScatterBucksModel::DisplayValue(int reelIndex) const {
  for (const SpinOutcome& outcome : Outcomes(kDisplayedBuckOutcome)) {
    // The first outcome that lists the reel wins. An empty result means that none does, which is
    // different from a value of 0.
    if (std::ranges::count(outcome.affectedReels, reelIndex) > 0) return outcome.displayValue;
  }
  return std::nullopt;
}

// One without a value is a wild.
std::string ScatterBucksModel::GetScatterBucksSymbolId(const std::string& symbolId, int reelIndex) const {
  const SpinRecord* record = result.GetCurrentApex5SpinRecord();
  // Before there is a record no values are known, so the base game scatter is replaced by the wild
  // and other symbols stay.
  if (record == nullptr)
    return symbolId == config.sbSymbolIdBasegame ? winLines.wildSymbolIdBasegame : symbolId;
  const std::optional<std::int64_t> value = DisplayValue(reelIndex);
  if (!value)
    Log::ERROR("Strange. We have found SB symbol '{0}' at reel={1}, but there is no 'Outcome' for it",
               symbolId, reelIndex);
  // An empty optional is not equal to 0, so a missing value is logged and the symbol kept. Only a
  // value of exactly 0 turns it into a wild.
  if (value != 0) return symbolId;
  return record->bonus ? winLines.wildSymbolIdFreegames : winLines.wildSymbolIdBasegame;
}

// A symbol that lands shows its own credits, and one that scrolls past shows its reel's value.
std::int64_t ScatterBucksModel::ValueOf(int reelIndex, const ITileView& tile) const {
  const SpinRecord* record = result.GetCurrentApex5SpinRecord();
  // The index check has to come before the stop is read in the next step.
  if (record == nullptr || !Core::HasIndex(record->stops, reelIndex)) return 0;
  // Turns the tile's index into a row of the window. With a stop of 20 and 3 tiles, index 22 is
  // row 2 and counts as landed, while 25 gives 5 and takes the reel's value.
  const int row = tile.Index() - Core::At(record->stops, reelIndex);
  if (row >= 0 && row < tile.ReelTileCount()) {
    for (const ScatterBuckVO& buck : GetScatterBucks()) {
      if (buck.Reel == reelIndex && buck.Row == row) return buck.CreditsValue;
    }
    // Not the end: after the log entry, the reel's display value is used instead.
    Log::ERROR("Strange. We don't have SB's 'CreditsValue' for reel={0}", reelIndex);
  }
  const std::optional<std::int64_t> value = DisplayValue(reelIndex);
  if (!value) Log::ERROR("Strange. We don't have SB's 'DisplayValue' for reel={0}", reelIndex);
  return value.value_or(0);
}

void ScatterBucksModel::PrintValue(int reelIndex, ITileView& tile) {
  auto* info = tile.TileNode().Get<ReelSymbolScatterBucksInfo>();
  // Symbols without a printed value leave here, before ValueOf could log an error about them.
  if (info == nullptr) return;
  const std::int64_t value = ValueOf(reelIndex, tile);
  // Values below 1 print as blank. The text is set even then, so that nothing from the template
  // stays visible.
  info->text.SetText(value < 1 ? std::string()
                               : Utils::FormattingTools::FormatCoins(value, config.coinFormat));
}

void ScatterBucksInstaller::InstallBindings(Core::Container& container) {
  // Makes the settings available to the model, which takes them by reference.
  container.BindValue(config);
  container.Bind<ScatterBucksModel>().As<IScatterBucksModel>();
}

}  // namespace Qor::Slots::WinPresentation::Features::ScatterBucks
