#include "games/video_bingo/screens/hopper.h"

#include <algorithm>
#include <charconv>

#include "core/random.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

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

void BingoBallView::Describe(Core::TypeTable<BingoBallView>& type) {
  type.Base<VBView>()
      .Field("bg", &BingoBallView::bg)
      .Field("number", &BingoBallView::number)
      .Field("letter", &BingoBallView::letter);
}

void BingoBallView::UpdateView(const BingoNumber& value, const std::string& ballType, Engine::Sprite* skin) {
  bingoNumber = value;
  if (ballType == BingoBallType::WILD_BALL) {
    UpdateView(skin, "", "");
    return;
  }
  const ENUM_BINGO letterOf =
      value.number > 75 ? ENUM_BINGO::DEFAULT : BingoNumber(std::max(1, value.number)).letter;
  UpdateView(skin, std::to_string(value.number), Core::EnumName(letterOf));
}

void BingoBallView::UpdateView(Engine::Sprite* skin, const std::string& numberText,
                               const std::string& letterText) {
  if (bg) bg->sprite = skin != nullptr ? Core::Own<Engine::Sprite>(skin) : Core::Own<Engine::Sprite>();
  if (number) number->text = numberText;
  if (letter) letter->text = letterText;
}

void BingoBallView::Cleanup() {
  try {
    bg = nullptr;
    number = nullptr;
    letter = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BingoBallView]: Cleanup: Error", error));
  }
  VBView::Cleanup();
}

void BingoBallMediator::Describe(Core::TypeTable<BingoBallMediator>& type) {
  type.Base<VBMediator>().Inject(&BingoBallMediator::Init);
}

void BingoBallMediator::Init(BingoBallView& view, OnBingoNumberCallSignal& numCall, AssetManager* assets) {
  ball = &view;
  numCallSignal = &numCall;
  assetManager = assets;
}

void BingoBallMediator::OnInit() {
  VBMediator::OnInit();
  ball->InitView();
  ball->assetManager = assetManager;
}

void BallHopperView::Describe(Core::TypeTable<BallHopperView>& type) {
  using Self = BallHopperView;
  type.Base<VBSceneView>()
      .Field("cacheSize", &Self::cacheSize)
      .Field("ballPrefab", &Self::ballPrefab)
      .Field("ballSkin", &Self::ballSkin)
      .Field("selectedPanel", &Self::selectedPanel)
      .Field("historyPanel", &Self::historyPanel)
      .Field("resetTransform", &Self::resetTransform)
      .Field("cachedPositionsTablet", &Self::cachedPositionsTablet)
      .Field("_RemainingBallsLabel", &Self::_RemainingBallsLabel)
      .Field("boardView", &Self::boardView)
      .Field("speedControl", &Self::speedControl)
      .Field("shiftScale", &Self::shiftScale)
      .Field("ballOffset", &Self::ballOffset)
      .Field("SCALE_UP", &Self::SCALE_UP)
      .Field("SCALE_UP_ANIM_TIME", &Self::SCALE_UP_ANIM_TIME)
      .Field("ROLL_OUT_ANIM_TIME", &Self::ROLL_OUT_ANIM_TIME)
      .Field("SHIFT_BALLS_ANIM_TIME", &Self::SHIFT_BALLS_ANIM_TIME)
      .Field("SHIFT_NEW_BALL_ANIM_TIME", &Self::SHIFT_NEW_BALL_ANIM_TIME);
}

bool BallHopperView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  _initPosition = GetNode().LocalPosition();
  _activeCachedBalls.clear();
  _activeCachedBallIndex = 0;
  RefreshActiveBallCache();
  if (_cachedBalls.empty()) CacheBalls();
  if (_RemainingBallsLabel) _RemainingBallsLabel->text = "";
  return true;
}

void BallHopperView::StartInGroup(Core::Routine routine) {
  if (CoroutineManager::IsReady())
    CoroutineManager::StartCoroutine(ROUTINE_GROUP, std::move(routine));
  else
    StartRoutine(std::move(routine));
}

