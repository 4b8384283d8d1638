// The slot games' door to the backend.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "app/games/balance_settlement.h"
#include "core/signal_bus.h"
#include "host/game_services.h"
#include "host/jackpots.h"
#include "host/timers.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/screens/popup_service.h"
#include "weft/environment.h"
#include "weft/families/slots.h"

namespace Qor::Modules::Games {

// Serves the games of one backend.
class IGameServiceProvider {
 public:
  virtual ~IGameServiceProvider() = default;

  virtual IGameInitService& InitService() = 0;
  virtual IGameSpinRequestService& SpinService() = 0;
  virtual bool SupportGame(const std::string& gameId) const = 0;
  // Keeps trying until the list has come. Games are only ever added.
  virtual void UpdateSupportedGames(Core::Action<> onComplete = {}) = 0;
};

// Serves the games of the backend's slots service, and passes each spin reply through the jackpot check.
class DefaultGameServiceProvider final : public Core::Object,
                                         public IGameServiceProvider,
                                         public IGameInitService,
                                         public IGameSpinRequestService {
 public:
  using IProgressiveJackpotService = Qor::Services::ProgressiveJackpot::IProgressiveJackpotService;

  static constexpr double GamesSupportedRetrySeconds = 10;

  DefaultGameServiceProvider(const Weft::SDK::WeftEnvironment& environment,
                             const Weft::SDK::WeftOptions& options,
                             Plinth::Authentication::IAuthenticationService& authentication,
                             IGameReconnectDialogService& gameDialog,
                             Plinth::ScreenManagement::IReconnectDialogService& appDialog,
                             IProgressiveJackpotService& jackpots, Core::SignalBus& bus,
                             Common::Utils::TimeScheduler& scheduler, BalanceSettlement& settlement,
                             Plinth::ScreenManagement::IPopupService& popups);

  IGameInitService& InitService() override { return *this; }
  IGameSpinRequestService& SpinService() override { return *this; }
  bool SupportGame(const std::string& gameId) const override { return supportedGames.contains(gameId); }
  void UpdateSupportedGames(Core::Action<> onComplete) override;

  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) override;
  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                       const std::string& featureConfigKey, const std::string& deviceId,
                       const std::string& appVersion) override;

  void RequestSpin(const GameIntegration::SpinRequestMessage& message, const QueryParameters& queryParams,
                   DocumentCallback onSpinResponse, DocumentCallback onSpinMetaResponse) override;

 private:
  using SpinReply = Weft::SDK::slots::Model::SlotsV1SpinResponseModel;

  // A spin on its way to the game.
  struct PendingSpin {
    GameIntegration::SpinRequestMessage message;
    std::int64_t tokensBet = 0;
    DocumentCallback deliver;
    // Tells the settlement that the request is over, if no reply is delivered.
    Core::Action<> end;
  };

  // Sends a spin under an id that its retries keep, so that the backend plays it once.
  void SendSpin(const GameIntegration::SpinRequestMessage& message, const QueryParameters& queryParams,
                DocumentCallback onSpinResponse, DocumentCallback onSpinMetaResponse,
                const std::string& spinId);
  void CheckJackpots(const PendingSpin& spin, const SpinReply& reply);
  // Replaces a spin whose jackpot was not paid, and takes back what that spin had won.
  void RequestFreeJackpotSpin(const PendingSpin& spin, std::int64_t lastAward);
  // A refusal is an answer that no retry changes: the game ends the spin and gives its wager back, and the
  // player is told why once the game is at rest.
  void OnSpinRefused(std::int32_t status, const std::string& reason);
  const std::string& SessionToken() const { return authentication.CurrentSession().SessionToken; }

  Core::Own<Weft::SDK::slots::WeftSlots> client;
  Plinth::Authentication::IAuthenticationService& authentication;
  IGameReconnectDialogService& gameDialog;
  Plinth::ScreenManagement::IReconnectDialogService& appDialog;
  IProgressiveJackpotService& jackpots;
  Core::SignalBus& bus;
  Common::Utils::TimeScheduler& scheduler;
  BalanceSettlement& settlement;
  Plinth::ScreenManagement::IPopupService& popups;

  std::set<std::string> supportedGames;
  Core::Handle supportedGamesRetry;
  Core::Handle refusalNotice;
};

// Sends the slot games' bonus claims.
class GameSlotsGameClaimService final : public Core::Object, public IGameSlotsClaimService {
 public:
  GameSlotsGameClaimService(const Weft::SDK::WeftEnvironment& environment,
                            const Weft::SDK::WeftOptions& options,
                            Plinth::Authentication::IAuthenticationService& authentication,
                            IGameReconnectDialogService& gameDialog);

  void ClaimRequest(const std::string& gameId, const Core::Value& claim, const std::string& hash,
                    Core::Action<std::string> onSuccess) override;

 private:
  Core::Own<Weft::SDK::slots::WeftSlots> client;
  Plinth::Authentication::IAuthenticationService& authentication;
  IGameReconnectDialogService& gameDialog;
};

}  // namespace Qor::Modules::Games
