// The progressive jackpot on both screens: on the wager screen its amount and whether the chosen bet enters
// it; in the round its amount and look, the claim when the round's bingos reach the jackpot's count, and the
// banner of another player's win. Each has a popup that tells how to win or how much to bet.
#pragma once

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/cards.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/jackpot.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Declares two view and mediator pairs for one progressive jackpot, and the popup wording both
// views hold by value. Each mediator is handed its view, models, signals and the jackpot service
// through Init and exposes little beyond lifecycle overrides, so changes in service or bet reach
// the screen by its private handlers calling the view's public methods. The views hold references
// to scene nodes and labels and have no link back to models or service. The game mediator also has
// signals to pause and resume the round, which the wager screen's mediator does without.
class AnimationManager;
class DialogManager;

// What the two jackpot views share: the popup and its texts.
struct JackpotPopupTexts {
  // The headers are complete sentences, while each info text carries one {0} slot: a number of
  // bingos in the eligible text, an amount of tokens in the other. A reworded info text has to
  // keep its slot, or the number has no place to appear.
  std::string _EligibleHeaderText = "HOW TO WIN!";
  std::string _NotEligibleHeaderText = "BET MORE TO ENTER!";
  std::string _EligibleInfoText =
      "Get {0} total bingos in one game to win the Jackpot! The higher you bet, the bigger the Prize!";
  std::string _NotEligibleInfoText =
      "The Jackpot is only available when you bet {0} total Tokens or more in a game.";

  // The flag alone picks the header, so no number is needed here. The result is a copy, and a
  // caller that edits it leaves the stored text as it was.
  std::string Header(bool isEligible) const {
    return isEligible ? _EligibleHeaderText : _NotEligibleHeaderText;
  }
  // Takes both numbers whatever the flag says, because the eligible text speaks of bingos and the
  // other of the minimum bet; the caller need not know which one applies.
  std::string Info(bool isEligible, std::int32_t bingoCount, std::int64_t minBet) const;
};

class ProgressiveJackPotGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<ProgressiveJackPotGameView>& type);
  bool InitView() override;
  void SetEligibilityStatus(bool isEligible);
  void SetWaitStatus();
  void UpdateLabels(bool isServiceAvailable, std::int64_t tokens);
  void UpdateProgressiveContent(std::int64_t amount);
  void ShowJackpotPopup(bool show, bool isEligible);
  void ShowPopupPanel(bool show);
  // A form without arguments that goes through ShowPopupPanel, so closing and opening share one
  // path and whatever that method does on hiding happens here too.
  void ClosePopup() { ShowPopupPanel(false); }
  void SetPopupEligibility(bool isEligible);
  void SetPopupText(bool isEligible);
  Core::Routine ShowMyJackpotWin(std::int64_t winnerValue);
  // The name is taken by value because a coroutine's frame keeps its own copy of such a parameter;
  // a reference could dangle once the caller's string is gone and the routine resumes.
  Core::Routine ShowOtherJackpotWinner(std::int64_t winnerValue, std::string winnerName, bool isPhone);
  bool IsJackpotPopupActive() const { return isJackpotPopupActive; }
  void OnToggle(bool val) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void Cleanup() override;

  Core::Ref<Engine::Node> eligibleGO;
  Core::Ref<Engine::Node> nonEligibleGO;
  Core::Ref<Engine::Node> myWinGO;
  Core::Ref<Engine::Node> otherWinGO;
  Core::Ref<Engine::Node> disconnectGO;
  Core::Ref<Engine::Node> otherNamePanel;
  Core::Ref<Engine::Node> otherTokenPanel;
  Core::Ref<Engine::Label> JPAmount;
  Core::Ref<Engine::Button> _BtnJackpotPopup;
  Core::Ref<Engine::Node> _JackpotAnimMarker;
  Core::Ref<Engine::Label> myWinJPAmount;
  Core::Ref<Engine::Label> otherWinJPAmount;
  Core::Ref<Engine::Label> otherWinnerName;
  Core::Ref<Engine::Node> _JackpotPopup;
  Core::Ref<Engine::Label> _TxtJPPopupAmount;
  Core::Ref<Engine::Label> _TxtJPPopupHeader;
  Core::Ref<Engine::Label> _TxtJPPopupInfo;
  Core::Ref<Engine::Node> _BgJPPopupEligible;
  Core::Ref<Engine::Node> _BgJPPopupNotEligible;
  Core::Ref<Engine::Node> _BgJPPopupDisconnected;
  Core::Ref<Engine::Node> resetTransform;
  // A plain pointer that owns nothing and is null until it is set.
  VBAudioController* vbAudioController = nullptr;
  JackpotPopupTexts texts;
  bool isJackpotPopupActive = false;
  // This and the bingo count below are starting values, and JackpotView begins with the same pair,
  // 100000 and 10. Keep the two classes in step when changing either, so that both popups start
  // from the same numbers.
  std::int64_t minBetAmount = 100000;
  std::int32_t jackpotBingoCount = 10;
  // The view owns this signal, whereas the mediators hold the signals they work with by Ref.
  Core::Own<injection::Signal<>> onPopupPanelClose;

 private:
  Core::Handle slide;
};

