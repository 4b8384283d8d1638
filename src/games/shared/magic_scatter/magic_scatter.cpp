/*
 * Runs a respin round in which coins lock on a board five columns wide and are then collected into
 * a total. The presenter passes each call to the view. DoReelCalculation prepares the strips for a
 * result, then IntializeMagicScatterFeature sets the round up on its first spin and
 * FillLockedSYmbolInfo compares the result's coins with gridMarking, giving each newly locked one
 * an overlay. Those overlays' coins gather in WinningSymbolList, which RunCollectionEffect pays
 * out. HideExtraReel brings the base game back, and CleanUp clears the marks, totals and
 * MagicScatterStarted flag that last from spin to spin. Titles either show a separate board of
 * reels (featureReels) or may have coins written on their strips (writesStrips).
 */
#include "games/shared/magic_scatter/magic_scatter.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/text.h"
#include "slots/logging/log.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MagicScatter {
namespace {

constexpr const char* kRespins = "RESPINS";

// Both cases count, since a coin on a strip turns to lower case in its locked form.
bool IsCoin(const std::string& id) {
  return id == "X" || id == "Y" || id == "x" || id == "y";
}

}  // namespace

// An entry without a readable x or y is dropped, as it has no cell to stand on. A missing prize
// reads as 0 and a missing jp as "NONE", the value that the rest of the code tests for a plain
// coin.
std::vector<LockedSymbolInfo> ReadLockedSymbols(const Core::Value& list) {
  std::vector<LockedSymbolInfo> coins;
  for (const Core::Value& entry : list.Items()) {
    const auto x = entry["x"].TryInt32();
    const auto y = entry["y"].TryInt32();
    if (!x || !y) continue;
    coins.push_back({.x = *x,
                     .y = *y,
                     .prize = entry["prize"].TryInt64().value_or(0),
                     .jp = entry["jp"].TryText().value_or("NONE")});
  }
  return coins;
}

// This and the calls below do nothing until the view's Init has set View.
void NTMagicScatterPresenter::Start() {
  if (View) View->IntializeMagicScatterFeature();
}
void NTMagicScatterPresenter::Cleanup() {
  if (View) View->CleanUp();
}
void NTMagicScatterPresenter::CollectCoins() {
  if (View) View->RunCollectionEffect();
}
void NTMagicScatterPresenter::UpdatePrize() {
  if (View) View->UpdateSymbolPrize();
}
void NTMagicScatterPresenter::DoReelSetCalculation() {
  if (View) View->DoReelCalculation();
}
void NTMagicScatterPresenter::UpdateCoinPrize(std::int32_t reelIndex) {
  if (View) View->UpdatePrize(reelIndex);
}
void NTMagicScatterPresenter::UpdateMSCoinPrize(std::int32_t reelIndex) {
  if (View) View->MSUpdatePrize(reelIndex);
}
void NTMagicScatterPresenter::SetGridForFeature() {
  if (View) View->SetGridForFeature();
}
void NTMagicScatterPresenter::EnableFeatureGrid() {
  if (View) View->EnableFeatureGrid();
}
void NTMagicScatterPresenter::DecrementRespin() {
  if (View) View->DecrementRespin();
}
void NTMagicScatterPresenter::HideExtraReel() {
  if (View) View->HideExtraReel();
}

void MagicScatterView::Describe(Core::TypeTable<MagicScatterView>& type) {
  using Self = MagicScatterView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("firstRow", &Self::firstRow)
      .Field("lastRow", &Self::lastRow)
      .Field("baseRowOffset", &Self::baseRowOffset)
      .Field("cellWidth", &Self::cellWidth)
      .Field("cellHeight", &Self::cellHeight)
      .Field("writesStrips", &Self::writesStrips)
      .Field("hasGrandJackpot", &Self::hasGrandJackpot)
      .Field("coinSymbol", &Self::coinSymbol)
      .Field("overlayParent", &Self::overlayParent)
      .Field("coinTemplate", &Self::coinTemplate)
      .Field("upgradeTemplate", &Self::upgradeTemplate)
      .Field("targetTransForm", &Self::targetTransForm)
      .Field("featureGrid", &Self::featureGrid)
      .Field("ListOfBaseGameReel", &Self::ListOfBaseGameReel)
      .Field("jackpotHUDParent", &Self::jackpotHUDParent)
      .Field("hudAnimator", &Self::hudAnimator)
      .Field("timeInterval", &Self::timeInterval)
      .Field("completedMessage", &Self::completedMessage)
      .Field("featureReels", &Self::featureReels)
      .Field("_ReelContainerView", &Self::_ReelContainerView)
      .Field("symbols", &Self::symbols)
      .Field("ObjectPooler", &Self::ObjectPooler)
      .Field("upgradeObjectPooler", &Self::upgradeObjectPooler)
      .Field("_jackpotActiveSprites", &Self::_jackpotActiveSprites)
      .Field("_iceBurstObject", &Self::_iceBurstObject)
      .Field("dimsCollectedCoins", &Self::dimsCollectedCoins)
      .Field("attendsLastReel", &Self::attendsLastReel);
}

