/*
 * Passes the reels' moments on to waiting tasks, switches edge light layers on an animator, and
 * follows one symbol across the first three reels. Two components hook into the reels' spin events
 * once the scheduler announces the reels: one feeds callback chains kept by reel and event, the
 * other raises a shared stop event. The symbol tasks listen to that stop event, one reel each, and
 * hand the symbol on through a string kept beside it. The module installer empties this shared
 * state, so it has to run before the tasks of a game subscribe.
 */
#include "games/heather7s/heather7s.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::Heather7s {

namespace {

// What the reel-stop handlers and the symbol tasks of one game share.
struct FollowState {
  Core::Event<int> reelStop;
  std::string currentActiveSymbol;
};

// The state belongs to the current runtime rather than to a task or component, so every caller
// within that runtime reaches the same event and symbol.
FollowState& Follow() {
  return Core::Runtime::Current().Local<FollowState>();
}

// Inactive objects are searched too, so a hidden view is still found. The result is null when
// there is no scene or no match, and callers must check it.
template <class T>
T* FindInScene() {
  Engine::Scene* scene = Engine::Scene::TryCurrent();
  return scene == nullptr ? nullptr : scene->Find<T>(Engine::Inactive::Include);
}

}  // namespace

void Heather7sResetJackpotWinTask::Execute() {
  // The view is looked up on the first run and kept; a failed search is tried again on the next
  // run.
  if (!view) view = FindInScene<Heather7sJackpotTickerView>();
  if (view) view->ResetJackpotWin();
  Complete();
}

void Heather7sEdgeLightingHandler::Describe(Core::TypeTable<Heather7sEdgeLightingHandler>& type) {
  using Self = Heather7sEdgeLightingHandler;
  type.Base<Component>()
      .Field("animator", &Self::animator)
      .Field("layerNameBaseForLoop", &Self::layerNameBaseForLoop)
      .Method("SetLayerWeights", static_cast<void (Self::*)(EdgeLightingColor)>(&Self::SetLayerWeights));
}

void Heather7sEdgeLightingHandler::OnStart() {
  // Rebuilt from scratch, so that starting again cannot leave entries for names that no longer
  // apply.
  layers.clear();
  for (const EdgeLightingColor color :
       {EdgeLightingColor::Red, EdgeLightingColor::Yellow, EdgeLightingColor::Green}) {
    const std::string name = layerNameBaseForLoop + Core::EnumName(color);
    // -1 marks a colour without a usable layer, and the weight methods skip any negative index.
    layers[name] = animator ? animator->LayerIndex(name) : -1;
  }
  // Turns every layer that was found down to 0, so the machine starts unlit; with isLoop false the
  // colour text does not matter.
  SetLayerWeights("", false);
}

// A press of Space lights a randomly drawn colour through the same path as the tasks. Without a
// current input nothing happens.
void Heather7sEdgeLightingHandler::OnUpdate() {
  const Engine::Input* input = Engine::Input::TryCurrent();
  if (input == nullptr || !input->KeyPressed("Space")) return;
  SetLayerWeights(static_cast<EdgeLightingColor>(Core::SharedRandom().Range(0, 3)));
}

void Heather7sEdgeLightingHandler::SetLayerWeights(EdgeLightingColor edgeColor) {
  SetLayerWeights(Core::EnumName(edgeColor), true);
}

// Lights at most one layer and turns the others off. With the default base, "Red" gives
// "EdgeLightingLoops_Red", which goes to 1 while Yellow and Green go to 0. A colour that matches
// no layer, or isLoop false, leaves them all at 0. Before OnStart the map is empty and the call
// has no effect.
void Heather7sEdgeLightingHandler::SetLayerWeights(const std::string& edgeColor, bool isLoop) {
  if (!animator) return;
  const std::string lit = layerNameBaseForLoop + edgeColor;
  for (const auto& [name, index] : layers) {
    if (index >= 0) animator->SetLayerWeight(index, isLoop && name == lit ? 1.0f : 0.0f);
  }
}

