#include "slots/spin/remote_spin_service.h"

#include "core/numbers.h"
#include "plinth/logger/qor_log.h"
#include "slots/utils/json.h"

namespace Qor::Slots::Services {
namespace {

std::int64_t WagerOf(const SpinParameters& spin) {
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
                         Modules::Games::IGameReconnectDialogService& reconnectDialog)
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
      reconnectDialog(reconnectDialog) {}

std::int32_t SpinService::SpinRecordsLeft() const {
  return session ? Core::Count(session->SpinResults) : 0;
}

void SpinService::RequestSpin(const SpinParameters& spin) {
  if (SpinRecordsLeft() > 0) {
    DispatchNextSpinResult();
    return;
  }
  const auto message = Messages::SpinMessageFactory::Build(provider, config, spin);
  if (!message) throw std::logic_error("The kit cannot spin with the provider " + Core::EnumName(provider));

  requests.RequestSpin(*message, Messages::SpinQuery(spin, autoSpins.IsAutoSpins(), bigWinMoment),
                       {this, [this, spin](const Core::Value& data) { OnSpinResponse(data, spin); }},
                       {this, [this](const Core::Value& metaData) { PublishRawSpinMetaData(metaData); }});
  balance.AddToBalance(-WagerOf(spin));
}

void SpinService::OnSpinResponse(const Core::Value& data, const SpinParameters& spin) {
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
  if (!isLocal) PublishRawSpinData(reply);
  DispatchNextSpinResult();
}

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
      OfferWayOut(spin);
    }
  };
  reconnectDialog.ShowReconnectDialog({this, spinAgain});
}

void SpinService::ClearSpinResultCache() {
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
  return currentResult && currentResult->Apex5SpinRecord ? &*currentResult->Apex5SpinRecord : nullptr;
}

}  // namespace Qor::Slots::Services
