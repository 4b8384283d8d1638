/*
 * Carries a round from its last ball to the next screen: an end panel with a countdown, two result
 * dialogs, and a big-win share dialog. Views hold the scene references and write the labels, while
 * mediators take models and signals by injection, hear the buttons and choose what follows. The
 * panel leaves through the game-over animation signal, with a flag for playing on and a type
 * number. A result dialog must take its record before its mediator reads the outcome. A winner's
 * coins then fly before the continue button shows, and continuing closes the dialog and leads to
 * the meta game, the wager screen or another round.
 */
#include "games/video_bingo/screens/dialogs.h"

#include <fmt/core.h>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/free_round.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/wager_panels.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// StopTimer refills the count with this value. The first text after a refill reads 59, because
// UpdateTimer takes one off before it writes.
constexpr std::int32_t GAME_END_SECONDS = 60;

// A label that the scene leaves unset is passed over, so callers need no test of their own.
void SetDialogLabel(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void GameEndPanelView::Describe(Core::TypeTable<GameEndPanelView>& type) {
  using Self = GameEndPanelView;
  type.Base<VBSceneView>()
      .Field("panel", &Self::panel)
      .Field("continueButton", &Self::continueButton)
      .Field("menuButton", &Self::menuButton)
      .Field("countdownLabel", &Self::countdownLabel);
}

// Clears every listener of both buttons, the mediator's click handlers included, which is why the
// mediator's own Cleanup does not remove them. The base clean-up stands outside the try, so it
// still runs after a logged standard exception.
void GameEndPanelView::Cleanup() {
  try {
    for (const Core::Ref<Engine::Button>* button : {&continueButton, &menuButton}) {
      if (*button) (*button)->onClick.Clear();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[GameEndPanelView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

bool GameEndPanelView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_GAME_END_PANEL);
  return true;
}

// The continue button stays off for a first-time user even when the panel is enabled, which leaves
// that player the menu button. isFirstTimeUser must therefore be set before this is called.
void GameEndPanelView::OnToggle(bool value) {
  if (continueButton) continueButton->SetInteractable(value && !isFirstTimeUser);
  if (menuButton) menuButton->SetInteractable(value);
}

void GameEndPanelView::Show(bool show) {
  if (panel) panel->SetActive(show);
}

// Pads a single digit with a zero: 7 gives "Game Ends in 00:07 Secs" and 42 gives "Game Ends in
// 00:42 Secs". The minutes are fixed text, so the result reads as a clock only from 0 to 59.
std::string GameEndPanelView::CountdownText(std::int32_t seconds) {
  return fmt::format("{0}{1} Secs", seconds < 10 ? "Game Ends in 00:0" : "Game Ends in 00:", seconds);
}

void GameEndPanelView::UpdateCountdownText(std::int32_t seconds) {
  SetDialogLabel(countdownLabel, CountdownText(seconds));
}

void GameEndPanelMediator::Describe(Core::TypeTable<GameEndPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&GameEndPanelMediator::Init);
}

// ToggleGameEndTimer is also the name of a method of this class, which would hide the signal type
// here, hence the namespace in front of it. The audio controller, config and common references
// come as pointers and are tested for null before use.
void GameEndPanelMediator::Init(GameEndPanelView& view, GameModel& game, PlayerModel& player,
                                OutOfBallsSignal& out, PlayGameOverAnimSignal& overAnim,
                                videobingo::ToggleGameEndPanel& togglePanel,
                                videobingo::ToggleGameEndTimer& toggleTimer, ApplyGuaranteedDaub& guaranteed,
                                IContainerManager& manager, VBAudioController* audio, ConfigModel* config,
                                CommonGameObjectRefs* refs) {
  configModel = config;
  commonGameObjectRefs = refs;
  panel = &view;
  gameModel = &game;
  playerModel = &player;
  outOfBalls = &out;
  playGameOverAnim = &overAnim;
  toggleGameEndPanel = &togglePanel;
  toggleGameEndTimer = &toggleTimer;
  applyGuaranteedDaub = &guaranteed;
  containerManager = &manager;
  audioController = audio;
}

void GameEndPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  panel->InitView();
  using Self = GameEndPanelMediator;
  if (panel->continueButton) panel->continueButton->onClick.Add(this, &Self::OnClickContinue);
  if (panel->menuButton) panel->menuButton->onClick.Add(this, &Self::OnClickMenu);
  outOfBalls->AddListener(this, &Self::OnOutOfBalls);
  toggleGameEndPanel->AddListener(this, &Self::ToggleGamePanel);
  toggleGameEndTimer->AddListener(this, &Self::ToggleGameEndTimer);
  applyGuaranteedDaub->AddListener(this, &Self::OnApplyGuaranteedDaub);
  // The panel starts hidden, and comes up when the balls run out or when the toggle signal asks
  // for it.
  panel->Show(false);
  // The token view is looked up just for the old toolbar. With the new one _tokenView is not
  // filled here, and EnableTokenPanel returns before it would use it.
  if (configModel != nullptr && !configModel->IsNewToolbarActive && commonGameObjectRefs != nullptr) {
    if (Engine::Node* node = commonGameObjectRefs->GetHUDTokenView(ConfigModel::DeviceType()))
      _tokenView = node->Get<HUDTokenView>();
  }
}

// Pausing does not stop the countdown routine, which goes on waking each second without counting.
// hiddenByPause is set just when the panel was up, so that resuming cannot raise a panel that was
// already down.
void GameEndPanelMediator::OnPauseView() {
  pauseTimer = true;
  if (panel->panel && panel->panel->ActiveSelf()) {
    panel->Show(false);
    hiddenByPause = true;
  }
}

void GameEndPanelMediator::OnResumeView() {
  pauseTimer = false;
  if (hiddenByPause) panel->Show(true);
  hiddenByPause = false;
  // Off phones, a panel that is up after the pause needs the token balance panel out of its way;
  // ToggleGamePanel brings that back when it hides the end panel.
  if (panel->panel && panel->panel->ActiveSelf() && !ConfigModel::isPhone()) EnableTokenPanel(false);
}

void GameEndPanelMediator::EnableTokenPanel(bool show) {
  if (configModel == nullptr || configModel->IsNewToolbarActive) return;
  if (_tokenView) _tokenView->ShowTokenBalancePanel(show);
}

// Removes the four signal listeners that OnInit added, then cancels the countdown and drops its
// coroutine group, so that no tick reaches a panel that is being taken down.
void GameEndPanelMediator::Cleanup() {
  try {
    using Self = GameEndPanelMediator;
    if (outOfBalls) outOfBalls->RemoveListener(this, &Self::OnOutOfBalls);
    if (toggleGameEndPanel) toggleGameEndPanel->RemoveListener(this, &Self::ToggleGamePanel);
    if (toggleGameEndTimer) toggleGameEndTimer->RemoveListener(this, &Self::ToggleGameEndTimer);
    if (applyGuaranteedDaub) applyGuaranteedDaub->RemoveListener(this, &Self::OnApplyGuaranteedDaub);
    timer.Cancel();
    CoroutineManager::RemoveManager(COUNTDOWN_GROUP);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[GameEndPanelMediator]: Cleanup: Error", error));
  }
}

void GameEndPanelMediator::OnOutOfBalls() {
  // This has to come before OnToggle, which reads the flag to decide whether the continue button
  // can be pressed.
  panel->isFirstTimeUser = playerModel->IsFirstTimeUser;
  panel->Show(true);
  panel->OnToggle(true);
  pauseTimer = false;
  // Cancels an earlier countdown first. Two routines at once would both take seconds off the same
  // count in the game model, and it would run at double speed.
  timer.Cancel();
  timer = CoroutineManager::StartCoroutine(COUNTDOWN_GROUP, UpdateTimer());
}

// Counts down in the game model, one step a second. From 60 the first pass writes 59 at once and
// waits; after 59 such waits it writes 0, skips the wait and ends the game on the next pass. So an
// unpaused countdown from 60 lasts about 59 seconds.
Core::Routine GameEndPanelMediator::UpdateTimer() {
  while (true) {
    if (gameModel->gameEndRemainingTime <= 0) {
      pauseTimer = true;
      StopTimer();
      OnGameEnd();
      co_return;
    }
    // While paused the count and the text stand still, but the loop still reaches the wait below,
    // since a count of zero or less has already left above. A pause therefore never turns into a
    // loop without a wait.
    if (!pauseTimer) {
      --gameModel->gameEndRemainingTime;
      panel->UpdateCountdownText(gameModel->gameEndRemainingTime);
    }
    if (gameModel->gameEndRemainingTime >= 1) co_await Core::Seconds(1);
  }
}

// Stopping also refills the count, so the next time the balls run out the countdown starts from
// the full 60 rather than from where this one ended.
void GameEndPanelMediator::StopTimer() {
  gameModel->gameEndRemainingTime = GAME_END_SECONDS;
  timer.Cancel();
  CoroutineManager::StopAllCoroutines(COUNTDOWN_GROUP);
}

// The countdown ran out without a click. The pause flag is cleared so that a later resume does not
// bring the panel back over the game-over animation. Type 1 marks this ending, against 2 for the
// continue button and 3 for the menu button.
void GameEndPanelMediator::OnGameEnd() {
  hiddenByPause = false;
  panel->Show(false);
  playGameOverAnim->Dispatch(std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), false, 2.0f, 1));
}