// The services passed by pointer are optional, and their members are tested before use; those
// passed by reference are used without a test.
void MagicScatterView::Init(IReelsModel& reelsModel, ISpinDataProvider& spinDataProvider,
                            IVisibleStoppedTilesModel& tiles, NTMagicScatterPresenter& presenter,
                            NTWinPresnter& winPresenter, Audio::IAnimationDrivenAudioPlayerController* audio,
                            IMagicScatterTitle* title, IJackpotAmounts* jackpots,
                            ISpinScheduler* spinScheduler,
                            GameIntegration::Model::IGamePauseModel* gamePauseModel) {
  _reelsModel = reelsModel;
  _spinDataProvider = spinDataProvider;
  _visibleTilesModel = tiles;
  _winPresenter = winPresenter;
  if (audio) _AduioPlayer = *audio;
  if (title) _title = *title;
  if (jackpots) _jackpots = *jackpots;
  if (spinScheduler) _spinScheduler = *spinScheduler;
  if (gamePauseModel) _gamePauseModel = *gamePauseModel;
  presenter.View = *this;
  // The board is sized here from firstRow and lastRow, so both must have their final values by
  // now: rows 0 to 3 make 20 marks. A change made later would leave Mark and IsLocked indexing a
  // board of the wrong size.
  gridMarking.assign(static_cast<std::size_t>(5 * (lastRow - firstRow + 1)), 0);
  reelBasedLSArray.assign(5, {});
  msreelBasedLSArray.assign(5, {});
  if (featureGrid) featureGrid->SetActive(false);
}

// The reference points into the current spin result, or to a shared empty map when there is none.
// The local pointer ends with this call, so a caller should read what it needs at once and not
// keep the reference across spins.
const Core::Value& MagicScatterView::Values() const {
  static const Core::Value none = Core::Value::Map();
  const SpinResultPtr result = _spinDataProvider->CurrentSpinResult();
  return result ? result->GameSpecificValues : none;
}

// A result that does not name its respins reads as 0, which the set-up treats as the end of the
// round.
std::int32_t MagicScatterView::Respins() const {
  return Values()["respins"].TryInt32().value_or(0);
}

bool MagicScatterView::InGrid(std::int32_t x, std::int32_t y) const {
  return x >= 0 && x < 5 && y >= firstRow && y <= lastRow;
}

// With firstRow 0, cell (2, 3) is entry 17. Callers test InGrid first: a column of 6 in row 0
// would otherwise reach entry 6, a cell of the next row, without an error.
std::int32_t& MagicScatterView::Mark(std::int32_t x, std::int32_t y) {
  return gridMarking.at(static_cast<std::size_t>((y - firstRow) * 5 + x));
}

bool MagicScatterView::IsLocked(std::int32_t x, std::int32_t y) const {
  if (!InGrid(x, y)) return false;
  return gridMarking.at(static_cast<std::size_t>((y - firstRow) * 5 + x)) != 0;
}

// The local place of a cell when the title gives none, with the board centred on the origin and
// rows running down. For rows 0 to 3 the middle is 1.5, so cell (0, 0) lies two widths to the left
// and one and a half heights up.
Engine::Vec3 MagicScatterView::CellPosition(std::int32_t x, std::int32_t y) const {
  const float middle = static_cast<float>(firstRow + lastRow) / 2;
  return Engine::Vec3(static_cast<float>(x - 2) * cellWidth, (middle - static_cast<float>(y)) * cellHeight,
                      0);
}

// The round's set-up: its board, where the title has one, comes over the base game's reels.
// On a board of reels the strips turn to the respins' forms, and the windows that the cells will show hold
// no coin until one locks there.
void MagicScatterView::SetGridForFeature() {
  if (featureReels) {
    FillPosFOrSymbol();
    ReplaceSymbolTOUpperLower(false);
    // Kept for ShowBaseReels, which brings the base game back on these stops and this grid.
    savedReelStops = _spinDataProvider->GetReelStops();
    savedReelGridId = _reelsModel->GetReelGridId();
    // With no coin listed as locked, UpdateReelSymbols swaps every coin in the windows for a
    // filler, provided that symbols has any.
    _spinResultLockedSymbols.clear();
    UpdateReelSymbols();
  }
  EnableFeatureGrid();
  if (featureReels) {
    if (NTWinPresentaionView* panel = _winPresenter->View.Get()) panel->AnimateTopBar(0, false);
  }
  // Later spins of the round see this flag and skip the set-up. The list must be emptied before
  // FillLockedSYmbolInfo adds the first coins.
  MagicScatterStarted = true;
  WinningSymbolList.clear();
}

