#include "games/video_bingo/screens/hopper.h"

#include <algorithm>
#include <charconv>

#include "core/random.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {
namespace {

// The ball's number; none for a text that is no number, such as "no ball".
std::optional<std::int32_t> ParseBallNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace

void CallerBoardCellView::Describe(Core::TypeTable<CallerBoardCellView>& type) {
  using Self = CallerBoardCellView;
  type.Base<VBSceneView>()
      .Field("gridX", &Self::gridX)
      .Field("gridY", &Self::gridY)
      .Field("_cellId", &Self::_cellId)
      .Field("onDaubImage", &Self::onDaubImage)
      .Field("text", &Self::text);
}

bool CallerBoardCellView::InitView() {
  VBSceneView::InitView();
  if (text) text->text = std::to_string(id() + 1);
  Reset();
  return true;
}

void CallerBoardCellView::Daub() {
  if (onDaubImage) onDaubImage->SetActive(true);
}

void CallerBoardCellView::Reset() {
  if (onDaubImage) onDaubImage->SetActive(false);
}

Core::Routine CallerBoardCellView::Blink(std::int32_t delay) {
  co_await Core::Seconds(delay * 0.1f);
  Daub();
  co_await Core::Seconds(0.1f);
  Reset();
}

void CallerBoardCellView::Cleanup() {
  try {
    if (onDaubImage) onDaubImage->Destroy();
    onDaubImage = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerBoardCellView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CallerBoardView::Describe(Core::TypeTable<CallerBoardView>& type) {
  type.Base<VBSceneView>().Method("ToggleBoardView", &CallerBoardView::ToggleBoardView);
}

bool CallerBoardView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  if (!scaleTaken) {
    _initScale = GetNode().LocalScale();
    scaleTaken = true;
  }
  if (!OnStartAnimCompleteSignal)
    OnStartAnimCompleteSignal = Core::Make<injection::Signal<GameStartDataVO>>();
  if (!showCallerBoardSignal) showCallerBoardSignal = Core::Make<injection::Signal<bool>>();
  if (!_cells.empty()) return true;
  // Position k holds the cell whose id is k; an id that is missing leaves its place empty.
  const std::vector<CallerBoardCellView*> found =
      GetNode().GetAllInChildren<CallerBoardCellView>(Engine::Inactive::Include);
  _cells.assign(found.size(), nullptr);
  for (CallerBoardCellView* cell : found) {
    if (cell->id() < 0 || cell->id() >= static_cast<std::int32_t>(found.size())) continue;
    _cells[static_cast<std::size_t>(cell->id())] = cell;
    cell->InitView();
  }
  return true;
}

CallerBoardCellView* CallerBoardView::Cell(std::int32_t number) const {
  if (number < 1 || number > static_cast<std::int32_t>(_cells.size())) return nullptr;
  return _cells[static_cast<std::size_t>(number - 1)].Get();
}

void CallerBoardView::ResetView(const ResetViewVO&) {
  for (const Core::Ref<CallerBoardCellView>& cell : _cells) {
    if (cell) cell->Reset();
  }
}

// On a phone the board waits, scaled away, for the number-board button's start slide.
void CallerBoardView::ResetViewPosition(const ResetViewPositionVO& vo) {
  if (!vo.isPhone) return;
  RemoveTween();
  GetNode().SetLocalScale(Engine::Vec3(0));
}

void CallerBoardView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (OnStartAnimCompleteSignal) OnStartAnimCompleteSignal->Dispatch(vo);
}

void CallerBoardView::Cleanup() {
  RemoveTween();
  OnStartAnimCompleteSignal = nullptr;
  showCallerBoardSignal = nullptr;
  _cells.clear();
  VBSceneView::Cleanup();
}

void CallerBoardView::ToggleBoardView() {
  callerBoardButtonIsClicked = true;
  if (isActive) {
    HideBoard();
  } else {
    ShowBoard();
  }
}

void CallerBoardView::ShowBoard() {
  isActive = true;
  ShowBoardAnim(0.5f);
  if (showCallerBoardSignal) showCallerBoardSignal->Dispatch(true);
}

void CallerBoardView::HideBoard() {
  isActive = false;
  HideBoardAnim();
  if (showCallerBoardSignal) showCallerBoardSignal->Dispatch(false);
}

void CallerBoardView::ShowBoardAnim(float duration) {
  RemoveTween();
  GetNode().SetLocalScale(Engine::Vec3(0));
  Engine::Tweens::Scale(GetNode(), _initScale, duration).WithEase(Engine::Ease::OutBack);
}

void CallerBoardView::HideBoardAnim() {
  RemoveTween();
  GetNode().SetLocalScale(_initScale);
  Engine::Tweens::Scale(GetNode(), Engine::Vec3(0), HIDE_SECONDS);
}

void CallerBoardView::RemoveTween() {
  if (Engine::Tweens::IsRunning(GetNode())) Engine::Tweens::Cancel(GetNode());
}

void CallerBoardView::MarkNumber(std::int32_t number) {
  if (number < 1 || number > NUMBER_COUNT) {
    VBLog::LeaveBreadcrumb("[CallerBoardView]: ignored the number " + std::to_string(number) +
                           ", which is not on the board");
    return;
  }
  ShowDaub(number, true);
}

void CallerBoardView::ShowDaub(std::int32_t number, bool show) {
  if (CallerBoardCellView* cell = Cell(number)) show ? cell->Daub() : cell->Reset();
}

bool CallerBoardView::IsMarked(std::int32_t number) const {
  const CallerBoardCellView* cell = Cell(number);
  return cell != nullptr && cell->IsDaubed();
}

void CallerBoardMediator::Describe(Core::TypeTable<CallerBoardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CallerBoardMediator::Init);
}

