/*
 * Holds the addresses that the legal screens link to, together with the JSON names they are read
 * under. FetchLegalConfigTask parses the two structs and passes them to SetData, and users read
 * the public fields of the model. The terms popups copy the addresses into their text when they
 * get their parameters, so a later SetData does not change a popup that is already open.
 */
#pragma once

#include <string>

#include "core/type_table.h"

namespace Qor::Modules::Legal {

struct TermsOfServiceLinksData {
  // The quoted names are the keys of the configuration's JSON and have to stay as they are there,
  // even if a member is renamed.
  static void Describe(Core::TypeTable<TermsOfServiceLinksData>& type) {
    type.Field("termsOfServiceUrl", &TermsOfServiceLinksData::TermsOfServiceUrl)
        .Field("privacyPolicyUrl", &TermsOfServiceLinksData::PrivacyPolicyUrl);
  }

  std::string TermsOfServiceUrl;
  std::string PrivacyPolicyUrl;
};

// The addresses of forms are formats with numbered placeholders.
struct LegalLinksData {
  static void Describe(Core::TypeTable<LegalLinksData>& type) {
    type.Field("supportUrl", &LegalLinksData::SupportUrl)
        .Field("communityAppLink", &LegalLinksData::CommunityAppLink)
        .Field("communityUrl", &LegalLinksData::CommunityUrl)
        .Field("accountDeletionUrl", &LegalLinksData::AccountDeletionUrl)
        .Field("gdprPrivacyControlsUrl", &LegalLinksData::GDPRPrivacyControlsUrl)
        .Field("ccpaPrivacyControlsUrl", &LegalLinksData::CCPAPrivacyControlsUrl)
        .Field("bootstrapHelpUrl", &LegalLinksData::BootstrapHelpUrl);
  }

  std::string SupportUrl;
  std::string CommunityAppLink;
  std::string CommunityUrl;
  std::string AccountDeletionUrl;
  std::string GDPRPrivacyControlsUrl;
  std::string CCPAPrivacyControlsUrl;
  std::string BootstrapHelpUrl;
};

// Empty until start-up has read the configuration.
class ILegalLinksModel {
 public:
  virtual ~ILegalLinksModel() = default;

  // Replaces both sets in one call. Nobody is notified, so a reader that copied an address earlier
  // keeps the old one.
  void SetData(TermsOfServiceLinksData termsOfServiceLinks, LegalLinksData legalLinks) {
    TermsOfServiceLinks = std::move(termsOfServiceLinks);
    LegalLinks = std::move(legalLinks);
  }

  TermsOfServiceLinksData TermsOfServiceLinks;
  LegalLinksData LegalLinks;
};

// Adds nothing but Core::Object; the data and SetData live in the interface.
class LegalLinksModel final : public Core::Object, public ILegalLinksModel {};

}  // namespace Qor::Modules::Legal
