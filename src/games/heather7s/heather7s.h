// Heather 7s: the shared jackpot ticker under the title's names, edge lights around the machine, the reels'
// stop, bounce and slow-down moments passed on by reel and event, and a symbol that lights up from reel to
// reel as the first three reels stop.
#pragma once

#include <map>
#include <vector>

#include "games/shared/jackpot_ticker/jackpot_ticker.h"
#include "slots/animation/executors.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task.h"
#include "slots/tiles/tile_animation.h"

namespace Qor::Slots::Heather7s {

namespace Ticker = Games::Shared::JackpotTicker;

class Heather7sAutoScrollabeJackpotWinner final : public Ticker::WinnerLine {
 public:
  static void Describe(Core::TypeTable<Heather7sAutoScrollabeJackpotWinner>& type) {
    type.Base<WinnerLine>();
  }
};

class Heather7sJackpotTicker final : public Ticker::TickerDisplay {
 public:
  static void Describe(Core::TypeTable<Heather7sJackpotTicker>& type) { type.Base<TickerDisplay>(); }
};

class Heather7sJackpotTickerView final : public Ticker::TickerView {
 public:
  static void Describe(Core::TypeTable<Heather7sJackpotTickerView>& type) { type.Base<TickerView>(); }
};

// Ends a local win's display, if one is up.
class Heather7sResetJackpotWinTask final : public Sequences::AbstractTask {
 public:
  void Execute() override;

 private:
  Core::Ref<Heather7sJackpotTickerView> view;
};

CORE_ENUM(EdgeLightingColor, Red, Yellow, Green);

// One animator layer a colour of light, looping around the machine.
class Heather7sEdgeLightingHandler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Heather7sEdgeLightingHandler>& type);

  void SetLayerWeights(EdgeLightingColor edgeColor);
  void SetLayerWeights(const std::string& edgeColor, bool isLoop);
  float Weight(EdgeLightingColor color) const;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Core::Ref<Engine::Animator> animator;
  std::map<std::string, int> layers;
  std::string layerNameBaseForLoop = "EdgeLightingLoops_";
};

class Heather7sSymbolBasedEdgeLightingTask final : public Sequences::AbstractTask {
 public:
  Heather7sSymbolBasedEdgeLightingTask(std::string toColor, bool loop)
      : toColor(std::move(toColor)), loop(loop) {}
  void Execute() override;

 private:
  std::string toColor;
  bool loop;
  Core::Ref<Heather7sEdgeLightingHandler> handler;
};

CORE_ENUM(AnimationDrivenReelEvent, STOP, BOUNCE_BACK, SLOWDOWN);

using ReelEventCallback = Core::Action<>;

class IAnimationDrivenReelEventDispatcherExecutor {
 public:
  virtual ~IAnimationDrivenReelEventDispatcherExecutor() = default;
  virtual void Subscribe(int reelIndex, AnimationDrivenReelEvent event, const Core::Object* owner,
                         ReelEventCallback callback) = 0;
  virtual void Unsubscribe(int reelIndex, AnimationDrivenReelEvent event, const Core::Object* owner) = 0;
};

class IAnimationDrivenReelEventDispatcherPresenter {
 public:
  virtual ~IAnimationDrivenReelEventDispatcherPresenter() = default;
  virtual void Notify(int reelIndex, AnimationDrivenReelEvent event) = 0;
};

// A chain of callbacks for each reel and event.
class AnimationDrivenReelEventDispatcherPresenter final
    : public Core::Object,
      public IAnimationDrivenReelEventDispatcherExecutor,
      public IAnimationDrivenReelEventDispatcherPresenter {
 public:
  explicit AnimationDrivenReelEventDispatcherPresenter(Core::Named<int, "NumberOfReels"> reels);

  // A reel outside the machine is the caller's error, and throws.
  void Subscribe(int reelIndex, AnimationDrivenReelEvent event, const Core::Object* owner,
                 ReelEventCallback callback) override;
  void Unsubscribe(int reelIndex, AnimationDrivenReelEvent event, const Core::Object* owner) override;
  void Notify(int reelIndex, AnimationDrivenReelEvent event) override;

 private:
  Core::Event<>& Chain(int reelIndex, AnimationDrivenReelEvent event);

  std::vector<std::map<AnimationDrivenReelEvent, Core::Event<>>> chains;
};

