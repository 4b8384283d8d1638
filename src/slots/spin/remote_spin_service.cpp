/*
 * Takes a spin from its request to its published results. RequestSpin hands out results left in
 * the session first, and otherwise sends a request and takes the wager off the balance.
 * OnSpinResponse parses the reply into the session, from which results are fired one at a time. A
 * refused spin goes to OnSpinError, which returns the wager and puts a standing result in place.
 * The numbers in waitingRequest and refusedRequest tie replies to their requests, with 0 for none.
 */
#include "slots/spin/remote_spin_service.h"

#include "core/numbers.h"
#include "plinth/logger/qor_log.h"
#include "slots/utils/json.h"

namespace Qor::Slots::Services {
namespace {

std::int64_t WagerOf(const SpinParameters& spin) {
  // Widened before multiplying: 50,000 times 50,000 is 2,500,000,000, which does not fit in 32
  // bits.
  return std::int64_t{spin.coinValue} * spin.baseBet;
}

}  // namespace

SpinService::SpinService(Modules::Games::IGameSpinRequestService& requests, const RemoteConfigVO& config,
                         ISpinResultParser& parser, const Messages::GameProvider& provider,
                         RawSpinResultReceivedSignal& replyReceived, SpinResultReceivedSignal& resultReceived,
                         Qor::Services::NetworkServices::IBalanceModel& balance,
                         GameFeatures::Autoplay::IAutoSpinModel& autoSpins,
                         Modules::Games::IBigWinMomentModel* bigWinMoment,
                         SkipSpinResultReceivedAnalyticsSignal* uncountedResult,
                         Modules::Games::IGameReconnectDialogService& reconnectDialog, Core::SignalBus* bus,
                         Reels::Models::IReelsModel* reels)
    : requests(requests),
      config(config),
      parser(parser),
      provider(provider),
      replyReceived(replyReceived),
      resultReceived(resultReceived),
      balance(balance),
      autoSpins(autoSpins),
      bigWinMoment(bigWinMoment),
      uncountedResult(uncountedResult),
      reconnectDialog(reconnectDialog),
      reels(reels) {
  using Modules::Games::SpinServiceErrorSignal;
  if (bus && bus->IsDeclared<SpinServiceErrorSignal>())
    bus->Subscribe<SpinServiceErrorSignal>(this, &SpinService::OnSpinError);
}

std::int32_t SpinService::SpinRecordsLeft() const {
  return session ? Core::Count(session->SpinResults) : 0;
}

void SpinService::RequestSpin(const SpinParameters& spin) {
  // A reply with three results fires the first on arrival. The next two calls end here, with no
  // request and no wager.
  if (SpinRecordsLeft() > 0) {
    DispatchNextSpinResult();
    return;
  }
  const auto message = Messages::SpinMessageFactory::Build(provider, config, spin);
  if (!message) throw std::logic_error("The kit cannot spin with the provider " + Core::EnumName(provider));

  const std::uint64_t request = ++requestsSent;
  waitingRequest = request;
  waitingSpin = spin;
  const auto onReply = [this, spin, request](const Core::Value& data) {
    // A reply may still arrive after its request was refused. A standing result has then taken its
    // place, so it is kept for later and not fired.
    if (request == refusedRequest) return KeepLateReply(data, spin);
    if (request == waitingRequest) waitingRequest = 0;
    OnSpinResponse(data, spin);
  };
  const auto onMetaData = [this, request](const Core::Value& metaData) {
    if (request != refusedRequest) PublishRawSpinMetaData(metaData);
  };
  requests.RequestSpin(*message, Messages::SpinQuery(spin, autoSpins.IsAutoSpins(), bigWinMoment),
                       {this, onReply}, {this, onMetaData});
  // The wager is taken when the request is made, without waiting for the reply.
  balance.AddToBalance(-WagerOf(spin));
}

void SpinService::OnSpinError(const Modules::Games::SpinServiceErrorSignal& error) {
  // Only a 4xx status counts as a refusal: 404 returns the wager, while 503 leaves the request
  // waiting.
  const bool refused = error.StatusCode >= 400 && error.StatusCode < 500;
  if (!refused || waitingRequest == 0) return;
  Plinth::Logger::QorLog::LogWarning("The spin of {0} was refused: {1}", config.GameId, error.ErrorMsg);
  // If request 7 was waiting, refusedRequest becomes 7 and waitingRequest 0, so a second error is
  // ignored and a late reply to 7 is recognised.
  refusedRequest = std::exchange(waitingRequest, 0);
  // The next spin would be refused alike.
  autoSpins.CancelAutoSpins();
  balance.AddToBalance(WagerOf(waitingSpin));
  session = std::make_shared<GameSessionVO>(GameSessionVO::Of({StandingResult()}, 0));
  session->GameId = config.GameId;
  // Takes the standing result straight out of the session, so the next RequestSpin goes to the
  // backend again.
  SetNextSpinResult();
}

void SpinService::KeepLateReply(const Core::Value& data, const SpinParameters& spin) {
  refusedRequest = 0;
  GameSessionPtr parsed = TryParse(data);
  if (!parsed) return;
  // The spin was played after all, so the wager that OnSpinError returned is taken again. The
  // results wait in the session for the next RequestSpin.
  balance.AddToBalance(-WagerOf(spin));
  session = std::move(parsed);
}

SpinResultPtr SpinService::StandingResult() const {
  auto result = std::make_shared<SpinResultVO>();
  if (currentResult) {
    result->ReelStops = currentResult->ReelStops;
    result->ReelGridSymbols = currentResult->ReelGridSymbols;
    result->ReelGridId = currentResult->ReelGridId;
    result->ReelReplacements = currentResult->ReelReplacements;
    // The state that the current result leads to wins over its own, so the standing result stays
    // where play would have continued.
    const std::string& state =
        currentResult->NextGameState.empty() ? currentResult->GameState : currentResult->NextGameState;
    if (!state.empty()) result->GameState = result->NextGameState = state;
  } else if (reels) {
    result->ReelStops = reels->GetInitialReelStops();
  }
  if (result->GameState.empty()) result->GameState = result->NextGameState = "BASEGAME";
  if (result->ReelGridId.empty()) result->ReelGridId = "BASEGAME";
  // The keys that the game reads stay, without their values.
  if (currentResult) {
    for (const auto& [key, value] : currentResult->GameSpecificValues.Members())
      result->GameSpecificValues.Set(key, Core::Value());
  }
  return result;
}

void SpinService::OnSpinResponse(const Core::Value& data, const SpinParameters& spin) {
  // A forced local spin still sends its request and pays its wager; only the reply's data is
  // replaced. Reading the switch once keeps the whole method on one path.
  const bool isLocal = config.IsLocalSpinForced;
  const Core::Value reply = isLocal ? Utils::Json::JsonHelpers::Deserialize(config.LocalSpinData) : data;
  if (isLocal) {
    PublishRawSpinData(reply);
  } else {
    replyReceived.Fire();
  }

  GameSessionPtr parsed = TryParse(reply);
  if (!parsed) {
    OfferWayOut(spin);
    return;
  }
  session = std::move(parsed);
  // A backend reply's raw data goes out only once it has parsed, and before its first result
  // fires.
  if (!isLocal) PublishRawSpinData(reply);
  DispatchNextSpinResult();
}

// A thrown error and a reply without results both give null, so a session that passes has at least
// one result to take.
GameSessionPtr SpinService::TryParse(const Core::Value& data) {
  using Plinth::Logger::QorLog;
  try {
    GameSessionPtr parsed = parser.Parse(data);
    if (!parsed->SpinResults.empty()) return parsed;
    QorLog::LogError("The spin reply of {0} holds no result", config.GameId);
  } catch (const std::exception& error) {
    QorLog::LogError("The spin reply of {0} was rejected: {1}", config.GameId, error.what());
  }
  return nullptr;
}

// The backend has settled the lost spin, so trying again is a new one, with a wager of its own.
void SpinService::OfferWayOut(const SpinParameters& spin) {
  const auto spinAgain = [this, spin] {
    if (balance.CanWager(WagerOf(spin))) {
      RequestSpin(spin);
    } else {
      // When the balance cannot cover another wager, the dialog is shown again and no request is
      // sent.
      OfferWayOut(spin);
    }
  };
  reconnectDialog.ShowReconnectDialog({this, spinAgain});
}

void SpinService::ClearSpinResultCache() {
  // currentResult is left alone, so StandingResult can still build on it.
  if (session) session->SpinResults.clear();
}

SpinResultPtr SpinService::TakeNextResult() {
  if (SpinRecordsLeft() == 0) return nullptr;
  currentResult = session->SpinResults.front();
  session->SpinResults.erase(session->SpinResults.begin());
  return currentResult;
}

void SpinService::DispatchNextSpinResult() {
  if (const SpinResultPtr result = TakeNextResult()) resultReceived.Fire(result);
}

void SpinService::SetNextSpinResult() {
  const SpinResultPtr result = TakeNextResult();
  if (result && uncountedResult) uncountedResult->Fire(result);
}

const SpinRecord* SpinService::GetCurrentApex5SpinRecord() const {
  // The pointer leads into currentResult, so do not keep it past the next result taken.
  return currentResult && currentResult->Apex5SpinRecord ? &*currentResult->Apex5SpinRecord : nullptr;
}

}  // namespace Qor::Slots::Services
