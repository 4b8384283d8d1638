/*
 * Flies tokens along curves from given positions to the win box or the balance box. The controller
 * runs one routine per token on a host node made on demand; a spawning routine sends batches over
 * a duration and counts the tokens still in flight through their completion callbacks. An animator
 * state streams single tokens through the same controller, and a task launches batches from the
 * tiles with a given symbol and completes once they have landed.
 */
#include "slots/flying_tokens/flying_tokens.h"

#include <algorithm>
#include <cmath>
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/modes.h"
#include "slots/keypad/win_box.h"

namespace Qor::Slots::GameFeatures::FlyingTokens {

void FlyingTokenConfig::Describe(Core::TypeTable<FlyingTokenConfig>& type) {
  using Self = FlyingTokenConfig;
  type.Field("_tokenPrefab", &Self::TokenPrefab)
      .Field("_duration", &Self::Duration)
      .Field("_defaultDestination", &Self::DefaultDestination)
      .Field("_moveCurve", &Self::MoveCurve)
      .Field("_scaleCurve", &Self::ScaleCurve)
      .Field("_offsetCurve", &Self::OffsetCurve)
      .Field("_offsetCurveMultiplier", &Self::OffsetCurveMultiplier);
}

void SpawnFlyingTokensState::Describe(Core::TypeTable<SpawnFlyingTokensState>& type) {
  using Self = SpawnFlyingTokensState;
  type.Base<StateBehaviour>()
      .Field("_destination", &Self::destination)
      .Field("_tokensPerSecond", &Self::tokensPerSecond);
}

void FlyingTokenAnimatorInjector::Describe(Core::TypeTable<FlyingTokenAnimatorInjector>& type) {
  using Self = FlyingTokenAnimatorInjector;
  // HandOver runs from both Init and OnEnable and does nothing until animator and controller are
  // both set, so either may come first.
  type.Base<Component>().Inject(&Self::Init).Field("_animator", &Self::animator);
}

// Dispose resets the reference, so a later send makes a new host.
FlyingTokenHost& FlyingTokenController::Host() {
  if (!host) {
    host = Engine::Instantiate(Core::Make<Engine::Node>("FlyingTokenController"), nullptr, &instantiator)
               .Add<FlyingTokenHost>();
  }
  return *host;
}

void FlyingTokenController::Dispose() {
  if (host) host->GetNode().Destroy();
  host.Reset();
  winBox.Reset();
  balanceBox.Reset();
}

// The box is a reference to the cached member, so a successful search is kept and a failed one is
// repeated on the next call. The win box is reached through the keypad, and an element of another
// type casts to null, which leads to the default destination. The position is read per call, so a
// token does not follow a box that moves after launch.
Engine::Vec2 FlyingTokenController::Locate(Destination destination) {
  const Engine::Scene& scene = Engine::Scene::Current();
  Core::Ref<Engine::Component>& box = destination == Destination::WinBox ? winBox : balanceBox;
  if (!box && destination == Destination::BalanceBox) {
    box = scene.Find<Balance::BalanceBoxView>();
  } else if (const auto* keypad = box ? nullptr : scene.Find<Keypad::GlobalKeypadView>()) {
    box = dynamic_cast<Keypad::WinBox*>(keypad->GetElement(Keypad::KeypadElementID::WIN_BOX));
  }
  return box ? Engine::Vec2(box->GetNode().Position()) : config.DefaultDestination;
}

void FlyingTokenController::SendTokenFrom(Engine::Vec2 spawnPos, Destination destination,
                                          Core::Action<> onComplete) {
  // Completion is reported even without a template, or Spawn would wait forever for its count to
  // reach zero.
  if (!config.TokenPrefab) {
    if (onComplete) onComplete();
    return;
  }
  Core::StartRoutine(&Host(), Fly(spawnPos, Locate(destination), std::move(onComplete)));
}

Core::Routine FlyingTokenController::Fly(Engine::Vec2 from, Engine::Vec2 to, Core::Action<> onComplete) {
  const Core::Ref<Engine::Node> token = config.TokenPrefab->Instantiate(&host->GetNode(), &instantiator);
  const Engine::Vec2 way = to - from;
  const float distance = std::hypot(way.x, way.y);
  // A vector at right angles to the way, as long as the multiplier: a way of (30, 40) has length
  // 50, so a multiplier of 10 gives (8, -6). The threshold avoids dividing by zero when start and
  // end coincide.
  const Engine::Vec2 sideways = distance > 0.00001f
                                    ? Engine::Vec2(way.y, -way.x) * (config.OffsetCurveMultiplier / distance)
                                    : Engine::Vec2(0);
  // The timer is capped so that the last step lands on t = 1: with a duration of 0.5 and frames of
  // 0.2, t runs 0, 0.4, 0.8, 1. The exit test follows the await, so that last pose lasts until the
  // next frame.
  for (float timer = 0;; timer = std::min(timer + Core::Time().delta, config.Duration)) {
    const float t = timer > 0 ? timer / config.Duration : 0;
    token->SetPosition(Engine::Vec3(
        from + way * config.MoveCurve.Evaluate(t) + sideways * config.OffsetCurve.Evaluate(t), 0));
    token->SetLocalScale(config.ScaleCurve.Evaluate(t));
    co_await Core::NextFrame();
    if (timer >= config.Duration) break;
  }
  token->Destroy();
  if (onComplete) onComplete();
}

void FlyingTokenController::SpawnTokensFrom(std::vector<Engine::Vec2> positions, float duration,
                                            int numTokensToSpawn, Destination destination,
                                            Core::Action<> onComplete) {
  // At least 1, because Spawn divides the duration by it.
  Core::StartRoutine(&Host(), Spawn(std::move(positions), duration, std::max(numTokensToSpawn, 1),
                                    destination, std::move(onComplete)));
}

Core::Routine FlyingTokenController::Spawn(std::vector<Engine::Vec2> positions, float duration, int batches,
                                           Destination destination, Core::Action<> onComplete) {
  const auto inFlight = std::make_shared<int>(0);
  const float interval = duration / static_cast<float>(batches);
  // Starting with a full interval sends the first batch in the first pass instead of one interval
  // later.
  float accumulator = interval;
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Core::Time().delta;
    // A long frame sends several batches and carries the rest: with an interval of 0.1 and 0.02
    // carried over, a frame of 0.25 sends two and leaves 0.07.
    for (accumulator += Core::Time().delta; accumulator >= interval; accumulator -= interval) {
      *inFlight += Core::Count(positions);
      for (const Engine::Vec2& position : positions)
        SendTokenFrom(position, destination, {this, [inFlight] { --*inFlight; }});
    }
    co_await Core::NextFrame();
  }
  while (*inFlight > 0) co_await Core::NextFrame();
  if (onComplete) onComplete();
}

void SpawnFlyingTokensState::OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) {
  lastSent = Core::Time().seconds;
  controller->SendTokenFrom(Engine::Vec2(animator.GetNode().Position()), destination);
}

void SpawnFlyingTokensState::OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo&, int) {
  // The lower bound prevents division by zero. Moving lastSent by whole intervals keeps the
  // remainder: at 4 tokens per second, 0.6 seconds send two and leave 0.1.
  const double interval = 1 / std::clamp<double>(tokensPerSecond, 0.00001, 60);
  for (; Core::Time().seconds - lastSent > interval; lastSent += interval)
    controller->SendTokenFrom(Engine::Vec2(animator.GetNode().Position()), destination);
}

void SpawnTokensForSymbolsOnReelTask::Execute() {
  std::vector<Engine::Vec2> positions;
  for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolID(symbolId))
    positions.push_back(tile->GlobalPosition());
  // Without this, an empty list would still hold the task for the whole duration.
  if (positions.empty()) return Complete();
  controller.SpawnTokensFrom(std::move(positions), duration, count, destination,
                             {this, [this] { Complete(); }});
}

void FlyingTokenInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config);
  container.Bind<FlyingTokenController>();
}

}  // namespace Qor::Slots::GameFeatures::FlyingTokens
