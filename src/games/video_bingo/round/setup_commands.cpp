// The game's opening and its analytics.
#include <any>

#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"

namespace com::qorgames::videobingo {
namespace {

// The cast asks for the exact type that was stored, with no numeric conversion. A count put in as
// a plain int 3 throws bad_any_cast when read as std::uint16_t, so a sender has to write the type
// this command reads. An index past the end throws out_of_range.
template <class T>
T Param(const VbAnalyticsVO& vo, std::size_t index) {
  return std::any_cast<T>(vo.params.at(index));
}

// Accepts both forms in which text gets into a std::any: a std::string, as the round's commands
// send it, or a const char*, which is what a bare literal is stored as. Any other type throws, as
// Param does.
std::string TextParam(const VbAnalyticsVO& vo, std::size_t index) {
  const std::any& value = vo.params.at(index);
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* chars = std::any_cast<const char*>(&value)) return *chars;
  throw std::bad_any_cast();
}

}  // namespace

void SendAnalyticsCommand::Describe(Core::TypeTable<SendAnalyticsCommand>& type) {
  type.Base<VBCommand>().Inject(&SendAnalyticsCommand::Init);
}

// Maps one event to one AnalyticsManager call. The parameters are untyped, so each case fixes the
// order and types its sender must follow. Errors in them are not caught here and leave Execute as
// exceptions.
void SendAnalyticsCommand::Execute() {
  using E = VB_ANALYTICS_EVENTS;
  using M = AnalyticsManager;
  const VbAnalyticsVO& vo = eventVO;
  // These helpers read a parameter when called, not when defined. An event without parameters can
  // therefore come with an empty list.
  const auto count = [&] { return Param<std::uint16_t>(vo, 0); };
  const auto amount = [&] { return Param<std::uint64_t>(vo, 0); };
  // Takes the two senders as function pointers, so that nothing is sent before the step is known.
  // A step that is neither START nor COMPLETE sends nothing and raises no error.
  const auto startOrComplete = [&](AnalyticEvent (*start)(), AnalyticEvent (*complete)()) {
    const std::string step = TextParam(vo, 0);
    if (step == VbAnalyticsParamValues::START) start();
    if (step == VbAnalyticsParamValues::COMPLETE) complete();
  };
  // Expects a bool at index 0, true for entering and false for leaving, and a std::int64_t at
  // index 1. For example {true, 5} calls enter(5), provided the 5 was stored as a std::int64_t.
  const auto screen = [&](AnalyticEvent (*enter)(std::int64_t), AnalyticEvent (*exit)(std::int64_t)) {
    (Param<bool>(vo, 0) ? enter : exit)(Param<std::int64_t>(vo, 1));
  };
  switch (vo.eventType) {
    case E::VBMachine:
      M::SendVbMachineSelect();
      break;
    case E::BtnPlayBingo:
      M::SendVbBtnPlayBingo();
      break;
    case E::BtnBackToBingo:
      M::SendVbBtnBackToBingo();
      break;
    case E::PanelTlcCompletion:
      M::SendVbPanelTlcCompletion();
      break;
    case E::Metagame:
      M::SendVbMetagame();
      break;
    case E::PanelSendGifts:
      M::SendVbPanelSendGifts();
      break;
    case E::BtnSendPanelSendGifts:
      M::SendVbBtnSendPanelSendGifts();
      break;
    case E::BtnHelp:
      M::SendVbBtnHelp();
      break;
    case E::PowerupEagle:
      M::SendVbPowerupEagle();
      break;
    case E::PowerupEagleClick:
      M::SendVbPowerupEagleClick();
      break;
    case E::PowerupRocket:
      M::SendVbPowerupRocket();
      break;
    case E::PowerupRocketClick:
      M::SendVbPowerupRocketClick();
      break;
    case E::PowerupExtraBalls:
      M::SendVbPowerupExtraBalls();
      break;
    case E::PowerupExtraBallsClick:
      M::SendVbPowerupExtraBallsClick();
      break;
    case E::BoostWildBall:
      M::SendVbBoostWildBall();
      break;
    case E::BoostWildBallClick:
      M::SendVbBoostWildBallClick();
      break;
    case E::BoostCombo:
      M::SendVbBoostCombo();
      break;
    case E::BoostComboClick:
      M::SendVbBoostComboClick();
      break;
    case E::BtnSwitchRows:
      M::SendVbBtnSwitchRows();
      break;
    case E::BtnShowCallBoard:
      M::SendVbBtnShowCallBoard();
      break;
    // From here to MetaMysterySkipInLevel the first parameter must be a std::uint16_t, so a count
    // can be at most 65535.
    case E::NumCards:
      M::SendVbNumCards(count());
      break;
    case E::CallerSpeed:
      M::SendVbCallerSpeed(count());
      break;
    case E::BoostBonusPatterns:
      M::SendVbBoostBonusPatterns(count());
      break;
    case E::BoostBonusPatternsClick:
      M::SendVbBoostBonusPatternsClick(count());
      break;
    case E::WildBallsInGame:
      M::SendVbWildBallsInGame(count());
      break;
    case E::BonusBingos:
      M::SendVbBonusBingos(count());
      break;
    case E::BonusBingosClick:
      M::SendVbBonusBingosClick(count());
      break;
    case E::CollectiblesInGame:
      M::SendVbCollectiblesInGame(count());
      break;
    case E::MetaMysteryHintInLevel:
      M::SendVbHintCountInLevel(count());
      break;
    case E::MetaMysterySkipInLevel:
      M::SendVbSKipCountInLevel(count());
      break;
    // Amounts are read as std::uint64_t, so a signed balance has to be converted by the sender
    // before it is stored.
    case E::BetPerCard:
      M::SendVbBetPerCard(amount());
      break;
    case E::Tokens:
      M::SendVbTokens(amount());
      break;
    case E::Bingo:
      M::SendVbBingo(TextParam(vo, 0));
      break;
    case E::Badge:
      M::SendVbBadge(TextParam(vo, 0));
      break;
    case E::Stage:
      M::SendVbStage(TextParam(vo, 0));
      break;
    case E::MetaBingo:
      M::SendVbMetaBingo(TextParam(vo, 0));
      break;
    // PlayGameOverAnimCommand sends this one, with TIMEOUT, CONTINUE or MENU as its text.
    case E::GameEnd:
      M::SendVbGameEnd(TextParam(vo, 0));
      break;
    case E::VerifyBingoTimeExceeded:
      M::SendVerifyBingoTimeExceededError(TextParam(vo, 0));
      break;
    case E::FtueMain:
      startOrComplete(&M::SendVbFtueMainStart, &M::SendVbFtueMainComplete);
      break;
    case E::FtueTlc:
      startOrComplete(&M::SendVbFtueTlcStart, &M::SendVbFtueTlcComplete);
      break;
    // The item is at index 0 and the action at index 1. An action other than ADD or UNLOCK sends
    // nothing. The braces give the local string a scope of its own, without which the later case
    // labels would jump over its initialization.
    case E::CollectionItem: {
      const std::string action = TextParam(vo, 1);
      if (action == VbAnalyticsParamValues::ADD) M::SendVbCollectionItemAdd(TextParam(vo, 0));
      if (action == VbAnalyticsParamValues::UNLOCK) M::SendVbCollectionItemUnlock(TextParam(vo, 0));
      break;
    }
    case E::ScreenWager:
      screen(&M::SendVbScreenWagerEnter, &M::SendVbScreenWagerExit);
      break;
    case E::ScreenMainGame:
      screen(&M::SendVbScreenMainGameEnter, &M::SendVbScreenMainGameExit);
      break;
    // Takes a third parameter, a bool at index 2, which is passed ahead of the number at index 1.
    // With that extra argument the senders do not fit the screen helper used by the two cases
    // above.
    case E::ScreenMetagame:
      (Param<bool>(vo, 0) ? &M::SendVbScreenMetagameEnter : &M::SendVbScreenMetagameExit)(
          Param<bool>(vo, 2), Param<std::int64_t>(vo, 1));
      break;
    // An event without a case is logged and dropped, so a new enum value needs its case here
    // before it is sent.
    default:
      Core::LogError("[ANALYTICS][ERROR]: Undefined Analytics event: " + Core::EnumName(vo.eventType));
  }
}