void MagicScatterView::EnableFeatureGrid() {
  // A title without a board of its own keeps its base reels on screen, and nothing below applies
  // to it.
  if (!featureGrid) return;
  featureGrid->SetActive(true);
  for (const auto& reel : ListOfBaseGameReel) {
    if (reel) reel->SetActive(false);
  }
  if (jackpotHUDParent) jackpotHUDParent->SetActive(false);
  if (!featureReels) return;
  // ShowBaseReels registers them again at the end of the round.
  if (_ReelContainerView) _ReelContainerView->UnregisterReels();
  if (_title) _title->ShowFeatureReels(true);
  // The cells come to rest on their windows of the strips at the reels' stops.
  if (_spinScheduler && _spinDataProvider->CurrentSpinResult()) {
    const std::vector<std::int32_t> stops = _spinDataProvider->GetReelStops();
    _spinScheduler->ForceReelStops(stops);
    _spinScheduler->RestoreTilesModel(stops);
  }
}

// Entry 5i + j is the title's lock position (i, j): the board's lines are its rows from the first, and a
// line's cells its columns, so that a coin at (x, y) finds its place at x + 5 (y - first row).
void MagicScatterView::FillPosFOrSymbol() {
  // Cells without a position are stored as empty entries, so that the index of the others still
  // holds.
  symbolInGridPos.clear();
  const int rows = lastRow - firstRow + 1;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < 5; ++j)
      symbolInGridPos.push_back(_title ? _title->GetLockPosition(i, j) : std::nullopt);
  }
}

// Despite the parameter names, the first argument is the coin's x and the second its y: (3, 2)
// with firstRow 0 reads entry 13. The list is filled for boards of reels; otherwise it is empty,
// and AddOverlay falls back to CellPosition.
std::optional<Engine::Vec3> MagicScatterView::getVectorPos(std::int32_t row, std::int32_t col) const {
  const std::int32_t index = row + 5 * (col - firstRow);
  return Core::HasIndex(symbolInGridPos, index) ? symbolInGridPos[index] : std::nullopt;
}

// True turns every symbol of the current grid's strips to upper case, false to lower; a symbol
// already in that case is not written again.
void MagicScatterView::ReplaceSymbolTOUpperLower(bool UpLow) {
  for (int reel = 0; reel < _reelsModel->GetNumberOfReels(); ++reel) {
    for (int index = 0; index < _reelsModel->GetNumberOfSymbolsOnReel(reel); ++index) {
      const std::string symbol = _reelsModel->GetSymbolOnReel(reel, index);
      const std::string changed = UpLow ? Core::ToUpper(symbol) : Core::ToLower(symbol);
      if (changed != symbol) _reelsModel->ReplaceSymbolInReel(reel, index, changed);
    }
  }
}

// The pointer leads into _spinResultLockedSymbols and is good until that list is next cleared or
// added to.
const LockedSymbolInfo* MagicScatterView::SpinResultCoinAt(std::int32_t x, std::int32_t y) const {
  const auto found = std::ranges::find_if(_spinResultLockedSymbols,
                                          [&](const auto& coin) { return coin.x == x && coin.y == y; });
  return found == _spinResultLockedSymbols.end() ? nullptr : &*found;
}

// The cell number counts along the rows, five to each: cell 13 with firstRow 0 is column 3, row 2.
// A jackpot coin gives its name instead of an amount, and a cell without a coin gives nothing.
std::optional<std::string> MagicScatterView::GetPrizeValue(std::int32_t cell) const {
  const LockedSymbolInfo* coin = SpinResultCoinAt(cell % 5, cell / 5 + firstRow);
  if (!coin) return std::nullopt;
  return coin->jp != "NONE" ? coin->jp : Utils::FormattingTools::FormatBMKC(coin->prize);
}

bool MagicScatterView::IsLockedSymbol(std::int32_t x, std::int32_t y) const {
  return SpinResultCoinAt(x, y) != nullptr;
}

bool MagicScatterView::IsUpgradeSymbol(std::int32_t x, std::int32_t y) const {
  const LockedSymbolInfo* coin = SpinResultCoinAt(x, y);
  return coin && coin->isUpgraded;
}

// Without any symbols the answer is an empty string, which UpdateReelSymbols takes as a sign to
// leave the strip as it is.
std::string MagicScatterView::GetRandomSymbol() const {
  if (symbols.empty()) return "";
  return symbols[Core::SharedRandom().Index(symbols.size())];
}

