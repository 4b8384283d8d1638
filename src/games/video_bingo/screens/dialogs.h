// The end of a round as the player sees it: the game end panel with its countdown once the balls are out, the
// dialog manager that shows one dialog at a time, and the end-of-round dialogs.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class ScreenTransition;
class HUDTokenView;
class FreeRoundEndFTUEView;
class BoostsPanelView;
class CreditsView;

class GameEndPanelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<GameEndPanelView>& type);
  bool InitView() override;
  void OnToggle(bool value) override;
  void Show(bool show);
  // "Game Ends in 00:0{t} Secs" below ten seconds, else "Game Ends in 00:{t} Secs".
  static std::string CountdownText(std::int32_t seconds);
  void UpdateCountdownText(std::int32_t seconds);
  void Cleanup() override;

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
  // A pause of the game, such as a dialog on screen, holds the countdown and puts a shown panel aside until
  // the game resumes, so that the dialog stands alone.
  void OnPauseView() override;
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
  // The panel was shown when a pause put it aside, and comes back when the game resumes.
  bool hiddenByPause = false;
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

// What the two end-of-round dialogs share: a header, the tokens won, a tip, the payouts per bingo kind, the
// free-round end pop-up, a share toggle on the web, and a continue button that a winner sees only once the
// won coins have flown into the balance.
class RoundEndDialogView : public DialogSceneView {
 public:
  RoundEndDialogView();
  static void Describe(Core::TypeTable<RoundEndDialogView>& type);
  bool InitView() override;
  void OnLoad() override;
  std::string SetRandomTipText();
  void ShowContinueButton(bool show);
  virtual Engine::Button* ContinueButton() const = 0;
  // The record as both dialogs read it.
  virtual const GameOverDialogVO* Outcome() const = 0;
  void Cleanup() override;

  Core::Ref<Engine::Label> _TxtHeader, _TxtCoins, _TxtTips;
  // Shares a win through the host; shown only on the web.
  Core::Ref<Engine::Toggle> BtnShare;
  Engine::Vec3 resetPosition{0};
  // The coin that flies from the marker into the balance for a win.
  Core::Own<Engine::Template> coinObj;
  Core::Ref<Engine::Node> coinAnimStartMarker;
  Core::Ref<PayoutsPanelView> payoutsView;
  Core::Ref<FreeRoundEndFTUEView> freeRoundCompleteView;
  bool ChangeHeader = false;
  std::vector<std::string> _BasicTips;
  std::vector<std::string> _TLCTips;
  bool isMetaGameActive = false;

 protected:
  virtual void TakeRecord() = 0;
  virtual void DestroyInnerViews();
};

// The result on the way back to the menu: its continue leads to the wager screen.
class GameOverOnMenuDialogView final : public RoundEndDialogView {
 public:
  static void Describe(Core::TypeTable<GameOverOnMenuDialogView>& type);
  Engine::Button* ContinueButton() const override { return _BtnContinue.Get(); }
  const GameOverDialogVO* Outcome() const override { return dialogVO.get(); }
  void OnUnload() override;
  void Cleanup() override;

  Core::Ref<Engine::Button> _BtnContinue;
  std::shared_ptr<GameOverDialogVO> dialogVO;

 protected:
  void TakeRecord() override { dialogVO = std::dynamic_pointer_cast<GameOverDialogVO>(vo()); }
};

// The result of a round played on: its continue starts the next round at once, and it offers the boosts.
class PlayAgainDialogView final : public RoundEndDialogView {
 public:
  static void Describe(Core::TypeTable<PlayAgainDialogView>& type);
  Engine::Button* ContinueButton() const override { return continueBtn.Get(); }
  const GameOverDialogVO* Outcome() const override { return dialogVO.get(); }
  void Cleanup() override;

  Core::Ref<Engine::Button> continueBtn;
  Core::Ref<BoostsPanelView> boostsView;
  Core::Ref<CreditsView> creditsView;
  std::shared_ptr<PlayAgainDialogVO> dialogVO;

 protected:
  void TakeRecord() override { dialogVO = std::dynamic_pointer_cast<PlayAgainDialogVO>(vo()); }
  void DestroyInnerViews() override;
};

