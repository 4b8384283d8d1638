#include "games/video_bingo/screens/dialogs.h"

#include <fmt/core.h>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {
namespace {

constexpr std::int32_t GAME_END_SECONDS = 60;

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

bool GameEndPanelView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_GAME_END_PANEL);
  return true;
}

void GameEndPanelView::OnToggle(bool value) {
  if (continueButton) continueButton->SetInteractable(value && !isFirstTimeUser);
  if (menuButton) menuButton->SetInteractable(value);
}

void GameEndPanelView::Show(bool show) {
  if (panel) panel->SetActive(show);
}

std::string GameEndPanelView::CountdownText(std::int32_t seconds) {
  return fmt::format("{0}{1} Secs", seconds < 10 ? "Game Ends in 00:0" : "Game Ends in 00:", seconds);
}

void GameEndPanelView::UpdateCountdownText(std::int32_t seconds) {
  SetDialogLabel(countdownLabel, CountdownText(seconds));
}

void GameEndPanelMediator::Describe(Core::TypeTable<GameEndPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&GameEndPanelMediator::Init);
}

void GameEndPanelMediator::Init(GameEndPanelView& view, GameModel& game, PlayerModel& player,
                                OutOfBallsSignal& out, PlayGameOverAnimSignal& overAnim,
                                videobingo::ToggleGameEndPanel& togglePanel,
                                videobingo::ToggleGameEndTimer& toggleTimer, ApplyGuaranteedDaub& guaranteed,
                                IContainerManager& manager, VBAudioController* audio) {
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
  panel->Show(false);
}

void GameEndPanelMediator::Cleanup() {
  try {
    using Self = GameEndPanelMediator;
    if (outOfBalls) outOfBalls->RemoveListener(this, &Self::OnOutOfBalls);
    if (toggleGameEndPanel) toggleGameEndPanel->RemoveListener(this, &Self::ToggleGamePanel);
    if (toggleGameEndTimer) toggleGameEndTimer->RemoveListener(this, &Self::ToggleGameEndTimer);
    if (applyGuaranteedDaub) applyGuaranteedDaub->RemoveListener(this, &Self::OnApplyGuaranteedDaub);
    timer.Cancel();
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[GameEndPanelMediator]: Cleanup: Error", error));
  }
}

void GameEndPanelMediator::OnOutOfBalls() {
  panel->isFirstTimeUser = playerModel->IsFirstTimeUser;
  panel->Show(true);
  panel->OnToggle(true);
  pauseTimer = false;
  timer.Cancel();
  timer = StartCoroutine(UpdateTimer());
}

Core::Routine GameEndPanelMediator::UpdateTimer() {
  while (true) {
    if (gameModel->gameEndRemainingTime <= 0) {
      pauseTimer = true;
      StopTimer();
      OnGameEnd();
      co_return;
    }
    if (!pauseTimer) {
      --gameModel->gameEndRemainingTime;
      panel->UpdateCountdownText(gameModel->gameEndRemainingTime);
    }
    if (gameModel->gameEndRemainingTime >= 1) co_await Core::Seconds(1);
  }
}

void GameEndPanelMediator::StopTimer() {
  gameModel->gameEndRemainingTime = GAME_END_SECONDS;
  timer.Cancel();
}

void GameEndPanelMediator::OnGameEnd() {
  panel->Show(false);
  playGameOverAnim->Dispatch(std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), false, 2.0f, 1));
}

void GameEndPanelMediator::OnClickContinue() {
  StopTimer();
  Leave(true, 2, "playAgain");
}

void GameEndPanelMediator::OnClickMenu() {
  StopTimer();
  Leave(false, 3, "menu");
}

void GameEndPanelMediator::Leave(bool isContinue, std::int32_t type, const std::string& element) {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, element, "ingame"));
  if (audioController != nullptr) audioController->PlaySound("Click");
  panel->Show(false);
  playGameOverAnim->Dispatch(
      std::make_shared<GameOverDataVO>(ConfigModel::isPhone(), isContinue, 2.0f, type));
}

void GameEndPanelMediator::ToggleGamePanel(bool show) {
  panel->Show(show);
  if (show) {
    pauseTimer = false;
  } else {
    StopTimer();
  }
}

void GameEndPanelMediator::ToggleGameEndTimer(bool canContinue) {
  if (canContinue) {
    pauseTimer = false;
  } else {
    StopTimer();
  }
}

void GameEndPanelMediator::OnApplyGuaranteedDaub(ENUM_DAUB_TYPE type) {
  if (type == ENUM_DAUB_TYPE::EXTRADAUBS_BOOST) pauseTimer = false;
}

void SceneDialogView::Describe(Core::TypeTable<SceneDialogView>& type) {
  type.Base<VBSceneView>().Field("restPlace", &SceneDialogView::restPlace);
}

bool SceneDialogView::InitView() {
  VBSceneView::InitView();
  if (firstParent == nullptr) {
    firstParent = GetNode().Parent();
    firstPosition = GetNode().LocalPosition();
  }
  return true;
}

// Back to its first parent and place; a dialog without an authored rest place is also switched off, so
// that a closed one is never left drawn.
void SceneDialogView::OnUnload() {
  GetNode().SetLocalPosition(firstPosition);
  if (!restPlace) GetNode().SetActive(false);
}

