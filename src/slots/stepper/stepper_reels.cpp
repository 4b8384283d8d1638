/*
 * Runs a stepper spin from start to stop. The presenter keeps the phase and turns scheduler calls
 * into view calls; the view turns the drums and sets the main animator's parameters. Start sets
 * the animator spinning, RequestStop turns the drums to the result and lets the animator stop, and
 * the animator's spin-complete event returns through the view to NotifySpinCompleted, which makes
 * the presenter idle again. The view must have called InitView before the presenter is used, and
 * the animator must be ready before a spin.
 */
#include "slots/stepper/stepper_reels.h"

#include <stdexcept>

#include "core/numbers.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Reels::Stepper {

using namespace MainStepperAnimatorConstants;

ReelsContainerStepperPresenter::ReelsContainerStepperPresenter(IReelsModel& reelsModel,
                                                               ISpinDataProvider& spinDataProvider)
    : reelsModel(reelsModel) {
  // The handler uses the view and keeps a reference to the provider, so the view must be set
  // before the first update and the provider must outlive the subscription.
  spinDataProvider.SpinDataUpdated.Add(
      this, [this, &spinDataProvider] { view->UpdateVisibleTiles(spinDataProvider.GetReelStops()); });
}

// Clears a noted quick stop along with the phase change, so it cannot leak into another spin.
// RequestStop sets the phase directly to avoid this.
void ReelsContainerStepperPresenter::Enter(Phase next) {
  phase = next;
  quickStopRequested = false;
}

// Meant to run once per view, since Populate appends tiles to each drum.
void ReelsContainerStepperPresenter::Init() {
  view->Populate(reelsModel.GetReelGridSet());
  view->SetReelStops(reelsModel.GetInitialReelStops(), reelsModel.GetReelGridSet());
  Enter(Phase::Idle);
}

void ReelsContainerStepperPresenter::Start() {
  // Both flags and the view's spin type are reset before Started is raised, so a choice made by a
  // listener is kept.
  precogIsDecided = false;
  anticipationIsDecided = false;
  Enter(Phase::Spinning);
  view->Spin();
  Started.Raise();
}

void ReelsContainerStepperPresenter::RequestStop(const SpinResultVO& spinResult) {
  if (!IsSpinning()) return;
  view->SetReelStops(spinResult.ReelStops, reelsModel.GetReelGridSet());
  view->Stop();
  // Delivers a quick stop asked for while the reels were still spinning without a result.
  if (quickStopRequested) view->QuickStop();
  // Not through Enter, which would clear the request that IsQuickStopRequested still reports.
  phase = Phase::Stopping;
}

// While spinning, a request is only noted for RequestStop. While stopping, it goes straight to the
// view, unless a noted one already did. When idle, it is noted but cleared by the next Start. The
// event is raised in each case.
void ReelsContainerStepperPresenter::RequestQuickStop() {
  if (phase == Phase::Stopping && !quickStopRequested) {
    view->QuickStop();
  } else {
    quickStopRequested = true;
  }
  QuickStopRequested.Raise();
}

void ReelsContainerStepperPresenter::NotifySpinCompleted() {
  // Idle comes first, so a listener of Completed sees the spin as over and can start the next.
  Enter(Phase::Idle);
  Completed.Raise();
}

void ReelsContainerStepperPresenter::SetReelsPrecog(int precogValue, bool skippable) {
  precogIsDecided = true;
  view->SetSpinType(precogValue, skippable);
}

// The first value is the spin type and the second the animator's anticipation float, which is set
// before the type that uses it.
void ReelsContainerStepperPresenter::SetReelsAnticipation(int anticipationValue, float anticipationType,
                                                          bool skippable) {
  anticipationIsDecided = true;
  view->SetReelsAnticipation(anticipationType);
  view->SetSpinType(anticipationValue, skippable);
}

void ReelsContainerStepperPresenter::ForceReelStops(const std::vector<int>&) {
  Log::ERROR("ReelsContainerStepperPresenter.ForceReelStops(int[] reelStops) reelStops) not Imlemented");
}

void ReelsContainerStepperPresenter::RestoreTilesModel(const std::vector<int>&) {
  Log::ERROR("ReelsContainerStepperPresenter.RestoreTilesModel(int[] reelStops) not Imlemented");
}

void ReelsContainerStepperPresenter::SaveCurrentTilesOnReels() {
  throw std::logic_error("SaveCurrentTilesOnReels is not implemented for stepper reels");
}

void ReelsContainerStepperPresenter::RestoreSavedCurrentTilesOnReels() {
  throw std::logic_error("RestoreSavedCurrentTilesOnReels is not implemented for stepper reels");
}

bool ReelsContainerStepperPresenter::WasQuickStopRequested() const {
  throw std::logic_error("WasQuickStopRequested is not implemented for stepper reels");
}

