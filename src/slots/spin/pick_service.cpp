/*
 * Sends picks and custom features to the backend and offers a retry when one fails. RequestPick is
 * a special case of RequestCustomFeature, which gathers all that a call needs into a Request and
 * hands it to Send. Send can run several times for one Request, since the reconnect dialog's retry
 * calls it again with the same contents.
 */
#include "slots/spin/pick_service.h"

#include "core/guid.h"
#include "slots/utils/constants.h"
#include "weft/families/slots.h"

namespace Qor::Slots::Services {
namespace {

Weft::SDK::WeftOptions GetSpinWeftOptions() {
  return Weft::SDK::WeftOptions().Timeout(6).RetryInterval(3);
}

}  // namespace

// Apart from the provider, which is copied, the arguments are kept by reference and must outlive
// the service. The configuration is therefore read as it stands at each Send.
PickService::PickService(Weft::SDK::IWeftService& backend,
                         Qor::Services::NetworkServices::INetworkUserService& user,
                         const Messages::GameProvider& provider, const RemoteConfigVO& config,
                         Modules::Games::IGameReconnectDialogService& reconnectDialog,
                         PickResultReceivedSignal& pickReceived, IBetModel& bets)
    : client(backend.GetWeftSlotsClient(GetSpinWeftOptions())),
      user(user),
      provider(provider),
      config(config),
      reconnectDialog(reconnectDialog),
      pickReceived(pickReceived),
      bets(bets) {}

void PickService::RequestPick(const std::string& pick, std::int32_t coinValue, std::int32_t baseBet,
                              bool isBigWin, bool isLevelUp, std::int32_t bonusChoice) {
  // The reply's text is dropped here: listeners to pickReceived learn only that the pick was
  // answered.
  RequestCustomFeature(pick, coinValue, baseBet, isBigWin, isLevelUp, bonusChoice,
                       {this, [this] { pickReceived.Fire(); }}, {});
}

void PickService::RequestCustomFeature(const std::string& featureName, std::int32_t coinValue,
                                       std::int32_t baseBet, bool isBigWin, bool isLevelUp,
                                       std::int32_t bonusChoice, Core::Action<const std::string&> onComplete,
                                       TextMap queryParams) {
  // queryParams is this call's own copy, so the caller's map does not gain the active features.
  Messages::AddEntriesToQuery(queryParams, Constants::SlotsConstants::FEATURES_KEY, bets.ActiveFeaturesMap());
  const SpinParameters spin{.coinValue = coinValue,
                            .baseBet = baseBet,
                            .isBigWin = isBigWin,
                            .isLevelUp = isLevelUp,
                            .bonusChoice = bonusChoice};
  // The id is made here and not in Send, because Send also runs for retries, which must repeat it.
  Send({featureName, Core::Guid::New().ToString(), spin, std::move(queryParams), std::move(onComplete)});
}

void PickService::Send(Request request) {
  // A reply that cannot be read is offered again as a failure is, as a spin's is: the pick is tried again
  // under its id rather than left in flight with nothing to show.
  const auto onReply = [this, request](const Weft::SDK::slots::Result::PickResult& result) {
    // The request is captured by copy, since the dialog may call this after Send has returned.
    const Core::Action<> retry(this, [this, request] { Send(request); });
    const Core::Action<> succeed(this, [this, request, retry, result] {
      if (!result.SlotsV1SpinResponseModel) return reconnectDialog.ShowReconnectDialog(retry, {});
      request.onComplete(result.getResponseJson());
    });
    Plinth::Networking::WEFTTools::ProcessResult(result, reconnectDialog, succeed, retry);
  };
  // A provider without a message of its own names no game, which the client refuses with its own line.
  const auto message = Messages::SpinMessageFactory::Build(provider, config, request.spin);
  const std::optional<std::string> gameId = message ? std::optional(message->GameID) : std::nullopt;
  Weft::SDK::slots::Model::SlotsV1SpinRequestModel body =
      Modules::Games::SpinRequestBody(message.value_or(Qor::GameIntegration::SpinRequestMessage{}));
  // Build is given only the spin parameters, so the id has to be put on the body separately.
  body.spinId = request.id;
  // The session token is read at each Send, so a retry goes out with the session current at that
  // time.
  client->pick(body, {.gameId = gameId, .pick = request.pick}, user.CurrentSession().SessionToken,
               request.query, {this, onReply});
}

}  // namespace Qor::Slots::Services
