/*
 * Carries a game's traffic with the slots backend: supported games, init data, spins and bonus
 * claims. A spin runs from RequestSpin to SendSpin, and its reply passes CheckJackpots before the
 * game receives it; an unpaid jackpot leads to RequestFreeJackpotSpin, whose reply goes through
 * CheckJackpots again. Where a reconnect dialog is shown, its retry repeats the same method with
 * the same arguments. The balance settlement is told when a spin is sent and when that send is
 * over, so any new way out of the spin path has to call `end`.
 */
#include "app/games/service_provider.h"

#include <cctype>
#include <memory>
#include <optional>
#include <utility>

#include "app/analytics/lobby_signals.h"
#include "core/guid.h"
#include "core/numbers.h"
#include "host/game_signals.h"
#include "host/play_signals.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Modules::Games {
namespace {

namespace slots = Weft::SDK::slots;
namespace Jackpots = Qor::Services::ProgressiveJackpot;
using Plinth::Networking::WEFTTools;
using Plinth::ScreenManagement::IReconnectDialogService;

// Hands the payload to `onReply`. A failure offers the player `retry` or `cancel`, and so does a reply that
// cannot be read.
template <class Result, class Handler>
void ProcessSlotsResult(Core::Object* owner, const Result& result, IReconnectDialogService& dialog,
                        Handler onReply, Core::Action<> retry, WEFTTools::ErrorAction onFailure = {},
                        Core::Action<> cancel = {}) {
  // The payload is copied into the closure, so the handler does not depend on `result` still
  // existing; `dialog` is held by reference and has to outlive the call.
  const auto onSuccess = [=, &dialog, payload = result.*Result::kPayload] {
    if (payload) {
      onReply(*payload);
    } else {
      dialog.ShowReconnectDialog(retry, cancel);
      onFailure(std::nullopt, "The reply could not be read");
    }
  };
  WEFTTools::ProcessResult(result, dialog, Core::Action<>(owner, onSuccess), retry, cancel, true, onFailure);
}

// A session error logs the player out instead of reaching any of the result's handlers.
bool LogsOut(const WEFTTools::Result& result) {
  // Status 0 and the success codes 200, 201 and 204 are ruled out before the session test, so a
  // 200 reply gives false whatever its error says.
  const std::int64_t status = result.ResponseStatusCode();
  return status != 0 && status != 200 && status != 201 && status != 204 && WEFTTools::IsSessionError(result);
}

// The backend has answered, and would answer a retry alike: unlike a time-out or a request made too soon.
bool IsRefused(const WEFTTools::Result& result) {
  // A 422 counts as refused. A 408, a 429 or a 503 does not, and goes on to the reconnect dialog,
  // where a retry may help.
  const std::int64_t status = result.ResponseStatusCode();
  return status >= 400 && status < 500 && status != 408 && status != 429 &&
         !WEFTTools::IsSessionError(result);
}

// Turns "Bet too high." into "The spin was refused: bet too high. Your bet is back in your
// balance." The loop strips closing dots and spaces, so a reason of "..." ends up empty and gets
// the fixed sentence.
std::string RefusedSpinText(std::string reason) {
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  if (reason.empty()) return "The spin was refused, and your bet is back in your balance.";
  // The backend's reason is a sentence of its own; here it continues this one.
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1]))) {
    // Reached only when a capital is followed by a small letter, so a reason that opens with an
    // acronym keeps its capitals.
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return "The spin was refused: " + reason + ". Your bet is back in your balance.";
}

}  // namespace

DefaultGameServiceProvider::DefaultGameServiceProvider(
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    Plinth::Authentication::IAuthenticationService& authentication, IGameReconnectDialogService& gameDialog,
    IReconnectDialogService& appDialog, IProgressiveJackpotService& jackpots, Core::SignalBus& bus,
    Common::Utils::TimeScheduler& scheduler, BalanceSettlement& settlement,
    Plinth::ScreenManagement::IPopupService& popups)
    : client(slots::WeftSlotsClient::Builder().Build(environment, options)),
      authentication(authentication),
      gameDialog(gameDialog),
      appDialog(appDialog),
      jackpots(jackpots),
      bus(bus),
      scheduler(scheduler),
      settlement(settlement),
      popups(popups) {
  // A refusal still waiting for its game to come to rest is dropped when the game closes;
  // otherwise the next game's first rest would show it.
  bus.Subscribe<GameClosedSignal>(this, [this] { refusalNotice.Cancel(); });
}

