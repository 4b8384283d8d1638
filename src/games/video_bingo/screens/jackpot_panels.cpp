/*
 * Shows the progressive jackpot in two places, the round's panel and the wager screen, each a view
 * with a mediator. Each mediator runs a routine that reads the current payout at the end of a
 * frame and writes it to the labels, and shows whether the player is eligible, not eligible or
 * waiting for the service. The round's mediator also claims the jackpot when enough bingos are
 * reached, pauses the round around the popup and the win, and shows other players' wins. Both
 * share VBJackpotConfigModel: the wager screen writes the total bet into it, and the round sets
 * hasWon. The helpers at the top accept unset parts, so a layout may leave some out.
 */
#include "games/video_bingo/screens/jackpot_panels.h"

#include <fmt/core.h>

#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {
namespace {

void JpActive(const Core::Ref<Engine::Node>& node, bool value) {
  if (node) node->SetActive(value);
}

void JpEnabled(const Core::Ref<Engine::Image>& image, bool value) {
  if (image) image->SetEnabled(value);
}

void JpText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// The amount is raised to 0 before the cast, since a negative value would turn into a huge
// unsigned one: -5 is formatted as 0.
std::string JpAmount(std::int64_t amount) {
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(0, amount)));
}

void JpClip(const Core::Ref<Engine::Node>& node, const std::string& clip) {
  if (!node) return;
  // A node without a clip player, or a player without that clip, is left as it is. The callers
  // wait fixed times, so their sequence runs on without the clip.
  if (auto* player = node->Get<Engine::ClipPlayer>(); player != nullptr && player->FindClip(clip) != nullptr)
    player->Play(clip);
}

}  // namespace

// The patterns are members, not constants, so fmt checks them when they are used and throws on a
// bad one. The eligible text gets the number of bingos to reach, the other one the formatted
// minimum bet.
std::string JackpotPopupTexts::Info(bool isEligible, std::int32_t bingoCount, std::int64_t minBet) const {
  return isEligible ? fmt::format(fmt::runtime(_EligibleInfoText), bingoCount)
                    : fmt::format(fmt::runtime(_NotEligibleInfoText), JpAmount(minBet));
}

// The round's panel.

void ProgressiveJackPotGameView::Describe(Core::TypeTable<ProgressiveJackPotGameView>& type) {
  using Self = ProgressiveJackPotGameView;
  type.Base<VBSceneView>()
      .Field("eligibleGO", &Self::eligibleGO)
      .Field("nonEligibleGO", &Self::nonEligibleGO)
      .Field("myWinGO", &Self::myWinGO)
      .Field("otherWinGO", &Self::otherWinGO)
      .Field("disconnectGO", &Self::disconnectGO)
      .Field("otherNamePanel", &Self::otherNamePanel)
      .Field("otherTokenPanel", &Self::otherTokenPanel)
      .Field("JPAmount", &Self::JPAmount)
      .Field("_BtnJackpotPopup", &Self::_BtnJackpotPopup)
      .Field("_JackpotAnimMarker", &Self::_JackpotAnimMarker)
      .Field("myWinJPAmount", &Self::myWinJPAmount)
      .Field("otherWinJPAmount", &Self::otherWinJPAmount)
      .Field("otherWinnerName", &Self::otherWinnerName)
      .Field("_JackpotPopup", &Self::_JackpotPopup)
      .Field("_TxtJPPopupAmount", &Self::_TxtJPPopupAmount)
      .Field("_TxtJPPopupHeader", &Self::_TxtJPPopupHeader)
      .Field("_TxtJPPopupInfo", &Self::_TxtJPPopupInfo)
      .Field("_BgJPPopupEligible", &Self::_BgJPPopupEligible)
      .Field("_BgJPPopupNotEligible", &Self::_BgJPPopupNotEligible)
      .Field("_BgJPPopupDisconnected", &Self::_BgJPPopupDisconnected)
      .Field("resetTransform", &Self::resetTransform)
      .Method("ClosePopup", &Self::ClosePopup);
}

bool ProgressiveJackPotGameView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  // The signal exists from here on, so InitView has to run before anyone adds a listener; running
  // it again would replace the signal along with its listeners.
  onPopupPanelClose = Core::Make<injection::Signal<>>();
  return true;
}