void CallerBoardMediator::Init(
    CallerBoardView& view, OnBingoNumberCallSignal& called, CallerBoardModel& boardModel, CallerModel& caller,
    ToggleCallerBoard& toggle, SingleDaubBoostPurchasedSignal& singlePurchased,
    SingleDaubBoostCompleteSignal& singleComplete, ExtraDaubsBoostPurchasedSignal& extraPurchased,
    ExtraDaubsBoostCompleteSignal& extraComplete, WildBallStartSignal& wild, WildBallCompleteSignal& wildDone,
    OutOfBallsSignal& out, videobingo::OnCardsReady& ready, OnCallerBoardToggle& boardToggle,
    VbSendAnalytics& analytics, OnShowSwipeFTUE& swipeFTUE, ExtraBallsPurchasedSignal& extraBalls,
    GameModel& game, IContainerManager& container) {
  board = &view;
  numberCalled = &called;
  callerBoardModel = &boardModel;
  callerModel = &caller;
  toggleCallerBoard = &toggle;
  singleDaubPurchased = &singlePurchased;
  singleDaubComplete = &singleComplete;
  extraDaubsPurchased = &extraPurchased;
  extraDaubsComplete = &extraComplete;
  wildStart = &wild;
  wildComplete = &wildDone;
  outOfBalls = &out;
  cardsReady = &ready;
  callerBoardToggle = &boardToggle;
  sendAnalytics = &analytics;
  showSwipeFTUE = &swipeFTUE;
  extraBallsPurchased = &extraBalls;
  gameModel = &game;
  containerManager = &container;
}

void CallerBoardMediator::ForEachPhoneSignal(bool add) {
  using Self = CallerBoardMediator;
  auto wire = [this, add](auto& signal, auto method) {
    if (!signal) return;
    if (add) {
      signal->AddListener(this, method);
    } else {
      signal->RemoveListener(this, method);
    }
  };
  wire(singleDaubPurchased, &Self::ForceShowBoard);
  wire(extraDaubsPurchased, &Self::ForceShowBoard);
  wire(wildStart, &Self::ForceShowBoard);
  wire(singleDaubComplete, &Self::ForceHideBoard);
  wire(extraDaubsComplete, &Self::ForceHideBoard);
  wire(wildComplete, &Self::ForceHideBoard);
  wire(extraBallsPurchased, &Self::ForceHideBoard);
  wire(outOfBalls, &Self::OnOutOfBalls);
  wire(cardsReady, &Self::OnCardsReady);
  if (!add) wire(showSwipeFTUE, &Self::OnFTUEHideCallerBoard);
}

void CallerBoardMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = CallerBoardMediator;
  board->isActive = callerBoardModel->isViewActive;
  board->InitView();
  board->showCallerBoardSignal->AddListener(this, &Self::OnShowCallerBoard);
  board->OnStartAnimCompleteSignal->AddListener(this, &Self::OnStartAnimComplete);
  numberCalled->AddListener(this, &Self::OnBallCall);
  toggleCallerBoard->AddListener(board, &CallerBoardView::ToggleBoardView);
  isPhone = ConfigModel::isPhone();
  if (isPhone) ForEachPhoneSignal(true);
  OnShow(board->isActive);
}