// Three places under the history panel on a phone, the authored ones on a tablet; index 0 is nearest the
// selected panel.
void BallHopperView::RefreshActiveBallCache() {
  _cachedPositions.clear();
  if (isPhone && historyPanel) {
    const Engine::Vec2 anchored = historyPanel->AnchoredPosition();
    const float width = historyPanel->Size().x;
    const float z = historyPanel->LocalPosition().z;
    for (float x : {anchored.x - width / 2, anchored.x, anchored.x + width / 2})
      _cachedPositions.emplace_back(x, anchored.y, z);
  } else {
    _cachedPositions = cachedPositionsTablet;
  }
}

void BallHopperView::CacheBalls() {
  _cachedBalls.clear();
  if (!ballPrefab) return;
  Engine::Node* parent =
      historyPanel && historyPanel->Parent() != nullptr ? historyPanel->Parent() : &GetNode();
  for (std::int32_t i = 0; i < cacheSize; ++i) {
    Engine::Node& ball = ballPrefab->Instantiate(parent);
    ball.SetLocalPosition(Engine::Vec3(0));
    ball.SetLocalScale(Engine::Vec3(0));
    if (auto* view = ball.Get<BingoBallView>()) view->ForceInitView();
    _cachedBalls.push_back({&ball, 0});
  }
}

// The pool in turn, from the first again after the last.
BallHopperView::BallInfo BallHopperView::GetNewBallFromCache() {
  if (_cachedBalls.empty()) return {};
  if (_activeCachedBallIndex >= static_cast<std::int32_t>(_cachedBalls.size())) _activeCachedBallIndex = 0;
  BallInfo ball = _cachedBalls[static_cast<std::size_t>(_activeCachedBallIndex++)];
  if (ball.gameObject && Engine::Tweens::IsRunning(*ball.gameObject))
    Engine::Tweens::Cancel(*ball.gameObject);
  return ball;
}

std::string BallHopperView::GetSkinByBallType(const std::string& ballType, ENUM_BINGO letter) {
  if (ballType == BingoBallType::WILD_BALL) return "ball_wild";
  if (ballType == BingoBallType::PRIZE_BALL) return "ball_prize";
  if (letter == ENUM_BINGO::DEFAULT) return "";
  if (ballType == BingoBallType::BONUS_BALL) return "ball_bonus_" + Core::EnumName(letter);
  if (ballType == BingoBallType::NORMAL_BALL) return BALL_SKIN_PREFIX + Core::EnumName(letter);
  return "";
}

Engine::Sprite* BallHopperView::GetBallSkinByName(const std::string& name) const {
  for (const auto& sprite : ballSkin) {
    if (sprite && sprite->AssetName() == name) return sprite.Get();
  }
  return nullptr;
}

void BallHopperView::SkinBall(Engine::Node& ball, const CallerBall& data, std::int32_t number) {
  const BingoNumber bingo(number);
  auto* view = ball.Get<BingoBallView>();
  if (view != nullptr)
    view->UpdateView(bingo, data.ballType, GetBallSkinByName(GetSkinByBallType(data.ballType, bingo.letter)));
}

std::vector<std::int32_t> BallHopperView::RowNumbers() const {
  std::vector<std::int32_t> numbers;
  for (const BallInfo& ball : _activeCachedBalls) numbers.push_back(ball.id);
  return numbers;
}

void BallHopperView::PlayGameStartAnim(const GameStartDataVO& vo) {
  Engine::Node& node = GetNode();
  if (isPhone)
    Engine::Tweens::MoveLocalY(node, _initPosition.y, vo.animDuration);
  else
    Engine::Tweens::MoveLocalX(node, _initPosition.x, vo.animDuration);
  StartRoutine(OnStartAnimComplete(vo));
  if (boardView) boardView->PlayGameStartAnim(vo);
  if (speedControl) speedControl->PlayGameStartAnim(vo);
}

void BallHopperView::PlayGameOverAnim(const GameOverDataVO& vo) {
  if (resetTransform) {
    const Engine::Vec3 reset = resetTransform->LocalPosition();
    if (isPhone)
      Engine::Tweens::MoveLocalY(GetNode(), reset.y, vo.animDuration);
    else
      Engine::Tweens::MoveLocalX(GetNode(), reset.x, vo.animDuration);
  }
  if (boardView) boardView->PlayGameOverAnim(vo);
  if (speedControl) speedControl->PlayGameOverAnim(vo);
}

