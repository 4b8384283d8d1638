/*
 * Keeps two kinds of wild symbols over the reels in step with the spin data. For both kinds a
 * presenter reads cells from the server's result when the spin data changes, and a view registered
 * with it takes objects from a pool, places them over reel nodes and hands them back. Tasks and a
 * condition let the sequence flow drive the presenters, which show nothing until a view has
 * registered. The presenter's list says where the server put wilds, the view's list which are on
 * show, so the two can differ until the flow catches up.
 */
#include "games/larkmere/wilds.h"

#include "core/numbers.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "engine/animation/tweens.h"
#include "slots/logging/log.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;
using Logging::Log;

namespace {

// Whole numbers from the server become floats here, so later == tests on cells are exact: x 2 and
// y 1 give {2.0, 1.0}.
Engine::Vec2 CellOf(const Core::Value& value) {
  return {static_cast<float>(ReadInt(value[X_KEY])), static_cast<float>(ReadInt(value[Y_KEY]))};
}

// An animator that was not set is skipped, so the callers below need no check of their own.
void Trigger(const Core::Ref<Engine::Animator>& animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace

// Random wilds.

LMRandomWildsPresenter::LMRandomWildsPresenter(ISpinDataProvider& spinData) : spinData(spinData) {
  spinData.SpinDataUpdated.Add(this, &LMRandomWildsPresenter::OnSpinDataUpdated);
}

// The list is emptied before the result is checked, so a spin without a result leaves no cells
// from the spin before.
void LMRandomWildsPresenter::OnSpinDataUpdated() {
  currentSpinRandomWilds.clear();
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result) return;
  for (const Core::Value& cell : result->GameSpecificValues[RANDOM_WILDS_KEY].Items())
    currentSpinRandomWilds.push_back({ReadInt(cell[X_KEY]), ReadInt(cell[Y_KEY])});
}

// Asks the result itself, not the stored list: an array with no entries still counts as having
// random wilds.
bool LMRandomWildsPresenter::HasRandomWildsInCurrentSpin() const {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  return result && result->GameSpecificValues[RANDOM_WILDS_KEY].IsArray();
}

// Hands the view its own copy of the cells and starts the appear animation. The wilds themselves
// are placed later, by the view's ShowRandomWildsFX.
void LMRandomWildsPresenter::ShowRandomWilds() {
  if (HasRandomWildsInCurrentSpin() && featureView) featureView->UpdateRandomWilds(currentSpinRandomWilds);
}

// Finds a wild that is on show, so it gives null between the arrival of the spin data and the
// placing of the wilds.
LMRandomWildSymbolView* LMRandomWildsPresenter::TryGetWildAt(Engine::Vec2 cord) const {
  return featureView ? featureView->TryGetWildAt(cord) : nullptr;
}

// Answers from the server's cells, so it can be true before the wild is placed. It also stays true
// after HideActiveRandomWilds, which leaves the list alone until the next spin data.
bool LMRandomWildsPresenter::ContainsWildAt(Engine::Vec2 cord) const {
  return std::ranges::any_of(currentSpinRandomWilds, [&](const RandomWildsConfigVO& cell) {
    return static_cast<float>(cell.X) == cord.x && static_cast<float>(cell.Y) == cord.y;
  });
}

void LMRandomWildsPresenter::HideActiveRandomWilds() {
  if (featureView) featureView->HideWilds();
}

void LMRandomWildsPresenter::StopAnimationOnWilds() {
  if (featureView) featureView->StopWinAnimationOnSymbols();
}

void LMRandomWildSymbolView::Describe(Core::TypeTable<LMRandomWildSymbolView>& type) {
  type.Base<PoolableObjectView>()
      .Inject(&LMRandomWildSymbolView::InitWild)
      .Field("symbolAnimator", &LMRandomWildSymbolView::symbolAnimator);
}

void LMRandomWildSymbolView::InitWild(Reels::IReelsContainerPM& container,
                                      WinSequence::IWinSequenceModel& skip) {
  reels = container;
  sequence = skip;
}

// The stop trigger goes first, so a win that is still playing is asked to end before the next one
// starts.
void LMRandomWildSymbolView::PlayWinAnimation() {
  StopAnimation();
  Trigger(symbolAnimator, "TriggerWin");
}

void LMRandomWildSymbolView::StopAnimation() {
  Trigger(symbolAnimator, "TriggerStop");
}

void LMRandomWildSymbolView::OnSkipWinAnimation(WinSequence::Skip::SkipWinSequenceBehaviour) {
  StopAnimation();
}

// Old subscriptions are dropped first, so subscribing twice, as SetCord may after ShowRandomWilds,
// does not make the wild react twice to one signal.
void LMRandomWildSymbolView::ToggleSignalSubscription(bool subscribe) {
  subscriptions.Clear();
  if (!subscribe) return;
  if (reels) reels->Started.Add(&subscriptions, [this] { StopAnimation(); });
  if (sequence)
    sequence->SkipEvent.Add(&subscriptions, [this](auto behaviour) { OnSkipWinAnimation(behaviour); });
}

// Also subscribes the wild to the reels' start and to the skip, so it is more than a plain setter.
void LMRandomWildSymbolView::SetCord(float x, float y) {
  ToggleSignalSubscription(true);
  Cord = {x, y};
}

// The subscriptions end before the base class takes the object back; otherwise a pooled wild would
// still answer the next spin's start.
void LMRandomWildSymbolView::SendToPool() {
  ToggleSignalSubscription(false);
  GetNode().SetActive(false);
  PoolableObjectView::SendToPool();
}

void LMRandomWildsFeatureView::Describe(Core::TypeTable<LMRandomWildsFeatureView>& type) {
  using Self = LMRandomWildsFeatureView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("ShowRandomWildsFX", &Self::ShowRandomWildsFX)
      .Field("staticReels", &Self::staticReels)
      .Field("yPositions", &Self::yPositions)
      .Field("orvetAnimator", &Self::orvetAnimator)
      .Field("wildAppearDelay", &Self::wildAppearDelay);
}

// Registering here is what makes the presenter's calls reach this view.
void LMRandomWildsFeatureView::Init(IPoolManager& pools, ILMRandomWildsModel& model,
                                    Audio::IAnimationDrivenAudioPlayerController& player) {
  pool = pools;
  audio = player;
  model.RegisterView(*this);
}

// Stores the cells and triggers "Appear"; nothing is placed yet. ShowRandomWildsFX, exposed by
// name in Describe, reads the stored cells afterwards.
void LMRandomWildsFeatureView::UpdateRandomWilds(std::vector<RandomWildsConfigVO> list) {
  randomWildsInfo = std::move(list);
  Trigger(orvetAnimator, "Appear");
}

// Serves both the effects and the wilds. The cell is checked before the pool is asked, so a bad
// cell takes no object out; an empty answer from the pool gives null without a log line.
PoolableObjectView* LMRandomWildsFeatureView::Place(const char* poolId, const RandomWildsConfigVO& cell) {
  if (!Core::HasIndex(staticReels, cell.X) || !staticReels[static_cast<std::size_t>(cell.X)] ||
      !Core::HasIndex(yPositions, cell.Y)) {
    Log::WARNING("No place for a random wild at {0}, {1}", cell.X, cell.Y);
    return nullptr;
  }
  PoolableObjectView* pooled = pool->GetFromPool(poolId);
  if (pooled == nullptr) return nullptr;
  Engine::Node& node = pooled->GetNode();
  Engine::Node& reel = *staticReels[static_cast<std::size_t>(cell.X)];
  const float y = yPositions[static_cast<std::size_t>(cell.Y)];
  // The object is inactive while it is moved, so it does not show at the place of its last use.
  node.SetActive(false);
  node.SetParent(&reel);
  const Engine::Vec3 reelAt = reel.Position();
  // The world position lines x and z up with the reel. The y given here is provisional, since the
  // local position set next replaces it.
  node.SetPosition({reelAt.x, y, reelAt.z});
  const Engine::Vec3 local = node.LocalPosition();
  // The row height is local to the reel: with yPositions {3, 0, -3}, a cell with Y 2 ends at local
  // y -3 wherever the reel stands.
  node.SetLocalPosition({local.x, y, local.z});
  node.SetActive(true);
  // Effects and wilds are both kept here, so HideWilds can return the two kinds in one pass.
  poolableObjectList.emplace_back(*pooled);
  return pooled;
}

// Plays the sound, puts an appear effect on the stored cells and places the wilds once
// wildAppearDelay has passed.
void LMRandomWildsFeatureView::ShowRandomWildsFX() {
  if (audio) audio->PlayOneShotClip(WildsAddedSfxId);
  for (const RandomWildsConfigVO& cell : randomWildsInfo) Place(RANDOM_WILD_APPEAR_FX_ID, cell);
  // Drops a placement still pending from an earlier call, which would otherwise put the wilds down
  // twice.
  later.Clear();
  Core::After(wildAppearDelay, {&later, [this] { ShowRandomWilds(); }});
}

// Adds to the lists without emptying them, so HideWilds has to run between two showings or the old
// wilds stay tracked beside the new.
void LMRandomWildsFeatureView::ShowRandomWilds() {
  for (const RandomWildsConfigVO& cell : randomWildsInfo) {
    PoolableObjectView* pooled = Place(RANDOM_WILD_POOL_ID, cell);
    auto* wild = pooled ? pooled->GetNode().Get<LMRandomWildSymbolView>() : nullptr;
    // An object without the wild component is left out of the lookup list, but Place has already
    // tracked it, so it still goes back to the pool.
    if (wild == nullptr) continue;
    wild->ToggleSignalSubscription(true);
    // TryGetWildAt matches on this value, so it must be set for win animations to find the wild.
    wild->Cord = {static_cast<float>(cell.X), static_cast<float>(cell.Y)};
    randomWildSymbols.emplace_back(*wild);
  }
}

LMRandomWildSymbolView* LMRandomWildsFeatureView::TryGetWildAt(Engine::Vec2 cord) const {
  for (const Core::Ref<LMRandomWildSymbolView>& wild : randomWildSymbols) {
    if (wild && wild->Cord.x == cord.x && wild->Cord.y == cord.y) return wild.Get();
  }
  return nullptr;
}

// Takes back what Place handed out and cancels wilds that are still to come.
void LMRandomWildsFeatureView::HideWilds() {
  // Without this, a hide during the delay would be followed by wilds appearing on cleared reels.
  later.Clear();
  for (const Core::Ref<PoolableObjectView>& pooled : poolableObjectList) {
    if (!pooled) continue;
    pooled->GetNode().SetActive(false);
    pooled->SendToPool();
  }
  poolableObjectList.clear();
  // These wilds are also in the list just returned, so they are dropped here and not sent to the
  // pool a second time.
  randomWildSymbols.clear();
}

void LMRandomWildsFeatureView::StopWinAnimationOnSymbols() {
  for (const Core::Ref<LMRandomWildSymbolView>& wild : randomWildSymbols) {
    if (wild) wild->StopAnimation();
  }
}

// Wandering wilds.

LMWonderingWildsPresneter::LMWonderingWildsPresneter(ISpinDataProvider& spinData) : spinData(spinData) {
  spinData.SpinDataUpdated.Add(this, &LMWonderingWildsPresneter::OnSpinDataUpdated);
}

void LMWonderingWildsPresneter::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  // Unlike the random wilds, the list survives a result that has no such array: the old cells hold
  // until HideWilds. An empty array does clear it.
  if (!result || !result->GameSpecificValues[WONDERING_WILDS_KEY].IsArray()) return;
  wonderingWilds.clear();
  for (const Core::Value& entry : result->GameSpecificValues[WONDERING_WILDS_KEY].Items())
    wonderingWilds.push_back({ReadInt(entry[ID]), CellOf(entry[OLD]), CellOf(entry[NEW])});
}