// The sprites must be listed in the order MINI, MINOR, MAJOR, GRAND. Any other name takes the
// first, and a list that is too short gives an empty sprite.
const Core::Own<Engine::Sprite>& MagicScatterView::GetJPSprite(const std::string& JP, bool isActive) const {
  static const Core::Own<Engine::Sprite> none;
  const std::size_t index = JP == "MINOR" ? 1 : JP == "MAJOR" ? 2 : JP == "GRAND" ? 3 : 0;
  return Core::HasIndex(_jackpotActiveSprites, index) ? _jackpotActiveSprites[index] : none;
}

void MagicScatterView::ShowJackpot(NTMagicSymbolController& coin, const std::string& jackpot,
                                   bool isActive) const {
  coin.SetJackpotValue(jackpot, isActive);
  coin.SetJackpotSprite(GetJPSprite(jackpot, false));
}

// An upgrade entry marks a coin that the locked list names at the same cell; one that matches no
// locked coin is passed over.
std::vector<LockedSymbolInfo> MagicScatterView::ReadUpgradedCoins() const {
  const Core::Value& values = Values();
  const std::vector<LockedSymbolInfo> upgrades = ReadLockedSymbols(values["upgradeSymbols"]);
  std::vector<LockedSymbolInfo> coins = ReadLockedSymbols(values["lockedSymbols"]);
  for (LockedSymbolInfo& coin : coins) {
    for (const LockedSymbolInfo& upgrade : upgrades) {
      if (upgrade.x == coin.x && upgrade.y == coin.y) coin.Upgrade();
    }
  }
  return coins;
}

// Each reel's window of the board's rows, from its stop down: a locked cell shows its coin, upgraded or not,
// and a coin in a cell that is not locked gives way to a filler.
void MagicScatterView::UpdateReelSymbols() {
  const std::vector<std::int32_t> stops = _spinDataProvider->GetReelStops();
  const int rows = lastRow - firstRow + 1;
  // The smaller count guards against a result whose stops do not match the number of reels.
  for (int reel = 0; reel < std::min(Core::Count(stops), _reelsModel->GetNumberOfReels()); ++reel) {
    const int length = _reelsModel->GetNumberOfSymbolsOnReel(reel);
    for (int offset = 0; offset < rows && length > 0; ++offset) {
      const std::string symbol = _reelsModel->GetSymbolOnReel(reel, stops[reel] + offset);
      int index = stops[reel] + offset;
      // The window wraps past the strip's end: on a strip of 30 with stop 28, offset 3 gives 31
      // and so index 1. A position still outside the strip after one turn is skipped.
      if (index > length - 1) index -= length;
      if (index < 0 || index >= length) continue;
      const LockedSymbolInfo* locked = SpinResultCoinAt(reel, offset + firstRow);
      if (!IsCoin(symbol)) {
        if (locked) _reelsModel->ReplaceSymbolInReel(reel, index, GetLockSymbolId(locked->isUpgraded));
      } else if (locked) {
        // A locked coin that is not upgraded is already right on the strip and stays as it is.
        if (locked->isUpgraded) _reelsModel->ReplaceSymbolInReel(reel, index, "y");
      } else if (const std::string filler = GetRandomSymbol(); !filler.empty()) {
        _reelsModel->ReplaceSymbolInReel(reel, index, filler);
      }
    }
  }
}

// The start of a feature spin, once its reels have stopped: the round is set up on its first spin, the panel
// names the respins left, and the coins that landed lock.
void MagicScatterView::IntializeMagicScatterFeature() {
  const std::int32_t respins = Respins();
  if (featureReels) {
    if (_ReelContainerView) _ReelContainerView->UnregisterReels();
    // The board may have been hidden since the set-up, which runs once a round and would not show
    // it again.
    if (featureGrid && !featureGrid->ActiveSelf()) featureGrid->SetActive(true);
    if (!MagicScatterStarted) {
      // The strips must be saved before SetGridForFeature rewrites them, as ShowBaseReels restores
      // them from this copy.
      _reelsModel->SaveReelsState();
      SetGridForFeature();
    }
    // From here the overlays show the coins. The emptied list makes the UpdateReelSymbols call in
    // FillLockedSYmbolInfo treat no cell as locked, so coins in the windows give way to fillers.
    // GetPrizeValue and IsLockedSymbol also find nothing until the next DoReelCalculation.
    _spinResultLockedSymbols.clear();
    NTWinPresentaionView* panel = _winPresenter->View.Get();
    if (respins > 0 && panel) {
      if (respins == 3) panel->AnimateTopBar();
    } else {
      ReplaceSymbolTOUpperLower(true);
    }
    FillLockedSYmbolInfo();
    return;
  }
  if (!MagicScatterStarted) {
    // WriteCoin may already have saved this grid while the spin was prepared; the call then just
    // turns the remaining coins to their locked form.
    if (writesStrips) ChangeReelSet();
    SetGridForFeature();
  }
  if (NTWinPresentaionView* panel = _winPresenter->View.Get()) {
    panel->ClearTopBar();
    if (respins > 0) {
      panel->SetTopBarMsg(std::to_string(respins));
      if (respins == 3) panel->AnimateTopBar();
    } else {
      panel->SetTopBarCustomMsg("FEATURE COMPLETED");
      panel->AnimateTopBar();
    }
  }
  FillLockedSYmbolInfo();
}

