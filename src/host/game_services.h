// How a slot game reaches the backend through its host. Documents are maps.
#pragma once

#include <string>

#include "core/event.h"
#include "core/value.h"
#include "host/spin_message.h"
#include "plinth/screens/reconnect_dialog.h"

namespace Weft::SDK::slots::Model {
struct SlotsV1SpinRequestModel;
}

namespace Qor::Modules::Games {

using DocumentCallback = Core::Action<Core::Value>;
using QueryParameters = Core::OrderedMap<std::string, std::string>;

class IGameInitService {
 public:
  virtual ~IGameInitService() = default;

  virtual void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) = 0;
  virtual void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                               const std::string& featureConfigKey, const std::string& deviceId,
                               const std::string& appVersion) = 0;

  Core::Event<Core::Value> OnInitResponseReceived;
};

class IGameSpinRequestService {
 public:
  virtual ~IGameSpinRequestService() = default;

  virtual void RequestSpin(const GameIntegration::SpinRequestMessage& message,
                           const QueryParameters& queryParams, DocumentCallback onSpinResponse,
                           DocumentCallback onSpinMetaResponse) = 0;

  Core::Event<Core::Value> OnSpinResponse;
  Core::Event<Core::Value> OnMetaDataResponse;
};

class IGameSlotsClaimService {
 public:
  virtual ~IGameSlotsClaimService() = default;

  // `onSuccess` gets the body of the reply as it came.
  virtual void ClaimRequest(const std::string& gameId, const Core::Value& claim, const std::string& hash,
                            Core::Action<std::string> onSuccess) = 0;
};

// The connection dialog inside a game: try again, or leave the game.
class IGameReconnectDialogService : public Plinth::ScreenManagement::IReconnectDialogService {
 public:
  // Leaves the game as the dialog's way out does; a host that cannot leave does nothing.
  virtual void ReturnToLobby() {}
};

// The text of the dialog that asks whether to leave the game.
class IInGameMessage {
 public:
  virtual ~IInGameMessage() = default;

  virtual std::string GetExitMessage() const = 0;
  // True while the game has set a text of its own.
  virtual bool HasCustomExitMessage() const = 0;
  // It holds until the game is closed.
  virtual void SetCustomExitMessage(std::string exitMessage) = 0;
  virtual std::string CustomGameExitScreen() const = 0;
  virtual void SetCustomGameExitScreen(std::string screen) = 0;
};

// What the backend needs of a game's message: the bets and the forced outcome.
Weft::SDK::slots::Model::SlotsV1SpinRequestModel SpinRequestBody(
    const GameIntegration::SpinRequestMessage& message);

}  // namespace Qor::Modules::Games