void BallHopperView::ResetViewPosition(const ResetViewPositionVO& vo) {
  if (resetTransform) {
    const Engine::Vec3 own = GetNode().LocalPosition();
    const Engine::Vec3 reset = resetTransform->LocalPosition();
    GetNode().SetLocalPosition(isPhone ? Engine::Vec3(own.x, reset.y, own.z)
                                       : Engine::Vec3(reset.x, own.y, own.z));
  }
  if (speedControl) speedControl->ResetViewPosition(vo);
}

// The row is forgotten and the pool starts again at its first ball; the balls stay where they are.
void BallHopperView::ResetView(const ResetViewVO& vo) {
  if (speedControl) speedControl->ResetView(vo);
  _activeCachedBalls.clear();
  _activeCachedBallIndex = 0;
}

void BallHopperView::Cleanup() {
  try {
    if (CoroutineManager::IsReady() && CoroutineManager::HasManager(ROUTINE_GROUP))
      CoroutineManager::RemoveManager(ROUTINE_GROUP);
    if (_ballPauseStage1 && _ballPauseStage1->gameObject) _ballPauseStage1->gameObject->Destroy();
    _ballPauseStage1.reset();
    ballSkin.clear();
    _activeCachedBalls.clear();
    _cachedBalls.clear();
    currentBall = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BallHopperView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

Core::Routine BallHopperView::OnStartAnimComplete(GameStartDataVO vo) {
  if (vo.animDuration > 0) co_await Core::Seconds(vo.animDuration);
  OnStartAnimCompleteSignal->Dispatch(vo);
}

std::string BallHopperView::RemainingText(std::int32_t remainingBalls, bool phone) {
  const std::string count = std::to_string(std::max(0, remainingBalls));
  if (phone) return count;
  return count + "\n" + (remainingBalls == 1 ? "Ball" : "Balls");
}

void BallHopperView::UpdateBallsRemainingLabel(std::int32_t remainingBalls) {
  if (_RemainingBallsLabel) _RemainingBallsLabel->text = RemainingText(remainingBalls, isPhone);
}

Core::Routine BallHopperView::RollingNumbers() {
  const std::int32_t last = callerModel != nullptr ? callerModel->startBallCount() : 0;
  for (std::int32_t n = 0; n <= last; ++n) {
    UpdateBallsRemainingLabel(n);
    co_await Core::Seconds(0.03f);
  }
}

// The last call goes back unless its ball had reached the row; then the row is laid out again from the
// visible numbers, the oldest first, so that the row ends newest first.
void BallHopperView::RestoreBallHopperView() {
  _activeCachedBalls.clear();
  if (callerModel == nullptr) return;
  callerModel->ResetLastCalledBall();
  const auto& visible = callerModel->visibleCachedBalls;
  const std::size_t count = std::min(visible.size(), _cachedPositions.size());
  for (std::size_t i = count; i-- > 0;) {
    BallInfo ball = GetNewBallFromCache();
    if (!ball.gameObject) break;
    ball.id = visible[i];
    ball.gameObject->SetLocalPosition(_cachedPositions[i]);
    ball.gameObject->SetLocalScale(Engine::Vec3(shiftScale, shiftScale, 1));
    ball.gameObject->SetLocalEuler(Engine::Vec3(0));
    if (const auto data = callerModel->GetBallByNumber(ball.id)) SkinBall(*ball.gameObject, *data, ball.id);
    _activeCachedBalls.insert(_activeCachedBalls.begin(), ball);
  }
}

void BallHopperView::StartBallCaller(float timeScale) {
  if (callerModel != nullptr && callerModel->isBallAvailable()) {
    StartInGroup(ShowBall());
  } else {
    StartInGroup(RollOutAllBalls(timeScale));
  }
}

// One ball grows in the selected panel, its number is spoken, and after the caller's pace it moves to the
// row.
Core::Routine BallHopperView::ShowBall() {
  while (callerModel->isPaused()) co_await Core::NextFrame();
  BallInfo ball = GetNewBallFromCache();
  std::optional<CallerBall> data;
  std::optional<std::int32_t> number;
  try {
    data = callerModel->GetNextBall();
    if (data) number = ParseBallNumber(data->ballNumber);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[BallHopperView]: ShowBall: Error", error));
  }
  if (!data || !number || !ball.gameObject) {
    // A list that ends early or a ball that is no number: the caller is out of balls.
    StartInGroup(RollOutAllBalls(1));
    co_return;
  }
  Engine::Node& node = *ball.gameObject;
  Engine::Vec3 start = selectedPanel ? selectedPanel->LocalPosition() : Engine::Vec3(0);
  start.x -= ballOffset;
  node.SetLocalPosition(start);
  node.SetLocalScale(Engine::Vec3(0));
  node.SetLocalEuler(Engine::Vec3(0));
  node.MoveToFront();
  currentBall = &node;
  SkinBall(node, *data, *number);
  const BingoNumber bingo(*number);
  if (data->ballType == BingoBallType::WILD_BALL) {
    VBLog::LeaveBreadcrumb("Balltype: WildBall");
    if (wildBallStartSignal != nullptr) wildBallStartSignal->Dispatch();
  } else if (data->ballType == BingoBallType::BONUS_BALL) {
    ++callerModel->GetBonusBallCount;
    VBLog::LeaveBreadcrumb("Balltype: BonusBall");
    if (_RemainingBallsLabel)
      CoinAnimator::ShowTextFloatEffect(_RemainingBallsLabel->GetNode(), "+1Ball", 2, {});
    if (numCallSignal != nullptr) numCallSignal->Dispatch(bingo);
    if (vbAudioController != nullptr) vbAudioController->PlaySoundDelayed("BonusBall", 1);
  } else if (numCallSignal != nullptr) {
    numCallSignal->Dispatch(bingo);
  }
  ball.id = *number;
  ScaleUp(ball, data->ballType);
}

void BallHopperView::ScaleUp(BallInfo ball, std::string ballType) {
  onShowBall->Dispatch(callerModel->NumOfBallsCalled());
  Engine::Tweens::Scale(*ball.gameObject, Engine::Vec3(SCALE_UP, SCALE_UP, 0), SCALE_UP_ANIM_TIME)
      .OnComplete({this, [this, ball] { OnScaleUpComplete(ball); }});
  if (ballType != BingoBallType::WILD_BALL && vbAudioController != nullptr)
    vbAudioController->PlayCalledNumber(BingoNumber(ball.id));
  UpdateBallsRemainingLabel(callerModel->remainingBallCount());
}

void BallHopperView::OnScaleUpComplete(BallInfo ball) {
  if (callerModel->isPaused()) {
    _ballPauseStage1 = ball;
    return;
  }
  ShiftNewBall(ball);
}

void BallHopperView::ShiftNewBall(BallInfo ball) {
  callerModel->AddVisibleCachedBall(ball.id);
  StartInGroup(WaitForShiftAnim(ball));
}

// The rest of the caller's pace, counted only while the caller is not paused.
Core::Routine BallHopperView::WaitForShiftAnim(BallInfo ball) {
  const float wait = callerModel->speed() - SCALE_UP_ANIM_TIME - SHIFT_NEW_BALL_ANIM_TIME;
  for (float waited = 0; waited < wait;) {
    co_await Core::NextFrame();
    if (!callerModel->isPaused()) waited += Core::Runtime::Current().Time().delta;
  }
  DoShiftAnim(ball);
}

// The called ball shrinks into the row's first place; each ball of the row moves one place on, turning once,
// and the one with no place left rolls out.
void BallHopperView::DoShiftAnim(BallInfo ball) {
  if (!ball.gameObject || _cachedPositions.empty()) {
    OnCompleteShift(ball);
    return;
  }
  Engine::Tweens::Scale(*ball.gameObject, Engine::Vec3(shiftScale, shiftScale, 1), 1);
  Engine::Tweens::MoveLocal(*ball.gameObject, _cachedPositions[0], SHIFT_NEW_BALL_ANIM_TIME)
      .OnComplete({this, [this, ball] { OnCompleteShift(ball); }});
  const std::vector<BallInfo> row = _activeCachedBalls;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i + 1 < _cachedPositions.size())
      ShiftBall(row[i], i + 1);
    else
      RollOut(row[i], 1);
  }
}

