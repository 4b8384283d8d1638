// Rushmoor's wilds: they grow over their reels, and in free spins stay and move one reel to the left before
// each further free spin, until they leave the reels.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "slots/wilds/expanding_wilds.h"
#include "slots/wilds/sliding_wilds.h"

namespace Qor::Slots::Rushmoor {

using GameFeatures::ExpandingWild::ExpandingWildView;
using GameFeatures::ExpandingWild::IExpandingWildContainerPM;
using GameFeatures::SlidingWild::ISlidingWildContainerPM;
using GameFeatures::SlidingWild::SlidingWildView;
using GameFeatures::SlidingWild::SlidingWildVO;

class WildContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WildContainer>& type);
  void OnPostInject(IExpandingWildContainerPM& expandingWilds, ISlidingWildContainerPM& slidingWilds,
                    const SlidingWildVO& settings, Core::Container& instantiator,
                    ExpandingWildView::Factory& expandingWildFactory);

 private:
  void OnExpandWildAtPosition(GridCoord coordinate);
  void OnWildExpanded(ExpandingWildView& view);
  void OnClearWilds();
  void OnSlideAllWildsRequested();
  void SlideAllWilds();
  bool AllExpanded() const;
  void OnWildLeavesGrid(SlidingWildView& view);
  void OnSlidingWildCompleted(SlidingWildView& view);

  Core::Ref<ExpandingWildView::Factory> expandingWildFactory;
  Core::Ref<IExpandingWildContainerPM> expandingWildContainerPM;
  Core::Ref<ISlidingWildContainerPM> slidingWildContainerPM;
  Core::Ref<Core::Container> instantiator;
  float delayBetweenSlides = 0;
  // A slide asked for while wilds are still growing waits for them.
  bool slideRequested = false;
  // In the order of their creation.
  std::vector<std::pair<Core::Ref<ExpandingWildView>, bool>> expandingWildsCompleted;
  std::set<const SlidingWildView*> slidingWildsCompletedMap;
  std::vector<Core::Ref<SlidingWildView>> slidingWildsMarkedForRemoval;
  std::vector<Core::Ref<SlidingWildView>> slidingWildsOrderedCollection;
};

}  // namespace Qor::Slots::Rushmoor