// Reads 0 when the animator, the entry or the layer itself is missing, so an absent layer looks
// the same as an unlit one.
float Heather7sEdgeLightingHandler::Weight(EdgeLightingColor color) const {
  const auto found = layers.find(layerNameBaseForLoop + Core::EnumName(color));
  return animator && found != layers.end() && found->second >= 0 ? animator->LayerWeight(found->second) : 0;
}

// The colour arrives as text and is matched by layer name, so it must be spelled exactly as in the
// enum. An unknown one such as "Blue" turns every layer off.
void Heather7sSymbolBasedEdgeLightingTask::Execute() {
  if (!handler) handler = FindInScene<Heather7sEdgeLightingHandler>();
  if (handler) {
    handler->SetLayerWeights(toColor, loop);
  } else {
    // A missing handler is logged and the task still completes, so the flow is not held up by a
    // scene without edge lights.
    Plinth::QorLog::LogError("EdgeLighting Object is NULL");
  }
  Complete();
}

AnimationDrivenReelEventDispatcherPresenter::AnimationDrivenReelEventDispatcherPresenter(
    Core::Named<int, "NumberOfReels"> reels)
    : chains(static_cast<std::size_t>(std::max(reels.value, 0))) {}

Core::Event<>& AnimationDrivenReelEventDispatcherPresenter::Chain(int reelIndex,
                                                                  AnimationDrivenReelEvent event) {
  // The sign is tested before the cast, because a negative index turned unsigned would be a huge
  // number. With five reels, 0 to 4 pass and 5 throws.
  if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= chains.size())
    throw std::out_of_range("The machine has no reel " + std::to_string(reelIndex));
  // The map creates an empty chain the first time an event is asked for, so notifying a reel that
  // nobody waits on is harmless.
  return chains[static_cast<std::size_t>(reelIndex)][event];
}

void AnimationDrivenReelEventDispatcherPresenter::Subscribe(int reelIndex, AnimationDrivenReelEvent event,
                                                            const Core::Object* owner,
                                                            ReelEventCallback callback) {
  (void)owner;
  // The chain stores only the callback, which carries an owner of its own. That owner must be the
  // one later passed to Unsubscribe, or RemoveAll will not find it.
  Chain(reelIndex, event).Add(callback);
}

void AnimationDrivenReelEventDispatcherPresenter::Unsubscribe(int reelIndex, AnimationDrivenReelEvent event,
                                                              const Core::Object* owner) {
  // Drops every callback this owner has on the chain, not just the latest one.
  Chain(reelIndex, event).RemoveAll(owner);
}

void AnimationDrivenReelEventDispatcherPresenter::Notify(int reelIndex, AnimationDrivenReelEvent event) {
  Chain(reelIndex, event).Raise();
}

void AnimationDrivenReelEventDispatcher::Describe(Core::TypeTable<AnimationDrivenReelEventDispatcher>& type) {
  using Self = AnimationDrivenReelEventDispatcher;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("DispatchReelStopEvent", &Self::DispatchReelStopEvent)
      .Method("DispatchReelBounceBackEvent", &Self::DispatchReelBounceBackEvent)
      .Method("DispatchReelSlowdownEvent", &Self::DispatchReelSlowdownEvent);
}

void AnimationDrivenReelEventDispatcher::Init(IAnimationDrivenReelEventDispatcherPresenter& dispatcher,
                                              IReelsGridStateModel& model, ISpinScheduler& scheduler) {
  presenter = dispatcher;
  grid = model;
  // The reels are looked up when the scheduler announces them rather than here, and each
  // announcement runs Follow again.
  scheduler.ReelsRegistered.Add(this, &AnimationDrivenReelEventDispatcher::Follow);
}

