// The two contexts of the game: the common game, for the whole visit, and the main game, the board, inside
// it. Each is filled by one installer in the fixed steps of VBMonoInstaller, and served by one binder.
#pragma once

#include "games/video_bingo/injection/installer.h"
#include "games/video_bingo/loader/game_state.h"
#include "games/video_bingo/loader/startup.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class VBAudioController;
class AnimationManager;
class DebugSettings;
class MainGameInitialiser;
class MobileBingoBoostPurchaseService;
class VBCreditBoostPurchaseService;

class CommonGameViewMediatorBinder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override;
};

class MainGameViewMediatorBinder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override;
};

class CommonGameInstaller final : public injection::VBMonoInstaller<CommonGameInstaller> {
 public:
  static void Describe(Core::TypeTable<CommonGameInstaller>& type);

  Core::Ref<VBStartup> vbStartup;
  Core::Ref<CommonGameObjectRefs> gameObjectRefs;
  Core::Ref<VBAudioController> vbAudioController;
  Core::Ref<Engine::Node> vbMainCamera;
  Core::Ref<MobileBingoBoostPurchaseService> mobileBingoBoostPurchaseService;
  Core::Ref<VBCreditBoostPurchaseService> creditBoostPurchaseService;

 protected:
  void InstallModels() override;
  void InstallServices() override;
  void InstallSignals() override;
  void InstallCommands() override;
  void InstallMonobehaviours() override;
  void UninstallBindings() override;
};

class MainGameInstaller final : public injection::VBMonoInstaller<CommonGameInstaller> {
 public:
  static void Describe(Core::TypeTable<MainGameInstaller>& type);

  Core::Ref<MainGameInitialiser> mainGameInitialiser;
  Core::Ref<GameObjectRefs> gameObjectRefs;
  Core::Ref<Engine::Component> dialogManager;
  Core::Ref<AnimationManager> animationManager;
  Core::Ref<DebugSettings> debugSettings;

 protected:
  void InstallSignals() override;
  void InstallCommands() override;
  void InstallMonobehaviours() override;
  void UninstallBindings() override;
};

// Starts the round's flow once the board exists: the device layout, then the game's initialisation, or for
// a session already set up in this visit only the balance.
class MainGameInitialiser final : public VBMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<MainGameInitialiser>& type);
  void Inject(IContainerManager& newContainerManager, IVBNetworkService& newNetworkService,
              GameModel* newGameModel, PlayerModel* newPlayerModel,
              InitDeviceLayoutSignal* newInitDeviceLayout, InitGameSignal* newInitGame,
              SetTokenBalanceSignal* newSetTokenBalance, DebugSettings* newDebugSettings);

  void Initialize();
  // A type that names no member is reported and taken as DEFAULT.
  void InitializeGameType(const std::string& gameType);

 protected:
  void OnStart() override { Initialize(); }

 private:
  Core::Routine DispathInitDeviceLayoutSignal();

  IContainerManager* containerManager = nullptr;
  IVBNetworkService* networkService = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<InitDeviceLayoutSignal> initDeviceLayoutSignal;
  Core::Ref<InitGameSignal> initGameSignal;
  Core::Ref<SetTokenBalanceSignal> setTokenBalanceSignal;
  Core::Ref<DebugSettings> debugSettings;
};

}  // namespace com::qorgames::videobingo
