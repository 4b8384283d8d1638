/*
 * Asks the player for the legal consents that are still open and passes the answers on. The two
 * popup tasks look up which documents are pending, show a popup and record the answer in the legal
 * service; LegalOptTask then has the service send the opt-in and repeats that after a failure. A
 * task with nothing to ask completes at once, so the sequence can contain them all for any player.
 * Each Execute calls the base version before its own work.
 */
#include "app/legal/consent_tasks.h"

#include "app/legal/consent_popups.h"
#include "core/json_mapping.h"
#include "core/text.h"
#include "plinth/analytics/signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Legal {

// A missing key counts as switched off, and so does an inactive legal service, whatever the
// configuration says.
bool LegalTask::IsSwitchedOn(const char* key) const {
  bool isOn = false;
  return featureConfig.TryGetConfigValueAsBool(key, isOn) && isOn && legal.IsActive();
}

// A local rejection settles a document just as an acceptance does, so a player who declined
// Marketing is not asked about it again on that account.
bool LegalTask::IsPending(const char* document) const {
  return legal.DocumentExists(document) && legal.IsNewDocument(document) &&
         !legal.IsDocumentLocallyAccepted(document) && !legal.IsDocumentLocallyRejected(document);
}

// An unknown document gives an empty text, at which the GDPR popup keeps its own.
std::string LegalTask::TextOf(const char* document) const {
  const auto info = legal.GetDocumentInfo(document);
  return info ? Core::ToText(info->data) : "";
}

// Sends the ids as one text: ToS and Privacy would go out as "ToS, Privacy".
void LegalTask::AnnounceValidation() {
  Bus().Fire(Plinth::Analytics::LegalValidationCompleteSignal{Core::Join(legal.GetOptInDocumentIds(), ", ")});
}

void RetrieveLegalTermsTask::Execute() {
  using namespace DocumentNames;
  TimedAbstractTask::Execute();
  // All three acceptances are needed to skip the request; with Privacy missing, for example, it is
  // still made.
  const bool acceptedEarlier = native.HasAcceptedLegacyLegal(GDPR) && native.HasAcceptedLegacyLegal(Terms) &&
                               native.HasAcceptedLegacyLegal(Privacy);
  if (acceptedEarlier || (!AreTermsAsked() && !IsGDPRAsked())) return Complete();
  // A failure raises OnTaskFail in place of completing, so the listener decides how to go on.
  legal.RetrieveTermsAcceptance({this, &RetrieveLegalTermsTask::Complete},
                                {this, [this] { OnTaskFail.Raise(*this); }});
}

void EvaluateGDPRTask::Execute() {
  using namespace DocumentNames;
  TimedAbstractTask::Execute();
  if (!IsGDPRAsked() || native.HasAcceptedLegacyLegal(GDPR) || !legal.DocumentExists(GDPR)) return Complete();
  // One open document is enough. With GDPR accepted and Marketing new, the popup still appears.
  if (!IsPending(GDPR) && !IsPending(Marketing)) return Complete();
  // Showing the popup does not finish the task; OnAccepted does that once the popup reports.
  popups.ShowModalScreen(
      "GDPR_popup",
      {.paramsObject =
           GDPRPopupParams{{this, &EvaluateGDPRTask::OnAccepted}, TextOf(GDPR), IsPending(Marketing)},
       .screenShownCallback = {this, [this] { Bus().Fire<Plinth::Analytics::GDPRPopupOpenedSignal>(); }}});
}

void EvaluateGDPRTask::OnAccepted(bool acceptsMarketing) {
  // Marketing stores the player's choice, yes or no, while GDPR is stored as accepted because the
  // player continued. Both are recorded before Complete, so a task that follows finds them
  // settled.
  legal.UpdateLegalDocumentStatus(DocumentNames::Marketing, acceptsMarketing);
  legal.UpdateLegalDocumentStatus(DocumentNames::GDPR, true);
  Bus().Fire<Plinth::Analytics::GDPRConsentAcceptedSignal>();
  Complete();
}

void EvaluateTermsOfServiceTask::Execute() {
  using namespace DocumentNames;
  TimedAbstractTask::Execute();
  const bool acceptedEarlier = native.HasAcceptedLegacyLegal(Terms) && native.HasAcceptedLegacyLegal(Privacy);
  if (!AreTermsAsked() || acceptedEarlier || (!IsPending(Terms) && !IsPending(Privacy))) return Complete();
  popups.ShowModalScreen(
      "TermsOfService_popup",
      {.paramsObject =
           TermsOfServicePopupParams{{this, &EvaluateTermsOfServiceTask::OnAccepted}, TextOf(Terms)},
       .screenShownCallback = {this, [this] { Bus().Fire<Plinth::Analytics::ToSPopupOpenedSignal>(); }}});
}

void EvaluateTermsOfServiceTask::OnAccepted() {
  // The popup asks once for both documents, so one press accepts the two.
  legal.UpdateLegalDocumentStatus(DocumentNames::Terms, true);
  legal.UpdateLegalDocumentStatus(DocumentNames::Privacy, true);
  Bus().Fire<Plinth::Analytics::ToSConsentAcceptedSignal>();
  Complete();
}

// Skipped questions end here as well, so the validation is announced even if no popup was shown.
void EvaluateTermsOfServiceTask::Complete() {
  AnnounceValidation();
  TimedAbstractTask::Complete();
}

void LegalOptTask::Execute() {
  TimedAbstractTask::Execute();
  Attempt();
}

// Kept apart from Execute so that a retry does not run the start of the timed task again.
void LegalOptTask::Attempt() {
  screens->ShowSpinner();
  legal.OptIn({this, &LegalOptTask::Complete}, {this, &LegalOptTask::OnError});
}

// Closing the dialog starts the next attempt. There is no limit on the number of attempts.
void LegalOptTask::OnError() {
  screens->HideSpinner();
  popups.ShowMessageDialog("Oops", "We couldn't save your acceptance, please try again.",
                           {.onClose = {this, &LegalOptTask::Attempt}});
}

void LegalOptTask::Complete() {
  screens->HideSpinner();
  AnnounceValidation();
  TimedAbstractTask::Complete();
}

void FetchLegalConfigTask::Execute() {
  TimedAbstractTask::Execute();
  Plinth::QorLog::LogDebug("FetchLegalConfigTask::Execute");
  try {
    auto terms = Core::FromJson<TermsOfServiceLinksData>(ReadJson("termsOfService.links"));
    Plinth::QorLog::AdsLog("FetchLegalConfigTask::Execute");
    // Both texts are parsed before SetData runs. If the second one fails, the terms read above are
    // dropped too, and the model is not left half updated.
    links.SetData(std::move(terms), Core::FromJson<LegalLinksData>(ReadJson("legal.links")));
  } catch (const std::exception& error) {
    // A missing key or malformed JSON is logged and goes no further, so the task completes either
    // way.
    Plinth::QorLog::LogHandledException(error);
  }
  Complete();
}

std::string FetchLegalConfigTask::ReadJson(const std::string& key) const {
  std::string json;
  if (!featureConfig.TryGetConfigValueAsString(key, json)) {
    throw std::runtime_error("FetchLegalConfigTask: Could not marshal ConfigDataModelFeatureKey==" + key +
                             " data as string");
  }
  Plinth::QorLog::AdsLog("FetchLegalConfigTask > Config \"{0}\" json is: {1}", key, json);
  return json;
}

}  // namespace Qor::Modules::Legal
