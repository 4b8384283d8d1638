/*
 * Supplies the marker, award and particle effects that the saga views draw on, and adds the saga's
 * types to the registry. The effects are free functions that keep no state between calls. Each one
 * does nothing when an optional piece is absent, so a view can call them without checking its own
 * setup first.
 */
#include "games/video_bingo/meta/saga/views.h"

#include "core/type_registry.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/saga/screen_parts.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

namespace sagaScreen {

Core::Ref<Engine::Skeleton> MarkerOf(const Core::Ref<Engine::Node>& marker) {
  if (!marker) return nullptr;
  if (auto* skeleton = marker->Get<Engine::Skeleton>()) return skeleton;
  return marker->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include);
}

void PlayMarker(const Core::Ref<Engine::Skeleton>& marker, const char* name) {
  if (marker && marker->HasAnimation(name)) marker->SetAnimation(name, false);
}

void FloatAward(MetaSagaAssetReferences* assets, const Core::Ref<Engine::Node>& marker, std::int64_t award) {
  if (assets == nullptr || !marker) return;
  try {
    // An exception from the lookup or from the effect is swallowed, so a failed award text never
    // interrupts the completion routine that asked for it.
    const Engine::Template& text = assets->GetPrefabByName(MetaSagaConstants::SUB_NODE_REWARD);
    CoinAnimator::ShowTextFloatEffect(text, *marker, "+" + parts::Amount(award), 2, {});
  } catch (const std::exception&) {
  }
}

void CopyParticles(const std::vector<Core::Ref<Engine::Node>>& effects,
                   const std::vector<Core::Ref<Engine::Node>>& markers, std::size_t index) {
  // Spawn times may outnumber the markers; the surplus indexes copy nothing.
  if (index >= markers.size() || !markers[index]) return;
  for (const Core::Ref<Engine::Node>& effect : effects) {
    if (!effect) continue;
    Engine::Node& copy = Engine::Instantiate(Engine::Copy(*effect), markers[index].Get());
    // The source effect may be kept inactive as a pattern, so the copy is switched on and its
    // local offset and rotation are cleared to sit exactly on the marker.
    copy.SetActive(true);
    copy.SetLocalPosition(Engine::Vec3(0));
    copy.SetLocalRotation(Engine::Vec3(0));
    copy.DestroyAfter(2);
  }
}

}  // namespace sagaScreen

void SagaAnimStateInfo::Describe(Core::TypeTable<SagaAnimStateInfo>& type) {
  type.Field("State", &SagaAnimStateInfo::State)
      .Field("animName", &SagaAnimStateInfo::animName)
      .Field("isLoop", &SagaAnimStateInfo::isLoop)
      .Field("canShowParticleEffect", &SagaAnimStateInfo::canShowParticleEffect);
}

void RegisterSaga(Core::TypeRegistry& registry) {
  // Lists views and assets only; the mediators are not among them.
  registry.Add<MetagameSaga, MetaSagaAssetReferences, MetaSagaMapView, MetaSagaNodeView, MetaSagaSubNodeView,
               MetaSagaNodeInfoView>();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
