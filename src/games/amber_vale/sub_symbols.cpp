/*
 * Carries the counts of a spin's reply onto badges on the tiles. The model files each reply's
 * records by reel and raises Updated when it has any; the presenter takes that as leave to look up
 * every tile the reels create by reel and row. A spin's start drops that leave and hides the old
 * badges, so the reply must be read after the start and before the tiles it describes are made.
 */
#include "games/amber_vale/sub_symbols.h"

#include "slots/tiles/tile.h"

namespace Qor::Slots::AmberVale {
namespace {

void Collect(const Core::Value& list, const char* valueKey, SubSymbolModel::ByReel& into, bool dummy) {
  for (const Core::Value& entry : list.Items()) {
    // A field that yields no integer counts as 0, so an entry without x is filed under reel 0.
    SubSymbolVO record{.x = entry["x"].TryInt32().value_or(0), .y = entry["y"].TryInt32().value_or(0)};
    (dummy ? record.dummysubsymbolvalue : record.subsymbolvalue) = entry[valueKey].TryInt32().value_or(0);
    into[record.x].push_back(record);
  }
}

}  // namespace

void SubSymbolModel::Describe(Core::TypeTable<SubSymbolModel>& type) {
  type.Inject(&SubSymbolModel::Init);
}

void SubSymbolModel::Init(ISpinDataProvider& provider) {
  spinData = provider;
  provider.SpinDataUpdated.Add(this, [this] { Read(spinData->CurrentSpinResult()->GameSpecificValues); });
}

void SubSymbolModel::ClearSubSymbols() {
  subSymbolsInCurrentSpin.clear();
  dummySubSymbolsInCurrentSpin.clear();
}

void SubSymbolModel::Read(const Core::Value& values) {
  ClearSubSymbols();
  if (values["subsymbols"].IsArray()) {
    Collect(values["subsymbols"], "subsymbolvalue", subSymbolsInCurrentSpin, false);
    // A list without a total keeps the earlier total, which ClearSubSymbols leaves alone too.
    subSymbolTotalCount = values["subsymboltotalvalue"].TryInt64().value_or(subSymbolTotalCount);
  }
  if (values["dummysubsymbols"].IsArray())
    Collect(values["dummysubsymbols"], "dummysubsymbolvalue", dummySubSymbolsInCurrentSpin, true);
  if (!subSymbolsInCurrentSpin.empty() || !dummySubSymbolsInCurrentSpin.empty()) Updated.Raise();
}

void SubSymbolTileView::Describe(Core::TypeTable<SubSymbolTileView>& type) {
  type.Base<Component>()
      .Field("countText", &SubSymbolTileView::countText)
      .Field("subSymbolParent", &SubSymbolTileView::subSymbolParent)
      .Field("dummyBG", &SubSymbolTileView::dummyBG);
}

void SubSymbolTileView::EnableSubSymbol(int count, bool isDummy) {
  if (subSymbolParent) subSymbolParent->SetActive(true);
  if (countText) countText->text = std::to_string(count);
  if (dummyBG) dummyBG->SetActive(isDummy);
}

void SubSymbolTileView::DisableSubSymbol() {
  if (subSymbolParent) subSymbolParent->SetActive(false);
  if (dummyBG) dummyBG->SetActive(false);
}

void SubSymbolPresenter::Describe(Core::TypeTable<SubSymbolPresenter>& type) {
  type.Base<Component>().Inject(&SubSymbolPresenter::Init);
}

void SubSymbolPresenter::Init(IReelsContainerPM& reels, SubSymbolModel& subSymbols,
                              IReelsGridStateModel& grid, ISpinDataProvider& provider) {
  model = subSymbols;
  gridState = grid;
  spinData = provider;
  reels.Started.Add(this, &SubSymbolPresenter::OnSpinStarted);
  // Ends the tile subscriptions, so tiles made between spins get no badge.
  reels.Completed.Add(this, [this] { duringSpin.Clear(); });
  subSymbols.Updated.Add(this, [this] { hasSubSymbolsInCurrentSpin = true; });
}

void SubSymbolPresenter::OnSpinStarted() {
  // Cleared before subscribing, so a start that follows no Completed can't leave two handlers on a
  // reel.
  duringSpin.Clear();
  for (int reel = 0; reel < kMainReels; ++reel) {
    gridState->GetReelSpinEvents(reel).OnTileCreated.Add(
        &duringSpin, [this](int index, ITileView& tile) { OnTileCreated(index, tile); });
  }
  hasSubSymbolsInCurrentSpin = false;
  for (const Core::Ref<SubSymbolTileView>& badge : std::exchange(subSymbolTiles, {})) {
    if (badge) badge->DisableSubSymbol();
  }
}

// A tile's row is its place on the strip below the reel's stop, counted from the row above it.
void SubSymbolPresenter::OnTileCreated(int reel, ITileView& tile) {
  if (!hasSubSymbolsInCurrentSpin) return;
  auto* badge = tile.TileNode().Get<SubSymbolTileView>();
  if (badge == nullptr) return;
  const std::vector<std::int32_t> stops = spinData->GetReelStops();
  // With a stop of 10, index 9 is row 0, index 10 is row 1 and index 12 is row 3. A reel without a
  // stop counts from 0.
  const int row = tile.Index() - (Core::HasIndex(stops, reel) ? stops[reel] : 0) + 1;
  const auto show = [&](const SubSymbolModel::ByReel& records, bool dummy) {
    const auto found = records.find(reel);
    if (found == records.end()) return;
    for (const SubSymbolVO& record : found->second) {
      if (record.y != row) continue;
      badge->EnableSubSymbol(dummy ? record.dummysubsymbolvalue : record.subsymbolvalue, dummy);
      subSymbolTiles.emplace_back(*badge);
    }
  };
  show(model->SubSymbolsInCurrentSpin(), false);
  // Dummies go last: on a cell in both lists the dummy count and background win.
  show(model->DummySubSymbolsInCurrentSpin(), true);
}

}  // namespace Qor::Slots::AmberVale
