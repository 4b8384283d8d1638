#pragma once

#include "host/game_services.h"
#include "host/network_services.h"
#include "slots/autoplay/autoplay.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_request.h"

namespace Qor::Slots::Services {

// Spins through the host. A failed request is the host's to retry; a reply that cannot be played is logged
// here, and the player may spin again or leave.
class SpinService : public Core::Object, public ISpinService, public IApex5SpinResult {
 public:
  SpinService(Modules::Games::IGameSpinRequestService& requests, const RemoteConfigVO& config,
              ISpinResultParser& parser, const Messages::GameProvider& provider,
              RawSpinResultReceivedSignal& replyReceived, SpinResultReceivedSignal& resultReceived,
              Qor::Services::NetworkServices::IBalanceModel& balance,
              GameFeatures::Autoplay::IAutoSpinModel& autoSpins,
              Modules::Games::IBigWinMomentModel* bigWinMoment,
              SkipSpinResultReceivedAnalyticsSignal* uncountedResult,
              Modules::Games::IGameReconnectDialogService& reconnectDialog);

  std::int32_t SpinRecordsLeft() const override;
  void RequestSpin(const SpinParameters& spin) override;
  void ClearSpinResultCache() override;
  GameSessionPtr GetCurrentGameSession() const override { return session; }
  void SetGameSession(GameSessionPtr gameSessionVo) override { session = std::move(gameSessionVo); }
  void DispatchNextSpinResult() override;
  void SetNextSpinResult() override;

  const SpinRecord* GetCurrentApex5SpinRecord() const override;

 private:
  void OnSpinResponse(const Core::Value& data, const SpinParameters& spin);
  GameSessionPtr TryParse(const Core::Value& data);
  void OfferWayOut(const SpinParameters& spin);
  // Empty when none is left.
  SpinResultPtr TakeNextResult();

  Modules::Games::IGameSpinRequestService& requests;
  const RemoteConfigVO& config;
  ISpinResultParser& parser;
  Messages::GameProvider provider;
  RawSpinResultReceivedSignal& replyReceived;
  SpinResultReceivedSignal& resultReceived;
  Qor::Services::NetworkServices::IBalanceModel& balance;
  GameFeatures::Autoplay::IAutoSpinModel& autoSpins;
  Modules::Games::IBigWinMomentModel* bigWinMoment;
  SkipSpinResultReceivedAnalyticsSignal* uncountedResult;
  Modules::Games::IGameReconnectDialogService& reconnectDialog;
  GameSessionPtr session;
  SpinResultPtr currentResult;
};

}  // namespace Qor::Slots::Services
