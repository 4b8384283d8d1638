/*
 * Declares the service that gathers the player's answers to legal documents, as an interface for
 * callers and one implementation. A retrieval, made by the service or handed to it, has to come
 * before the document queries can say anything about a type. Answers then go in one at a time
 * through UpdateLegalDocumentStatus and leave together through OptIn. The user of the last consent
 * and the legal marks are separate records with lifetimes of their own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "plinth/feature_config/feature.h"
#include "weft/environment.h"
#include "weft/families/legal.h"

namespace Engine {
// These types are only declared, since the class below holds references to them. Code that calls
// into them needs their own headers.
class Preferences;
}
namespace Plinth::Authentication {
class IUserModel;
}
namespace Plinth::Device {
class IDeviceInfoService;
}

namespace Plinth::Legal {

// The user of the last consent that was uploaded.
struct LegalInfoVO {
  // The numbers follow the order, guest 0 and facebook 1, so a new kind belongs at the end if the
  // existing numbers are to stay.
  enum class LegalUserIdType : std::int32_t { guest, facebook };

  static void Describe(Core::TypeTable<LegalInfoVO>& type);

  std::string UserId;
  LegalUserIdType UserIdType = LegalUserIdType::guest;
};

// Undetermined keeps a player who has not answered apart from one who said no.
CORE_ENUM(DataTrackingStatus, Undetermined, Allowed, Denied);

struct LegalMarksVO {
  static void Describe(Core::TypeTable<LegalMarksVO>& type);

  // The field shares its enum's name, so the type must be written with `Legal::`; inside the
  // struct the plain name means the field.
  Legal::DataTrackingStatus DataTrackingStatus = Legal::DataTrackingStatus::Undetermined;
  // There is no third value here, so false also covers a player whose state was never recorded.
  bool IsFromCalifornia = false;
};

// The legal documents, and the player's answers to them. An answer is pending on the device, and counts as
// given "locally", until logout; OptIn uploads all of them. `errorCallback` gets the reply's body.
class ILegalService : public virtual FeatureConfig::IFeatureModel {
 public:
  using Document = Weft::SDK::legal::Model::LegalDocumentModel;
  using RetrieveResult = Weft::SDK::legal::Result::GetLegalDocumentValidateRetrieveResult;
  using ErrorCallback = Core::Action<std::string>;

  // A device without a known country counts as being in the EU.
  virtual bool IsEU() const = 0;
  virtual bool IsUSA() const = 0;

  virtual void RetrieveTermsAcceptance(Core::Action<> callback, ErrorCallback errorCallback) = 0;
  // Applies a retrieval that was made elsewhere.
  virtual void GetLegalDocuments(const RetrieveResult& result, Core::Action<> callback,
                                 ErrorCallback errorCallback) = 0;
  virtual bool DocumentExists(std::string_view documentType) const = 0;
  // Check the optional before reading it; it is empty when there is no document to give.
  virtual std::optional<Document> GetDocumentInfo(std::string_view documentType) const = 0;
  virtual bool IsNewDocument(std::string_view documentType) const = 0;
  virtual bool IsDocumentAccepted(std::string_view documentType) const = 0;
  virtual bool IsDocumentRejected(std::string_view documentType) const = 0;

  // Does nothing for a type that was not retrieved.
  virtual void UpdateLegalDocumentStatus(std::string_view documentType, bool acceptDocument) = 0;
  // A false here does not by itself mean a rejection, because a document may have no answer at
  // all, for which LastAnswer returns an empty string.
  virtual bool IsDocumentLocallyAccepted(std::string_view documentType) const = 0;
  virtual bool IsDocumentLocallyRejected(std::string_view documentType) const = 0;
  virtual std::vector<std::string> GetOptInDocumentIds() const = 0;
  virtual void OptIn(Core::Action<> successCallback, ErrorCallback errorCallback) = 0;

  // Takes both ids, while a LegalInfoVO has room for one UserId, with UserIdType telling which
  // kind it is.
  virtual void StoreOptInLocally(const std::string& fbId, const std::string& guestId) = 0;
  virtual std::optional<LegalInfoVO> GetLastAcceptedTermsUser() const = 0;
  // Keeps the legal marks.
  virtual void RemoveLocalOptInAndTerms() = 0;
  virtual std::optional<LegalMarksVO> GetLegalMarks() const = 0;
  // The record carries both marks. To change one, start from GetLegalMarks, because a freshly
  // built record brings the default value for the other.
  virtual void StoreLegalMarks(const LegalMarksVO& legalMarksVO) = 0;

  Core::Event<> DocumentsUpdatedEvent;
};

// Implements the interface on top of the Weft legal client. IFeatureModel is a virtual base of
// ILegalService, so this class, as the most derived one, constructs it.
class LegalService final : public FeatureConfig::Feature, public ILegalService {
 public:
  // The info and the marks have a key each, so that the first can be removed while the second
  // stays.
  static constexpr char LegalInfo[] = "LEGAL_INFO";
  static constexpr char LegalMarks[] = "LEGAL_MARKS";
  static constexpr char ConfigKey[] = "legal.isEnabled";
  // Statuses are handled as text, as RetrievedStatus and LastAnswer return strings, so the
  // compiler will not catch a misspelt one.
  static constexpr char OptinStatus[] = "optin";
  static constexpr char RequiredStatus[] = "required";
  static constexpr char OptoutStatus[] = "optout";

  // The last three arguments are kept by reference and must outlive the service.
  LegalService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
               Device::IDeviceInfoService& deviceInfoService, Authentication::IUserModel& userModel,
               Engine::Preferences& preferences);

  bool IsEU() const override;
  bool IsUSA() const override;

  void RetrieveTermsAcceptance(Core::Action<> callback, ErrorCallback errorCallback) override;
  void GetLegalDocuments(const RetrieveResult& result, Core::Action<> callback,
                         ErrorCallback errorCallback) override;
  bool DocumentExists(std::string_view documentType) const override;
  std::optional<Document> GetDocumentInfo(std::string_view documentType) const override;
  bool IsNewDocument(std::string_view documentType) const override;
  bool IsDocumentAccepted(std::string_view documentType) const override;
  bool IsDocumentRejected(std::string_view documentType) const override;

  void UpdateLegalDocumentStatus(std::string_view documentType, bool acceptDocument) override;
  bool IsDocumentLocallyAccepted(std::string_view documentType) const override;
  bool IsDocumentLocallyRejected(std::string_view documentType) const override;
  std::vector<std::string> GetOptInDocumentIds() const override;
  void OptIn(Core::Action<> successCallback, ErrorCallback errorCallback) override;

  void StoreOptInLocally(const std::string& fbId, const std::string& guestId) override;
  std::optional<LegalInfoVO> GetLastAcceptedTermsUser() const override;
  void RemoveLocalOptInAndTerms() override;
  std::optional<LegalMarksVO> GetLegalMarks() const override;
  void StoreLegalMarks(const LegalMarksVO& legalMarksVO) override;

 private:
  using RetrievedItem = Weft::SDK::legal::Model::LegalDocRetrieveItemSearchModel;

  std::string Country() const;
  std::string ConsentUserId() const;
  // Do not keep the pointer across a retrieval: one that points into availableDocuments dangles
  // once the vector is refilled.
  const RetrievedItem* FindRetrieved(std::string_view documentType) const;
  // Both are empty when there is none.
  std::string RetrievedStatus(std::string_view documentType) const;
  std::string LastAnswer(std::string_view documentType) const;
  void StoreLegalInfo(const LegalInfoVO& info);
  void StoreRecord(const char* key, const Core::Value& record);

  Core::Own<Weft::SDK::legal::WeftLegal> weftLegalService;
  Device::IDeviceInfoService& deviceInfoService;
  Authentication::IUserModel& userModel;
  Engine::Preferences& preferences;
  std::vector<RetrievedItem> availableDocuments;
  // Kept apart from availableDocuments, since what was retrieved and what the player has answered
  // since are two states with separate queries.
  Weft::SDK::legal::Model::OptListModel optInModel;
};

}  // namespace Plinth::Legal
