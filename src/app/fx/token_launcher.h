/*
 * Turns win signals into requests for a token flight. Spins and poker payouts start at the win box
 * found in the running game, or at a default viewport point without one; bingo uses its default
 * point directly. The box is searched for on game state changes and again at a win.
 */
#pragma once

#include "core/signal_bus.h"
#include "engine/scene/component.h"
#include "host/game_activation.h"
#include "host/vfx_service.h"

namespace Qor::Modules::FX {

// Makes the tokens that are won in a game start their flight at its win box.
class GameTokenLauncher final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameTokenLauncher>& type);

 private:
  void Init(IVFXService& effects, Core::SignalBus& signalBus, Games::IGameActivationModel& game);
  void OnGameStateChanged(Games::GameActivationState state);
  void SearchWinBox();
  static Engine::Node* FindWinBox(const Engine::Node& game);
  void LaunchFromWinBox(Engine::Vec2 fallback);
  template <class Payout>
  void OnPokerPayout(const Payout& payout) {
    // A round that pays 0 launches nothing.
    if (payout.CoinsRewarded > 0) LaunchFromWinBox(pokerWinBoxDefaultPos);
  }

  Engine::Vec2 slotWinBoxDefaultPos{0.5f, 0.07f};
  Engine::Vec2 pokerWinBoxDefaultPos{0.5f, 0.2f};
  Engine::Vec2 bingoWinBoxDefaultPos{0.5f, 0.5f};

  Core::Ref<IVFXService> vfx;
  Core::Ref<Games::IGameActivationModel> gameModel;
  Core::Ref<Engine::Node> winBox;
};

}  // namespace Qor::Modules::FX
