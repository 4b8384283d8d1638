// The round's way between the screens: the start and end animations of the main screen's panels, the end
// dialog, the restore of a round after a meta game, and the wager, main and puzzle screens.
#include "core/format.h"
#include "core/numbers.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// The static type of vo picks the animation at compile time: a GameStartDataVO goes to
// PlayGameStartAnim, any other record to PlayGameOverAnim. The branch is an if constexpr, so each
// instantiation compiles just the call that takes its record. The start flag counts for start
// records alone; with false such a call does nothing, and the end animation ignores it.
template <class VO>
void PlayPanel(const std::vector<Core::Ref<VBSceneView>>& panel, const VO& vo, bool start) {
  for (const Core::Ref<VBSceneView>& view : panel) {
    // An entry of a panel may be an empty reference; it is passed over and the views after it
    // still play.
    if (!view) continue;
    if constexpr (std::is_same_v<VO, GameStartDataVO>) {
      if (start) view->PlayGameStartAnim(vo);
    } else {
      view->PlayGameOverAnim(vo);
    }
  }
}

// The main game's references: those bound beside the command, or else those of the loaded main game.
const GameObjectRefs* MainGameRefs(const GameObjectRefs* bound) {
  if (bound != nullptr) return bound;
  const ReferenceCache* cache = ReferenceCache::instance();
  // The result can still be null when neither source has references, so both callers test it
  // before use.
  return cache != nullptr ? cache->gameObjectRefs.Get() : nullptr;
}

}  // namespace

// The result has three lists in the order left, center, right, which is the order the routines
// play them in. Without references the lists are empty rather than absent, so a routine still goes
// through its waits and sends its signals, with nothing to animate.
std::vector<std::vector<Core::Ref<VBSceneView>>> RoundPanels::Of(const GameObjectRefs* bound) {
  const GameObjectRefs* refs = MainGameRefs(bound);
  if (refs == nullptr) return {{}, {}, {}};
  const ENUM_DEVICE_TYPE device = CurrentDeviceType();
  return {refs->GetLeftPanelObjects(device), refs->GetCenterPanelObjects(device),
          refs->GetRightPanelObjects(device)};
}

// Init is registered here once. PlayGameStartAnimCommand and ReloadLastGameStatesCommand name this
// class as their base and register no method of their own, so a new dependency for either is added
// to this Init.
void MainScreenRoundCommand::Describe(Core::TypeTable<MainScreenRoundCommand>& type) {
  type.Base<VBCommand>().Inject(&MainScreenRoundCommand::Init);
}

// What arrives as a reference is required and used later without a test. The transition and the
// references arrive as pointers and may be null: Play tests the first, and RoundPanels::Of falls
// back to the ReferenceCache for the second.
void MainScreenRoundCommand::Init(GameStartDataVO newVo, GameModel& game, ResetViewPositionSignal& reset,
                                  ToggleInteraction& toggle, PlayGameCardSetupSignal& setup,
                                  IScreenTransition* transition, GameObjectRefs* newRefs) {
  vo = newVo;
  gameModel = &game;
  resetViewPosition = &reset;
  toggleInteraction = &toggle;
  cardSetup = &setup;
  screenTransition = transition;
  refs = newRefs;
}

// Common opening of a new round and a restored one; the derived class supplies Play. The round is
// marked as in progress before the routine is started, and PlayGameOverAnimCommand clears the same
// flag. Main game interaction is switched off here, and neither Play switches it on again.
void MainScreenRoundCommand::Execute() {
  gameModel->isGameInProgress = true;
  resetViewPosition->Dispatch({ConfigModel::isPhone()});
  CoroutineManager::StartCoroutine(RoutineKey(), Play());
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, false});
}

void PlayGameStartAnimCommand::Describe(Core::TypeTable<PlayGameStartAnimCommand>& type) {
  type.Base<MainScreenRoundCommand>();
}

