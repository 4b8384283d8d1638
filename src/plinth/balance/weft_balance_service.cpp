/*
 * Sends balance calls to the backend and carries the answers into the model. A request takes a
 * resolved id, a path for the current user and a reply callback. For load, update and set,
 * StoreAmount makes that callback: it writes the amount into the model before it tells the caller.
 * A failed load or update is logged and then goes to the caller's handler, or to a reconnect
 * dialog that can repeat the call; a failed set reports kFailed instead.
 */
#include "plinth/balance/weft_balance_service.h"

#include <algorithm>

#include "core/guid.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Balance {
namespace {

namespace balance = Weft::SDK::balance;

// One type per operation, so that a logged exception shows which call failed.
struct BalanceLoadException : Networking::ReportedError<> {
  using ReportedError::ReportedError;
};
struct BalanceUpdateException : Networking::ReportedError<> {
  using ReportedError::ReportedError;
};
struct BalanceSetException : Networking::ReportedError<> {
  using ReportedError::ReportedError;
};

// A payload without a value counts as 0; a reply with no payload never gets here, since
// StoreAmount fails it first.
std::int64_t AmountIn(const balance::Model::BalanceV1BalanceResponseModel& reply) {
  return Core::Saturate<std::int64_t>(reply.value.value_or(0));
}

// Takes the balance after the adjustment, not the increment, so the model is overwritten and
// nothing is added to it here.
std::int64_t AmountIn(const balance::Model::BalanceV1AdjustmentResponseModel& reply) {
  return Core::Saturate<std::int64_t>(reply.balanceValue.value_or(0));
}

balance::Model::BalanceV1AdjustmentRequestModel NewAdjustment(const std::string& id, std::int64_t increment,
                                                              const std::string& source, bool freeItems,
                                                              const std::string& clientUuid,
                                                              const std::string& gameId) {
  // Splits the signed increment into two amounts: 50 gives WonItems 50 and BetItems 0, -30 gives
  // WonItems 0 and BetItems 30.
  Core::Value metadata = Core::Value::Map({{"WonItems", std::max<std::int64_t>(increment, 0)},
                                           {"BetItems", std::max<std::int64_t>(-increment, 0)}});
  if (freeItems) metadata.Set("freeItems", increment);
  return {.balanceId = id,
          .value = static_cast<double>(increment),
          .clientCreatedDate = Core::UtcNow().ToLocalTime(),
          .clientUUID = clientUuid,
          .source = source.empty() ? std::nullopt : std::optional(source),
          .gameId = gameId.empty() ? std::nullopt : std::optional(gameId),
          .metadata = metadata};
}

}  // namespace

BalanceService::BalanceService(const Weft::SDK::WeftEnvironment& environment,
                               const Weft::SDK::WeftOptions& options, IBalanceModel& model,
                               Authentication::IUserModel& userModel,
                               Authentication::IAuthenticationService& authenticationService,
                               ScreenManagement::IReconnectDialogService& reconnectService)
    : client(
          balance::WeftBalanceClient::Builder().Build(environment, options, Weft::SDK::MasterSecret::With)),
      appId(environment.appId),
      model(model),
      userModel(userModel),
      authenticationService(authenticationService),
      reconnectService(reconnectService) {}

void BalanceService::LoadBalanceAsync(const std::string& balanceId, AmountCallback onComplete,
                                      Core::Action<> onFailure) {
  // Resolved once, so that a retry reaches the same balance even if the default id changes in
  // between.
  const std::string id = Resolve(balanceId);
  const auto fail = [=, this, isHandledByCaller = static_cast<bool>(onFailure)](const std::string& body) {
    QorLog::LogError("Load balance failed. Check response - {0}. ", body);
    QorLog::LogHandledException(BalanceLoadException());
    // With a handler the caller decides what follows, and onComplete is not called.
    if (isHandledByCaller) return onFailure();
    OfferRetry({this, [=, this] { LoadBalanceAsync(id, onComplete); }}, onComplete, body, id);
  };
  // The token is read for each attempt, so a retry uses the session that is current by then.
  client->getBalance(PathTo<balance::Path::GetBalancePathObject>(id),
                     authenticationService.CurrentSession().SessionToken, {},
                     StoreAmount<balance::Result::GetBalanceResult>(id, onComplete, {this, fail}));
}

