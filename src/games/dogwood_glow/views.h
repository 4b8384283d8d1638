/*
 * Declares three independent components: one that leads the bonus symbols through their reveal,
 * one that shows a multiplier, and one that keeps a node's drawing order in step with its height.
 * The first two are driven by events from the objects injected into them, and the last one by the
 * engine's start and update calls.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "slots/animation/ticker.h"
#include "slots/keypad/free_spins_wins.h"
#include "slots/overlays/overlays.h"
#include "slots/reels/grid_models.h"
#include "slots/revealing_scatters/views.h"

namespace Qor::Slots::DogwoodGlow {

// The bonus symbols slide to the middle of their reels, over a dark overlay, and reveal the award.
class BonusesController final : public Engine::Component {
 public:
  using Container = GameFeatures::RevealingScatter::IRevealingScatterContainerPM;
  using BonusView = GameFeatures::RevealingScatter::RevealingScatterView;

  static void Describe(Core::TypeTable<BonusesController>& type);
  void Initialize(Container& scatterContainer, BonusView::Factory& views,
                  const GameFeatures::RevealingScatter::RevealingScatterVO& settings,
                  SolidDarkOverlayView::Factory& overlays, IVisibleStoppedTilesModel& stoppedTiles,
                  Animation::ITicker& ticker);

 private:
  // A bonus goes through these in order. Arrival and the end of the reveal are reported by its
  // view, while Revealing is set when the award is requested.
  enum class BonusState { Moving, InPosition, Revealing, Revealed };

  struct BonusInfo {
    Core::Ref<BonusView> bonusView;
    // The reel that the bonus travels to, and the key by which Reveal finds it.
    int reelIndex;
    BonusState state;
  };

  void Move(Engine::Vec2 startPosition, int reelIndex);
  void Reveal(int reelIndex, GameFeatures::RevealingScatter::ScatterInfo info);
  // True when every bonus is then in that state.
  bool Reach(const BonusView& view, BonusState state);
  // Does nothing outside the hold that follows the last reveal.
  void OnTick(float seconds);

  float fadeInTime = 1;
  float fadeOutTime = 1;
  std::string tileShowParameter;
  // How long the opened awards stay before they fade, in seconds, taken from the settings.
  float holdSeconds = 0;
  Core::Ref<Container> container;
  Core::Ref<BonusView::Factory> viewFactory;
  Core::Ref<SolidDarkOverlayView::Factory> overlayFactory;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  // The bonuses of the current round; it is emptied when the hold ends.
  std::vector<BonusInfo> bonusInfos;
  // Created with the first bonus of a round and faded out with the last.
  Core::Ref<SolidDarkOverlayView> darkOverlay;
  // The rest of the hold, or empty when no hold is running. A separate empty state is needed
  // because 0 is a valid hold that ends on the next tick.
  std::optional<float> holdLeft;
};

// The multiplier of the free spins, while there is one.
class AllWinMultiplierViewTMP final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AllWinMultiplierViewTMP>& type);
  void Init(Keypad::IAllWinMultiplierPM& presenter);

 private:
  // An empty text hides the label.
  void SetText(std::string text);

  Core::Ref<Engine::Label> multiplierText;
};

// Draws what is lower on the screen on top.
class SortingOrderByYPosition final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SortingOrderByYPosition>& type);

 private:
  // The start uses the plain order, without offset or height; updates add both when there is a
  // root.
  void OnStart() override { Apply(orderInLayer); }
  void OnUpdate() override;
  void Apply(int order) const;

  Engine::SortLayer sortingLayerID = Engine::SortLayer::Default;
  Core::Ref<Engine::Node> rootTransform;
  int orderInLayer = 0;
  int orderInLayerOffset = 4;
  bool includeChildren = false;
};

}  // namespace Qor::Slots::DogwoodGlow