// The panels come a second after the screen and half a second apart, whatever the views' own slide time.
Core::Routine PlayGameStartAnimCommand::Play() {
  // Execute has returned long before the routine ends, yet vo, refs and the signals are members
  // read after the waits. The owner sits in the coroutine's frame and so holds the command across
  // them.
  const Core::Own<PlayGameStartAnimCommand> self(this);
  if (screenTransition != nullptr) screenTransition->SetMainGameActive();
  co_await Core::Seconds(1);
  // The panels are looked up after the wait, so the device kind and the references are those of
  // this moment, not of the moment the command ran.
  const auto panels = RoundPanels::Of(refs);
  // The cards are set up before the first panel moves. Counted from the start of the routine,
  // setup and left panel come at 1 s, the center panel at 1.5 s and the right one at 2 s.
  cardSetup->Dispatch(vo);
  for (std::size_t panel = 0; panel < panels.size(); ++panel) {
    if (panel > 0) co_await Core::Seconds(0.5);
    PlayPanel(panels[panel], vo, true);
  }
  VBLog::LeaveBreadcrumb("[PlayGameStartAnimCommand]: Started");
  // The key is given up as the last step, when nothing of the routine is left to run.
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

void PlayGameOverAnimCommand::Describe(Core::TypeTable<PlayGameOverAnimCommand>& type) {
  type.Base<VBCommand>().Inject(&PlayGameOverAnimCommand::Init);
}

// The end record is a shared pointer and is moved in, so this command shares it with its sender.
// It must not be null, because Execute and Play read through it without a test.
void PlayGameOverAnimCommand::Init(GameOverData newVo, GameModel& game, CallerBoardModel& board,
                                   ToggleInteraction& toggle, ToggleCallerBoard& toggleBoard,
                                   VbSendAnalytics& analytics, GameEndCallSignal& gameEndCall,
                                   GameObjectRefs* newRefs) {
  vo = std::move(newVo);
  gameModel = &game;
  callerBoardModel = &board;
  toggleInteraction = &toggle;
  toggleCallerBoard = &toggleBoard;
  vbSendAnalytics = &analytics;
  gameEndCallSignal = &gameEndCall;
  refs = newRefs;
}

// Closes the round in the model and blocks the main game at once, then leaves the animations to
// Play. The analytics event goes out here, before the delay, so it does not depend on the routine
// reaching its end.
void PlayGameOverAnimCommand::Execute() {
  gameModel->isGameInProgress = false;
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, false});
  float delay = 0.1f;
  if (ConfigModel::isPhone()) {
    delay = 0.85f;
    // ToggleCallerBoard carries no target state, so the board's present state is tested first;
    // without the test a board already active would be toggled the other way.
    if (!callerBoardModel->isViewActive) toggleCallerBoard->Dispatch();
  }
  // Type 1 is reported as TIMEOUT and 2 as CONTINUE; every other value, 0 included, counts as
  // MENU.
  const char* end = vo->type == 1   ? VbAnalyticsParamValues::TIMEOUT
                    : vo->type == 2 ? VbAnalyticsParamValues::CONTINUE
                                    : VbAnalyticsParamValues::MENU;
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::GameEnd, {std::string(end)}});
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Play(delay));
}

// With the phone's delay of 0.85 s the panels start at 0.85, 1.35 and 1.85 s and the end call
// follows at 4.35 s. With 0.1 s they start at 0.1, 0.6 and 1.1 s and the call comes at 3.6 s.
Core::Routine PlayGameOverAnimCommand::Play(float delay) {
  const Core::Own<PlayGameOverAnimCommand> self(this);
  co_await Core::Seconds(delay);
  const auto panels = RoundPanels::Of(refs);
  for (std::size_t panel = 0; panel < panels.size(); ++panel) {
    if (panel > 0) co_await Core::Seconds(0.5);
    // The record is not a GameStartDataVO, so PlayPanel plays the end animation; the false has no
    // effect here.
    PlayPanel(panels[panel], *vo, false);
  }
  // This wait counts from the start of the right panel's animation, not from its end. An animation
  // longer than 2.5 s would still be running when the end call goes out.
  co_await Core::Seconds(2.5);
  gameEndCallSignal->Dispatch(vo);
  VBLog::LeaveBreadcrumb("[PlayGameOverAnimCommand]: Started");
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

void ShowGameOverDialogCommand::Describe(Core::TypeTable<ShowGameOverDialogCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowGameOverDialogCommand::Init);
}

void ShowGameOverDialogCommand::Init(GameOverData newVo, GameModel& game, ResetGameStateSignal& reset,
                                     ShowDialogSignal& show, GameObjectRefs* newRefs) {
  vo = std::move(newVo);
  gameModel = &game;
  resetGameState = &reset;
  showDialogSignal = &show;
  refs = newRefs;
}