// Walks the reels from 0 until the grid throws, which is how the end is found, as no count is
// asked for. Reels already hooked are passed over: with reels at 3 and five in the grid, 0 to 2
// are skipped, 3 and 4 are hooked, and reels becomes 5.
void AnimationDrivenReelEventDispatcher::Follow() {
  for (int reel = 0;; ++reel) {
    IReelSpinEventDispatcher* events = nullptr;
    try {
      events = &grid->GetReelSpinEvents(reel);
    } catch (const std::exception&) {
      break;
    }
    // Without this, a second announcement would hook the same reel twice and each moment would be
    // reported twice.
    if (reel < reels) continue;
    events->SpinCompleted.Add(this, [this, reel] { DispatchReelStopEvent(reel); });
    events->BounceBackStarted.Add(this, [this, reel] { DispatchReelBounceBackEvent(reel); });
    events->SlowDownStarted.Add(this, [this, reel] { DispatchReelSlowdownEvent(reel); });
    reels = reel + 1;
  }
}

void AnimationDrivenReelEventDispatcher::DispatchReelStopEvent(int reelIndex) {
  // The index has to lie within the presenter's number of reels, or the lookup of the chain
  // throws.
  presenter->Notify(reelIndex, AnimationDrivenReelEvent::STOP);
}

void AnimationDrivenReelEventDispatcher::DispatchReelBounceBackEvent(int reelIndex) {
  presenter->Notify(reelIndex, AnimationDrivenReelEvent::BOUNCE_BACK);
}

void AnimationDrivenReelEventDispatcher::DispatchReelSlowdownEvent(int reelIndex) {
  presenter->Notify(reelIndex, AnimationDrivenReelEvent::SLOWDOWN);
}

void WaitForAnimationDrivenReelEventTask::Execute() {
  // Unsubscribes before completing, so that the same moment on a later spin cannot complete the
  // task again. The callback's owner and the owner passed to Unsubscribe are both this task, which
  // the removal depends on.
  dispatcher.Subscribe(reelIndex, event, this, {this, [this] {
                                                  dispatcher.Unsubscribe(reelIndex, event, this);
                                                  Complete();
                                                }});
}

void Heather7sReelsStopHandler::Describe(Core::TypeTable<Heather7sReelsStopHandler>& type) {
  using Self = Heather7sReelsStopHandler;
  type.Base<Component>().Inject(&Self::Init).Method("OnReelStopped", &Self::OnReelStopped);
}

void Heather7sReelsStopHandler::Init(IReelsGridStateModel& model, ISpinScheduler& scheduler) {
  grid = model;
  scheduler.ReelsRegistered.Add(this, [this] {
    // Starts at the first reel not yet hooked, so repeated announcements add only new reels. The
    // exception from the grid marks the end of them.
    for (int reel = reels;; ++reel) {
      try {
        grid->GetReelSpinEvents(reel).SpinCompleted.Add(this, [this, reel] { OnReelStopped(reel); });
      } catch (const std::exception&) {
        break;
      }
      reels = reel + 1;
    }
  });
}

Core::Event<int>& Heather7sReelsStopHandler::OnReelStop() {
  return Follow().reelStop;
}

void Heather7sReelsStopHandler::OnReelStopped(int reelIndex) {
  // The listeners receive the index of the reel and pick out their own; with nobody subscribed the
  // raise is skipped.
  if (OnReelStop().Count() > 0) OnReelStop().Raise(reelIndex);
}

// Takes several symbol ids in one text: "A, B,,C" becomes A, B and C. The animation is kept as
// text so that it can be compared with the name an animator reports on completion.
Heather7sShowAnimationForSymbolOnReelTask::Heather7sShowAnimationForSymbolOnReelTask(
    int reelIndex, std::string symbolIds, TileAnimation animation, bool fireAndForget,
    IVisibleStoppedTilesModel& tiles)
    : reelIndex(reelIndex),
      symbolIds(Core::Split(symbolIds, ',', Core::EmptyParts::Drop)),
      animation(TileAnimationId::GetText(animation)),
      fireAndForget(fireAndForget),
      tiles(tiles) {
  // The parameter has the same name as the member, so this-> is needed to trim the stored list.
  for (std::string& id : this->symbolIds) id = Core::Trim(id);
}

