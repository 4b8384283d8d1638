/*
 * Serves the game's init, spin and claim requests by calling the slots client directly. Init
 * requests first log in as a guest and then use the new token, while spins and claims use the
 * token of the session as it stands. Each reply goes through ProcessResult, which is given a
 * success handler and a retry that repeats the whole call with the same arguments. The lambdas
 * capture those arguments by value, because the replies may come after the caller's references are
 * gone.
 */
#include "slots/standalone/backend_services.h"

#include "host/play_signals.h"
#include "weft/user_data.h"

namespace Qor::Slots::Standalone {

namespace SlotsResult = Weft::SDK::slots::Result;

GameInitServiceMock::GameInitServiceMock(Plinth::Authentication::IAuthenticationService& authentication,
                                         Modules::Games::IGameReconnectDialogService& reconnectDialog,
                                         Weft::SDK::IWeftService& weft, Network::IBalanceModel& balanceModel)
    : authentication(authentication),
      reconnectDialog(reconnectDialog),
      slotsClient(weft.GetWeftSlotsClient()),
      balanceModel(balanceModel) {}

template <class Function>
void GameInitServiceMock::AfterLogin(Function request) {
  // The token is read inside the callback, since only then does the session belong to the finished
  // login.
  const auto onLoggedIn = [this, request] { request(authentication.CurrentSession().SessionToken); };
  authentication.LoginAsGuestAsync(noLocalUser, {this, onLoggedIn}, {});
}

// Builds the reply handling that both init requests share; Result is the only thing that differs
// between them. The caller supplies the retry, because only it knows its full argument list.
template <class Result>
Core::Action<const Result&> GameInitServiceMock::ReplyHandler(DocumentCallback onInitCompleted,
                                                              Core::Action<> retry) {
  const auto onSuccess = [this, onInitCompleted](const Result& result) {
    // A successful result without a response model still completes the init, with an empty value
    // as its data.
    const Core::Value data =
        result.SlotsV1InitResponseModel ? result.SlotsV1InitResponseModel->data : Core::Value();
    // Listeners of the event hear of the data before the requester's callback runs, so they can be
    // up to date by then.
    OnInitResponseReceived.Raise(data);
    onInitCompleted(data);
  };
  const auto onReply = [this, onSuccess, retry](const Result& result) {
    Network::WEFTTools::ProcessResult(result, reconnectDialog, {this, onSuccess}, retry);
  };
  return {this, onReply};
}

void GameInitServiceMock::RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) {
  // A retry starts again from the login, and so fetches a fresh token and sets the balance once
  // more.
  const auto retry = [=, this] { RequestInitData(gameID, onInitCompleted); };
  AfterLogin([=, this](const std::string& token) {
    // The balance is read from the user's profile, so this has to wait for the login. It is set
    // before the init request goes out.
    SetBalance();
    slotsClient->init({gameID}, token, ReplyHandler<SlotsResult::InitResult>(onInitCompleted, {this, retry}));
  });
}

void GameInitServiceMock::RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                                          const std::string& featureConfigKey, const std::string& deviceId,
                                          const std::string& appVersion) {
  const auto retry = [=, this] {
    RequestInitData(gameID, onInitCompleted, featureConfigKey, deviceId, appVersion);
  };
  const Core::Value context = Core::Value::Map({{"deviceId", deviceId}, {"appVersion", appVersion}});
  // Unlike the shorter overload, this one leaves the balance model alone and sends the device and
  // app version as context.
  AfterLogin([=, this](const std::string& token) {
    slotsClient->initGame({featureConfigKey, context}, {gameID}, token,
                          ReplyHandler<SlotsResult::InitGameResult>(onInitCompleted, {this, retry}));
  });
}

void GameInitServiceMock::SetBalance() {
  try {
    // The conversion throws before SetBalance is reached, so a profile without a readable token
    // count leaves the old balance in place. The error is only logged, and the init request still
    // goes ahead.
    balanceModel.SetBalance(Weft::SDK::WeftUserData::Instance().profile["balance"]["token"].ToInt64());
  } catch (const Core::ConversionError& error) {
    Core::LogError(std::string("Error parsing tokens ") + error.what());
  }
}

