#pragma once

#include <cstdint>
#include <vector>

#include "core/event.h"
#include "core/type_table.h"
#include "engine/math.h"
#include "engine/scene/node.h"

// Rewards that fly across the screen. Whoever grants one knows where it starts; a listener beside the
// balance or the level bar knows where it goes.
namespace Qor::Modules::FX {

CORE_ENUM(VFXType, XP, Tokens, Medallions);

using ParticleList = std::vector<Core::Ref<Engine::Node>>;

// One effect in the scene. Positions are in the world.
class IVFX {
 public:
  virtual ~IVFX() = default;

  virtual void Play(Engine::Vec3 origin, Engine::Vec3 destination, float duration) = 0;
  // Makes the caller's node one of the particles. The effect then owns it.
  virtual void OverrideParticle(std::int32_t particleIndex, Engine::Node& particle,
                                bool disableOnReplace) = 0;
  // The seconds that one particle needs for the way.
  virtual float ParticleLife() const = 0;
  // True while it releases particles.
  virtual bool IsPlaying() const = 0;
  virtual void SetDuration(float duration) = 0;
  virtual Engine::Node& SceneObject() const = 0;

  Core::Event<IVFX&> OnFXCompleted;
  Core::Event<IVFX&> OnFXStarted;
  Core::Event<IVFX&> OnFxFirstLoopCompleted;
};

// It keeps nothing: a request that no listener of its type hears is lost.
class IVFXService {
 public:
  virtual ~IVFXService() = default;

  virtual void RequestVFX(Engine::Vec3 origin, VFXType type) = 0;
  // From (0, 0) at the bottom left of the screen to (1, 1).
  virtual void RequestViewportRelativeVFX(Engine::Vec2 viewportRelativePosition, VFXType type) = 0;
  virtual void RequestVFX(Engine::Vec3 origin, const ParticleList& particles, bool disableOnReplace,
                          VFXType type) = 0;
  // What a game pays flies from its win box under the game's pop-ups, as the win box lies: one that opens as
  // the tokens fly stands in front of them too.
  virtual void RequestGameWinVFX(Engine::Vec2 viewportRelativePosition, VFXType type) = 0;
  virtual void NotifyFxEnded(VFXType type) = 0;
  virtual void StopAllVFXS() = 0;

  Core::Event<Engine::Vec3, VFXType> VFXRequested;
  Core::Event<Engine::Vec2, VFXType> ViewportRelativeVFXRequested;
  Core::Event<Engine::Vec2, VFXType> GameWinVFXRequested;
  Core::Event<Engine::Vec3, ParticleList, bool, VFXType> ParticleVFXRequested;
  Core::Event<VFXType> OnVFXEndEvent;
  Core::Event<> OnAllVFXStopEvent;
};

// What shows a play's win in a game without a slot keypad, such as a poker machine's messages or its win
// value: the tokens won set off from its node.
class IWinArea {
 public:
  virtual ~IWinArea() = default;

  virtual Engine::Node& WinAreaNode() = 0;
};

class VFXService final : public Core::Object, public IVFXService {
 public:
  void RequestVFX(Engine::Vec3 origin, VFXType type) override { VFXRequested.Raise(origin, type); }
  void RequestViewportRelativeVFX(Engine::Vec2 viewportRelativePosition, VFXType type) override {
    ViewportRelativeVFXRequested.Raise(viewportRelativePosition, type);
  }
  void RequestVFX(Engine::Vec3 origin, const ParticleList& particles, bool disableOnReplace,
                  VFXType type) override {
    ParticleVFXRequested.Raise(origin, particles, disableOnReplace, type);
  }
  void RequestGameWinVFX(Engine::Vec2 viewportRelativePosition, VFXType type) override {
    GameWinVFXRequested.Raise(viewportRelativePosition, type);
  }
  void NotifyFxEnded(VFXType type) override { OnVFXEndEvent.Raise(type); }
  void StopAllVFXS() override { OnAllVFXStopEvent.Raise(); }
};

}  // namespace Qor::Modules::FX