// Together with SetWaitStatus this keeps just one of the three states on show.
void ProgressiveJackPotGameView::SetEligibilityStatus(bool isEligible) {
  JpActive(eligibleGO, isEligible);
  JpActive(nonEligibleGO, !isEligible);
  JpActive(disconnectGO, false);
}

void ProgressiveJackPotGameView::SetWaitStatus() {
  JpActive(disconnectGO, true);
  JpActive(eligibleGO, false);
  JpActive(nonEligibleGO, false);
}

// The panel gets the short form of the amount and the popup the full one. When the service is
// unavailable just the popup's label changes, and JPAmount keeps its last figure.
void ProgressiveJackPotGameView::UpdateLabels(bool isServiceAvailable, std::int64_t tokens) {
  if (!isServiceAvailable) {
    JpText(_TxtJPPopupAmount, "Disconnected");
    return;
  }
  JpText(JPAmount, Utility::FormatJackpotForButton(tokens));
  JpText(_TxtJPPopupAmount, JpAmount(tokens));
}

void ProgressiveJackPotGameView::UpdateProgressiveContent(std::int64_t amount) {
  JpText(JPAmount, JpAmount(amount));
}

void ProgressiveJackPotGameView::ShowJackpotPopup(bool show, bool isEligible) {
  ShowPopupPanel(show);
  // Closing needs no new texts or backgrounds; they are set again at the next opening.
  if (!show) return;
  SetPopupEligibility(isEligible);
  SetPopupText(isEligible);
}

void ProgressiveJackPotGameView::ShowPopupPanel(bool show) {
  if (vbAudioController != nullptr) vbAudioController->PlaySound("Click");
  // The flag is flipped, not copied from show, so it matches the panel as long as openings and
  // closings alternate.
  isJackpotPopupActive = !isJackpotPopupActive;
  JpActive(_JackpotPopup, show);
  // Sent after the flag has changed: the mediator answers by resuming the round, and OnResumeGame
  // must then find the popup closed or it would pause the round again.
  if (!show && onPopupPanelClose) onPopupPanelClose->Dispatch();
}

void ProgressiveJackPotGameView::SetPopupEligibility(bool isEligible) {
  JpActive(_BgJPPopupEligible, isEligible);
  JpActive(_BgJPPopupNotEligible, !isEligible);
  JpActive(_BgJPPopupDisconnected, false);
}

void ProgressiveJackPotGameView::SetPopupText(bool isEligible) {
  JpText(_TxtJPPopupHeader, texts.Header(isEligible));
  // jackpotBingoCount and minBetAmount are copied in by the mediator's OnInit, so the text depends
  // on that having run.
  JpText(_TxtJPPopupInfo, texts.Info(isEligible, jackpotBingoCount, minBetAmount));
}

// Shows the player's own win for 5.5 seconds in all: 5 on show, then half a second for the closing
// clip before the node is switched off.
Core::Routine ProgressiveJackPotGameView::ShowMyJackpotWin(std::int64_t winnerValue) {
  JpText(myWinJPAmount, Utility::FormatJackpotForButton(winnerValue));
  JpActive(myWinGO, true);
  JpClip(myWinGO, "PopIn");
  co_await Core::Seconds(5);
  JpClip(myWinGO, "PopOut");
  co_await Core::Seconds(0.5);
  JpActive(myWinGO, false);
}

// The name is taken by value because the routine uses it after the caller's string may be gone.
Core::Routine ProgressiveJackPotGameView::ShowOtherJackpotWinner(std::int64_t winnerValue,
                                                                 std::string winnerName, bool isPhone) {
  JpText(otherWinnerName, winnerName);
  JpText(otherWinJPAmount, Utility::FormatJackpotForButton(winnerValue));
  JpActive(otherWinGO, true);
  JpClip(otherWinGO, "PopIn");
  // A phone switches between the amount and the name: 2 seconds as the panel opened, 2 with the
  // name, 2 with the amount, then the closing half second, 6.5 in all. It ends on the amount,
  // which is how the next showing begins. Other devices take 5.5 seconds without switching.
  if (isPhone) {
    co_await Core::Seconds(2);
    JpActive(otherNamePanel, true);
    JpActive(otherTokenPanel, false);
    co_await Core::Seconds(2);
    JpActive(otherNamePanel, false);
    JpActive(otherTokenPanel, true);
    co_await Core::Seconds(2);
  } else {
    co_await Core::Seconds(5);
  }
  JpClip(otherWinGO, "PopOut");
  co_await Core::Seconds(0.5);
  JpActive(otherWinGO, false);
}

