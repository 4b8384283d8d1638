/*
 * Runs a respin feature from the backend's replies and keeps the strips, the grid and the view in
 * step with them. An updated spin result is read into a map of newly listed symbols, and the
 * strips are rewritten so that the reels stop on them. A stopping base reel writes the values onto
 * its tiles, while a stopping cell reel locks its symbol for the rest of the feature. The
 * feature's start turns the strips to lower-case ids, and its end turns them back and empties both
 * maps.
 */
#include "slots/lock_n_spin/presenter.h"

#include <algorithm>
#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "slots/lock_n_spin/views.h"
#include "slots/logging/log.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::CommonModules::LockSpin {

void LockSpinFeatureConfig::Describe(Core::TypeTable<LockSpinFeatureConfig>& type) {
  using Self = LockSpinFeatureConfig;
  type.Field("ReelsCount", &Self::ReelsCount)
      .Field("MaxRespins", &Self::MaxRespins)
      .Field("NonLockSpinSymbols", &Self::NonLockSpinSymbols)
      .Field("CustomFeatures", &Self::CustomFeatures)
      .Field("LockedSymbolsKey", &Self::LockedSymbolsKey)
      .Field("X", &Self::X)
      .Field("Y", &Self::Y)
      .Field("TokensKey", &Self::TokensKey)
      .Field("SymbolTypeKey", &Self::SymbolTypeKey)
      .Field("TokenSymbolJackpotType", &Self::TokenSymbolJackpotType)
      .Field("RespinsWinKey", &Self::RespinsWinKey)
      .Field("RespinsRemainingKey", &Self::RespinsRemainingKey)
      .Field("BaseGameTokensSymbolId", &Self::BaseGameTokensSymbolId)
      .Field("BaseGameMiniSymbolId", &Self::BaseGameMiniSymbolId)
      .Field("BaseGameMinorSymbolId", &Self::BaseGameMinorSymbolId)
      .Field("BaseGameMajorSymbolId", &Self::BaseGameMajorSymbolId)
      .Field("BaseGameGrandSymbolId", &Self::BaseGameGrandSymbolId)
      .Field("TokenStaticSymbolId", &Self::TokenStaticSymbolId)
      .Field("MiniStaticSymbolId", &Self::MiniStaticSymbolId)
      .Field("MinorStaticSymbolId", &Self::MinorStaticSymbolId)
      .Field("MajorStaticSymbolId", &Self::MajorStaticSymbolId)
      .Field("GrandStaticSymbolId", &Self::GrandStaticSymbolId)
      .Field("CollectionPrefabName", &Self::CollectionPrefabName)
      .Field("ReelEventType", &Self::ReelEventType);
}

// Tries the enumerators in order, so "mini" gives Mini and an unknown name gives none. The name of
// None is accepted too.
std::optional<JackpotType> ParseJackpotType(const std::string& name) {
  for (int number = 0; number <= static_cast<int>(JackpotType::Grand); ++number) {
    if (Core::EqualsIgnoreCase(name, Core::EnumName(JackpotType{number}))) return JackpotType{number};
  }
  return std::nullopt;
}

// Needs no view yet, but the methods that forward to it do, so RegisterView has to come before
// them. The configuration is copied, while the models are held by reference and have to outlive
// the presenter.
LockSpinPresenter::LockSpinPresenter(const LockSpinFeatureConfig& config, ISpinDataProvider& spinData,
                                     IReelsModel& strips, Jackpot::JackpotPresenter* jackpots,
                                     IReelsContainerPM& reels, IReelsGridStateModel& gridState,
                                     IVisibleStoppedTilesModel& stoppedTiles)
    : config(config),
      spinData(spinData),
      strips(strips),
      jackpots(jackpots),
      gridState(gridState),
      stoppedTiles(stoppedTiles) {
  spinData.SpinDataUpdated.Add(this, &LockSpinPresenter::OnSpinDataUpdated);
  reels.Started.Add(this, &LockSpinPresenter::OnSpinStarted);
  reels.Completed.Add(this, &LockSpinPresenter::OnSpinCompleted);
}

void LockSpinPresenter::RegisterView(LockSpinFeatureView& newView) {
  view = newView;
}

void LockSpinPresenter::StartCollections(Core::Action<> onComplete) {
  view->StartCollections(std::move(onComplete));
}

void LockSpinPresenter::SetSpinAnimationConfigs(Core::Action<> complete) {
  view->SetSpinAnimationConfigs(complete);
}

LockSpinSymbolView& LockSpinPresenter::GetLockedSymbolAtCord(GridCoord cell) const {
  return view->GetSymbolAtCord(cell);
}

