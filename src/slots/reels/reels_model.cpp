/*
 * Looks up and edits the symbols on the reel strips. Reads go from the current grid id to its set
 * of strips, then to one strip, where the index wraps around the ends. With lock-and-spin, reads
 * by reel index first fold the reel onto the strip of its column. Edits change the stored strips
 * in place, and a saved copy can bring them back.
 */
#include "slots/reels/reels_model.h"

#include "core/numbers.h"

namespace Qor::Slots::Reels::Models {

int WrapStripIndex(int index, int length) {
  // The remainder keeps the sign of the index, so negatives are moved up by one length. For length
  // 10, 23 gives 3, and -23 gives -3 and then 7.
  const int remainder = static_cast<int>(Core::Remainder(index, length));
  return remainder < 0 ? remainder + length : remainder;
}

const std::string& ReelSymbolsProvider::GetSymbol(int index) const {
  return Core::At(symbols, WrapIndex(index));
}

std::vector<std::string> ReelSymbolsProvider::GetSymbolsFromIndex(int reelStop, int amount) const {
  std::vector<std::string> run;
  // Each index wraps by itself, so a run may cross the end: 4 symbols from stop 8 on a strip of 10
  // are entries 8, 9, 0 and 1.
  for (int i = 0; i < amount; ++i) run.push_back(GetSymbol(reelStop + i));
  return run;
}

void ReelSymbolsProvider::RemoveSymbol(int symbolIndex) {
  // Not wrapped. Removal moves the later entries up by one, so stops found earlier may then show
  // other symbols.
  if (!Core::HasIndex(symbols, symbolIndex)) Core::ThrowIndexOutOfRange(symbolIndex, symbols.size());
  symbols.erase(symbols.begin() + symbolIndex);
}

void ReelsModel::Describe(Core::TypeTable<ReelsModel>& type) {
  type.Inject(&ReelsModel::Init);
}

void ReelsModel::Init(Symbols::ModifySymbolID modifySymbolIdMethod, HasLocknSpinFeature hasLocknSpinFeature) {
  modifySymbolId = std::move(modifySymbolIdMethod);
  hasLocknSpin = hasLocknSpinFeature.value;
}

const ReelSymbolsProvider& ReelsModel::GetReelSymbols(int reelIndex) const {
  return Core::At(GetReelGridSet(), StripOf(reelIndex));
}

void ReelsModel::AddReelGridReelSymbols(const std::string& reelGridSetId, ReelGridSet reelSymbols) {
  reelGridSets.insert_or_assign(reelGridSetId, std::move(reelSymbols));
}

const ReelGridSet& ReelsModel::GetReelGridSet() const {
  const auto found = reelGridSets.find(reelGridId);
  if (found == reelGridSets.end()) {
    throw NoReelSymbolsForIdException("There is no reel symbols for the given reel grid ID: " + reelGridId);
  }
  return found->second;
}

std::string ReelsModel::GetSymbolOnReel(int reelIndex, int symbolIndex) const {
  return modifySymbolId(GetReelSymbols(reelIndex).GetSymbol(symbolIndex), reelIndex);
}

int ReelsModel::GetInitialSymbolIndexForReel(int reelIndex) const {
  return Core::At(initalReelStops, StripOf(reelIndex));
}

int ReelsModel::GetNumberOfReels() const {
  return Core::Count(GetReelGridSet());
}

void ReelsModel::ReplaceSymbolInReel(int reelNumber, int symbolIndex, const std::string& symbol) {
  Core::At(EditStrip(reelNumber).symbols, symbolIndex) = symbol;
}

void ReelsModel::SaveReelsState() {
  // Copies all grids and replaces the previous save.
  savedReelGridSets = reelGridSets;
}

void ReelsModel::ResetReelsStateFromSaved() {
  // Grids added since the save stay as they are, and without a save nothing changes.
  for (const auto& [id, strips] : savedReelGridSets) reelGridSets.insert_or_assign(id, strips);
}

std::vector<std::string> ReelsModel::GetReelGridIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, strips] : reelGridSets) ids.push_back(id);
  return ids;
}

std::vector<std::vector<std::string>> ReelsModel::GetReelGridForStops(
    const std::vector<int>& reelStops, const std::vector<int>& reelHeights) const {
  std::vector<std::vector<std::string>> grid;
  // reelHeights needs an entry for each stop; extra heights are ignored.
  for (int reel = 0; reel < Core::Count(reelStops); ++reel) {
    grid.push_back(GetReelSymbolsForStop(reel, Core::At(reelStops, reel), Core::At(reelHeights, reel)));
  }
  return grid;
}

std::vector<std::string> ReelsModel::GetReelSymbolsForStop(int reel, int reelStop, int reelHeight) const {
  return Core::At(GetReelGridSet(), reel).GetSymbolsFromIndex(reelStop, reelHeight);
}

void ReelsModel::RemoveSymbolFromReel(int reel, int symbolIndex) {
  EditStrip(reel).RemoveSymbol(symbolIndex);
}

int ReelsModel::StripOf(int reelIndex) const {
  // With 5 strips, lock-and-spin reel 12 reads strip 2.
  return hasLocknSpin ? static_cast<int>(Core::Remainder(reelIndex, GetNumberOfReels())) : reelIndex;
}

ReelSymbolsProvider& ReelsModel::EditStrip(int reel) {
  // The cast reuses the lookup and its exception; it is allowed because the strips belong to this
  // object's own map, which is not const here.
  return Core::At(const_cast<ReelGridSet&>(GetReelGridSet()), reel);
}

}  // namespace Qor::Slots::Reels::Models