void ProgressiveJackPotGameView::OnToggle(bool val) {
  if (_BtnJackpotPopup) _BtnJackpotPopup->SetInteractable(val);
}

void ProgressiveJackPotGameView::ResetViewPosition(const ResetViewPositionVO&) {
  if (!resetTransform) return;
  // A slide still running would move the panel away again after it has been placed.
  slide.Cancel();
  Engine::Vec3 position = GetNode().LocalPosition();
  position.x = resetTransform->LocalPosition().x;
  GetNode().SetLocalPosition(position);
}

void ProgressiveJackPotGameView::PlayGameStartAnim(const GameStartDataVO& vo) {
  slide.Cancel();
  // The handle is kept so that a later slide, a reset or Cleanup can stop this one; two slides at
  // once would both write x.
  slide = StartRoutine(SlideLocalX(GetNode(), initPosition.x, vo.animDuration));
}

void ProgressiveJackPotGameView::PlayGameOverAnim(const GameOverDataVO& vo) {
  // Without a reset position there is nowhere to slide to, and the panel stays put.
  if (!resetTransform) return;
  slide.Cancel();
  slide = StartRoutine(SlideLocalX(GetNode(), resetTransform->LocalPosition().x, vo.animDuration));
}

void ProgressiveJackPotGameView::Cleanup() {
  slide.Cancel();
  // The signal is made in InitView, so it is still empty if the view was never set up.
  if (onPopupPanelClose) onPopupPanelClose->RemoveAllListeners();
  VBSceneView::Cleanup();
}

void ProgressiveJackPotGameMediator::Describe(Core::TypeTable<ProgressiveJackPotGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ProgressiveJackPotGameMediator::Init);
}

// Stores the models, signals and service for OnInit. The audio controller, the animation manager
// and the dialog manager may be null, and are tested before use.
void ProgressiveJackPotGameMediator::Init(ProgressiveJackPotGameView& view, VBJackpotConfigModel& config,
                                          BingoResultsModel& results, GameModel& game, PauseGameSignal& pause,
                                          ResumeGameSignal& resume, PlayGameOverAnimSignal& gameOver,
                                          videobingo::OnShowMainGame& showMainGame,
                                          JackpotWonSignal& jackpotWon, OnPlayBingoAnimation& bingoAnimation,
                                          IVBProgressiveJackpotService& jackpots, VBAudioController* audio,
                                          AnimationManager* animations, DialogManager* dialogs) {
  panel = &view;
  vbJackpotConfig = &config;
  resultsModel = &results;
  gameModel = &game;
  pauseGameSignal = &pause;
  resumeGameSignal = &resume;
  gameOverSignal = &gameOver;
  onShowMainGame = &showMainGame;
  jackpotWonSignal = &jackpotWon;
  onPlayBingoAnimation = &bingoAnimation;
  progressiveJackpotService = &jackpots;
  audioController = audio;
  animationManager = animations;
  dialogManager = dialogs;
}

void ProgressiveJackPotGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Comes first because it makes onPopupPanelClose, which is listened to below.
  panel->InitView();
  panel->vbAudioController = audioController;
  using Self = ProgressiveJackPotGameMediator;
  panel->onPopupPanelClose->AddListener(this, &Self::OnJackpotPopupClose);
  progressiveJackpotService->OnJackpotWon().Add(this, &Self::OnJackpotWon);
  if (panel->_BtnJackpotPopup) panel->_BtnJackpotPopup->onClick.Add(this, &Self::OnJackpotPopupClick);
  // The minimum bet and the bingo count are copied once, for the popup's text; a later change in
  // the config doesn't reach this panel by itself.
  panel->minBetAmount = vbJackpotConfig->GetMinimumQualifyingBet();
  panel->jackpotBingoCount = vbJackpotConfig->bingoCount;
  UpdateJPServiceStatus();
  onPlayBingoAnimation->AddListener(this, &Self::CheckForJackpotWin);
  onShowMainGame->AddListener(this, &Self::OnShowMainGame);
  resumeGameSignal->AddListener(this, &Self::OnResumeGame);
  gameOverSignal->AddListener(this, &Self::OnGameOverSignal);
  initialised = true;
  // OnEnable does nothing until initialised is set, so for a node that is already active it is
  // called here, or the labels would stay unrefreshed.
  if (gameObject && gameObject->ActiveInHierarchy()) OnEnable();
}

void ProgressiveJackPotGameMediator::Cleanup() {
  try {
    using Self = ProgressiveJackPotGameMediator;
    // Ends the routines started through Run; the state routine isn't in that group and is
    // cancelled on its own.
    CoroutineManager::RemoveManager(COROUTINE_MANAGER_NAME);
    jackpotStateRoutine.Cancel();
    if (progressiveJackpotService)
      progressiveJackpotService->OnJackpotWon().Remove(this, &Self::OnJackpotWon);
    if (panel->_BtnJackpotPopup) panel->_BtnJackpotPopup->onClick.RemoveAll(this);
    if (onPlayBingoAnimation) onPlayBingoAnimation->RemoveListener(this, &Self::CheckForJackpotWin);
    if (onShowMainGame) onShowMainGame->RemoveListener(this, &Self::OnShowMainGame);
    if (resumeGameSignal) resumeGameSignal->RemoveListener(this, &Self::OnResumeGame);
    if (gameOverSignal) gameOverSignal->RemoveListener(this, &Self::OnGameOverSignal);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressiveJackPotGameMediator]: Cleanup: Error", error));
  }
  // Keeps a late OnEnable from starting the state routine again.
  initialised = false;
  VBSceneMediator::Cleanup();
}

void ProgressiveJackPotGameMediator::Run(Core::Routine routine) {
  CoroutineManager::StartCoroutine(COROUTINE_MANAGER_NAME, std::move(routine));
}

void ProgressiveJackPotGameMediator::OnEnable() {
  // Lets in one state routine at a time, and none before OnInit or after Cleanup.
  if (!initialised || jackpotStateRoutine.IsActive()) return;
  jackpotStateRoutine = StartCoroutine(UpdateJackpotState());
}

void ProgressiveJackPotGameMediator::OnDisable() {
  jackpotStateRoutine.Cancel();
}

// Refreshes at the end of a frame for as long as the mediator is enabled, so a lost or regained
// service shows without any signal. The payout is asked for just while the service is available.
Core::Routine ProgressiveJackPotGameMediator::UpdateJackpotState() {
  while (true) {
    co_await Core::EndOfFrame();
    const bool available = vbJackpotConfig->IsJackpotServiceAvailable();
    panel->UpdateLabels(available, available ? progressiveJackpotService->GetCurrentPayout() : 0);
    UpdateJPServiceStatus();
  }
}

void ProgressiveJackPotGameMediator::UpdateJPServiceStatus() {
  if (vbJackpotConfig->IsJackpotServiceAvailable()) {
    panel->SetEligibilityStatus(vbJackpotConfig->isEligible());
  } else {
    panel->SetWaitStatus();
  }
}

void ProgressiveJackPotGameMediator::OnShowMainGame() {
  UpdateJPServiceStatus();
}

void ProgressiveJackPotGameMediator::OnJackpotPopupClick() {
  // The round is paused before the popup opens; the close signal leads to the matching resume in
  // OnJackpotPopupClose.
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  panel->ShowJackpotPopup(true, vbJackpotConfig->isEligible());
}

void ProgressiveJackPotGameMediator::OnJackpotPopupClose() {
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
}

void ProgressiveJackPotGameMediator::OnResumeGame(ENUM_PAUSE_TYPE) {
  // Some other part may resume the round while the popup still covers it, and then it is paused
  // again shortly. A resume caused by closing the popup finds the flag already off.
  if (panel->IsJackpotPopupActive()) Run(RepauseWhileOpen());
}

