/*
 * Carries the meta game's exchanges with the server: opening it, completing a node, saving on the
 * way back to bingo, and taking in the session state at bingo's start. Two further commands work
 * on local data alone, choosing milestone popups and finding the current node. An inject method
 * fills a command's pointers before Execute runs, and a command that waits for a reply keeps an
 * owning reference to itself until the reply is handled. A null result stands for a failed reply,
 * and the routines still give input back or take the loading display away. The commands share the
 * meta-game model, whose milestone list and current level decide which popup shows.
 */
#include "games/video_bingo/meta/commands.h"

#include <fmt/core.h>

#include "core/json.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/loader/video_bingo_loader.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta {
namespace {

std::string ResultJson(const IMetaSpinResultVO* result) {
  return result != nullptr ? Core::ToJson(result->ToValue()) : "null";
}

void SetInteractable(Engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

}  // namespace

// Hands back the result it was given, so a reader can log and return in one expression. For a null
// result, report decides between a logged exception and a plain breadcrumb.
std::shared_ptr<IMetaSpinResultVO> LeaveReplyTrail(std::shared_ptr<IMetaSpinResultVO> result,
                                                   const std::string& shown, const std::string& failed,
                                                   bool report) {
  if (result != nullptr) {
    VBLog::LeaveBreadcrumb(shown + Core::ToJson(result->ToValue()));
  } else if (report) {
    VBLog::LogHandledException(LogException(failed));
  } else {
    VBLog::LeaveBreadcrumb(failed);
  }
  return result;
}

// The engine and the type come from the session state, so the request names the meta game that the
// server reported; only the option is the caller's. Without a session the request keeps its own
// engine and type, and without parameters nothing is set, not even the option.
void PrepareRequest(IVBNetworkService& network, IMiniGameRoot& root, E_MetaGameOptions option) {
  const std::shared_ptr<ILumoSessionState> session = network.GetSessionState();
  const IMiniGameSpinParams* held = session != nullptr ? session->GetMiniGameSpinParams() : nullptr;
  IMiniGameSpinParams* params = root.GetMiniGameSpinParams();
  if (params == nullptr) return;
  // The root may hold the session's own parameters, and then there is nothing to copy.
  if (held != nullptr && held != params) {
    params->SetMiniGameEngine(held->GetMiniGameEngine());
    params->SetMiniGameType(held->GetMiniGameType());
  }
  params->SetOption(option);
}

// Opening

void MetaGameShowCommand::Describe(Core::TypeTable<MetaGameShowCommand>& type) {
  type.Base<ShowMetaGameCommand>().Inject(&MetaGameShowCommand::InjectBack);
}

// The callback owns the command, which keeps it alive until the reply comes. On failure the
// subclass still gets its callback, with a null result, and the player is then sent back to bingo.
void MetaGameShowCommand::Open(IMiniGameRoot& root, ResultReader read) {
  GetMiniGameData(root, RecordCallback(Core::Own(this), [this, read](const Core::Value& reply) {
                    std::shared_ptr<IMetaSpinResultVO> result = read(reply);
                    // Read before the move below, which leaves result null in every case.
                    const bool failed = result == nullptr;
                    OnMiniGameCallback(std::move(result), failed);
                    if (!failed || backToBingo == nullptr) return;
                    // Once bingo has taken its input back, at the end of the frame.
                    CoroutineManager::StartCoroutine(
                        "com.qorgames.videobingo.meta.MetaGameShowCommand",
                        [](Core::Ref<OnBackToBingo> back) -> Core::Routine {
                          // The signal is passed as a parameter because parameters live in the
                          // coroutine's frame, while a capture would go with the temporary lambda
                          // at the first wait. It is tested after the waits, since it may have
                          // gone by then.
                          co_await Core::EndOfFrame();
                          co_await Core::NextFrame();
                          if (back) back->Dispatch();
                          CoroutineManager::RemoveManager("com.qorgames.videobingo.meta.MetaGameShowCommand");
                        }(backToBingo));
                  }));
}

// Initialisation

void InitMetaGameCommand::Describe(Core::TypeTable<InitMetaGameCommand>& type) {
  type.Base<VBCommand>().Inject(&InitMetaGameCommand::InjectBase);
}

void InitMetaGameCommand::InjectBase(OnMetaSpinResult& spinResult, IMetaGameModel& model,
                                     CommonGameObjectRefs* refs, IVBNetworkService& network) {
  onMetaSpinResult = &spinResult;
  metaGameModel = &model;
  commonGameObjectRefs = refs;
  networkService = &network;
}

void InitMetaGameCommand::Execute() {
  ExtractConfigData();
  InitializeSlotConfig();
  Core::LogWarning(" InitMetaGameCommand  (metaModel) :\n" +
                   fmt::format("{{currentLevel: {}, mileStones: {}, isMetaGameComplete: {}}}",
                               metaGameModel->CurrentLevel(), metaGameModel->MileStones().size(),
                               metaGameModel->isMetaGameComplete()));
}

// The first milestone gives its completion; each later one the intro of the node after the previous one; the
// last also its completion, which stands for the whole game.
void InitMetaGameCommand::InitializeSlotConfig() {
  const VbEngineConfig* config = networkService->GetVBConfig();
  const std::vector<VBMilestoneDataVO>* milestones =
      config != nullptr ? config->GetClientConfig().GetMilestones() : nullptr;
  // Without a configuration or milestones the list becomes empty, so the game has no milestone
  // popups.
  metaGameModel->MileStoneData() = milestones != nullptr ? *milestones : std::vector<VBMilestoneDataVO>{};
  std::vector<MileStonePopupInfo>& popups = metaGameModel->MileStones();
  // Cleared first, so that a second initialisation does not double the entries.
  popups.clear();
  const std::vector<VBMilestoneDataVO>& data = metaGameModel->MileStoneData();
  // Milestones at 5, 10 and 15 give (5, completion), (6, intro), (11, intro) and (15, completion).
  // The completions at 10 and its like get no entry of their own. A single milestone gives one
  // entry, which is both first and last.
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i == 0) {
      popups.emplace_back(data[0].levelCompleteID, false);
      continue;
    }
    popups.emplace_back(data[i - 1].levelCompleteID + 1, true);
    if (i + 1 == data.size()) popups.emplace_back(data[i].levelCompleteID, false);
  }
}