// On the reels: their stop, bounce-back and slow-down moments, reported to the presenter. The reels report
// them as their motion reaches each moment, a quick stop included.
class AnimationDrivenReelEventDispatcher final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimationDrivenReelEventDispatcher>& type);
  void Init(IAnimationDrivenReelEventDispatcherPresenter& dispatcher, IReelsGridStateModel& grid,
            ISpinScheduler& scheduler);

  void DispatchReelStopEvent(int reelIndex);
  void DispatchReelBounceBackEvent(int reelIndex);
  void DispatchReelSlowdownEvent(int reelIndex);

 private:
  void Follow();

  Core::Ref<IAnimationDrivenReelEventDispatcherPresenter> presenter;
  Core::Ref<IReelsGridStateModel> grid;
  int reels = 0;
};

class WaitForAnimationDrivenReelEventTask final : public Sequences::AbstractTask {
 public:
  WaitForAnimationDrivenReelEventTask(int reelIndex, AnimationDrivenReelEvent event,
                                      IAnimationDrivenReelEventDispatcherExecutor& dispatcher)
      : reelIndex(reelIndex), event(event), dispatcher(dispatcher) {}
  void Execute() override;

 private:
  int reelIndex;
  AnimationDrivenReelEvent event;
  IAnimationDrivenReelEventDispatcherExecutor& dispatcher;
};

// Raised by each reel as it comes to rest.
class Heather7sReelsStopHandler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Heather7sReelsStopHandler>& type);
  void Init(IReelsGridStateModel& grid, ISpinScheduler& scheduler);

  void OnReelStopped(int reelIndex);
  // Shared by every handler of the game.
  static Core::Event<int>& OnReelStop();

 private:
  Core::Ref<IReelsGridStateModel> grid;
  int reels = 0;
};

// Lights the symbol that the first reel stopped on as the next reels stop on it too.
class Heather7sShowAnimationForSymbolOnReelTask final : public Sequences::AbstractTask {
 public:
  Heather7sShowAnimationForSymbolOnReelTask(int reelIndex, std::string symbolIds, TileAnimation animation,
                                            bool fireAndForget, IVisibleStoppedTilesModel& tiles);
  void Execute() override;

  // The symbol being followed; shared by every instance, and empty at the start of a game.
  static std::string& CurrentActiveSymbol();

 private:
  void OnReelStopped(int reel);
  void Release(ITileView& tile);
  bool Holds(const ITileView& tile) const;
  void CompleteOnce();

  int reelIndex;
  std::vector<std::string> symbolIds;
  std::string animation;
  bool fireAndForget;
  IVisibleStoppedTilesModel& tiles;
  TileList tileList;
  Core::Scope tileWatch{this};
  bool subscribed = false;
  bool completed = false;
};

// Keeps its view and trigger, and leaves the view alone.
class Heather7sSetAnimatedViewTriggerTask final : public Sequences::AbstractTask {
 public:
  Heather7sSetAnimatedViewTriggerTask(std::string viewId, std::string trigger,
                                      Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : viewId(std::move(viewId)), triggerHash(Engine::NameHash(trigger)), views(views) {}
  void Execute() override { Complete(); }

 private:
  std::string viewId;
  std::int32_t triggerHash;
  [[maybe_unused]] Animation::AnimatedViews::IAnimatedViewsExecutor& views;
};

// Holds the authored plane distance of its node's canvas. The canvases here are drawn flat in their camera's
// turn, at no distance from it, so there is nothing to set and the value is kept only to be read.
class CameraPlaneDistanceAdjust final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CameraPlaneDistanceAdjust>& type);

  float planeDistance = 1000;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Heather7s