void CallerBoardMediator::Cleanup() {
  try {
    using Self = CallerBoardMediator;
    if (numberCalled) numberCalled->RemoveListener(this, &Self::OnBallCall);
    if (toggleCallerBoard && board != nullptr)
      toggleCallerBoard->RemoveListener(board, &CallerBoardView::ToggleBoardView);
    if (isPhone) ForEachPhoneSignal(false);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerBoardMediator]: Cleanup: Error", error));
  }
}

void CallerBoardMediator::OnShow(bool state) {
  sendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnShowCallBoard, {}});
  callerBoardToggle->Dispatch(state);
}

void CallerBoardMediator::OnShowCallerBoard(bool val) {
  if (board->callerBoardButtonIsClicked) {
    board->callerBoardButtonIsClicked = false;
    containerManager->SendAnalyticSignal(
        ButtonClickAnalyticSignal(containerManager->GetTokenBalance(), containerManager->GetCreditBalance(),
                                  gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID,
                                  val ? "caller board" : "caller hide board", "ingame"));
  }
  callerBoardModel->isViewActive = val;
  OnShow(val);
}

void CallerBoardMediator::ForceShowBoard() {
  if (board->isActive) return;
  callerBoardModel->isViewForcedOpen = true;
  board->ShowBoard();
}

void CallerBoardMediator::ForceHideBoard() {
  if (!callerBoardModel->isViewForcedOpen) return;
  callerBoardModel->isViewForcedOpen = false;
  board->HideBoard();
}

void CallerBoardMediator::OnResetView(const ResetViewVO& vo) {
  VBSceneMediator::OnResetView(vo);
  callerBoardModel->isViewForcedOpen = true;
}

void CallerBoardMediator::OnStartAnimComplete(GameStartDataVO vo) {
  isRestoredView = vo.gameLoadType == GameLoadState::GameSavedReload;
  if (isRestoredView) RestoreCallerBoardView();
}

void CallerBoardMediator::RestoreCallerBoardView() {
  if (callerBoardModel->isViewActive) board->ShowBoardAnim(0.1f);
  for (std::int32_t number : callerModel->calledBalls) {
    if (number > 0) board->MarkNumber(number);
  }
  StartCoroutine(OnRestoreCallerBoardView());
}

Core::Routine CallerBoardMediator::OnRestoreCallerBoardView() {
  co_await Core::Seconds(0.1f);
  callerBoardToggle->Dispatch(callerBoardModel->isViewActive);
}

void CallerBoardMediator::OnCardsReady() {
  if (isRestoredView) return;
  ForceHideBoard();
  showSwipeFTUE->AddListener(this, &CallerBoardMediator::OnFTUEHideCallerBoard);
}

void CallerBoardMediator::OnOutOfBalls() {
  showSwipeFTUE->RemoveListener(this, &CallerBoardMediator::OnFTUEHideCallerBoard);
  ForceShowBoard();
}

void CallerBoardMediator::OnFTUEHideCallerBoard() {
  if (board->isActive) board->HideBoard();
}

void CallerSpeedControlView::Describe(Core::TypeTable<CallerSpeedControlView>& type) {
  using Self = CallerSpeedControlView;
  type.Base<VBSceneView>()
      .Field("speedMinus", &Self::speedMinus)
      .Field("speedPlus", &Self::speedPlus)
      .Field("stateToggle", &Self::stateToggle)
      .Field("pauseState", &Self::pauseState)
      .Field("resumeState", &Self::resumeState)
      .Field("speedLevels", &Self::speedLevels);
}

bool CallerSpeedControlView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  return true;
}

