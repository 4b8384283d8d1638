/*
 * Takes a popup from its opening trigger to its end, with sounds and the back key along the way.
 * InitPopup has to store the proxy before OnStart, or no back key is subscribed. A back press
 * becomes a click on the mapped button, and StartClosePopup silences the controls, then waits for
 * the animator or closes at once. Both ways end in the virtual ClosePopup, which lets the spinner
 * view share the path but switch its node off instead of destroying it.
 */
#include "plinth/screens/popup_view.h"

#include "core/runtime.h"
#include "plinth/scene_helpers/state_notifiers.h"
#include "plinth/utils/runtime_handlers.h"

namespace Plinth::ScreenManagement {

void PopupScreenView::Describe(Core::TypeTable<PopupScreenView>& type) {
  type.Base<Component>()
      .Inject(&PopupScreenView::InitPopup)
      .Field("BackButtonAllow", &PopupScreenView::BackButtonAllow)
      .Field("CloseButton", &PopupScreenView::CloseButton)
      .Field("Animator", &PopupScreenView::Animator)
      .Field("playShowSound", &PopupScreenView::playShowSound)
      .Field("showPopupSound", &PopupScreenView::showPopupSound)
      .Field("playHideSound", &PopupScreenView::playHideSound)
      .Field("hidePopupSound", &PopupScreenView::hidePopupSound)
      .Method("OpenPopup", &PopupScreenView::OpenPopup)
      .Method("PlayShowSound", &PopupScreenView::PlayShowSound)
      .Method("StartClosePopup", &PopupScreenView::StartClosePopup)
      .Method("ClosePopup", &PopupScreenView::ClosePopup);
}

void PopupScreenView::InitPopup(Utils::IBackButtonProxy* proxy, IScreenModel* model) {
  popupBackButtonProxy = proxy;
  popupScreenModel = model;
}

void PopupScreenView::OnStart() {
  // A button mapped before the start is kept; CloseButton is only the fallback.
  if (!mappedBackButton) mappedBackButton = CloseButton;
  if (popupBackButtonProxy == nullptr) return;
  backKeySubscription = popupBackButtonProxy->BackButtonPressed.Add(this, &PopupScreenView::OnBackKey);
}

void PopupScreenView::OnBackKey() {
  if (!mappedBackButton || !mappedBackButton->GetNode().ActiveInHierarchy() || !BackButtonAllow) return;
  const Engine::Node* top = popupScreenModel ? popupScreenModel->CurrentPopupOnTopTransform() : nullptr;
  // Without a model, or with no popup reported on top, the press still counts. It is dropped only
  // when another node is on top.
  if (top == nullptr || top == &GetNode()) mappedBackButton->onClick.Raise();
}

void PopupScreenView::OpenPopup() {
  if (Animator) Animator->SetTrigger(OpenTriggerName);
}

void PopupScreenView::PlayShowSound() {
  if (playShowSound && showPopupSound) showPopupSound->Play();
}

void PopupScreenView::StartClosePopup() {
  if (playHideSound && hidePopupSound) hidePopupSound->Play();
  CleanButtons();
  // An animator that is not running would never reach the end of the outro.
  const bool animates = Animator && Animator->IsActiveAndEnabled();
  auto* outroEnd = animates ? Animator->Behaviour<Animation::NotifyOnEnterState>() : nullptr;
  // Ends the wait of an earlier call, whose handler could otherwise still run ClosePopup after a
  // direct close.
  outroSubscription.Cancel();
  if (outroEnd == nullptr) {
    ClosePopup();
    return;
  }
  // Subscribed before the trigger is set, so that the state cannot be entered unheard.
  outroSubscription = outroEnd->StateEntered.Add(this, &PopupScreenView::ClosePopup);
  Animator->SetTrigger(CloseTriggerName);
}

void PopupScreenView::CleanButtons() {
  RemoveClickListeners(CloseButton);
  backKeySubscription.Cancel();
}

void PopupScreenView::RemoveClickListeners(const Core::Ref<Engine::Button>& button) {
  if (!button) return;
  button->onClick.calls.clear();
  button->onClick.Clear();
}

void PopupScreenView::ClosePopup() {
  GetNode().Destroy();
}

void PopupScreenView::OnDestroy() {
  if (!Core::Runtime::Current().IsShuttingDown()) PopupClosed.RaiseOnce(GetNode());
  CleanButtons();
}

void LoadingSpinnerView::Describe(Core::TypeTable<LoadingSpinnerView>& type) {
  type.Base<PopupScreenView>().Field("spinnerText", &LoadingSpinnerView::spinnerText);
}

void LoadingSpinnerView::SetText(const std::string& text) {
  if (spinnerText) spinnerText->text = text;
}

void LoadingSpinnerView::Hide(Core::Action<> callback) {
  // Stored first, because StartClosePopup may reach ClosePopup before it returns.
  onHideAction = std::move(callback);
  StartClosePopup();
}

void LoadingSpinnerView::ClosePopup() {
  GetNode().SetActive(false);
  onHideAction.Take()();
}

}  // namespace Plinth::ScreenManagement