// Replies

void MetaGameSpinResultCommand::Describe(Core::TypeTable<MetaGameSpinResultCommand>& type) {
  type.Base<VBCommand>().Inject(&MetaGameSpinResultCommand::InjectBase);
}

void MetaGameSpinResultCommand::InjectBase(std::shared_ptr<IMetaSpinResultVO> result,
                                           UpdateCollectible& update, PlayerModel& player,
                                           MetaFTUEShowInfoSignal& showInfo) {
  resultVO = std::move(result);
  updateCollectible = &update;
  playerModel = &player;
  showInfoSignal = &showInfo;
}

// A failed spin changes nothing here. A reply without collectibles leaves their counts alone, but
// a player new to the meta game still gets the introduction.
void MetaGameSpinResultCommand::Execute() {
  if (resultVO == nullptr) return;
  if (auto collectibles = resultVO->GetCollectibles()) updateCollectible->Dispatch(*collectibles);
  if (playerModel->IsUserNewToMetagame()) showInfoSignal->Dispatch();
}

// Node completion

void OnMetaProgressNodeComplete::Describe(Core::TypeTable<OnMetaProgressNodeComplete>& type) {
  type.Base<VBCommand>().Inject(&OnMetaProgressNodeComplete::InjectBase);
}

void OnMetaProgressNodeComplete::InjectBase(OnMetaSpinResult& spinResult, IMetaGameModel& model,
                                            CheckMilestoneCompleteSignal& checkMilestone,
                                            SetTokenBalanceSignal& setBalance, OnBackToBingo& backToBingo,
                                            PlayerModel& player, EnableUIInteraction& enableUI,
                                            IVBNetworkService& network, MetaGameObjectRefs* refs,
                                            DialogManager* dialogs, IContainerManager* manager) {
  onMetaSpinResult = &spinResult;
  metaGameModel = &model;
  checkMileStoneCompleteSignal = &checkMilestone;
  setTokenBalanceSignal = &setBalance;
  onBackToBingo = &backToBingo;
  playerModel = &player;
  enableUIInteraction = &enableUI;
  networkService = &network;
  metaGameObjectRefs = refs;
  dialogManager = dialogs;
  containerManager = manager;
}

