/*
 * Shows a win line as a row of symbol icons with a message. Calls to Show and Hide reach the
 * presenter, which forwards them to the view that set itself in Init. The view finds its
 * PlaceHolderContainer and builds its icon lookup in OnEnable, so that has to happen before the
 * toaster can appear; without a container only the message is shown.
 */
#include "games/willowmere/toaster.h"

#include "core/text.h"
#include "core/type_registry.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::GameFeatures::Willowmere {

namespace {

constexpr char kFreeSpins[] = "FREESPINS";

void ShowToaster(PlaceHolderContainer& container, bool shown) {
  if (container.toasterObject) container.toasterObject->SetActive(shown);
}

// Counted over runs of coordinates on one reel, in the order that the win gives them.
std::int64_t WaysOfRuns(const std::vector<GridCoord>& coords) {
  // A win that is empty or does not start on reel 0 has no ways, and Show then picks the message
  // without them.
  if (coords.empty() || coords.front().x != 0) return 0;
  std::int64_t ways = 1;
  std::int64_t run = 0;
  int reel = 0;
  for (const GridCoord& coord : coords) {
    if (coord.x != reel) {
      // A change of reel closes a run. Reels 0, 0, 1, 2, 2 give runs of 2, 1 and 2, so 4 ways.
      ways *= run;
      run = 0;
      reel = coord.x;
    }
    ++run;
  }
  // No change of reel follows the last run, so it is multiplied in here.
  return ways * run;
}

}  // namespace

void PlaceHolderContainer::Describe(Core::TypeTable<PlaceHolderContainer>& type) {
  type.Base<Engine::Component>()
      .Field("placeHolders", &PlaceHolderContainer::placeHolders)
      .Field("toasterObject", &PlaceHolderContainer::toasterObject);
}

void PlaceHolderContainer::OnCreate() {
  ShowToaster(*this, false);
  for (const Core::Ref<Engine::Image>& place : placeHolders) {
    if (place) place->GetNode().SetActive(false);
  }
}

void ToasterHighlightPresenter::Show(const WinLineVO& winLine) {
  // Without a view, a win is passed over silently; Hide does the same.
  if (view) view->Show(winLine);
}
void ToasterHighlightPresenter::Hide() {
  if (view) view->Hide();
}

void ToasterHighlightView::Describe(Core::TypeTable<ToasterHighlightView>& type) {
  using Self = ToasterHighlightView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("winMessageFormat", &Self::winMessageFormat)
      .Field("winNonWaysMessageFormat", &Self::winNonWaysMessageFormat)
      .Field("symbolSprites", &Self::symbolSprites);
}

void ToasterHighlightView::Init(Autoplay::IAutoSpinModel& autoSpinModel, ISpinDataProvider& spinDataProvider,
                                MessageDisplay::IMessageDisplayExecutor& messageDisplay,
                                IToasterHighlightPresenter& presenter) {
  autoSpins = autoSpinModel;
  spinData = spinDataProvider;
  messages = messageDisplay;
  presenter.SetView(*this);
}

void ToasterHighlightView::OnEnable() {
  Engine::Node* root = &GetNode();
  while (root->Parent() != nullptr) root = root->Parent();
  // The search starts at the root because the container may sit in another branch, and includes
  // inactive nodes because the toaster starts hidden.
  container = root->GetInChildren<PlaceHolderContainer>(Engine::Inactive::Include);
  icons.clear();
  // If a key is listed twice, the later sprite wins.
  for (const SymbolSprite& symbol : symbolSprites) icons[symbol.key] = symbol.sprite;
}

int ToasterHighlightView::ReelsOf(const WinLineVO& winLine) {
  // Reel 0 is counted in advance, so coordinates on reels 0, 0, 1, 2 give 3.
  int reels = 1;
  int previous = 0;
  for (const GridCoord& coord : winLine.WinCoordinates) {
    if (coord.x != previous) ++reels;
    previous = coord.x;
  }
  return reels;
}

std::int64_t ToasterHighlightView::WaysOf(const WinLineVO& winLine) {
  return WaysOfRuns(winLine.WinCoordinates);
}

void ToasterHighlightView::Show(const WinLineVO& winLine) {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  const bool freeSpins = result->GameState == kFreeSpins;
  // Autoplay and free spins get neither the toaster nor the message.
  if (autoSpins->IsAutoSpins() || freeSpins) return;
  if (container) {
    ShowToaster(*container, true);
    const auto found = icons.find(winLine.SymbolID);
    if (found != icons.end()) {
      const int reels = ReelsOf(winLine);
      for (int place = 0; place < Core::Count(container->placeHolders); ++place) {
        const Core::Ref<Engine::Image>& image = container->placeHolders[place];
        if (!image) continue;
        // Places beyond the win are switched off, so a three-reel win after a five-reel one leaves
        // no old icons.
        image->GetNode().SetActive(place < reels);
        if (place < reels) image->sprite = found->second;
      }
    }
  }
  const std::int64_t ways = WaysOf(winLine);
  const std::string win = Utils::FormattingTools::FormatCoins(winLine.WinValue);
  const std::string message =
      ways < 2 ? Core::Replace(winNonWaysMessageFormat, "{0}", win)
               : Core::Replace(Core::Replace(winMessageFormat, "{0}", Core::ToText(ways)), "{1}", win);
  messages->Show(message, massage_id);
}

void ToasterHighlightView::Hide() {
  // Clears under the same id that Show used. The icons keep their state, since hiding the
  // toaster's node is enough.
  messages->Clear(massage_id);
  if (container) ShowToaster(*container, false);
}

void RegisterToaster(Core::TypeRegistry& registry) {
  registry.Add<PlaceHolderContainer, ToasterHighlightView>();
}

}  // namespace Qor::Slots::GameFeatures::Willowmere