std::vector<Core::Ref<LockSpinSymbolView>> LockSpinPresenter::AllLockedSymbols() const {
  return view->GetAllLockedSymbols();
}

// Knows only cells that have been locked, so a symbol that the latest reply listed gives an empty
// value until it is locked.
Core::Value LockSpinPresenter::GetCustomPropertyObjectForSymbol(const std::string& key,
                                                                GridCoord cell) const {
  return allLockedSymbols.contains(cell) ? allLockedSymbols.at(cell).CustomFeaturesDataMap[key]
                                         : Core::Value();
}

std::int64_t LockSpinPresenter::TokensWon() const {
  return ParserTypes::Required(spinData.CurrentSpinResult()->GameSpecificValues, config.RespinsWinKey)
      .ToInt64();
}

void LockSpinPresenter::OnSpinDataUpdated() {
  currentSpinLockedSymbols.clear();
  const Core::Value listed = spinData.CurrentSpinResult()->GameSpecificValues[config.LockedSymbolsKey];
  for (const Core::Value& entry : listed.Items()) ReadLockedSymbol(entry);
  // Comes after the reading, because the strips are written from the fresh map.
  UpdateReelSymbols();
}

void LockSpinPresenter::ReadLockedSymbol(const Core::Value& entry) {
  // A missing or unreadable coordinate becomes -1, which the grid check refuses.
  const GridCoord cell{entry[config.X].TryInt32().value_or(-1), entry[config.Y].TryInt32().value_or(-1)};
  const std::optional<std::int64_t> tokens = entry[config.TokensKey].TryInt64();
  const std::optional<std::string> symbolType = entry[config.SymbolTypeKey].TryText();
  // The index check cuts the grid to its number of cells. With 15 cells, column 4 of row 2 is
  // index 14 and passes, while column 0 of row 3 is index 15 and does not.
  const bool isOnGrid = std::min(cell.x, cell.y) >= 0 && std::max(cell.x, cell.y) < BaseGameReelsCount &&
                        CellIndex(cell) < config.ReelsCount;
  if (!isOnGrid || !tokens || !symbolType)
    return Log::ERROR("Unusable locked symbol {0}", Core::ToJson(entry));
  // A reply may list symbols from earlier respins again. Skipping them leaves only the new ones to
  // lock.
  if (allLockedSymbols.contains(cell)) return;
  LockedSymbolVO symbol{cell.x, cell.y, *tokens, *symbolType};
  for (const std::string& key : config.CustomFeatures) {
    if (entry.Contains(key)) symbol.CustomFeaturesDataMap.Set(key, entry[key]);
  }
  currentSpinLockedSymbols.emplace(cell, std::move(symbol));
}

std::string LockSpinPresenter::RandomFiller() const {
  return config.NonLockSpinSymbols.at(Core::SharedRandom().Index(config.NonLockSpinSymbols.size()));
}

// A cell without a listed lock symbol keeps what the strip shows there, which is what the backend paid,
// unless that is a lock symbol without a value.
std::string LockSpinPresenter::StripSymbolFor(GridCoord cell, const std::string& shown) const {
  if (!currentSpinLockedSymbols.contains(cell)) {
    // The configured ids have to be upper case, because only the shown id is converted. A respin's
    // lower-case strip ids match this way.
    const bool isPlain = std::ranges::count(config.NonLockSpinSymbols, Core::ToUpper(shown)) > 0;
    return isPlain ? shown : RandomFiller();
  }
  const std::optional<JackpotType> type = ParseJackpotType(currentSpinLockedSymbols.at(cell).SymbolType);
  if (!type) return RandomFiller();
  // Ordered as JackpotType, whose number is the index. None and Tokens share the tokens symbol,
  // and Minor, number 3, picks the fourth entry.
  const std::array ids{config.BaseGameTokensSymbolId, config.BaseGameTokensSymbolId,
                       config.BaseGameMiniSymbolId,   config.BaseGameMinorSymbolId,
                       config.BaseGameMajorSymbolId,  config.BaseGameGrandSymbolId};
  return ids.at(static_cast<std::size_t>(*type));
}