void CallerSpeedControlView::Cleanup() {
  try {
    for (const Core::Ref<Engine::Button>* button : {&speedMinus, &speedPlus}) {
      if (*button) (*button)->GetNode().Destroy();
    }
    for (const Core::Ref<Engine::Node>* graphic : {&pauseState, &resumeState}) {
      if (*graphic) (*graphic)->Destroy();
    }
    onGamestartAnim = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerSpeedControlView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CallerSpeedControlView::OnToggle(bool value) {
  if (speedMinus) speedMinus->SetInteractable(value);
  if (speedPlus) speedPlus->SetInteractable(value);
  if (stateToggle) stateToggle->SetInteractable(value);
}

void CallerSpeedControlView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (vo.gameLoadType == GameLoadState::GameDefaultLoad) onGamestartAnim->Dispatch();
}

void CallerSpeedControlView::OnCallerSpeedChanged(std::int32_t speedIndex) {
  for (std::size_t k = 0; k < speedLevels.size(); ++k) {
    if (speedLevels[k]) speedLevels[k]->SetActive(speedIndex >= static_cast<std::int32_t>(k));
  }
}

void CallerSpeedControlView::UpdateToggleState(bool pause) {
  if (pauseState) pauseState->SetActive(!pause);
  if (resumeState) resumeState->SetActive(pause);
}

void CallerSpeedControlView::TogglePauseButtonInteractable() {
  if (stateToggle) stateToggle->SetInteractable(!stateToggle->IsInteractable());
}

void CallerSpeedControlMediator::Describe(Core::TypeTable<CallerSpeedControlMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CallerSpeedControlMediator::Init);
}

void CallerSpeedControlMediator::Init(CallerSpeedControlView& view, CallerModel& caller,
                                      CallerSpeedChanged& changed, OnResumeBallCaller& resume,
                                      OnPauseBallCaller& pause, WildBallStartSignal& newWildStart,
                                      WildBallCompleteSignal& newWildComplete,
                                      SingleDaubBoostPurchasedSignal& newSingleDaubPurchased,
                                      SingleDaubBoostCompleteSignal& newSingleDaubComplete,
                                      CallerSpeedUpdate& update, CallerPauseStateUpdate& pauseUpdate,
                                      OnCardsReady& ready, videobingo::OnRollOutAllBalls& rollOut,
                                      IContainerManager& manager, GameModel& game) {
  control = &view;
  callerModel = &caller;
  speedChanged = &changed;
  onResume = &resume;
  onPause = &pause;
  wildStart = &newWildStart;
  wildComplete = &newWildComplete;
  singleDaubPurchased = &newSingleDaubPurchased;
  singleDaubComplete = &newSingleDaubComplete;
  speedUpdate = &update;
  pauseStateUpdate = &pauseUpdate;
  cardsReady = &ready;
  onRollOutAllBalls = &rollOut;
  containerManager = &manager;
  gameModel = &game;
}

void CallerSpeedControlMediator::OnInit() {
  VBSceneMediator::OnInit();
  control->InitView();
  UpdateButtonState(callerModel->speedIndex);
  using Self = CallerSpeedControlMediator;
  using View = CallerSpeedControlView;
  control->onGamestartAnim->AddListener(this, &Self::OnGameStartAnim);
  speedChanged->AddListener(control, &View::OnCallerSpeedChanged);
  onResume->AddListener(control, &View::OnResumeBallCaller);
  onPause->AddListener(control, &View::OnPauseBallCaller);
  wildStart->AddListener(control, &View::TogglePauseButtonInteractable);
  wildComplete->AddListener(control, &View::TogglePauseButtonInteractable);
  singleDaubPurchased->AddListener(control, &View::TogglePauseButtonInteractable);
  singleDaubComplete->AddListener(control, &View::TogglePauseButtonInteractable);
  cardsReady->AddListener(this, &Self::OnCardsReadySignal);
  onRollOutAllBalls->AddListener(this, &Self::OnAllBallsRollOut);
  if (control->speedMinus) control->speedMinus->onClick.Add(this, &Self::OnSpeedMinus);
  if (control->speedPlus) control->speedPlus->onClick.Add(this, &Self::OnSpeedPlus);
  if (control->stateToggle) control->stateToggle->onValueChanged.Add(this, &Self::OnPause);
  control->OnCallerSpeedChanged(callerModel->speedIndex);
  control->UpdateToggleState(callerModel->isPaused());
}

void CallerSpeedControlMediator::Cleanup() {
  try {
    using Self = CallerSpeedControlMediator;
    using View = CallerSpeedControlView;
    if (speedChanged) speedChanged->RemoveListener(control, &View::OnCallerSpeedChanged);
    if (onResume) onResume->RemoveListener(control, &View::OnResumeBallCaller);
    if (onPause) onPause->RemoveListener(control, &View::OnPauseBallCaller);
    for (auto* signal : {static_cast<injection::Signal<>*>(wildStart.Get()),
                         static_cast<injection::Signal<>*>(wildComplete.Get()),
                         static_cast<injection::Signal<>*>(singleDaubPurchased.Get()),
                         static_cast<injection::Signal<>*>(singleDaubComplete.Get())}) {
      if (signal != nullptr) signal->RemoveListener(control, &View::TogglePauseButtonInteractable);
    }
    if (cardsReady) cardsReady->RemoveListener(this, &Self::OnCardsReadySignal);
    if (onRollOutAllBalls) onRollOutAllBalls->RemoveListener(this, &Self::OnAllBallsRollOut);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerSpeedControlMediator]: Cleanup: Error", error));
  }
}

