/*
 * Fetches the legal documents, collects the player's answers and posts them, and keeps small
 * records of the outcome in the preferences. RetrieveTermsAcceptance has to succeed first, because
 * it fills availableDocuments, from which the status questions and UpdateLegalDocumentStatus work.
 * Answers gather in optInModel until OptIn sends them together. Its success stores the user's id,
 * which ConsentUserId falls back on while no user id is known.
 */
#include "plinth/legal/legal_service.h"

#include <algorithm>
#include <array>

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/preferences.h"
#include "plinth/authentication/user.h"
#include "plinth/device/device_info.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"
#include "weft/utils.h"

namespace Plinth::Legal {
namespace {

// This type and the next are not thrown here; they are created only to be logged as handled
// exceptions.
struct ValidateAndRetrieveHandlerException : Networking::ReportedError<> {
  using ReportedError::ReportedError;
};
struct OptInHandlerException : Networking::ReportedError<> {
  using ReportedError::ReportedError;
};

// Compared with the upper-case result of Country(). Greece and the United Kingdom are each listed
// under two codes, EL and GR, UK and GB, so either spelling matches.
constexpr auto EUCountries = std::to_array<std::string_view>(
    {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "HR", "HU", "IE", "IT",
     "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "UK", "GB", "GR", ""});
constexpr auto USACountries = std::to_array<std::string_view>({"US"});

// A damaged record counts as none, so that the player is asked again.
template <class Record>
std::optional<Record> ReadLegalRecord(const Engine::Preferences& preferences, const char* key) {
  // A key that was never stored returns quietly; only a record that cannot be read is worth a
  // warning.
  if (!preferences.HasKey(key)) return std::nullopt;
  try {
    return Core::FromJson<Record>(preferences.GetString(key));
  } catch (const std::exception& error) {
    QorLog::LogWarning("The stored {0} cannot be read: {1}", key, error.what());
    return std::nullopt;
  }
}

}  // namespace

// The names equal the keys that StoreLegalInfo writes by hand. Change both together, and bear in
// mind that records already on devices keep the old names.
void LegalInfoVO::Describe(Core::TypeTable<LegalInfoVO>& type) {
  type.Field("UserId", &LegalInfoVO::UserId).Field("UserIdType", &LegalInfoVO::UserIdType);
}

// These names have to match the keys in StoreLegalMarks in the same way.
void LegalMarksVO::Describe(Core::TypeTable<LegalMarksVO>& type) {
  type.Field("DataTrackingStatus", &LegalMarksVO::DataTrackingStatus)
      .Field("IsFromCalifornia", &LegalMarksVO::IsFromCalifornia);
}

LegalService::LegalService(const Weft::SDK::WeftEnvironment& environment,
                           const Weft::SDK::WeftOptions& options,
                           Device::IDeviceInfoService& deviceInfoService,
                           Authentication::IUserModel& userModel, Engine::Preferences& preferences)
    : Feature(ConfigKey),
      weftLegalService(Weft::SDK::legal::WeftLegalClient::Builder().Build(environment, options)),
      deviceInfoService(deviceInfoService),
      userModel(userModel),
      preferences(preferences) {}

bool LegalService::IsEU() const {
  return std::ranges::count(EUCountries, Country()) > 0;
}

bool LegalService::IsUSA() const {
  return std::ranges::count(USACountries, Country()) > 0;
}

std::string LegalService::Country() const {
  // Upper case to match the country tables: "de" is found as "DE".
  return Core::ToUpper(deviceInfoService.GetDeviceInfo().Country.value_or(""));
}

// Consent is asked for before login, when the device may be all there is to go by.
std::string LegalService::ConsentUserId() const {
  const std::string userId = userModel.User().Id();
  if (!Core::IsBlank(userId)) return userId;
  // The user who last accepted comes before the device id, so a returning player's consent is
  // looked up under the id it was given with.
  const std::optional<LegalInfoVO> lastUser = GetLastAcceptedTermsUser();
  return lastUser ? lastUser->UserId : Weft::SDK::WeftUtil::GetDeviceId();
}

void LegalService::RetrieveTermsAcceptance(Core::Action<> callback, ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail();
  // The callbacks are captured by value, since the reply may come after this method has returned.
  const auto onReply = [=, this](const RetrieveResult& result) {
    GetLegalDocuments(result, callback, errorCallback);
  };
  weftLegalService->getLegalDocumentValidateRetrieve({{"userId", ConsentUserId()}}, {this, onReply});
}

void LegalService::GetLegalDocuments(const RetrieveResult& result, Core::Action<> callback,
                                     ErrorCallback errorCallback) {
  const auto onFailure = [errorCallback](const RetrieveResult& reply) {
    QorLog::LogError("Weft Legal error: {0}", reply.WeftError().message);
    QorLog::LogHandledException(ValidateAndRetrieveHandlerException());
    errorCallback(reply.getResponseJson());
  };
  const auto onSuccess = [=, this](const RetrieveResult& reply) {
    // A reply that passes as a success but carries no documents is reported as a failure.
    // availableDocuments then keeps what an earlier retrieval left in it.
    if (!reply.LegalDocRetrieveSearchModel) return onFailure(reply);
    QorLog::LogDebug("Weft Legal documents retrieved sucessfully");
    availableDocuments = reply.LegalDocRetrieveSearchModel->data;
    callback();
  };
  Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
}

const LegalService::RetrievedItem* LegalService::FindRetrieved(std::string_view documentType) const {
  for (const RetrievedItem& item : availableDocuments) {
    // An entry may come without its document and is passed over. The first match wins, and the
    // returned pointer holds only until the next retrieval replaces the list.
    if (item.legalDocument && item.legalDocument->type == documentType) return &item;
  }
  return nullptr;
}

std::string LegalService::RetrievedStatus(std::string_view documentType) const {
  const RetrievedItem* item = FindRetrieved(documentType);
  return item != nullptr ? item->status : "";
}

bool LegalService::DocumentExists(std::string_view documentType) const {
  return FindRetrieved(documentType) != nullptr;
}

std::optional<ILegalService::Document> LegalService::GetDocumentInfo(std::string_view documentType) const {
  const RetrievedItem* item = FindRetrieved(documentType);
  // FindRetrieved returns only entries that have a document, so an empty result means that the
  // type was not retrieved.
  return item != nullptr ? item->legalDocument : std::nullopt;
}

bool LegalService::IsNewDocument(std::string_view documentType) const {
  // This and the next two questions go by the status from the last retrieval. Answers given since
  // then do not change it; for those, ask IsDocumentLocallyAccepted or IsDocumentLocallyRejected.
  return RetrievedStatus(documentType) == RequiredStatus;
}

bool LegalService::IsDocumentAccepted(std::string_view documentType) const {
  return RetrievedStatus(documentType) == OptinStatus;
}

bool LegalService::IsDocumentRejected(std::string_view documentType) const {
  return RetrievedStatus(documentType) == OptoutStatus;
}

void LegalService::UpdateLegalDocumentStatus(std::string_view documentType, bool acceptDocument) {
  const std::optional<Document> document = GetDocumentInfo(documentType);
  // A type that was not retrieved has no version to answer for, so nothing is recorded and no
  // event is raised.
  if (!document) return;
  // Answers are appended, not replaced. Accepting and then rejecting a document leaves two
  // entries, and OptIn sends both in that order.
  optInModel.push_back({.type = document->type,
                        .version = document->version,
                        .status = acceptDocument ? OptinStatus : OptoutStatus,
                        .lastActionDate = Core::UtcNow().ToLocalTime()});
  DocumentsUpdatedEvent.Raise();
}

std::string LegalService::LastAnswer(std::string_view documentType) const {
  std::string status;
  for (const auto& answer : optInModel) {
    // The loop runs to the end on purpose, because the latest answer counts: after an acceptance
    // and then a rejection, the result is OptoutStatus.
    if (answer.type == documentType) status = answer.status;
  }
  return status;
}

bool LegalService::IsDocumentLocallyAccepted(std::string_view documentType) const {
  return LastAnswer(documentType) == OptinStatus;
}

bool LegalService::IsDocumentLocallyRejected(std::string_view documentType) const {
  return LastAnswer(documentType) == OptoutStatus;
}

std::vector<std::string> LegalService::GetOptInDocumentIds() const {
  std::vector<std::string> ids;
  for (const auto& answer : optInModel) ids.push_back(answer._id);
  return ids;
}

void LegalService::OptIn(Core::Action<> successCallback, ErrorCallback errorCallback) {
  using Result = Weft::SDK::legal::Result::PostOptResult;
  QorLog::LeaveBreadcrumbTrail();
  // With no answers there is nothing to send. That counts as a success, but no user is stored.
  if (optInModel.empty()) return successCallback();

  // Settled once before sending, so that the posted answers and the record stored on success carry
  // the same id, even if the user changes in between.
  const std::string userId = ConsentUserId();
  for (auto& answer : optInModel) answer.userId = userId;
  const auto onSuccess = [=, this] {
    using enum LegalInfoVO::LegalUserIdType;
    QorLog::LogDebug("Weft Legal terms stored on server.");
    // optInModel is not emptied here, so the local questions still give the same answers
    // afterwards. Another OptIn would send the entries again, unless RemoveLocalOptInAndTerms has
    // cleared them.
    StoreLegalInfo({userId, userModel.User().HasFacebook() ? facebook : guest});
    successCallback();
  };
  const auto onFailure = [errorCallback](const Result& reply) {
    QorLog::LogError("Weft Legal Opt error: {0}", reply.WeftError().message);
    QorLog::LogHandledException(OptInHandlerException());
    errorCallback(reply.getResponseJson());
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult<Result>(result, {this, onSuccess}, {this, onFailure});
  };
  weftLegalService->postOpt(optInModel, {this, onReply});
}

void LegalService::StoreOptInLocally(const std::string& fbId, const std::string& guestId) {
  QorLog::LeaveBreadcrumbTrail();
  // The Facebook id wins when both are given, and with neither the stored record stays as it is.
  // Nothing is sent to the backend.
  if (!fbId.empty()) {
    StoreLegalInfo({fbId, LegalInfoVO::LegalUserIdType::facebook});
  } else if (!guestId.empty()) {
    StoreLegalInfo({guestId, LegalInfoVO::LegalUserIdType::guest});
  }
}

std::optional<LegalInfoVO> LegalService::GetLastAcceptedTermsUser() const {
  return ReadLegalRecord<LegalInfoVO>(preferences, LegalInfo);
}

void LegalService::RemoveLocalOptInAndTerms() {
  optInModel.clear();
  // A record without a user makes StoreLegalInfo delete the key. The legal marks have their own
  // key and stay.
  StoreLegalInfo({});
}

std::optional<LegalMarksVO> LegalService::GetLegalMarks() const {
  return ReadLegalRecord<LegalMarksVO>(preferences, LegalMarks);
}

void LegalService::StoreLegalMarks(const LegalMarksVO& legalMarksVO) {
  // The tracking status is stored as its number, so renumbering the enum would change the meaning
  // of records already on devices. StoreLegalInfo does the same with UserIdType.
  StoreRecord(
      LegalMarks,
      Core::Value::Map({{"DataTrackingStatus", static_cast<std::int32_t>(legalMarksVO.DataTrackingStatus)},
                        {"IsFromCalifornia", legalMarksVO.IsFromCalifornia}}));
}

void LegalService::StoreLegalInfo(const LegalInfoVO& info) {
  // No user means no record: the key is removed, GetLastAcceptedTermsUser then finds nothing, and
  // ConsentUserId moves on to the device id.
  if (info.UserId.empty()) {
    preferences.DeleteKey(LegalInfo);
    preferences.Save();
    return;
  }
  StoreRecord(LegalInfo, Core::Value::Map({{"UserId", info.UserId},
                                           {"UserIdType", static_cast<std::int32_t>(info.UserIdType)}}));
}

void LegalService::StoreRecord(const char* key, const Core::Value& record) {
  preferences.SetString(key, Core::ToJson(record));
  // Saved with every record, so that an answer does not depend on a later save.
  preferences.Save();
}

}  // namespace Plinth::Legal
