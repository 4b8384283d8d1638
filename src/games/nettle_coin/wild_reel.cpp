/*
 * Turns one reel's strip into wilds and later puts its own symbols back from a copy of the strips.
 * Changing and resetting both ask for the copy first, and it is retaken only when the reel grid id
 * differs, so a save on the same grid cannot take wilds for a reel's own symbols. The task picks
 * one of the two calls and completes either way.
 */
#include "games/nettle_coin/wild_reel.h"

#include "core/numbers.h"
#include "core/text.h"
#include "slots/logging/log.h"

namespace Qor::Slots::NettleCoin {

// The copy is of the strips in use: one taken of the base game's strips would not fit the free spins' own.
void NTFSWIldPresenter::SaveFreeSpinReelSet() {
  const std::string grid = _reelsModel.GetReelGridId();
  if (isReelSetSaved && grid == savedGridId) return;
  for (std::vector<std::string>& saved : reelsSetSaved) saved.clear();
  savedGridId = grid;
  const int reels = std::min<int>(_reelsModel.GetNumberOfReels(), Core::Count(reelsSetSaved));
  for (int reel = 0; reel < reels; ++reel) {
    std::vector<std::string>& saved = reelsSetSaved[static_cast<std::size_t>(reel)];
    for (int index = 0; index < _reelsModel.GetNumberOfSymbolsOnReel(reel); ++index)
      saved.push_back(_reelsModel.GetSymbolOnReel(reel, index));
  }
  isReelSetSaved = true;
}

void NTFSWIldPresenter::ChangeReelStripTOWild(std::int32_t reelIndex) {
  if (reelIndex < 0 || reelIndex >= _reelsModel.GetNumberOfReels()) {
    Log::WARNING("There is no reel {0} to turn wild", reelIndex);
    return;
  }
  SaveFreeSpinReelSet();
  // The reset must come before SavedReelIndex is overwritten, or the reel that is still wild could
  // no longer be found.
  ResetReelStripTOWild();
  SavedReelIndex = reelIndex;
  for (int index = 0; index < _reelsModel.GetNumberOfSymbolsOnReel(reelIndex); ++index)
    _reelsModel.ReplaceSymbolInReel(reelIndex, index, WildSymbolId);
  isReelChanged = true;
}

void NTFSWIldPresenter::ResetReelStripTOWild() {
  SaveFreeSpinReelSet();
  // A second reset in a row finds the flag cleared and writes nothing.
  if (!isReelChanged || SavedReelIndex == -1) return;
  if (Core::HasIndex(reelsSetSaved, SavedReelIndex)) {
    const std::vector<std::string>& saved = reelsSetSaved[static_cast<std::size_t>(SavedReelIndex)];
    // The shorter length bounds the loop, so neither the copy nor the strip is indexed past its
    // end.
    const int length = std::min(Core::Count(saved), _reelsModel.GetNumberOfSymbolsOnReel(SavedReelIndex));
    for (int index = 0; index < length; ++index)
      _reelsModel.ReplaceSymbolInReel(SavedReelIndex, index, saved[static_cast<std::size_t>(index)]);
  }
  SavedReelIndex = -1;
  isReelChanged = false;
}

void NTFSCHnageReelToWild::Execute() {
  if (setReel) {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    const Core::Value& reels = result ? result->GameSpecificValues["wildReels"] : Core::Value::Null();
    // Just the first entry counts: a list of 3 and 1 turns reel 3 wild. An empty list leaves the
    // strips alone.
    if (reels.Size() > 0) presenter.ChangeReelStripTOWild(Core::ParseInt32(reels[0].ToText()));
  } else {
    presenter.ResetReelStripTOWild();
  }
  Complete();
}

}  // namespace Qor::Slots::NettleCoin