// Sorts the result's coins into those that are new, which are marked and get an overlay, and those
// locked before, which go to Refresh. The overlays are added after the loop, once the strips are
// up to date.
void MagicScatterView::FillLockedSYmbolInfo() {
  _CurrentLockedSymbolList.clear();
  const Core::Value& values = Values();
  const std::vector<LockedSymbolInfo> upgrades = ReadLockedSymbols(values["upgradeSymbols"]);
  // The spin that starts the round names its coins by the reels' rows.
  const std::int32_t shift = _spinDataProvider->GameState() == kRespins ? 0 : baseRowOffset;
  // With baseRowOffset 1, a coin that the starting spin names in reel row 2 belongs to board row
  // 3. During the respins the rows are already the board's.
  for (LockedSymbolInfo info : ReadLockedSymbols(values["lockedSymbols"])) {
    info.y += shift;
    // Mark needs a cell inside the board, so a stray coin is logged and left out before it is
    // reached.
    if (!InGrid(info.x, info.y)) {
      Log::ERROR("A locked coin outside the grid: {0}, {1}", info.x, info.y);
      continue;
    }
    for (const LockedSymbolInfo& upgrade : upgrades) {
      if (upgrade.x == info.x && upgrade.y == info.y) info.Upgrade();
    }
    // A cell named twice in one result also comes here the second time. Its overlay does not exist
    // yet, so Refresh finds nothing and the first entry stands.
    if (Mark(info.x, info.y) == 1) {
      Refresh(info);
      continue;
    }
    Mark(info.x, info.y) = 1;
    _CurrentLockedSymbolList.push_back(info);
    // A coin that locks stands on its strip in its locked form.
    if (writesStrips) WriteCoin(info.x, info.y - baseRowOffset, Core::ToLower(coinSymbol));
  }
  if (featureReels) UpdateReelSymbols();
  for (const LockedSymbolInfo& info : _CurrentLockedSymbolList) {
    // The title's cell number is counted as in getVectorPos, along the rows from firstRow.
    if (featureReels && _title) _title->LockFeatureCell(info.x + 5 * (info.y - firstRow));
    AddOverlay(info);
  }
}

// A locked coin that an upgrade has reached since it locked takes its upgraded face and prize.
void MagicScatterView::Refresh(const LockedSymbolInfo& info) {
  const auto found = std::ranges::find_if(WinningSymbolList, [&](const auto& coin) {
    return coin && coin->X() == info.x && coin->Y() == info.y;
  });
  if (found == WinningSymbolList.end()) return;
  // The overlay is replaced when the coin is newly upgraded or its value has changed; a coin that
  // already has its upgraded face and the same value is left alone.
  const bool upgraded = info.isUpgraded && !(*found)->IsUpgraded();
  if (!upgraded && (*found)->PrizeValue() == CoinValue(info)) return;
  Engine::Node& old = (*found)->GetNode();
  // The pool is chosen by what the coin was, not by what it becomes, because the old overlay must
  // go back to the pool that TakeOverlay drew it from.
  NTObjectPooler* pool =
      (*found)->IsUpgraded() && upgradeObjectPooler ? upgradeObjectPooler.Get() : ObjectPooler.Get();
  // Both lists let go of the old overlay before it is recycled or destroyed. The node's reference
  // was taken earlier because erasing the coin ends the iterator.
  std::erase_if(overlays, [&](const auto& node) { return node.Get() == &old; });
  WinningSymbolList.erase(found);
  if (pool) {
    pool->Recollect(old);
  } else {
    old.Destroy();
  }
  // AddOverlay counts the replacement again, so the number of coins collected stays the same.
  --collectionCOunter;
  AddOverlay(info);
}

// A jackpot coin is worth the jackpot's present amount, which is 0 while the bet is too low for
// it. Without a jackpot service the prize in the result is used.
std::int64_t MagicScatterView::CoinValue(const LockedSymbolInfo& info) const {
  if (info.jp != "NONE" && _jackpots) return _jackpots->GetJackPotAmount(info.jp);
  return info.prize;
}

