/*
 * Plays the intro and outro popups and puts them up over a dark overlay when a presenter asks. A
 * request reaches a view, whose PutUp creates overlay and popup and subscribes to the popup's end;
 * only then does the view start the animation. The popup fades in, holds and fades out, moved on
 * by animator states being left. Its AnimationCompleted then makes the view clear up and notify
 * the presenter.
 */
#include "slots/free_spins/views.h"

#include "core/timer.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::GameFeatures::Freespins {

void FadingPopup::Play(const Fade& in, int holdSeconds, const Fade& out) {
  // Built first because the end of the fade-in needs it. It copies out, since the caller's Fade
  // objects are gone by the time the hold is over.
  const Core::Action<> fadeOut{
      this, [this, out] { StartFade(out, {this, [this] { AnimationCompleted.Raise(); }}); }};
  StartFade(in, {this, [holdSeconds, fadeOut] { Core::After(holdSeconds, fadeOut); }});
}

void FadingPopup::StartFade(const Fade& fade, Core::Action<> then) {
  // Subscribes before the trigger is set, so that the exit of the marked state cannot be missed.
  fade.marker->OnStateExited.Add(&fading, [this, then] {
    // Dropped before then runs, so a later exit of the same state does not fire it again, and a
    // subscription that then makes in this scope is not cleared with the old one.
    fading.Clear();
    then();
  });
  GetAnimator().SetTrigger(fade.trigger);
}

void FreeSpinsPopupIntro::Describe(Core::TypeTable<FreeSpinsPopupIntro>& type) {
  type.Base<Component>()
      .Field("freeSpinsAmmountText", &FreeSpinsPopupIntro::freeSpinsAmmountText)
      .Field("multiplierAmmountText", &FreeSpinsPopupIntro::multiplierAmmountText);
}

void FreeSpinsPopupIntro::PlayAnimation(int freeSpinsAmmount, int multiplier, int time) {
  freeSpinsAmmountText->text = Core::ToText(freeSpinsAmmount);
  // A multiplier of 3 reads "x3".
  multiplierAmmountText->text = "x" + Core::ToText(multiplier);
  Play({"StartIntroWinPopup", RequireMarker<FreeSpinsIntroFadeInCompleteAnimationEvent>(GetAnimator())}, time,
       {"EndIntroPopup", RequireMarker<FreeSpinsIntroFadeOutCompleteAnimationEvent>(GetAnimator())});
}

void FreeSpinsPopupOutro::Describe(Core::TypeTable<FreeSpinsPopupOutro>& type) {
  using Self = FreeSpinsPopupOutro;
  type.Base<Component>()
      .Field("startPopupTrigger", &Self::startPopupTrigger)
      .Field("endPopupTrigger", &Self::endPopupTrigger)
      .Field("coinAmmountTextMesh", &Self::coinAmmountTextMesh)
      .Field("coinAmmountUIText", &Self::coinAmmountUIText)
      .Field("useTextMesh", &Self::useTextMesh)
      .Field("shouldDisplayZero", &Self::shouldDisplayZero)
      .Field("substituteObjectForZero", &Self::substituteObjectForZero);
}

void FreeSpinsPopupOutro::PlayAnimation(std::int64_t coinAmmount, int time) {
  // Hidden first, so the substitute shows only if ShowZero turns it on again.
  if (substituteObjectForZero) substituteObjectForZero->SetActive(false);
  // Negative amounts are treated like zero and are not formatted as coins.
  if (coinAmmount < 1) {
    ShowZero();
  } else {
    SetText(Utils::FormattingTools::FormatCoins(coinAmmount));
  }
  Play({startPopupTrigger, RequireMarker<FreeSpinsOutroFadeInCompleteEvent>(GetAnimator())}, time,
       {endPopupTrigger, RequireMarker<FreeSpinsOutroFadeOutCompleteEvent>(GetAnimator())});
}

