#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/games/service_provider.h"
#include "host/game_activation.h"

namespace Qor::Modules::Games {

// What a game gets as its init and spin services. Each request goes to the first provider that supports the
// game; when none does, the providers refresh their lists and the player may retry.
class GameServiceProxy final : public Core::Object, public IGameInitService, public IGameSpinRequestService {
 public:
  GameServiceProxy(std::vector<Core::Ref<IGameServiceProvider>> providers,
                   IGameReconnectDialogService& dialog, IGameActivationService& activation)
      : providers(std::move(providers)), dialog(dialog), activation(activation) {}

  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) override;
  void RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                       const std::string& featureConfigKey, const std::string& deviceId,
                       const std::string& appVersion) override;

  void RequestSpin(const GameIntegration::SpinRequestMessage& message, const QueryParameters& queryParams,
                   DocumentCallback onSpinResponse, DocumentCallback onSpinMetaResponse) override;

 private:
  IGameServiceProvider* ProviderOf(const std::string& gameId) const;
  void OfferRetry(Core::Action<> retry, Core::Action<> cancel = {});
  // Lets the loading flow finish, so that the game can be left.
  void GiveUpInit() { activation.UpdateGameActivateState(GameActivationState::Started); }
  DocumentCallback Relay(DocumentCallback callback, const Core::Event<Core::Value>& event);

  std::vector<Core::Ref<IGameServiceProvider>> providers;
  IGameReconnectDialogService& dialog;
  IGameActivationService& activation;
};

}  // namespace Qor::Modules::Games
