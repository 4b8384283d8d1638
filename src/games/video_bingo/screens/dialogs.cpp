#include "games/video_bingo/screens/dialogs.h"

#include <fmt/core.h>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/free_round.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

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
  panel->Show(false);
  if (configModel != nullptr && !configModel->IsNewToolbarActive && commonGameObjectRefs != nullptr) {
    if (Engine::Node* node = commonGameObjectRefs->GetHUDTokenView(ConfigModel::DeviceType()))
      _tokenView = node->Get<HUDTokenView>();
  }
}

void GameEndPanelMediator::OnResumeView() {
  pauseTimer = false;
  if (panel->panel && panel->panel->ActiveSelf() && !ConfigModel::isPhone()) EnableTokenPanel(false);
}

void GameEndPanelMediator::EnableTokenPanel(bool show) {
  if (configModel == nullptr || configModel->IsNewToolbarActive) return;
  if (_tokenView) _tokenView->ShowTokenBalancePanel(show);
}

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
  panel->isFirstTimeUser = playerModel->IsFirstTimeUser;
  panel->Show(true);
  panel->OnToggle(true);
  pauseTimer = false;
  timer.Cancel();
  timer = CoroutineManager::StartCoroutine(COUNTDOWN_GROUP, UpdateTimer());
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
  CoroutineManager::StopAllCoroutines(COUNTDOWN_GROUP);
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
    if (!ConfigModel::isPhone()) EnableTokenPanel(true);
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
  if (firstParent != nullptr && GetNode().Parent() != firstParent) GetNode().SetParent(firstParent);
  GetNode().SetLocalPosition(firstPosition);
  if (!restPlace) GetNode().SetActive(false);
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