// Pools come before templates, and an upgraded coin falls back to the ordinary pool or template
// when it has none of its own. The answer is null when no source can supply an overlay.
Engine::Node* MagicScatterView::TakeOverlay(bool upgraded) {
  if (NTObjectPooler* pool =
          upgraded && upgradeObjectPooler ? upgradeObjectPooler.Get() : ObjectPooler.Get()) {
    // A pool that every coin of the round has taken grows rather than leave a coin out of the collection,
    // whose total must be the backend's payout.
    Engine::Node* pooled = pool->GetPooledObject();
    if (!pooled) pooled = pool->Grow();
    if (pooled && overlayParent) pooled->SetParent(overlayParent.Get());
    return pooled;
  }
  const Core::Own<Engine::Template>& made = upgraded && upgradeTemplate ? upgradeTemplate : coinTemplate;
  return made && overlayParent ? &made->Instantiate(overlayParent.Get()) : nullptr;
}

void MagicScatterView::AddOverlay(const LockedSymbolInfo& info) {
  Engine::Node* taken = TakeOverlay(info.isUpgraded);
  // A coin without an overlay is left out of the collection rather than shown on nothing.
  if (!taken) {
    Log::ERROR("The magic scatter has no coin to lock at {0}, {1}", info.x, info.y);
    return;
  }
  Engine::Node& overlay = *taken;
  // The title's lock position is set with SetPosition, while the computed cell position is local
  // to the overlay's parent.
  if (const std::optional<Engine::Vec3> place = getVectorPos(info.x, info.y)) {
    overlay.SetPosition(*place);
  } else {
    overlay.SetLocalPosition(CellPosition(info.x, info.y));
  }
  // Recorded before the coin is looked for, so that HideExtraReel also clears away an overlay that
  // carries no coin component.
  overlays.emplace_back(overlay);
  ++collectionCOunter;
  if (NTWinPresentaionView* panel = _winPresenter->View.Get())
    panel->UpdateCollectionCounter(collectionCOunter);
  auto* coin = overlay.Get<NTMagicSymbolController>();
  if (!coin) return;
  // A pooled overlay may still carry an earlier coin's state, so the reset comes before any value
  // is set.
  coin->Reset();
  coin->SetXY(info.x, info.y);
  coin->SetUpgraded(info.isUpgraded);
  if (targetTransForm) coin->SetTargetPostion(targetTransForm->Position());
  const std::int64_t value = CoinValue(info);
  coin->SetPrizeValue(value);
  coin->ActivateNumberBar();
  if (info.jp != "NONE") {
    if (_jackpots) JackPotAccumaltor = Core::SaturatingAdd(JackPotAccumaltor, value);
    // A jackpot worth 0 is one that the bet does not play for, and it shows as not won.
    ShowJackpot(*coin, info.jp, value != 0);
  }
  // TrailComplete dims each coin as its trail arrives. The number it receives is the coin's index
  // in WinningSymbolList, so the list must keep its order while the collection runs.
  if (dimsCollectedCoins) coin->AnimationComplete = {this, &MagicScatterView::TrailComplete};
  WinningSymbolList.emplace_back(*coin);
}

// Writes a symbol at a row of the reels, not of the board. On a strip of 30 with stop 0, row 0
// works out as -1, which the double remainder turns into 29, the strip's last position.
void MagicScatterView::WriteCoin(std::int32_t reel, std::int32_t row, const std::string& symbol) {
  const std::vector<std::int32_t> stops = _spinDataProvider->GetReelStops();
  if (!Core::HasIndex(stops, reel) || reel >= _reelsModel->GetNumberOfReels()) return;
  const int length = _reelsModel->GetNumberOfSymbolsOnReel(reel);
  // An empty strip would make the remainder below divide by zero.
  if (length <= 0) return;
  // The reels' row 0 shows the strip at the stop less one.
  const int index = (((stops[reel] + row - 1) % length) + length) % length;
  // A grid must be saved before its first write, or ResetReelSet could not undo it. The write
  // comes second because ChangeReelSet turns every coin on the strips to lower case, which would
  // also catch a new coin landing in its unlocked form.
  if (!isReelSetSaved || !savedReelGrids.contains(_reelsModel->GetReelGridId())) ChangeReelSet();
  _reelsModel->ReplaceSymbolInReel(reel, index, symbol);
}

// The strips as they were before the round, kept once for each reel grid that the round lands on, so that its
// end can give them back; the coins on them turn to their locked form.
void MagicScatterView::ChangeReelSet() {
  const std::string locked = Core::ToLower(coinSymbol);
  const std::string grid = _reelsModel->GetReelGridId();
  // A grid that is already saved keeps its first copy; saving it again would store the round's own
  // changes as the original.
  const bool save = !savedReelGrids.contains(grid);
  if (save) reelsSetSaved.clear();
  for (int reel = 0; reel < _reelsModel->GetNumberOfReels(); ++reel) {
    std::vector<std::string>* saved = save ? &reelsSetSaved.emplace_back() : nullptr;
    for (int index = 0; index < _reelsModel->GetNumberOfSymbolsOnReel(reel); ++index) {
      const std::string symbol = _reelsModel->GetSymbolOnReel(reel, index);
      // Saved in upper case, so that a coin already in its locked form comes back unlocked.
      if (saved) saved->push_back(Core::ToUpper(symbol));
      if (symbol != locked && Core::ToLower(symbol) == locked)
        _reelsModel->ReplaceSymbolInReel(reel, index, locked);
    }
  }
  if (save) savedReelGrids.insert_or_assign(grid, reelsSetSaved);
  isReelSetSaved = true;
}

