/*
 * Turns steps of a sequence into changes in the scene, by way of presenters. A task calls a
 * presenter through its executor interface, the presenter raises an event, and a component
 * injected with the presenter's other interface reacts on its own node. Coins are switched on at
 * once and off again by a timer, while the backdrop's animator gets a trigger for each event. For
 * this to work both interfaces of a presenter must lead to the same object, which the binding
 * functions at the end provide for.
 */
#include "games/kestrel_spin/presentation.h"

#include "games/kestrel_spin/transforms.h"

#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::KestrelSpin {

namespace FlyingTokens {

void FlyingTokensPM::SpawnFlyingCoins(float duration) {
  RunFlyingCoins.Raise();
  // Timers that have run out are dropped on the next call, so the list does not grow with every
  // win.
  std::erase_if(timers, [](const Core::Handle& timer) { return !timer.IsActive(); });
  // A negative duration counts as zero, so a stop still follows each run.
  timers.push_back(Core::After(std::max(duration, 0.0f), {this, [this] { StopFlyingCoins.Raise(); }}));
}

namespace {

// The spawner of coins, shown while they fly.
class FlyingTokensSpawnerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FlyingTokensSpawnerView>& type) {
    type.Base<Component>().Inject(&FlyingTokensSpawnerView::Init);
  }
  void Init(IFlyingTokensPM& presenter) {
    presenter.RunFlyingCoins.Add(this, [this] { GetNode().SetActive(true); });
    presenter.StopFlyingCoins.Add(this, [this] { GetNode().SetActive(false); });
  }
};

// Coins for as long as the tier's celebration lasts; completes at once.
class FlyingCoinsTask final : public Sequences::AbstractTask {
 public:
  FlyingCoinsTask(WinTiers tier, IFlyingTokensExecutor& coins, WinTiersSystem::WinTiersModel& tiers)
      : tier(tier), coins(coins), tiers(tiers) {}
  void Execute() override {
    // The duration is asked for when the task runs, not when it is built, so it follows the tiers
    // model as it is at that moment.
    coins.SpawnFlyingCoins(tiers.GetTotalDurationForTier(tier));
    Complete();
  }

 private:
  WinTiers tier;
  IFlyingTokensExecutor& coins;
  WinTiersSystem::WinTiersModel& tiers;
};

}  // namespace
}  // namespace FlyingTokens

namespace Background {

void BackgroundPM::SetAnimationTrigger(const std::string& trigger) {
  if (Core::EqualsIgnoreCase(trigger, "WIN")) return OnWinEventTriggered.Raise();
  // The kit's free-spins names stand for this game's respins: FREESPINS_IDLE reaches the animator
  // as RESPIN, and FREESPINS_WIN as RESPINWIN.
  if (Core::EqualsIgnoreCase(trigger, "FREESPINS_IDLE")) return OnRespinEventTriggered.Raise();
  if (Core::EqualsIgnoreCase(trigger, "FREESPINS_WIN")) return OnRespinWinEventTriggered.Raise();
  OnIdleEventTriggered.Raise();
}

namespace {

class GameEventBGTrigger final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameEventBGTrigger>& type) {
    type.Base<Component>().Inject(&GameEventBGTrigger::Init);
  }
  void Init(IBackgroundPM& presenter) {
    presenter.OnIdleEventTriggered.Add(this, [this] { Set("STATIC"); });
    presenter.OnWinEventTriggered.Add(this, [this] { Set("WIN"); });
    presenter.OnRespinEventTriggered.Add(this, [this] { Set("RESPIN"); });
    presenter.OnRespinWinEventTriggered.Add(this, [this] { Set("RESPINWIN"); });
  }
  // The backdrop starts idle, without waiting for a first event.
  void OnStart() override { Set("STATIC"); }

 private:
  void Set(const std::string& trigger) {
    // The animator is looked up at each trigger, and a node without one ignores it.
    if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetTrigger(trigger);
  }
};

class SetBGAnimationTrigger final : public Sequences::AbstractTask {
 public:
  SetBGAnimationTrigger(std::string state, IBackgroundExecutor& background)
      : state(std::move(state)), background(background) {}
  void Execute() override {
    background.SetAnimationTrigger(state);
    // Completes in the same call, so the sequence does not wait for the backdrop's animation.
    Complete();
  }

 private:
  std::string state;
  IBackgroundExecutor& background;
};

}  // namespace
}  // namespace Background

// Adds up the local positions from the node to the root, then divides by the gathered scale. Along
// x, a node at 2 with scale 1 under a root at 4 with scale 2 gives 6 / 2 = 3, or 6 without
// countScale. Rotations play no part.
Engine::Vec3 GetTotalOffset(const Engine::Node& node, bool countScale) {
  Engine::Vec3 sum{0, 0, 0};
  Engine::Vec3 scale{1, 1, 1};
  for (const Engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    sum += at->LocalPosition();
    // The x scale alone decides whether a node counts. One at 0.5 or less is left out, so a node
    // shrunk to nothing does not bring a division by zero along x.
    if (countScale && at->LocalScale().x > 0.5f) scale *= at->LocalScale();
  }
  return sum / scale;
}

namespace {

// Puts its particles in a layer and order of their own.
class ForceParticleSortOrder final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ForceParticleSortOrder>& type) {
    type.Base<Component>()
        .Field("sortingLayer", &ForceParticleSortOrder::sortingLayer)
        .Field("sortingOrder", &ForceParticleSortOrder::sortingOrder);
  }
  void OnStart() override {
    auto* particles = GetNode().Get<Engine::Particles>();
    if (particles == nullptr) return;
    particles->sortingOrder = sortingOrder;
    // A name that matches no layer falls back to Default.
    particles->sortingLayer =
        Core::ParseEnum<Engine::SortLayer>(sortingLayer, true).value_or(Engine::SortLayer::Default);
  }
  std::string sortingLayer = "Default";
  std::int32_t sortingOrder = 0;
};

}  // namespace

void RegisterPresentation(Core::TypeRegistry& registry) {
  registry
      .Add<FlyingTokens::FlyingTokensSpawnerView, Background::GameEventBGTrigger, ForceParticleSortOrder>();
  // The parameters listed here stand for the constructor's leading arguments, so their order and
  // types must match.
  RFKTask<FlyingTokens::FlyingCoinsTask>(registry, "FlyingCoinsTask", {RFKParameter<WinTiers>("WinTier")});
  RFKTask<Background::SetBGAnimationTrigger>(registry, "SetBGAnimationTrigger",
                                             {RFKParameter<std::string>("State")});
}

void BindFlyingTokens(Core::Container& container) {
  container.Bind<FlyingTokens::FlyingTokensPM>()
      .As<FlyingTokens::IFlyingTokensPM, FlyingTokens::IFlyingTokensExecutor>();
}

void BindBackground(Core::Container& container) {
  container.Bind<Background::BackgroundPM>().As<Background::IBackgroundPM, Background::IBackgroundExecutor>();
}

}  // namespace Qor::Slots::KestrelSpin