void PayoutsPanelView::UpdatePayoutResult(const BingoPayouts& bingoPayouts) {
  for (const auto& [key, payout] : bingoPayouts) {
    const std::optional<ENUM_PAYOUT_BINGO_TYPE> kind = Core::ParseEnum<ENUM_PAYOUT_BINGO_TYPE>(key);
    if (!kind) throw std::invalid_argument("[PayoutsPanelView]: no bingo kind " + key);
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

void RoundEndDialogView::Describe(Core::TypeTable<RoundEndDialogView>& type) {
  using Self = RoundEndDialogView;
  type.Base<SceneDialogView>()
      .Field("headerLabel", &Self::headerLabel)
      .Field("coinsLabel", &Self::coinsLabel)
      .Field("tipLabel", &Self::tipLabel)
      .Field("continueButton", &Self::continueButton)
      .Field("payoutsPanel", &Self::payoutsPanel)
      .Field("freeRoundEnd", &Self::freeRoundEnd)
      .Field("BtnShare", &Self::BtnShare)
      .Field("coinObj", &Self::coinObj)
      .Field("coinAnimStartMarker", &Self::coinAnimStartMarker)
      .Field("_BasicTips", &Self::_BasicTips);
}

void RoundEndDialogView::Fill(bool newIsContinue, const std::string& header, const std::string& info,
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

void BigWinDialogView::Describe(Core::TypeTable<BigWinDialogView>& type) {
  using Self = BigWinDialogView;
  type.Base<SceneDialogView>()
      .Field("BtnShare", &Self::BtnShare)
      .Field("BtnClose", &Self::BtnClose)
      .Field("_Description", &Self::_Description);
}

bool BigWinDialogView::InitView() {
  SceneDialogView::InitView();
  resetPosition = GetNode().Position();
  return true;
}

void BigWinDialogView::OnLoad() {
  SceneDialogView::OnLoad();
  dialogVO = std::dynamic_pointer_cast<BigWinDialogVO>(vo);
  if (dialogVO != nullptr && !dialogVO->_BigWinText.empty())
    SetDialogLabel(_Description, dialogVO->_BigWinText);
}

void BigWinDialogView::OnUnload() {
  SceneDialogView::OnUnload();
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
  VBSceneMediator::OnInit();
  dialog->InitView();
  if (dialog->BtnShare) dialog->BtnShare->onClick.Add(this, &BigWinDialogMediator::OnClickShare);
  if (dialog->BtnClose) dialog->BtnClose->onClick.Add(this, &BigWinDialogMediator::OnClickClose);
}

void BigWinDialogMediator::Cleanup() {
  if (dialog != nullptr && dialog->BtnShare) dialog->BtnShare->onClick.RemoveAll(this);
  if (dialog != nullptr && dialog->BtnClose) dialog->BtnClose->onClick.RemoveAll(this);
  VBSceneMediator::Cleanup();
}

void BigWinDialogMediator::OnClickShare() {
  StartCoroutine(containerManager->WaitOnDialogue(WaitDialogueType::SHARE,
                                                  WaitForDialogueCallback(this, [this] { OnClickClose(); })));
}

void BigWinDialogMediator::OnClickClose() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void DialogManager::Describe(Core::TypeTable<DialogManager>& type) {
  using Self = DialogManager;
  type.Base<Engine::Component>()
      .Field("playAgainDialog", &Self::playAgainDialog)
      .Field("gameOverOnMenuDialog", &Self::gameOverOnMenuDialog)
      .Field("top", &Self::top)
      .Field("bottom", &Self::bottom)
      .Field("left", &Self::left)
      .Field("right", &Self::right)
      .Field("fullscreen", &Self::fullscreen)
      .Field("helpScreen", &Self::helpScreen)
      .Inject(&Self::Inject);
}

void DialogManager::Inject(GameModel* game, PlayerModel* player, OnClickPlayBingo* play,
                           UpdateTokenBalanceSignal* update, ScreenTransition* transition,
                           VBAudioController* audio, PauseGameSignal* pause, ResumeGameSignal* resume,
                           CommonGameObjectRefs* refs, ConfigModel* config, IContainerManager* container) {
  configModel = config;
  containerManager = container;
  gameModel = game;
  playerModel = player;
  onClickPlayBingo = play;
  updateTokenBalance = update;
  screenTransition = transition;
  audioController = audio;
  pauseGameSignal = pause;
  resumeGameSignal = resume;
  commonGameObjectRefs = refs;
  ResetBlocker();
}

std::int32_t DialogManager::GetIndex(const SceneDialogView& dialog) const {
  for (std::size_t i = 0; i < _dialogArray.size(); ++i) {
    if (_dialogArray[i] == &dialog) return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool DialogManager::AddDialog(SceneDialogView& dialog) {
  // The one on screen stays there.
  if (&dialog == current) {
    VBLog::LeaveBreadcrumb("[DialogManager]: the dialog is on screen already");
    return false;
  }
  if (GetIndex(dialog) != -1) {
    const LogException error(
        "[DialogManager]: Dialog already added / not removed from list last time when it is open!!!");
    VBLog::LogHandledException(error);
    throw error;
  }
  // Before the first that waits with a lower priority; equal priorities keep their order.
  auto at = std::find_if(_dialogArray.begin(), _dialogArray.end(), [&](const SceneDialogView* waiting) {
    return static_cast<std::int32_t>(waiting->priority()) < static_cast<std::int32_t>(dialog.priority());
  });
  _dialogArray.insert(at, &dialog);
  dialog.GetNode().SetActive(false);
  ShowNext();
  return true;
}

void DialogManager::ShowNext() {
  if (current != nullptr) return;
  if (_enabled) {
    PopQueue();
  } else if (resumeGameSignal != nullptr) {
    resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  }
}

void DialogManager::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (enabled) ShowNext();
}

void DialogManager::PopQueue() {
  if (_dialogArray.empty()) {
    if (resumeGameSignal != nullptr) resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
    return;
  }
  if (pauseGameSignal != nullptr) pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  ShowFullScreenBlocker();
  current = _dialogArray.front();
  _dialogArray.pop_front();
  Engine::Node& node = current->GetNode();
  node.SetActive(true);
  current->Load();
  node.SetParent(&GetNode());
  node.SetLocalPosition(Engine::Vec3(0));
  node.SetLocalScale(1);
  // Drawn above the blocker.
  node.MoveToFront();
  current->Show();
}

bool DialogManager::RemoveDialog(SceneDialogView* dialog) {
  if (dialog == nullptr || dialog != current) return false;
  dialog->Hide();
  dialog->Unload();
  ResetBlocker();
  current = nullptr;
  ShowNext();
  return true;
}

void DialogManager::ResetBlocker() {
  for (const Core::Ref<Engine::Node>* blocker : {&top, &bottom, &left, &right, &fullscreen}) {
    if (*blocker) (*blocker)->SetActive(false);
  }
}

void DialogManager::ShowFullScreenBlocker() {
  ResetBlocker();
  if (fullscreen) fullscreen->SetActive(true);
}

void DialogManager::UpdateBlocker(float cx, float cy, float w, float h) {
  ResetBlocker();
  Engine::Vec2 screen(1280, 720);
  if (commonGameObjectRefs != nullptr && commonGameObjectRefs->GetRoot() != nullptr)
    screen = commonGameObjectRefs->GetRoot()->Size();
  const float W = screen.x;
  const float H = screen.y;
  const float t = cy + h / 2;
  const float b = cy - h / 2;
  const float l = cx - w / 2;
  const float r = cx + w / 2;
  const auto place = [](const Core::Ref<Engine::Node>& blocker, Engine::Vec3 at, Engine::Vec2 size) {
    if (!blocker) return;
    blocker->SetActive(true);
    blocker->SetLocalPosition(at);
    blocker->SetSize(glm::max(size, Engine::Vec2(0)));
  };
  place(top, {0, (t + H / 2) / 2, 1}, {W, H / 2 - t});
  place(bottom, {0, (b - H / 2) / 2, 1}, {W, b + H / 2});
  place(left, {(l - W / 2) / 2, cy, 1}, {l + W / 2, h});
  place(right, {(r + W / 2) / 2, cy, 1}, {W / 2 - r, h});
}

void DialogManager::OnDestroy() {
  try {
    _dialogArray.clear();
    current = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DialogManager]: Cleanup: Error", error));
  }
}

void DialogManager::ShowRoundEnd(bool isContinue, const std::string& header, const std::string& info,
                                 std::int64_t coinBalance, bool isWinner, bool, const BingoPayouts& payouts) {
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
  dialog->Fill(isContinue, header, info, coinBalance, isWinner);
  if (dialog->payoutsPanel) {
    dialog->payoutsPanel->Init();
    try {
      dialog->payoutsPanel->UpdatePayoutResult(payouts);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException("[DialogManager]: ShowRoundEnd: Error", error));
    }
  }
  if (dialog->tipLabel) dialog->tipLabel->text = dialog->SetRandomTipText(random);
  if (dialog->freeRoundEnd) dialog->freeRoundEnd->Init();
  if (dialog->BtnShare)
    dialog->BtnShare->GetNode().SetActive(CurrentDeviceType() == ENUM_DEVICE_TYPE::WEBGL && coinBalance > 0);
  if (GetIndex(*dialog) == -1 && current != dialog) AddDialog(*dialog);
  if (isContinue && gameModel != nullptr) gameModel->gameState = ENUM_GAME_STATE::PLAY_AGAIN_DIALOG;
  if (isWinner) {
    FlyCoins(dialog);
  } else {
    ShowFreeGameCompletePopup(dialog);
  }
}

void DialogManager::ShowFreeGameCompletePopup(RoundEndDialogView* dialog) {
  if (dialog->freeRoundEnd && playerModel != nullptr && playerModel->IsFreeRoundSession()) {
    if (auto* popup = dynamic_cast<FreeRoundEndFTUEView*>(dialog->freeRoundEnd.Get()))
      popup->ShowFreeRoundPopup();
  }
}

Engine::Vec2 DialogManager::CoinTarget(const RoundEndDialogView& dialog) const {
  const bool newToolbar = configModel == nullptr || configModel->IsNewToolbarActive;
  Engine::Node* root = commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetRoot() : nullptr;
  if (newToolbar && root != nullptr) {
    const Engine::Vec2 size = root->Size();
    const Engine::Vec3 offset(0.12f * size.x - 0.5f * size.x, 0.97f * size.y - 0.5f * size.y, 0);
    const Engine::Node* parent = dialog.GetNode().Parent();
    const Engine::Vec3 at = parent != nullptr ? parent->LocalToWorld(offset) : offset;
    return {at.x, at.y};
  }
  if (commonGameObjectRefs != nullptr) {
    if (Engine::Node* hud = commonGameObjectRefs->GetHUDTokenView(CurrentDeviceType())) {
      if (auto* token = hud->Get<HUDTokenView>(); token != nullptr && token->coinFlyTo) {
        const Engine::Vec3 at = token->coinFlyTo->Position();
        return {at.x, at.y};
      }
    }
  }
  return {0, 0};
}

// The won coins fly into the balance while the winnings count up; then the continue button shows.
void DialogManager::FlyCoins(RoundEndDialogView* dialog) {
  const std::int64_t winnings = dialog->coinBalance;
  const auto start = static_cast<std::uint64_t>(
      std::max<std::int64_t>(0, playerModel != nullptr ? playerModel->tokenBalance : 0));
  CoinAnimCallback landed(this, [this, dialog = Core::Ref<RoundEndDialogView>(dialog), winnings] {
    OnCoinsLanded(dialog, winnings);
  });
  // The runner calls back only when it has coins to fly.
  if (!dialog->coinObj) {
    Engine::Tweens::Delay(*this, 1.0f, landed);
    return;
  }
  Engine::Label* balance = nullptr;
  if (commonGameObjectRefs != nullptr) {
    if (Engine::Node* hud = commonGameObjectRefs->GetHUDTokenView(CurrentDeviceType())) {
      if (auto* token = hud->Get<HUDTokenView>()) balance = token->balanceLabel.Get();
    }
  }
  CoinAnimator::CoinCountRunnerWithFlyAnim(start, start + static_cast<std::uint64_t>(winnings), balance,
                                           dialog->coinObj.Get(), dialog->coinAnimStartMarker.Get(),
                                           CoinTarget(*dialog), landed, 1.0f, 0.25f);
}

// A dialog gone by then shows nothing more, but the balance still takes the winnings.
void DialogManager::OnCoinsLanded(Core::Ref<RoundEndDialogView> dialog, std::int64_t winnings) {
  if (dialog) {
    ShowFreeGameCompletePopup(dialog.Get());
    dialog->ShowContinueButton(true);
  }
  if (updateTokenBalance != nullptr) updateTokenBalance->Dispatch(winnings, true);
}

// With the share toggle on, the host's share dialogue comes first.
void DialogManager::OnContinue(RoundEndDialogView* dialog) {
  if (dialog->BtnShare && dialog->BtnShare->GetNode().ActiveInHierarchy() && dialog->BtnShare->IsOn() &&
      containerManager != nullptr) {
    StartRoutine(containerManager->WaitOnDialogue(
        WaitDialogueType::SHARE,
        WaitForDialogueCallback(this, [this, dialog = Core::Ref<RoundEndDialogView>(dialog)] {
          if (dialog) ContinueWithGame(dialog.Get());
        })));
    return;
  }
  ContinueWithGame(dialog);
}

void DialogManager::ContinueWithGame(RoundEndDialogView* dialog) {
  if (audioController != nullptr) audioController->PlaySound("Click");
  if (!RemoveDialog(dialog))
    _dialogArray.erase(std::remove(_dialogArray.begin(), _dialogArray.end(), dialog), _dialogArray.end());
  if (playerModel != nullptr) playerModel->IsFirstTimeUser = false;
  if (dialog->isContinue) {
    if (onClickPlayBingo != nullptr) onClickPlayBingo->Dispatch();
  } else if (screenTransition != nullptr) {
    screenTransition->ShowWagerScreen();
  }
}

}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo {

namespace {

void QueueDialog(const char* command, const DialogVOPtr& vo, Engine::Node* view,
                 DialogManager* dialogManager) {
  auto* dialog = view != nullptr ? view->Get<SceneDialogView>() : nullptr;
  if (dialog == nullptr || dialogManager == nullptr) {
    VBLog::LogHandledException(LogException(std::string("[") + command + "]: no dialog to show"));
    return;
  }
  dialog->vo = vo;
  VBLog::LeaveBreadcrumb(std::string("[") + command + "]: " + view->name);
  dialog->Init();
  dialogManager->AddDialog(*dialog);
}

}  // namespace

void ShowDialogCommand::Describe(Core::TypeTable<ShowDialogCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowDialogCommand::Init);
}

void ShowDialogCommand::Init(DialogVOPtr newVo, Engine::Node* newView, DialogManager* manager) {
  vo = std::move(newVo);
  view = newView;
  dialogManager = manager;
}

void ShowDialogCommand::Execute() {
  QueueDialog("ShowDialogCommand", vo, view, dialogManager);
}

void CommandCreateHelpScreen::Describe(Core::TypeTable<CommandCreateHelpScreen>& type) {
  type.Base<VBCommand>().Inject(&CommandCreateHelpScreen::Init);
}

void CommandCreateHelpScreen::Init(DialogVOPtr newVo, Engine::Node* newView, DialogManager* manager,
                                   VbSendAnalytics& send) {
  vo = std::move(newVo);
  view = newView;
  dialogManager = manager;
  vbSendAnalytics = &send;
}

void CommandCreateHelpScreen::Execute() {
  QueueDialog("ShowDialogCommand", vo, view, dialogManager);
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnHelp, {}});
}