void BallHopperView::ShiftBall(BallInfo ball, std::size_t position) {
  if (!ball.gameObject) return;
  Engine::Node& node = *ball.gameObject;
  Engine::Tweens::MoveLocal(node, _cachedPositions[position], SHIFT_BALLS_ANIM_TIME);
  const Engine::Vec3 angles = node.LocalEuler();
  Engine::Tweens::Value<float>(
      node, 0, -360, SHIFT_BALLS_ANIM_TIME,
      {&node, [&node, angles](float z) { node.SetLocalEuler({angles.x, angles.y, z}); }});
}

void BallHopperView::RollOut(BallInfo ball, float timeScale) {
  if (callerModel != nullptr) callerModel->RemoveVisibleCachedBall(ball.id);
  if (!ball.gameObject) {
    OnRollOut(ball);
    return;
  }
  Engine::Node& node = *ball.gameObject;
  if (Engine::Node* parent = node.Parent()) {
    const auto siblings = static_cast<std::int32_t>(parent->Children().size());
    node.SetSiblingIndex(std::max(0, siblings - cacheSize));
  }
  const float seconds = ROLL_OUT_ANIM_TIME * timeScale;
  const Engine::Vec3 angles = node.LocalEuler();
  Engine::Tweens::MoveLocalX(node, node.AnchoredPosition().x + node.Size().x / 2, seconds);
  Engine::Tweens::Scale(node, Engine::Vec3(0), seconds);
  Engine::Tweens::Value<float>(
      node, 0, -360, seconds,
      {&node, [&node, angles](float z) { node.SetLocalEuler({angles.x, angles.y, z}); }})
      .OnComplete({this, [this, ball] { OnRollOut(ball); }});
}

void BallHopperView::OnRollOut(BallInfo ball) {
  std::erase_if(_activeCachedBalls, [&](const BallInfo& row) {
    return row.gameObject.Get() == ball.gameObject.Get() && row.id == ball.id;
  });
}

void BallHopperView::OnCompleteShift(BallInfo ball) {
  _activeCachedBalls.insert(_activeCachedBalls.begin(), ball);
  if (callerModel->isPaused()) {
    _resumeBallCaller = true;
    return;
  }
  StartBallCaller(1);
}

void BallHopperView::OnResumeCaller() {
  if (_resumeBallCaller) {
    _resumeBallCaller = false;
    StartBallCaller(1);
  } else if (_ballPauseStage1) {
    const BallInfo ball = *_ballPauseStage1;
    _ballPauseStage1.reset();
    OnScaleUpComplete(ball);
  }
}

Core::Routine BallHopperView::RollOutAllBalls(float timeScale) {
  if (OnRollOutAllBalls) OnRollOutAllBalls();
  if (timeScale > 0) co_await Core::Seconds(timeScale);
  _ballPauseStage1.reset();
  _resumeBallCaller = false;
  const std::vector<BallInfo> row = _activeCachedBalls;
  for (const BallInfo& ball : row) RollOut(ball, 1);
  if (currentBall && std::none_of(row.begin(), row.end(),
                                  [&](const BallInfo& b) { return b.gameObject.Get() == currentBall.Get(); }))
    Engine::Tweens::Scale(*currentBall, Engine::Vec3(0), ROLL_OUT_ANIM_TIME);
  StartInGroup(DispatchOutOfBalls(timeScale));
}

Core::Routine BallHopperView::DispatchOutOfBalls(float timeScale) {
  if (timeScale > 0) co_await Core::Seconds(timeScale);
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
  hopper->isPhone = ConfigModel::isPhone();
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
  Engine::Node* under = hopper->historyPanel    ? hopper->historyPanel.Get()
                        : hopper->selectedPanel ? hopper->selectedPanel->Parent()
                                                : nullptr;
  if (animationManager != nullptr && under != nullptr) {
    animationManager->LoadAnimation("LetsPlayBingo", under,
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