// The countdown is stopped before anything else, so it cannot run out as well and send a second
// game-over signal for the same round.
void GameEndPanelMediator::OnClickContinue() {
  StopTimer();
  Leave(true, 2, "playAgain");
}

void GameEndPanelMediator::OnClickMenu() {
  StopTimer();
  Leave(false, 3, "menu");
}

// The shared way out for both buttons: it reports the click to the host under the given element
// name, hides the panel and hands the choice to the game-over animation.
void GameEndPanelMediator::Leave(bool isContinue, std::int32_t type, const std::string& element) {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, element, "ingame"));
  if (audioController != nullptr) audioController->PlaySound("Click");
  panel->Show(false);
  playGameOverAnim->Dispatch(
      std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), isContinue, 2.0f, type));
}

// An explicit show or hide overrides what a pause remembered, so hiddenByPause is dropped either
// way. Showing starts no countdown: it lets one that is already running count again. Hiding stops
// the countdown and refills it.
void GameEndPanelMediator::ToggleGamePanel(bool show) {
  hiddenByPause = false;
  panel->Show(show);
  if (show) {
    pauseTimer = false;
  } else {
    StopTimer();
    if (!ConfigModel::isPhone()) EnableTokenPanel(true);
  }
}

// Works on the countdown alone and leaves the panel as it is. True lifts a pause; false stops the
// routine and refills the count, after which a new countdown starts from OnOutOfBalls.
void GameEndPanelMediator::ToggleGameEndTimer(bool canContinue) {
  if (canContinue) {
    pauseTimer = false;
  } else {
    StopTimer();
  }
}