// Keeps the server's order, which Shift depends on because it pairs cells and wilds by index.
std::vector<Engine::Vec2> LMWonderingWildsPresneter::NewCells() const {
  std::vector<Engine::Vec2> cells;
  for (const WonderingWildConfigVo& wild : wonderingWilds) cells.push_back(wild.NewCord);
  return cells;
}

LMWonderingWildSymbolView* LMWonderingWildsPresneter::TryGetWonderingWildAtCord(Engine::Vec2 cord) const {
  return featureView ? featureView->TryGetAt(cord) : nullptr;
}

// Compares with the cell the server gave for this spin, so it can be true before
// ShiftWildsToNewPosition has sent the wild there.
bool LMWonderingWildsPresneter::ContainsWildAt(Engine::Vec2 cord) const {
  return std::ranges::any_of(wonderingWilds,
                             [&](const WonderingWildConfigVo& wild) { return wild.NewCord == cord; });
}

// The wilds start on their new cells, not on the old ones, so a first shift with the same data
// moves nothing.
void LMWonderingWildsPresneter::ShowWilds() {
  if (featureView) featureView->StartFeature(NewCells());
}

void LMWonderingWildsPresneter::ShiftWildsToNewPosition() {
  if (featureView) featureView->Shift(NewCells());
}

