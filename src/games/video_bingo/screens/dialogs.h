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
class HUDTokenView;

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
  static constexpr char COUNTDOWN_GROUP[] = "com.qorgames.videobingo.gameEndUpdateTimer";

  static void Describe(Core::TypeTable<GameEndPanelMediator>& type);
  void Init(GameEndPanelView& view, GameModel& gameModel, PlayerModel& playerModel,
            OutOfBallsSignal& outOfBalls, PlayGameOverAnimSignal& playGameOverAnim,
            videobingo::ToggleGameEndPanel& toggleGameEndPanel,
            videobingo::ToggleGameEndTimer& toggleGameEndTimer, ApplyGuaranteedDaub& applyGuaranteedDaub,
            IContainerManager& containerManager, VBAudioController* audioController, ConfigModel* configModel,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  void OnPauseView() override { pauseTimer = true; }
  void OnResumeView() override;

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
  // The game's own token balance, shown only while the app's new toolbar is off.
  void EnableTokenPanel(bool show);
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
  ConfigModel* configModel = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  Core::Ref<HUDTokenView> _tokenView;
  Core::Handle timer;
  bool pauseTimer = false;
};

CORE_ENUM(ENUM_DIALOG_PRIORITY, LOW, MEDIUM, HIGH);

// A dialog of the manager: placed in the scene once, hidden, and shown over the game each time it is queued,
// then back under its first parent at its first place.
class SceneDialogView : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<SceneDialogView>& type);
  bool InitView() override;
  // The manager makes it current, shows it, and at its close hides and unloads it.
  virtual void Load() { OnLoad(); }
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Unload() { OnUnload(); }
  virtual void OnLoad() { GetNode().SetActive(true); }
  virtual void OnUnload();
  virtual ENUM_DIALOG_PRIORITY priority() const { return ENUM_DIALOG_PRIORITY::LOW; }

  DialogVOPtr vo;
  Core::Ref<Engine::Node> restPlace;

 private:
  Engine::Node* firstParent = nullptr;
  Engine::Vec3 firstPosition{0};
};

// The counts and winnings of a round by bingo kind, inside the end-of-round dialogs.
class PayoutsPanelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PayoutsPanelView>& type);
  // Throws std::invalid_argument for a key that names no bingo kind.
  void UpdatePayoutResult(const BingoPayouts& bingoPayouts);
  void Cleanup() override;

  Core::Ref<Engine::Label> SingleBingoCount, DoubleBingoCount, TripleBingoCount, MegaBingoCount,
      BonusBingoCount, PrizeBingoCount;
  Core::Ref<Engine::Label> SingleBingoWinning, DoubleBingoWinning, TripleBingoWinning, MegaBingoWinning,
      BonusBingoWinning, PrizeBingoWinning;
};

class PayoutsPanelMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PayoutsPanelMediator>& type);
  void Init(PayoutsPanelView& view) { payouts = &view; }
  void OnInit() override;
  void Cleanup() override;

 private:
  PayoutsPanelView* payouts = nullptr;
};

// The end-of-round dialog: the header, the coins won and a tip, and a continue button.
class RoundEndDialogView final : public SceneDialogView {
 public:
  static void Describe(Core::TypeTable<RoundEndDialogView>& type);
  void Fill(bool isContinue, const std::string& header, const std::string& info, std::int64_t coinBalance,
            bool isWinner);
  void ShowContinueButton(bool show);
  std::string SetRandomTipText(Core::Random& random) const;

  Core::Ref<Engine::Label> headerLabel;
  Core::Ref<Engine::Label> coinsLabel;
  Core::Ref<Engine::Label> tipLabel;
  Core::Ref<Engine::Button> continueButton;
  Core::Ref<PayoutsPanelView> payoutsPanel;
  // "Free round complete!", shown after a free round.
  Core::Ref<VBSceneView> freeRoundEnd;
  // Shares a win through the host; shown only on the web.
  Core::Ref<Engine::Toggle> BtnShare;
  // The coin that flies from the marker into the balance for a win.
  Core::Own<Engine::Template> coinObj;
  Core::Ref<Engine::Node> coinAnimStartMarker;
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

// A big win, with buttons to share it through the host or close it.
class BigWinDialogView final : public SceneDialogView {
 public:
  static void Describe(Core::TypeTable<BigWinDialogView>& type);
  bool InitView() override;
  // The record's text, unless it is empty.
  void OnLoad() override;
  void OnUnload() override;

  Engine::Vec3 resetPosition{0};
  Core::Ref<Engine::Button> BtnShare;
  Core::Ref<Engine::Button> BtnClose;
  std::shared_ptr<BigWinDialogVO> dialogVO;
  Core::Ref<Engine::Label> _Description;
};

class DialogManager;

class BigWinDialogMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<BigWinDialogMediator>& type);
  void Init(BigWinDialogView& view, IContainerManager& containerManager, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;

  void OnClickShare();
  void OnClickClose();

 private:
  BigWinDialogView* dialog = nullptr;
  IContainerManager* containerManager = nullptr;
  DialogManager* dialogManager = nullptr;
};