// The rocket's daubs set the countdown going again, and the panel comes back with it.
void GameEndPanelMediator::OnApplyGuaranteedDaub(ENUM_DAUB_TYPE type) {
  // Daubs of other kinds leave both the countdown and the panel untouched.
  if (type != ENUM_DAUB_TYPE::EXTRADAUBS_BOOST) return;
  pauseTimer = false;
  if (hiddenByPause) panel->Show(true);
  hiddenByPause = false;
}

void PayoutsPanelView::Describe(Core::TypeTable<PayoutsPanelView>& type) {
  using Self = PayoutsPanelView;
  type.Base<VBSceneView>()
      .Field("SingleBingoCount", &Self::SingleBingoCount)
      .Field("DoubleBingoCount", &Self::DoubleBingoCount)
      .Field("TripleBingoCount", &Self::TripleBingoCount)
      .Field("MegaBingoCount", &Self::MegaBingoCount)
      .Field("BonusBingoCount", &Self::BonusBingoCount)
      .Field("PrizeBingoCount", &Self::PrizeBingoCount)
      .Field("SingleBingoWinning", &Self::SingleBingoWinning)
      .Field("DoubleBingoWinning", &Self::DoubleBingoWinning)
      .Field("TripleBingoWinning", &Self::TripleBingoWinning)
      .Field("MegaBingoWinning", &Self::MegaBingoWinning)
      .Field("BonusBingoWinning", &Self::BonusBingoWinning)
      .Field("PrizeBingoWinning", &Self::PrizeBingoWinning);
}

// Each key of the map must be the name of a bingo kind. With "Mega", a count of 2 and a winning of
// 500, MegaBingoCount reads "2" and MegaBingoWinning reads "500". Kinds that the map does not hold
// keep their present text.
void PayoutsPanelView::UpdatePayoutResult(const BingoPayouts& bingoPayouts) {
  for (const auto& [key, payout] : bingoPayouts) {
    const std::optional<ENUM_PAYOUT_BINGO_TYPE> kind = Core::ParseEnum<ENUM_PAYOUT_BINGO_TYPE>(key);
    // Entries handled before the unknown key have already been written by then.
    // RoundEndDialogMediator::OnLoad catches this and carries on with the rest of the dialog.
    if (!kind) throw std::invalid_argument("[PayoutsPanelView]: no bingo kind " + key);
    // Returns pointers to the label references, so that a kind outside the switch can come back as
    // a null pair and be skipped. A new kind needs its own case here, its two label fields, and
    // their entries in Describe and Cleanup.
    const auto labels = [&]() -> std::pair<Core::Ref<Engine::Label>*, Core::Ref<Engine::Label>*> {
      switch (*kind) {
        case ENUM_PAYOUT_BINGO_TYPE::Single:
          return {&SingleBingoCount, &SingleBingoWinning};
        case ENUM_PAYOUT_BINGO_TYPE::Double:
          return {&DoubleBingoCount, &DoubleBingoWinning};
        case ENUM_PAYOUT_BINGO_TYPE::Triple:
          return {&TripleBingoCount, &TripleBingoWinning};
        case ENUM_PAYOUT_BINGO_TYPE::Mega:
          return {&MegaBingoCount, &MegaBingoWinning};
        case ENUM_PAYOUT_BINGO_TYPE::Bonus:
          return {&BonusBingoCount, &BonusBingoWinning};
        case ENUM_PAYOUT_BINGO_TYPE::Prize:
          return {&PrizeBingoCount, &PrizeBingoWinning};
      }
      return {nullptr, nullptr};
    }();
    if (labels.first != nullptr) SetDialogLabel(*labels.first, std::to_string(payout.bingoCount));
    if (labels.second != nullptr) SetDialogLabel(*labels.second, std::to_string(payout.bingoWinning));
  }
}

// Lets go of the label references without destroying their nodes; the result dialogs destroy the
// payouts node as a whole in DestroyInnerViews.
void PayoutsPanelView::Cleanup() {
  for (Core::Ref<Engine::Label>* label :
       {&SingleBingoCount, &DoubleBingoCount, &TripleBingoCount, &MegaBingoCount, &BonusBingoCount,
        &PrizeBingoCount, &SingleBingoWinning, &DoubleBingoWinning, &TripleBingoWinning, &MegaBingoWinning,
        &BonusBingoWinning, &PrizeBingoWinning}) {
    *label = nullptr;
  }
  VBSceneView::Cleanup();
}