// The list is cleared even without a view, so ContainsWildAt turns false at once.
void LMWonderingWildsPresneter::HideWilds() {
  wonderingWilds.clear();
  if (featureView) featureView->EndFeature();
}

void LMWonderingWildsPresneter::HideTrails() {
  if (featureView) featureView->HideTrails();
}

void LMWonderingWildsPresneter::StopAnimationOnWilds() {
  if (featureView) featureView->StopAnimations();
}

void LMWonderingWildSymbolView::Describe(Core::TypeTable<LMWonderingWildSymbolView>& type) {
  using Self = LMWonderingWildSymbolView;
  type.Base<PoolableObjectView>()
      .Inject(&Self::InitWild)
      .Field("symbolAnimator", &Self::symbolAnimator)
      .Field("trailGrp", &Self::trailGrp)
      .Field("moveTime", &Self::moveTime)
      .Field("delayBeforeMovement", &Self::delayBeforeMovement);
}

void LMWonderingWildSymbolView::InitWild(Reels::IReelsContainerPM& container,
                                         WinSequence::IWinSequenceModel& skip,
                                         Audio::IAnimationDrivenAudioPlayerController& player) {
  reels = container;
  sequence = skip;
  audio = player;
}

// A wild that stays where it is does not move, sound or trail.
void LMWonderingWildSymbolView::MoveToPosition(Engine::Node& parent, Engine::Vec2 newPosition,
                                               Engine::Vec2 cord) {
  // currentCord comes from StartFeature or the last move, so it tells whether the wild changes
  // cell.
  if (cord == currentCord) return;
  Trigger(symbolAnimator, "TriggerMWIntro");
  if (GetNode().Parent() != &parent) GetNode().SetParent(&parent);
  // Set before the movement starts, so TryGetAt finds the wild at its new cell during the delay
  // and the slide.
  currentCord = cord;
  if (trailGrp) trailGrp->SetActive(true);
  // A move still waiting for its delay is dropped, so the latest target wins.
  moving.Clear();
  // With the default times the slide starts 0.5 after this call and ends at 1.0. The target is
  // local to the parent reel.
  Core::After(delayBeforeMovement, {&moving, [this, newPosition] {
                                      if (audio) audio->PlayOneShotClip(MoveSfxId);
                                      Engine::Tweens::MoveLocal(GetNode(), {newPosition.x, newPosition.y, 0},
                                                                moveTime);
                                    }});
}