void InitGameScreenCommand::Describe(Core::TypeTable<InitGameScreenCommand>& type) {
  type.Base<VBCommand>().Inject(&InitGameScreenCommand::Init);
}

void InitGameScreenCommand::Init(ENUM_SCREEN_TYPE type, InitLoadedScreen& loaded,
                                 InitDeviceLayoutSignal& layout) {
  loadScreenType = type;
  initLoadedScreen = &loaded;
  initDeviceLayoutSignal = &layout;
}

// Announces the loaded screen at once and leaves the device layout to the end of the frame, so the
// layout signal follows the screen's own.
void InitGameScreenCommand::Execute() {
  VBLog::LeaveBreadcrumb(" InitGameScreenCommand  :   loadScreen = " + Core::EnumName(loadScreenType));
  initLoadedScreen->Dispatch();
  CoroutineManager::StartCoroutine(COROUTINE_KEY, DispatchDeviceLayout());
}

Core::Routine InitGameScreenCommand::DispatchDeviceLayout() {
  const Core::Own<InitGameScreenCommand> self(this);
  co_await Core::EndOfFrame();
  // An exception from a layout listener is logged here, so it does not escape from the routine,
  // which no caller is waiting on.
  try {
    VBLog::LeaveBreadcrumb(" InitGameScreenCommand  :  dispatch [InitDeviceLayout]");
    initDeviceLayoutSignal->Dispatch();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[InitGameScreenCommand]: error", error));
  }
}

