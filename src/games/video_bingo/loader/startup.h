// The start of the common game: it brings up the backend adapter, shows the game's own loading view in place
// of the app's, sets up the common views and sound, and asks for the game's configuration; when the common
// game goes, it reports the screen that was left.
#pragma once

#include <cstdint>

#include "core/container.h"
#include "core/routine.h"
#include "games/video_bingo/loader/game_state.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/services/asset_manager.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

// Its context starts before it, and ends after it.
class VBStartup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VBStartup>& type);
  void Inject(IContainerManager& newContainerManager, IVBNetworkService& newNetworkService,
              CommonGameObjectRefs& newRefs, AssetManager& newAssetManager,
              LoadGameConfigSignal& newLoadGameConfig, VbSendAnalytics& newSendAnalytics,
              GameModel* newGameModel, TimeManager& newTimeManager);

  void Initialize();
  void Dispose();

  // The exit event of the screen that the state belongs to; none for NONE.
  static void DispatchVbExitAnalytics(ENUM_GAME_STATE state, std::int64_t timeStamp, VbSendAnalytics& signal);

  bool IsMetaGameActive() const;

  Core::Ref<Engine::Node> vbCamera;

 protected:
  void OnStart() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

 private:
  void EnableAllPanels(bool enable);
  void InitiliseCommonGameContent();
  void InitializeLumoService();
  void OnGameRelationReceived();
  void InitializeSpinService();
  void OnConfigReceived();
  void InitializeGameContext();
  void InitCommonViews();
  void InitAudio();
  void DisableAudioListenerIfMultiple();
  Core::Routine LoadGameData();

  IContainerManager* containerManager = nullptr;
  IVBNetworkService* networkService = nullptr;
  Core::Ref<CommonGameObjectRefs> commGoRefs;
  AssetManager* assetManager = nullptr;
  Core::Ref<LoadGameConfigSignal> loadGameConfigSignal;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  GameModel* gameModel = nullptr;
};

}  // namespace com::qorgames::videobingo
