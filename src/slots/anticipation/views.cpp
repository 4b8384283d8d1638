/*
 * Shows anticipation effects and removes them once their animation has ended. One view stays in
 * the scene and creates an instance of its prefab when the presentation model asks; the other is
 * itself the effect and is driven by RequestStart, then Stop or Skip. Both set animator triggers
 * and take the exit from a marked state as the end.
 */
#include "slots/anticipation/views.h"

namespace Qor::Slots::GameFeatures::Anticipation {

void AnticipationView::Describe(Core::TypeTable<AnticipationView>& type) {
  type.Base<Component>()
      .Inject(&AnticipationView::Init)
      .Field("anticipationPrefab", &AnticipationView::anticipationPrefab);
}

void AnticipationView::Init(IAnticipationPresentationModel& presentationModel, Core::Container& container) {
  instantiator = container;
  presentationModel.OnShowRequested.Add(this, &AnticipationView::Show);
  presentationModel.OnHideRequested.Add(this, &AnticipationView::Hide);
}

void AnticipationView::Show(Engine::Vec2 worldPosition) {
  // Hide leaves the instance in place while it fades, so a new request may still find the old
  // effect here.
  if (instance) instance->DestroyNow();
  instance = anticipationPrefab->Instantiate(&GetNode(), &*instantiator);
  instance->SetPosition({worldPosition, 0});
  instance->Require<Engine::Animator>().SetTrigger(TRIGGER_ANTICIPATION_ID);
}

void AnticipationView::Hide() {
  if (!instance) return;
  auto& animator = instance->Require<Engine::Animator>();
  // The node is destroyed when the marked state is left, not now, so that the fade can play out.
  OnMarkerExited<AnticipationCompletedMechanimEvent>(animator, {instance.Get(), &Engine::Node::Destroy});
  animator.SetTrigger(TRIGGER_FADE_ID);
}

void AnticipationOnReelView::Describe(Core::TypeTable<AnticipationOnReelView>& type) {
  using Self = AnticipationOnReelView;
  type.Base<Component>()
      .Field("anticipationObject", &Self::anticipationObject)
      .Field("animator", &Self::animator);
}

void AnticipationOnReelView::RequestStart(Engine::Vec2 position, Audio::IAudioSource& source) {
  MoveAndTrigger(position, "TriggerAnticipation");
  audioSource = source;
  source.Play();
}

void AnticipationOnReelView::Skip(Engine::Vec2 position, Core::Action<> onSkipComplete) {
  completeCallback = std::move(onSkipComplete);
  MoveAndTrigger(position, "TriggerFastAnticipation");
}

void AnticipationOnReelView::Stop(Core::Action<> onStopComplete) {
  // The end is reported through the subscription that RequestStart made; Stop adds none of its
  // own.
  completeCallback = std::move(onStopComplete);
  animator->SetTrigger("TriggerOutro");
}

void AnticipationOnReelView::MoveAndTrigger(Engine::Vec2 position, const char* trigger) {
  // Skip may follow RequestStart. Dropping the earlier subscription keeps OnEffectOver from
  // running twice.
  markers.Clear();
  OnMarkerExited<AnticipationCompletedMechanimEvent>(*animator, {&markers, [this] { OnEffectOver(); }});
  anticipationObject->SetPosition({position, 0});
  animator->SetTrigger(trigger);
}

void AnticipationOnReelView::OnEffectOver() {
  markers.Clear();
  if (audioSource) audioSource->Stop();
  GetNode().Destroy();
  // The callback goes last because it lets the task complete and let go of this view.
  completeCallback.Take()();
}

}  // namespace Qor::Slots::GameFeatures::Anticipation
