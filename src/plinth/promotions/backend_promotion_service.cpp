/*
 * Fetches promotions for the current session and answers from the inherited list while the session
 * token stays the same. A successful reply passes its records to the base class, which calls back
 * into GetPromotionFromWeftPromotion for each one and fills the list; then the watch starts and
 * the caller is answered. A promotion fetched by id goes straight to its caller and does not enter
 * the list.
 */
#include "plinth/promotions/backend_promotion_service.h"

#include <algorithm>

#include "core/text.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Promotions {
namespace {

using Weft::SDK::promotions::Result::CurrentPromotionResult;
using Weft::SDK::promotions::Result::ReadPromotionResult;

// Unlike other services, this one tells a success without a payload from a failure.
template <class Result, class OnSuccess>
Weft::SDK::ResultCallback<Result> PromotionReply(Core::Object& service, OnSuccess onSuccess,
                                                 Core::Action<> error) {
  const auto onFailure = [error](const Result& result) {
    QorLog::LogError(result.WeftError().message);
    error();
  };
  // Captured by value, because the reply can arrive after this function has returned. The owner is
  // a pointer, since a plain [=] capture of the reference would copy the service itself.
  const auto judge = [=, owner = &service](const Result& result) {
    Networking::WEFTTools::ProcessResult<Result>(result, {owner, onSuccess}, {owner, onFailure});
  };
  return {&service, judge};
}

}  // namespace

PromotionService::PromotionService(const Weft::SDK::WeftEnvironment& environment,
                                   const Weft::SDK::WeftOptions& options,
                                   Authentication::IAuthenticationService& authenticationService,
                                   AssetLoading::IImageLoadingService& imageLoadingService,
                                   Authentication::IUserService& userService, Engine::Device& device)
    : ExpiringPromotions(imageLoadingService, device, IMAGE_FOLDER_NAME),
      authenticationService(authenticationService),
      client(Weft::SDK::promotions::WeftPromotionsClient::Builder().Build(environment, options)) {
  userService.LogoutFinished.Add(this, &PromotionService::OnUserLogout);
  QorLog::LogDebug("PromotionService::.ctor - PromotionService initialized");
}

// Forgets the session but not the list: Promotions() keeps its entries until a later reply
// replaces them, while the next GetTodayPromotionsAsync asks the backend again.
void PromotionService::CleanCache() {
  cachedSessionToken.reset();
  PromotionsCleared.Raise();
}

void PromotionService::GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<> error) {
  // An unset token equals no string, so the first call goes to the backend. Once the token is
  // kept, the callback runs inside this call, even when the list is empty. Calls made before the
  // first reply each send a request.
  if (cachedSessionToken == SessionToken()) return callback(Promotions());
  const auto onSuccess = [this, callback](const CurrentPromotionResult& result) {
    OnTodayPromotions(result, callback);
  };
  client->currentPromotion(SessionToken(), {},
                           PromotionReply<CurrentPromotionResult>(*this, onSuccess, error));
}

void PromotionService::OnTodayPromotions(const CurrentPromotionResult& result,
                                         const Core::Action<PromotionList>& callback) {
  cachedSessionToken = SessionToken();
  // A success without a model still counts as an answer: the token is already kept, and the caller
  // gets the list as it stands.
  if (!result.PromotionV1CurrentPromotionsModel) {
    QorLog::LogError(
        "PromotionService::GetTodayPromotionsAsync - Get today promotions succeeded, but promotions response "
        "model was null response - {0}",
        result.getResponseJson());
    return callback(Promotions());
  }

  QorLog::LogDebug(
      "PromotionService::GetTodayPromotionsAsync - Successfully retrieved promotions for logged in user");
  // Runs after the last record is converted, which may be well after this function returns, since
  // store promotions wait for their images.
  const auto onConverted = [this, callback] {
    OnPromosUpdated();
    callback(Promotions());
  };
  GetPromotionsFromWeftPromotions(*result.PromotionV1CurrentPromotionsModel, {this, onConverted});
}

void PromotionService::GetPromotionByIdAsync(const std::string& id, PromotionCallback callback,
                                             Core::Action<> error) {
  const auto onSuccess = [this, callback, error](const ReadPromotionResult& result) {
    if (!result.PromotionV1PromotionModel) {
      QorLog::LogError(
          "PromotionService::GetPromotionByIdAsync - Get promotion by id succeeded, but promotions response "
          "model was null response - {0}",
          result.getResponseJson());
      // Here a missing model is an error for the caller, as there is no list to fall back on.
      return error();
    }
    QorLog::LogDebug(
        "PromotionService::GetPromotionByIdAsync - Successfully retrieved promotion by id for logged in "
        "user");
    GetPromotionFromWeftPromotion(*result.PromotionV1PromotionModel, callback);
  };
  client->readPromotion({.id = id}, SessionToken(),
                        PromotionReply<ReadPromotionResult>(*this, onSuccess, error));
}

void PromotionService::GetPromotionFromWeftPromotion(const Record& record, PromotionCallback callback) {
  QorLog::LogDebug("PromoId : {0} Type: {1}", record._id, record.type);
  // Lower case lets a type such as "Store" match, so both keys must themselves be in lower case.
  const std::string type = Core::ToLower(record.type);
  if (type == STORE_KEY) return ProcessStorePromotion(record, callback);
  if (type == POPUP_KEY) return ProcessPopUpPromotion(record, callback);
  QorLog::LogError("NetworkPromotionService : GetPromotionFromWeftPromotion, Promotion type not recognised");
  // Null is still an answer: the conversion of the list counts one for each record and would not
  // finish without it.
  callback(nullptr);
}

PromotionList PromotionService::GetAllPromotionsOfTypeBySaleName(
    const std::vector<PromotionType>& allowedTypes, const std::string& saleNamePrefix) const {
  PromotionList matching;
  for (const Core::Own<Promotion>& promotion : Promotions()) {
    // Store promotions are built without metadata, so they drop out here.
    std::string saleName;
    if (!promotion->TryGetMetaData(PromotionConstants::SALE_FIELD_NAME, saleName) || saleName.empty())
      continue;
    const bool isAllowed = std::ranges::find(allowedTypes, promotion->PromoType) != allowedTypes.end();
    // Only the part before the first underscore is compared: "summer_2" counts as "summer".
    // Without an underscore, find returns npos and substr keeps the whole name. A prefix that
    // contains an underscore matches nothing.
    if (isAllowed && saleName.substr(0, saleName.find('_')) == saleNamePrefix) matching.push_back(promotion);
  }
  return matching;
}

}  // namespace Plinth::Promotions
