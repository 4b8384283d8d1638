/*
 * Stands between a game and the backends and picks the provider by game id for each request. A
 * found provider does the work and handles its own failures; with none found, OfferRetry refreshes
 * the providers' lists and shows the dialog. A retry enters the same public method again, so the
 * lookup is repeated against the lists as they are by then.
 */
#include "app/games/service_proxy.h"

#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Games {

void GameServiceProxy::RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  if (IGameServiceProvider* provider = ProviderOf(gameID)) {
    provider->InitService().RequestInitData(gameID, onInitCompleted);
    return;
  }
  const auto retry = [=, this] { RequestInitData(gameID, onInitCompleted); };
  // Cancelling must end the load, as no init data will come.
  OfferRetry({this, retry}, {this, &GameServiceProxy::GiveUpInit});
}

void GameServiceProxy::RequestInitData(const std::string& gameID, DocumentCallback onInitCompleted,
                                       const std::string& featureConfigKey, const std::string& deviceId,
                                       const std::string& appVersion) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  if (IGameServiceProvider* provider = ProviderOf(gameID)) {
    provider->InitService().RequestInitData(gameID, onInitCompleted, featureConfigKey, deviceId, appVersion);
    return;
  }
  const auto retry = [=, this] {
    RequestInitData(gameID, onInitCompleted, featureConfigKey, deviceId, appVersion);
  };
  OfferRetry({this, retry}, {this, &GameServiceProxy::GiveUpInit});
}

void GameServiceProxy::RequestSpin(const GameIntegration::SpinRequestMessage& message,
                                   const QueryParameters& queryParams, DocumentCallback onSpinResponse,
                                   DocumentCallback onSpinMetaResponse) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  if (IGameServiceProvider* provider = ProviderOf(message.GameID)) {
    // The game subscribes to this proxy's events and not to a provider's, so both callbacks are
    // wrapped to raise them here.
    provider->SpinService().RequestSpin(message, queryParams, Relay(onSpinResponse, OnSpinResponse),
                                        Relay(onSpinMetaResponse, OnMetaDataResponse));
    return;
  }
  const auto retry = [=, this] { RequestSpin(message, queryParams, onSpinResponse, onSpinMetaResponse); };
  OfferRetry({this, retry});
}

// The order of `providers` decides when two support the same game. The result is null when none
// does, and callers test for that.
IGameServiceProvider* GameServiceProxy::ProviderOf(const std::string& gameId) const {
  for (const Core::Ref<IGameServiceProvider>& provider : providers) {
    if (provider->SupportGame(gameId)) return provider.Get();
  }
  return nullptr;
}

void GameServiceProxy::OfferRetry(Core::Action<> retry, Core::Action<> cancel) {
  // The refresh is not awaited: the dialog opens at once, and a retry pressed before a list
  // arrives may land here again.
  for (const Core::Ref<IGameServiceProvider>& provider : providers) provider->UpdateSupportedGames();
  dialog.ShowReconnectDialog(std::move(retry), std::move(cancel));
}

// The game's callback runs before the event's listeners. `event` is kept by reference, so it must
// be a member of this object and not a temporary.
DocumentCallback GameServiceProxy::Relay(DocumentCallback callback, const Core::Event<Core::Value>& event) {
  const auto relay = [callback, &event](const Core::Value& document) {
    callback(document);
    event.Raise(document);
  };
  return {this, relay};
}

}  // namespace Qor::Modules::Games