void CallerSpeedControlMediator::OnToggleInteraction(const InteractionVO& vo) {
  VBSceneMediator::OnToggleInteraction(vo);
  if (vo.value) UpdateButtonState(callerModel->speedIndex);
}

void CallerSpeedControlMediator::UpdateButtonState(std::int32_t index) {
  const auto count = static_cast<std::int32_t>(callerModel->speedList.size());
  if (control->speedMinus) control->speedMinus->SetInteractable(index > 0);
  if (control->speedPlus) control->speedPlus->SetInteractable(index < count - 1);
}

void CallerSpeedControlMediator::Step(std::int32_t change) {
  const auto count = static_cast<std::int32_t>(callerModel->speedList.size());
  const std::int32_t next = callerModel->speedIndex + change;
  if (next >= 0 && next < count) callerModel->speedIndex = next;
  UpdateButtonState(callerModel->speedIndex);
  speedUpdate->Dispatch(callerModel->speedIndex);
  SendSpeedAnalyticEvent(change, callerModel->speedIndex);
}

void CallerSpeedControlMediator::SendSpeedAnalyticEvent(std::int32_t speedChange, std::int32_t speedValue) {
  containerManager->SendAnalyticSignal(CallerSpeedAnalyticsSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, speedValue, speedChange));
}

void CallerSpeedControlMediator::OnPause(bool state) {
  SendPauseAnalyticEvent(state ? "PAUSE" : "RESTART");
  pauseStateUpdate->Dispatch(state, ENUM_CALLER_PAUSE_TYPE::BUTTON);
}

void CallerSpeedControlMediator::SendPauseAnalyticEvent(const std::string& eventcode) {
  containerManager->SendAnalyticSignal(CallerPauseAnalyticSignal(
      eventcode, containerManager->GetTokenBalance(), containerManager->GetCreditBalance(),
      gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID));
}

void CallerSpeedControlMediator::OnCardsReadySignal() {
  if (control->stateToggle) control->stateToggle->SetOn(false);
}

void BallHopperView::Describe(Core::TypeTable<BallHopperView>& type) {
  using Self = BallHopperView;
  type.Base<VBSceneView>()
      .Field("cacheSize", &Self::cacheSize)
      .Field("selectedPanel", &Self::selectedPanel)
      .Field("historyBalls", &Self::historyBalls)
      .Field("_RemainingBallsLabel", &Self::_RemainingBallsLabel)
      .Field("boardView", &Self::boardView)
      .Field("speedControl", &Self::speedControl)
      .Field("ballSkin", &Self::ballSkin)
      .Field("SCALE_UP_ANIM_TIME", &Self::SCALE_UP_ANIM_TIME)
      .Field("SHIFT_NEW_BALL_ANIM_TIME", &Self::SHIFT_NEW_BALL_ANIM_TIME);
}

bool BallHopperView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  _activeCachedBalls.clear();
  if (_RemainingBallsLabel) _RemainingBallsLabel->text = "";
  ResetView(ResetViewVO(false));
  return true;
}

void BallHopperView::ResetView(const ResetViewVO&) {
  _activeCachedBalls.clear();
  if (selectedPanel) selectedPanel->SetActive(false);
  for (const auto& ball : historyBalls) {
    if (ball) ball->SetActive(false);
  }
}

std::string BallHopperView::GetSkinByBallType(const std::string& ballType, ENUM_BINGO letter) {
  if (ballType == BingoBallType::WILD_BALL) return "ball_wild";
  if (ballType == BingoBallType::PRIZE_BALL) return "ball_prize";
  if (letter == ENUM_BINGO::DEFAULT) return "";
  if (ballType == BingoBallType::BONUS_BALL) return "ball_bonus_" + Core::EnumName(letter);
  if (ballType == BingoBallType::NORMAL_BALL) return BALL_SKIN_PREFIX + Core::EnumName(letter);
  return "";
}

