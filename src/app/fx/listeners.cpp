/*
 * Turns effect requests from the service into flights in two steps: OnRequest stores a request of
 * the listener's own type, and a later Play or Dismiss uses it up. The base class subscribes,
 * hands over particles and relays the effect's events. One subclass reuses a single instance and
 * remembers the last two start positions; the other queues its requests and loads an instance for
 * each. Both call NotifyFxEnded when a flight completes and when a waiting request is dismissed.
 */
#include "app/fx/listeners.h"

#include "app/fx/game_anchors.h"
#include "core/numbers.h"
#include "engine/render/canvas.h"

namespace Qor::Modules::FX {

void AbstractVFXServiceListener::Describe(Core::TypeTable<AbstractVFXServiceListener>& type) {
  using Self = AbstractVFXServiceListener;
  type.Base<Component>()
      .Inject(&Self::InitListener)
      .Field("fxTarget", &Self::fxTarget)
      .Field("fxTemplateName", &Self::fxTemplateName)
      .Field("fxType", &Self::fxType)
      .Field("OnFxStartedEvent", &Self::OnFxStartedEvent)
      .Field("OnFXFirstLoopCompletedEvent", &Self::OnFXFirstLoopCompletedEvent)
      .Field("OnFxCompletedEvent", &Self::OnFxCompletedEvent);
}

void AbstractVFXServiceListener::InitListener(IVFXService& balanceFxService,
                                              Plinth::AssetLoading::IAssetLoadingService& assets) {
  vfxService = balanceFxService;
  assetLoadingService = assets;
}

// Subscribes under whileEnabled, which OnDisable clears, so a disabled listener collects no
// requests and enabling it again doesn't answer each one twice.
void AbstractVFXServiceListener::OnEnable() {
  vfxService->VFXRequested.Add(&whileEnabled, [this](Engine::Vec3 origin, VFXType type) {
    if (type == fxType) OnRequest({origin});
  });
  vfxService->ParticleVFXRequested.Add(
      &whileEnabled,
      [this](Engine::Vec3 origin, const ParticleList& particles, bool disableOnReplace, VFXType type) {
        if (type == fxType) OnRequest({origin, particles, disableOnReplace});
      });
}

void AbstractVFXServiceListener::HandOverParticles(const PendingFX& request, IVFX& effect) {
  for (std::int32_t index = 0; index < Core::Count(request.particles); ++index) {
    // An empty entry leaves the effect's own particle in place: of {a, empty, b} only indices 0
    // and 2 are replaced.
    if (const auto& particle = request.particles[index])
      effect.OverrideParticle(index, *particle, request.disableOnReplace);
  }
}

// Must come before the first Play on the instance, which may raise the start event at once.
IVFX& AbstractVFXServiceListener::Follow(Engine::Node& instance) {
  IVFX& effect = instance.Require<IVFX>();
  effect.OnFXStarted.Add(this, [this] { OnFxStartedEvent.Raise(); });
  effect.OnFxFirstLoopCompleted.Add(this, [this] { OnFXFirstLoopCompletedEvent.Raise(); });
  effect.OnFXCompleted.Add(this, &AbstractVFXServiceListener::OnCompleted);
  return effect;
}

void VFXServiceListener::Describe(Core::TypeTable<VFXServiceListener>& type) {
  type.Base<AbstractVFXServiceListener>()
      .Inject(&VFXServiceListener::Init)
      .Field("gameWinSortingOrder", &VFXServiceListener::gameWinSortingOrder);
}

void VFXServiceListener::OnCreate() {
  // Without a template fxInstance stays empty, so WillPlay stays false.
  if (fxTemplateName.empty()) return;
  assetLoadingService->InstantiatePrefab(fxTemplateName,
                                         {this, [this](Engine::Node* instance) {
                                            if (instance == nullptr) return;
                                            fxInstance = Follow(*instance);
                                            // Remembers the prefab's own order before SortFlight
                                            // can change it, so that later flights can return to
                                            // it.
                                            if (auto* canvas = instance->Get<Engine::Canvas>())
                                              flightSortingOrder = canvas->sortingOrder;
                                          }});
}

void VFXServiceListener::OnEnable() {
  AbstractVFXServiceListener::OnEnable();
  vfxService->ViewportRelativeVFXRequested.Add(&whileEnabled, [this](Engine::Vec2 point, VFXType type) {
    // Converted when the request arrives, not at Play, so a camera that moves in between doesn't
    // shift the start.
    if (type == fxType) OnRequest({ViewportToWorld(*screenModel, point)});
  });
  vfxService->GameWinVFXRequested.Add(&whileEnabled, [this](Engine::Vec2 point, VFXType type) {
    if (type == fxType) OnRequest({.position = ViewportToWorld(*screenModel, point), .fromGame = true});
  });
}

void VFXServiceListener::OnDestroy() {
  if (fxInstance && assetLoadingService) assetLoadingService->DestroyInstance(fxInstance->SceneObject());
}

void VFXServiceListener::OnRequest(PendingFX request) {
  if (fxInstance) HandOverParticles(request, *fxInstance);
  // Must run before SetFXPosition, which sets hasFxQueued. After it, a first request would pass on
  // the previous flight's fxFromGame instead of its own.
  queuedFxFromGame = hasFxQueued ? fxFromGame : request.fromGame;
  fxFromGame = request.fromGame;
  // The target's z replaces the request's, so the flight starts and ends at one depth.
  SetFXPosition({request.position.x, request.position.y, fxTarget->Position().z});
  triggerFX = true;
}

void VFXServiceListener::SetFXPosition(Engine::Vec3 position) {
  // With nothing waiting, a replay starts from this position again.
  queuedFxPosition = hasFxQueued ? fxPosition : position;
  fxPosition = position;
  hasFxQueued = true;
}

void VFXServiceListener::SetFXDuration(float newDuration) {
  if (fxInstance) fxInstance->SetDuration(newDuration);
}

// Starts from the newest position, then moves the one before it up. With requests A and B waiting,
// the first Play starts from B and the next from A; with A alone, both start from A.
void VFXServiceListener::Play(float duration) {
  hasFxQueued = false;
  SortFlight(fxFromGame);
  if (fxInstance) fxInstance->Play(fxPosition, fxTarget->Position(), duration);
  fxPosition = queuedFxPosition;
  fxFromGame = queuedFxFromGame;
}

// A flight from a pop-up is drawn over it; a game's win under the game's pop-ups, which cover its win box.
void VFXServiceListener::SortFlight(bool fromGame) {
  Engine::Canvas* canvas = fxInstance ? fxInstance->SceneObject().Get<Engine::Canvas>() : nullptr;
  if (canvas == nullptr) return;
  // Set for each flight, in both directions: the instance is reused, so a win's order would
  // otherwise stick to the next flight.
  canvas->sortingOrder = fromGame && gameWinSortingOrder != 0 ? gameWinSortingOrder : flightSortingOrder;
}

void VFXServiceListener::Dismiss() {
  // The flag is cleared as it is read, so a second Dismiss, or one after Play, doesn't report
  // another end.
  if (std::exchange(hasFxQueued, false)) vfxService->NotifyFxEnded(fxType);
}

void VFXServiceListener::OnCompleted(IVFX&) {
  OnFxCompletedEvent.Raise();
  vfxService->NotifyFxEnded(fxType);
}

void VFXServiceListenerMultiInstance::Describe(Core::TypeTable<VFXServiceListenerMultiInstance>& type) {
  type.Base<AbstractVFXServiceListener>().Field("overrideZ", &VFXServiceListenerMultiInstance::overrideZ);
}

void VFXServiceListenerMultiInstance::OnRequest(PendingFX request) {
  if (overrideZ) request.position.z = fxTarget->Position().z;
  pendingFXs.push_back(std::move(request));
}

void VFXServiceListenerMultiInstance::SetFXDuration(float newDuration) {
  // Reaches only flights already launched. One that is still loading starts with the duration
  // given to Play.
  for (const auto& effect : activeFXs) effect->SetDuration(newDuration);
}

void VFXServiceListenerMultiInstance::Play(float duration) {
  if (pendingFXs.empty()) return;
  // Taken off the queue before loading, so another Play during the load gets the next request, not
  // this one again.
  const PendingFX request = std::move(pendingFXs.front());
  pendingFXs.pop_front();
  assetLoadingService->InstantiatePrefab(fxTemplateName,
                                         {this, [this, request, duration](Engine::Node* instance) {
                                            if (instance != nullptr) Launch(*instance, request, duration);
                                          }});
}

// The handlers and the activeFXs entry are in place before Play, which may raise events. Particles
// also go first, because an effect may build its pool from them in Play.
void VFXServiceListenerMultiInstance::Launch(Engine::Node& instance, const PendingFX& request,
                                             float duration) {
  IVFX& effect = Follow(instance);
  activeFXs.emplace_back(effect);
  HandOverParticles(request, effect);
  effect.Play(request.position, fxTarget->Position(), duration);
}

void VFXServiceListenerMultiInstance::Dismiss() {
  if (pendingFXs.empty()) return;
  // Drops the oldest request, the one that Play would have taken next.
  pendingFXs.pop_front();
  vfxService->NotifyFxEnded(fxType);
}

void VFXServiceListenerMultiInstance::OnCompleted(IVFX& effect) {
  vfxService->NotifyFxEnded(fxType);
  OnFxCompletedEvent.Raise();
  // The reference is dropped before the instance is destroyed, and the effect must not be used
  // after that.
  std::erase(activeFXs, Core::Ref<IVFX>(effect));
  assetLoadingService->DestroyInstance(effect.SceneObject());
}

void VFXServiceListenerMultiInstance::OnDestroy() {
  // Empties the member list before the loop, so a callback that changes activeFXs can't disturb
  // the iteration.
  for (const auto& effect : std::exchange(activeFXs, {})) {
    if (effect && assetLoadingService) assetLoadingService->DestroyInstance(effect->SceneObject());
  }
}

}  // namespace Qor::Modules::FX
