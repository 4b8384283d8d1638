// The ways in which a symbol template can be animated.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "slots/animation/state_events.h"
#include "slots/rendering/flip_book.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Tiles {

// Each goes on the state whose exit ends that animation.
class AttentionCompletedMechanimEvent final : public MechanimAnimationEvent {};
class WinCompletedMechanimEvent final : public MechanimAnimationEvent {};
class WinBonusIntroCompletedMechanimEvent final : public MechanimAnimationEvent {};
class WinBonusOutroCompletedMechanimEvent final : public MechanimAnimationEvent {};
class DisappearCompletedMechanimEvent final : public MechanimAnimationEvent {};

// For a title's views to find on the states of a rigged symbol.
class RigAnimatorEventAttention final : public MechanimAnimationEvent {};
class RigAnimatorEventExpand final : public MechanimAnimationEvent {};
class RigAnimatorEventFade final : public MechanimAnimationEvent {};
class RigAnimatorEventIdle final : public MechanimAnimationEvent {};
class RigAnimatorEventIdleExpanded final : public MechanimAnimationEvent {};
class RigAnimatorEventSlide final : public MechanimAnimationEvent {};

class BaseTileAnimator : public Core::Object, public ITileAnimator {
 public:
  // The kind that suits the components on a tile's node.
  static Core::Own<ITileAnimator> CreateAnimator(Engine::Node& node);

  Engine::Animator* Animator() const override { return nullptr; }
  void ForgetCurrentAnimation() override {}
  void Reset() override { BackToIdle(); }

 protected:
  explicit BaseTileAnimator(Core::Ref<ITileView> tileView) : tileView(std::move(tileView)) {}
  void TriggerCompleted(const std::string& animationName) { Completed.Raise(*tileView, animationName); }

 private:
  Core::Ref<ITileView> tileView;
};

// For a still picture. It never reports a completion.
class DefaultBaseTileAnimator final : public BaseTileAnimator {
 public:
  DefaultBaseTileAnimator() : BaseTileAnimator(nullptr) {}

  using ITileAnimator::Animate;
  void Animate(const std::string&) override {}
  void BackToIdle() override {}
  void Enable() override {}
  void Disable() override {}
};

// Sets triggers. Of those that the animator has, only those with a completion marker report their end:
// when the marker's state is left, or when the next request interrupts them.
class MechanimTileAnimator final : public BaseTileAnimator {
 public:
  MechanimTileAnimator(ITileView& tileView, Engine::Animator& animator)
      : BaseTileAnimator(tileView), animator(animator) {}

  Engine::Animator* Animator() const override { return animator.Get(); }
  using ITileAnimator::Animate;
  void Animate(const std::string& animation) override;
  void BackToIdle() override;
  void Enable() override { animator->SetEnabled(true); }
  void Disable() override;
  void Reset() override;

 private:
  // Gives the animation that was awaited, which the caller reports once its own request is made.
  std::optional<std::string> ResetAllTriggers();
  void ReportCompleted(std::optional<std::string> animation);
  bool AwaitCompletion(const std::string& animation);
  template <class Marker>
  bool SubscribeToMechanimEvent(const std::string& animation);
  void CompletePending();

  struct HeardMarkers {
    std::type_index kind;
    std::vector<Core::Handle> exits;
  };

  Core::Ref<Engine::Animator> animator;
  std::optional<std::string> pendingTrigger;
  // The kind of marker whose exit ends pendingTrigger.
  std::optional<std::type_index> awaitedMarker;
  std::vector<HeardMarkers> heardMarkers;
  Core::Scope markerSubscriptions{this};
};

class FlipBookTileAnimator final : public BaseTileAnimator {
 public:
  FlipBookTileAnimator(ITileView& tileView, Rendering::FlipBookAnimator& animator);

  using ITileAnimator::Animate;
  void Animate(const std::string& animation) override {
    animator->Animate(TileAnimationId::GetEnum(animation));
  }
  void LoopAnimation(TileAnimation animationName) { animator->LoopAnimation(animationName); }
  void StopLoopAnimation() { animator->StopLoopAnimation(); }
  void BackToIdle() override { animator->StopAnimation(); }
  void Enable() override { animator->Resume(); }
  void Disable() override { animator->Pause(); }

 private:
  void OnAnimatorCompleted(TileAnimation animation) { TriggerCompleted(TileAnimationId::GetText(animation)); }

  Core::Ref<Rendering::FlipBookAnimator> animator;
};

// Queues triggers and sends one at a time, for an animator whose states carry bridges. An animation is
// reported complete when the state of another is entered.
class TileAnimationController : public Core::Object, public ITileAnimator {
 public:
  TileAnimationController(ITileView& tileView, Engine::Animator& animator);

  Engine::Animator* Animator() const override { return animator.Get(); }
  using ITileAnimator::Animate;
  void Animate(const std::string& animation) override;
  void ForgetCurrentAnimation() override { currentTrigger.reset(); }
  void BackToIdle() override { Animate(TileAnimation::STOP); }
  void Enable() override;
  void Disable() override;
  void Reset() override;

  // A bridge says that the state of this animation was entered.
  void SetState(const std::string& newState);

 protected:
  void FireCompleted(ITileView& tile) { Completed.Raise(tile, std::string(currentAnimation)); }

 private:
  template <class T>
  struct Parameter {
    std::int32_t id;
    T value;
  };

  void AttachToBridges();
  void RecordInitialState();
  void SendNextTrigger();

  Core::Ref<ITileView> tileView;
  Core::Ref<Engine::Animator> animator;
  std::string currentAnimation = TileAnimationId::STOP;
  // Sent, and not yet confirmed by the entry of its state.
  std::optional<std::string> currentTrigger;
  std::deque<std::string> triggerQueue;
  std::vector<std::int32_t> resetStateHashes;
  std::vector<Parameter<bool>> resetBoolParams;
  std::vector<Parameter<int>> resetIntParams;
  std::vector<Parameter<float>> resetFloatParams;
};

struct MechanimTileAnimationEventPayload {
  static void Describe(Core::TypeTable<MechanimTileAnimationEventPayload>& type);

  std::string GetPayload() const {
    return useCustomAnimation ? customAnimation : TileAnimationId::GetText(animation);
  }

  TileAnimation animation = TileAnimation::ATTENTION;
  bool useCustomAnimation = false;
  std::string customAnimation;
};

class IMechanimTileControllerBridge {
 public:
  virtual ~IMechanimTileControllerBridge() = default;
  virtual void AttachAnimatorController(TileAnimationController& controller) = 0;
};

using EventFireFrom = Animation::EventType;

// Tells a tile's controller which animation its state or machine stands for.
class MechanimTileControllerBridge final : public Engine::StateBehaviour,
                                           public IMechanimTileControllerBridge {
 public:
  static void Describe(Core::TypeTable<MechanimTileControllerBridge>& type);

  void AttachAnimatorController(TileAnimationController& attached) override { controller = attached; }
  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override {
    Report(EventFireFrom::STATE);
  }
  void OnStateMachineEnter(Engine::Animator&, std::int32_t) override {
    Report(EventFireFrom::SUB_STATE_MACHINE);
  }

 private:
  void Report(EventFireFrom entered);

  EventFireFrom fireEventFor = EventFireFrom::STATE;
  MechanimTileAnimationEventPayload animation;
  Core::Ref<TileAnimationController> controller;
};

}  // namespace Qor::Slots::Tiles
