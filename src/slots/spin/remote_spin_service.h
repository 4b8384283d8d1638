#pragma once

#include "core/signal_bus.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "host/play_signals.h"
#include "slots/autoplay/autoplay.h"
#include "slots/reels/reels_model.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_request.h"

namespace Qor::Slots::Services {

// Spins through the host. A failed request is the host's to retry; a reply that cannot be played is logged
// here, and the player may spin again or leave. A spin that the backend refuses (an answer of the 400s,
// which no retry changes) ends at once: its wager is given back and the reels stop where they stood, with
// no win. Should the host's retry be answered after all, that spin is kept for the player's next one.
class SpinService : public Core::Object, public ISpinService, public IApex5SpinResult {
 public:
  SpinService(Modules::Games::IGameSpinRequestService& requests, const RemoteConfigVO& config,
              ISpinResultParser& parser, const Messages::GameProvider& provider,
              RawSpinResultReceivedSignal& replyReceived, SpinResultReceivedSignal& resultReceived,
              Qor::Services::NetworkServices::IBalanceModel& balance,
              GameFeatures::Autoplay::IAutoSpinModel& autoSpins,
              Modules::Games::IBigWinMomentModel* bigWinMoment,
              SkipSpinResultReceivedAnalyticsSignal* uncountedResult,
              Modules::Games::IGameReconnectDialogService& reconnectDialog, Core::SignalBus* bus,
              Reels::Models::IReelsModel* reels);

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
  void OnSpinError(const Modules::Games::SpinServiceErrorSignal& error);
  // Keeps the spin that a retry won after its request was refused, for the next request to take.
  void KeepLateReply(const Core::Value& data, const SpinParameters& spin);
  // A result without a win, on the reels as they stood before the refused spin.
  SpinResultPtr StandingResult() const;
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
  Reels::Models::IReelsModel* reels;
  GameSessionPtr session;
  SpinResultPtr currentResult;
  // The request that waits for its answer, and the one that was refused; 0 for none.
  std::uint64_t requestsSent = 0;
  std::uint64_t waitingRequest = 0;
  std::uint64_t refusedRequest = 0;
  SpinParameters waitingSpin;
};

}  // namespace Qor::Slots::Services
