// The ball caller as the player sees it: the called ball large, a row of the previous ones and the balls
// left.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/screens/caller_board.h"
#include "games/video_bingo/screens/caller_speed.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class AnimationManager;
class AssetManager;
// A ball on the hopper: its skin, its number and its letter.
class BingoBallView final : public VBView {
 public:
  static void Describe(Core::TypeTable<BingoBallView>& type);
  void UpdateView(const BingoNumber& number, const std::string& ballType, Engine::Sprite* skin);
  void UpdateView(Engine::Sprite* skin, const std::string& number, const std::string& letter);
  void Cleanup() override;

  BingoNumber bingoNumber;
  Core::Ref<Engine::Image> bg;
  Core::Ref<Engine::Label> number;
  Core::Ref<Engine::Label> letter;
  AssetManager* assetManager = nullptr;
};

class BingoBallMediator final : public VBMediator {
 public:
  static void Describe(Core::TypeTable<BingoBallMediator>& type);
  void Init(BingoBallView& view, OnBingoNumberCallSignal& numCall, AssetManager* assets);
  void OnInit() override;

 private:
  BingoBallView* ball = nullptr;
  Core::Ref<OnBingoNumberCallSignal> numCallSignal;
  AssetManager* assetManager = nullptr;
};

// The hopper's visible side. It works from a fixed pool of ball nodes, of which the row is a part,
// and reaches the round through pointers and signals that the mediator fills in. Those are null
// until the mediator's OnInit has run, after InitView.
class BallHopperView final : public VBSceneView {
 public:
  static constexpr char BALL_SKIN_PREFIX[] = "ball_";
  // Cleanup removes the routine group by this name, so a routine that should end with the hopper
  // has to be started through StartInGroup.
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.BallHopperView";

