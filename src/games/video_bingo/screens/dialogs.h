// The end of a round as the player sees it: the game end panel with its countdown once the balls are out, the
// dialog manager that shows one dialog at a time, and the end-of-round dialogs.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class ScreenTransition;

class GameEndPanelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<GameEndPanelView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void Show(bool show);
  // "Game Ends in 00:0{t} Secs" below ten seconds, else "Game Ends in 00:{t} Secs".
  static std::string CountdownText(std::int32_t seconds);
  void UpdateCountdownText(std::int32_t seconds);

  Core::Ref<Engine::Node> panel;
  Core::Ref<Engine::Button> continueButton;
  Core::Ref<Engine::Button> menuButton;
  Core::Ref<Engine::Label> countdownLabel;
  bool isFirstTimeUser = false;
};

class GameEndPanelMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<GameEndPanelMediator>& type);
  void Init(GameEndPanelView& view, GameModel& gameModel, PlayerModel& playerModel,
            OutOfBallsSignal& outOfBalls, PlayGameOverAnimSignal& playGameOverAnim,
            videobingo::ToggleGameEndPanel& toggleGameEndPanel,
            videobingo::ToggleGameEndTimer& toggleGameEndTimer, ApplyGuaranteedDaub& applyGuaranteedDaub,
            IContainerManager& containerManager, VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;
  void OnPauseView() override { pauseTimer = true; }
  void OnResumeView() override { pauseTimer = false; }

 private:
  void OnOutOfBalls();
  void OnClickContinue();
  void OnClickMenu();
  void Leave(bool isContinue, std::int32_t type, const std::string& element);
  void StopTimer();
  void OnGameEnd();
  void ToggleGamePanel(bool show);
  void ToggleGameEndTimer(bool canContinue);
  void OnApplyGuaranteedDaub(ENUM_DAUB_TYPE type);
  Core::Routine UpdateTimer();

  GameEndPanelView* panel = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<OutOfBallsSignal> outOfBalls;
  Core::Ref<PlayGameOverAnimSignal> playGameOverAnim;
  Core::Ref<videobingo::ToggleGameEndPanel> toggleGameEndPanel;
  Core::Ref<videobingo::ToggleGameEndTimer> toggleGameEndTimer;
  Core::Ref<ApplyGuaranteedDaub> applyGuaranteedDaub;
  IContainerManager* containerManager = nullptr;
  VBAudioController* audioController = nullptr;
  Core::Handle timer;
  bool pauseTimer = false;
};

// A dialog of the manager: shown over the game until it is removed, then back at its rest place.
class SceneDialogView : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<SceneDialogView>& type);
  bool InitView() override;
  virtual void OnLoad() { GetNode().SetActive(true); }
  virtual void OnUnload();

  Core::Ref<Engine::Node> restPlace;

 private:
  Engine::Node* firstParent = nullptr;
  Engine::Vec3 firstPosition{0};
};

// The end-of-round dialog: the header, the coins won and a tip, and a continue button.
class RoundEndDialogView final : public SceneDialogView {
 public:
  static void Describe(Core::TypeTable<RoundEndDialogView>& type);
  void Load(bool isContinue, const std::string& header, const std::string& info, std::int64_t coinBalance,
            bool isWinner);
  void ShowContinueButton(bool show);
  std::string SetRandomTipText(Core::Random& random) const;

  Core::Ref<Engine::Label> headerLabel;
  Core::Ref<Engine::Label> coinsLabel;
  Core::Ref<Engine::Label> tipLabel;
  Core::Ref<Engine::Button> continueButton;
  std::vector<std::string> _BasicTips;
  bool isWinner = false;
  bool isContinue = false;
  std::int64_t coinBalance = 0;
};

class RoundEndDialogMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<RoundEndDialogMediator>& type);
  void Init(RoundEndDialogView& view) { dialog = &view; }
  void OnInit() override;

 private:
  RoundEndDialogView* dialog = nullptr;
};

// Shows the queued dialogs one at a time, and answers for the round's end dialogs.
class DialogManager final : public VBSceneMonoBehaviour, public IRoundEndDialogs {
 public:
  static void Describe(Core::TypeTable<DialogManager>& type);
  void Inject(GameModel* gameModel, PlayerModel* playerModel, OnClickPlayBingo* onClickPlayBingo,
              UpdateTokenBalanceSignal* updateTokenBalance, ScreenTransition* screenTransition,
              VBAudioController* audioController);

  void ShowRoundEnd(bool isContinue, const std::string& header, const std::string& info,
                    std::int64_t coinBalance, bool isWinner, bool hasBingo,
                    const BingoPayouts& payouts) override;
  void AddDialog(SceneDialogView& dialog);
  void RemoveCurrent();
  SceneDialogView* Current() const { return queue.empty() ? nullptr : queue.front(); }

  Core::Ref<RoundEndDialogView> playAgainDialog;
  Core::Ref<RoundEndDialogView> gameOverOnMenuDialog;

 private:
  void OnContinue(RoundEndDialogView* dialog);
  Core::Routine CountCoins(RoundEndDialogView* dialog);

  std::deque<SceneDialogView*> queue;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  OnClickPlayBingo* onClickPlayBingo = nullptr;
  UpdateTokenBalanceSignal* updateTokenBalance = nullptr;
  ScreenTransition* screenTransition = nullptr;
  VBAudioController* audioController = nullptr;
  Core::Random random{0};
};

}  // namespace com::qorgames::videobingo
