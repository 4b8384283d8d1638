#include "app/fx/token_launcher.h"

#include "app/utility/ui_utils.h"
#include "host/play_signals.h"

namespace Qor::Modules::FX {

void GameTokenLauncher::Describe(Core::TypeTable<GameTokenLauncher>& type) {
  using Self = GameTokenLauncher;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("slotWinBoxDefaultPos", &Self::slotWinBoxDefaultPos)
      .Field("pokerWinBoxDefaultPos", &Self::pokerWinBoxDefaultPos)
      .Field("bingoWinBoxDefaultPos", &Self::bingoWinBoxDefaultPos);
}

void GameTokenLauncher::Init(IVFXService& effects, Core::SignalBus& signalBus,
                             Games::IGameActivationModel& game) {
  using Self = GameTokenLauncher;
  vfx = effects;
  gameModel = game;
  game.StateChanged.Add(this, &Self::OnGameStateChanged);
  signalBus.Subscribe<Games::SpinSuccessSignal>(this, [this] { LaunchFromWinBox(slotWinBoxDefaultPos); });
  signalBus.Subscribe<Games::BingoResultSignal>(
      this, [this] { vfx->RequestViewportRelativeVFX(bingoWinBoxDefaultPos, VFXType::Tokens); });
  signalBus.Subscribe<Games::PokerRoundOverSignal>(this, &Self::OnPokerPayout<Games::PokerRoundOverSignal>);
  signalBus.Subscribe<Games::PokerDoubleGameSignal>(this, &Self::OnPokerPayout<Games::PokerDoubleGameSignal>);
}

void GameTokenLauncher::OnGameStateChanged(Games::GameActivationState state) {
  using enum Games::GameActivationState;
  const Engine::Node* game = gameModel->GameInstance();
  if (winBox || game == nullptr || (state != Instatiated && state != Started)) return;
  winBox = game->FindDescendant("WinBox");
}

void GameTokenLauncher::LaunchFromWinBox(Engine::Vec2 fallback) {
  vfx->RequestViewportRelativeVFX(winBox ? Utils::ViewUtils::ViewportPosition(*winBox) : fallback,
                                  VFXType::Tokens);
}

}  // namespace Qor::Modules::FX