// The app's balance is preferred; the player model's figure serves only when there is no container
// manager.
std::int64_t OnMetaProgressNodeComplete::HostBalance() const {
  return containerManager != nullptr ? containerManager->GetTokenBalance() : playerModel->tokenBalance;
}

// The check with false asks for a completion popup, never an intro. Input is then locked, and
// DispatchResult unlocks it once the reply has been handled, whether it succeeded or not.
void OnMetaProgressNodeComplete::Execute() {
  checkMileStoneCompleteSignal->Dispatch(false);
  if (metaGameObjectRefs != nullptr) SetInteractable(metaGameObjectRefs->GetBackToBingoBtn(), false);
  enableUIInteraction->Dispatch(false);
}

void OnMetaProgressNodeComplete::SetButtonsInteractable(bool interactable) {
  if (metaGameObjectRefs == nullptr) return;
  SetInteractable(metaGameObjectRefs->GetBackToBingoBtn(), interactable);
  SetInteractable(metaGameObjectRefs->GetMetagameHelpBtn(), interactable);
}

void OnMetaProgressNodeComplete::ProcessNodeComplete(std::shared_ptr<IMiniGameRoot> root, ResultReader read,
                                                     bool setCurrentNodeComplete, E_MetaGameOptions option,
                                                     bool checkForIntroMilestone) {
  PrepareRequest(*networkService, *root, option);
  if (IMiniGameSpinParams* params = root->GetMiniGameSpinParams()) {
    if (setCurrentNodeComplete) params->SetCurrentNodeComplete();
    // The first-time flag is cleared in the request and in the player model together, so the two
    // agree while the reply is under way.
    if (playerModel->IsUserNewToMetagame()) {
      params->SetTlcFTUEActive(false);
      playerModel->IsTLCFtueActive = false;
    }
  }
  CoroutineManager::StartCoroutine(COROUTINE_KEY,
                                   GetData(std::move(root), std::move(read), checkForIntroMilestone));
}

// The move waits while a dialog shows, such as the milestone popup that the completion raised.
Core::Routine OnMetaProgressNodeComplete::GetData(std::shared_ptr<IMiniGameRoot> root, ResultReader read,
                                                  bool checkForIntroMilestone) {
  // A coroutine's frame keeps its parameters but not the object behind this, so the command holds
  // itself through the wait. The callback below takes the same ownership on for the time after
  // this routine ends.
  const Core::Own<OnMetaProgressNodeComplete> self(this);
  while (dialogManager != nullptr && dialogManager->CurrentDialog() != nullptr) co_await Core::NextFrame();
  networkService->PostMiniGameData(
      root->ToValue(), RecordCallback(self, [this, read, checkForIntroMilestone](const Core::Value& reply) {
        std::shared_ptr<IMetaSpinResultVO> result = read(reply);
        // Taken before the move, after which result is null whatever the reply was.
        const bool failed = result == nullptr;
        CoroutineManager::StartCoroutine(COROUTINE_KEY,
                                         DispatchResult(std::move(result), failed, checkForIntroMilestone));
      }));
}