// Paused again only while the popup is still open: one closed meanwhile has resumed the round for good.
Core::Routine ProgressiveJackPotGameMediator::RepauseWhileOpen() {
  co_await Core::Seconds(0.1);
  if (panel->IsJackpotPopupActive()) pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
}

void ProgressiveJackPotGameMediator::OnGameOverSignal(GameOverData) {
  // Closing this way also sends the close signal, so the pause of type DIALOG taken when the popup
  // opened is released.
  if (panel->IsJackpotPopupActive()) panel->ShowPopupPanel(false);
}

void ProgressiveJackPotGameMediator::CheckForJackpotWin(std::int32_t, std::int32_t) {
  // A bingoCount of 0 has to be ruled out, because a total of 0 bingos would already reach it. The
  // signal's own two numbers aren't used; the total comes from the results model.
  if (!vbJackpotConfig->isEligible() || vbJackpotConfig->hasWon || vbJackpotConfig->bingoCount == 0) return;
  const std::int32_t total = resultsModel->GetTotalBingos();
  // With a bingoCount of 3, a total of 2 returns here and a total of 3 goes on to the claim.
  if (total < vbJackpotConfig->bingoCount) return;
  // The listener is removed and hasWon set before the claim is sent, so that another bingo during
  // the wait for an answer can't claim a second time. Neither is undone when the claim fails.
  onPlayBingoAnimation->RemoveListener(this, &ProgressiveJackPotGameMediator::CheckForJackpotWin);
  vbJackpotConfig->hasWon = true;
  progressiveJackpotService->ClaimProgressive(
      total, gameModel->gamePlayCounter,
      ClaimResultCallback(this, [this](bool success, std::int64_t tokens, std::string tier) {
        OnJackpotClaimed(success, tokens, std::move(tier));
      }));
}

void ProgressiveJackPotGameMediator::OnJackpotClaimed(bool success, std::int64_t tokens, std::string tier) {
  // The round is stopped whatever the answer is. A failed claim undoes both steps at once; a
  // successful one leaves the round stopped until the animation is done and no dialog is open.
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME, false});
  if (!success) {
    toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME, true});
    resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
    return;
  }
  // The banner runs beside the animation and isn't waited for; resuming depends on the animation's
  // callback.
  Run(panel->ShowMyJackpotWin(tokens));
  Engine::Node* animation = nullptr;
  if (animationManager != nullptr) {
    animation =
        animationManager->LoadAnimation("JackpotAnimation", panel->_JackpotAnimMarker.Get(),
                                        Core::Action<>(this, [this] { OnJackpotAnimDone(); }), 0.45f, 1.2f);
  } else {
    // Without a manager no callback would come and the round would stay paused, so the next step
    // is taken directly.
    OnJackpotAnimDone();
  }
  // The result can be null, so the amount is written just when there is an animation with a label
  // in it.
  if (animation != nullptr) {
    if (auto* label = animation->GetInChildren<Engine::Label>()) label->text = JpAmount(tokens);
  }
  if (audioController != nullptr) audioController->PlaySound("SFX_Jackpot");
  // Adds to the winnings already stored: 200 and a win of 50 make 250.
  resultsModel->SetJackpotWinnings(resultsModel->JackpotWinnings() + tokens);
  jackpotWonSignal->Dispatch(tokens, tier);
}

void ProgressiveJackPotGameMediator::OnJackpotAnimDone() {
  Run(CheckToResumeGame());
}

// Checks once a frame until no dialog is current, so the round doesn't go on behind one. Without a
// dialog manager it resumes straight away. Input is enabled before the resume is sent.
Core::Routine ProgressiveJackPotGameMediator::CheckToResumeGame() {
  while (dialogManager != nullptr && dialogManager->CurrentDialog() != nullptr) co_await Core::NextFrame();
  toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME, true});
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
}