void DefaultGameServiceProvider::UpdateSupportedGames(Core::Action<> onComplete) {
  // A direct call takes the place of a waiting retry, so the timer does not start a second request
  // later.
  supportedGamesRetry.Cancel();
  const auto retryLater = [this, onComplete] {
    // Two requests can be under way at once, as the proxy also asks for updates. The later failure
    // replaces the earlier timer, which keeps one retry waiting.
    supportedGamesRetry.Cancel();
    supportedGamesRetry =
        scheduler.StartTimer(Core::TimeSpan::FromSeconds(GamesSupportedRetrySeconds),
                             {this, [this, onComplete] { UpdateSupportedGames(onComplete); }});
  };
  const auto onSuccess = [=, this](const slots::Result::GamesResult& result) {
    // A result that counts as a success but holds no list is treated like a failure and tried
    // again after the same delay.
    if (!result.SlotsV1GamesResponseModel) {
      retryLater();
      return;
    }
    // The set ignores ids it already holds, so repeated updates do no harm.
    for (const auto& game : *result.SlotsV1GamesResponseModel) supportedGames.insert(game.gameId);
    onComplete();
  };
  const auto onResult = [=, this](const slots::Result::GamesResult& result) {
    WEFTTools::ProcessResult(result, {this, onSuccess}, {this, retryLater});
  };
  client->games({this, onResult});
}

void DefaultGameServiceProvider::RequestInitData(const std::string& gameID,
                                                 DocumentCallback onInitCompleted) {
  const Plinth::Analytics::DataPoints data{{"game_name", gameID}};
  const auto onReply = [=, this](const slots::Model::SlotsV1InitResponseModel& reply) {
    // Listeners of the event see the init data before the game's own callback does.
    OnInitResponseReceived.Raise(reply.data);
    onInitCompleted(reply.data);
    bus.Fire(Analytics::DebugSuccessAnalyticSignal(data));
  };
  // The retry goes through the whole method again, so it reads the session token afresh instead of
  // reusing the one from the failed try.
  const auto retry = [=, this] { RequestInitData(gameID, onInitCompleted); };
  const auto onFailure = [this, data] { bus.Fire(Analytics::DebugFailAnalyticSignal(data)); };
  const auto onResult = [=, this](const slots::Result::InitResult& result) {
    bus.Fire(Analytics::DebugSuccessAnalyticSignal(data));
    ProcessSlotsResult(this, result, gameDialog, onReply, {this, retry}, {this, onFailure});
  };
  bus.Fire(Analytics::DebugSuccessAnalyticSignal(data));
  client->init({.gameId = gameID}, SessionToken(), {this, onResult});
}

void DefaultGameServiceProvider::RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                                                 const std::string& featureConfigKey,
                                                 const std::string& deviceId, const std::string& appVersion) {
  const auto onReply = [=, this](const slots::Model::SlotsV1InitResponseModel& reply) {
    OnInitResponseReceived.Raise(reply.data);
    onInitCompleted(reply.data);
  };
  // Repeats this overload with all five arguments, so the feature configuration and the device
  // context are sent again too.
  const auto retry = [=, this] {
    RequestInitData(gameID, onInitCompleted, featureConfigKey, deviceId, appVersion);
  };
  const auto onResult = [=, this](const slots::Result::InitGameResult& result) {
    ProcessSlotsResult(this, result, gameDialog, onReply, {this, retry});
  };
  const Core::Value context = Core::Value::Map({{"deviceId", deviceId}, {"appVersion", appVersion}});
  client->initGame({.featureConfigKey = featureConfigKey, .context = context}, {.gameId = gameID},
                   SessionToken(), {this, onResult});
}

