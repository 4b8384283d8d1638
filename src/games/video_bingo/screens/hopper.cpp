/*
 * Shows the called balls and carries a round from the opening slide to the start of the caller.
 * The view moves the hopper, keeps a pool of ball nodes and the row taken from it, and signals the
 * end of its slide; the mediator hands it the models and signals and runs the opening sequence.
 * Control goes from PlayGameStartAnim through OnStartAnimCompleteSignal to PlayNumberBoardAnim and
 * then StartBallCaller. A default load plays the number board, the voice and an animation first,
 * while a saved round rebuilds its row and starts with a time scale of 0. Init has to run before
 * OnInit.
 */
#include "games/video_bingo/screens/hopper.h"

#include <algorithm>

#include "core/random.h"
#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {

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
      .Field("bonusBallTextOffset", &Self::bonusBallTextOffset)
      .Field("SCALE_UP", &Self::SCALE_UP)
      .Field("SCALE_UP_ANIM_TIME", &Self::SCALE_UP_ANIM_TIME)
      .Field("ROLL_OUT_ANIM_TIME", &Self::ROLL_OUT_ANIM_TIME)
      .Field("SHIFT_BALLS_ANIM_TIME", &Self::SHIFT_BALLS_ANIM_TIME)
      .Field("SHIFT_NEW_BALL_ANIM_TIME", &Self::SHIFT_NEW_BALL_ANIM_TIME);
}

bool BallHopperView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  // The place set in the layout is where PlayGameStartAnim slides back to, so it has to be read
  // before anything moves the hopper.
  _initPosition = GetNode().LocalPosition();
  _activeCachedBalls.clear();
  _activeCachedBallIndex = 0;
  RefreshActiveBallCache();
  // The pool is filled once; a second InitView keeps the balls it already has.
  if (_cachedBalls.empty()) CacheBalls();
  if (_RemainingBallsLabel) _RemainingBallsLabel->text = "";
  return true;
}

void BallHopperView::StartInGroup(Core::Routine routine) {
  // Routines in the named group go when Cleanup removes the group. Without a ready manager the
  // view runs the routine itself.
  if (CoroutineManager::IsReady())
    CoroutineManager::StartCoroutine(ROUTINE_GROUP, std::move(routine));
  else
    StartRoutine(std::move(routine));
}
void BallHopperView::PlayGameStartAnim(const GameStartDataVO& vo) {
  // A phone's hopper slides vertically and a tablet's horizontally, so just one axis of
  // _initPosition is used.
  Engine::Node& node = GetNode();
  if (isPhone)
    Engine::Tweens::MoveLocalY(node, _initPosition.y, vo.animDuration);
  else
    Engine::Tweens::MoveLocalX(node, _initPosition.x, vo.animDuration);
  // Waits as long as the slide lasts, so that the signal comes when the hopper has arrived.
  StartRoutine(OnStartAnimComplete(vo));
  if (boardView) boardView->PlayGameStartAnim(vo);
  if (speedControl) speedControl->PlayGameStartAnim(vo);
}

void BallHopperView::PlayGameOverAnim(const GameOverDataVO& vo) {
  // Without a reset position the hopper stays where it is, but the board and the speed control
  // still play their part.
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
    // Changes the one axis the slides use, y on a phone and x elsewhere, and keeps the other two.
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
    // A ball held in _ballPauseStage1 has its node destroyed here; the optional is then emptied so
    // that no reference to it stays behind.
    if (_ballPauseStage1 && _ballPauseStage1->gameObject) _ballPauseStage1->gameObject->Destroy();
    _ballPauseStage1.reset();
    ballSkin.clear();
    _activeCachedBalls.clear();
    _cachedBalls.clear();
    currentBall = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[BallHopperView]: Cleanup: Error", error));
  }
  // Runs after a logged exception too, since it stands outside the try.
  VBSceneView::Cleanup();
}

// Takes its data by value: the routine goes on after PlayGameStartAnim has returned, when a
// reference to the caller's object could be dangling. A duration of 0 or less skips the wait.
Core::Routine BallHopperView::OnStartAnimComplete(GameStartDataVO vo) {
  if (vo.animDuration > 0) co_await Core::Seconds(vo.animDuration);
  OnStartAnimCompleteSignal->Dispatch(vo);
}

