// One call of the hopper in its tweens: the ball grows in the panel, waits out the caller's pace, shrinks
// into the row while the row turns one place on, and the oldest rolls out; at the end every ball rolls out.
#include <algorithm>
#include <charconv>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {
namespace {

// The ball's number; none for a text that is no number, such as "no ball".
std::optional<std::int32_t> ParseBallNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // The whole text must be digits: "12a" stops before the end and gives none, as do an empty text
  // and a number too large for 32 bits.
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace

void BallHopperView::StartBallCaller(float timeScale) {
  // Each finished shift calls this again, so the calls run on until no ball is left or the model
  // is gone. The time scale matters only for the closing roll-out.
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
    // If this throws, data stays empty and the routine ends through the same roll-out as an
    // exhausted list.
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
  // A pooled ball comes back with the position, scale and angle of its last use, so all three are
  // reset before it grows.
  Engine::Vec3 start = selectedPanel ? selectedPanel->LocalPosition() : Engine::Vec3(0);
  start.x -= ballOffset;
  node.SetLocalPosition(start);
  node.SetLocalScale(Engine::Vec3(0));
  node.SetLocalEuler(Engine::Vec3(0));
  node.MoveToFront();
  currentBall = &node;
  SkinBall(node, *data, *number);
  const BingoNumber bingo(*number);
  // A wild ball sends its own signal in place of the number call, and ScaleUp does not have its
  // number spoken.
  if (data->ballType == BingoBallType::WILD_BALL) {
    VBLog::LeaveBreadcrumb("Balltype: WildBall");
    if (wildBallStartSignal != nullptr) wildBallStartSignal->Dispatch();
  } else if (data->ballType == BingoBallType::BONUS_BALL) {
    // GetBonusBallCount is a counter despite its name, and it is raised here.
    ++callerModel->GetBonusBallCount;
    VBLog::LeaveBreadcrumb("Balltype: BonusBall");
    if (_RemainingBallsLabel)
      CoinAnimator::ShowTextFloatEffect(_RemainingBallsLabel->GetNode(), "+1Ball", 2, bonusBallTextOffset,
                                        {});
    if (numCallSignal != nullptr) numCallSignal->Dispatch(bingo);
    if (vbAudioController != nullptr) vbAudioController->PlaySoundDelayed("BonusBall", 1);
  } else if (numCallSignal != nullptr) {
    numCallSignal->Dispatch(bingo);
  }
  // Set before ScaleUp, because from there on BallInfo travels by value through tweens and
  // routines, and every later step identifies the ball by this number.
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
    // The ball waits here during a pause; OnResumeCaller passes it back to OnScaleUpComplete,
    // which picks up at the shift.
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
  // The speed covers the whole call, so both tween times come off it: with a speed of 4 and tweens
  // adding up to 1, the wait is 3. A result of zero or less skips the loop and the shift starts at
  // once.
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
  // With nothing to animate the shift completes immediately, which keeps the chain of calls going.
  if (!ball.gameObject || _cachedPositions.empty()) {
    OnCompleteShift(ball);
    return;
  }
  Engine::Tweens::Scale(*ball.gameObject, Engine::Vec3(shiftScale, shiftScale, 1), 1);
  // Completion hangs on this move alone; the scale tween above runs for its own fixed time.
  Engine::Tweens::MoveLocal(*ball.gameObject, _cachedPositions[0], SHIFT_NEW_BALL_ANIM_TIME)
      .OnComplete({this, [this, ball] { OnCompleteShift(ball); }});
  // A copy, because RollOut erases a ball without an object from the row at once, which would
  // upset this loop.
  const std::vector<BallInfo> row = _activeCachedBalls;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The new ball is not in the row yet. With three places and three balls, the first two go to
    // places 1 and 2, and the third fails 3 < 3 and rolls out.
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
  // One full turn, which ends at the same angle as zero; the x and y angles are kept.
  Engine::Tweens::Value<float>(
      node, 0, -360, SHIFT_BALLS_ANIM_TIME,
      {&node, [&node, angles](float z) { node.SetLocalEuler({angles.x, angles.y, z}); }});
}

void BallHopperView::RollOut(BallInfo ball, float timeScale) {
  // The model forgets the ball at the start of the roll-out, while the view's row keeps it until
  // OnRollOut.
  if (callerModel != nullptr) callerModel->RemoveVisibleCachedBall(ball.id);
  if (!ball.gameObject) {
    OnRollOut(ball);
    return;
  }
  Engine::Node& node = *ball.gameObject;
  if (Engine::Node* parent = node.Parent()) {
    const auto siblings = static_cast<std::int32_t>(parent->Children().size());
    // Moves the ball to the first of the last cacheSize places among its siblings: 12 children and
    // a cacheSize of 8 give index 4, and fewer children than cacheSize give 0.
    node.SetSiblingIndex(std::max(0, siblings - cacheSize));
  }
  const float seconds = ROLL_OUT_ANIM_TIME * timeScale;
  const Engine::Vec3 angles = node.LocalEuler();
  // The ball travels half its own width: from x 100 with a width of 40 it stops at 120, shrinking
  // and turning over the same time.
  Engine::Tweens::MoveLocalX(node, node.AnchoredPosition().x + node.Size().x / 2, seconds);
  Engine::Tweens::Scale(node, Engine::Vec3(0), seconds);
  Engine::Tweens::Value<float>(
      node, 0, -360, seconds,
      {&node, [&node, angles](float z) { node.SetLocalEuler({angles.x, angles.y, z}); }})
      .OnComplete({this, [this, ball] { OnRollOut(ball); }});
}

void BallHopperView::OnRollOut(BallInfo ball) {
  // The object alone is not enough, because the pool reuses it: a late callback for an old number
  // must not remove the same object under a new one.
  std::erase_if(_activeCachedBalls, [&](const BallInfo& row) {
    return row.gameObject.Get() == ball.gameObject.Get() && row.id == ball.id;
  });
}

void BallHopperView::OnCompleteShift(BallInfo ball) {
  // The newest ball goes first, so row indices match those of _cachedPositions.
  _activeCachedBalls.insert(_activeCachedBalls.begin(), ball);
  if (callerModel->isPaused()) {
    _resumeBallCaller = true;
    return;
  }
  StartBallCaller(1);
}

void BallHopperView::OnResumeCaller() {
  // Two points of the sequence need restarting: after a finished shift, by the flag, and after the
  // ball has grown, by the stored ball. ShowBall and WaitForShiftAnim poll the pause themselves.
  if (_resumeBallCaller) {
    _resumeBallCaller = false;
    StartBallCaller(1);
  } else if (_ballPauseStage1) {
    // Copied and cleared before the call, because OnScaleUpComplete stores the ball again if the
    // caller is still paused.
    const BallInfo ball = *_ballPauseStage1;
    _ballPauseStage1.reset();
    OnScaleUpComplete(ball);
  }
}

Core::Routine BallHopperView::RollOutAllBalls(float timeScale) {
  if (OnRollOutAllBalls) OnRollOutAllBalls();
  if (timeScale > 0) co_await Core::Seconds(timeScale);
  // Clearing both pause marks keeps a later resume from calling another ball.
  _ballPauseStage1.reset();
  _resumeBallCaller = false;
  const std::vector<BallInfo> row = _activeCachedBalls;
  for (const BallInfo& ball : row) RollOut(ball, 1);
  // A ball still in the panel is not part of the row, so the loop above misses it and it is shrunk
  // separately.
  if (currentBall && std::none_of(row.begin(), row.end(),
                                  [&](const BallInfo& b) { return b.gameObject.Get() == currentBall.Get(); }))
    Engine::Tweens::Scale(*currentBall, Engine::Vec3(0), ROLL_OUT_ANIM_TIME);
  // The same delay runs again in there: at a time scale of 1 the signal comes about two seconds
  // after the start, and at 0 neither wait happens.
  StartInGroup(DispatchOutOfBalls(timeScale));
}

Core::Routine BallHopperView::DispatchOutOfBalls(float timeScale) {
  if (timeScale > 0) co_await Core::Seconds(timeScale);
  // Drops whatever the roll-out tweens have not yet removed, so listeners to the signal find an
  // empty row; an OnRollOut that arrives later erases nothing.
  _activeCachedBalls.clear();
  if (callerModel != nullptr) callerModel->visibleCachedBalls.clear();
  if (outOfBallsSignal != nullptr) outOfBallsSignal->Dispatch();
}
}  // namespace com::qorgames::videobingo