void BalanceService::UpdateBalanceAsync(const std::string& balanceId, std::int64_t increment,
                                        AmountCallback onComplete, Core::Action<> onFailure, bool autoLogout,
                                        const std::string& source, bool freeItems,
                                        const std::string& clientUuid, const std::string& gameId) {
  const std::string id = Resolve(balanceId);
  // Nothing to adjust, so no request is sent: the caller gets the model's amount at once, before
  // this method returns.
  if (increment == 0) return onComplete(model.GetBalance(id));

  // Sent again, the adjustment keeps its id: one whose answer was lost is not made twice.
  const std::string uuid = clientUuid.empty() ? Core::Guid::New().ToString() : clientUuid;
  // Passes no onFailure, since only calls without one offer a retry. It must pass uuid and not
  // clientUuid, or an empty clientUuid would get a new id on each try.
  const auto retry = [=, this] {
    UpdateBalanceAsync(id, increment, onComplete, {}, autoLogout, source, freeItems, uuid, gameId);
  };
  const auto fail = [=, this, isHandledByCaller = static_cast<bool>(onFailure)](const std::string& body) {
    QorLog::LogError("Update balance failed. Check response - {0}. ", body);
    QorLog::LogHandledException(BalanceUpdateException());
    if (isHandledByCaller) return onFailure();
    // An adjustment whose answer was lost may have been made: one given up leaves the model at the backend's
    // amount, not at the one before it.
    const auto giveUp = [=, this] {
      onComplete(kFailed);
      // The handler that does nothing prevents a second dialog if this load fails too; the failure
      // is still logged.
      LoadBalanceAsync(id, {}, {this, [] {}});
    };
    reconnectService.ShowReconnectDialog({this, retry}, {this, giveUp}, body, id);
  };
  client->postAdjustment(
      NewAdjustment(id, increment, source, freeItems, uuid, gameId),
      PathTo<balance::Path::PostAdjustmentPathObject>(id),
      authenticationService.CurrentSession().SessionToken, {},
      StoreAmount<balance::Result::PostAdjustmentResult>(id, onComplete, {this, fail}, autoLogout));
}

void BalanceService::SetBalanceAsync(const std::string& balanceId, std::int64_t balance,
                                     AmountCallback onComplete) {
  const std::string id = Resolve(balanceId);
  const auto fail = [onComplete](const std::string& body) {
    QorLog::LogError("Set balance failed. Check response - {0}.", body);
    QorLog::LogHandledException(BalanceSetException());
    onComplete(kFailed);
  };
  // Needs a name: an unnamed temporary would be destroyed before postBalance is called.
  const Weft::SDK::MasterSigning asMaster(*client);
  client->postBalance({.value = static_cast<double>(balance),
                       .wholeNumber = true,
                       .metadata = Core::Value::Map({{"debugTokens", balance}})},
                      PathTo<balance::Path::PostBalancePathObject>(id),
                      StoreAmount<balance::Result::PostBalanceResult>(id, onComplete, {this, fail}));
}

void BalanceService::DeleteBalanceAsync(const std::string& balanceId, Core::Action<> onComplete) {
  const std::string id = Resolve(balanceId);
  const auto onReply = [=, this](const Weft::SDK::WeftBaseResult& result) {
    // Captures a copy of the reply, so that it can still be logged if the retry runs after onReply
    // has returned.
    const auto retry = [=, this] {
      QorLog::LogError("Delete balance failed. Check response - {0}. Reattempting...",
                       result.getResponseJson());
      DeleteBalanceAsync(id, onComplete);
    };
    Networking::WEFTTools::ProcessResult(result, reconnectService, onComplete, Core::Action<>(this, retry));
  };
  client->deleteBalance(PathTo<balance::Path::DeleteBalancePathObject>(id), {}, {this, onReply});
}

std::string BalanceService::Resolve(const std::string& balanceId) const {
  return balanceId.empty() ? model.DefaultBalanceId() : balanceId;
}

template <class Path>
Path BalanceService::PathTo(const std::string& id) const {
  // The user id is read on each call, so a retry builds its path for the user of that moment.
  return {.idProvider = kIdProvider,
          .appId = appId,
          .entityType = kEntityType,
          .entityId = userModel.User().Id(),
          .balanceType = id};
}

// A success that cannot be read is a failure, and not a balance of 0.
template <class Result>
Weft::SDK::ResultCallback<Result> BalanceService::StoreAmount(const std::string& id,
                                                              AmountCallback onComplete,
                                                              FailureCallback onFailure, bool autoLogout) {
  // Both failures end here: a reply that ProcessResult rejects and a success without a payload.
  const auto fail = [onFailure](const Result& result) { onFailure(result.getResponseJson()); };
  const auto store = [=, this](const Result& result) {
    // kPayload points to the result's payload member, and the payload's type picks the AmountIn
    // overload.
    const auto& payload = result.*Result::kPayload;
    if (!payload) return fail(result);
    const std::int64_t amount = AmountIn(*payload);
    // The model comes first, so that onComplete already finds the new amount there.
    model.SetBalance(amount, id);
    onComplete(amount);
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, store}, {this, fail}, autoLogout);
  };
  return {this, onReply};
}

// Giving up answers with kFailed. UpdateBalanceAsync shows the dialog itself, because it must also
// reload the balance.
void BalanceService::OfferRetry(Core::Action<> retry, AmountCallback onComplete, const std::string& body,
                                const std::string& id) {
  reconnectService.ShowReconnectDialog(retry, {this, [onComplete] { onComplete(kFailed); }}, body, id);
}

}  // namespace Plinth::Balance
