#include "games/rushmoor/wilds.h"

#include <algorithm>

namespace Qor::Slots::Rushmoor {

void WildContainer::Describe(Core::TypeTable<WildContainer>& type) {
  type.Base<Component>().Inject(&WildContainer::OnPostInject);
}

void WildContainer::OnPostInject(IExpandingWildContainerPM& expandingWilds,
                                 ISlidingWildContainerPM& slidingWilds, const SlidingWildVO& settings,
                                 Core::Container& container, ExpandingWildView::Factory& factory) {
  expandingWildContainerPM = expandingWilds;
  slidingWildContainerPM = slidingWilds;
  delayBetweenSlides = settings.DelayBetweenSlides;
  instantiator = container;
  expandingWildFactory = factory;
  expandingWilds.ExpandWildAtPosition.Add(this, &WildContainer::OnExpandWildAtPosition);
  expandingWilds.ClearExpandedWilds.Add(this, &WildContainer::OnClearWilds);
  slidingWilds.OnSlideWildsRequested.Add(this, &WildContainer::OnSlideAllWildsRequested);
}

void WildContainer::OnExpandWildAtPosition(GridCoord coordinate) {
  ExpandingWildView& view = expandingWildFactory->Create();
  // Under this node, whose clip hides a wild as it slides off the reels.
  view.GetNode().SetParent(&GetNode(), Engine::Keep::World);
  expandingWildsCompleted.emplace_back(view, false);
  view.ExpansionCompleted.Add(this, &WildContainer::OnWildExpanded);
  view.ShowAtPosition(coordinate);
}

// A wild that has gone has nothing left to grow.
bool WildContainer::AllExpanded() const {
  return std::ranges::all_of(expandingWildsCompleted,
                             [](const auto& entry) { return !entry.first || entry.second; });
}

void WildContainer::OnWildExpanded(ExpandingWildView& view) {
  view.ExpansionCompleted.RemoveAll(this);
  for (auto& [wild, completed] : expandingWildsCompleted) {
    if (wild == &view) completed = true;
  }
  if (!AllExpanded()) return;
  expandingWildContainerPM->AllWildsHaveExpanded();
  if (std::exchange(slideRequested, false)) SlideAllWilds();
}

void WildContainer::OnClearWilds() {
  slideRequested = false;
  for (const auto& [wild, completed] : std::exchange(expandingWildsCompleted, {})) wild->Destroy(true);
  slidingWildsMarkedForRemoval.clear();
  slidingWildsCompletedMap.clear();
  // The sliding wilds that are left have each completed a slide.
  for (const Core::Ref<SlidingWildView>& wild : std::exchange(slidingWildsOrderedCollection, {}))
    wild->GetNode().Destroy();
  expandingWildContainerPM->UpdateReelsCurrentlyOccupied({});
}

// A free spin's wilds grow over their reels only after its win presentation has begun, which may end at once;
// a wild taken to slide before it has grown would slide unseen and off its place, so the slide waits until
// all have grown.
void WildContainer::OnSlideAllWildsRequested() {
  slideRequested = !AllExpanded();
  if (!slideRequested) SlideAllWilds();
}

void WildContainer::SlideAllWilds() {
  for (const auto& [expanded, completed] : std::exchange(expandingWildsCompleted, {})) {
    expanded->GetNode().name = "SlidingWisp";
    auto& wild = expanded->GetNode().AddInjected<SlidingWildView>(*instantiator);
    wild.Initialise(expanded->ReelIndex());
    wild.OnWildLeavesGrid.Add(this, &WildContainer::OnWildLeavesGrid);
    expanded->DestroyComponent();
    slidingWildsOrderedCollection.emplace_back(wild);
  }
  std::ranges::sort(slidingWildsOrderedCollection, {},
                    [](const Core::Ref<SlidingWildView>& wild) { return wild->GetNode().Position().x; });
  // A round counts only the slides that it starts: the wilds that slid on an earlier free spin have not
  // completed this one.
  slidingWildsCompletedMap.clear();
  if (slidingWildsOrderedCollection.empty()) return slidingWildContainerPM->NotifyAllSlidesComplete();
  for (std::size_t i = 0; i < slidingWildsOrderedCollection.size(); ++i) {
    SlidingWildView& wild = *slidingWildsOrderedCollection[i];
    wild.OnSlideComplete.Add(this, &WildContainer::OnSlidingWildCompleted);
    wild.SlideWild(delayBetweenSlides * static_cast<float>(i));
  }
}

void WildContainer::OnWildLeavesGrid(SlidingWildView& view) {
  view.OnWildLeavesGrid.RemoveAll(this);
  slidingWildsMarkedForRemoval.emplace_back(view);
}

void WildContainer::OnSlidingWildCompleted(SlidingWildView& view) {
  view.OnSlideComplete.RemoveAll(this);
  slidingWildsCompletedMap.insert(&view);
  const bool allDone = std::ranges::all_of(slidingWildsOrderedCollection, [this](const auto& wild) {
    return slidingWildsCompletedMap.contains(wild.Get());
  });
  if (!allDone) return;
  for (const Core::Ref<SlidingWildView>& wild : std::exchange(slidingWildsMarkedForRemoval, {})) {
    slidingWildsCompletedMap.erase(wild.Get());
    std::erase(slidingWildsOrderedCollection, wild);
    wild->GetNode().Destroy();
  }
  std::vector<int> occupied;
  for (const Core::Ref<SlidingWildView>& wild : slidingWildsOrderedCollection)
    occupied.push_back(wild->CurrentReelIndex());
  // The occupied reels are told first, since the next free spin's request goes out inside the notice.
  expandingWildContainerPM->UpdateReelsCurrentlyOccupied(std::move(occupied));
  slidingWildContainerPM->NotifyAllSlidesComplete();
}

}  // namespace Qor::Slots::Rushmoor