GameSpinRequestServiceMock::GameSpinRequestServiceMock(
    Plinth::Authentication::IAuthenticationService& authentication,
    Modules::Games::IGameReconnectDialogService& reconnectDialog, Weft::SDK::IWeftService& weft,
    Core::SignalBus& bus)
    : authentication(authentication),
      reconnectDialog(reconnectDialog),
      slotsClient(weft.GetWeftSlotsClient()),
      bus(bus) {}

void GameSpinRequestServiceMock::RequestSpin(const Qor::GameIntegration::SpinRequestMessage& message,
                                             const Modules::Games::QueryParameters& queryParams,
                                             DocumentCallback onSpinResponse,
                                             DocumentCallback onSpinMetaResponse) {
  // The retry sends the same message and query, but reads the session token anew.
  const auto retry = [=, this] { RequestSpin(message, queryParams, onSpinResponse, onSpinMetaResponse); };
  const auto onSuccess = [=, this](const SlotsResult::SpinResult& result) {
    // A missing response model is replaced by a default one, so the callbacks and events below run
    // for each successful reply.
    const auto reply =
        result.SlotsV1SpinResponseModel.value_or(Weft::SDK::slots::Model::SlotsV1SpinResponseModel());
    // The requester's callbacks run before the events are raised, so listeners see the state that
    // the requester has already updated.
    onSpinResponse(reply.data);
    onSpinMetaResponse(reply.data);
    OnSpinResponse.Raise(reply.data);
    OnMetaDataResponse.Raise(reply.metaData);
  };
  const auto onFailure = [this](std::optional<std::int32_t> code, const std::string& text) {
    // A failure is announced on the bus and not through the caller's callbacks. A code of -1
    // stands for a failure that came without one, so a handler can tell it from an answer of the
    // 400s.
    bus.Fire(Modules::Games::SpinServiceErrorSignal{code.value_or(-1), text});
  };
  const auto onReply = [=, this](const SlotsResult::SpinResult& result) {
    Network::WEFTTools::ProcessResult(result, reconnectDialog, {this, onSuccess}, {this, retry}, {}, true,
                                      {this, onFailure});
  };
  slotsClient->spin(Modules::Games::SpinRequestBody(message), {message.GameID},
                    authentication.CurrentSession().SessionToken, {this, onReply});
}

GameSlotsGameClaimServiceMock::GameSlotsGameClaimServiceMock(
    Plinth::Authentication::IAuthenticationService& authentication,
    Modules::Games::IGameReconnectDialogService& reconnectDialog, Weft::SDK::IWeftService& weft)
    : authentication(authentication),
      reconnectDialog(reconnectDialog),
      slotsClient(weft.GetWeftSlotsClient()) {}

void GameSlotsGameClaimServiceMock::ClaimRequest(const std::string& gameId, const Core::Value& claim,
                                                 const std::string& hash,
                                                 Core::Action<std::string> onSuccess) {
  const auto retry = [=, this] { ClaimRequest(gameId, claim, hash, onSuccess); };
  const auto onReply = [=, this](const SlotsResult::ClaimResult& result) {
    // The body is copied out of the result now, so that the delivery does not depend on a
    // reference to the result. The receiver gets the response as raw JSON text, unparsed.
    const Core::Action<> deliver(this, [onSuccess, body = result.getResponseJson()] { onSuccess(body); });
    Network::WEFTTools::ProcessResult(result, reconnectDialog, deliver, {this, retry});
  };
  // No login happens here, so a session must exist before a claim is made.
  slotsClient->claim({.claim = claim, .claimHash = hash}, {.gameId = gameId},
                     authentication.CurrentSession().SessionToken, {this, onReply});
}

}  // namespace Qor::Slots::Standalone
