/*
 * Plays the reveal and win animations of the mirrors and reports their end through events. Each
 * operation first waits for the exit of a marked animator state, then changes the parameter that
 * starts the animation. When the animation cannot be played, the event is raised at once, so that
 * whoever waits for it still goes on. The big mirror also reads the stopped tiles, to choose its
 * animation and to hide what it covers.
 */
#include "slots/mystery/overlays.h"

#include <algorithm>
#include "slots/logging/log.h"
#include "slots/tiles/hide_bool.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::GameFeatures::Mystery {

namespace {

// Both names have to match the parameters of the authored animator; OnStart logs an error when one
// is missing.
constexpr char kBigWinTrigger[] = "TriggerWin";
constexpr char kBigMysteryState[] = "BigMysteryState";

}  // namespace

void MysteryOverlay::Describe(Core::TypeTable<MysteryOverlay>& type) {
  using Self = MysteryOverlay;
  type.Base<Component>().Field("_animator", &Self::animator);
}

void BigMirrorView::Describe(Core::TypeTable<BigMirrorView>& type) {
  using Self = BigMirrorView;
  type.Base<MysteryOverlay>()
      .Inject(&Self::Init)
      .Field("_symbolMapping", &Self::symbolMapping)
      .Field("_mysteryTileView", &Self::inner);
}

void MysteryTileView::OnStart() {
  if (animator->Behaviour<MysteryRevealCompleteMechanimEvent>() == nullptr)
    Log::ERROR("{0}'s Animator is missing <MysteryRevealCompleteMechanimEvent> MechanimEvents",
               GetNode().name);
}

void MysteryTileView::Reveal() {
  // Without the marker no exit would ever be reported, so the reveal counts as done straight away.
  if (animator->Behaviour<MysteryRevealCompleteMechanimEvent>() == nullptr) return OnRevealCompleted.Raise();
  // Registered before the state changes, so that the exit cannot be missed.
  marker.OnExit<MysteryRevealCompleteMechanimEvent>(*animator, {this, [this] { OnRevealCompleted.Raise(); }});
  // 2 starts the reveal; Idle puts the parameter back to 1.
  animator->SetInt(TileAnimationId::MYSTERY_STATE, 2);
}

void BigMirrorView::OnStart() {
  // Only logs. Reveal and ShowWin check for their markers again and complete at once without them.
  const auto require = [this](bool isThere, const std::string& what) {
    if (!isThere) Log::ERROR("{0} animator is missing {1}", GetNode().name, what);
  };
  require(animator->Behaviour<Tiles::WinCompletedMechanimEvent>(),
          Core::FullName(typeid(Tiles::WinCompletedMechanimEvent)));
  require(animator->Behaviour<MysteryRevealCompleteMechanimEvent>(),
          Core::FullName(typeid(MysteryRevealCompleteMechanimEvent)));
  require(animator->FindParameter(kBigWinTrigger), "the \"TriggerWin\" trigger parameter");
  require(animator->FindParameter(kBigMysteryState), "the \"BigMysteryState\" int parameter");
}

// The first entry for a symbol wins; a symbol without an entry gives RevealToNothing.
int BigMirrorView::SymbolIdToInt(const std::string& symbolId) const {
  const auto found = std::ranges::find(symbolMapping, symbolId, &SymbolMapping::symbol);
  return found != symbolMapping.end() ? found->mapping : RevealToNothing;
}

int BigMirrorView::StateOf(const BigSymbolBounds& bounds) const {
  // With reels 1 to 3 this looks at reel 2. If the anchor is the tile at both ends of its three
  // rows, the symbol's mapping is returned; if it fills only the first two, middle[2] is another
  // tile and the result is -1. The size is tested first because the indexing relies on it.
  const TileList middle = tiles->GetTilesOnReel(bounds.ReelMid);
  const bool coversReel = middle.size() == 3 && middle[0] == AnchorTileView && middle[2] == AnchorTileView;
  return coversReel ? SymbolIdToInt(AnchorTileView->SymbolId()) : RevealToNothing;
}

void BigMirrorView::HideArea(const BigSymbolBounds& bounds, bool hide) const {
  for (int reel = bounds.ReelMin; reel <= bounds.ReelMax; ++reel) {
    for (const Core::Ref<ITileView>& tile : tiles->GetTilesOnReel(reel)) {
      if (tile && bounds.Contains(reel, tile->Index())) Tiles::SetHideBool(*tile, hide);
    }
  }
}

void BigMirrorView::Reveal(std::optional<BigSymbolBounds> bounds) {
  if (!bounds || !AnchorTileView || animator->Behaviour<MysteryRevealCompleteMechanimEvent>() == nullptr)
    return OnRevealCompleted.Raise();
  marker.OnExit<MysteryRevealCompleteMechanimEvent>(*animator, {this, [this] { OnRevealCompleted.Raise(); }});
  const int state = StateOf(*bounds);
  // Tiles change only when the anchor stands on the middle reel. A mapped symbol hides the tiles
  // of the area, and RevealToNothing shows them again.
  if (std::ranges::count(tiles->GetTilesOnReel(bounds->ReelMid), AnchorTileView) > 0)
    HideArea(*bounds, state != RevealToNothing);
  animator->SetInt(kBigMysteryState, state);
  // Runs alongside the big animation. Completion comes from this view's own animator, not from the
  // inner mirror.
  inner->Reveal();
}

void BigMirrorView::ShowWin(std::optional<BigSymbolBounds> bounds) {
  // StateOf reads the bounds and the anchor, so it has to stay behind the tests for them.
  if (!bounds || !AnchorTileView || animator->Behaviour<Tiles::WinCompletedMechanimEvent>() == nullptr ||
      StateOf(*bounds) == RevealToNothing)
    return OnWinCompleted.Raise();
  marker.OnExit<Tiles::WinCompletedMechanimEvent>(*animator, {this, [this] { OnWinCompleted.Raise(); }});
  animator->SetTrigger(kBigWinTrigger);
}

void BigMirrorView::Idle() {
  inner->Idle();
  animator->SetInt(kBigMysteryState, MysteryReset);
}

}  // namespace Qor::Slots::GameFeatures::Mystery