void LMWonderingWildSymbolView::PlayWinAnimation() {
  StopWinAnimation();
  Trigger(symbolAnimator, "TriggerWin");
}

void LMWonderingWildSymbolView::StopWinAnimation() {
  Trigger(symbolAnimator, "TriggerStop");
}

void LMWonderingWildSymbolView::HideGlow() {
  if (trailGrp) trailGrp->SetActive(false);
}

// Clearing first keeps one subscription to each signal, however often this is called with true.
void LMWonderingWildSymbolView::ToggleSignalSubscription(bool subscribe) {
  subscriptions.Clear();
  if (!subscribe) return;
  if (reels) reels->Started.Add(&subscriptions, [this] { StopWinAnimation(); });
  if (sequence) sequence->SkipEvent.Add(&subscriptions, [this](auto) { StopWinAnimation(); });
}

// Stops what could still act on the node, then gives it back, so its next user gets it without a
// trail or a movement under way.
void LMWonderingWildSymbolView::SendToPool() {
  HideGlow();
  ToggleSignalSubscription(false);
  // This cancels a move still in its delay; the tween cancel on the next line covers one already
  // sliding.
  moving.Clear();
  Engine::Tweens::Cancel(GetNode());
  GetNode().SetActive(false);
  PoolableObjectView::SendToPool();
}

void LMWonderingWildFeatureView::Describe(Core::TypeTable<LMWonderingWildFeatureView>& type) {
  using Self = LMWonderingWildFeatureView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("staticReels", &Self::staticReels)
      .Field("yPositions", &Self::yPositions);
}