TileList ReelsContainerStepperPresenter::GetTilesOnReelBySymbolId(int reelIndex,
                                                                  const std::string& symbolId) const {
  // A copy, so filtering leaves the drum's own list whole; empty places are dropped too.
  TileList tiles = GetTilesOnReel(reelIndex);
  std::erase_if(tiles,
                [&](const Core::Ref<ITileView>& tile) { return !tile || tile->SymbolId() != symbolId; });
  return tiles;
}

void ReelStepperView::Describe(Core::TypeTable<ReelStepperView>& type) {
  type.Base<Engine::Component>()
      .Inject(&ReelStepperView::Init)
      .Field("symbolContainerTransform", &ReelStepperView::symbolContainerTransform)
      .Field("reelPivotTransform", &ReelStepperView::reelPivotTransform)
      .Field("tileCount", &ReelStepperView::TileCount)
      .Field("stopPosition", &ReelStepperView::StopPosition)
      .Field("rowPitch", &ReelStepperView::rowPitch);
}

void ReelStepperView::Init(Tiles::Stepper::ITileStepperViewFactory& factory) {
  tileFactory = factory;
  // Removes what the scene holds there, so that only tiles made by Populate remain.
  symbolContainerTransform->DestroyChildren();
}

// Adds one entry per strip index, in order, so a position in AllTiles is a strip index. An empty
// strip never reaches the division in GetDeltaAngle.
void ReelStepperView::Populate(const ReelSymbolsProvider& provider) {
  for (int index = 0; index < provider.Size(); ++index)
    AllTiles.emplace_back(InstantiateTile(provider.GetSymbol(index), index, GetDeltaAngle(provider.Size())));
}

// Turns the pivot by the opposite of the tile's own angle: of 20 symbols, 18 degrees apart, tile 5
// sits at -90 and the pivot goes to 90.
void ReelStepperView::SetRotation(int symbolIndex, int numberOfSymbolsOnReel) {
  reelPivotTransform->SetLocalEuler(
      {GetDeltaAngle(numberOfSymbolsOnReel) * static_cast<float>(symbolIndex), 0, 0});
}

ITileView& ReelStepperView::InstantiateTile(const std::string& symbolId, int index, float deltaAngle) {
  ITileView& tile = tileFactory->Create(symbolId, index);
  Engine::Node& node = tile.TileNode();
  node.SetParent(symbolContainerTransform.Get());
  // All tiles share the container's origin and differ only in their angle.
  node.SetLocalPosition(Engine::Vec3(0));
  node.SetLocalEuler({-static_cast<float>(index) * deltaAngle, 0, 0});
  return tile;
}

void ReelsContainerStepperView::Describe(Core::TypeTable<ReelsContainerStepperView>& type) {
  type.Base<Engine::Component>()
      .Inject(&ReelsContainerStepperView::Init)
      .Field("reels", &ReelsContainerStepperView::reels);
}

void ReelsContainerStepperView::Init(IReelsContainerStepperPresenter& containerPresenter,
                                     IMainStepperAnimatorPresenter& animatorPresenter,
                                     IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                                     ITilesGridInfoModel& gridInfo) {
  presenter = containerPresenter;
  mainAnimator = animatorPresenter;
  stoppedTiles = visibleStoppedTilesModel;
  grid = gridInfo;
  // The four references are stored first, because the calls from here on can lead straight back
  // into this view: WhenReady runs listen at once if the animator is there.
  presenter->InitView(*this);
  const auto listen = [this] {
    mainAnimator->Animator()->SpinCompleteStateEnter.Add(this, &ReelsContainerStepperView::OnSpinCompleted);
  };
  mainAnimator->WhenReady({this, listen});
}

void ReelsContainerStepperView::OnStart() {
  for (std::size_t index = 0; index < reels.size(); ++index) {
    const ReelStepperView& drum = *reels[index];
    if (drum.rowPitch <= 0) continue;
    for (int row = 0; row < drum.TileCount; ++row) {
      // The stop row lies at height 0. With StopPosition 1 and a pitch of 2, rows 0, 1 and 2 lie
      // at 2, 0 and -2.
      const float above = static_cast<float>(drum.StopPosition - row) * drum.rowPitch;
      grid->RegisterTileWorldPosition({static_cast<int>(index), row},
                                      Engine::Vec2(drum.GetNode().LocalToWorld({0, above, 0})));
    }
  }
}

// With a stop offset of 1, stop 5 puts strip indices 4, 5 and 6 in the three rows. Stop 0 gives -1
// for the top row, hence the wrap.
int ReelsContainerStepperView::CalculateTileIndex(int tileIndex, int stopIndex, int stopOffset, int count,
                                                  int totalTiles) {
  return Models::WrapStripIndex(count + tileIndex + stopIndex - stopOffset, totalTiles);
}

