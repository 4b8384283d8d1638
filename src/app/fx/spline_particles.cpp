/*
 * Runs a pool of particles along one path: a particle waits in deadItems, moves to spawnedItems on
 * release and returns once it has lived for particleLifeTime. Play starts a routine that calls
 * Begin, and from then on OnUpdate ages, releases and places particles. Releasing ends after
 * fxDuration, but the effect completes only when the last particle has arrived; ForceStop cuts
 * both short. Two flags tell these phases apart: isPlaying covers releasing, while started lasts
 * until Finish.
 */
#include "app/fx/spline_particles.h"

#include <algorithm>

#include "core/numbers.h"
#include "engine/animation/clip_player.h"

namespace Qor::Modules::FX {

void SplineParticleFX::FXParticle::Override(Engine::Node& target, bool disableOnReplace) {
  node = target;
  target.SetActive(!disableOnReplace);
}

void SplineParticleFX::FXParticle::Reset(float newLifeTime) {
  LifeTime = newLifeTime;
  if (!node) return;
  node->SetActive(true);
  // The clip is given the particle's age too, which is above 0 when the release was due earlier in
  // the frame.
  if (auto* clips = node->Get<Engine::ClipPlayer>()) clips->PlayFrom({}, LifeTime);
}

void SplineParticleFX::FXParticle::Kill() const {
  if (node) node->SetActive(false);
}

void SplineParticleFX::Describe(Core::TypeTable<SplineParticleFX>& type) {
  using Self = SplineParticleFX;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("particleObjectName", &Self::particleObjectName)
      .Field("particleLifeTime", &Self::particleLifeTime)
      .Field("spawnRate", &Self::spawnRate)
      .Field("maxParticles", &Self::maxParticles)
      .Field("minDuration", &Self::minDuration)
      .Field("createParticlesOnCreation", &Self::createParticlesOnCreation)
      .Field("OnCompletedEvent", &Self::OnCompletedEvent)
      .Field("OnStartedEvent", &Self::OnStartedEvent)
      .Field("OnFirstLoopCompletedEvent", &Self::OnFirstLoopCompletedEvent)
      .Method("Stop", &Self::Stop)
      .Method("ForceStop", &Self::ForceStop);
}

void SplineParticleFX::Init(Plinth::AssetLoading::IAssetLoadingService& assets, IVFXService& vfxService) {
  assetLoadingService = assets;
  vfxService.OnAllVFXStopEvent.Add(this, &SplineParticleFX::ForceStop);
}

void SplineParticleFX::OnCreate() {
  if (createParticlesOnCreation) InitParticles();
}

void SplineParticleFX::InitParticles() {
  // The pool is built once, although Play asks for it at each flight when it wasn't built at
  // creation.
  if (std::exchange(poolRequested, true)) return;
  const ParticleList given = std::exchange(replaceParticles, {});
  for (std::int32_t index = 0; index < maxParticles; ++index) {
    if (Core::HasIndex(given, index)) {
      AddParticle(index, given[index].Get());
    } else if (particleObjectName.empty()) {
      AddParticle(index, nullptr);
    } else {
      // The index travels with the callback, because loads may finish out of order and particles
      // are found by index, not by their place in a list.
      assetLoadingService->InstantiatePrefab(
          particleObjectName, &GetNode(), {},
          {this, [this, index](Engine::Node* node) { AddParticle(index, node); }});
    }
  }
}

void SplineParticleFX::AddParticle(std::int32_t index, Engine::Node* node) {
  FXParticle particle{index};
  // A null node still adds an entry, because PlayWhenReady waits until there are maxParticles of
  // them.
  if (node != nullptr) particle.Override(*node, true);
  deadItems.push_back(particle);
}

// Looks in both lists, since a particle may be replaced in flight. The pointer leads into a
// vector, so it must be used before either list changes.
SplineParticleFX::FXParticle* SplineParticleFX::FindParticle(std::int32_t index) {
  for (auto* particles : {&deadItems, &spawnedItems}) {
    const auto found = std::ranges::find(*particles, index, &FXParticle::ParticleIndex);
    if (found != particles->end()) return &*found;
  }
  return nullptr;
}

void SplineParticleFX::OverrideParticle(std::int32_t particleIndex, Engine::Node& particle,
                                        bool disableOnReplace) {
  particle.SetParent(&GetNode(), Engine::Keep::World);
  FXParticle* replaced = FindParticle(particleIndex);
  if (replaced == nullptr) return replaceParticles.push_back(particle);
  // Handing over the node that is already there must not destroy it.
  if (replaced->node && replaced->node != &particle) assetLoadingService->DestroyInstance(*replaced->node);
  replaced->Override(particle, disableOnReplace);
}

void SplineParticleFX::Play(Engine::Vec3 pathStart, Engine::Vec3 pathEnd, float duration) {
  StartRoutine(PlayWhenReady(pathStart, pathEnd, duration));
}

Core::Routine SplineParticleFX::PlayWhenReady(Engine::Vec3 from, Engine::Vec3 to, float duration) {
  if (!createParticlesOnCreation) {
    InitParticles();
    while (Core::Count(deadItems) + Core::Count(spawnedItems) < maxParticles) co_await Core::EndOfFrame();
  }
  if (isPlaying) {
    // Can extend the run but not shorten it: at playingTime 0.8 with fxDuration 1, a Play of 0.5
    // gives max(1, 1.3) = 1.3. The new end points are ignored.
    fxDuration = std::max(fxDuration, playingTime + duration);
  } else {
    Begin(from, to, duration);
  }
}

void SplineParticleFX::Begin(Engine::Vec3 from, Engine::Vec3 to, float duration) {
  OnFXStarted.Raise(*this);
  OnStartedEvent.Raise();
  isPlaying = true;
  started = true;
  firstLoopCompleted = false;
  fxDuration = std::max(minDuration, duration);
  start = from;
  pathOffset = to - from;
  timeSinceLastSpawn = 0;
  playingTime = 0;
  // The spawn clock was just reset, so the first particle leaves at age 0. Placing it right away
  // keeps it from appearing at its old position.
  SpawnParticle();
  UpdateParticles();
}

void SplineParticleFX::SpawnParticle() {
  if (deadItems.empty()) return;
  spawnedItems.push_back(deadItems.front());
  deadItems.erase(deadItems.begin());
  spawnedItems.back().Reset(timeSinceLastSpawn);
}

void SplineParticleFX::OnUpdate() {
  if (!started) return;
  const float seconds = Core::Time().delta;
  timeSinceLastSpawn += seconds;
  playingTime += seconds;
  // Comes before the releases below, whose particles already carry their share of this frame.
  AdvanceParticles(seconds);

  if (isPlaying) {
    // A long frame releases several, each with the age it should have by now. At a rate of 10 and
    // 0.25 seconds on the clock, two leave with ages 0.15 and 0.05, and 0.05 is carried over.
    while (spawnRate > 0 && timeSinceLastSpawn >= 1 / spawnRate) {
      timeSinceLastSpawn -= 1 / spawnRate;
      SpawnParticle();
    }
    isPlaying = playingTime <= fxDuration;
  } else if (started && spawnedItems.empty()) {
    Finish();
  }
  UpdateParticles();
}

void SplineParticleFX::AdvanceParticles(float seconds) {
  const auto hasArrived = [this](const FXParticle& particle) {
    return particle.LifeTime >= particleLifeTime;
  };
  for (FXParticle& particle : spawnedItems) {
    particle.LifeTime += seconds;
    if (!hasArrived(particle)) continue;
    particle.Kill();
    // Copied here and erased after the loop, since erasing inside it would invalidate the
    // iteration.
    deadItems.push_back(particle);
  }
  // The flag is touched only when something has arrived, and then lets the event through once per
  // Begin.
  if (std::erase_if(spawnedItems, hasArrived) == 0 || std::exchange(firstLoopCompleted, true)) return;
  OnFxFirstLoopCompleted.Raise(*this);
  OnFirstLoopCompletedEvent.Raise();
}

void SplineParticleFX::UpdateParticles() const {
  for (const FXParticle& particle : spawnedItems) {
    const float progress = particle.LifeTime / particleLifeTime;
    // The sideways way follows the height travelled, so a level path has none.
    const float sideways = pathOffset.y == 0 ? 0 : Engine::SmoothStep(0, 1, progress);
    // With an offset of (4, 8, 0) at progress 0.25, sideways is 0.15625, so the node is 0.625
    // across but already 2 up.
    if (particle.node)
      particle.node->SetPosition(start + pathOffset * Engine::Vec3(sideways, progress, progress));
  }
}

void SplineParticleFX::ForceStop() {
  if (!started) return;
  isPlaying = false;
  for (const FXParticle& particle : spawnedItems) {
    particle.Kill();
    deadItems.push_back(particle);
  }
  spawnedItems.clear();
  Finish();
}

void SplineParticleFX::Finish() {
  // Cleared before the events, so a handler that calls ForceStop doesn't complete the run twice.
  started = false;
  OnFXCompleted.Raise(*this);
  OnCompletedEvent.Raise();
}

}  // namespace Qor::Modules::FX
