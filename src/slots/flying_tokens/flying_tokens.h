#pragma once

#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/content/template.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::FlyingTokens {

CORE_ENUM(Destination, BalanceBox, WinBox);

// The curves run over the time from 0 to 1.
struct FlyingTokenConfig {
  static void Describe(Core::TypeTable<FlyingTokenConfig>& type);

  Core::Own<Engine::Template> TokenPrefab;
  float Duration = 0;
  // For a scene without the box.
  Engine::Vec2 DefaultDestination{0};
  Engine::Curve MoveCurve;
  Engine::Curve ScaleCurve;
  // Sideways.
  Engine::Curve OffsetCurve;
  float OffsetCurveMultiplier = 1;
};

// Marks the template of a token.
class FlyingTokenView final : public Engine::Component {};

// Runs the routines of the tokens in flight; they end with it.
class FlyingTokenHost final : public Engine::Component {};

// Sends tokens from the reels to the win box or the balance.
class FlyingTokenController final : public Core::Object, public Core::IDisposable {
 public:
  FlyingTokenController(const FlyingTokenConfig& config, Core::Container& instantiator)
      : config(config), instantiator(instantiator) {}

  // Each batch has one token for every position. Completes when the last has arrived.
  void SpawnTokensFrom(std::vector<Engine::Vec2> positions, float duration, int numTokensToSpawn,
                       Destination destination, Core::Action<> onComplete);
  void SendTokenFrom(Engine::Vec2 spawnPos, Destination destination, Core::Action<> onComplete = {});
  // The tokens in flight stop where they are, and report nothing.
  void Dispose() override;

 private:
  FlyingTokenHost& Host();
  Engine::Vec2 Locate(Destination destination);
  Core::Routine Spawn(std::vector<Engine::Vec2> positions, float duration, int batches,
                      Destination destination, Core::Action<> onComplete);
  Core::Routine Fly(Engine::Vec2 from, Engine::Vec2 to, Core::Action<> onComplete);

  FlyingTokenConfig config;
  Core::Container& instantiator;
  Core::Ref<FlyingTokenHost> host;
  Core::Ref<Engine::Component> winBox;
  Core::Ref<Engine::Component> balanceBox;
};

// Streams tokens from its animator for as long as its state lasts.
class SpawnFlyingTokensState final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<SpawnFlyingTokensState>& type);
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;

  Core::Ref<FlyingTokenController> controller;

 private:
  Destination destination{};
  float tokensPerSecond = 1;
  double lastSent = 0;
};

class FlyingTokenAnimatorInjector final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FlyingTokenAnimatorInjector>& type);
  void Init(FlyingTokenController& controller) {
    flyingTokenController = controller;
    HandOver();
  }

 private:
  void OnEnable() override { HandOver(); }
  void HandOver() {
    if (!animator || !flyingTokenController) return;
    for (SpawnFlyingTokensState* state : animator->Behaviours<SpawnFlyingTokensState>())
      state->controller = flyingTokenController;
  }

  Core::Ref<Engine::Animator> animator;
  Core::Ref<FlyingTokenController> flyingTokenController;
};

class SpawnTokensForSymbolsOnReelTask final : public Sequences::AbstractTask {
 public:
  SpawnTokensForSymbolsOnReelTask(std::string symbolId, float duration, int count, Destination destination,
                                  FlyingTokenController& controller, IVisibleStoppedTilesModel& tiles)
      : symbolId(std::move(symbolId)),
        duration(duration),
        count(count),
        destination(destination),
        controller(controller),
        tiles(tiles) {}
  void Execute() override;

 private:
  std::string symbolId;
  float duration;
  int count;
  Destination destination;
  FlyingTokenController& controller;
  IVisibleStoppedTilesModel& tiles;
};

class FlyingTokenInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit FlyingTokenInstaller(FlyingTokenConfig config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  FlyingTokenConfig config;
};

}  // namespace Qor::Slots::GameFeatures::FlyingTokens
