/*
 * Covers an all-wild reel with overlays and runs lions across the screen after a win. On the wild
 * side, the task finds the reel and passes its cells to the container, whose events make the view
 * place overlays; the view reports back through the container when the scratch is over. On the
 * lion side, the count of winning cells decides who runs, updates move the runs along, and hiding
 * the last visible animal raises the completion by way of the presenter.
 */
#include "games/yarrow_plains/features.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/runtime.h"
#include "core/signal_bus.h"
#include "engine/animation/animator.h"

namespace Qor::Slots::YarrowPlains {

void YarrowPlainsExpandingWildContainerPM::ExpandWildsAtReelGridCoords(const GridCoords& coords) {
  for (const GridCoord coord : coords) ExpandWildAtPosition.Raise(coord);
  WildsExpanded.Raise();
}

// The lowest such reel wins; if reels 1 and 3 both qualify, the result is 1.
std::optional<int> FindWildReel(const SymbolGrid& grid, const std::string& wild) {
  for (std::size_t reel = 0; reel < grid.size(); ++reel) {
    if (std::ranges::all_of(grid[reel], [&](const std::string& id) { return id == wild; }))
      return static_cast<int>(reel);
  }
  return std::nullopt;
}

void YarrowPlainsExpandAllWildsTask::Wait() {
  const SymbolGrid& grid = spinData.GetReelGridSymbols();
  const std::optional<int> reel = FindWildReel(grid, wild);
  if (!reel) return Complete();
  GridCoords coords;
  // The height is taken from the first reel, so the reels must be equally high. Reel 2 with three
  // rows gives {2, 0}, {2, 1} and {2, 2}.
  const int rows = grid.empty() ? 0 : static_cast<int>(grid.front().size());
  for (int row = 0; row < rows; ++row) coords.push_back({*reel, row});
  // The container reports at once that the overlays have been placed; their scratch plays on.
  CompleteOn(container.WildsExpanded);
  // WildsExpanded is raised before this call returns, so a subscription made after it would miss
  // that report.
  container.ExpandWildsAtReelGridCoords(coords);
}

Engine::Animator* YarrowPlainsExpandingWildView::WildTileView::Animator() const {
  return WildView ? WildView->Get<Engine::Animator>() : nullptr;
}

void YarrowPlainsExpandingWildView::Describe(Core::TypeTable<YarrowPlainsExpandingWildView>& type) {
  using Self = YarrowPlainsExpandingWildView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("wildSymbolList", &Self::wildSymbolList)
      .Field("wildTileZPos", &Self::wildTileZPos)
      .Field("lionSoundId", &Self::lionSoundId)
      .Field("scratchSoundId", &Self::scratchSoundId);
}

void YarrowPlainsExpandingWildView::Init(IExpandingWildContainerPM& container, ITilesGridInfoModel& grid,
                                         Audio::IAnimationDrivenAudioPlayerController& audio,
                                         Core::SignalBus& bus) {
  pm = container;
  tiles = grid;
  audioPlayer = audio;
  container.ExpandWildAtPosition.Add(this, &YarrowPlainsExpandingWildView::Expand);
  container.ClearExpandedWilds.Add(this, &YarrowPlainsExpandingWildView::Clear);
  bus.Subscribe<WildAnimationSignal>(this, &YarrowPlainsExpandingWildView::Animate);
}

// Asked for more overlays than it has templates, or for a second at one place, it places none.
void YarrowPlainsExpandingWildView::Expand(GridCoord coord) {
  const bool isTaken =
      std::ranges::any_of(wildTilesList, [&](const auto& entry) { return entry.first == coord; });
  // index grows in step with wildTilesList, so each template serves one overlay until Clear resets
  // both. With three templates, a fourth coordinate is ignored.
  if (index >= wildSymbolList.size() || isTaken) return;
  const Engine::Vec2 at = tiles->GetTileWorldPosition(coord);
  Engine::Node& overlay = wildSymbolList[index++]->Instantiate(&GetNode());
  overlay.SetPosition({at.x, at.y, wildTileZPos});
  wildTilesList.emplace_back(coord, WildTileView{overlay});

  // Only the first overlay is scratched and heard. With three templates, the first call plays the
  // scratch, the second just places its overlay, and the third starts the wait that OnUpdate ends.
  if (wildTilesList.size() == 1) {
    firstWildTile = wildTilesList.front().second;
    if (Engine::Animator* animator = firstWildTile->Animator()) animator->SetTrigger("Scratch");
    audioPlayer->PlayOneShotClip(scratchSoundId);
    audioPlayer->PlayOneShotClip(lionSoundId);
  } else if (wildTilesList.size() == wildSymbolList.size()) {
    waitingForScratch = true;
  }
}

// The scratch ends when the first overlay's animator raises "Done".
void YarrowPlainsExpandingWildView::OnUpdate() {
  if (!waitingForScratch) return;
  const Engine::Animator* animator = firstWildTile ? firstWildTile->Animator() : nullptr;
  if (animator != nullptr && !animator->GetBool("Done")) return;
  // Reset before the call, so that each wait is reported once and a wait begun by a listener isn't
  // wiped out.
  waitingForScratch = false;
  pm->AllWildsHaveExpanded();
}

// Resetting index frees the templates for the next reel, and dropping the flag keeps OnUpdate from
// reporting overlays that are gone.
void YarrowPlainsExpandingWildView::Clear() {
  for (auto& [coord, wild] : wildTilesList) {
    if (wild.WildView) wild.WildView->Destroy();
  }
  wildTilesList.clear();
  firstWildTile.reset();
  index = 0;
  waitingForScratch = false;
}

void YarrowPlainsExpandingWildView::Animate(const WildAnimationSignal& signal) {
  if (signal.Trigger.empty()) throw std::invalid_argument("a wild animation needs a trigger");
  for (auto& [coord, wild] : wildTilesList) {
    // Absent coordinates let every overlay through, whereas a list that is present but empty
    // matches none.
    if (signal.Coordinates && std::ranges::find(*signal.Coordinates, coord) == signal.Coordinates->end())
      continue;
    if (Engine::Animator* animator = wild.Animator()) animator->SetTrigger(signal.Trigger);
  }
}

// A cell shared by several lines counts once: two "F" lines of three cells with one in common give
// 5, for which Stampede starts lion and lionessA. Without an "F" line the result is 0.
int CountLionPositions(const std::vector<WinLineVO>& lines) {
  std::vector<GridCoord> cells;
  for (const WinLineVO& line : lines) {
    if (line.SymbolID != "F") continue;
    for (const GridCoord coord : line.WinCoordinates) {
      if (std::ranges::find(cells, coord) == cells.end()) cells.push_back(coord);
    }
  }
  return static_cast<int>(cells.size());
}

void LionView::Describe(Core::TypeTable<LionView>& type) {
  type.Field("lion", &LionView::lion).Field("offset", &LionView::offset);
}

void LionStampedeView::Describe(Core::TypeTable<LionStampedeView>& type) {
  using Self = LionStampedeView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("startPoint", &Self::startPoint)
      .Field("endPoint", &Self::endPoint)
      .Field("speed", &Self::speed)
      .Field("lion", &Self::lion)
      .Field("lionessA", &Self::lionessA)
      .Field("lionessB", &Self::lionessB);
}

void LionStampedeView::Init(ILionStampedePM& presenter) {
  pm = presenter;
  presenter.StampedeRequested.Add(this, &LionStampedeView::Stampede);
}

void LionStampedeView::Stampede(int count) {
  Start(lion);
  if (count < 4) return;
  Start(lionessA);
  if (count < 6) return;
  Start(lionessB);
}

// At a constant speed, so that an animal with a longer way arrives later.
void LionStampedeView::Start(LionView& animal) {
  if (!animal.lion) return;
  const Engine::Vec3 from = startPoint->Position() + animal.offset;
  const float distance = glm::length(endPoint->Position() - from);
  animal.lion->SetPosition(from);
  animal.lion->SetActive(true);
  // An animal asked for again while running starts over; otherwise two runs would move the same
  // node.
  std::erase_if(running, [&](const Run& run) { return run.animal == &animal; });
  // A distance of 12 at speed 4 takes 3 seconds. A speed of zero or less gives 0 seconds, which
  // the next update treats as arrived.
  running.push_back({&animal, from, speed > 0 ? distance / speed : 0});
}

void LionStampedeView::OnUpdate() {
  if (running.empty()) return;
  const float delta = Core::Time().delta;
  // Arrivals are gathered first, because erasing from running inside the loop would invalidate its
  // iterators.
  std::vector<LionView*> arrived;
  for (Run& run : running) {
    run.elapsed += delta;
    const float progress = run.seconds > 0 ? std::min(run.elapsed / run.seconds, 1.0f) : 1.0f;
    run.animal->lion->SetPosition(run.from + (endPoint->Position() - run.from) * progress);
    if (progress >= 1) arrived.push_back(run.animal);
  }
  for (LionView* animal : arrived) {
    // The run is erased before Hide, so that a new run started by a listener of the completion
    // isn't erased with it.
    std::erase_if(running, [&](const Run& run) { return run.animal == animal; });
    Hide(*animal);
  }
}

void LionStampedeView::Hide(LionView& animal) {
  animal.lion->SetActive(false);
  // An animal without a node counts as hidden. When two arrive in one update, the first to be
  // hidden still sees the other active, so only the last one reports.
  const bool allHidden =
      std::ranges::none_of(std::array{&lion, &lionessA, &lionessB},
                           [](const LionView* view) { return view->lion && view->lion->ActiveSelf(); });
  if (pm && allHidden) pm->NotifyComplete();
}

}  // namespace Qor::Slots::YarrowPlains