void InitGameCommand::Describe(Core::TypeTable<InitGameCommand>& type) {
  type.Base<VBCommand>().Inject(&InitGameCommand::Init);
}

// All but the audio controller are required. That one may be null, and InitializeSounds is the
// place that tests for it.
void InitGameCommand::Init(IContainerManager& container, QorAppStateModalSignal& modal,
                           QorAppStateActiveSignal& active, FTUEDataModel& ftue,
                           ProgressionModel& progression, UpdateMetaGameSessionState& metaState,
                           UpdateSessionState& sessionState, VBAudioController* audio) {
  containerManager = &container;
  stateModalSignal = &modal;
  stateActiveSignal = &active;
  ftueDataModel = &ftue;
  progressionModel = &progression;
  updateMetaGameSessionState = &metaState;
  updateSessionState = &sessionState;
  audioController = audio;
}

namespace {

// The first-time text of the scene's configuration for the device kind; the first one when none is marked
// for it.
const std::string* FTUETextFor(ENUM_DEVICE_TYPE device) {
  // Inactive nodes are searched too, because a text may sit on a node that the device layout has
  // switched off.
  const std::vector<FTUEConfig*> configs =
      Engine::Scene::Current().FindAll<FTUEConfig>(Engine::Inactive::Include);
  for (FTUEConfig* config : configs) {
    const auto* marker = config->GetNode().Get<DeviceDependentComponent>();
    // The first match wins. The pointer returned leads into the component itself, so it is good
    // only as long as that component lives; the caller reads the text at once.
    if (marker != nullptr && marker->deviceType == device) return &config->configData;
  }
  return configs.empty() ? nullptr : &configs.front()->configData;
}

}  // namespace

void InitDeviceLayoutCommand::Describe(Core::TypeTable<InitDeviceLayoutCommand>& type) {
  type.Base<VBCommand>();
}

// Switches every marked node off and then those of the current device on. The two passes matter
// when one node carries markers for two devices: in a single pass, a later marker for the other
// device would switch it off again.
void InitDeviceLayoutCommand::Execute() {
  // The list is gathered once, before anything is switched off, and both passes walk that same
  // list.
  const std::vector<DeviceDependentComponent*> markers =
      Engine::Scene::Current().FindAll<DeviceDependentComponent>();
  for (DeviceDependentComponent* marker : markers) marker->GetNode().SetActive(false);
  for (DeviceDependentComponent* marker : markers) {
    if (marker->deviceType == CurrentDeviceType()) marker->GetNode().SetActive(true);
  }
  VBLog::LeaveBreadcrumb("[InitDeviceLayoutCommand]: Successful");
}

// A first-time text that is missing or unreadable is reported, and the opening goes on: the session state
// is what removes the loading screen.
void InitGameCommand::Execute() {
  try {
    // The app's callbacks are set up first, ahead of the text and the session signals.
    containerManager->SetupCallbacks(*stateModalSignal, *stateActiveSignal);
    try {
      const std::string* ftueText = FTUETextFor(CurrentDeviceType());
      // Thrown so that an absent text takes the same path as one that cannot be read: the inner
      // catch, which leaves a breadcrumb and lets Execute go on.
      if (ftueText == nullptr) throw std::runtime_error("The game has no first-time text for this device.");
      ftueDataModel->LoadDataFromString(*ftueText);
    } catch (const std::exception& error) {
      VBLog::LeaveBreadcrumb(std::string("[InitGameCommand]: first-time text: ") + error.what());
    }
    // Exactly one of the two session signals is sent. The sounds belong to the bingo branch; when
    // the meta game is active they are not started here.
    if (progressionModel->isMetaGameActive) {
      updateMetaGameSessionState->Dispatch();
    } else {
      InitializeSounds();
      updateSessionState->Dispatch();
    }
    VBLog::LeaveBreadcrumb("[InitGameCommand]: Complete");
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[InitGameCommand]: error", error));
  }
}

// Without a controller the game opens silently. Sounds and vocals are taken out of pause before
// the ambient music starts.
void InitGameCommand::InitializeSounds() {
  if (audioController == nullptr) return;
  audioController->PauseSound(false);
  audioController->PauseVocals(false);
  audioController->PlayAmbientMusic();
}

}  // namespace com::qorgames::videobingo
