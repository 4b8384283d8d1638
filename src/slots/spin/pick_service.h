#pragma once

#include "host/game_services.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_request.h"
#include "weft/weft_service.h"

namespace Qor::Slots::Services {

// Talks to the backend's pick operation itself, not through the host. A failure shows the reconnect dialog.
class PickService final : public Core::Object, public IPickService {
 public:
  PickService(Weft::SDK::IWeftService& backend, Qor::Services::NetworkServices::INetworkUserService& user,
              const Messages::GameProvider& provider, const RemoteConfigVO& config,
              Modules::Games::IGameReconnectDialogService& reconnectDialog,
              PickResultReceivedSignal& pickReceived, IBetModel& bets);

  void RequestPick(const std::string& pick, std::int32_t coinValue, std::int32_t baseBet, bool isBigWin,
                   bool isLevelUp, std::int32_t bonusChoice) override;
  void RequestCustomFeature(const std::string& featureName, std::int32_t coinValue, std::int32_t baseBet,
                            bool isBigWin, bool isLevelUp, std::int32_t bonusChoice,
                            Core::Action<const std::string&> onComplete, TextMap queryParams) override;

 private:
  struct Request {
    std::string pick;
    // Kept by every retry, so that a pick whose answer was lost is answered as it was and not played again.
    std::string id;
    SpinParameters spin;
    TextMap query;
    Core::Action<const std::string&> onComplete;
  };

  void Send(Request request);

  Core::Own<Weft::SDK::slots::WeftSlots> client;
  Qor::Services::NetworkServices::INetworkUserService& user;
  Messages::GameProvider provider;
  const RemoteConfigVO& config;
  Modules::Games::IGameReconnectDialogService& reconnectDialog;
  PickResultReceivedSignal& pickReceived;
  IBetModel& bets;
};

}  // namespace Qor::Slots::Services
