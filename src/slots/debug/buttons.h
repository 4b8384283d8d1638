// One-purpose components for the buttons and read-outs of a debug panel.
#pragma once

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/game_integration/pause.h"
#include "slots/rendering/flip_book.h"
#include "slots/spin/remote_config.h"
#include "slots/spin/spin_service.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::Debug {

// Plays an animation on loose tiles, and destroys each one when its animation ends.
class DebugAnimateSymbols final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugAnimateSymbols>& type);

  void AnimateWin() { Animate(TileAnimation::WIN); }
  void Animate(TileAnimation animationName);
  void StopAnimation();

 private:
  std::vector<Core::Ref<Tiles::TileView>> symbols;
};

class DebugFlipbookAnimator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugFlipbookAnimator>& type);

  void Attention() { fba->Animate(TileAnimation::ATTENTION); }
  void Win() { fba->Animate(TileAnimation::WIN); }

 private:
  Core::Ref<Rendering::FlipBookAnimator> fba;
};

class DebugFlipbookAnimatorGroup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugFlipbookAnimatorGroup>& type);

  void Attention() { Animate(TileAnimation::ATTENTION); }
  void Win() { Animate(TileAnimation::WIN); }

 private:
  void Animate(TileAnimation animationName);

  std::vector<Core::Ref<Rendering::FlipBookAnimator>> fbaList;
};

// Shows the balance, as the app's top bar would.
class DebugContainerTopBarBalance final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugContainerTopBarBalance>& type);
  void Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel);

 private:
  Core::Ref<Engine::Label> balanceText;
};

// Asks for a spin at a fixed bet, behind the flow's back.
class DebugApex5SpinButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugApex5SpinButton>& type);
  void Init(ISpinService& spinService) { service = spinService; }

  void Spin() { service->RequestSpin({.coinValue = 50, .baseBet = 1}); }

 private:
  Core::Ref<ISpinService> service;
};

class DebugModifyBetButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugModifyBetButton>& type);
  void Init(IBetModel& model) { betModel = model; }

  void IncreaseBet() { Step(1); }
  void DecreaseBet() { Step(-1); }

 private:
  void Step(int direction);

  Core::Ref<IBetModel> betModel;
};

// Disables and enables the game.
class DebugPauseButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugPauseButton>& type);
  void Init(GameIntegration::Model::IGamePauseService& service) { pauseService = service; }

  void Disable() { pauseService->InternalGamePause(); }
  void Enable() { pauseService->InternalGameResume(); }

 private:
  Core::Ref<GameIntegration::Model::IGamePauseService> pauseService;
};

// One button for both, whose label says what it will do.
class InternalPauseResume final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<InternalPauseResume>& type);
  void Init(GameIntegration::Model::IGamePauseService& service,
            GameIntegration::Model::IGamePauseModel& pauseModel);

  void TogglePauseResume() { model->IsPaused() ? TriggerResumeMessage() : TriggerPauseMessage(); }
  void TriggerPauseMessage() { pauseService->InternalGamePause(); }
  void TriggerResumeMessage() { pauseService->InternalGameResume(); }

 private:
  void ShowAction() { buttonTextField->text = model->IsPaused() ? "RESUME" : "PAUSE"; }

  Core::Ref<Engine::Label> buttonTextField;
  Core::Ref<GameIntegration::Model::IGamePauseModel> model;
  Core::Ref<GameIntegration::Model::IGamePauseService> pauseService;
};

class DebugToggleTimeSpeed final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugToggleTimeSpeed>& type);

  void ChangeTimeSpeed(float value);
};

// Buttons for forcing the free-token feature's awards. Neither has an effect yet.
class DebugCoinPixieMultiplier final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugCoinPixieMultiplier>& type);
  void Init(RemoteConfigVO& config) { configVO = &config; }

  void ForceReelsForMultiplier() {}

 private:
  RemoteConfigVO* configVO = nullptr;
};

class DebugCoinPixieRandomAward final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugCoinPixieRandomAward>& type);
  void Init(RemoteConfigVO& config) { configVO = &config; }

  void ForceReelsForRandomTokenAward() {}

 private:
  RemoteConfigVO* configVO = nullptr;
};

// Reads the coordinates typed into the node "WinCoordsText", and shows nothing of them yet.
class DebugWinCoordsButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugWinCoordsButton>& type);

  // Throws unless the text is integers between commas.
  void ShowWinCoords();
};

// A panel of the integration's state, which removes itself unless the switch is on.
class DebugIntegration final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugIntegration>& type);
  void Init(Core::Container& gameContainer);

  static inline bool ACTIVATE_INTEGRATION_DEBUG_MENU = false;

 private:
  Core::Ref<Core::Container> container;
};

class DebugVersionText final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugVersionText>& type);

 private:
  void OnStart() override { versionText->text = std::string(version->Bytes()); }

  Core::Own<Engine::FileAsset> version;
  Core::Ref<Engine::Label> versionText;
};

}  // namespace Qor::Slots::Debug