void DefaultGameServiceProvider::RequestSpin(const GameIntegration::SpinRequestMessage& message,
                                             const QueryParameters& queryParams,
                                             DocumentCallback onSpinResponse,
                                             DocumentCallback onSpinMetaResponse) {
  // The id is made here and not in SendSpin, because SendSpin is also what a retry calls; an id
  // made there would turn a retry into a new spin.
  SendSpin(message, queryParams, onSpinResponse, onSpinMetaResponse, Core::Guid::New().ToString());
}

void DefaultGameServiceProvider::SendSpin(const GameIntegration::SpinRequestMessage& message,
                                          const QueryParameters& queryParams, DocumentCallback onSpinResponse,
                                          DocumentCallback onSpinMetaResponse, const std::string& spinId) {
  // Runs for retries as well. Each try therefore announces itself to the settlement and has its
  // own `end` to match.
  settlement.OnSpinSent();
  // The settlement hears once that this request is over: answered, failed, given up or logged out.
  const Core::Action<> end(this, [this, ended = std::make_shared<bool>(false), onSpinResponse] {
    // The flag is shared because `end` is copied into several closures. The first call finds false
    // and reports; later ones find true and do nothing. Whether the game's callback is still set
    // is tested at this moment, not when the spin was sent.
    if (!std::exchange(*ended, true)) settlement.OnSpinAnswered(static_cast<bool>(onSpinResponse));
  });
  const auto onReply = [=, this](const SpinReply& reply) {
    const auto deliver = [=, this](const Core::Value& document) {
      // The settlement learns that the request is over before the game starts to handle the
      // result.
      end();
      onSpinResponse(document);
      // Games read the result here too, not the metadata.
      onSpinMetaResponse(reply.data);
      OnSpinResponse.Raise(document);
      OnMetaDataResponse.Raise(reply.metaData);
    };
    // Nothing reaches the game yet: `deliver` travels with the pending spin until the jackpot
    // check lets a document through. The bet is the one the backend reports, not the one in the
    // request.
    CheckJackpots({message, reply.tokensBet, {this, deliver}, end}, reply);
  };
  const auto retry = [=, this] {
    SendSpin(message, queryParams, onSpinResponse, onSpinMetaResponse, spinId);
  };
  const auto onFailure = [this, end](std::optional<std::int32_t> code, const std::string& text) {
    end();
    // A failure without a code is signalled as -1.
    bus.Fire(SpinServiceErrorSignal{code.value_or(-1), text});
  };
  const auto onResult = [=, this](const slots::Result::SpinResult& result) {
    // Neither `onReply` nor `onFailure` runs after a session error, so the request is closed here.
    // IsRefused is false for such a result, which then goes on to the common handling.
    if (LogsOut(result)) end();
    if (IsRefused(result)) {
      // Returning from this branch keeps the reconnect dialog away, since the same spin would be
      // refused again.
      end();
      return OnSpinRefused(Core::Saturate<std::int32_t>(result.ResponseStatusCode()),
                           result.WeftError().message);
    }
    ProcessSlotsResult(this, result, gameDialog, onReply, {this, retry}, {this, onFailure});
  };
  slots::Model::SlotsV1SpinRequestModel body = SpinRequestBody(message);
  // Set after the body is built from the message, which does not carry the id of this send.
  body.spinId = spinId;
  client->spin(body, {.gameId = message.GameID}, SessionToken(), queryParams, {this, onResult});
}

void DefaultGameServiceProvider::OnSpinRefused(std::int32_t status, const std::string& reason) {
  // Told at rest, so that the message holds no spin still behind it. A game that ends the spin in the same
  // call comes to rest inside the signal, so the notice listens first.
  refusalNotice = bus.Subscribe<GameIdleSignal>(this, [this, reason] {
    // The notice is for one rest only; without this it would come back after every later spin.
    refusalNotice.Cancel();
    popups.ShowMessageDialog("Spin refused", RefusedSpinText(reason));
  });
  // Uses the same signal as a failed send, here with the HTTP status as its code.
  bus.Fire(SpinServiceErrorSignal{status, reason});
}