  static void Describe(Core::TypeTable<BallHopperView>& type);
  bool InitView() override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void ResetView(const ResetViewVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void Cleanup() override;

  // The mediator passes 1 for a round or a caller started normally and 0 for a restored round.
  void StartBallCaller(float timeScale);
  // Needs callerModel, the row's positions and a filled pool; without the model the row is just
  // emptied.
  void RestoreBallHopperView();
  // A count below 0 is shown as 0, and a missing label is ignored.
  void UpdateBallsRemainingLabel(std::int32_t remainingBalls);
  Core::Routine RollingNumbers();
  // Pauses are read from the caller model; a resume goes on where the pause held the caller.
  void OnPauseCaller() {}
  void OnResumeCaller();
  // The name of a ball type's skin; empty for a type that has none.
  static std::string GetSkinByBallType(const std::string& ballType, ENUM_BINGO letter);
  // The "1 / Ball" or "n / Balls" of a tablet, the number alone on a phone.
  static std::string RemainingText(std::int32_t remainingBalls, bool isPhone);
  Engine::Sprite* GetBallSkinByName(const std::string& name) const;
  // The balls in the row, newest first.
  std::vector<std::int32_t> RowNumbers() const;
  // Index 0 is the newest ball's place. The reference points into the view and is good just as
  // long as the view lives.
  const std::vector<Engine::Vec3>& RowPositions() const { return _cachedPositions; }

  std::int32_t cacheSize = 5;
  Core::Own<Engine::Template> ballPrefab;
  // The view owns these sprites, and Cleanup releases them.
  std::vector<Core::Own<Engine::Sprite>> ballSkin;
  Core::Ref<Engine::Node> selectedPanel;
  Core::Ref<Engine::Node> historyPanel;
  // Where the hopper stands out of a round. Its y is used on a phone and its x elsewhere; when
  // unset, the hopper isn't moved there.
  Core::Ref<Engine::Node> resetTransform;
  std::vector<Engine::Vec3> cachedPositionsTablet;
  Core::Ref<Engine::Label> _RemainingBallsLabel;
  // Gets the start and game-over animations through this view, but not the position or view
  // resets, which are passed to speedControl alone.
  Core::Ref<CallerBoardView> boardView;
  Core::Ref<CallerSpeedControlView> speedControl;
  // Scale in x and y of a ball restored to the row; z stays 1.
  float shiftScale = 0.45f;
  float ballOffset = 0.55f;
  // Where, from the remaining count, a bonus ball's "+1Ball" starts its rise: clear of the count, and low
  // enough for the rise to end below what stands over the hopper.
  Engine::Vec3 bonusBallTextOffset{0};
  float SCALE_UP = 1;
  float SCALE_UP_ANIM_TIME = 0.35f;
  float ROLL_OUT_ANIM_TIME = 0.4f;
  float SHIFT_BALLS_ANIM_TIME = 0.3f;
  float SHIFT_NEW_BALL_ANIM_TIME = 0.3f;
  // Chooses the axis of the slides and the form of the remaining count. The mediator sets it
  // before InitView.
  bool isPhone = false;

  CallerModel* callerModel = nullptr;
  ConfigModel* configModel = nullptr;
  VBAudioController* vbAudioController = nullptr;
  // This and the two pointers below are taken from the mediator's references; the view doesn't own
  // the signals.
  OnBingoNumberCallSignal* numCallSignal = nullptr;
  WildBallStartSignal* wildBallStartSignal = nullptr;
  OutOfBallsSignal* outOfBallsSignal = nullptr;
  // Set by the mediator to its RollOutAll, which disables two controls and passes the news on.
  Core::Action<> OnRollOutAllBalls;
  // Carries the index of the called ball, which the mediator sends on through onCallBall.
  Core::Own<injection::Signal<std::int32_t>> onShowBall = Core::Make<injection::Signal<std::int32_t>>();
  // Sent when the opening slide is over. It carries the start data because the mediator chooses
  // between a new and a restored round by the load type in it.
  Core::Own<injection::Signal<GameStartDataVO>> OnStartAnimCompleteSignal =
      Core::Make<injection::Signal<GameStartDataVO>>();
  Core::Ref<Engine::Node> currentBall;

 private:
  // A ball node with the number it shows. An empty gameObject means no ball; ids of called balls
  // count from 1, so 0 means no number yet.
  struct BallInfo {
    Core::Ref<Engine::Node> gameObject;
    std::int32_t id = 0;
  };

  void StartInGroup(Core::Routine routine);
  void RefreshActiveBallCache();
  void CacheBalls();
  // The result has to be tested: RestoreBallHopperView stops at the first one without a node.
  BallInfo GetNewBallFromCache();
  void SkinBall(Engine::Node& ball, const CallerBall& data, std::int32_t number);
  Core::Routine ShowBall();
  void ScaleUp(BallInfo ball, std::string ballType);
  void OnScaleUpComplete(BallInfo ball);
  void ShiftNewBall(BallInfo ball);
  // Like the other routines here it takes the ball by value, because its frame outlives the call
  // that started it.
  Core::Routine WaitForShiftAnim(BallInfo ball);
  void DoShiftAnim(BallInfo ball);
  void ShiftBall(BallInfo ball, std::size_t position);
  void RollOut(BallInfo ball, float timeScale);
  void OnRollOut(BallInfo ball);
  void OnCompleteShift(BallInfo ball);
  Core::Routine RollOutAllBalls(float timeScale);
  Core::Routine DispatchOutOfBalls(float timeScale);
  Core::Routine OnStartAnimComplete(GameStartDataVO vo);

  // Holds a value just while a ball is set aside; Cleanup destroys that ball's node and empties
  // it.
  std::optional<BallInfo> _ballPauseStage1;
  bool _resumeBallCaller = false;
  // The places of the row, newest first. Their number caps how many balls a restored row shows.
  std::vector<Engine::Vec3> _cachedPositions;
  // Goes back to 0 in InitView and ResetView, so that the pool is used again from its first ball.
  std::int32_t _activeCachedBallIndex = 0;
  std::vector<BallInfo> _cachedBalls;
  // The balls now in the row, index 0 the newest. They share their nodes with _cachedBalls, so
  // clearing this list destroys nothing.
  std::vector<BallInfo> _activeCachedBalls;
  // The hopper's place during a round, read in InitView before the first slide.
  Engine::Vec3 _initPosition{0};
};

// Connects the hopper to the round: it fills the view's pointers, plays the opening, and turns the
// view's signals into game signals. Start requests from outside arrive through startBallCaller.
class BallHopperMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<BallHopperMediator>& type);
  void Init(BallHopperView& view, OnBingoNumberCallSignal& numCall, OutOfBallsSignal& outOfBalls,
            WildBallStartSignal& wildBallStart, GameModel& gameModel, CallerModel& callerModel,
            PlayerModel& playerModel, CallerBoardModel& callerBoardModel,
            StartBallCallerSignal& startBallCaller, OnPauseBallCaller& onPause, OnResumeBallCaller& onResume,
            OnCallBallSignal& onCallBall, ToggleInteraction& toggleInteraction,
            OnRollOutAllBalls& onRollOutAllBalls, OnMainGameActiveSignal& onMainGameActive,
            VBAudioController* audioController, AnimationManager* animationManager);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShowBall(std::int32_t calledBallIndex) { onCallBall->Dispatch(calledBallIndex); }
  void OnStartAnimComplete(GameStartDataVO vo);
  Core::Routine PlayNumberBoardAnim(GameStartDataVO vo);
  void OnPlayBingoAnimDone();
  void OnStartBallCaller();
  // Waits 0.5 seconds, enables the game, waits 1 second more and then starts the view's caller.
  Core::Routine StartBallCaller(float timeScale);
  void RollOutAll();

  BallHopperView* hopper = nullptr;
  Core::Ref<OnBingoNumberCallSignal> numCall;
  Core::Ref<OutOfBallsSignal> outOfBalls;
  Core::Ref<WildBallStartSignal> wildBallStart;
  GameModel* gameModel = nullptr;
  CallerModel* callerModel = nullptr;
  PlayerModel* playerModel = nullptr;
  CallerBoardModel* callerBoardModel = nullptr;
  Core::Ref<StartBallCallerSignal> startBallCaller;
  Core::Ref<OnPauseBallCaller> onPause;
  Core::Ref<OnResumeBallCaller> onResume;
  Core::Ref<OnCallBallSignal> onCallBall;
  Core::Ref<ToggleInteraction> toggleInteraction;
  Core::Ref<OnRollOutAllBalls> onRollOutAllBalls;
  Core::Ref<OnMainGameActiveSignal> onMainGameActive;
  // May be null, as may animationManager; the opening then goes on without sound or animation.
  VBAudioController* audioController = nullptr;
  AnimationManager* animationManager = nullptr;
};

}  // namespace com::qorgames::videobingo