void PayoutsPanelMediator::Describe(Core::TypeTable<PayoutsPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PayoutsPanelMediator::Init);
}

void PayoutsPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  payouts->InitView();
}

void PayoutsPanelMediator::Cleanup() {
  try {
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[PayoutsPanelMediator]: Cleanup: Error", error));
  }
}

// Gives both tip lists their starting contents. They are also registered as fields in Describe, so
// code that picks a tip must work with lists of other lengths, empty ones included.
RoundEndDialogView::RoundEndDialogView()
    : _BasicTips{"Five daubs in any direction earns a BINGO!",
                 "More cards gives you more chances to win!",
                 "Caller Speed can slow down or speed up your game!",
                 "Double or Triple Bingo cards earn WAY more tokens!",
                 "Win up to 12 BINGOs per card!",
                 "You can buy Extra Balls up to 3 times!",
                 "Buying Extra Balls leads to more daubs and more BINGOs!",
                 "Wild Balls let you daub ANY spot!"},
      _TLCTips{"Collect Pumpkins to squash Zombies!",
               "Earn a squash streak and for a huge Token reward!",
               "You can keep squashing Zombies after you’ve filled the ‘Zombies Squashed’ Meter!",
               "The Combustible Zombie will daub two spots on EVERY card!",
               "The Lollipop guarantees a daub!",
               "Different types of Zombies will move and act differently.",
               "Each kind of Zombie gives out different Token rewards."} {}

void RoundEndDialogView::Describe(Core::TypeTable<RoundEndDialogView>& type) {
  using Self = RoundEndDialogView;
  type.Base<DialogSceneView>()
      .Field("_TxtHeader", &Self::_TxtHeader)
      .Field("_TxtCoins", &Self::_TxtCoins)
      .Field("_TxtTips", &Self::_TxtTips)
      .Field("BtnShare", &Self::BtnShare)
      .Field("coinObj", &Self::coinObj)
      .Field("coinAnimStartMarker", &Self::coinAnimStartMarker)
      .Field("payoutsView", &Self::payoutsView)
      .Field("freeRoundCompleteView", &Self::freeRoundCompleteView)
      .Field("ChangeHeader", &Self::ChangeHeader)
      .Field("_BasicTips", &Self::_BasicTips)
      .Field("_TLCTips", &Self::_TLCTips);
}

bool RoundEndDialogView::InitView() {
  DialogSceneView::InitView();
  // Remembers where the dialog stands before it is first shown, so that a dialog which moves can
  // be put back on unload.
  resetPosition = GetNode().Position();
  if (CurrentDeviceType() != ENUM_DEVICE_TYPE::WEBGL && BtnShare) BtnShare->GetNode().SetActive(false);
  return true;
}

// TakeRecord comes first because Outcome has nothing of this showing to return until the record is
// taken. Without a game-over record the labels and buttons stay as they were.
void RoundEndDialogView::OnLoad() {
  TakeRecord();
  const GameOverDialogVO* outcome = Outcome();
  if (outcome == nullptr) return;
  if (ChangeHeader) SetDialogLabel(_TxtHeader, outcome->Header);
  SetDialogLabel(_TxtCoins, outcome->Info);
  SetDialogLabel(_TxtTips, SetRandomTipText());
  // The share toggle needs both WebGL and a positive win. It is set on each load because the
  // dialog is reused, and the round before may have ended differently.
  if (BtnShare)
    BtnShare->GetNode().SetActive(CurrentDeviceType() == ENUM_DEVICE_TYPE::WEBGL && outcome->CoinBalance > 0);
  // Hides the button for a winner until the coins have landed, so the player cannot leave in the
  // middle of the count. A losing player's button is not touched.
  ShowContinueButton(false);
}

// Half the time the meta game's tips while it is active; the basic ones otherwise.
std::string RoundEndDialogView::SetRandomTipText() {
  // Range leaves out its upper bound, as the index below also relies on, so this draws -1 or 0 and
  // takes the meta tips on 0. An empty meta list falls back to the basic tips.
  const bool metaTips = isMetaGameActive && Core::SharedRandom().Range(-1, 1) == 0 && !_TLCTips.empty();
  const std::vector<std::string>& tips = metaTips ? _TLCTips : _BasicTips;
  // With an empty list there is no valid index to draw, so the tip is left blank.
  if (tips.empty()) return "";
  // For the eight basic tips this draws from 0 to 7, so the index stays inside the list.
  return tips[static_cast<std::size_t>(
      Core::SharedRandom().Range(0, static_cast<std::int32_t>(tips.size())))];
}

// Acts for a winner alone, in both directions. For any other outcome the button keeps the state it
// has, which lets a losing player continue at once.
void RoundEndDialogView::ShowContinueButton(bool show) {
  const GameOverDialogVO* outcome = Outcome();
  if (outcome != nullptr && outcome->IsWinner && ContinueButton() != nullptr)
    ContinueButton()->GetNode().SetActive(show);
}

