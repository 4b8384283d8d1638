/*
 * Brings the common game up in stages and closes it down. Initialize hides the panels, swaps the
 * loading screens and starts the network service with two callbacks: one starts the spin service,
 * the other shows the panels, sets up the HUD and audio, and loads the game data over several
 * frames. These steps use the references stored by Inject without testing them, so Inject has to
 * run first. Dispose reports the screen that was left and clears the coroutine managers.
 */
#include "games/video_bingo/loader/startup.h"

#include "core/runtime.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {

void VBStartup::Describe(Core::TypeTable<VBStartup>& type) {
  type.Base<Engine::Component>().Inject(&VBStartup::Inject).Field("vbCamera", &VBStartup::vbCamera);
}

void VBStartup::Inject(IContainerManager& newContainerManager, IVBNetworkService& newNetworkService,
                       CommonGameObjectRefs& newRefs, AssetManager& newAssetManager,
                       LoadGameConfigSignal& newLoadGameConfig, VbSendAnalytics& newSendAnalytics,
                       GameModel* newGameModel, TimeManager& newTimeManager) {
  containerManager = &newContainerManager;
  networkService = &newNetworkService;
  commGoRefs = &newRefs;
  assetManager = &newAssetManager;
  loadGameConfigSignal = &newLoadGameConfig;
  vbSendAnalytics = &newSendAnalytics;
  gameModel = newGameModel;
  newRefs._timeManager = &newTimeManager;
}

bool VBStartup::IsMetaGameActive() const {
  return containerManager->IsFeatureEnabled("videobingo.metagame.isEnabled", true);
}

void VBStartup::Initialize() {
  VBLog::LeaveBreadcrumb(
      "[User: " + containerManager->UserId() + "]" + "[Device: " + containerManager->Device() + "], " +
      "[Model: " + containerManager->Model() + "], " + "[Platform: " + containerManager->Platform() + ": " +
      containerManager->PlatformVersion() + "], " + "[Resolution: " + containerManager->Resolution() + "]");
  // The panels go off before the network service gets its callbacks, because OnConfigReceived is
  // what turns the HUD back on.
  EnableAllPanels(false);
  InitiliseCommonGameContent();
  InitializeLumoService();
  DisableAudioListenerIfMultiple();
}

// The game's own loading view takes the place of the app's loading screen.
void VBStartup::InitiliseCommonGameContent() {
  // The game's view comes up before the app's screen is hidden, so there is no gap between them.
  if (VBScreenLoadView* loading = commGoRefs->GetVBScreenLoad()) loading->ToggleLoadingScreen(true);
  containerManager->HideLoadingScreen();
}

void VBStartup::InitializeLumoService() {
  VBLog::LeaveBreadcrumb("1.InitializeLumoService");
  networkService->Init({this, &VBStartup::OnGameRelationReceived}, {this, &VBStartup::OnConfigReceived});
}

// The two directions differ: switching off hides both the HUD and the screen transition, but
// switching on shows only the HUD. The transition waits for LoadGameData.
void VBStartup::EnableAllPanels(bool enable) {
  if (Engine::Node* hud = commGoRefs->GetCommonHud(CurrentDeviceType())) hud->SetActive(enable);
  if (!enable) {
    if (Engine::Node* transition = commGoRefs->GetScreenTransition()) transition->SetActive(false);
  }
}

void VBStartup::OnGameRelationReceived() {
  const bool metaGame = IsMetaGameActive();
  VBLog::LeaveBreadcrumb(
      std::string("2.InitializeLumoService   ::  OnGameRelationReceived... isMetaGameactive = ") +
      (metaGame ? "True" : "False"));
  // A failure is logged here and does not travel back into the network service that made the call.
  try {
    InitializeSpinService();
  } catch (...) {
    VBLog::LogCurrentException("[VBStartup]: OnGameRelationReceived error");
  }
}

void VBStartup::InitializeSpinService() {
  networkService->InitSpinService();
}

void VBStartup::OnConfigReceived() {
  VBLog::LeaveBreadcrumb("3.InitializeLumoService  ::  OnConfigReceived");
  try {
    InitializeGameContext();
  } catch (...) {
    VBLog::LogCurrentException("[VBStartup]: OnConfigReceived error");
  }
}

void VBStartup::InitializeGameContext() {
  EnableAllPanels(true);
  InitCommonViews();
  StartRoutine(LoadGameData());
}

void VBStartup::InitCommonViews() {
  Engine::Node* hud = commGoRefs->GetCommonHud(CurrentDeviceType());
  // Only an active HUD is moved, so EnableAllPanels(true) has to come first. It is centred
  // sideways and keeps its other coordinates: (120, 40, 0) becomes (0, 40, 0).
  if (hud != nullptr && hud->ActiveInHierarchy()) {
    const Engine::Vec3 position = hud->LocalPosition();
    hud->SetLocalPosition(Engine::Vec3(0, position.y, position.z));
  }
  InitAudio();
}

void VBStartup::InitAudio() {
  DisableAudioListenerIfMultiple();
  if (Engine::Node* audio = commGoRefs->GetAudioList()) assetManager->CacheAudioAssets(*audio);
  if (VBAudioController* controller = commGoRefs->GetAudioController()) controller->Init();
}

// The engine has one listener, the mixer; there is never a second to silence.
void VBStartup::DisableAudioListenerIfMultiple() {}

Core::Routine VBStartup::LoadGameData() {
  co_await Core::EndOfFrame();
  // The configuration command gets until the next end of frame to fill the models, and only then
  // does the screen transition appear.
  loadGameConfigSignal->Dispatch();
  co_await Core::EndOfFrame();
  if (Engine::Node* transition = commGoRefs->GetScreenTransition()) transition->SetActive(true);
  co_await Core::EndOfFrame();
}

void VBStartup::DispatchVbExitAnalytics(ENUM_GAME_STATE state, std::int64_t timeStamp,
                                        VbSendAnalytics& signal) {
  using S = ENUM_GAME_STATE;
  // Several states share one screen event: a game left in GAME_END is reported as ScreenMainGame,
  // like one left in mid-round. States not listed send nothing.
  switch (state) {
    case S::WAGER_SCREEN:
      signal.Dispatch({VB_ANALYTICS_EVENTS::ScreenWager, {false, timeStamp}});
      break;
    case S::MAIN_GAME:
    case S::GAME_END:
    case S::PLAY_AGAIN_DIALOG:
      signal.Dispatch({VB_ANALYTICS_EVENTS::ScreenMainGame, {false, timeStamp}});
      break;
    case S::META_GAME:
    case S::AUTO_OPEN_META_GAME:
    case S::PUZZLE_GAME:
      signal.Dispatch({VB_ANALYTICS_EVENTS::ScreenMetagame, {false, timeStamp, false}});
      break;
    default:
      break;
  }
}

void VBStartup::Dispose() {
  if (Core::Runtime::Current().IsShuttingDown()) return;
  try {
    CoroutineManager::RemoveManager("Default-Coroutine");
    if (gameModel != nullptr && vbSendAnalytics) {
      DispatchVbExitAnalytics(gameModel->gameState, Core::UtcNow().ToUnixSeconds(), *vbSendAnalytics);
    }
    VBLog::LeaveBreadcrumb("[VBStartup]: OnDestroy");
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(std::string("[VBStartup]: OnDestroy: Error: ") + error.what()));
  }
  // This stands after the try block so that a logged error above does not prevent it.
  // CommonGameInstaller::UninstallBindings calls it too, so it may run more than once as the game
  // closes.
  CoroutineManager::Cleanup();
}

}  // namespace com::qorgames::videobingo
