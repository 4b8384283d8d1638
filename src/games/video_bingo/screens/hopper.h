// The ball caller as the player sees it: the called ball large, a row of the previous ones, the balls left,
// and the caller board of every number called.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class AnimationManager;
class AssetManager;

// One number of the caller board, marked when its ball has been called.
class CallerBoardCellView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CallerBoardCellView>& type);
  bool InitView() override;
  std::int32_t id() const { return _cellId; }
  void Daub();
  void Reset();
  bool IsDaubed() const { return onDaubImage && onDaubImage->ActiveSelf(); }
  // Shows the mark after `delay` tenths of a second, for a tenth of a second.
  Core::Routine Blink(std::int32_t delay);
  void Cleanup() override;

  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  std::int32_t _cellId = 0;
  Core::Ref<Engine::Node> onDaubImage;
  Core::Ref<Engine::Label> text;
};

// It adds nothing to the framework's mediator.
class CallerBoardCellMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerBoardCellMediator>& type) { type.Base<VBSceneMediator>(); }
};

class CallerBoardView final : public VBSceneView {
 public:
  static constexpr std::int32_t NUMBER_COUNT = 75;
  static constexpr float HIDE_SECONDS = 0.15f;

  static void Describe(Core::TypeTable<CallerBoardView>& type);
  bool InitView() override;
  void ResetView(const ResetViewVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void Cleanup() override;
  // Marks a called number; one outside the board is logged and ignored.
  void MarkNumber(std::int32_t number);
  void ShowDaub(std::int32_t number, bool show);
  bool IsMarked(std::int32_t number) const;
  std::int32_t GetCellsCount() const { return static_cast<std::int32_t>(_cells.size()); }

  // The player's own show or hide, as the number-board button asks.
  void ToggleBoardView();
  void ShowBoard();
  void HideBoard();
  void ShowBoardAnim(float duration);
  void HideBoardAnim();
  void RemoveTween();

  // The cells by id: the one at position k shows the number k + 1.
  std::vector<Core::Ref<CallerBoardCellView>> _cells;
  bool callerBoardButtonIsClicked = false;
  bool isActive = true;
  Engine::Vec3 _initScale{1};
  Core::Own<injection::Signal<GameStartDataVO>> OnStartAnimCompleteSignal;
  Core::Own<injection::Signal<bool>> showCallerBoardSignal;

 private:
  CallerBoardCellView* Cell(std::int32_t number) const;

  bool scaleTaken = false;
};

class CallerBoardMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerBoardMediator>& type);
  void Init(CallerBoardView& view, OnBingoNumberCallSignal& numberCalled, CallerBoardModel& callerBoardModel,
            CallerModel& callerModel, ToggleCallerBoard& toggleCallerBoard,
            SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete,
            ExtraDaubsBoostPurchasedSignal& extraDaubsPurchased,
            ExtraDaubsBoostCompleteSignal& extraDaubsComplete, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete, OutOfBallsSignal& outOfBalls, OnCardsReady& cardsReady,
            OnCallerBoardToggle& callerBoardToggle, VbSendAnalytics& sendAnalytics,
            OnShowSwipeFTUE& showSwipeFTUE, ExtraBallsPurchasedSignal& extraBallsPurchased,
            GameModel& gameModel, IContainerManager& containerManager);
  void OnInit() override;
  void Cleanup() override;
  void OnResetView(const ResetViewVO& vo) override;

  void OnShow(bool state);
  void OnShowCallerBoard(bool val);
  void ForceShowBoard();
  void ForceHideBoard();
  void OnStartAnimComplete(GameStartDataVO vo);
  void RestoreCallerBoardView();
  void OnCardsReady();
  void OnOutOfBalls();
  void OnBallCall(BingoNumber number) { board->MarkNumber(number.number); }
  void OnFTUEHideCallerBoard();
  bool IsRestoredView() const { return isRestoredView; }

 private:
  Core::Routine OnRestoreCallerBoardView();
  void ForEachPhoneSignal(bool add);

  CallerBoardView* board = nullptr;
  Core::Ref<OnBingoNumberCallSignal> numberCalled;
  CallerBoardModel* callerBoardModel = nullptr;
  CallerModel* callerModel = nullptr;
  Core::Ref<ToggleCallerBoard> toggleCallerBoard;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubsPurchased;
  Core::Ref<ExtraDaubsBoostCompleteSignal> extraDaubsComplete;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
  Core::Ref<OutOfBallsSignal> outOfBalls;
  Core::Ref<videobingo::OnCardsReady> cardsReady;
  Core::Ref<OnCallerBoardToggle> callerBoardToggle;
  Core::Ref<VbSendAnalytics> sendAnalytics;
  Core::Ref<OnShowSwipeFTUE> showSwipeFTUE;
  Core::Ref<ExtraBallsPurchasedSignal> extraBallsPurchased;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  bool isRestoredView = false;
  bool isPhone = false;
};

