/*
 * Shows each winning line as a row of symbol pictures plus a message with its win. Init stores the
 * injected services, finds the row and builds the symbol-to-sprite map, so it has to run before
 * Show. Show looks up the tiles of the line, passes each symbol to HighlightIcon, which fills one
 * place of the row, then opens the toaster and sends the message. The first symbol of a line also
 * decides between the toaster and the autoplay display, using a flag that remembers whether
 * autoplay was running.
 */
#include "games/umberline_2/toaster.h"

#include "core/text.h"
#include "core/type_registry.h"

namespace Qor::Slots::Umberline {

void PlaceHolderContainer::Describe(Core::TypeTable<PlaceHolderContainer>& type) {
  type.Base<Engine::Component>()
      .Field("placeHolders", &PlaceHolderContainer::placeHolders)
      .Field("toasterObject", &PlaceHolderContainer::toasterObject);
}

void PlaceHolderContainer::OnStart() {
  HideToaster(false);
  ResetIcon();
}

void PlaceHolderContainer::ResetIcon() {
  for (const Core::Ref<Engine::Image>& place : placeHolders) {
    if (place) place->GetNode().SetActive(false);
  }
}

void PlaceHolderContainer::SetImage(int count, const Core::Own<Engine::Sprite>& sprite) {
  // The loop covers the whole row, so a smaller count also hides places left from a larger one:
  // with 5 places and a count of 3, places 0 to 2 show the sprite and places 3 and 4 are hidden.
  for (int index = 0; index < Core::Count(placeHolders); ++index) {
    const Core::Ref<Engine::Image>& place = placeHolders[index];
    if (!place) continue;
    place->GetNode().SetActive(index < count);
    if (index < count) place->sprite = sprite;
  }
}

void PlaceHolderContainer::SetImage(const Core::Own<Engine::Sprite>& sprite, int index) {
  // A line longer than the row of places has nowhere to show its further symbols.
  if (index < 0 || index >= Core::Count(placeHolders) || !placeHolders[index]) return;
  placeHolders[index]->GetNode().SetActive(true);
  placeHolders[index]->sprite = sprite;
}

void PlaceHolderContainer::HideToaster(bool enabled) {
  if (toasterObject) toasterObject->SetActive(enabled);
}

void ToasterHighlightView::Describe(Core::TypeTable<ToasterHighlightView>& type) {
  using Self = ToasterHighlightView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("coinFormat", &Self::coinFormat)
      .Field("_iconImageNameList", &Self::_iconImageNameList)
      .Field("toasterParentObj", &Self::toasterParentObj)
      .Field("winMeterObj", &Self::winMeterObj)
      .Field("winMessageFormat", &Self::winMessageFormat)
      .Field("winNonWaysMessageFormat", &Self::winNonWaysMessageFormat)
      .Field("winText", &Self::winText);
}

void ToasterHighlightView::Init(MessageDisplay::IMessageDisplayExecutor& messageDisplayExecutor,
                                IWinDataProvider& winDataProvider,
                                WinTiersSystem::WinTiersModel& winTiersModel,
                                GameFeatures::Autoplay::IAutoSpinModel& autoSpinModel,
                                ISpinDataProvider& spinDataProvider,
                                IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                                SpinResultReceivedSignal& spinResultReceivedSignal) {
  messages = messageDisplayExecutor;
  winData = winDataProvider;
  winTiers = winTiersModel;
  autoSpins = autoSpinModel;
  spinData = spinDataProvider;
  tiles = visibleStoppedTilesModel;
  getPlaceHolderContainer();
  FillDictionaryForSymbolImage();
  // The latest result is kept because the autoplay branch of HighlightIcon prints its total win.
  spinResultReceivedSignal.Event.Add(this, [this](const SpinResultPtr& result) { spinResult = result; });
}

void ToasterHighlightView::FillDictionaryForSymbolImage() {
  // Emptied first, so that a repeated call does not take its own earlier entries for duplicates. A
  // key listed twice throws, since a symbol can have only one sprite here.
  _SymbolImagePair.clear();
  for (const SymbolSprite& symbol : _iconImageNameList) {
    if (!_SymbolImagePair.emplace(symbol.key, symbol.sprite).second)
      throw std::invalid_argument("The toaster lists the symbol " + symbol.key + " twice");
  }
}

// Searches from the top node down, inactive nodes included, and keeps what it finds. A failed
// search is repeated on the next call, and callers must handle null.
PlaceHolderContainer* ToasterHighlightView::getPlaceHolderContainer() {
  if (!_placeHolderContainer) {
    _placeHolderContainer =
        GetNode().TopNode().GetInChildren<PlaceHolderContainer>(Engine::Inactive::Include);
  }
  return _placeHolderContainer ? &*_placeHolderContainer : nullptr;
}

// An unknown symbol gives an empty sprite, which both HighlightIcon overloads treat as nothing to
// draw.
Core::Own<Engine::Sprite> ToasterHighlightView::GetImageSprite(const std::string& symbolId) const {
  const auto found = _SymbolImagePair.find(symbolId);
  return found == _SymbolImagePair.end() ? Core::Own<Engine::Sprite>() : found->second;
}

std::int64_t ToasterHighlightView::calculateWays(const WinLineVO& winLine) {
  const std::vector<GridCoord>& coords = winLine.WinCoordinates;
  if (coords.empty()) return 1;
  std::int64_t ways = 1;
  std::int64_t run = 0;
  int column = 0;
  for (const GridCoord& coord : coords) {
    // A change of reel closes the run before it, and the return closes the last one. Columns 0, 0,
    // 1, 2, 2, 2 have runs of 2, 1 and 3 and give 6 ways. The coordinates must be grouped by reel
    // and start at column 0, because the first run is counted from there.
    if (coord.x != column) {
      ways *= run;
      run = 0;
      column = coord.x;
    }
    ++run;
  }
  return ways * run;
}

void ToasterHighlightView::Show(const WinLineVO& winLine) {
  const TileList lineTiles = tiles->GetTilesForCoords(winLine.WinCoordinates);
  for (int index = 0; index < Core::Count(lineTiles); ++index) {
    // A missing tile is skipped but still uses up its index, so the symbols after it stay in their
    // own places.
    if (lineTiles[index]) HighlightIcon(lineTiles[index]->SymbolId(), index);
  }
  if (PlaceHolderContainer* container = getPlaceHolderContainer()) container->HideToaster(true);
  const std::int64_t ways = calculateWays(winLine);
  const std::string win = Utils::FormattingTools::FormatCoins(winLine.WinValue, Utils::CoinFormat::Commas);
  // Below 2 ways the plain format is used, where {0} is the win. Otherwise {0} is the number of
  // ways and {1} the win.
  const std::string message =
      ways < 2 ? Core::Replace(winNonWaysMessageFormat, "{0}", win)
               : Core::Replace(Core::Replace(winMessageFormat, "{0}", Core::ToText(ways)), "{1}", win);
  messages->Show(message, massage_id);
}

void ToasterHighlightView::Hide() {
  messages->Clear(massage_id);
  if (PlaceHolderContainer* container = getPlaceHolderContainer()) container->HideToaster(false);
}

void ToasterHighlightView::HighlightIcon(const std::string& symbolId, int index) {
  // Runs once per line, on its first symbol. During autoplay the toaster's parent is hidden and
  // the flag is set to YES. The first line after autoplay only sets the flag back to NO and leaves
  // the parent hidden; the line after that activates it again.
  if (index == 0) {
    if (autoSpins->IsAutoSpins()) {
      isAutoSpinLocalCheck = IsAutoSpinLocalCheck::YES;
      if (winText && spinResult)
        winText->text = Utils::FormattingTools::FormatCoins(spinResult->WinData.TotalWin, coinFormat);
      const WinTiersSystem::WinTiers tier = winTiers->GetTierForWin(winData->GetWinAsMultipleOfBet());
      if (winMeterObj && tier == WinTiersSystem::WinTiers::MediumWin1) winMeterObj->SetActive(true);
      if (toasterParentObj) toasterParentObj->SetActive(false);
    } else if (isAutoSpinLocalCheck == IsAutoSpinLocalCheck::YES) {
      isAutoSpinLocalCheck = IsAutoSpinLocalCheck::NO;
    } else if (toasterParentObj) {
      toasterParentObj->SetActive(true);
    }
  }
  const Core::Own<Engine::Sprite> sprite = GetImageSprite(symbolId);
  PlaceHolderContainer* container = getPlaceHolderContainer();
  if (sprite && container) container->SetImage(sprite, index);
}

void ToasterHighlightView::HighlightIcon(int count, const std::string& symbolId) {
  const Core::Own<Engine::Sprite> sprite = GetImageSprite(symbolId);
  PlaceHolderContainer* container = getPlaceHolderContainer();
  // Checked before anything is shown, so a symbol without a sprite neither opens the toaster nor
  // changes the row.
  if (!sprite || !container) return;
  container->HideToaster(true);
  container->SetImage(count, sprite);
}

void RegisterToaster(Core::TypeRegistry& registry) {
  registry.AddAs<PlaceHolderContainer>("ULPlaceHolderContainer");
  registry.AddAs<ToasterHighlightView>("ULToasterHighlightView");
}

}  // namespace Qor::Slots::Umberline
