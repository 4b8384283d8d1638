/*
 * Keeps the state of a flight between frames: two particle lists, the clocks of the current run
 * and the flags for its phases. Play and OverrideParticle feed it from outside, Stop and ForceStop
 * end it early, and the private methods are driven by the component's callbacks and the routine
 * that Play starts.
 */
#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/curve.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"

namespace Qor::Modules::FX {

// Sends pooled nodes from one point to another along an arc, at a steady rate.
class SplineParticleFX final : public Engine::Component, public IVFX {
 public:
  static void Describe(Core::TypeTable<SplineParticleFX>& type);

  // While it is releasing particles, this only makes it go on for longer.
  void Play(Engine::Vec3 pathStart, Engine::Vec3 pathEnd, float duration) override;
  void OverrideParticle(std::int32_t particleIndex, Engine::Node& particle, bool disableOnReplace) override;
  float ParticleLife() const override { return particleLifeTime; }
  // Turns false when releasing ends, while the last particles may still be in flight; completion
  // is raised later.
  bool IsPlaying() const override { return isPlaying; }
  // Applies to the current run without the minDuration floor; the next Begin overwrites it.
  void SetDuration(float duration) override { fxDuration = duration; }
  Engine::Node& SceneObject() const override { return GetNode(); }
  // The particles in flight still arrive.
  void Stop() { isPlaying = false; }
  void ForceStop();

  Engine::AuthoredEvent<> OnCompletedEvent;
  Engine::AuthoredEvent<> OnStartedEvent;
  Engine::AuthoredEvent<> OnFirstLoopCompletedEvent;

 private:
  struct FXParticle {
    void Override(Engine::Node& target, bool disableOnReplace);
    void Reset(float newLifeTime);
    void Kill() const;

    // Stays the same while the particle moves between the lists, so OverrideParticle can find it.
    std::int32_t ParticleIndex = 0;
    // Empty for a placeholder.
    Core::Ref<Engine::Node> node;
    // Seconds since release, counting up to particleLifeTime.
    float LifeTime = 0;
  };

  void Init(Plinth::AssetLoading::IAssetLoadingService& assets, IVFXService& vfxService);
  void OnCreate() override;
  void OnUpdate() override;
  void InitParticles();
  void AddParticle(std::int32_t index, Engine::Node* node);
  FXParticle* FindParticle(std::int32_t index);
  Core::Routine PlayWhenReady(Engine::Vec3 from, Engine::Vec3 to, float duration);
  void Begin(Engine::Vec3 from, Engine::Vec3 to, float duration);
  void SpawnParticle();
  void AdvanceParticles(float seconds);
  void UpdateParticles() const;
  void Finish();

  // Empty when the caller supplies the particles.
  std::string particleObjectName;
  float particleLifeTime = 1;
  // Particles per second; at 0 only the one from Begin is released.
  float spawnRate = 10;
  // With 10 a second and a life of 1 second, about 10 fly at once, which uses the whole pool.
  std::int32_t maxParticles = 10;
  float minDuration = 1;
  bool createParticlesOnCreation = true;

  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetLoadingService;
  Engine::Vec3 start;
  Engine::Vec3 pathOffset;
  float timeSinceLastSpawn = 0;
  float playingTime = 0;
  float fxDuration = 0;
  bool poolRequested = false;
  bool isPlaying = false;
  bool started = false;
  bool firstLoopCompleted = false;
  std::vector<FXParticle> spawnedItems;
  std::vector<FXParticle> deadItems;
  ParticleList replaceParticles;
};

}  // namespace Qor::Modules::FX