// Either writes "0" or an empty text into the label in use, or hides both labels and shows the
// substitute object in their place.
void FreeSpinsPopupOutro::ShowZero() {
  if (shouldDisplayZero != DisplayZeroMode::SHOULD_DISPLAY_SUBSTITUTE_IMAGE) {
    return SetText(shouldDisplayZero == DisplayZeroMode::SHOULD_DISPLAY_ZERO ? "0" : "");
  }
  if (coinAmmountTextMesh) coinAmmountTextMesh->GetNode().SetActive(false);
  if (coinAmmountUIText) coinAmmountUIText->GetNode().SetActive(false);
  if (substituteObjectForZero) substituteObjectForZero->SetActive(true);
}

void FreeSpinsPopupOutro::SetText(std::string text) {
  // The condition tests the chosen label itself, so if that one is not set nothing is written,
  // even when the other is.
  if (auto& label = useTextMesh ? coinAmmountTextMesh : coinAmmountUIText) label->text = std::move(text);
}

void DarkenedPopupView::Describe(Core::TypeTable<DarkenedPopupView>& type) {
  using Self = DarkenedPopupView;
  type.Base<Component>()
      .Inject(&Self::InitOverlay)
      .Field("fadeInTime", &Self::fadeInTime)
      .Field("fadeOutTime", &Self::fadeOutTime)
      .Field("popupTime", &Self::popupTime);
}

void DarkenedPopupView::InitOverlay(Core::Container& container, SolidDarkOverlayView::Factory& factory) {
  instantiator = container;
  darkOverlayFactory = factory;
}

// The prefab's node must carry a component derived from FadingPopup. The caller has to start the
// animation on the returned node, because overlay and popup go away only when AnimationCompleted
// is raised.
Engine::Node& DarkenedPopupView::PutUp(const Engine::Template& prefab, Core::Action<> onCompleted) {
  const Core::Ref<SolidDarkOverlayView> overlay = darkOverlayFactory->Create();
  overlay->FadeIn(fadeInTime);
  const Core::Ref<Engine::Node> popup = prefab.Instantiate(nullptr, &*instantiator);
  popup->Require<FadingPopup>().AnimationCompleted.Add(this, [this, overlay, popup, onCompleted] {
    overlay->FadeOut(fadeOutTime);
    popup->Destroy();
    // Comes last, so the presenter hears of the end after the overlay has begun to fade and the
    // popup has been told to go.
    onCompleted();
  });
  return *popup;
}

void FreeSpinsAwardedView::Describe(Core::TypeTable<FreeSpinsAwardedView>& type) {
  using Self = FreeSpinsAwardedView;
  type.Base<DarkenedPopupView>().Inject(&Self::Init).Field("freeSpinsPopupIntro", &Self::freeSpinsPopupIntro);
}

void FreeSpinsAwardedView::Init(IFreeSpinsAwardedPM& pm) {
  presenter = pm;
  pm.ShowRequested.Add(this, &FreeSpinsAwardedView::OnShowRequested);
}

void FreeSpinsAwardedView::OnShowRequested(int freespins, int multiplier) {
  // PutUp knows the popup only as a FadingPopup, so the concrete type is fetched from the node to
  // pass it the numbers. The presenter's NotifyCompleted runs once the fade-out is over.
  PutUp(*freeSpinsPopupIntro, {presenter.Get(), &IFreeSpinsAwardedPM::NotifyCompleted})
      .Require<FreeSpinsPopupIntro>()
      .PlayAnimation(freespins, multiplier, popupTime);
}

void FreeSpinsRewardView::Describe(Core::TypeTable<FreeSpinsRewardView>& type) {
  using Self = FreeSpinsRewardView;
  type.Base<DarkenedPopupView>().Inject(&Self::Init).Field("freeSpinsPopupOutro", &Self::freeSpinsPopupOutro);
}

void FreeSpinsRewardView::Init(IFreeSpinsRewardPM& pm) {
  presenter = pm;
  pm.ShowRequested.Add(this, &FreeSpinsRewardView::OnShowRequested);
}

// Works like the awarded view, but passes on a coin amount, where anything below 1 takes the
// popup's zero display.
void FreeSpinsRewardView::OnShowRequested(std::int64_t coinAmmount) {
  PutUp(*freeSpinsPopupOutro, {presenter.Get(), &IFreeSpinsRewardPM::NotifyCompleted})
      .Require<FreeSpinsPopupOutro>()
      .PlayAnimation(coinAmmount, popupTime);
}

}  // namespace Qor::Slots::GameFeatures::Freespins