void RoundEndDialogView::Describe(Core::TypeTable<RoundEndDialogView>& type) {
  using Self = RoundEndDialogView;
  type.Base<SceneDialogView>()
      .Field("headerLabel", &Self::headerLabel)
      .Field("coinsLabel", &Self::coinsLabel)
      .Field("tipLabel", &Self::tipLabel)
      .Field("continueButton", &Self::continueButton)
      .Field("_BasicTips", &Self::_BasicTips);
}

void RoundEndDialogView::Load(bool newIsContinue, const std::string& header, const std::string& info,
                              std::int64_t newCoinBalance, bool newIsWinner) {
  isContinue = newIsContinue;
  isWinner = newIsWinner;
  coinBalance = newCoinBalance;
  SetDialogLabel(headerLabel, header);
  SetDialogLabel(coinsLabel, info);
  ShowContinueButton(false);
  SceneDialogView::OnLoad();
}

void RoundEndDialogView::ShowContinueButton(bool show) {
  if (isWinner && continueButton) continueButton->GetNode().SetActive(show);
}

std::string RoundEndDialogView::SetRandomTipText(Core::Random& random) const {
  if (_BasicTips.empty()) return "";
  return _BasicTips[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(_BasicTips.size())))];
}

void RoundEndDialogMediator::Describe(Core::TypeTable<RoundEndDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RoundEndDialogMediator::Init);
}

void RoundEndDialogMediator::OnInit() {
  VBSceneMediator::OnInit();
  dialog->InitView();
}

void DialogManager::Describe(Core::TypeTable<DialogManager>& type) {
  type.Base<Engine::Component>()
      .Field("playAgainDialog", &DialogManager::playAgainDialog)
      .Field("gameOverOnMenuDialog", &DialogManager::gameOverOnMenuDialog)
      .Inject(&DialogManager::Inject);
}

void DialogManager::Inject(GameModel* game, PlayerModel* player, OnClickPlayBingo* play,
                           UpdateTokenBalanceSignal* update, ScreenTransition* transition,
                           VBAudioController* audio) {
  gameModel = game;
  playerModel = player;
  onClickPlayBingo = play;
  updateTokenBalance = update;
  screenTransition = transition;
  audioController = audio;
}

void DialogManager::AddDialog(SceneDialogView& dialog) {
  queue.push_back(&dialog);
  if (queue.size() == 1) dialog.OnLoad();
}

void DialogManager::RemoveCurrent() {
  if (queue.empty()) return;
  SceneDialogView* current = queue.front();
  queue.pop_front();
  current->OnUnload();
  if (!queue.empty()) queue.front()->OnLoad();
}

void DialogManager::ShowRoundEnd(bool isContinue, const std::string& header, const std::string& info,
                                 std::int64_t coinBalance, bool isWinner, bool, const BingoPayouts&) {
  RoundEndDialogView* dialog = (isContinue ? playAgainDialog : gameOverOnMenuDialog).Get();
  if (dialog == nullptr) dialog = (isContinue ? gameOverOnMenuDialog : playAgainDialog).Get();
  if (dialog == nullptr) {
    VBLog::LogHandledException(LogException("[DialogManager]: no end-of-round dialog to show"));
    if (screenTransition != nullptr) screenTransition->ShowWagerScreen();
    return;
  }
  dialog->Init();
  dialog->InitView();
  if (dialog->continueButton) {
    dialog->continueButton->onClick.RemoveAll(this);
    dialog->continueButton->onClick.Add(this, [this, dialog] { OnContinue(dialog); });
  }
  dialog->Load(isContinue, header, info, coinBalance, isWinner);
  if (dialog->tipLabel) dialog->tipLabel->text = dialog->SetRandomTipText(random);
  queue.push_front(dialog);
  if (isContinue && gameModel != nullptr) gameModel->gameState = ENUM_GAME_STATE::PLAY_AGAIN_DIALOG;
  if (isWinner) StartRoutine(CountCoins(dialog));
}

// The winnings count up on the dialog, reach the balance, and then the continue button shows.
Core::Routine DialogManager::CountCoins(RoundEndDialogView* dialog) {
  const std::int64_t winnings = dialog->coinBalance;
  for (float t = 0; t < 1;) {
    co_await Core::NextFrame();
    t += Core::Runtime::Current().Time().delta;
    SetDialogLabel(
        dialog->coinsLabel,
        Utility::FormatNumber(static_cast<std::uint64_t>(std::min(1.0f, t) * static_cast<float>(winnings))));
  }
  SetDialogLabel(dialog->coinsLabel, Utility::FormatNumber(static_cast<std::uint64_t>(winnings)));
  dialog->ShowContinueButton(true);
  if (updateTokenBalance != nullptr) updateTokenBalance->Dispatch(winnings, true);
}

void DialogManager::OnContinue(RoundEndDialogView* dialog) {
  if (audioController != nullptr) audioController->PlaySound("Click");
  if (Current() == dialog) RemoveCurrent();
  if (playerModel != nullptr) playerModel->IsFirstTimeUser = false;
  if (dialog->isContinue) {
    if (onClickPlayBingo != nullptr) onClickPlayBingo->Dispatch();
  } else if (screenTransition != nullptr) {
    screenTransition->ShowWagerScreen();
  }
}

}  // namespace com::qorgames::videobingo