void BallHopperView::ShowNumber(Engine::Node* ball, const CallerBall* data, std::int32_t number) {
  if (ball == nullptr) return;
  ball->SetActive(data != nullptr);
  if (data == nullptr) return;
  const BingoNumber bingo(number);
  const bool wild = data->ballType == BingoBallType::WILD_BALL;
  if (Engine::Node* label = ball->Find("Number")) {
    if (auto* text = label->Get<Engine::Label>()) text->text = wild ? "W" : std::to_string(number);
  }
  if (Engine::Node* letter = ball->Find("Letter")) {
    if (auto* text = letter->Get<Engine::Label>()) text->text = wild ? "WILD" : Core::EnumName(bingo.letter);
  }
  const std::string skin = GetSkinByBallType(data->ballType, bingo.letter);
  if (auto* image = ball->Get<Engine::Image>()) {
    for (const auto& sprite : ballSkin) {
      if (sprite && sprite->AssetName() == skin) image->sprite = sprite;
    }
  }
}

void BallHopperView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (boardView) boardView->PlayGameStartAnim(vo);
  if (speedControl) speedControl->PlayGameStartAnim(vo);
  StartRoutine(OnStartAnimComplete(vo));
}

Core::Routine BallHopperView::OnStartAnimComplete(GameStartDataVO vo) {
  if (vo.animDuration > 0) co_await Core::Seconds(vo.animDuration);
  OnStartAnimCompleteSignal->Dispatch(vo);
}

void BallHopperView::UpdateBallsRemainingLabel(std::int32_t remainingBalls) {
  if (_RemainingBallsLabel) _RemainingBallsLabel->text = std::to_string(std::max(0, remainingBalls));
}

Core::Routine BallHopperView::RollingNumbers() {
  const std::int32_t last = callerModel != nullptr ? callerModel->startBallCount() : 0;
  for (std::int32_t n = 0; n <= last; ++n) {
    UpdateBallsRemainingLabel(n);
    co_await Core::Seconds(0.03f);
  }
}

void BallHopperView::RestoreBallHopperView() {
  _activeCachedBalls.clear();
  if (callerModel == nullptr) return;
  for (std::int32_t number : callerModel->visibleCachedBalls) {
    if (static_cast<std::int32_t>(_activeCachedBalls.size()) >=
        static_cast<std::int32_t>(historyBalls.size()))
      break;
    _activeCachedBalls.push_back({callerModel->GetBallByNumber(number), number});
  }
  for (std::size_t i = 0; i < historyBalls.size(); ++i) {
    const BallInfo* info = i < _activeCachedBalls.size() ? &_activeCachedBalls[i] : nullptr;
    ShowNumber(historyBalls[i].Get(), info != nullptr && info->ball ? &*info->ball : nullptr,
               info != nullptr ? info->id : 0);
  }
}

void BallHopperView::StartBallCaller(float timeScale) {
  if (callerModel != nullptr && callerModel->isBallAvailable()) {
    StartRoutine(ShowBall());
  } else {
    StartRoutine(RollOutAllBalls(timeScale));
  }
}

Core::Routine BallHopperView::WaitUnpaused(float seconds) {
  float waited = 0;
  while (waited < seconds) {
    co_await Core::NextFrame();
    if (callerModel == nullptr || !callerModel->isPaused()) waited += Core::Runtime::Current().Time().delta;
  }
}