// Writes the result into the strips at the places where they stop. The smaller of the two counts
// bounds the reels, so a stop without a strip is left out.
void LockSpinPresenter::UpdateReelSymbols() {
  const std::vector<std::int32_t> stops = spinData.GetReelStops();
  const bool isRespin = spinData.GameState() == CommonConstants::RESPINS_GAME_STATE;
  for (int reel = 0; reel < std::min(Core::Count(stops), Core::Count(strips.GetReelGridSet())); ++reel) {
    for (int row = 0; row < BaseGameReelsCount; ++row) {
      const ReelSymbolsProvider& strip = Core::At(strips.GetReelGridSet(), reel);
      // Rows run on from the stop and wrap at the strip's end: on a strip of 30, stop 28 covers
      // places 28, 29, 0, 1 and 2.
      const int place = strip.WrapIndex(Core::At(stops, reel) + row);
      const std::string id = StripSymbolFor({reel, row}, Core::At(strip.symbols, place));
      strips.ReplaceSymbolInReel(reel, place, isRespin ? Core::ToLower(id) : id);
    }
  }
}

void LockSpinPresenter::UpdateReelState(bool entering) {
  // A copy, so that the loop doesn't walk strips that it is changing.
  const Reels::Models::ReelGridSet before = strips.GetReelGridSet();
  for (int reel = 0; reel < Core::Count(before); ++reel) {
    int place = 0;
    for (std::string id : Core::At(before, reel).symbols) {
      if (entering) {
        // Entering swaps only the tokens symbol; jackpot symbols stay on the strip in lower case.
        id = Core::ToLower(id == config.BaseGameTokensSymbolId ? RandomFiller() : id);
      } else {
        id = Core::ToUpper(id);
        if (std::ranges::count(config.NonLockSpinSymbols, id) == 0) id = RandomFiller();
      }
      strips.ReplaceSymbolInReel(reel, place++, id);
    }
  }
}

void LockSpinPresenter::OnSpinStarted() {
  // Drops handlers left from a spin that didn't complete, so that a reel stop isn't handled twice.
  duringSpin.Clear();
  for (int reel = 0; reel < BaseGameReelsCount; ++reel)
    gridState.GetReelSpinEvents(reel).BounceBackStarted.Add(&duringSpin,
                                                            [this, reel] { OnIndividualReelStop(reel); });
}

void LockSpinPresenter::OnSpinCompleted() {
  duringSpin.Clear();
  const auto remaining =
      spinData.CurrentSpinResult()->GameSpecificValues[config.RespinsRemainingKey].TryInt64();
  if (remaining) view->UpdateSpinCounter(*remaining);
}

void LockSpinPresenter::OnIndividualReelStop(int reel) {
  for (const auto& [cell, symbol] : currentSpinLockedSymbols) {
    if (cell.x != reel) continue;
    const Core::Ref<ITileView> tile = stoppedTiles.GetTileForCoord(cell);
    if (auto* shown = tile ? tile->TileNode().Get<LockSpinSymbolView>() : nullptr)
      shown->Show(symbol, config, jackpots.Get());
  }
}

// The record keeps ReadLockedSymbol from taking the cell as new in later replies. The first entry
// for a cell stays.
void LockSpinPresenter::Lock(const LockedSymbolVO& symbol) {
  view->LockSymbol(symbol);
  allLockedSymbols.emplace(symbol.Cell(), symbol);
}

void LockSpinPresenter::LockSymbols() {
  for (const auto& [cell, symbol] : currentSpinLockedSymbols) Lock(symbol);
}

// The view registers the cell reels first, so that LockSymbols can unregister those under the
// symbols already listed. The other cells lock later, as their reels stop.
void LockSpinPresenter::OnFeatureStart() {
  UpdateReelState(true);
  view->OnFeatureStart();
  LockSymbols();
  for (int reel = BaseGameReelsCount; reel < BaseGameReelsCount + config.ReelsCount; ++reel) {
    IReelSpinEventDispatcher& events = gridState.GetReelSpinEvents(reel);
    // The configuration picks the moment of locking, either the end of the reel's spin or the
    // start of its bounce.
    Core::Event<int>& locking =
        config.ReelEventType == ReelEventType::ReelStopped ? events.SpinCompleted : events.BounceBackStarted;
    locking.Add(&duringFeature, [this, reel] { OnFeatureReelStop(reel); });
  }
}

void LockSpinPresenter::OnFeatureReelStop(int reel) {
  for (const auto& [cell, symbol] : currentSpinLockedSymbols) {
    // Cell reels are numbered after the base reels, so column 2 of row 1 has index 7 and is reel
    // 12.
    if (BaseGameReelsCount + CellIndex(cell) == reel) Lock(symbol);
  }
}

// Emptying the locked map lets the next feature list the same cells as new, and dropping the
// handlers stops the cell reels from locking until then.
void LockSpinPresenter::OnFeatureEnd() {
  UpdateReelState(false);
  view->OnFeatureEnd();
  allLockedSymbols.clear();
  currentSpinLockedSymbols.clear();
  duringFeature.Clear();
}

}  // namespace Qor::Slots::CommonModules::LockSpin