// Destroys the nodes through the references, so it has to run before Cleanup sets those to null.
// The derived dialogs call it first in their own Cleanup for that reason.
void RoundEndDialogView::DestroyInnerViews() {
  for (const Core::Ref<Engine::Label>* label : {&_TxtHeader, &_TxtCoins, &_TxtTips}) {
    if (*label) (*label)->GetNode().Destroy();
  }
  if (ContinueButton() != nullptr) ContinueButton()->GetNode().Destroy();
  if (payoutsView) payoutsView->GetNode().Destroy();
  if (freeRoundCompleteView) freeRoundCompleteView->GetNode().Destroy();
}

void RoundEndDialogView::Cleanup() {
  coinObj = nullptr;
  BtnShare = nullptr;
  payoutsView = nullptr;
  freeRoundCompleteView = nullptr;
  DialogSceneView::Cleanup();
}

void GameOverOnMenuDialogView::Describe(Core::TypeTable<GameOverOnMenuDialogView>& type) {
  type.Base<RoundEndDialogView>().Field("_BtnContinue", &GameOverOnMenuDialogView::_BtnContinue);
}

// Puts the dialog back at the position that InitView stored, so that its next showing starts from
// the same place.
void GameOverOnMenuDialogView::OnUnload() {
  DialogSceneView::OnUnload();
  GetNode().SetPosition(resetPosition);
}

void GameOverOnMenuDialogView::Cleanup() {
  try {
    DestroyInnerViews();
    _BtnContinue = nullptr;
    RoundEndDialogView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[GameOverOnMenuDialogView]: Cleanup: Error", error));
  }
}

void PlayAgainDialogView::Describe(Core::TypeTable<PlayAgainDialogView>& type) {
  using Self = PlayAgainDialogView;
  type.Base<RoundEndDialogView>()
      .Field("continueBtn", &Self::continueBtn)
      .Field("boostsView", &Self::boostsView)
      .Field("creditsView", &Self::creditsView);
}

// Adds the boosts and credits panels to what the shared dialog destroys. As there, the references
// must still be set when this runs.
void PlayAgainDialogView::DestroyInnerViews() {
  RoundEndDialogView::DestroyInnerViews();
  if (boostsView) boostsView->GetNode().Destroy();
  if (creditsView) creditsView->GetNode().Destroy();
}

void PlayAgainDialogView::Cleanup() {
  try {
    DestroyInnerViews();
    boostsView = nullptr;
    creditsView = nullptr;
    RoundEndDialogView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PlayAgainDialogView]: Cleanup: Error", error));
  }
}

// The table names VBSceneMediator as its base because DialogSceneViewMediator, in between,
// declares no Describe of its own. What both result dialogs share is injected here; the two
// derived mediators add an Init for their own view and signal.
void RoundEndDialogMediator::Describe(Core::TypeTable<RoundEndDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RoundEndDialogMediator::InjectShared);
}

// The dependencies taken as pointers may be missing and are tested before each use, whereas those
// taken as references must exist.
void RoundEndDialogMediator::InjectShared(ConfigModel* config, PlayerModel& player, GameModel& game,
                                          ProgressionModel& progression, UpdateTokenBalanceSignal& update,
                                          VbSendAnalytics& send, CommonGameObjectRefs* refs,
                                          IContainerManager& container, DialogManager* manager,
                                          ScreenTransition* transition, VBAudioController* audio,
                                          meta::INodeProgressionModel* nodes,
                                          meta::IMetaGameModel* metaGame) {
  nodeProgressionModel = nodes;
  metaGameModel = metaGame;
  configModel = config;
  playerModel = &player;
  gameModel = &game;
  progressionModel = &progression;
  updateTokenBalanceSignal = &update;
  vbSendAnalytics = &send;
  commonGameObjectRefs = refs;
  containerManager = &container;
  dialogManager = manager;
  screenTransition = transition;
  audioController = audio;
}

void RoundEndDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  RoundEndDialogView& dialog = EndDialog();
  dialog.InitView();
  if (dialog.payoutsView) dialog.payoutsView->Init();
  if (dialog.freeRoundCompleteView) dialog.freeRoundCompleteView->Init();
  // The view gets a copy for choosing its tips, taken once at set-up. CanAutoOpenMetaGame reads
  // the progression model afresh when the player continues.
  dialog.isMetaGameActive = progressionModel->isMetaGameActive;
  if (Engine::Button* button = dialog.ContinueButton())
    button->onClick.Add(this, &RoundEndDialogMediator::OnClickContinue);
  // The token view is looked up whichever toolbar is in use, because its balance label also shows
  // the winnings counting up.
  if (commonGameObjectRefs != nullptr) {
    if (Engine::Node* hud = commonGameObjectRefs->GetHUDTokenView(ConfigModel::DeviceType()))
      tokenView = hud->Get<HUDTokenView>();
  }
}

void RoundEndDialogMediator::Cleanup() {
  if (Engine::Button* button = EndDialog().ContinueButton()) button->onClick.RemoveAll(this);
  DialogSceneViewMediator::Cleanup();
}

