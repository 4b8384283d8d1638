/*
 * Runs the bonus reveal, shows the win multiplier and orders sprites by height. For the reveal,
 * Move creates a travelling bonus for each request, and the container is told when all have
 * arrived. Reveal then opens them one by one, and the last to open starts a hold that OnTick
 * counts down before everything fades out and the round is reported complete. The list of bonuses
 * carries this state, and its being empty marks the start of a new round.
 */
#include "games/dogwood_glow/views.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "games/dogwood_glow/expanding_wilds.h"
#include "slots/utils/scene_helpers.h"

namespace Qor::Slots::DogwoodGlow {

void BonusesController::Describe(Core::TypeTable<BonusesController>& type) {
  using Self = BonusesController;
  type.Base<Component>()
      .Inject(&Self::Initialize)
      .Field("fadeInTime", &Self::fadeInTime)
      .Field("fadeOutTime", &Self::fadeOutTime)
      .Field("tileShowParameter", &Self::tileShowParameter);
}

void BonusesController::Initialize(Container& scatterContainer, BonusView::Factory& views,
                                   const GameFeatures::RevealingScatter::RevealingScatterVO& settings,
                                   SolidDarkOverlayView::Factory& overlays,
                                   IVisibleStoppedTilesModel& stoppedTiles, Animation::ITicker& ticker) {
  container = scatterContainer;
  viewFactory = views;
  holdSeconds = settings.TimeToWaitToDispose;
  overlayFactory = overlays;
  tiles = stoppedTiles;
  container->MoveScatterFromPosition.Add(this, &BonusesController::Move);
  container->RevealScatter.Add(this, &BonusesController::Reveal);
  ticker.SecondsTicked.Add(this, &BonusesController::OnTick);
}

void BonusesController::Move(Engine::Vec2 startPosition, int reelIndex) {
  // The first bonus of a round brings the overlay, and the later ones share it.
  if (bonusInfos.empty()) {
    // The overlay destroys itself when it has faded out.
    darkOverlay = overlayFactory->Create();
    darkOverlay->FadeIn(fadeInTime);
  }
  BonusView& view = viewFactory->Create();
  // Entered in the list and subscribed to before ShowAtPosition, so that an arrival reported at
  // once still finds its entry.
  bonusInfos.push_back({view, reelIndex, BonusState::Moving});
  view.ScatterInPosition.Add(this, [this](const BonusView& arrived) {
    if (Reach(arrived, BonusState::InPosition)) container->ScattersInPosition();
  });
  view.ScatterRevealed.Add(this, [this](const BonusView& revealed) {
    // Starts the countdown in OnTick once the last bonus is open.
    if (Reach(revealed, BonusState::Revealed)) holdLeft = holdSeconds;
  });
  view.ShowAtPosition(startPosition, reelIndex);

  // The index names the reel that the bonus travels to, which need not be the one it landed on.
  constexpr float kSamePlace = 1e-5f;
  for (int reel = 0; reel < tiles->GetNumReels(); ++reel) {
    for (const Core::Ref<ITileView>& tile : tiles->GetTilesOnReel(reel)) {
      const Engine::Vec2 gap = tile->GlobalPosition() - startPosition;
      // Hides the tile that the bonus starts from, so that the symbol is not seen twice. It is
      // found by position, within a tiny tolerance for rounding.
      if (std::hypot(gap.x, gap.y) < kSamePlace) ShowTileSymbol(*tile, tileShowParameter, false);
    }
  }
}

void BonusesController::Reveal(int reelIndex, GameFeatures::RevealingScatter::ScatterInfo info) {
  // Finds the bonus by its target reel and takes the first match, so two bonuses in one round
  // should not share a target. An unknown reel is ignored.
  const auto bonus = std::ranges::find(bonusInfos, reelIndex, &BonusInfo::reelIndex);
  if (bonus == bonusInfos.end()) return;
  bonus->state = BonusState::Revealing;
  bonus->bonusView->RevealAward(info.AwardAmount, info.AwardType);
}

bool BonusesController::Reach(const BonusView& view, BonusState state) {
  for (BonusInfo& bonus : bonusInfos) {
    if (bonus.bonusView == &view) bonus.state = state;
  }
  // With two bonuses, the first arrival gives InPosition and Moving, so the answer is false; the
  // second makes both InPosition and the answer true.
  return std::ranges::all_of(bonusInfos, [state](const BonusInfo& bonus) { return bonus.state == state; });
}

void BonusesController::OnTick(float seconds) {
  if (!holdLeft) return;
  *holdLeft -= seconds;
  // The hold ends on the tick that reaches 0 or passes it: from 1.5 with ticks of 0.5, that is the
  // third.
  if (*holdLeft > 0) return;
  // Cleared first, so that the ending runs once and later ticks return early.
  holdLeft.reset();
  for (const BonusInfo& bonus : std::exchange(bonusInfos, {})) bonus.bonusView->FadeOut();
  container->ScattersCompleted();
  darkOverlay->FadeOut(fadeOutTime);
}

void AllWinMultiplierViewTMP::Describe(Core::TypeTable<AllWinMultiplierViewTMP>& type) {
  using Self = AllWinMultiplierViewTMP;
  type.Base<Component>().Inject(&Self::Init).Field("multiplierText", &Self::multiplierText);
}

void AllWinMultiplierViewTMP::Init(Keypad::IAllWinMultiplierPM& presenter) {
  // A value of 3 is shown as "3x".
  presenter.ShowMultiplier.Add(this, [this](int value) { SetText(Core::Format("{0}x", value)); });
  presenter.HideMultiplier.Add(this, [this] { SetText(""); });
  multiplierText->text.clear();
}

void AllWinMultiplierViewTMP::SetText(std::string text) {
  // The emptiness has to be read before the text is moved away. An empty text also switches the
  // label's node off.
  multiplierText->GetNode().SetActive(!text.empty());
  multiplierText->text = std::move(text);
}

void SortingOrderByYPosition::Describe(Core::TypeTable<SortingOrderByYPosition>& type) {
  using Self = SortingOrderByYPosition;
  type.Base<Component>()
      .Field("sortingLayerID", &Self::sortingLayerID)
      .Field("rootTransform", &Self::rootTransform)
      .Field("orderInLayer", &Self::orderInLayer)
      .Field("orderInLayerOffset", &Self::orderInLayerOffset)
      .Field("includeChildren", &Self::includeChildren);
}

void SortingOrderByYPosition::OnUpdate() {
  // The height is rounded down and subtracted. With orderInLayer 10 and offset 4, y = 2.5 gives 12
  // and y = -1.5 gives 16, so the lower one is drawn on top. Without a root the order set at the
  // start stays.
  if (rootTransform)
    Apply(orderInLayer + orderInLayerOffset - Core::Saturate<int>(std::floor(rootTransform->Position().y)));
}

void SortingOrderByYPosition::Apply(int order) const {
  Utils::GameObjectUtils::ChangeSortingLayer(GetNode(), sortingLayerID, order, includeChildren);
}

}  // namespace Qor::Slots::DogwoodGlow
