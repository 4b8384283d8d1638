#include "app/fx/token_launcher.h"

#include "app/utility/ui_utils.h"
#include "host/play_signals.h"
#include "slots/keypad/win_box.h"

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
  if (state == Instatiated || state == Started) SearchWinBox();
}

// A game that starts itself within a frame reports that before it is handed over, when there is no instance
// yet to search: its win box is then looked for at its first win.
void GameTokenLauncher::SearchWinBox() {
  const Engine::Node* game = gameModel->GameInstance();
  if (!winBox && game != nullptr) winBox = FindWinBox(*game);
}

// The slot keypad's win box, else what a game without one shows its wins in. A title with a keypad of its own
// names its win box so.
Engine::Node* GameTokenLauncher::FindWinBox(const Engine::Node& game) {
  using Engine::Inactive;
  if (auto* box = game.GetInChildren<Slots::Keypad::WinBox>(Inactive::Include)) return &box->GetNode();
  if (auto* area = game.GetInChildren<IWinArea>(Inactive::Include)) return &area->WinAreaNode();
  return game.FindDescendant("WinBox");
}

void GameTokenLauncher::LaunchFromWinBox(Engine::Vec2 fallback) {
  SearchWinBox();
  vfx->RequestGameWinVFX(winBox ? Utils::ViewUtils::ViewportPosition(*winBox) : fallback, VFXType::Tokens);
}

}  // namespace Qor::Modules::FX