// Runs at the end of the frame in which the reply came. A failed reply leaves the meta-game model
// as it was and sends the player back to bingo; both outcomes then reach the unlocking at the end.
Core::Routine OnMetaProgressNodeComplete::DispatchResult(std::shared_ptr<IMetaSpinResultVO> result,
                                                         bool hasException, bool checkForIntroMilestone) {
  const Core::Own<OnMetaProgressNodeComplete> self(this);
  co_await Core::EndOfFrame();
  try {
    if (!hasException) {
      VBLog::LeaveBreadcrumb("[OnMetaProgressNodeComplete]: Resposne : " + ResultJson(result.get()));
      // The model is reset before the balance and the result go out, so that listeners find the
      // new node's clean state and not the finished node's.
      metaGameModel->ResetOnNodeComplete();
      setTokenBalanceSignal->Dispatch(result->GetTokenBalance(), false);
      onMetaSpinResult->Dispatch(result);
      // This check asks for an intro where the one in Execute asked for a completion. With
      // milestones at 5, 10 and 15, finishing node 5 shows its completion first, and the intro
      // shows here if the current level is 6 by now.
      if (checkForIntroMilestone) checkMileStoneCompleteSignal->Dispatch(true);
    } else {
      VBLog::LogHandledException(LogException("[OnMetaProgressNodeComplete]: Response : HasException"));
      onBackToBingo->Dispatch();
    }
  } catch (const std::exception& error) {
    // An exception from a listener stops here; otherwise the buttons and the input would stay
    // locked.
    VBLog::LogHandledException(LogException("[OnMetaProgressNodeComplete]: DispatchResult: Error", error));
  }
  SetButtonsInteractable(true);
  enableUIInteraction->Dispatch(true);
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

// Saving on the way out

void MetaGameSaveProgressCommand::Describe(Core::TypeTable<MetaGameSaveProgressCommand>& type) {
  type.Base<VBCommand>().Inject(&MetaGameSaveProgressCommand::InjectBase);
}

void MetaGameSaveProgressCommand::InjectBase(bool backToBingoClicked, IMetaGameModel& model,
                                             UpdateCollectible& update, SetTokenBalanceSignal& setBalance,
                                             OnBackToBingo& backToBingo, PlayerModel& player,
                                             IContainerManager& manager, IVBNetworkService& network,
                                             MetaGameInitialiser* initialiser) {
  isBackToBingoClicked = backToBingoClicked;
  metagameModel = &model;
  updateCollectibleSignal = &update;
  setTokenBalanceSignal = &setBalance;
  onBackToBingo = &backToBingo;
  playerModel = &player;
  containerManager = &manager;
  networkService = &network;
  metaGameInitialiser = initialiser;
}

// Only the indicator goes up here. The paths out of SendSaveData and DispatchResult take it down
// again.
void MetaGameSaveProgressCommand::Execute() {
  containerManager->ToggleActivityIndicator(true, LOADING_TEXT);
}

// Saves when the initialiser asked for it and the game is not complete, or when the player is new
// to the meta game. A new player is saved even unasked, because the request is what tells the
// server that the introduction is over.
void MetaGameSaveProgressCommand::SendSaveData(std::shared_ptr<IMiniGameRoot> root, ResultReader read,
                                               E_MetaGameOptions option) {
  const bool askedFor =
      metaGameInitialiser != nullptr && metaGameInitialiser->isSaveMetaGameData == IsSaveMetaGameData::Yes;
  const bool newToMeta = playerModel->IsUserNewToMetagame();
  // With nothing to save, the player returns at once. The indicator that Execute raised must go
  // here, since no reply will come to remove it.
  if (!(askedFor && !metagameModel->isMetaGameComplete()) && !newToMeta) {
    onBackToBingo->Dispatch();
    containerManager->ToggleActivityIndicator(false, "");
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    return;
  }
  PrepareRequest(*networkService, *root, option);
  if (newToMeta) {
    if (IMiniGameSpinParams* params = root->GetMiniGameSpinParams()) params->SetTlcFTUEActive(false);
    playerModel->IsTLCFtueActive = false;
  }
  // The reply keeps the command until it comes.
  networkService->PostMiniGameData(
      root->ToValue(), RecordCallback(Core::Own<MetaGameSaveProgressCommand>(this),
                                      [this, read](const Core::Value& reply) { OnCallback(read(reply)); }));
}

void MetaGameSaveProgressCommand::OnCallback(std::shared_ptr<IMetaSpinResultVO> result) {
  // Only a null reply counts as a failure. An exception thrown while the reply is applied is
  // logged below but leaves this false, so the model is still reset afterwards.
  const bool hasException = result == nullptr;
  try {
    if (hasException) {
      VBLog::LeaveBreadcrumb("[MetaGameSaveProgressCommand]: OnCallback: HasException");
    } else {
      VBLog::LeaveBreadcrumb("[MetaGameSaveProgressCommand]: OnCallback: " + ResultJson(result.get()));
      const std::int64_t held = containerManager->GetTokenBalance();
      const std::int64_t balance = result->GetTokenBalance();
      // The save must not lower the balance that the app holds. With 500 held, a reply of 480 is
      // only logged, while 500 or 520 is passed on. The collectibles are updated in either case.
      if (balance < held) {
        Core::LogWarning(
            fmt::format("[MetaGameSaveProgressCommand]: token balance mismatch ... GetTokenBalance() = "
                        "{},  saveCallResultToken = {}",
                        held, balance));
      } else {
        setTokenBalanceSignal->Dispatch(balance, false);
      }
      if (auto collectibles = result->GetCollectibles()) updateCollectibleSignal->Dispatch(*collectibles);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameSaveProgressCommand]: OnCallback: Error", error));
  }
  // Reached after success, failure and exception alike, so the player does get back to bingo.
  CoroutineManager::StartCoroutine(COROUTINE_KEY, DispatchResult(hasException));
}

Core::Routine MetaGameSaveProgressCommand::DispatchResult(bool hasException) {
  const Core::Own<MetaGameSaveProgressCommand> keep(this);
  co_await Core::EndOfFrame();
  onBackToBingo->Dispatch();
  // After a failed save the model keeps its progress, since the server did not confirm it.
  if (!hasException) metagameModel->ResetOnSave();
  containerManager->ToggleActivityIndicator(false, "");
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

// The session state at bingo's start

void UpdateMetaGameSessionStateCommand::Describe(Core::TypeTable<UpdateMetaGameSessionStateCommand>& type) {
  type.Base<VBCommand>().Inject(&UpdateMetaGameSessionStateCommand::InjectBase);
}

void UpdateMetaGameSessionStateCommand::InjectBase(CommonGameObjectRefs* refs, CollectionsModel& collections,
                                                   HideLoadingScreenSignal& hide, UpdateCollectible& update,
                                                   PlayerModel& player, ConfigModel& config,
                                                   UpdateMetagameButtonOption& buttonOption,
                                                   IMetaGameModel& metagame, GameModel& game,
                                                   NodeStatus& status, INodeProgressionModel& nodes,
                                                   IContainerManager& manager, IVBNetworkService& network,
                                                   IVideoBingoLoader* loader, VBAudioController* audio) {
  commonGameObjectRefs = refs;
  collectionsModel = &collections;
  hideLoadingScreen = &hide;
  updateCollectibleSignal = &update;
  playerModel = &player;
  configModel = &config;
  metagameBtnOption = &buttonOption;
  metagameModel = &metagame;
  gameModel = &game;
  nodeStatus = &status;
  nodeProgressionModel = &nodes;
  containerManager = &manager;
  networkService = &network;
  videoBingoLoader = loader;
  audioController = audio;
}

// Asks for the state in its shared form. The reply is applied a frame later, in DispatchResult,
// while the callback keeps the command alive.
void UpdateMetaGameSessionStateCommand::Execute() {
  networkService->GetInitialState<MetagameSessionState>(
      {Core::Own(this),
       [this](std::shared_ptr<MetagameSessionState> state) { OnSessionDataReceived(false, state); }});
}

void UpdateMetaGameSessionStateCommand::OnSessionDataReceived(bool hasException,
                                                              std::shared_ptr<MetagameSessionStateData> state,
                                                              bool typed) {
  CoroutineManager::StartCoroutine(COROUTINE_KEY, DispatchResult(hasException, std::move(state), typed));
}

// Whatever becomes of the state, the loading screen goes once the last request of the routine has been
// answered, so that a failed or missing state leaves the player at the wager screen, not on LOADING...
Core::Routine UpdateMetaGameSessionStateCommand::DispatchResult(
    bool hasException, std::shared_ptr<MetagameSessionStateData> state, bool typed) {
  const Core::Own<UpdateMetaGameSessionStateCommand> self(this);
  co_await Core::NextFrame();
  if (!hasException) {
    try {
      // A missing state is thrown so that it takes the same logged path as an error inside Apply.
      if (state == nullptr) throw std::runtime_error("The reply brought no session state.");
      Apply(state);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException(
          "[" + containerManager->UserId() + "]: [UpdateMetaGameSessionStateCommand]: error", error));
    }
  }
  // Removed before the next request, because the reply to that request starts a new routine under
  // the same key, which must not be removed with this one.
  CoroutineManager::RemoveManager(COROUTINE_KEY);
  // A typed reply ends the exchange. After an untyped one, RequestTypedState may ask again, and
  // when it returns true the loading screen is left for that later reply to hide.
  if (typed || !RequestTypedState()) hideLoadingScreen->Dispatch();
}

// Copies the session state into the models and tells the listeners, in an order that matters: a
// value is stored before the signal whose listeners may read it. An exception part of the way
// leaves the earlier steps in force but IsSessionInited unset by this call.
void UpdateMetaGameSessionStateCommand::Apply(const std::shared_ptr<MetagameSessionStateData>& held) {
  MetagameSessionStateData& state = *held;
  std::shared_ptr<VBMetaGameEngine> engine = ReadMiniGameEngine<VBMetaGameEngine>(*networkService);
  // The normal button applies unless the engine's client data names another; an empty name counts
  // as none.
  std::string buttonType = Core::EnumName(E_Metagame_Button_Options::Normal);
  if (engine != nullptr && engine->clientData) {
    const VBMetaGameEngineClientData& data = *engine->clientData;
    gameModel->metagameClientData =
        videobingo::VBMetaGameEngineClientData{data.showActualProgress, data.inProgressInfoText,
                                               data.enableNodeProgression, data.metagameButtonType};
    if (!data.metagameButtonType.empty()) buttonType = data.metagameButtonType;
  }
  gameModel->SetMetagameBtnType(buttonType);
  gameModel->gameVersion = state.GetGameEngineVersion();
  // The type was stored as text and is read back here as the enum value, which is also what the
  // branches below test.
  metagameBtnOption->Dispatch(gameModel->GetMetagameBtnType());
  // PrepareRequest later takes the engine and the type of each request from this stored state.
  networkService->SetSessionState(held);
  VBLog::LeaveBreadcrumb("UpdateMetaGameSessionStateCommand : ILumoSessionState  = " +
                         Core::ToJson(state.ToValue()));

  IMiniGameSpinParams* params = state.GetMiniGameSpinParams();
  if (params == nullptr) throw std::runtime_error("The session state has no meta-game parameters.");
  gameModel->metagameType = params->GetMiniGameEngine();
  gameModel->tlcName = videoBingoLoader != nullptr ? videoBingoLoader->GetTLCName() : "";
  // Set before the node statuses go out, so that a game already complete at the start is not
  // announced as newly completed by UpdateProgressionDataCommand.
  metagameModel->SetMetaGameComplete(params->IsMetaGameComplete());

  // Null when the parameters are of another type; there is then no sub-level status to take over.
  const auto* shared_params = dynamic_cast<const VBMiniGameSpinParams*>(params);
  if (gameModel->EnableNodeProgression()) {
    collectionsModel->maxRequired = state.GetCollectiblesRequired();
    // Cleared first, so that a status from an earlier session does not survive when this one
    // brings none.
    nodeProgressionModel->SetSubNodeStatus(std::nullopt);
    if (shared_params != nullptr && shared_params->SubLevelStatus())
      nodeProgressionModel->SetSubNodeStatus(shared_params->SubLevelStatus());
    nodeStatus->Dispatch(params->GetLevelStatus(), true);
  } else if (gameModel->GetMetagameBtnType() == E_Metagame_Button_Options::ProgressBar) {
    collectionsModel->maxRequired = state.GetCollectiblesRequired();
    if (!params->GetLevelStatus().empty() && params->GetMiniGameEngine() == "TilePuzzleMiniGame") {
      // Works on a copy, so the session state keeps the server's statuses. {1: COMPLETED, 2:
      // UNLOCKED, 3: LOCKED} goes out with node 2 as LOCKED; the first node not completed is still
      // 2.
      std::map<std::int32_t, std::string> copy = params->GetLevelStatus();
      for (auto& [node, status] : copy) {
        if (status == "UNLOCKED") status = "LOCKED";
      }
      nodeStatus->Dispatch(copy, true);
    }
  }
  // A state without collectibles goes out as an empty map, so listeners are still told.
  updateCollectibleSignal->Dispatch(state.GetCollectibles().value_or(std::map<std::int32_t, std::int32_t>{}));
  playerModel->IsTLCFtueActive = params->IsTlcFTUEActive();
  VBLog::LeaveBreadcrumb(std::string("IsTLCFtueActive: ") +
                         (playerModel->IsTLCFtueActive ? "True" : "False"));
  gameModel->gamePlayCounter = state.GamePlayCounter;
  // A counter of zero, no game played yet, is what marks a first-time user.
  playerModel->IsFirstTimeUser = state.GamePlayCounter == 0;
  const VbEngineConfig* config = networkService->GetVBConfig();
  playerModel->FreeRoundBet = config != nullptr ? config->GetClientConfig().GetFreeRoundBetAmount() : 0;
  playerModel->IsFreeRoundEnabled = state.IsFreeRoundEnabled();
  // The bet index is looked up from the amount set just above, and only when the free round is on;
  // otherwise the old index stays.
  if (playerModel->IsFreeRoundEnabled)
    playerModel->FreeRoundBetIndex = configModel->GetBetIndexForAmount(playerModel->FreeRoundBet);
  // Set once the player and game values above are in place, so whoever tests it finds them filled
  // in.
  playerModel->IsSessionInited = true;
  if (audioController != nullptr) {
    audioController->PauseSound(false);
    audioController->PauseVocals(false);
    audioController->PlayAmbientMusic();
  }
}

// Milestones

void CheckMileStoneCompleteCommand::Describe(Core::TypeTable<CheckMileStoneCompleteCommand>& type) {
  type.Base<VBCommand>().Inject(&CheckMileStoneCompleteCommand::Init);
}

void CheckMileStoneCompleteCommand::Init(bool intro, IMetaGameModel& model, ShowCompletionPopup& show,
                                         VbSendAnalytics& analytics, CommonGameObjectRefs* refs) {
  isIntroPopup = intro;
  metaGameModel = &model;
  showCompletionPopupSignal = &show;
  vbAnalytics = &analytics;
  commonGameObjectRefs = refs;
}

// Shows a popup only when the current level has an entry in the list and that entry is of the kind
// asked for. With entries (5, completion), (6, intro), (11, intro) and (15, completion), level 5
// with false shows index 0, level 6 with true shows index 1, level 6 with false shows nothing, and
// level 15 with false ends the game.
void CheckMileStoneCompleteCommand::Execute() {
  const std::int32_t level = metaGameModel->CurrentLevel();
  if (!metaGameModel->isAMileStone(level)) return;
  const std::int32_t index = metaGameModel->GetMilestoneIndex(level);
  // Must return here, since -1 cast to an unsigned index would reach far outside the list.
  if (index == -1) {
    VBLog::LogHandledException(LogException("MileStone Id :  -1"));
    return;
  }
  VBAudioController* audio =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
  const std::vector<MileStonePopupInfo>& popups = metaGameModel->MileStones();
  // The last entry stands for the whole game, so it is announced as -1 and not by its index. This
  // is tested before index 0, so a single milestone counts as the end of the game.
  if (index + 1 == static_cast<std::int32_t>(popups.size())) {
    if (isIntroPopup) return;
    if (audio != nullptr) audio->PlaySound(FANFARE, false);
    showCompletionPopupSignal->Dispatch(-1);
    vbAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PanelTlcCompletion, {}});
    return;
  }
  // A node's completion and the next node's intro are checked by separate calls, and each may
  // raise only its own kind.
  if (popups[static_cast<std::size_t>(index)].isIntroPopup != isIntroPopup) return;
  showCompletionPopupSignal->Dispatch(index);
  // Index 0 is the first milestone's completion, which gets the fanfare and an event; the intros
  // after it show without either.
  if (index == 0) {
    if (audio != nullptr) audio->PlaySound(FANFARE, false);
    vbAnalytics->Dispatch({VB_ANALYTICS_EVENTS::Metagame, {}});
  }
}