// Decides whether a reply goes straight to the game or through the jackpot service first. It
// serves both the player's spin and the free spins that replace it.
void DefaultGameServiceProvider::CheckJackpots(const PendingSpin& spin, const SpinReply& reply) {
  const std::string& gameId = spin.message.GameID;
  const bool isEnabled = !jackpots.IsServiceDown() && jackpots.IsJackpotAvailable(gameId);
  // Fired for both outcomes and ahead of the other jackpot signals, so listeners know first
  // whether jackpots apply to this spin.
  bus.Fire(Jackpots::ProgressiveJackpotEnabledSignal{isEnabled});
  if (!isEnabled) {
    // With no jackpot in play, listeners still get a no-win and a not-qualified signal before the
    // reply is delivered unchanged.
    bus.Fire<Jackpots::ProgressiveJackpotNoWinSignal>();
    bus.Fire(Jackpots::ProgressiveJackpotQualifiedSignal{false});
    spin.deliver(reply.data);
    return;
  }
  const auto onChecked = [spin](const SpinReply& checked) { spin.deliver(checked.data); };
  // The award is taken from the reply being checked now. If a free spin is turned down in its
  // turn, the next one takes back that free spin's win and not the first one's.
  const auto onRefused = [this, spin, award = reply.tokensWon] { RequestFreeJackpotSpin(spin, award); };
  // The bet comes from the pending spin, so a replacement is checked against the bet of the spin
  // the player made.
  jackpots.SetBet(gameId, spin.tokensBet);
  jackpots.ProcessSlotsJackpot(gameId, reply, spin.tokensBet, {this, onChecked}, {this, onRefused});
}

void DefaultGameServiceProvider::RequestFreeJackpotSpin(const PendingSpin& spin, std::int64_t lastAward) {
  // The free spin's reply is checked like any other, so this can go round more than once before a
  // result is delivered.
  const auto onReply = [this, spin](const SpinReply& reply) { CheckJackpots(spin, reply); };
  const auto retry = [=, this] { RequestFreeJackpotSpin(spin, lastAward); };
  // The game has no result to show, so the player leaves it as from the game's own dialog.
  const auto giveUp = [this, spin] {
    // No reply will be delivered after this, so the settlement has to be told here.
    spin.end();
    gameDialog.ReturnToLobby();
  };
  const auto onResult = [=, this](const slots::Result::FreeSpinResult& result) {
    // As in SendSpin, a session error reaches no handler that could close the request.
    if (LogsOut(result)) spin.end();
    ProcessSlotsResult(this, result, appDialog, onReply, {this, retry}, {}, {this, giveUp});
  };
  slots::Model::SlotsV1SpinRequestModel body = SpinRequestBody(spin.message);
  // An outcome forced for the first spin must not be forced on its replacement.
  body.forceOutcome = {};
  // If the first spin won 500 tokens, the adjustment is -500, and the replacement's own win then
  // stands alone.
  body.balanceAdjustment = -lastAward;
  client->freeSpin(body, {.gameId = spin.message.GameID}, SessionToken(), {this, onResult});
}

GameSlotsGameClaimService::GameSlotsGameClaimService(
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    Plinth::Authentication::IAuthenticationService& authentication, IGameReconnectDialogService& gameDialog)
    : client(slots::WeftSlotsClient::Builder().Build(environment, options)),
      authentication(authentication),
      gameDialog(gameDialog) {}

void GameSlotsGameClaimService::ClaimRequest(const std::string& gameId, const Core::Value& claim,
                                             const std::string& hash, Core::Action<std::string> onSuccess) {
  // Sends the same claim with the same hash again, under the session token current at that time.
  const auto retry = [=, this] { ClaimRequest(gameId, claim, hash, onSuccess); };
  const auto onResult = [=, this](const slots::Result::ClaimResult& result) {
    // The body is copied out as text now, so the callback needs nothing from `result` later. The
    // caller gets the raw JSON and parses it itself.
    const Core::Action<> deliver(this, [onSuccess, body = result.getResponseJson()] { onSuccess(body); });
    WEFTTools::ProcessResult(result, gameDialog, deliver, {this, retry});
  };
  client->claim({.claim = claim, .claimHash = hash}, {.gameId = gameId},
                authentication.CurrentSession().SessionToken, {this, onResult});
}

}  // namespace Qor::Modules::Games