// The base call comes first because it runs the view's OnLoad, which takes the record that Outcome
// returns. A winner gets the coin flight now and the free-round popup once the coins land; anyone
// else gets the popup at once.
void RoundEndDialogMediator::OnLoad() {
  DialogSceneViewMediator::OnLoad();
  RoundEndDialogView& dialog = EndDialog();
  const GameOverDialogVO* outcome = dialog.Outcome();
  if (outcome == nullptr) return;
  if (dialog.payoutsView) {
    // A bad payout entry is logged and goes no further, so the coin flight below still runs and
    // the winnings still reach the balance.
    try {
      dialog.payoutsView->UpdatePayoutResult(outcome->BingoPayouts);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException("[RoundEndDialogMediator]: OnLoad: Error", error));
    }
  }
  if (outcome->IsWinner) {
    winnings = outcome->CoinBalance;
    FlyCoins();
  } else {
    ShowFreeGameCompletePopup();
  }
}

// The end of the free round is handled even when the dialog has no popup to show, because
// OnFreeRoundEnded also changes the player's state and not just the screen.
void RoundEndDialogMediator::ShowFreeGameCompletePopup() {
  if (playerModel->IsFreeRoundSession()) {
    if (EndDialog().freeRoundCompleteView) EndDialog().freeRoundCompleteView->ShowFreeRoundPopup();
    OnFreeRoundEnded();
  }
}

// Finds where the coins land, in order of preference: a spot worked out for the new toolbar, the
// token view's own marker, then the origin. A missing config counts as the new toolbar.
Engine::Vec2 RoundEndDialogMediator::CoinTarget() const {
  const bool newToolbar = configModel == nullptr || configModel->IsNewToolbarActive;
  Engine::Node* root = commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetRoot() : nullptr;
  if (newToolbar && root != nullptr) {
    const Engine::Vec2 size = root->Size();
    // The offset is measured from the root's centre, at 12% of its width and 97% of its height. A
    // root of 1000 by 600 gives x = 120 - 500 = -380 and y = 582 - 300 = 282, which the dialog's
    // parent then turns into a world position.
    const Engine::Vec3 offset(0.12f * size.x - 0.5f * size.x, 0.97f * size.y - 0.5f * size.y, 0);
    const Engine::Node* parent = EndDialog().GetNode().Parent();
    const Engine::Vec3 at = parent != nullptr ? parent->LocalToWorld(offset) : offset;
    return {at.x, at.y};
  }
  if (tokenView && tokenView->coinFlyTo) {
    const Engine::Vec3 at = tokenView->coinFlyTo->Position();
    return {at.x, at.y};
  }
  return {0, 0};
}

// The won coins fly into the balance while the winnings count up; then the continue button shows.
void RoundEndDialogMediator::FlyCoins() {
  RoundEndDialogView& dialog = EndDialog();
  // The runner counts in unsigned numbers, so a negative balance is raised to 0 first; converted
  // as it is, it would wrap round to a huge value.
  const auto start = static_cast<std::uint64_t>(std::max<std::int64_t>(0, playerModel->tokenBalance));
  // The amount is captured by value, so the balance takes this round's win even if the winnings
  // field changes before the coins land.
  CoinAnimCallback landed(this, [this, amount = winnings] { OnCoinsLanded(amount); });
  // The runner calls back only when it has coins to fly.
  if (!dialog.coinObj) {
    // Without a coin object the same callback runs after one second, so the continue button and
    // the balance update do not depend on the animation.
    Engine::Tweens::Delay(dialog, 1.0f, landed);
    return;
  }
  // The label counts from the old balance to the new one: a balance of 500 and winnings of 120 run
  // from 500 to 620. With no token view there is no label to count in, and null is passed.
  CoinAnimator::CoinCountRunnerWithFlyAnim(start, start + static_cast<std::uint64_t>(winnings),
                                           tokenView ? tokenView->balanceLabel.Get() : nullptr,
                                           dialog.coinObj.Get(), dialog.coinAnimStartMarker.Get(),
                                           CoinTarget(), landed, 1.0f, 0.25f);
}

// A dialog gone by then shows nothing more, but the balance still takes the winnings.
void RoundEndDialogMediator::OnCoinsLanded(std::int64_t amount) {
  if (view) {
    ShowFreeGameCompletePopup();
    EndDialog().ShowContinueButton(true);
  }
  updateTokenBalanceSignal->Dispatch(amount, true);
}

// Leaves the choice to the derived mediator. The one for the menu reports the click to the host
// and then goes through the share step.
void RoundEndDialogMediator::OnClickContinue() {
  OnContinueClicked();
}

// With the share toggle on, the host's share dialogue comes first.
void RoundEndDialogMediator::TryToShareAndContinue() {
  const Core::Ref<Engine::Toggle>& share = EndDialog().BtnShare;
  // The toggle has to be visible as well as on, because a toggle hidden off WebGL or after a round
  // without winnings may still hold its on state.
  if (share && share->GetNode().ActiveInHierarchy() && share->IsOn()) {
    StartCoroutine(containerManager->WaitOnDialogue(
        WaitDialogueType::SHARE, WaitForDialogueCallback(this, [this] { ContinueWithGame(); })));
    // The callback continues the game after the host's dialogue, so leaving here keeps the game
    // from continuing twice.
    return;
  }
  ContinueWithGame();
}