// The node map's table

void UpdateProgressionDataCommand::Describe(Core::TypeTable<UpdateProgressionDataCommand>& type) {
  type.Base<VBCommand>().Inject(&UpdateProgressionDataCommand::Init);
}

void UpdateProgressionDataCommand::Init(std::map<std::int32_t, std::string> status, bool check,
                                        INodeProgressionModel& nodes, OnUpdateProgressionData& onUpdate,
                                        IMetaGameModel& metaGame, OnTLCCompleteSignal& onComplete) {
  nodeStatus = std::move(status);
  checkForTLCComplete = check;
  nodeProgressionModel = &nodes;
  onUpdateProgressionData = &onUpdate;
  metaGameModel = &metaGame;
  onTLCCompleteSignal = &onComplete;
}

// Finds the lowest node that is not completed, as the map runs in ascending order, and makes it
// current in both models. {1: COMPLETED, 2: UNLOCKED, 3: LOCKED} gives 2. Zero means that no such
// node was found, so node numbers must not be zero; an empty map gives zero as well.
void UpdateProgressionDataCommand::Execute() {
  nodeProgressionModel->SetNodeStatus(nodeStatus);
  std::int32_t current = 0;
  for (const auto& [node, status] : nodeStatus) {
    if (ParseNodeStatus(status) != ENUM_NODE_PROGRESSION_STATUS::COMPLETED) {
      current = node;
      break;
    }
  }
  nodeProgressionModel->SetCurrentNode(current);
  metaGameModel->SetCurrentLevel(current);
  // Without the completion check, a finished map only refreshes the view; the completion flag and
  // the current node's status stay as they are.
  if (current == 0 && !checkForTLCComplete) {
    onUpdateProgressionData->Dispatch();
    return;
  }
  if (current == 0) {
    // The flag is tested before it is set, so completion is announced once, and later updates of
    // the finished map stay silent.
    if (!metaGameModel->isMetaGameComplete()) onTLCCompleteSignal->Dispatch();
    metaGameModel->SetMetaGameComplete(true);
    nodeProgressionModel->SetCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  } else {
    // The node was found in this map, so the lookup adds no entry.
    nodeProgressionModel->SetCurrentNodeStatus(ParseNodeStatus(nodeStatus[current]));
  }
  onUpdateProgressionData->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta
