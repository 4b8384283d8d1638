// The stand-alone host plays against the real backend, as a guest.
#pragma once

#include <string>

#include "core/signal_bus.h"
#include "host/game_services.h"
#include "slots/standalone/memory_services.h"
#include "weft/families/slots.h"
#include "weft/weft_service.h"

namespace Qor::Slots::Standalone {

using Modules::Games::DocumentCallback;

// Logs in before each request.
class GameInitServiceMock final : public Core::Object, public Modules::Games::IGameInitService {
 public:
  GameInitServiceMock(Plinth::Authentication::IAuthenticationService& authentication,
                      Modules::Games::IGameReconnectDialogService& reconnectDialog,
                      Weft::SDK::IWeftService& weft, Network::IBalanceModel& balanceModel);

  // Only this form takes over the guest's balance.
  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) override;
  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                       const std::string& featureConfigKey, const std::string& deviceId,
                       const std::string& appVersion) override;

 private:
  template <class Function>
  void AfterLogin(Function request);
  template <class Result>
  Core::Action<const Result&> ReplyHandler(DocumentCallback onInitCompleted, Core::Action<> retry);
  void SetBalance();

  Plinth::Authentication::IAuthenticationService& authentication;
  Modules::Games::IGameReconnectDialogService& reconnectDialog;
  Core::Own<Weft::SDK::slots::WeftSlots> slotsClient;
  Network::IBalanceModel& balanceModel;
  Plinth::Authentication::Mocks::UserModelMock noLocalUser;
};

class GameSpinRequestServiceMock final : public Core::Object, public Modules::Games::IGameSpinRequestService {
 public:
  GameSpinRequestServiceMock(Plinth::Authentication::IAuthenticationService& authentication,
                             Modules::Games::IGameReconnectDialogService& reconnectDialog,
                             Weft::SDK::IWeftService& weft, Core::SignalBus& bus);

  // The query is not sent, and both callbacks get the reply's data; only the event gets its metadata. A
  // failure is told on the bus, as the app's host tells it.
  void RequestSpin(const Qor::GameIntegration::SpinRequestMessage& message,
                   const Modules::Games::QueryParameters& queryParams, DocumentCallback onSpinResponse,
                   DocumentCallback onSpinMetaResponse) override;

 private:
  Plinth::Authentication::IAuthenticationService& authentication;
  Modules::Games::IGameReconnectDialogService& reconnectDialog;
  Core::Own<Weft::SDK::slots::WeftSlots> slotsClient;
  Core::SignalBus& bus;
};

class GameSlotsGameClaimServiceMock final : public Core::Object,
                                            public Modules::Games::IGameSlotsClaimService {
 public:
  GameSlotsGameClaimServiceMock(Plinth::Authentication::IAuthenticationService& authentication,
                                Modules::Games::IGameReconnectDialogService& reconnectDialog,
                                Weft::SDK::IWeftService& weft);

  // Gets the reply's whole body.
  void ClaimRequest(const std::string& gameId, const Core::Value& claim, const std::string& hash,
                    Core::Action<std::string> onSuccess) override;

 private:
  Plinth::Authentication::IAuthenticationService& authentication;
  Modules::Games::IGameReconnectDialogService& reconnectDialog;
  Core::Own<Weft::SDK::slots::WeftSlots> slotsClient;
};

// The partner's games cannot play under this host.

class GameApex5InitServiceMock final : public Core::Object, public Modules::Games::IGameInitService {
 public:
  void RequestInitData(const std::string&, DocumentCallback) override {}
  void RequestInitData(const std::string&, DocumentCallback, const std::string&, const std::string&,
                       const std::string&) override {
    ThrowNotImplemented();
  }
};

class GameApex5SpinRequestServiceMock final : public Core::Object,
                                              public Modules::Games::IGameSpinRequestService {
 public:
  void RequestSpin(const Qor::GameIntegration::SpinRequestMessage&, const Modules::Games::QueryParameters&,
                   DocumentCallback, DocumentCallback) override {
    ThrowNotImplemented();
  }
};

// Shows nothing, so a request that fails is never tried again.
class GameReconnectDialogServiceMock final : public Core::Object,
                                             public Modules::Games::IGameReconnectDialogService {
 public:
  void ShowReconnectDialog(Core::Action<>, Core::Action<>, const std::string&, const std::string&) override {}
};

}  // namespace Qor::Slots::Standalone