// The dialog is closed before AfterContinue opens what comes next. The meta-game question is
// settled before that call too, and asking it clears the first-time flag, so AfterContinue already
// sees a player who is no longer new.
void RoundEndDialogMediator::ContinueWithGame() {
  if (audioController != nullptr) audioController->PlaySound("Click");
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenMainGame, {false, Utility::TimeStamp()}});
  AfterContinue(CanAutoOpenMetaGame());
}

// A first-time player's first continue never opens the meta game; the player is then no longer new.
bool RoundEndDialogMediator::CanAutoOpenMetaGame() {
  // Either reason is enough to open the meta game, and the two tests after it can just take that
  // away. A first-time player who is also new to the meta game gets false now, and true at the
  // next continue if nothing else has changed and the meta game is active and not complete.
  bool open = playerModel->IsUserNewToMetagame() ||
              (nodeProgressionModel != nullptr && nodeProgressionModel->CanAutoOpenMetagame());
  if (!progressionModel->isMetaGameActive || playerModel->IsFirstTimeUser) open = false;
  if (metaGameModel != nullptr && metaGameModel->isMetaGameComplete()) open = false;
  // This must stay below the test that reads the flag, or the first continue would no longer be
  // held back. Calling this method therefore changes the player model, so one call per continue is
  // the rule.
  playerModel->IsFirstTimeUser = false;
  return open;
}

// Sends one of two events with the same balances and game details: a screen event that names the
// screen being opened, or a button event that names the button pressed.
void RoundEndDialogMediator::SendHostAnalytics(bool screen, const std::string& uiElement) {
  const std::int64_t tokens = containerManager->GetTokenBalance();
  const std::int64_t credits = containerManager->GetCreditBalance();
  if (screen) {
    containerManager->SendAnalyticSignal(
        ScreenAnalyticSignal(tokens, credits, gameModel->tlcName, gameModel->metagameType,
                             gameModel->VBSessionID, uiElement, VBHostAnalyticConstants::TRIGGER_CONTINUE));
  } else {
    containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
        tokens, credits, gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID, uiElement,
        VBHostAnalyticConstants::FROM_WHERE_IN_GAME));
  }
}

void GameOverOnMenuDialogMediator::Describe(Core::TypeTable<GameOverOnMenuDialogMediator>& type) {
  type.Base<RoundEndDialogMediator>().Inject(&GameOverOnMenuDialogMediator::Init);
}

void GameOverOnMenuDialogMediator::Init(GameOverOnMenuDialogView& view, ResetDefaultBetAmount& reset) {
  dialog = &view;
  resetDefaultBetAmount = &reset;
}

void GameOverOnMenuDialogMediator::OnContinueClicked() {
  SendHostAnalytics(false, VBHostAnalyticConstants::UI_ELEMENT_VALUE_CONTINUE);
  TryToShareAndContinue();
}

void GameOverOnMenuDialogMediator::AfterContinue(bool openMetaGame) {
  // The screen event is sent before the transition is tested, so the host hears of the choice even
  // when there is no transition to carry it out.
  SendHostAnalytics(true, openMetaGame ? VBHostAnalyticConstants::UI_ELEMENT_VALUE_META_GAME_LOBBY
                                       : VBHostAnalyticConstants::UI_ELEMENT_VALUE_WAGER_SCREEN);
  if (screenTransition == nullptr) return;
  if (openMetaGame) {
    // False and 3 are the same pair that the end panel's menu button sends, so this reads as
    // leaving for the menu, not as playing on.
    screenTransition->DoAutoOpenMetagame(
        std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), false, 1.0f, 3));
  } else {
    screenTransition->ShowWagerScreen();
  }
}

// The free round is spent: the bet panel goes back to its default bet.
void GameOverOnMenuDialogMediator::OnFreeRoundEnded() {
  playerModel->IsFreeRoundEnabled = false;
  resetDefaultBetAmount->Dispatch();
}

void PlayAgainDialogMediator::Describe(Core::TypeTable<PlayAgainDialogMediator>& type) {
  type.Base<RoundEndDialogMediator>().Inject(&PlayAgainDialogMediator::Init);
}

void PlayAgainDialogMediator::Init(PlayAgainDialogView& view, OnClickPlayBingo& play) {
  dialog = &view;
  onClickPlayBingo = &play;
}

void PlayAgainDialogMediator::OnInit() {
  RoundEndDialogMediator::OnInit();
  if (dialog->boostsView) {
    dialog->boostsView->Init();
    dialog->boostsView->SetUIObjectId(UIConstants::MAIN_GAME_RESULTS_BOOSTS_PANEL);
  }
  if (dialog->creditsView) dialog->creditsView->Init();
}

// The boosts are refreshed from the model before the shared loading starts. The game state is set
// last, and also when the shared part returns early for want of an outcome.
void PlayAgainDialogMediator::OnLoad() {
  if (dialog->boostsView) dialog->boostsView->UpdateStateFromModel();
  RoundEndDialogMediator::OnLoad();
  gameModel->gameState = ENUM_GAME_STATE::PLAY_AGAIN_DIALOG;
}

