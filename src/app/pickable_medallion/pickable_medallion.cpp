/*
 * Takes a medallion from its spawn to the balance change. OnCreate plays the spawn and subscribes
 * to the animator's notifying states, and entering one starts AutoCollect; a press comes in
 * through OnPress instead. Both paths lead to Collect, which hasBeenCollected lets through once.
 * Unless the autoCollect field is already set, SetAutollectCollectParameters must run before the
 * notifying state is entered, or AutoCollect ends without collecting.
 */
#include "app/pickable_medallion/pickable_medallion.h"

#include "engine/scene/node.h"
#include "engine/ui/collider.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/scene_helpers/state_notifiers.h"

namespace Qor::Modules::GildedEngine {
namespace {

constexpr char kBalanceSource[] = "pickableMedallion";

}  // namespace

void PickableMedallion::Describe(Core::TypeTable<PickableMedallion>& type) {
  using Self = PickableMedallion;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("balanceAdjustValue", &Self::balanceAdjustValue)
      .Field("fxType", &Self::fxType)
      .Field("playSpawnAnimation", &Self::playSpawnAnimation)
      .Field("animator", &Self::animator)
      .Field("spawnState", &Self::spawnState)
      .Field("spawnSound", &Self::spawnSound)
      .Field("autoCollect", &Self::autoCollect)
      .Field("autoCollectDelay", &Self::autoCollectDelay)
      .Field("updateBalance", &Self::updateBalance)
      .Field("renderers", &Self::renderers)
      .Field("balanceID", &Self::balanceID);
}

// Must run before Collect, which uses all three services without checking them.
void PickableMedallion::Init(Plinth::Balance::IBalanceModel& model, Plinth::Balance::IBalanceService& service,
                             FX::IVFXService& effects) {
  balanceModel = &model;
  balanceService = &service;
  vfxService = &effects;
}

void PickableMedallion::SetLayer(std::int32_t sortingOrder) {
  for (const Core::Ref<Engine::Graphic>& renderer : renderers) {
    // Empty slots in the list are skipped.
    if (renderer) renderer->sortingOrder = sortingOrder;
  }
}

void PickableMedallion::SetAutollectCollectParameters(std::optional<float> delay, bool update,
                                                      Core::Action<std::int64_t> onComplete,
                                                      Core::Action<> onFail) {
  autoCollect = true;
  // Without a delay the configured one stays: a field of 0.5 is still 0.5 after nullopt. The other
  // settings are overwritten on each call.
  if (delay) autoCollectDelay = *delay;
  updateBalance = update;
  onAutoCollectCompleted = std::move(onComplete);
  onAutoCollectFailed = std::move(onFail);
}

void PickableMedallion::OnCreate() {
  // `spawned` keeps the sound and animation from playing again if this method runs a second time.
  if (playSpawnAnimation && !spawned) {
    if (spawnSound) spawnSound->Play();
    if (animator) animator->Play(spawnState);
    spawned = true;
  }
  if (!animator) return;
  for (auto* notifier : animator->Behaviours<Plinth::Animation::NotifyOnEnterState>()) {
    notifier->StateEntered.Add(this, &PickableMedallion::OnStateEntered);
  }
}

void PickableMedallion::OnStateEntered() {
  // Each state entry starts its own routine. Surplus ones are harmless, since the check in
  // AutoCollect or the one in Collect ends them.
  StartRoutine(AutoCollect());
}

Core::Routine PickableMedallion::AutoCollect() {
  if (hasBeenCollected || !autoCollect) co_return;
  // A collection may happen during this wait. Collect checks hasBeenCollected again, so the amount
  // is not booked twice.
  if (autoCollectDelay != 0) co_await Core::Seconds(autoCollectDelay);
  Collect({});
}

void PickableMedallion::OnPress(const Engine::Pointer&) {
  // Taps are ignored while the spawn plays, as the collection would be.
  if (autoCollect || hasBeenCollected || (animator && animator->CurrentState().IsName(spawnState))) return;
  // The handler replaces the collection, and hasBeenCollected stays false, so it must call Collect
  // itself if the medallion is to be taken.
  if (OnMedallionPicked) return OnMedallionPicked();
  Collect({});
}

void PickableMedallion::Collect(Core::Action<> onComplete) {
  // This return and the next leave onComplete uncalled.
  if (hasBeenCollected) return;
  if (animator && animator->CurrentState().IsName(spawnState)) return;
  // Set before the effect and the balance request, so that a further call during either stops at
  // the first check.
  hasBeenCollected = true;
  if (auto* collider = GetNode().Get<Engine::Collider>()) collider->SetEnabled(false);
  vfxService->RequestVFX(GetNode().Position(), {Core::Ref<Engine::Node>(&GetNode())}, false, fxType);
  // The collection effect may take the medallion away before the balance answers.
  const Core::Action<std::int64_t> answered(Core::Own(this), [this, onComplete](std::int64_t balance) {
    if (onAutoCollectCompleted) onAutoCollectCompleted(balance);
    if (onComplete) onComplete();
  });
  if (updateBalance) {
    // The local model moves at once, by 1 with the default value, without waiting for the
    // service's answer.
    balanceModel->AdjustBalance(balanceAdjustValue, balanceID);
    // Named in the ledger, as every adjustment is.
    balanceService->UpdateBalanceAsync(balanceID, balanceAdjustValue, answered, onAutoCollectFailed, true,
                                       kBalanceSource, false);
  } else {
    // Nothing is added on this path. The balance is only loaded, so that the callbacks still get a
    // current figure.
    balanceService->LoadBalanceAsync(balanceID, answered, onAutoCollectFailed);
  }
}

}  // namespace Qor::Modules::GildedEngine