TileList ReelsContainerStepperView::CalculateStopTilesForReel(const ReelStepperView& reelView,
                                                              int stopIndex) {
  const int total = static_cast<int>(reelView.AllTiles.size());
  TileList rows;
  for (int row = 0; row < reelView.TileCount; ++row) {
    // The row is added before the search, so one that finds no tile stays as an empty entry and
    // later rows keep their place. The search tries each strip index at most once.
    Core::Ref<ITileView>& tile = rows.emplace_back();
    for (int skipped = 0; skipped < total && !tile; ++skipped)
      tile = Core::At(reelView.AllTiles,
                      CalculateTileIndex(row, stopIndex, reelView.StopPosition, skipped, total));
  }
  return rows;
}

void ReelsContainerStepperView::Populate(const Models::ReelGridSet& reelSymbolProviders) {
  // More strips than drums throws here, through at().
  for (std::size_t i = 0; i < reelSymbolProviders.size(); ++i) reels.at(i)->Populate(reelSymbolProviders[i]);
}

void ReelsContainerStepperView::UpdateVisibleTiles(const std::vector<int>& reelStops) {
  for (std::size_t i = 0; i < reelStops.size(); ++i)
    stoppedTiles->RegisterReelInStopPosition(static_cast<int>(i),
                                             CalculateStopTilesForReel(*reels.at(i), reelStops[i]));
}

void ReelsContainerStepperView::SetReelStops(const std::vector<int>& reelStops,
                                             const Models::ReelGridSet& reelSymbolProviders) {
  for (std::size_t i = 0; i < reelStops.size(); ++i)
    reels.at(i)->SetRotation(reelStops[i], reelSymbolProviders.at(i).Size());
}

void ReelsContainerStepperView::Spin() {
  // Lets Stop see whether a type was chosen during this spin. The animator keeps its old type
  // until SetSpinType runs, which Stop makes sure of.
  spinType = NO_SPIN_TYPE;
  // A touch in the last frame of the previous stop may have left this set.
  MachineAnimator().ResetTrigger(TRIGGER_INSTANT_STOP);
  MachineAnimator().SetBool(TRIGGER_STOP, false);
  MachineAnimator().SetBool(BOOL_SPIN, true);
}

void ReelsContainerStepperView::Stop() {
  // Set before the spin bool drops, so the animator has this spin's type when it leaves the spin.
  if (spinType == NO_SPIN_TYPE) SetSpinType(STANDARD_SPIN_TYPE, false);
  MachineAnimator().SetBool(BOOL_SPIN, false);
}

void ReelsContainerStepperView::QuickStop() {
  MachineAnimator().SetBool(TRIGGER_STOP, true);
}

void ReelsContainerStepperView::SetSpinType(int type, bool skippable) {
  // Listens for a touch from now until the spin completes. A later call that is not skippable
  // leaves an earlier recognizer in place.
  if (skippable) {
    recognizer = Core::Make<Engine::TouchRecognizer>();
    recognizer->Recognized.Add(this, &ReelsContainerStepperView::OnTouch);
    recognizer->Start();
  }
  spinType = type;
  MachineAnimator().SetInt(SPIN_TYPE, type);
}

void ReelsContainerStepperView::SetReelsAnticipation(float anticipationType) {
  MachineAnimator().SetFloat(ANTICIPATION, anticipationType);
}

void ReelsContainerStepperView::SetReelsNudge(float nudgeType) {
  MachineAnimator().SetFloat(NUDGE, nudgeType);
}

const TileList& ReelsContainerStepperView::GetTilesOnReel(int reelIndex) const {
  return Core::At(reels, reelIndex)->AllTiles;
}

// Dropping the recognizer means one touch fires the trigger once.
void ReelsContainerStepperView::OnTouch() {
  MachineAnimator().SetTrigger(TRIGGER_INSTANT_STOP);
  recognizer = nullptr;
}

void ReelsContainerStepperView::OnSpinCompleted() {
  // Dropped before the presenter is told, since a listener of Completed may start a new spin with
  // its own recognizer.
  recognizer = nullptr;
  presenter->NotifySpinCompleted();
}

// One binding serves all four interfaces. The main animator's installer comes along because the
// reels view needs its presenter.
void InstallStepperReels(Core::Container& container) {
  container.Bind<ReelsContainerStepperPresenter>()
      .As<IReelsContainerStepperPresenter, IReelsContainerStepperExecutor, ISpinScheduler,
          IReelTilesProvider>();
  container.Install<MainAnimator::Stepper::MainStepperAnimatorInstaller>();
}

}  // namespace Qor::Slots::Reels::Stepper