// Puts back every saved grid, not just the one now showing. A second call does nothing, since the
// flag and the copies are cleared at the end.
void MagicScatterView::ResetReelSet() {
  if (!isReelSetSaved) return;
  const std::string current = _reelsModel->GetReelGridId();
  for (const auto& [grid, strips] : savedReelGrids) {
    // Symbols are read and written on the selected grid, so each saved grid is selected for its
    // turn and the current one is selected again afterwards.
    if (grid != current) _reelsModel->SetReelGridId(grid);
    for (int reel = 0; reel < std::min(Core::Count(strips), _reelsModel->GetNumberOfReels()); ++reel) {
      const std::vector<std::string>& saved = strips[reel];
      for (int index = 0; index < std::min(Core::Count(saved), _reelsModel->GetNumberOfSymbolsOnReel(reel));
           ++index) {
        if (_reelsModel->GetSymbolOnReel(reel, index) != saved[index])
          _reelsModel->ReplaceSymbolInReel(reel, index, saved[index]);
      }
    }
    if (grid != current) _reelsModel->SetReelGridId(current);
  }
  savedReelGrids.clear();
  reelsSetSaved.clear();
  isReelSetSaved = false;
}

// Before the reels stop on a feature result: the coins that are new land on the reels.
void MagicScatterView::DoReelCalculation() {
  for (auto& list : msreelBasedLSArray) list.clear();
  if (featureReels) {
    _spinResultLockedSymbols.clear();
    for (const LockedSymbolInfo& info : ReadUpgradedCoins()) {
      if (info.x < 0 || info.x >= 5) continue;
      msreelBasedLSArray[info.x].push_back(info);
      // This list is what SpinResultCoinAt searches, so it must be complete before
      // UpdateReelSymbols runs. A coin with a row outside the board matches no window cell and
      // changes nothing.
      _spinResultLockedSymbols.push_back(info);
    }
    UpdateReelSymbols();
    return;
  }
  for (const LockedSymbolInfo& info : ReadLockedSymbols(Values()["lockedSymbols"])) {
    if (info.x >= 0 && info.x < 5) msreelBasedLSArray[info.x].push_back(info);
  }
  if (!writesStrips) return;
  for (const LockedSymbolInfo& info : ReadLockedSymbols(Values()["lockedSymbols"])) {
    // A coin that locked on an earlier spin already has its place, so just the new ones are
    // written, in their unlocked form. FillLockedSYmbolInfo turns them to the locked form once
    // they lock.
    if (!InGrid(info.x, info.y) || IsLocked(info.x, info.y)) continue;
    WriteCoin(info.x, info.y - baseRowOffset, coinSymbol);
  }
}

// Fills the lists that UpdatePrize reads, so it has to run for each result before the reels ask
// for their prizes; otherwise they would show the last result's.
void MagicScatterView::UpdateSymbolPrize() {
  for (auto& list : reelBasedLSArray) list.clear();
  for (const LockedSymbolInfo& info : ReadLockedSymbols(Values()["lockedSymbols"])) {
    if (info.x >= 0 && info.x < 5) reelBasedLSArray[info.x].push_back(info);
  }
}

// The prizes of the coins that landed on a reel of the base game's window.
void MagicScatterView::UpdatePrize(std::int32_t reelIndex) {
  if (Core::HasIndex(reelBasedLSArray, reelIndex)) LabelCoins(reelBasedLSArray[reelIndex], reelIndex);
}

// The same from the coins of the last strip preparation.
void MagicScatterView::MSUpdatePrize(std::int32_t reelIndex) {
  if (Core::HasIndex(msreelBasedLSArray, reelIndex)) LabelCoins(msreelBasedLSArray[reelIndex], reelIndex);
}