// What the two end-of-round mediators share: the coin flight, sharing and the way on.
class RoundEndDialogMediator : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<RoundEndDialogMediator>& type);
  void InjectShared(ConfigModel* configModel, PlayerModel& playerModel, GameModel& gameModel,
                    ProgressionModel& progressionModel, UpdateTokenBalanceSignal& updateTokenBalanceSignal,
                    VbSendAnalytics& vbSendAnalytics, CommonGameObjectRefs* commonGameObjectRefs,
                    IContainerManager& containerManager, DialogManager* dialogManager,
                    ScreenTransition* screenTransition, VBAudioController* audioController,
                    meta::INodeProgressionModel* nodeProgressionModel, meta::IMetaGameModel* metaGameModel);
  void OnInit() override;
  void OnLoad() override;
  void Cleanup() override;
  void OnClickContinue();

  std::int64_t winnings = 0;
  Core::Ref<HUDTokenView> tokenView;

 protected:
  virtual RoundEndDialogView& EndDialog() const = 0;
  virtual void OnContinueClicked() { TryToShareAndContinue(); }
  // After the analytics of the way on: the meta game opens, or it does not.
  virtual void AfterContinue(bool openMetaGame) = 0;
  virtual void OnFreeRoundEnded() {}
  void TryToShareAndContinue();
  void ContinueWithGame();
  bool CanAutoOpenMetaGame();
  void ShowFreeGameCompletePopup();
  void FlyCoins();
  void OnCoinsLanded(std::int64_t winnings);
  // Where the coins land: the app's toolbar balance, or the game's own token view.
  Engine::Vec2 CoinTarget() const;
  // Token and credit balances, the meta game's name and kind, and the session, for the host's analytics.
  void SendHostAnalytics(bool screen, const std::string& uiElement);

  ConfigModel* configModel = nullptr;
  PlayerModel* playerModel = nullptr;
  GameModel* gameModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  Core::Ref<UpdateTokenBalanceSignal> updateTokenBalanceSignal;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  IContainerManager* containerManager = nullptr;
  DialogManager* dialogManager = nullptr;
  ScreenTransition* screenTransition = nullptr;
  VBAudioController* audioController = nullptr;
  meta::INodeProgressionModel* nodeProgressionModel = nullptr;
  meta::IMetaGameModel* metaGameModel = nullptr;
};

class GameOverOnMenuDialogMediator final : public RoundEndDialogMediator {
 public:
  static void Describe(Core::TypeTable<GameOverOnMenuDialogMediator>& type);
  void Init(GameOverOnMenuDialogView& view, ResetDefaultBetAmount& resetDefaultBetAmount);

 protected:
  RoundEndDialogView& EndDialog() const override { return *dialog; }
  void OnContinueClicked() override;
  void AfterContinue(bool openMetaGame) override;
  void OnFreeRoundEnded() override;

 private:
  GameOverOnMenuDialogView* dialog = nullptr;
  Core::Ref<ResetDefaultBetAmount> resetDefaultBetAmount;
};

class PlayAgainDialogMediator final : public RoundEndDialogMediator {
 public:
  static void Describe(Core::TypeTable<PlayAgainDialogMediator>& type);
  void Init(PlayAgainDialogView& view, OnClickPlayBingo& onClickPlayBingo);
  void OnInit() override;
  void OnLoad() override;

 protected:
  RoundEndDialogView& EndDialog() const override { return *dialog; }
  void AfterContinue(bool openMetaGame) override;

 private:
  PlayAgainDialogView* dialog = nullptr;
  Core::Ref<OnClickPlayBingo> onClickPlayBingo;
};

// A big win, with buttons to share it through the host or close it.
class BigWinDialogView final : public DialogSceneView {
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

class BigWinDialogMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<BigWinDialogMediator>& type);
  void Init(BigWinDialogView& view, IContainerManager& containerManager, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;

  void OnClickShare();
  void OnShareDone() { OnClickClose(); }
  void OnClickClose();

 private:
  BigWinDialogView* dialog = nullptr;
  IContainerManager* containerManager = nullptr;
  DialogManager* dialogManager = nullptr;
};

// Shows the big-win dialog, at most once until the wager screen shows again.
class BigWinShareCommand final : public VBCommand {
 public:
  static constexpr char BIG_WIN_TEXT[] = "What a round! Tell your friends about it.";

  static void Describe(Core::TypeTable<BigWinShareCommand>& type);
  void Init(ShowDialogSignal& showDialogSignal, ShowWagerScreen& showWagerScreen, GameObjectRefs* refs);
  void Execute() override;
  // Whether the dialog has been shown since the wager screen last was.
  static bool doneBigWinShare();

 private:
  ShowDialogSignal* showDialogSignal = nullptr;
  ShowWagerScreen* showWagerScreen = nullptr;
  GameObjectRefs* refs = nullptr;
};

}  // namespace com::qorgames::videobingo