// Turns the end record into a dialog record, shows it and then resets the round. The reset comes
// last, after the dialog has been given its figures, and it is sent whether or not a dialog was
// found.
void ShowGameOverDialogCommand::Execute() {
  gameModel->gameState = ENUM_GAME_STATE::GAME_END;
  const bool isWinner = vo->totalPayout > 0;
  // A payout of 1250 gives the text "1,250" and the header "You Win!"; 0 or a negative payout
  // gives "0" and "Try Again", so a negative figure does not reach the text.
  const std::string info = vo->totalPayout < 1 ? "0" : Core::FormatNumber(vo->totalPayout, "#,0");
  const std::string header = vo->totalPayout < 1 ? "Try Again" : "You Win!";
  // A round without bingo payouts hands the dialog a default-constructed record, so the dialog
  // does not have to deal with an empty optional.
  const BingoPayouts payouts = vo->bingoPayouts.value_or(BingoPayouts());
  DialogVOPtr record;
  Engine::Node* popup = nullptr;
  // The record type and the popup are chosen together and have to stay matched: PlayAgainDialogVO
  // with the game over popup, GameOverDialogVO with the one for the menu. Here refs is used as
  // injected, without the fallback to the cache that the panels have.
  if (vo->isContinue) {
    record = std::make_shared<PlayAgainDialogVO>("", header, info, vo->totalPayout, isWinner, vo->hasBingo,
                                                 payouts);
    popup = refs != nullptr ? refs->GetGameOverPopup() : nullptr;
  } else {
    record = std::make_shared<GameOverDialogVO>("", header, info, vo->totalPayout, isWinner, vo->hasBingo,
                                                payouts);
    popup = refs != nullptr ? refs->GetGameOverOnMenuPopup() : nullptr;
  }
  // If the popup yields no dialog the failure is logged and not thrown, so the reset below still
  // runs.
  if (IDialog* dialog = DialogOf(popup)) {
    showDialogSignal->Dispatch(record, dialog);
  } else {
    VBLog::LogHandledException(LogException("[ShowGameOverDialogCommand]: no end-of-round dialog to show"));
  }
  resetGameState->Dispatch();
}

void OnGameOverCommand::Describe(Core::TypeTable<OnGameOverCommand>& type) {
  type.Base<VBCommand>();
}

void ReloadLastGameStatesCommand::Describe(Core::TypeTable<ReloadLastGameStatesCommand>& type) {
  type.Base<MainScreenRoundCommand>();
}

// The round's models stayed as they were while the meta game showed; only the views are rebuilt, at once.
Core::Routine ReloadLastGameStatesCommand::Play() {
  const Core::Own<ReloadLastGameStatesCommand> self(this);
  if (screenTransition != nullptr) screenTransition->SetMainGameActive();
  // One wait to the end of the frame replaces the timed waits of a new round: the main screen is
  // made active first, and the cards and panels follow.
  co_await Core::EndOfFrame();
  cardSetup->Dispatch(vo);
  // All three panels start in the same pass, after the card setup. The temporary list that Of
  // returns lives until the loop ends.
  for (const auto& panel : RoundPanels::Of(refs)) PlayPanel(panel, vo, true);
  VBLog::LeaveBreadcrumb("[ReloadLastGameStateCommand]: Resumed");
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

void ShowWagerScreenCommand::Describe(Core::TypeTable<ShowWagerScreenCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowWagerScreenCommand::Init);
}

void ShowWagerScreenCommand::Init(GameModel& game, PlayerModel& player, FTUEDataModel& ftue,
                                  ToggleInteraction& toggle, ShowWagerScreenFTUE& wagerFTUE,
                                  MetaFTUEShowIntroSignal& metaIntro, VbSendAnalytics& analytics,
                                  ResumeGameSignal& resume, IScreenTransition* transition) {
  gameModel = &game;
  playerModel = &player;
  ftueDataModel = &ftue;
  toggleInteraction = &toggle;
  showWagerScreenFTUE = &wagerFTUE;
  metaFTUEIntro = &metaIntro;
  vbSendAnalytics = &analytics;
  resumeGameSignal = &resume;
  screenTransition = transition;
}

// Opens the wager screen and picks at most one introduction. A first-time user gets the wager
// tutorial even if also new to the meta game; the meta introduction, with its START event, is for
// players who are past the first visit.
void ShowWagerScreenCommand::Execute() {
  toggleInteraction->Dispatch({UIConstants::WAGER_SCREEN, true});
  if (screenTransition != nullptr) screenTransition->SetWagerScreenActive();
  if (playerModel->IsFirstTimeUser) {
    showWagerScreenFTUE->Dispatch(ftueDataModel->FirstTimeWagerScreenVO);
  } else if (playerModel->IsUserNewToMetagame()) {
    metaFTUEIntro->Dispatch();
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::FtueTlc, {std::string(VbAnalyticsParamValues::START)}});
  }
  // Any pause flag that is set triggers the resume, but the type sent is METAGAME, the one that
  // the meta game and puzzle commands pause with.
  if (gameModel->pauseFlags.value != 0) resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  // ShowMainGameCommand reads this state: coming from WAGER_SCREEN is one of the three ways in
  // which it starts a new round.
  gameModel->gameState = ENUM_GAME_STATE::WAGER_SCREEN;
}