void MagicScatterView::LabelCoins(const std::vector<LockedSymbolInfo>& coins, std::int32_t reelIndex) {
  const bool inFeature = _spinDataProvider->GameState() == kRespins;
  for (const LockedSymbolInfo& info : coins) {
    // The reverse of the shift in FillLockedSYmbolInfo: with baseRowOffset 1, board row 3 is reel
    // row 2.
    const std::int32_t row = inFeature ? info.y - baseRowOffset : info.y;
    Core::Ref<ITileView> tile;
    // The lookup may throw for a cell that has no tile; that coin is passed over and the others
    // still get their labels.
    try {
      tile = _visibleTilesModel->GetTileForCoord({info.x, row});
    } catch (const std::exception&) {
      continue;
    }
    // The tile may show another symbol, whose node must not be given a prize.
    if (!tile || !IsCoin(tile->SymbolId())) continue;
    auto* coin = tile->TileNode().Get<NTMagicSymbolController>();
    if (!coin) continue;
    const std::int64_t value = CoinValue(info);
    coin->SetPrizeValue(value);
    coin->ActivateNumberBar();
    if (info.jp != "NONE") ShowJackpot(*coin, info.jp, value != 0);
    // Reel 4 is the last of the five columns.
    if (attendsLastReel && reelIndex == 4) coin->PlayAttention();
  }
}

// Titles that set no completedMessage keep the panel as it is.
void MagicScatterView::AnimateTopBar() {
  NTWinPresentaionView* panel = _winPresenter->View.Get();
  if (!panel || completedMessage.empty()) return;
  panel->SetHUDText(completedMessage);
  panel->AnimateTopBar();
}

void MagicScatterView::PlayExitAnimation() {
  if (hudAnimator) hudAnimator->SetTrigger("TriggerBaseGame");
}

// The panel shows one less than the result's count: 3 reads "2", and 1 reads "LAST RESPIN" instead
// of 0. A count of 0 leaves the panel alone.
void MagicScatterView::DecrementRespin() {
  NTWinPresentaionView* panel = _winPresenter->View.Get();
  const std::int32_t respins = Respins();
  if (!panel || respins < 1) return;
  if (respins == 1) {
    panel->SetTopBarCustomMsg("LAST RESPIN");
  } else {
    panel->SetTopBarMsg(std::to_string(respins - 1));
  }
  panel->HighLightTopBar();
}

// The end of the round: the overlays go, and the base game's reels come back.
void MagicScatterView::HideExtraReel() {
  // Without a pool the overlays are destroyed here; pooled ones are kept and handed back below for
  // the next round.
  for (const auto& overlay : overlays) {
    if (overlay && !ObjectPooler) overlay->Destroy();
  }
  overlays.clear();
  if (ObjectPooler) ObjectPooler->RecollectAllinPool();
  if (upgradeObjectPooler) upgradeObjectPooler->RecollectAllinPool();
  if (featureReels) ReplaceSymbolTOUpperLower(true);
  if (featureGrid) featureGrid->SetActive(false);
  for (const auto& reel : ListOfBaseGameReel) {
    if (reel) reel->SetActive(true);
  }
  if (jackpotHUDParent) jackpotHUDParent->SetActive(true);
  if (NTWinPresentaionView* panel = _winPresenter->View.Get()) panel->ActivateThePanel(false);
  if (featureReels) ShowBaseReels();
  if (_title) _title->OnFeatureCompleted();
}

// The base game's reels come back on the strips and the stops of the spin that started the round.
void MagicScatterView::ShowBaseReels() {
  if (_title) _title->ShowFeatureReels(false);
  // An empty id or stop list means that nothing was saved for this round, and that part is left as
  // it is.
  if (!savedReelGridId.empty()) _reelsModel->SetReelGridId(savedReelGridId);
  if (!savedReelStops.empty()) _reelsModel->SetDefaultReelStops(savedReelStops);
  if (_ReelContainerView) _ReelContainerView->RegisterReels();
  // Brings back the strips that SaveReelsState stored on the round's first spin.
  _reelsModel->ResetReelsStateFromSaved();
  if (_spinScheduler && !savedReelStops.empty()) {
    _spinScheduler->ForceReelStops(savedReelStops);
    _spinScheduler->RestoreTilesModel(savedReelStops);
  }
  // Emptied so that a later call without a new set-up does not force these old stops again.
  savedReelStops.clear();
  savedReelGridId.clear();
}

// Clears the marks and nothing else: the overlays, totals and started flag stay, and the next
// result's coins all count as new.
void MagicScatterView::ResetFeature() {
  std::ranges::fill(gridMarking, 0);
}

// Makes the view ready for another round. The overlays are not touched here, as HideExtraReel
// takes them away.
void MagicScatterView::CleanUp() {
  if (NTWinPresentaionView* panel = _winPresenter->View.Get()) panel->ActivateThePanel(false);
  std::ranges::fill(gridMarking, 0);
  JackPotAccumaltor = 0;
  collectionCOunter = 0;
  // RunCollectionEffect restarts its coin index but not this total, so without the reset the next
  // round would add to the old sum.
  prizeAccumaltor = 0;
  ResetReelSet();
  WinningSymbolList.clear();
  // The next feature spin will set the round up afresh.
  MagicScatterStarted = false;
}

}  // namespace Qor::Slots::MagicScatter
