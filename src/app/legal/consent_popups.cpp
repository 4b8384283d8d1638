/*
 * Runs the popups in which a player accepts the GDPR text or the terms of service. A press on the
 * continue button does not send the answer: it marks the popup as continued and starts closing it,
 * and the answer goes out when the popup is destroyed, through the callback that SetParams stored.
 * Injection has to come before SetParams, because the terms popups read the injected links there.
 * A popup destroyed without that press reports nothing.
 */
#include "app/legal/consent_popups.h"

#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Modules::Legal {

void ConsentPopupView::Describe(Core::TypeTable<ConsentPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&ConsentPopupView::InitConsent)
      .Field("continueButton", &ConsentPopupView::continueButton)
      .Field("mainText", &ConsentPopupView::mainText);
}

// The user flow begun here is ended in OnDestroy, so the log can tie what happens in between to
// this popup.
void ConsentPopupView::InitConsent(ILegalLinksModel& legalLinksModel) {
  links = legalLinksModel;
  continueButton->onClick.Add(this, [this] {
    // The exchange returns the old value, so the first press closes the popup and a second one
    // during the closing does nothing.
    if (!std::exchange(continued, true)) StartClosePopup();
  });
  Plinth::QorLog::BeginUserFlow(flow);
}

void ConsentPopupView::OnDestroy() {
  PopupScreenView::OnDestroy();
  // Reporting waits until the base has done its own clean-up, so whatever the callback starts
  // comes after that. At shutdown the callback is skipped, as its receiver may be going away too,
  // and a consent given just then is not reported.
  if (continued && !Core::Runtime::Current().IsShuttingDown()) ReportConsent();
  Plinth::QorLog::EndUserFlow(flow);
}

void GDPRPopupView::Describe(Core::TypeTable<GDPRPopupView>& type) {
  type.Base<ConsentPopupView>()
      .Field("mandatoryCheckbox", &GDPRPopupView::mandatoryCheckbox)
      .Field("optionalCheckbox", &GDPRPopupView::optionalCheckbox)
      .Field("textLinkColor", &GDPRPopupView::textLinkColor)
      .Method("OnMandatoryCheckboxToggled", &GDPRPopupView::OnMandatoryCheckboxToggled);
}

void GDPRPopupView::SetParams(const std::any& paramsObject) {
  // This form of any_cast throws std::bad_any_cast for any other type, whereas the terms popups
  // below keep their defaults. The type must match exactly: a struct derived from GDPRPopupParams
  // is refused too.
  popupParams = std::any_cast<GDPRPopupParams>(paramsObject);
  // A blank text leaves the one from the template in place.
  if (!Core::IsBlank(popupParams.MainText)) mainText->text = FixText(popupParams.MainText);
  mandatoryCheckbox->SetOn(false);
  optionalCheckbox->SetOn(popupParams.OptionalCheckboxValue);
  Plinth::QorLog::LeaveBreadcrumbTrail();
}

// Wraps the links in colour, underline and bold tags. A colour of (1, 0.5, 0) gives FF, 7F and 00,
// since 0.5 * 255 = 127.5 is cut to 127, and "<link" becomes "<color=#FF7F00><u><b><link".
// Channels must lie between 0 and 1 to fit two digits each.
std::string GDPRPopupView::FixText(const std::string& text) const {
  const auto byte = [](float channel) { return static_cast<int>(channel * 255); };
  const std::string opening = Core::Format("<color=#{0:X2}{1:X2}{2:X2}><u><b><link", byte(textLinkColor.r),
                                           byte(textLinkColor.g), byte(textLinkColor.b));
  // Replacing just "<link" keeps the attributes that follow it. The closing tags come in the
  // reverse order of the opening ones, so that they nest.
  return Core::Replace(Core::Replace(text, "<link", opening), "</link>", "</link></b></u></color>");
}

void GDPRPopupView::OnMandatoryCheckboxToggled(bool value) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  continueButton->SetInteractable(value);
}

void TermsOfServicePopupView::Describe(Core::TypeTable<TermsOfServicePopupView>& type) {
  type.Base<ConsentPopupView>()
      .Field("pleaseGoBackButton", &TermsOfServicePopupView::pleaseGoBackButton)
      .Field("termsScreen", &TermsOfServicePopupView::termsScreen)
      .Field("beforeYouGoScreen", &TermsOfServicePopupView::beforeYouGoScreen)
      .Field("beforeYouGoDelay", &TermsOfServicePopupView::beforeYouGoDelay)
      .Field("returnToTermsDelay", &TermsOfServicePopupView::returnToTermsDelay);
}

void TermsOfServicePopupView::OnCreate() {
  pleaseGoBackButton->onClick.Add(this, [this] { ShowTermsScreen(true); });
  // The close button gets a handler that swaps pages; consent still needs the continue button.
  CloseButton->onClick.Add(this, [this] { ShowTermsScreen(false); });
  ShowTermsScreen(true);
}

void TermsOfServicePopupView::SetParams(const std::any& paramsObject) {
  if (const auto* given = std::any_cast<TermsOfServicePopupParams>(&paramsObject)) popupParams = *given;
  const TermsOfServiceLinksData& addresses = links->TermsOfServiceLinks;
  // The label's own text is the format, with {0} for the terms and {1} for the privacy policy. It
  // is overwritten by the result, so the placeholders are gone after the first call.
  mainText->text = Core::Format(mainText->text, addresses.TermsOfServiceUrl, addresses.PrivacyPolicyUrl);
}

void TermsOfServicePopupView::ShowTermsScreen(bool active) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  StartRoutine(SwitchScreens(active));
}

// Swaps the two pages. The leaving page gets its closing trigger and a delay to play it before it
// is switched off. With showsTerms false, termsScreen leaves and returnToTermsDelay is the wait.
Core::Routine TermsOfServicePopupView::SwitchScreens(bool showsTerms) {
  Engine::Animator& leaving = showsTerms ? *beforeYouGoScreen : *termsScreen;
  // On the first call, from OnCreate, the other page may be inactive already, and then it gets no
  // trigger.
  if (leaving.GetNode().ActiveSelf()) leaving.SetTrigger(CloseTriggerName);
  co_await Core::Seconds(showsTerms ? beforeYouGoDelay : returnToTermsDelay);
  termsScreen->GetNode().SetActive(showsTerms);
  beforeYouGoScreen->GetNode().SetActive(!showsTerms);
}

void USATermsOfServicePopupView::Describe(Core::TypeTable<USATermsOfServicePopupView>& type) {
  type.Base<ConsentPopupView>().Field("optionalCheckbox", &USATermsOfServicePopupView::optionalCheckbox);
}

void USATermsOfServicePopupView::SetParams(const std::any& paramsObject) {
  if (const auto* given = std::any_cast<USATermsOfServicePopupParams>(&paramsObject)) popupParams = *given;
  // Plain replacement touches these two marks alone, so other braces in the text do not matter as
  // they would in a format.
  mainText->text = Core::Replace(mainText->text, "{0}", links->TermsOfServiceLinks.TermsOfServiceUrl);
  mainText->text = Core::Replace(mainText->text, "{1}", links->TermsOfServiceLinks.PrivacyPolicyUrl);
  optionalCheckbox->SetOn(popupParams.OptionalCheckboxValue);
  Plinth::QorLog::LeaveBreadcrumbTrail();
}

}  // namespace Qor::Modules::Legal