// Keeps at most 7 bytes of the first name and puts the initial on a second line: "Jonathan" and
// "K" give "Jonatha" over "K.". An empty first name gives the default name.
std::string ProgressiveJackPotGameMediator::WinnerName(const WinnerConfiguration& winner) {
  if (winner.FirstName.empty()) return DefaultPlayerName;
  const std::string first = winner.FirstName.size() > 7 ? winner.FirstName.substr(0, 7) : winner.FirstName;
  return first + "\n" + winner.LastInitial + ".";
}

void ProgressiveJackPotGameMediator::OnJackpotWon(const WinnerConfiguration& lastWinner, const std::string&) {
  // Once this player has won, a reported win is not shown as someone else's; their own win has its
  // own banner.
  if (vbJackpotConfig->hasWon) return;
  Run(panel->ShowOtherJackpotWinner(lastWinner.Value, WinnerName(lastWinner), ConfigModel::isPhone()));
}

// The wager screen's jackpot.

void JackpotView::Describe(Core::TypeTable<JackpotView>& type) {
  using Self = JackpotView;
  type.Base<VBSceneView>()
      .Field("_TxtJPAmount", &Self::_TxtJPAmount)
      .Field("bgEligible", &Self::bgEligible)
      .Field("bgNotEligible", &Self::bgNotEligible)
      .Field("statusEligible", &Self::statusEligible)
      .Field("statusNotEligible", &Self::statusNotEligible)
      .Field("minBetText", &Self::minBetText)
      .Field("_BtnJackpotPopup", &Self::_BtnJackpotPopup)
      .Field("_JackpotPopup", &Self::_JackpotPopup)
      .Field("_TxtJPPopupAmount", &Self::_TxtJPPopupAmount)
      .Field("_TxtJPPopupHeader", &Self::_TxtJPPopupHeader)
      .Field("_TxtJPPopupInfo", &Self::_TxtJPPopupInfo)
      .Field("_BgJPPopupEligible", &Self::_BgJPPopupEligible)
      .Field("_BgJPPopupNotEligible", &Self::_BgJPPopupNotEligible)
      .Method("ClosePopup", &Self::ClosePopup);
}

// The amount is kept as well as shown, because the popup's text for a player who isn't eligible
// quotes it.
void JackpotView::UpdateMinBetAmount(std::int64_t amount) {
  minBetAmount = amount;
  JpText(minBetText, JpAmount(amount));
}

// When the service is unavailable the screen's own label says so, and the popup's amount keeps its
// last value.
void JackpotView::UpdateLabels(bool isServiceAvailable, std::int64_t tokens) {
  if (!isServiceAvailable) {
    JpText(_TxtJPAmount, "Disconnected");
    return;
  }
  JpText(_TxtJPAmount, JpAmount(tokens));
  JpText(_TxtJPPopupAmount, JpAmount(tokens));
}

// The sound plays only when the status changes, or on the first one.
void JackpotView::SetStatus(bool isEligible) {
  if (vBAudioController != nullptr) {
    // The markers are read before they are changed below; read afterwards they would match the new
    // status and no sound would play. SetWaitStatus turns both off, so the first status after a
    // wait sounds too.
    if (statusEligible && !statusEligible->ActiveSelf() && isEligible) {
      vBAudioController->PlaySound("SFX_GoldCard_BetEligible");
    } else if (statusNotEligible && !statusNotEligible->ActiveSelf() && !isEligible) {
      vBAudioController->PlaySound("SFX_GoldCard_BetIneligible");
    }
  }
  JpEnabled(bgEligible, isEligible);
  JpEnabled(bgNotEligible, !isEligible);
  JpActive(statusEligible, isEligible);
  JpActive(statusNotEligible, !isEligible);
}

void JackpotView::SetWaitStatus() {
  JpEnabled(bgEligible, false);
  JpEnabled(bgNotEligible, false);
  JpActive(statusEligible, false);
  JpActive(statusNotEligible, false);
}

// Unlike the round's popup, this one keeps no flag and sends no signal, since it pauses nothing.
void JackpotView::ShowJackpotPopup(bool show, bool isEligible) {
  ShowPopupPanel(show);
  if (!show) return;
  SetPopupEligibility(isEligible);
  SetPopupText(isEligible);
}