// A negative count reads as 0. On a tablet 1 gives "1" over "Ball", while 0 and 12 give "Balls"; a
// phone shows the bare number.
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
  // Counts from 0 up to and including the starting count at 0.03 seconds a step, so 30 balls take
  // 31 steps, about 0.93 seconds. Without a caller model it shows just 0.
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
  // No more balls are laid out than the row has positions: 8 visible numbers and 5 positions give
  // the first 5.
  const std::size_t count = std::min(visible.size(), _cachedPositions.size());
  // Goes from the last index down to 0 and inserts at the front. With three numbers it places 2,
  // 1, 0, and the row ends as 0, 1, 2, matching the positions. The decrement inside the test keeps
  // the unsigned index from wrapping.
  for (std::size_t i = count; i-- > 0;) {
    BallInfo ball = GetNewBallFromCache();
    // An empty node means the pool had no ball to give, so the layout stops there.
    if (!ball.gameObject) break;
    ball.id = visible[i];
    ball.gameObject->SetLocalPosition(_cachedPositions[i]);
    ball.gameObject->SetLocalScale(Engine::Vec3(shiftScale, shiftScale, 1));
    ball.gameObject->SetLocalEuler(Engine::Vec3(0));
    // A number the model doesn't know keeps its place in the row but isn't skinned.
    if (const auto data = callerModel->GetBallByNumber(ball.id)) SkinBall(*ball.gameObject, *data, ball.id);
    _activeCachedBalls.insert(_activeCachedBalls.begin(), ball);
  }
}
void BallHopperMediator::Describe(Core::TypeTable<BallHopperMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&BallHopperMediator::Init);
}

// Stores what the later calls use. The audio controller and the animation manager come as pointers
// and may be null; the code below tests them before use.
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
  // Set before InitView so that the view's set-up already knows the kind of device.
  hopper->isPhone = ConfigModel::isPhone();
  hopper->InitView();
  // From here on the view can count and restore; until callerModel is set, RollingNumbers shows 0
  // and RestoreBallHopperView leaves an empty row.
  hopper->callerModel = callerModel;
  hopper->numCallSignal = numCall.Get();
  hopper->outOfBallsSignal = outOfBalls.Get();
  hopper->wildBallStartSignal = wildBallStart.Get();
  using Self = BallHopperMediator;
  hopper->onShowBall->AddListener(this, &Self::OnShowBall);
  hopper->OnStartAnimCompleteSignal->AddListener(this, &Self::OnStartAnimComplete);
  startBallCaller->AddListener(this, &Self::OnStartBallCaller);
  // The view itself is the listener for pause and resume, so Cleanup has to remove these two with
  // hopper and not with this.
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
  // The generator is seeded with the session's id, which ties the numbers that blink to the
  // session.
  Core::Random random(static_cast<std::uint64_t>(gameModel->VBSessionID));
  std::vector<std::int32_t> pool(CallerBoardView::NUMBER_COUNT);
  for (std::int32_t i = 0; i < CallerBoardView::NUMBER_COUNT; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
  for (std::int32_t k = 0; k < 15 && !pool.empty(); ++k) {
    const auto at = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())));
    drawn.push_back(pool[at]);
    // Taking the picked number out of the pool keeps the 15 numbers distinct.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The label and the row are rebuilt before the caller starts, and the time scale of 0 tells it
  // apart from a fresh start, which passes 1.
  if (vo.gameLoadType == GameLoadState::GameSavedReload) {
    hopper->UpdateBallsRemainingLabel(callerModel->remainingBallCount());
    hopper->RestoreBallHopperView();
    co_await Core::EndOfFrame();
    StartCoroutine(StartBallCaller(0));
    co_return;
  }
  // Any other kind of load ends here without starting the caller.
  if (vo.gameLoadType != GameLoadState::GameDefaultLoad) co_return;
  if (audioController != nullptr) audioController->PlaySound("BallHopperCount");
  // Runs beside the blinking below; nothing waits for the count to finish.
  hopper->StartRoutine(hopper->RollingNumbers());
  for (std::int32_t number : drawn) {
    // A number already marked is left alone, because hiding its daub afterwards would wipe a real
    // mark. It takes the same 0.1 seconds, so 15 numbers last about 1.5 seconds either way.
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
  // The animation goes under the history panel, or else under the selected panel's parent. With
  // neither, or without a manager, the callback is run directly, as the round starts from there.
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
  // A first-time user in a fresh round doesn't get the layout button. Otherwise it is offered
  // while the caller board isn't the active view; a restored round, with time scale 0, skips the
  // first-time test.
  const bool layoutButton =
      (timeScale == 1 && playerModel->IsFirstTimeUser) ? false : !callerBoardModel->isViewActive;
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, layoutButton});
  onMainGameActive->Dispatch();
  // The view's caller starts 1.5 seconds after this routine began: 0.5 before interaction is
  // enabled and 1 after the game is announced as active.
  co_await Core::Seconds(1);
  hopper->StartBallCaller(timeScale);
}

void BallHopperMediator::RollOutAll() {
  // The two ids are joined as bits, so one dispatch turns both controls off, ahead of the signal
  // that the balls are rolling out.
  toggleInteraction->Dispatch(
      {UIConstants::MAIN_GAME_EAGLE_POWERUP_PANEL | UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, false});
  onRollOutAllBalls->Dispatch();
}

}  // namespace com::qorgames::videobingo