// The caller's pace, five lamps and a pause toggle beside the hopper.
class CallerSpeedControlView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CallerSpeedControlView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void OnCallerSpeedChanged(std::int32_t speedIndex);
  void UpdateToggleState(bool pause);
  void OnPauseBallCaller() { UpdateToggleState(true); }
  void OnResumeBallCaller() { UpdateToggleState(false); }
  // A start and its completion each flip it, so the pair leaves it as it was.
  void TogglePauseButtonInteractable();

  Core::Ref<Engine::Button> speedMinus;
  Core::Ref<Engine::Button> speedPlus;
  Core::Ref<Engine::Toggle> stateToggle;
  Core::Ref<Engine::Node> pauseState;
  Core::Ref<Engine::Node> resumeState;
  std::vector<Core::Ref<Engine::Node>> speedLevels;
  Core::Own<injection::Signal<>> onGamestartAnim = Core::Make<injection::Signal<>>();

  void Cleanup() override;
};

class CallerSpeedControlMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CallerSpeedControlMediator>& type);
  void Init(CallerSpeedControlView& view, CallerModel& callerModel, CallerSpeedChanged& speedChanged,
            OnResumeBallCaller& onResume, OnPauseBallCaller& onPause, WildBallStartSignal& wildStart,
            WildBallCompleteSignal& wildComplete, SingleDaubBoostPurchasedSignal& singleDaubPurchased,
            SingleDaubBoostCompleteSignal& singleDaubComplete, CallerSpeedUpdate& speedUpdate,
            CallerPauseStateUpdate& pauseStateUpdate, OnCardsReady& cardsReady,
            videobingo::OnRollOutAllBalls& onRollOutAllBalls, IContainerManager& containerManager,
            GameModel& gameModel);
  void OnInit() override;
  void Cleanup() override;
  void OnPauseView() override { pauseStateUpdate->Dispatch(true, ENUM_CALLER_PAUSE_TYPE::DEFAULT); }
  void OnResumeView() override { pauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::DEFAULT); }
  void OnToggleInteraction(const InteractionVO& vo) override;

 private:
  void UpdateButtonState(std::int32_t currentSpeedIndex);
  void OnSpeedMinus() { Step(-1); }
  void OnSpeedPlus() { Step(1); }
  void Step(std::int32_t change);
  void SendSpeedAnalyticEvent(std::int32_t speedChange, std::int32_t speedValue);
  void OnPause(bool state);
  void SendPauseAnalyticEvent(const std::string& eventcode);
  void OnCardsReadySignal();
  void OnAllBallsRollOut() { control->OnToggle(false); }
  void OnGameStartAnim() { pauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::BUTTON); }

  CallerSpeedControlView* control = nullptr;
  CallerModel* callerModel = nullptr;
  Core::Ref<CallerSpeedChanged> speedChanged;
  Core::Ref<OnResumeBallCaller> onResume;
  Core::Ref<OnPauseBallCaller> onPause;
  Core::Ref<WildBallStartSignal> wildStart;
  Core::Ref<WildBallCompleteSignal> wildComplete;
  Core::Ref<SingleDaubBoostPurchasedSignal> singleDaubPurchased;
  Core::Ref<SingleDaubBoostCompleteSignal> singleDaubComplete;
  Core::Ref<CallerSpeedUpdate> speedUpdate;
  Core::Ref<CallerPauseStateUpdate> pauseStateUpdate;
  Core::Ref<OnCardsReady> cardsReady;
  Core::Ref<videobingo::OnRollOutAllBalls> onRollOutAllBalls;
  IContainerManager* containerManager = nullptr;
  GameModel* gameModel = nullptr;
};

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

class BallHopperView final : public VBSceneView {
 public:
  static constexpr char BALL_SKIN_PREFIX[] = "ball_";
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.BallHopperView";

  static void Describe(Core::TypeTable<BallHopperView>& type);
  bool InitView() override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void ResetView(const ResetViewVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void Cleanup() override;

  void StartBallCaller(float timeScale);
  void RestoreBallHopperView();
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
  const std::vector<Engine::Vec3>& RowPositions() const { return _cachedPositions; }

  std::int32_t cacheSize = 5;
  Core::Own<Engine::Template> ballPrefab;
  std::vector<Core::Own<Engine::Sprite>> ballSkin;
  Core::Ref<Engine::Node> selectedPanel;
  Core::Ref<Engine::Node> historyPanel;
  Core::Ref<Engine::Node> resetTransform;
  std::vector<Engine::Vec3> cachedPositionsTablet;
  Core::Ref<Engine::Label> _RemainingBallsLabel;
  Core::Ref<CallerBoardView> boardView;
  Core::Ref<CallerSpeedControlView> speedControl;
  float shiftScale = 0.45f;
  float ballOffset = 0.55f;
  float SCALE_UP = 1;
  float SCALE_UP_ANIM_TIME = 0.35f;
  float ROLL_OUT_ANIM_TIME = 0.4f;
  float SHIFT_BALLS_ANIM_TIME = 0.3f;
  float SHIFT_NEW_BALL_ANIM_TIME = 0.3f;
  bool isPhone = false;

  CallerModel* callerModel = nullptr;
  ConfigModel* configModel = nullptr;
  VBAudioController* vbAudioController = nullptr;
  OnBingoNumberCallSignal* numCallSignal = nullptr;
  WildBallStartSignal* wildBallStartSignal = nullptr;
  OutOfBallsSignal* outOfBallsSignal = nullptr;
  Core::Action<> OnRollOutAllBalls;
  Core::Own<injection::Signal<std::int32_t>> onShowBall = Core::Make<injection::Signal<std::int32_t>>();
  Core::Own<injection::Signal<GameStartDataVO>> OnStartAnimCompleteSignal =
      Core::Make<injection::Signal<GameStartDataVO>>();
  Core::Ref<Engine::Node> currentBall;

 private:
  struct BallInfo {
    Core::Ref<Engine::Node> gameObject;
    std::int32_t id = 0;
  };

  void StartInGroup(Core::Routine routine);
  void RefreshActiveBallCache();
  void CacheBalls();
  BallInfo GetNewBallFromCache();
  void SkinBall(Engine::Node& ball, const CallerBall& data, std::int32_t number);
  Core::Routine ShowBall();
  void ScaleUp(BallInfo ball, std::string ballType);
  void OnScaleUpComplete(BallInfo ball);
  void ShiftNewBall(BallInfo ball);
  Core::Routine WaitForShiftAnim(BallInfo ball);
  void DoShiftAnim(BallInfo ball);
  void ShiftBall(BallInfo ball, std::size_t position);
  void RollOut(BallInfo ball, float timeScale);
  void OnRollOut(BallInfo ball);
  void OnCompleteShift(BallInfo ball);
  Core::Routine RollOutAllBalls(float timeScale);
  Core::Routine DispatchOutOfBalls(float timeScale);
  Core::Routine OnStartAnimComplete(GameStartDataVO vo);

  std::optional<BallInfo> _ballPauseStage1;
  bool _resumeBallCaller = false;
  std::vector<Engine::Vec3> _cachedPositions;
  std::int32_t _activeCachedBallIndex = 0;
  std::vector<BallInfo> _cachedBalls;
  std::vector<BallInfo> _activeCachedBalls;
  Engine::Vec3 _initPosition{0};
};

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
  VBAudioController* audioController = nullptr;
  AnimationManager* animationManager = nullptr;
};

}  // namespace com::qorgames::videobingo