void LMWonderingWildFeatureView::Init(IPoolManager& pools, ILMWonderingWildFeature& model) {
  pool = pools;
  model.RegisterView(*this);
}

// Must hold before a cell is used as an index: cast straight to std::size_t, a cell of -1 would
// become a huge number.
bool LMWonderingWildFeatureView::HasCell(Engine::Vec2 cell) const {
  return Core::HasIndex(staticReels, static_cast<std::int64_t>(cell.x)) &&
         staticReels[static_cast<std::size_t>(cell.x)] &&
         Core::HasIndex(yPositions, static_cast<std::int64_t>(cell.y));
}

void LMWonderingWildFeatureView::StartFeature(const std::vector<Engine::Vec2>& cells) {
  // While wilds are on show a second start is ignored; EndFeature empties the list and so allows
  // the next one.
  if (!wonderingWildsSymbolViews.empty()) return;
  for (const Engine::Vec2& cell : cells) {
    if (!HasCell(cell)) continue;
    PoolableObjectView* pooled = pool->GetFromPool("WonderingWild");
    if (pooled == nullptr) continue;
    Engine::Node& node = pooled->GetNode();
    Engine::Node& reel = *staticReels[static_cast<std::size_t>(cell.x)];
    node.SetParent(&reel);
    node.SetPosition({reel.Position().x, node.Position().y, node.Position().z});
    // As with the random wilds, the row height is set in the reel's local space after x has been
    // lined up in the world.
    node.SetLocalPosition(
        {node.LocalPosition().x, yPositions[static_cast<std::size_t>(cell.y)], reel.LocalPosition().z});
    node.SetActive(true);
    if (auto* view = node.Get<LMWonderingWildSymbolView>()) {
      // Records the starting cell, against which MoveToPosition later decides whether the wild
      // moves.
      view->currentCord = cell;
      view->ToggleSignalSubscription(true);
      wonderingWildsSymbolViews.emplace_back(*view);
    }
  }
}

// The i-th wild on show takes the i-th cell; wilds beyond the server's list stay where they are.
void LMWonderingWildFeatureView::Shift(const std::vector<Engine::Vec2>& cells) {
  // With 3 wilds on show and 2 cells, two wilds move; with 2 wilds and 3 cells, the third cell
  // gets none.
  const std::size_t count = std::min(cells.size(), wonderingWildsSymbolViews.size());
  for (std::size_t index = 0; index < count; ++index) {
    const Engine::Vec2 cell = cells[index];
    if (!HasCell(cell) || !wonderingWildsSymbolViews[index]) continue;
    Engine::Node& reel = *staticReels[static_cast<std::size_t>(cell.x)];
    // The wild becomes a child of the reel, so local x 0 is the reel's own centre line.
    const Engine::Vec2 target{0, yPositions[static_cast<std::size_t>(cell.y)]};
    wonderingWildsSymbolViews[index]->MoveToPosition(reel, target, cell);
  }
}

// Matches the cell a wild is heading for, since MoveToPosition updates it before the slide.
LMWonderingWildSymbolView* LMWonderingWildFeatureView::TryGetAt(Engine::Vec2 cord) const {
  for (const Core::Ref<LMWonderingWildSymbolView>& view : wonderingWildsSymbolViews) {
    if (view && view->currentCord == cord) return view.Get();
  }
  return nullptr;
}

void LMWonderingWildFeatureView::EndFeature() {
  for (const Core::Ref<LMWonderingWildSymbolView>& view : wonderingWildsSymbolViews) {
    if (view) view->SendToPool();
  }
  wonderingWildsSymbolViews.clear();
}

void LMWonderingWildFeatureView::HideTrails() {
  for (const Core::Ref<LMWonderingWildSymbolView>& view : wonderingWildsSymbolViews) {
    if (view) view->HideGlow();
  }
}

void LMWonderingWildFeatureView::StopAnimations() {
  for (const Core::Ref<LMWonderingWildSymbolView>& view : wonderingWildsSymbolViews) {
    if (view) view->StopWinAnimation();
  }
}

// The flow's steps.