// One ball: it grows in the selected panel, its number is spoken, and after the caller's pace it moves to the
// row and the next one comes.
Core::Routine BallHopperView::ShowBall() {
  while (callerModel->isPaused()) co_await Core::NextFrame();
  std::optional<CallerBall> ball;
  std::optional<std::int32_t> number;
  try {
    ball = callerModel->GetNextBall();
    if (ball) number = ParseBallNumber(ball->ballNumber);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[BallHopperView]: ShowBall: Error", error));
  }
  if (!ball || !number) {
    // A list that ends early or a ball that is no number: the caller is out of balls.
    StartRoutine(RollOutAllBalls(1));
    co_return;
  }
  const BingoNumber bingo(*number);
  if (ball->ballType == BingoBallType::WILD_BALL) {
    VBLog::LeaveBreadcrumb("Balltype: WildBall");
    if (wildBallStartSignal != nullptr) wildBallStartSignal->Dispatch();
  } else {
    if (ball->ballType == BingoBallType::BONUS_BALL) {
      ++callerModel->GetBonusBallCount;
      VBLog::LeaveBreadcrumb("Balltype: BonusBall");
      if (vbAudioController != nullptr) vbAudioController->PlaySoundDelayed("BonusBall", 1);
    }
    if (numCallSignal != nullptr) numCallSignal->Dispatch(bingo);
  }
  ShowNumber(selectedPanel.Get(), &*ball, *number);
  if (selectedPanel) selectedPanel->SetLocalScale(0.2f);
  onShowBall->Dispatch(callerModel->NumOfBallsCalled());
  if (ball->ballType != BingoBallType::WILD_BALL && vbAudioController != nullptr)
    vbAudioController->PlayCalledNumber(bingo);
  UpdateBallsRemainingLabel(callerModel->remainingBallCount());
  for (float t = 0; t < SCALE_UP_ANIM_TIME;) {
    co_await Core::NextFrame();
    t += Core::Runtime::Current().Time().delta;
    if (selectedPanel) selectedPanel->SetLocalScale(0.2f + 0.8f * std::min(1.0f, t / SCALE_UP_ANIM_TIME));
  }
  const float pace = callerModel->speed();
  co_await WaitUnpaused(pace - SCALE_UP_ANIM_TIME - SHIFT_NEW_BALL_ANIM_TIME);
  callerModel->AddVisibleCachedBall(*number);
  ShiftRow(*ball, *number);
  co_await WaitUnpaused(SHIFT_NEW_BALL_ANIM_TIME);
  StartBallCaller(1);
}

// The called ball goes first in the row; one beyond the row rolls out.
void BallHopperView::ShiftRow(const CallerBall& ball, std::int32_t number) {
  _activeCachedBalls.insert(_activeCachedBalls.begin(), {ball, number});
  while (_activeCachedBalls.size() > historyBalls.size()) {
    if (callerModel != nullptr) callerModel->RemoveVisibleCachedBall(_activeCachedBalls.back().id);
    _activeCachedBalls.pop_back();
  }
  for (std::size_t i = 0; i < historyBalls.size(); ++i) {
    const BallInfo* info = i < _activeCachedBalls.size() ? &_activeCachedBalls[i] : nullptr;
    ShowNumber(historyBalls[i].Get(), info != nullptr && info->ball ? &*info->ball : nullptr,
               info != nullptr ? info->id : 0);
  }
  if (selectedPanel) selectedPanel->SetActive(false);
}

Core::Routine BallHopperView::RollOutAllBalls(float timeScale) {
  if (OnRollOutAllBalls) OnRollOutAllBalls();
  co_await Core::Seconds(timeScale);
  if (selectedPanel) selectedPanel->SetActive(false);
  for (const auto& ball : historyBalls) {
    if (ball) ball->SetActive(false);
  }
  co_await Core::Seconds(timeScale);
  _activeCachedBalls.clear();
  if (callerModel != nullptr) callerModel->visibleCachedBalls.clear();
  if (outOfBallsSignal != nullptr) outOfBallsSignal->Dispatch();
}

void BallHopperMediator::Describe(Core::TypeTable<BallHopperMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&BallHopperMediator::Init);
}

void BallHopperMediator::Init(BallHopperView& view, OnBingoNumberCallSignal& newNumCall,
                              OutOfBallsSignal& newOutOfBalls, WildBallStartSignal& newWildBallStart,
                              GameModel& game, CallerModel& caller, PlayerModel& player,
                              CallerBoardModel& board, StartBallCallerSignal& start, OnPauseBallCaller& pause,
                              OnResumeBallCaller& resume, OnCallBallSignal& callBall,
                              ToggleInteraction& toggle, OnRollOutAllBalls& rollOut,
                              OnMainGameActiveSignal& mainActive, VBAudioController* audio,
                              AnimationManager* animations) {
  hopper = &view;
  numCall = &newNumCall;
  outOfBalls = &newOutOfBalls;
  wildBallStart = &newWildBallStart;
  gameModel = &game;
  callerModel = &caller;
  playerModel = &player;
  callerBoardModel = &board;
  startBallCaller = &start;
  onPause = &pause;
  onResume = &resume;
  onCallBall = &callBall;
  toggleInteraction = &toggle;
  onRollOutAllBalls = &rollOut;
  onMainGameActive = &mainActive;
  audioController = audio;
  animationManager = animations;
}