void JackpotView::ShowPopupPanel(bool show) {
  if (vBAudioController != nullptr) vBAudioController->PlaySound("Click");
  JpActive(_JackpotPopup, show);
}

void JackpotView::SetPopupEligibility(bool isEligible) {
  JpEnabled(_BgJPPopupEligible, isEligible);
  JpEnabled(_BgJPPopupNotEligible, !isEligible);
}

void JackpotView::SetPopupText(bool isEligible) {
  JpText(_TxtJPPopupHeader, texts.Header(isEligible));
  JpText(_TxtJPPopupInfo, texts.Info(isEligible, jackpotBingoCount, minBetAmount));
}

void JackpotView::Cleanup() {
  try {
    const auto destroy = [](const auto&... parts) {
      const auto node = [](const auto& part) -> Engine::Node* {
        // Some of the parts are nodes themselves and the others components on a node. The choice
        // is made at compile time, because the branch that doesn't fit the part's type might not
        // compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(*part)>, Engine::Node>) {
          return part.Get();
        } else {
          return &part->GetNode();
        }
      };
      ((parts ? node(parts)->Destroy() : void()), ...);
    };
    // Unset parts are skipped. A part added to the view has to be added both here and to the list
    // below.
    destroy(_TxtJPAmount, bgEligible, bgNotEligible, statusEligible, statusNotEligible, minBetText,
            _BtnJackpotPopup, _JackpotPopup, _TxtJPPopupAmount, _TxtJPPopupHeader, _TxtJPPopupInfo,
            _BgJPPopupEligible, _BgJPPopupNotEligible);
    // std::tie passes references to the members, so the view's own fields are reached and not
    // copies of them. This comes after the destroying, which still needs the fields.
    injection::Forget(std::tie(_TxtJPAmount, bgEligible, bgNotEligible, statusEligible, statusNotEligible,
                               minBetText, _BtnJackpotPopup, _JackpotPopup, _TxtJPPopupAmount,
                               _TxtJPPopupHeader, _TxtJPPopupInfo, _BgJPPopupEligible,
                               _BgJPPopupNotEligible));
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[JackpotView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void JackpotMediator::Describe(Core::TypeTable<JackpotMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&JackpotMediator::Init);
}

// Keeps the view, the models, the signals and the service for OnInit; the audio controller is
// passed as a pointer and handed on to the view.
void JackpotMediator::Init(JackpotView& view, GameModel& game, VBJackpotConfigModel& config,
                           videobingo::OnBetAmountChanged& betChanged,
                           videobingo::OnCardsSelectionChanged& cardsChanged,
                           IVBProgressiveJackpotService& jackpots, VBAudioController* audio) {
  jackpot = &view;
  gameModel = &game;
  vbJackpotConfig = &config;
  onBetAmountChanged = &betChanged;
  onCardsSelectionChanged = &cardsChanged;
  jackpotService = &jackpots;
  audioController = audio;
}

void JackpotMediator::OnInit() {
  VBSceneMediator::OnInit();
  jackpot->InitView();
  jackpot->vBAudioController = audioController;
  using Self = JackpotMediator;
  if (jackpot->_BtnJackpotPopup) jackpot->_BtnJackpotPopup->onClick.Add(this, &Self::OnJackpotPopupClick);
  jackpot->UpdateMinBetAmount(vbJackpotConfig->GetMinimumQualifyingBet());
  try {
    // The bet is stored before the status is first shown. GetTotalBet can throw out_of_range, and
    // the bet then starts at 0.
    vbJackpotConfig->totalBetAmount = gameModel->GetTotalBet();
  } catch (const std::out_of_range&) {
    vbJackpotConfig->totalBetAmount = 0;
  }
  UpdateJPServiceStatus();
  jackpot->jackpotBingoCount = vbJackpotConfig->bingoCount;
  onBetAmountChanged->AddListener(this, &Self::OnBetAmountChanged);
  onCardsSelectionChanged->AddListener(this, &Self::OnCardsSelectionChanged);
  jackpotService->JackPotConfigReady().AddListener(this, &Self::JackPotConfigsReady);
  initialised = true;
  // Starts the refresh without waiting for OnEnable; if that has already happened, its call was
  // turned away because initialised was still false.
  InitJackpotState();
}

void JackpotMediator::Cleanup() {
  try {
    using Self = JackpotMediator;
    CoroutineManager::RemoveManager(COROUTINE_MANAGER_NAME);
    refresh.Cancel();
    if (jackpot->_BtnJackpotPopup) jackpot->_BtnJackpotPopup->onClick.RemoveAll(this);
    if (onBetAmountChanged) onBetAmountChanged->RemoveListener(this, &Self::OnBetAmountChanged);
    if (onCardsSelectionChanged)
      onCardsSelectionChanged->RemoveListener(this, &Self::OnCardsSelectionChanged);
    if (jackpotService) jackpotService->JackPotConfigReady().RemoveListener(this, &Self::JackPotConfigsReady);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[JackpotMediator]: Cleanup: Error", error));
  }
  // After this OnEnable can't start the refresh again.
  initialised = false;
  VBSceneMediator::Cleanup();
}

void JackpotMediator::OnTotalBetChanged() {
  try {
    vbJackpotConfig->totalBetAmount = gameModel->GetTotalBet();
  } catch (const std::out_of_range&) {
    // Unlike in OnInit, a bet that can't be read leaves the last amount and the shown status as
    // they were.
    return;
  }
  UpdateJPServiceStatus();
}

void JackpotMediator::JackPotConfigsReady() {
  // The minimum bet is read again because the one shown since OnInit was taken before this signal.
  jackpot->UpdateMinBetAmount(vbJackpotConfig->GetMinimumQualifyingBet());
  try {
    // If the total bet can't be read, the jackpot isn't set this time, but the status below is
    // still brought up to date.
    jackpotService->SetJackPot(gameModel->GetTotalBet());
  } catch (const std::out_of_range&) {
  }
  UpdateJPServiceStatus();
}

void JackpotMediator::UpdateJPServiceStatus() {
  if (!vbJackpotConfig->IsJackpotServiceAvailable()) {
    // Just the markers are cleared here; the "Disconnected" text is written by RefreshJackpotData
    // on the routine's next pass.
    jackpot->SetWaitStatus();
    return;
  }
  jackpot->SetStatus(vbJackpotConfig->isEligible());
  RefreshJackpotData();
}

void JackpotMediator::RefreshJackpotData() {
  if (vbJackpotConfig->IsJackpotServiceAvailable()) {
    jackpot->UpdateLabels(true, jackpotService->GetCurrentPayout());
  } else {
    jackpot->UpdateLabels(false, 0);
  }
}

void JackpotMediator::InitJackpotState() {
  // OnInit and OnEnable both come here, and the test on refresh keeps a second loop from starting
  // beside the first.
  if (!initialised || refresh.IsActive()) return;
  refresh = CoroutineManager::StartCoroutine(COROUTINE_MANAGER_NAME, UpdateJackpotState());
}

void JackpotMediator::OnEnable() {
  InitJackpotState();
}

void JackpotMediator::OnDisable() {
  CoroutineManager::StopAllCoroutines(COROUTINE_MANAGER_NAME);
  // Cancelling the handle as well leaves it inactive, so that InitJackpotState can start a new
  // routine at the next OnEnable.
  refresh.Cancel();
}

Core::Routine JackpotMediator::UpdateJackpotState() {
  // The routine runs beside the mediator rather than on it: a wager screen torn down with its model and
  // panel, as when a meta game's screen takes the main game's place, ends it rather than have it read them.
  const Core::Ref<JackpotMediator> self(this);
  const Core::Ref<VBJackpotConfigModel> config(vbJackpotConfig);
  const Core::Ref<JackpotView> view(jackpot);
  while (true) {
    co_await Core::EndOfFrame();
    // Tested after the wait and before any member is used, because the three objects may have gone
    // while the routine was suspended.
    if (!self || !config || !view) co_return;
    RefreshJackpotData();
  }
}

void JackpotMediator::OnJackpotPopupClick() {
  // Eligibility is read at the click, so the popup matches the bet as it stands then.
  jackpot->ShowJackpotPopup(true, vbJackpotConfig->isEligible());
}

}  // namespace com::qorgames::videobingo