// Shows the queued dialogs one at a time, the higher priorities first, above a blocker of every touch behind,
// with the game paused while one is up; and answers for the round's end dialogs.
class DialogManager final : public VBSceneMonoBehaviour, public IRoundEndDialogs {
 public:
  static void Describe(Core::TypeTable<DialogManager>& type);
  void Inject(GameModel* gameModel, PlayerModel* playerModel, OnClickPlayBingo* onClickPlayBingo,
              UpdateTokenBalanceSignal* updateTokenBalance, ScreenTransition* screenTransition,
              VBAudioController* audioController, PauseGameSignal* pauseGameSignal,
              ResumeGameSignal* resumeGameSignal, CommonGameObjectRefs* commonGameObjectRefs,
              ConfigModel* configModel, IContainerManager* containerManager);

  void ShowRoundEnd(bool isContinue, const std::string& header, const std::string& info,
                    std::int64_t coinBalance, bool isWinner, bool hasBingo,
                    const BingoPayouts& payouts) override;
  // Throws for a dialog that waits already.
  bool AddDialog(SceneDialogView& dialog);
  // Closes the dialog when it is the one on screen; false otherwise.
  bool RemoveDialog(SceneDialogView* dialog);
  bool RemoveCurrent() { return RemoveDialog(current); }
  void ShowNext();
  // -1 for one that does not wait.
  std::int32_t GetIndex(const SceneDialogView& dialog) const;
  SceneDialogView* Current() const { return current; }
  SceneDialogView* CurrentDialog() const { return current; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  void ShowFullScreenBlocker();
  void ClearBlockers() { ResetBlocker(); }
  // An opening of w by h around (cx, cy), in the screen root's space with the origin at its centre, stays
  // touchable; the four edge blockers take the rest.
  void UpdateBlocker(float cx, float cy, float w, float h);
  void ResetBlocker();

  Core::Ref<RoundEndDialogView> playAgainDialog;
  Core::Ref<RoundEndDialogView> gameOverOnMenuDialog;
  Core::Ref<Engine::Node> top, bottom, left, right, fullscreen;
  // The help screen of this template, for the help buttons when the common references hold none.
  Core::Ref<Engine::Node> helpScreen;

 protected:
  void OnDestroy() override;

 private:
  void PopQueue();
  void OnContinue(RoundEndDialogView* dialog);
  void ContinueWithGame(RoundEndDialogView* dialog);
  void ShowFreeGameCompletePopup(RoundEndDialogView* dialog);
  void FlyCoins(RoundEndDialogView* dialog);
  void OnCoinsLanded(Core::Ref<RoundEndDialogView> dialog, std::int64_t winnings);
  // Where the coins land: the app's toolbar balance, or the game's own token view.
  Engine::Vec2 CoinTarget(const RoundEndDialogView& dialog) const;

  std::deque<SceneDialogView*> _dialogArray;
  SceneDialogView* current = nullptr;
  bool _enabled = true;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  OnClickPlayBingo* onClickPlayBingo = nullptr;
  UpdateTokenBalanceSignal* updateTokenBalance = nullptr;
  ScreenTransition* screenTransition = nullptr;
  VBAudioController* audioController = nullptr;
  PauseGameSignal* pauseGameSignal = nullptr;
  ResumeGameSignal* resumeGameSignal = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  ConfigModel* configModel = nullptr;
  IContainerManager* containerManager = nullptr;
  Core::Random random{0};
};

// The commands that queue a dialog, open the help screen, close the dialog on screen and switch the blocker.
class ShowDialogCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowDialogCommand>& type);
  void Init(DialogVOPtr vo, Engine::Node* view, DialogManager* dialogManager);
  void Execute() override;

 private:
  DialogVOPtr vo;
  Engine::Node* view = nullptr;
  DialogManager* dialogManager = nullptr;
};

// The help screen, and its analytics event.
class CommandCreateHelpScreen final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<CommandCreateHelpScreen>& type);
  void Init(DialogVOPtr vo, Engine::Node* view, DialogManager* dialogManager,
            VbSendAnalytics& vbSendAnalytics);
  void Execute() override;

 private:
  DialogVOPtr vo;
  Engine::Node* view = nullptr;
  DialogManager* dialogManager = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
};

class HideDialogCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<HideDialogCommand>& type);
  void Init(DialogManager* manager) { dialogManager = manager; }
  void Execute() override;

 private:
  DialogManager* dialogManager = nullptr;
};

class ShowFullScreenRaycastBlockerCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowFullScreenRaycastBlockerCommand>& type);
  void Init(DialogManager* manager) { dialogManager = manager; }
  void Execute() override;

 private:
  DialogManager* dialogManager = nullptr;
};

class HideFullScreenRaycastBlockerCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<HideFullScreenRaycastBlockerCommand>& type);
  void Init(DialogManager* manager) { dialogManager = manager; }
  void Execute() override;

 private:
  DialogManager* dialogManager = nullptr;
};

}  // namespace com::qorgames::videobingo