void HideDialogCommand::Describe(Core::TypeTable<HideDialogCommand>& type) {
  type.Base<VBCommand>().Inject(&HideDialogCommand::Init);
}

void HideDialogCommand::Execute() {
  VBLog::LeaveBreadcrumb("[HideDialogCommand]: hide current");
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void ShowFullScreenRaycastBlockerCommand::Describe(
    Core::TypeTable<ShowFullScreenRaycastBlockerCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowFullScreenRaycastBlockerCommand::Init);
}

void ShowFullScreenRaycastBlockerCommand::Execute() {
  VBLog::LeaveBreadcrumb("[ShowFullScreenRaycastBlockerCommand]");
  if (dialogManager != nullptr) dialogManager->ShowFullScreenBlocker();
}

void HideFullScreenRaycastBlockerCommand::Describe(
    Core::TypeTable<HideFullScreenRaycastBlockerCommand>& type) {
  type.Base<VBCommand>().Inject(&HideFullScreenRaycastBlockerCommand::Init);
}

void HideFullScreenRaycastBlockerCommand::Execute() {
  VBLog::LeaveBreadcrumb("[HideFullScreenRaycastBlockerCommand]");
  if (dialogManager != nullptr) dialogManager->ClearBlockers();
}

}  // namespace com::qorgames::videobingo