void BallHopperMediator::OnInit() {
  VBSceneMediator::OnInit();
  hopper->vbAudioController = audioController;
  hopper->OnRollOutAllBalls = Core::Action<>(this, [this] { RollOutAll(); });
  hopper->InitView();
  hopper->callerModel = callerModel;
  hopper->numCallSignal = numCall.Get();
  hopper->outOfBallsSignal = outOfBalls.Get();
  hopper->wildBallStartSignal = wildBallStart.Get();
  using Self = BallHopperMediator;
  hopper->onShowBall->AddListener(this, &Self::OnShowBall);
  hopper->OnStartAnimCompleteSignal->AddListener(this, &Self::OnStartAnimComplete);
  startBallCaller->AddListener(this, &Self::OnStartBallCaller);
  onPause->AddListener(hopper, &BallHopperView::OnPauseCaller);
  onResume->AddListener(hopper, &BallHopperView::OnResumeCaller);
}

void BallHopperMediator::Cleanup() {
  try {
    using Self = BallHopperMediator;
    if (startBallCaller) startBallCaller->RemoveListener(this, &Self::OnStartBallCaller);
    if (onPause) onPause->RemoveListener(hopper, &BallHopperView::OnPauseCaller);
    if (onResume) onResume->RemoveListener(hopper, &BallHopperView::OnResumeCaller);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[BallHopperMediator]: Cleanup: Error", error));
  }
}

void BallHopperMediator::OnStartAnimComplete(GameStartDataVO vo) {
  StartCoroutine(PlayNumberBoardAnim(vo));
}

// The board blinks, the count rolls up, and the caller starts; a restored round goes on at once.
Core::Routine BallHopperMediator::PlayNumberBoardAnim(GameStartDataVO vo) {
  CallerBoardView* board = hopper->boardView.Get();
  std::vector<std::int32_t> drawn;
  Core::Random random(static_cast<std::uint64_t>(gameModel->VBSessionID));
  std::vector<std::int32_t> pool(CallerBoardView::NUMBER_COUNT);
  for (std::int32_t i = 0; i < CallerBoardView::NUMBER_COUNT; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
  for (std::int32_t k = 0; k < 15 && !pool.empty(); ++k) {
    const auto at = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())));
    drawn.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (vo.gameLoadType == GameLoadState::GameSavedReload) {
    hopper->UpdateBallsRemainingLabel(callerModel->remainingBallCount());
    hopper->RestoreBallHopperView();
    co_await Core::EndOfFrame();
    StartCoroutine(StartBallCaller(0));
    co_return;
  }
  if (vo.gameLoadType != GameLoadState::GameDefaultLoad) co_return;
  if (audioController != nullptr) audioController->PlaySound("BallHopperCount");
  hopper->StartRoutine(hopper->RollingNumbers());
  for (std::int32_t number : drawn) {
    if (board != nullptr && !board->IsMarked(number)) {
      board->ShowDaub(number, true);
      co_await Core::Seconds(0.1f);
      board->ShowDaub(number, false);
    } else {
      co_await Core::Seconds(0.1f);
    }
  }
  co_await Core::Seconds(1.5f);
  if (audioController != nullptr) audioController->PlayVocal("LetsPlayBingo");
  // A missing animation calls back at once, so the round goes on without it.
  if (animationManager != nullptr && hopper->selectedPanel) {
    animationManager->LoadAnimation("LetsPlayBingo", hopper->selectedPanel->Parent(),
                                    Core::Action<>(this, [this] { OnPlayBingoAnimDone(); }));
  } else {
    OnPlayBingoAnimDone();
  }
}

void BallHopperMediator::OnPlayBingoAnimDone() {
  StartCoroutine(StartBallCaller(1));
}

void BallHopperMediator::OnStartBallCaller() {
  StartCoroutine(StartBallCaller(1));
}

Core::Routine BallHopperMediator::StartBallCaller(float timeScale) {
  hopper->UpdateBallsRemainingLabel(callerModel->remainingBallCount());
  co_await Core::Seconds(0.5f);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  const bool layoutButton =
      (timeScale == 1 && playerModel->IsFirstTimeUser) ? false : !callerBoardModel->isViewActive;
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, layoutButton});
  onMainGameActive->Dispatch();
  co_await Core::Seconds(1);
  hopper->StartBallCaller(timeScale);
}

void BallHopperMediator::RollOutAll() {
  toggleInteraction->Dispatch(
      {UIConstants::MAIN_GAME_EAGLE_POWERUP_PANEL | UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, false});
  onRollOutAllBalls->Dispatch();
}

}  // namespace com::qorgames::videobingo
