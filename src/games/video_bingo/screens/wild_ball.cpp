/*
 * Takes one wild ball from its announcement to the caller's release, in two halves joined by
 * signals. The start signal launches a coroutine that waits out the celebrations and shows the
 * panel; a picked number arms the confirm button, whose click goes through the view's own signal
 * to the mediator and on to the network service. The confirmed signal launches the second
 * coroutine, which reports completion and lifts the caller's pause. The view has to be initialised
 * before the mediator listens to it, and Cleanup has to end both coroutines.
 */
#include "games/video_bingo/screens/wild_ball.h"

#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_helpers.h"

namespace com::qorgames::videobingo {

void WildBallView::Describe(Core::TypeTable<WildBallView>& type) {
  type.Base<VBSceneView>()
      .Field("confirmButton", &WildBallView::confirmButton)
      .Field("wildBallPanel", &WildBallView::wildBallPanel)
      .Method("OnConfirmButton", &WildBallView::OnConfirmButton);
}

// Makes a new confirm signal on each call, so listeners must be added afterwards. Hide then gives
// the starting state: no panel, and a confirm button that does not respond.
bool WildBallView::InitView() {
  VBSceneView::InitView();
  onConfirmButtonSignal = Core::Make<injection::Signal<>>();
  if (confirmButton) confirmButton->onClick.Add(this, &WildBallView::OnConfirmButton);
  Hide();
  return true;
}

void WildBallView::Show() {
  if (wildBallPanel) wildBallPanel->SetActive(true);
}

// Disarming the button here makes the next showing wait for a new pick, and stops a second click
// from sending the request again.
void WildBallView::Hide() {
  if (wildBallPanel) wildBallPanel->SetActive(false);
  if (confirmButton) confirmButton->SetInteractable(false);
}

// The number is ignored here; OnConfirmButton reads the pick from gameModel.
void WildBallView::ActivateConfirmButton(std::int32_t) {
  if (confirmButton) confirmButton->SetInteractable(true);
}

void WildBallView::OnConfirmButton() {
  if (onConfirmButtonSignal) onConfirmButtonSignal->Dispatch();
}

// The click handler is detached before the signal is dropped, so the button no longer leads into a
// view that has been torn down.
void WildBallView::Cleanup() {
  if (confirmButton) confirmButton->onClick.RemoveAll(this);
  if (onConfirmButtonSignal) onConfirmButtonSignal->RemoveAllListeners();
  onConfirmButtonSignal = nullptr;
  VBSceneView::Cleanup();
}

void WildBallMediator::Describe(Core::TypeTable<WildBallMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&WildBallMediator::Init);
}

// The audio controller and animation manager may be null, and each use checks for it; the wild
// ball then runs without sound or animation.
void WildBallMediator::Init(WildBallView& view, WildBallStartSignal& start,
                            WildBallSelectionSignal& selection, WildBallConfirmSignal& confirm,
                            WildBallConfirmedSignal& confirmed, WildBallCompleteSignal& complete,
                            GameModel& game, UpdateBallsList& updateList, CallerPauseStateUpdate& callerPause,
                            IVBNetworkService& network, VBAudioController* audio,
                            AnimationManager* animations) {
  wildBall = &view;
  wildBallStartSignal = &start;
  wildBallSelectionSignal = &selection;
  wildBallConfirmSignal = &confirm;
  wildBallConfirmedSignal = &confirmed;
  wildBallCompleteSignal = &complete;
  gameModel = &game;
  updateBallsList = &updateList;
  callerPauseStateUpdate = &callerPause;
  networkService = &network;
  audioController = audio;
  animationManager = animations;
}

void WildBallMediator::OnInit() {
  VBSceneMediator::OnInit();
  // This comes first because onConfirmButtonSignal is null until InitView makes it.
  wildBall->InitView();
  using Self = WildBallMediator;
  wildBall->onConfirmButtonSignal->AddListener(this, &Self::OnConfirmButton);
  wildBallStartSignal->AddListener(this, &Self::OnWildBallAnimation);
  wildBallSelectionSignal->AddListener(wildBall, &WildBallView::ActivateConfirmButton);
  wildBallConfirmedSignal->AddListener(this, &Self::OnWildBallConfirmed);
}

