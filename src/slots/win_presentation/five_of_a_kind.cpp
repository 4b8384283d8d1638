/*
 * Announces five of a kind in two separate ways. In the first, a sequence task plays the sounds,
 * creates a popup and waits for the popup's completion event. In the second, a model checks the
 * win lines and raises a request, a view in the scene plays its prefab, and the view reports back
 * to the model. Both take the exit of a marked animation state as the end of the show.
 */
#include "slots/win_presentation/five_of_a_kind.h"

#include <algorithm>

#include "slots/logging/log.h"

namespace Qor::Slots::WinPresentation::Features::FiveOAK {

bool HasFiveOfAKind(const std::vector<WinLineVO>& lines) {
  // The run length alone decides: 4 fails, 5 and 6 pass, and an empty list gives false.
  return std::ranges::any_of(
      lines, [](const WinLineVO& line) { return line.WinsInARow >= FiveOASKConstants::REQUIRED_WIN_COORDS; });
}

void FiveOAKConfigVO::Describe(Core::TypeTable<FiveOAKConfigVO>& type) {
  using Self = FiveOAKConfigVO;
  type.Field("sound", &Self::sound).Field("prefab", &Self::prefab);
}

void FiveOAKPopupView::Describe(Core::TypeTable<FiveOAKPopupView>& type) {
  using Self = FiveOAKPopupView;
  type.Base<Engine::Component>().Field("_animator", &Self::animator);
}

void FiveOAKPopupView::OnCreate() {
  // An animator set in the scene wins; otherwise the popup's own node is searched, before OnStart
  // needs the result.
  if (!animator) animator = GetNode().Get<Engine::Animator>();
}

void FiveOAKPopupView::OnStart() {
  if (!animator) return;
  for (auto* marker : animator->Behaviours<FiveOakAnimationEvent>()) {
    // Subscribed before the trigger is set, so the exit can't be missed. The first marked state to
    // exit ends the popup.
    marker->OnStateExited.Add(this, [this] {
      GetNode().Destroy();
      OnComplete.Raise();
    });
  }
  animator->SetTrigger("Play_5oak");
}

void FiveOAKPopupView::Skip() {
  // Just steers the animation; destroying the node and raising OnComplete remain with the marker's
  // exit.
  if (animator) animator->SetTrigger("Skip");
}

void ShowFiveOAKTask::Wait() {
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FOAKVoiceOver));
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FiveOfAKindSFX));
  if (!config.prefab) {
    Log::WARNING("There is no five-of-a-kind popup to show");
    // Completes at once, since without a popup no event would ever end the wait.
    return Complete();
  }
  auto& popup =
      config.prefab->Instantiate(Engine::DefaultParent(container), &container).Require<FiveOAKPopupView>();
  CompleteOn(popup.OnComplete);
  winSequence.SkipEvent.Add(&popup, &FiveOAKPopupView::Skip);
}

void FiveOakPresentationModel::RequestFiveOfAKind() {
  if (!HasFiveOfAKind(wins.GetWinLines())) return NotifyAnimationCompleted();
  // A view that can't play finishes inside this call, so AnimationCompleted may be raised before
  // the sounds below start. Listeners must subscribe before making the request.
  AnimationRequested.Raise();
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FiveOfAKindSFX));
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FOAKVoiceOver));
}

void FiveOAKView::Describe(Core::TypeTable<FiveOAKView>& type) {
  using Self = FiveOAKView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("fiveOfAKindPrefab", &Self::fiveOfAKindPrefab)
      .Field("shouldShowDarkOverlay", &Self::shouldShowDarkOverlay)
      .Field("darkOverlay", &Self::darkOverlay);
}

void FiveOAKView::Init(Core::Container& container, IFiveOakPresentationModel& presentationModel) {
  instantiator = container;
  model = presentationModel;
  model->AnimationRequested.Add(this, &FiveOAKView::Show);
}

void FiveOAKView::Show() {
  if (!IsActiveAndEnabled()) return;
  if (darkOverlay && shouldShowDarkOverlay) darkOverlay->Show();
  if (!fiveOfAKindPrefab) return Finish();
  instance = fiveOfAKindPrefab->Instantiate(&GetNode(), instantiator.Get());
  auto* animator = instance->Get<Engine::Animator>();
  auto* marker = animator != nullptr ? animator->Behaviour<MechanimAnimationEvent>() : nullptr;
  // Without a marker nothing would report the end, so the new instance is removed and completion
  // is reported right away.
  if (marker == nullptr) return Finish();
  animator->SetTrigger("Trigger5oak");
  marker->OnStateExited.Add(this, &FiveOAKView::Finish);
}

void FiveOAKView::Finish() {
  // Removed before the model is notified, so a listener that requests another show doesn't lose
  // the new instance.
  DestroyInstance();
  if (darkOverlay && shouldShowDarkOverlay) darkOverlay->Hide();
  model->NotifyAnimationCompleted();
}

void FiveOAKView::DestroyInstance() {
  if (instance) instance->Destroy();
  // Cleared so that a later call, such as OnDisable after Finish, finds nothing to destroy.
  instance.Reset();
}

void FiveOakInstaller::InstallBindings(Core::Container& container) {
  Audio::AudioMapUtils::InstallAudio(container, config.sound.GetValues<FOAKSFX>());
  container.Bind<FiveOakPresentationModel>().As<IFiveOakPresentationModel>();
}

}  // namespace Qor::Slots::WinPresentation::Features::FiveOAK