std::string& Heather7sShowAnimationForSymbolOnReelTask::CurrentActiveSymbol() {
  return Follow().currentActiveSymbol;
}

// Subscribes once per instance: a reel that showed none of the symbols keeps its instance subscribed, and a
// second subscription would treat each stop twice. The tiles of an earlier spin that still animate are no
// longer waited for, or their release, as the reels spin again, would end the subscription just made.
void Heather7sShowAnimationForSymbolOnReelTask::Execute() {
  tileList.clear();
  tileWatch.Clear();
  if (!subscribed) {
    Heather7sReelsStopHandler::OnReelStop().Add(this,
                                                &Heather7sShowAnimationForSymbolOnReelTask::OnReelStopped);
    subscribed = true;
  }
  // The work comes later, reel by reel; a task completes once.
  completed = true;
  Complete();
}

// Execute sets the flag before any stop can arrive, so a later release of tiles does not complete
// the task a second time.
void Heather7sShowAnimationForSymbolOnReelTask::CompleteOnce() {
  if (completed) return;
  completed = true;
  Complete();
}

bool Heather7sShowAnimationForSymbolOnReelTask::Holds(const ITileView& tile) const {
  // Compares by address: two tiles showing the same symbol are still different tiles.
  return std::ranges::any_of(tileList, [&](const Core::Ref<ITileView>& held) { return held.Get() == &tile; });
}

// Runs for the task's own reel and passes the symbol along through the shared string. With "A,B"
// wanted and B on the first reel, the string becomes B, and the tasks for reels 1 and 2 look for B
// alone. If the first reel shows neither, the string stays empty and the later reels light
// nothing. This needs the first reel to stop before the others.
void Heather7sShowAnimationForSymbolOnReelTask::OnReelStopped(int reel) {
  if (reel != reelIndex) return;
  std::string& current = CurrentActiveSymbol();
  // Each spin's follow starts afresh on the first reel, so that a symbol of an earlier spin is not followed.
  if (reel == 0) current.clear();
  tileList.clear();
  tileWatch.Clear();
  // An empty string means that no symbol is being followed, so the whole list is searched;
  // otherwise only the followed one counts.
  const std::vector<std::string> wanted = current.empty() ? symbolIds : std::vector<std::string>{current};
  TileList candidates;
  for (const std::string& id : wanted) {
    for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(reel, id))
      if (tile) candidates.push_back(tile);
  }
  // Only the tiles that animate are waited for, so that the list empties once they have.
  for (const Core::Ref<ITileView>& tile : candidates) {
    if (!tile) continue;
    if (reel == 0) current = tile->SymbolId();
    if (tile->SymbolId() == current) {
      if (!fireAndForget) {
        ITileView& view = *tile;
        // The tile is listed and watched before it starts to animate, so even an ending reported
        // during the call to Animate would find it in the list.
        tileList.push_back(tile);
        view.TileAnimator().Completed.Add(&tileWatch, [this](ITileView& done, const std::string& ended) {
          if (ended == animation || Holds(done)) Release(done);
        });
        // A tile taken off before its animation ends counts as finished, so the list does not keep
        // waiting for it.
        view.OnRemove.Add(&tileWatch, [this](ITileView& removed) { Release(removed); });
        view.TileAnimator().Animate(animation);
      }
      current = tile->SymbolId();
    }
    if (fireAndForget) CompleteOnce();
    if (reel == 1 || reel == 2) {
      // Only the first reel may choose a symbol; without one, the second and third have nothing to
      // follow.
      if (current.empty()) break;
      if (reel == 2) {
        current.clear();
        break;
      }
    }
  }
}