void ShowMainGameCommand::Describe(Core::TypeTable<ShowMainGameCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMainGameCommand::Init);
}

void ShowMainGameCommand::Init(GameModel& game, VBJackpotConfigModel& jackpot, StartGameSignal& start,
                               PlayGameStartAnimSignal& startAnim, ReloadLastGameStatesSignal& reload,
                               ResumeGameSignal& resume, GameObjectRefs* newRefs) {
  gameModel = &game;
  jackpotModel = &jackpot;
  startGameSignal = &start;
  playGameStartAnim = &startAnim;
  reloadLastGameStates = &reload;
  resumeGameSignal = &resume;
  refs = newRefs;
}

// Does nothing if the references, the main game node for this device or its VBSceneView cannot be
// found, so the callers go on without a test.
void ShowMainGameCommand::InitMainGameView() {
  const GameObjectRefs* found = MainGameRefs(refs);
  Engine::Node* mainGame = found != nullptr ? found->GetMainGame(CurrentDeviceType()) : nullptr;
  if (mainGame == nullptr) return;
  if (auto* view = mainGame->Get<VBSceneView>()) view->Init();
}

// Decides between restoring a round, starting one and merely returning to the screen. A saved
// reload restores; a default load starts a round when the player comes from the wager screen, the
// play-again dialog or an auto-opened meta game. A default load coming from META_GAME matches
// neither branch, so the round in progress just resumes.
void ShowMainGameCommand::Execute() {
  // The state is read before any signal goes out and kept, so the decision and the breadcrumb use
  // the state the player came from, whatever the listeners do to the model.
  const ENUM_GAME_STATE before = gameModel->gameState;
  if (gameModel->gameLoadState == GameLoadState::GameSavedReload) {
    VBLog::LeaveBreadcrumb("[ReloadLatsGameCommand]: reloadLastGameStatesSignal");
    InitMainGameView();
    reloadLastGameStates->Dispatch(
        {ConfigModel::isPhone(), gameModel->cardsSelected, 0, gameModel->gameLoadState});
  } else if (gameModel->gameLoadState == GameLoadState::GameDefaultLoad &&
             (before == ENUM_GAME_STATE::WAGER_SCREEN || before == ENUM_GAME_STATE::PLAY_AGAIN_DIALOG ||
              before == ENUM_GAME_STATE::AUTO_OPEN_META_GAME)) {
    VBLog::LeaveBreadcrumb("[ShowMainGameCommand]: StartGameSignal");
    // A new round initializes the view just once per game, as long as the flag is unset; the
    // restore above does it each time.
    if (!gameModel->isGameInitialized) InitMainGameView();
    // The jackpot flag of the round before is cleared ahead of the start signal, so a new round
    // does not begin as already won.
    jackpotModel->hasWon = false;
    startGameSignal->Dispatch();
    playGameStartAnim->Dispatch(
        {ConfigModel::isPhone(), gameModel->cardsSelected, 1, gameModel->gameLoadState});
  }
  VBLog::LeaveBreadcrumb("ShowMainCommand.. : Gamestate - " + Core::EnumName(before));
  if (gameModel->pauseFlags.value != 0) resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  gameModel->gameState = ENUM_GAME_STATE::MAIN_GAME;
}

void ShowPuzzleProgressionCommand::Describe(Core::TypeTable<ShowPuzzleProgressionCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowPuzzleProgressionCommand::Init);
}

void ShowPuzzleProgressionCommand::Init(GameModel& game, PauseGameSignal& pause,
                                        IScreenTransition* transition, VBAudioController* audio) {
  gameModel = &game;
  pauseGameSignal = &pause;
  screenTransition = transition;
  audioController = audio;
}

// Pauses the round with the METAGAME type; the wager and main screen commands send the matching
// resume. Since the state becomes META_GAME, returning to the main game on a default load does not
// start a new round.
void ShowPuzzleProgressionCommand::Execute() {
  if (screenTransition != nullptr) screenTransition->SetPuzzleProgressionActive();
  if (audioController != nullptr) audioController->PauseMusic(true);
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  gameModel->gameState = ENUM_GAME_STATE::META_GAME;
}