// Without the meta game this goes straight to another round, with no wager screen between. True
// and 2 match what the end panel's continue button sends.
void PlayAgainDialogMediator::AfterContinue(bool openMetaGame) {
  if (openMetaGame) {
    playerModel->IsFirstTimeUser = false;
    if (screenTransition != nullptr)
      screenTransition->DoAutoOpenMetagame(
          std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), true, 1.0f, 2));
    return;
  }
  onClickPlayBingo->Dispatch();
}

void BigWinDialogView::Describe(Core::TypeTable<BigWinDialogView>& type) {
  using Self = BigWinDialogView;
  type.Base<DialogSceneView>()
      .Field("BtnShare", &Self::BtnShare)
      .Field("BtnClose", &Self::BtnClose)
      .Field("_Description", &Self::_Description);
}

bool BigWinDialogView::InitView() {
  DialogSceneView::InitView();
  resetPosition = GetNode().Position();
  return true;
}

// A record of another type casts to null and leaves the label alone. An empty text does the same,
// so the description keeps the wording it already has.
void BigWinDialogView::OnLoad() {
  dialogVO = std::dynamic_pointer_cast<BigWinDialogVO>(vo());
  if (dialogVO != nullptr && !dialogVO->_BigWinText.empty())
    SetDialogLabel(_Description, dialogVO->_BigWinText);
}

void BigWinDialogView::OnUnload() {
  DialogSceneView::OnUnload();
  GetNode().SetPosition(resetPosition);
}

void BigWinDialogMediator::Describe(Core::TypeTable<BigWinDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&BigWinDialogMediator::Init);
}

void BigWinDialogMediator::Init(BigWinDialogView& view, IContainerManager& container,
                                DialogManager* manager) {
  dialog = &view;
  containerManager = &container;
  dialogManager = manager;
}

void BigWinDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  dialog->InitView();
  if (dialog->BtnShare) dialog->BtnShare->onClick.Add(this, &BigWinDialogMediator::OnClickShare);
  if (dialog->BtnClose) dialog->BtnClose->onClick.Add(this, &BigWinDialogMediator::OnClickClose);
}

// Removes just this mediator's listeners from the two buttons, so anything else that hears them is
// left in place.
void BigWinDialogMediator::Cleanup() {
  if (dialog != nullptr && dialog->BtnShare) dialog->BtnShare->onClick.RemoveAll(this);
  if (dialog != nullptr && dialog->BtnClose) dialog->BtnClose->onClick.RemoveAll(this);
  DialogSceneViewMediator::Cleanup();
}

// The dialog stays up while the host's share dialogue is open, and OnShareDone takes over when the
// wait is finished.
void BigWinDialogMediator::OnClickShare() {
  StartCoroutine(containerManager->WaitOnDialogue(WaitDialogueType::SHARE,
                                                  WaitForDialogueCallback(this, [this] { OnShareDone(); })));
}

void BigWinDialogMediator::OnClickClose() {
  // Closes whichever dialog is on screen. The manager shows one at a time and blocks touches
  // behind it, so while this button can be pressed that is the big-win dialog.
  if (dialogManager != nullptr) dialogManager->RemoveDialog(dialogManager->CurrentDialog());
}

namespace {

// Whether the big-win dialog has shown since the wager screen last did; one for each running game.
struct BigWinShareState {
  bool done = false;
};

// Returns a reference into the current runtime's storage, so the writes in Execute last beyond the
// command that made them.
BigWinShareState& BigWinShare() {
  return Core::Runtime::Current().Local<BigWinShareState>();
}

}  // namespace

void BigWinShareCommand::Describe(Core::TypeTable<BigWinShareCommand>& type) {
  type.Base<VBCommand>().Inject(&BigWinShareCommand::Init);
}

void BigWinShareCommand::Init(ShowDialogSignal& show, ShowWagerScreen& wager, GameObjectRefs* newRefs) {
  showDialogSignal = &show;
  showWagerScreen = &wager;
  refs = newRefs;
}

bool BigWinShareCommand::doneBigWinShare() {
  return BigWinShare().done;
}

// Shows the big-win dialog once between two showings of the wager screen: a first big win opens
// it, a second one returns at once, and the next wager screen clears the flag for a later win.
void BigWinShareCommand::Execute() {
  if (BigWinShare().done) return;
  IDialog* dialog = DialogOf(refs != nullptr ? refs->GetBigWinSharePopup() : nullptr);
  // The flag is still false at this point, so a later big win tries again once the dialog can be
  // found.
  if (dialog == nullptr) {
    VBLog::LeaveBreadcrumb("[BigWinShareCommand]: no big-win dialog");
    return;
  }
  BigWinShare().done = true;
  // The signal stands as the owner of its own listener and the lambda captures nothing, so the
  // reset does not depend on this command still being alive. The test at the top keeps a second
  // reset from being added while one is waiting.
  showWagerScreen->AddOnce(showWagerScreen, [] { BigWinShare().done = false; });
  showDialogSignal->Dispatch(std::make_shared<BigWinDialogVO>("", BIG_WIN_TEXT), dialog);
}

}  // namespace com::qorgames::videobingo