// Strikes one tile off the list, and with the last one stops listening for reel stops. With two
// tiles held, the first release only shortens the list and the second does the rest.
void Heather7sShowAnimationForSymbolOnReelTask::Release(ITileView& tile) {
  const auto found =
      std::ranges::find_if(tileList, [&](const Core::Ref<ITileView>& held) { return held.Get() == &tile; });
  // A tile can be reported both as completed and as removed; the second report finds nothing here
  // and is ignored.
  if (found == tileList.end()) return;
  tileList.erase(found);
  if (!tileList.empty()) return;
  tileWatch.Clear();
  Heather7sReelsStopHandler::OnReelStop().Remove(this,
                                                 &Heather7sShowAnimationForSymbolOnReelTask::OnReelStopped);
  // Lets the next Execute subscribe again, now that the subscription is gone.
  subscribed = false;
  CompleteOnce();
}

void CameraPlaneDistanceAdjust::Describe(Core::TypeTable<CameraPlaneDistanceAdjust>& type) {
  type.Base<Component>().Field("_planeDistance", &CameraPlaneDistanceAdjust::planeDistance);
}

namespace {

// The title's own module, "Heather 7s": the reels' animation-driven events.
class Heather7sModuleInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<Heather7sModuleInstaller>& type) {
    type.Base<RFKConfigurationInstaller>();
  }

  void InstallBindings(Core::Container& container) override {
    // The follow of the symbol task outlives a game otherwise.
    Heather7sShowAnimationForSymbolOnReelTask::CurrentActiveSymbol().clear();
    // Tasks left subscribed from an earlier game are dropped here along with the symbol, as both
    // live in the same runtime state.
    Heather7sReelsStopHandler::OnReelStop().Clear();
    // Subscribers and the component that notifies ask for different interfaces but need the same
    // chains, so a single binding serves both.
    container.Bind<AnimationDrivenReelEventDispatcherPresenter>()
        .As<IAnimationDrivenReelEventDispatcherExecutor, IAnimationDrivenReelEventDispatcherPresenter,
            AnimationDrivenReelEventDispatcherPresenter>();
  }
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<Heather7sModuleInstaller, Heather7sAutoScrollabeJackpotWinner, Heather7sJackpotTicker,
               Heather7sJackpotTickerView, Heather7sEdgeLightingHandler, AnimationDrivenReelEventDispatcher,
               Heather7sReelsStopHandler, CameraPlaneDistanceAdjust>();
  RFKTask<Heather7sResetJackpotWinTask>(registry, "Heather7sResetJacpotWinTask");
  // The registered name differs from the class name, so searching for one does not turn up the
  // other. The parameters follow the constructor's order: the colour, then the loop flag.
  RFKTask<Heather7sSymbolBasedEdgeLightingTask>(
      registry, "Heather7sChangeEdgeLightingColor",
      {RFKParameter<std::string>("To Color"), RFKParameter<bool>("Loop")});
  RFKTask<WaitForAnimationDrivenReelEventTask>(
      registry, "Heather7sWaitForAnimationDrivenReelEvent",
      {RFKParameter<int>("ReelIndex"), RFKParameter<AnimationDrivenReelEvent>("ReelEvent")});
  // Each task serves one reel, so following a symbol across three reels takes three of them, with
  // reel indexes 0, 1 and 2. The tiles model is the constructor's last argument and is not a flow
  // parameter.
  RFKTask<Heather7sShowAnimationForSymbolOnReelTask>(
      registry, "Heather7sShowAnimationForSymbolOnReel",
      {RFKParameter<int>("Reel index"), RFKParameter<std::string>("Symbol ID"),
       RFKParameter<TileAnimation>("Tile animation"), RFKParameter<bool>("Fire and forget")});
  RFKTask<Heather7sSetAnimatedViewTriggerTask>(
      registry, "Heather7sSetAnimatedViewTrigger",
      {RFKParameter<std::string>("viewID"), RFKParameter<std::string>("Trigger")});
}

}  // namespace Qor::Slots::Heather7s
