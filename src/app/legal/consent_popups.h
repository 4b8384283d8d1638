/*
 * Declares the consent popups and the parameters they are opened with. ConsentPopupView owns the
 * shared part: the continue button, the log flow and the decision whether there is a consent to
 * report. A derived popup fills its controls in SetParams and answers ReportConsent by calling the
 * callback from its own parameters. Parameters travel as std::any, so the caller must pass the
 * exact struct that the popup looks for.
 */
#pragma once

#include <string>

#include "app/legal/legal_links.h"
#include "engine/render/label.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_view.h"

namespace Qor::Modules::Legal {

namespace LegalCrashAnalyticsFlow {
inline constexpr Plinth::QorLog::Flow GDPR{"GDPR"};
inline constexpr Plinth::QorLog::Flow TermsOfService{"TERMS_OF_SERVICE"};
inline constexpr Plinth::QorLog::Flow CCPA{"CCPA"};
}  // namespace LegalCrashAnalyticsFlow

struct GDPRPopupParams {
  // Gets the state of the optional checkbox.
  Core::Action<bool> OnCloseCallback;
  // The GDPR popup keeps the text of its template when this is blank.
  std::string MainText;
  bool OptionalCheckboxValue = false;
};

// A type of its own because std::any matches exact types: the USA popup does not take a plain
// GDPRPopupParams.
struct USATermsOfServicePopupParams : GDPRPopupParams {};

struct TermsOfServicePopupParams {
  Core::Action<> OnCloseCallback;
  std::string MainText;
};

// A popup whose only way out is its continue button. One that ends in another way gives no consent.
class ConsentPopupView : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<ConsentPopupView>& type);

 protected:
  explicit ConsentPopupView(Plinth::QorLog::Flow flow) : flow(flow) {}
  // Called from OnDestroy if the player continued and the app is not shutting down. The overrides
  // that read a checkbox do so at that moment, so it must still exist then.
  virtual void ReportConsent() = 0;

  Core::Ref<Engine::Button> continueButton;
  Core::Ref<Engine::Label> mainText;
  Core::Ref<ILegalLinksModel> links;

 private:
  void InitConsent(ILegalLinksModel& legalLinksModel);
  void OnDestroy() override;

  // Kept so that the flow ended is the same one that was begun.
  Plinth::QorLog::Flow flow;
  // Set by the first press and not cleared again. It blocks further presses and later tells
  // OnDestroy that there is a consent.
  bool continued = false;
};

class GDPRPopupView final : public ConsentPopupView {
 public:
  static void Describe(Core::TypeTable<GDPRPopupView>& type);

  GDPRPopupView() : ConsentPopupView(LegalCrashAnalyticsFlow::GDPR) {}

  void SetParams(const std::any& paramsObject) override;
  // Makes the links of a text stand out.
  std::string FixText(const std::string& text) const;
  // Registered by name in Describe, so a template can refer to it. The continue button can be
  // pressed just while the mandatory box is ticked.
  void OnMandatoryCheckboxToggled(bool value);

 private:
  void ReportConsent() override { popupParams.OnCloseCallback(optionalCheckbox->IsOn()); }

  Core::Ref<Engine::Toggle> mandatoryCheckbox;
  Core::Ref<Engine::Toggle> optionalCheckbox;
  Engine::Color textLinkColor;
  GDPRPopupParams popupParams;
};

// Its close button leads to a page that asks the player to think again.
class TermsOfServicePopupView final : public ConsentPopupView {
 public:
  static void Describe(Core::TypeTable<TermsOfServicePopupView>& type);

  TermsOfServicePopupView() : ConsentPopupView(LegalCrashAnalyticsFlow::TermsOfService) {}

  void SetParams(const std::any& paramsObject) override;
  // True brings up the terms, false the page that asks the player to think again.
  void ShowTermsScreen(bool active);

 private:
  void OnCreate() override;
  void ReportConsent() override { popupParams.OnCloseCallback(); }
  Core::Routine SwitchScreens(bool showsTerms);

  Core::Ref<Engine::Button> pleaseGoBackButton;
  Core::Ref<Engine::Animator> termsScreen;
  Core::Ref<Engine::Animator> beforeYouGoScreen;
  // The time the before-you-go page gets to leave when the terms come back; returnToTermsDelay is
  // the same for the terms page.
  float beforeYouGoDelay = 0.15f;
  float returnToTermsDelay = 0.15f;
  TermsOfServicePopupParams popupParams;
};

class USATermsOfServicePopupView final : public ConsentPopupView {
 public:
  static void Describe(Core::TypeTable<USATermsOfServicePopupView>& type);

  // Shares its flow with TermsOfServicePopupView, so the flow name does not tell the two apart in
  // the log.
  USATermsOfServicePopupView() : ConsentPopupView(LegalCrashAnalyticsFlow::TermsOfService) {}

  void SetParams(const std::any& paramsObject) override;

 private:
  void ReportConsent() override { popupParams.OnCloseCallback(optionalCheckbox->IsOn()); }

  Core::Ref<Engine::Toggle> optionalCheckbox;
  USATermsOfServicePopupParams popupParams;
};

}  // namespace Qor::Modules::Legal
