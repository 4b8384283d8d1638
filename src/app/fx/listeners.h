#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::FX {

// Collects the requests for one type of effect. The view beside it decides when they play.
class IVFXServiceListener {
 public:
  virtual ~IVFXServiceListener() = default;

  virtual bool WillPlay() const = 0;
  virtual float ParticleLife() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetFXDuration(float newDuration) = 0;
  virtual void Play(float duration) = 0;
  // Ends a waiting request without a flight, so that whoever waits for its end goes on.
  virtual void Dismiss() = 0;
};

class AbstractVFXServiceListener : public Engine::Component, public IVFXServiceListener {
 public:
  static void Describe(Core::TypeTable<AbstractVFXServiceListener>& type);

  Engine::AuthoredEvent<> OnFxStartedEvent;
  Engine::AuthoredEvent<> OnFXFirstLoopCompletedEvent;
  Engine::AuthoredEvent<> OnFxCompletedEvent;

 protected:
  struct PendingFX {
    Engine::Vec3 position;
    ParticleList particles;
    bool disableOnReplace = false;
    // A game's win, which flies under the game's pop-ups.
    bool fromGame = false;
  };

  static void HandOverParticles(const PendingFX& request, IVFX& effect);

  void OnEnable() override;
  void OnDisable() override { whileEnabled.Clear(); }
  virtual void OnRequest(PendingFX request) = 0;
  virtual void OnCompleted(IVFX& effect) = 0;
  IVFX& Follow(Engine::Node& instance);

  Core::Ref<Engine::Node> fxTarget;
  std::string fxTemplateName;
  VFXType fxType = VFXType::XP;
  Core::Ref<IVFXService> vfxService;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetLoadingService;
  Core::Scope whileEnabled{this};

 private:
  void InitListener(IVFXService& balanceFxService, Plinth::AssetLoading::IAssetLoadingService& assets);
};

// Plays every flight with one instance.
class VFXServiceListener final : public AbstractVFXServiceListener {
 public:
  static void Describe(Core::TypeTable<VFXServiceListener>& type);

  // True for good from the first request on: a later Play starts from the last position.
  bool WillPlay() const override { return triggerFX && fxInstance; }
  float ParticleLife() const override { return fxInstance ? fxInstance->ParticleLife() : 0; }
  bool IsPlaying() const override { return fxInstance && fxInstance->IsPlaying(); }
  void SetFXDuration(float newDuration) override;
  void Play(float duration) override;
  void Dismiss() override;
  Engine::Vec3 FXPosition() const { return fxPosition; }
  void SetFXPosition(Engine::Vec3 position);

  // The canvas order at which a game's win flies, under the game's pop-ups; 0 keeps the flight's own.
  std::int32_t gameWinSortingOrder = 0;

 private:
  void Init(Plinth::ScreenManagement::IScreenModel& screens) { screenModel = screens; }
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnRequest(PendingFX request) override;
  void OnCompleted(IVFX& effect) override;
  void SortFlight(bool fromGame);

  Core::Ref<Plinth::ScreenManagement::IScreenModel> screenModel;
  Core::Ref<IVFX> fxInstance;
  Engine::Vec3 fxPosition;
  Engine::Vec3 queuedFxPosition;
  bool fxFromGame = false;
  bool queuedFxFromGame = false;
  bool triggerFX = false;
  bool hasFxQueued = false;
  std::int32_t flightSortingOrder = 0;
};

// Plays each request with an instance of its own, so that flights may overlap.
class VFXServiceListenerMultiInstance final : public AbstractVFXServiceListener {
 public:
  static void Describe(Core::TypeTable<VFXServiceListenerMultiInstance>& type);

  bool WillPlay() const override { return !pendingFXs.empty(); }
  float ParticleLife() const override { return activeFXs.empty() ? 0 : activeFXs.front()->ParticleLife(); }
  bool IsPlaying() const override { return !activeFXs.empty(); }
  void SetFXDuration(float newDuration) override;
  void Play(float duration) override;
  void Dismiss() override;

 private:
  void OnDestroy() override;
  void OnRequest(PendingFX request) override;
  void OnCompleted(IVFX& effect) override;
  void Launch(Engine::Node& instance, const PendingFX& request, float duration);

  bool overrideZ = false;
  std::vector<Core::Ref<IVFX>> activeFXs;
  std::deque<PendingFX> pendingFXs;
};

}  // namespace Qor::Modules::FX