namespace {

// Completes at once, without waiting for the appear animation or the delayed wilds; a flow that
// needs them in place has to wait by other means.
class LMShowRandomWildsTask final : public Sequences::AbstractTask {
 public:
  explicit LMShowRandomWildsTask(ILMRandomWildsModel& model) : model(model) {}
  void Execute() override {
    if (model.HasRandomWildsInCurrentSpin()) model.ShowRandomWilds();
    Complete();
  }

 private:
  ILMRandomWildsModel& model;
};

class LMHideRandomWildsTask final : public Sequences::AbstractTask {
 public:
  explicit LMHideRandomWildsTask(ILMRandomWildsModel& model) : model(model) {}
  void Execute() override {
    model.HideActiveRandomWilds();
    Complete();
  }

 private:
  ILMRandomWildsModel& model;
};

// Met by an empty array too, as HasRandomWildsInCurrentSpin tests for the array and not for
// entries.
class LMHasRandomWildsOnCurrentSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMHasRandomWildsOnCurrentSpinCondition(ILMRandomWildsModel& model) : model(model) {}
  bool isMet() override { return model.HasRandomWildsInCurrentSpin(); }

 private:
  ILMRandomWildsModel& model;
};

// One task for both ends of the feature: with "Intro" true the wilds are shown, with false they go
// back to the pool and the presenter forgets their cells.
class LMWonderingWildsFeatureIntroTask final : public Sequences::AbstractTask {
 public:
  LMWonderingWildsFeatureIntroTask(bool intro, ILMWonderingWildFeature& model) : intro(intro), model(model) {}
  void Execute() override {
    intro ? model.ShowWilds() : model.HideWilds();
    Complete();
  }

 private:
  bool intro;
  ILMWonderingWildFeature& model;
};

// Completes while the wilds are still in their delay or sliding, so the next step of the flow
// overlaps the movement.
class LMShiftWonderingWildTask final : public Sequences::AbstractTask {
 public:
  explicit LMShiftWonderingWildTask(ILMWonderingWildFeature& model) : model(model) {}
  void Execute() override {
    model.ShiftWildsToNewPosition();
    Complete();
  }

 private:
  ILMWonderingWildFeature& model;
};

class LMHideSymbolTrailsTask final : public Sequences::AbstractTask {
 public:
  explicit LMHideSymbolTrailsTask(ILMWonderingWildFeature& model) : model(model) {}
  void Execute() override {
    model.HideTrails();
    Complete();
  }

 private:
  ILMWonderingWildFeature& model;
};

class LMStopWinAnimationForWonderingAndRandomWildTask final : public Sequences::AbstractTask {
 public:
  LMStopWinAnimationForWonderingAndRandomWildTask(ILMWonderingWildFeature& wandering,
                                                  ILMRandomWildsModel& random)
      : wandering(wandering), random(random) {}
  void Execute() override {
    wandering.StopAnimationOnWilds();
    random.StopAnimationOnWilds();
    Complete();
  }

 private:
  ILMWonderingWildFeature& wandering;
  ILMRandomWildsModel& random;
};

}  // namespace

// Views are registered by type, steps by the name given here. The "Intro" parameter stands for the
// constructor's leading bool, before the injected model.
void RegisterWilds(Core::TypeRegistry& registry) {
  registry.Add<LMRandomWildSymbolView, LMRandomWildsFeatureView, LMWonderingWildSymbolView,
               LMWonderingWildFeatureView>();
  RFKTask<LMShowRandomWildsTask>(registry, "LMShowRandomWildsTask");
  RFKTask<LMHideRandomWildsTask>(registry, "LMHideRandomWildsTask");
  RFKCondition<LMHasRandomWildsOnCurrentSpinCondition>(registry, "LMHasRandomWildsOnCurrentSpinCondition");
  RFKTask<LMWonderingWildsFeatureIntroTask>(registry, "LMWonderingWildsFeatureIntroTask",
                                            {RFKParameter<bool>("Intro")});
  RFKTask<LMShiftWonderingWildTask>(registry, "LMShiftWonderingWildTask");
  RFKTask<LMHideSymbolTrailsTask>(registry, "LMHideSymbolTrailsTask");
  RFKTask<LMStopWinAnimationForWonderingAndRandomWildTask>(registry,
                                                           "LMStopWinAnimationForWonderingAndRandomWildTask");
}

}  // namespace Qor::Slots::Larkmere