void ShowMetaGameCommand::Describe(Core::TypeTable<ShowMetaGameCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMetaGameCommand::InjectShared);
}

void ShowMetaGameCommand::InjectShared(IVBNetworkService& network, IContainerManager& container,
                                       CommonGameObjectRefs* refs, GameModel& game, PlayerModel& player,
                                       PauseGameSignal& pause, ResumeGameSignal& resume,
                                       ToggleInteraction& toggle, meta::OnMetaSpinResult& spinResult,
                                       VbSendAnalytics& send, IScreenTransition* transition) {
  networkService = &network;
  containerManager = &container;
  commonGameObjectRefs = refs;
  gameModel = &game;
  playerModel = &player;
  pauseGameSignal = &pause;
  resumeGameSignal = &resume;
  toggleInteraction = &toggle;
  onMetaSpinResult = &spinResult;
  vbSendAnalytics = &send;
  screenTransition = transition;
}

// Pauses the round and blocks both screens with one signal, their flags being joined by OR.
// DispatchResult switches the same two back on, so the two masks must stay equal.
void ShowMetaGameCommand::Execute() {
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME | UIConstants::WAGER_SCREEN, false});
}

// Copies engine and type from the session's spin parameters into the root's own, then sends the
// request. Without a session, or without parameters in it, those two stay as the root had them,
// but the option is still set to Click; a root without parameters is sent as it is.
void ShowMetaGameCommand::GetMiniGameData(meta::IMiniGameRoot& root, RecordCallback callback) {
  const std::shared_ptr<ILumoSessionState> session = networkService->GetSessionState();
  const meta::IMiniGameSpinParams* params = session != nullptr ? session->GetMiniGameSpinParams() : nullptr;
  if (meta::IMiniGameSpinParams* own = root.GetMiniGameSpinParams()) {
    if (params != nullptr) {
      own->SetMiniGameEngine(params->GetMiniGameEngine());
      own->SetMiniGameType(params->GetMiniGameType());
    }
    own->SetOption(meta::E_MetaGameOptions::Click);
  }
  // The root is turned into a value after its parameters are set; done earlier, the value could
  // not reflect them.
  networkService->GetMiniGameData(root.ToValue(), std::move(callback));
}

// The answer is not handled inside the network callback but passed to a routine, which takes over
// the result and waits for the end of the frame.
void ShowMetaGameCommand::OnMiniGameCallback(std::shared_ptr<meta::IMetaSpinResultVO> result,
                                             bool hasException) {
  CoroutineManager::StartCoroutine(COROUTINE_KEY, DispatchResult(std::move(result), hasException));
}

Core::Routine ShowMetaGameCommand::DispatchResult(std::shared_ptr<meta::IMetaSpinResultVO> result,
                                                  bool hasException) {
  const Core::Own<ShowMetaGameCommand> self(this);
  co_await Core::EndOfFrame();
  try {
    if (hasException) {
      VBLog::LeaveBreadcrumb("[ShowMetaGameCommand]: DispatchResult: HasException");
      VBLog::LeaveBreadcrumb("[ Mini Game Move - Failed ]");
      // A failed move ends the pause, since no meta game will open. On success the pause stays
      // until a screen command resumes the round.
      resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::METAGAME);
    } else {
      VBLog::LeaveBreadcrumb("[ShowMetaGameCommand]: DispatchResult");
      // Read before SetMetaGameActive, which changes the active screen. The difference matters
      // later: ShowMainGameCommand starts a new round from AUTO_OPEN_META_GAME but not from
      // META_GAME.
      const bool autoOpen = screenTransition != nullptr && screenTransition->IsAutoOpenMetaGameActive();
      gameModel->gameState = autoOpen ? ENUM_GAME_STATE::AUTO_OPEN_META_GAME : ENUM_GAME_STATE::META_GAME;
      if (screenTransition != nullptr) screenTransition->SetMetaGameActive();
      onMetaSpinResult->Dispatch(result);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ShowMetaGameCommand]: DispatchResult: Error: ", error));
  }
  // Stands after the try block so that it runs on success, on a failed move and after a caught
  // exception alike; otherwise both screens would stay blocked.
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME | UIConstants::WAGER_SCREEN, true});
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

}  // namespace com::qorgames::videobingo
