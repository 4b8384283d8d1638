/*
 * Splits the work on wilds between a model that counts them, a presenter that chooses which to
 * expand and animates them, and a view that keeps the wilds on the screen. The presenter and the
 * view talk through the expanding container, and the presenter also reads the view directly once
 * SetView has been called. The interfaces give the game's sequence steps and the view just the
 * part of the presenter or model that they use.
 */
#pragma once

#include <string>
#include <vector>

#include "slots/reels/spin_scheduler.h"
#include "slots/wilds/expanding_wilds.h"
#include "slots/wilds/sliding_wilds.h"

// Wilds that grow over the reels of a win and, in free spins, walk off to the left.
namespace Qor::Slots::DogwoodGlow {

using GameFeatures::ExpandingWild::ExpandingWildView;
using GameFeatures::ExpandingWild::ExpandingWildVO;
using GameFeatures::ExpandingWild::IExpandingWildContainerPM;
using GameFeatures::SlidingWild::ISlidingWildContainerPM;
using GameFeatures::SlidingWild::SlidingWildView;
using GameFeatures::SlidingWild::SlidingWildVO;

class DogwoodGlowExpandingWildsView;

// Sets the bool of a tile's animator that shows its symbol.
void ShowTileSymbol(ITileView& tile, const std::string& parameter, bool isShown);

class IDogwoodGlowExpandingWildsModel {
 public:
  virtual ~IDogwoodGlowExpandingWildsModel() = default;
  // Placed since the spin's result came.
  virtual int ExpandingWildsCount() const = 0;
};

class DogwoodGlowExpandingWildsModel final : public Core::Object, public IDogwoodGlowExpandingWildsModel {
 public:
  // Listens to both sources for the whole life of the model; the spin data resets the count and
  // the container raises it.
  DogwoodGlowExpandingWildsModel(ISpinDataProvider& spinData, IExpandingWildContainerPM& container);

  int ExpandingWildsCount() const override { return count; }

 private:
  int count = 0;
};

class IDogwoodGlowExpandingWildsPresenter {
 public:
  virtual ~IDogwoodGlowExpandingWildsPresenter() = default;
  // Called by the view from its Construct, to make itself known to the presenter.
  virtual void SetView(DogwoodGlowExpandingWildsView& view) = 0;
};

class IDogwoodGlowExpandingWildsExecutor {
 public:
  virtual ~IDogwoodGlowExpandingWildsExecutor() = default;
  // Calls back when every expanded wild has next entered its marked state.
  virtual void Animate(const std::string& trigger, Core::Action<> callback) = 0;
};

class DogwoodGlowExpandingWildsPresenter final : public Core::Object,
                                                 public IDogwoodGlowExpandingWildsPresenter,
                                                 public IDogwoodGlowExpandingWildsExecutor {
 public:
  DogwoodGlowExpandingWildsPresenter(IReelsGridStateModel& gridState, IReelsModel& strips,
                                     IVisibleStoppedTilesModel& tiles, const ExpandingWildVO& settings,
                                     IExpandingWildContainerPM& container, IWinDataProvider& wins,
                                     IReelsContainerPM& reels);

  void SetView(DogwoodGlowExpandingWildsView& wildsView) override;
  void Animate(const std::string& trigger, Core::Action<> callback) override;

  // The visible wilds on reels that take part in a win.
  std::vector<GridCoord> WinningWilds() const;
  // Some wild has been shown and has not yet grown over its reel.
  bool IsExpanding() const;

 private:
  // Handles one reel of the spin, and asks for no expansion if that reel has no winning wild.
  void OnBounceBack(int reel);

  IVisibleStoppedTilesModel& tiles;
  std::string wildSymbolID;
  IExpandingWildContainerPM& container;
  IWinDataProvider& wins;
  // Empty until the view has been constructed; IsExpanding answers false in that case.
  Core::Ref<DogwoodGlowExpandingWildsView> view;
  // The animators that have been triggered and have not yet entered their marked state. They are
  // used for comparison and not owned.
  std::vector<const Engine::Animator*> animating;
  // Holds the bounce-back subscriptions from the start of the reels to their completion.
  Core::Scope spin{this};
  // Holds the subscriptions of one Animate call and is cleared by the next.
  Core::Scope pass{this};
};

class DogwoodGlowExpandingWildsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DogwoodGlowExpandingWildsView>& type);
  void Construct(IDogwoodGlowExpandingWildsPresenter& presenter,
                 IExpandingWildContainerPM& expandingContainer, ISlidingWildContainerPM& slidingContainer,
                 const ExpandingWildVO& expandingSettings, const SlidingWildVO& slidingSettings,
                 Core::Container& container, IVisibleStoppedTilesModel& stoppedTiles,
                 ExpandingWildView::Factory& wildFactory);

  // Empty once a slide has begun, since the wilds then move to the sliding list.
  const std::vector<Core::Ref<ExpandingWildView>>& ExpandingWildViews() const { return expandedWilds; }
  bool IsExpanding() const { return !stillGrowing.empty(); }

 private:
  void Expand(GridCoord coord);
  void OnExpanded(ExpandingWildView& wild);
  // Turns all expanded wilds into sliding ones and starts them together with those still on the
  // reels.
  void Slide();
  void EndSlideRound();
  void Clear();

  std::string tileShowParameter;
  std::string wildSymbolID;
  float delayBetweenSlides = 0;
  Core::Ref<IExpandingWildContainerPM> expanding;
  Core::Ref<ISlidingWildContainerPM> sliding;
  Core::Ref<Core::Container> instantiator;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<ExpandingWildView::Factory> factory;

  std::vector<Core::Ref<ExpandingWildView>> expandedWilds;
  // A subset of expandedWilds, compared by address alone. It is cleared whenever that list is
  // given up, so it holds no pointer to a removed wild.
  std::vector<const ExpandingWildView*> stillGrowing;
  // From left to right.
  std::vector<Core::Ref<SlidingWildView>> slidingWilds;
  // Slides of the current round that have not finished; the one that brings it to 0 ends the
  // round.
  std::size_t slidesLeft = 0;
};

}  // namespace Qor::Slots::DogwoodGlow