class ProgressiveJackPotGameMediator final : public VBSceneMediator {
 public:
  // The line break gives the fallback the same two-line shape that WinnerName builds from a first
  // name and an initial.
  static constexpr char DefaultPlayerName[] = "Guest\nPlayer";
  // JackpotMediator has a constant of the same name with a different value; the two strings must
  // stay distinct to tell the mediators apart.
  static constexpr char COROUTINE_MANAGER_NAME[] = "com.qorgames.videobingo.ProgressiveJackPotGameMediator";

  static void Describe(Core::TypeTable<ProgressiveJackPotGameMediator>& type);
  // What comes by reference has to exist when this is called; the audio controller and the two
  // managers come as pointers, which can be null.
  void Init(ProgressiveJackPotGameView& view, VBJackpotConfigModel& vbJackpotConfig,
            BingoResultsModel& resultsModel, GameModel& gameModel, PauseGameSignal& pauseGameSignal,
            ResumeGameSignal& resumeGameSignal, PlayGameOverAnimSignal& gameOverSignal,
            OnShowMainGame& onShowMainGame, JackpotWonSignal& jackpotWonSignal,
            OnPlayBingoAnimation& onPlayBingoAnimation,
            IVBProgressiveJackpotService& progressiveJackpotService, VBAudioController* audioController,
            AnimationManager* animationManager, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnEnable() override;
  void OnDisable() override;

  // The first seven letters of the first name, a line break and the initial; the default for no first name.
  static std::string WinnerName(const WinnerConfiguration& winner);

 private:
  void UpdateJPServiceStatus();
  void OnShowMainGame();
  void OnJackpotPopupClick();
  void OnJackpotPopupClose();
  void OnResumeGame(ENUM_PAUSE_TYPE type);
  Core::Routine RepauseWhileOpen();
  void OnGameOverSignal(GameOverData vo);
  void CheckForJackpotWin(std::int32_t cardId, std::int32_t bingosForCard);
  void OnJackpotClaimed(bool success, std::int64_t tokens, std::string tier);
  void OnJackpotAnimDone();
  Core::Routine CheckToResumeGame();
  void OnJackpotWon(const WinnerConfiguration& lastWinner, const std::string& jackpotType);
  Core::Routine UpdateJackpotState();
  void Run(Core::Routine routine);

  // The raw pointers here start as null and own nothing, so the objects behind them must live at
  // least as long as this mediator uses them. The signals are held by Ref instead.
  ProgressiveJackPotGameView* panel = nullptr;
  VBJackpotConfigModel* vbJackpotConfig = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<PauseGameSignal> pauseGameSignal;
  Core::Ref<ResumeGameSignal> resumeGameSignal;
  Core::Ref<PlayGameOverAnimSignal> gameOverSignal;
  // The namespace has to be spelled out: inside this class the plain name means the private method
  // OnShowMainGame, which hides the signal type.
  Core::Ref<videobingo::OnShowMainGame> onShowMainGame;
  Core::Ref<JackpotWonSignal> jackpotWonSignal;
  Core::Ref<OnPlayBingoAnimation> onPlayBingoAnimation;
  IVBProgressiveJackpotService* progressiveJackpotService = nullptr;
  VBAudioController* audioController = nullptr;
  AnimationManager* animationManager = nullptr;
  DialogManager* dialogManager = nullptr;
  Core::Handle jackpotStateRoutine;
  bool initialised = false;
};

// The wager screen's jackpot: its amount and whether the chosen total bet enters it.
class JackpotView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<JackpotView>& type);
  void UpdateMinBetAmount(std::int64_t amount);
  void UpdateLabels(bool isServiceAvailable, std::int64_t tokens);
  void SetStatus(bool isEligible);
  void SetWaitStatus();
  void ShowJackpotPopup(bool show, bool isEligible);
  void ShowPopupPanel(bool show);
  void ClosePopup() { ShowPopupPanel(false); }
  void SetPopupEligibility(bool isEligible);
  void SetPopupText(bool isEligible);
  void Cleanup() override;

  VBAudioController* vBAudioController = nullptr;
  Core::Ref<Engine::Label> _TxtJPAmount;
  Core::Ref<Engine::Image> bgEligible;
  Core::Ref<Engine::Image> bgNotEligible;
  Core::Ref<Engine::Node> statusEligible;
  Core::Ref<Engine::Node> statusNotEligible;
  Core::Ref<Engine::Label> minBetText;
  Core::Ref<Engine::Button> _BtnJackpotPopup;
  Core::Ref<Engine::Node> _JackpotPopup;
  Core::Ref<Engine::Label> _TxtJPPopupAmount;
  Core::Ref<Engine::Label> _TxtJPPopupHeader;
  Core::Ref<Engine::Label> _TxtJPPopupInfo;
  Core::Ref<Engine::Image> _BgJPPopupEligible;
  Core::Ref<Engine::Image> _BgJPPopupNotEligible;
  JackpotPopupTexts texts;
  // The same starting value as in ProgressiveJackPotGameView, as is the bingo count below.
  std::int64_t minBetAmount = 100000;
  std::int32_t jackpotBingoCount = 10;
};

class JackpotMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_MANAGER_NAME[] = "com.qorgames.videobingo.JackpotMediator";

  static void Describe(Core::TypeTable<JackpotMediator>& type);
  void Init(JackpotView& view, GameModel& gameModel, VBJackpotConfigModel& vbJackpotConfig,
            OnBetAmountChanged& onBetAmountChanged, OnCardsSelectionChanged& onCardsSelectionChanged,
            IVBProgressiveJackpotService& jackpotService, VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Both handlers drop the signal's value and meet in OnTotalBetChanged, since a new bet or a new
  // number of cards can each change the total and neither value gives it alone. They stay separate
  // because their parameter types differ.
  void OnBetAmountChanged(std::int64_t) { OnTotalBetChanged(); }
  void OnCardsSelectionChanged(std::int32_t) { OnTotalBetChanged(); }
  void OnTotalBetChanged();
  void JackPotConfigsReady();
  void UpdateJPServiceStatus();
  void RefreshJackpotData();
  void InitJackpotState();
  void OnJackpotPopupClick();
  Core::Routine UpdateJackpotState();

  JackpotView* jackpot = nullptr;
  GameModel* gameModel = nullptr;
  VBJackpotConfigModel* vbJackpotConfig = nullptr;
  // Qualified here and on the next field because the private handlers of the same names hide the
  // signal types within the class.
  Core::Ref<videobingo::OnBetAmountChanged> onBetAmountChanged;
  Core::Ref<videobingo::OnCardsSelectionChanged> onCardsSelectionChanged;
  IVBProgressiveJackpotService* jackpotService = nullptr;
  VBAudioController* audioController = nullptr;
  Core::Handle refresh;
  bool initialised = false;
};

}  // namespace com::qorgames::videobingo