// The announcement belongs to a named group and the completion to a handle, so each is ended in
// its own way. The catch lets the base cleanup run even if a step here throws.
void WildBallMediator::Cleanup() {
  try {
    using Self = WildBallMediator;
    CoroutineManager::RemoveManager(COROUTINE_GROUP);
    completion.Cancel();
    if (wildBallStartSignal) wildBallStartSignal->RemoveListener(this, &Self::OnWildBallAnimation);
    if (wildBallSelectionSignal)
      wildBallSelectionSignal->RemoveListener(wildBall, &WildBallView::ActivateConfirmButton);
    if (wildBallConfirmedSignal) wildBallConfirmedSignal->RemoveListener(this, &Self::OnWildBallConfirmed);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[WildBallMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Without an animation manager nothing counts as playing, so neither wait holds. With only the
// jackpot playing, the answer is true for the announcement and false for the completion.
bool WildBallMediator::IsCelebrating(bool withJackpot) const {
  if (animationManager == nullptr) return false;
  for (const char* name : BINGO_ANIMATIONS) {
    if (animationManager->IsPlaying(name)) return true;
  }
  return withJackpot && animationManager->IsPlaying("JackpotAnimation");
}

void WildBallMediator::OnWildBallAnimation() {
  CoroutineManager::StartCoroutine(COROUTINE_GROUP, DelayWildBallAnimation());
}

// Looks again every 2.5 seconds: a celebration that ends after 3 seconds is noticed at 5.
Core::Routine WildBallMediator::DelayWildBallAnimation() {
  while (IsCelebrating(true)) co_await Core::Seconds(2.5f);
  if (audioController != nullptr) {
    audioController->PlayVocal("WildBall");
    audioController->PlaySound("PuzzlePieceAdded");
  }
  if (animationManager != nullptr) animationManager->LoadAnimation("WildBallAnimation", gameObject.Get(), {});
  wildBall->Show();
}

void WildBallMediator::OnConfirmButton() {
  if (audioController != nullptr) audioController->PlaySound("Click");
  // Hidden before anything is sent, which also disarms the button.
  wildBall->Hide();
  wildBallConfirmSignal->Dispatch();
  VBSpinParameters parameters(gameModel->betPerCard(), 1);
  parameters.wildNumber = std::to_string(gameModel->selectedWildBallNumber);
  parameters.isWildBallSelected = true;
  parameters.applyWildBall = true;
  parameters.cardCount = gameModel->cardsSelected;
  networkService->UseWildBall(parameters, SpinResultCallback(this, [this](VBSpinResultPtr result) {
                                OnResultReceived(std::move(result));
                              }));
}

// A null result means the call failed: it leaves a breadcrumb and the ball list is not updated.
// The try covers both the serialising and the dispatch.
void WildBallMediator::OnResultReceived(VBSpinResultPtr result) {
  try {
    if (!result) {
      VBLog::LeaveBreadcrumb("WildBallMediator]: OnResultReceived: Use Wild Ball API - Failed");
      return;
    }
    VBLog::LeaveBreadcrumb("[WildBallMediator]: OnResultReceived: " +
                           Weft::SDK::Utils::Json::JsonHelpers::Serialize(*result));
    updateBallsList->Dispatch(result);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[WildBallMediator]: OnResultReceived: error", error));
  }
}

void WildBallMediator::OnWildBallConfirmed() {
  // A repeated confirmation restarts the wait, so only one completion is pending at a time.
  completion.Cancel();
  completion = StartCoroutine(CompleteAfterDelay());
}

// The first second gives a bingo set off by the ball time to start before it is looked for. With
// no celebration the whole wait is about 2 seconds; with one that ends 4 seconds in, about 5.
Core::Routine WildBallMediator::CompleteAfterDelay() {
  co_await Core::Seconds(1);
  while (IsCelebrating(false)) co_await Core::NextFrame();
  co_await Core::Seconds(1);
  wildBallCompleteSignal->Dispatch();
  // Lifts only the pause of type WILDBALL, after the completion signal has gone out.
  callerPauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  if (gameModel->mainGameType != E_MAIN_GAME_TYPE::PathFinder)
    toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME_META_GAME_BTN, true});
}

}  // namespace com::qorgames::videobingo
