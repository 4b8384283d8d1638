// How a phone opens and closes the caller board over its cards: the player's own toggle, and the board forced
// open for a boost or the end of the balls and closed again after it.
#include "engine/animation/tweens.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/caller_board.h"

namespace com::qorgames::videobingo {

// On a phone the board waits, scaled away, for the number-board button's start slide.
void CallerBoardView::ResetViewPosition(const ResetViewPositionVO& vo) {
  if (!vo.isPhone) return;
  // A tween still running on the node would overwrite the zero scale set below, so it is cancelled
  // first.
  RemoveTween();
  GetNode().SetLocalScale(Engine::Vec3(0));
}

void CallerBoardView::ToggleBoardView() {
  // Raised before the board opens or closes, because OnShowCallerBoard sends the button's
  // analytics while this flag is set and then lowers it. ForceShowBoard and ForceHideBoard leave
  // it alone.
  callerBoardButtonIsClicked = true;
  if (isActive) {
    HideBoard();
  } else {
    ShowBoard();
  }
}

void CallerBoardView::ShowBoard() {
  isActive = true;
  ShowBoardAnim(0.5f);
  if (showCallerBoardSignal) showCallerBoardSignal->Dispatch(true);
}

void CallerBoardView::HideBoard() {
  isActive = false;
  HideBoardAnim();
  if (showCallerBoardSignal) showCallerBoardSignal->Dispatch(false);
}

void CallerBoardView::ShowBoardAnim(float duration) {
  RemoveTween();
  GetNode().SetLocalScale(Engine::Vec3(0));
  Engine::Tweens::Scale(GetNode(), _initScale, duration).WithEase(Engine::Ease::OutBack);
}

void CallerBoardView::HideBoardAnim() {
  RemoveTween();
  // Snaps to full size first, so a close that interrupts a half-finished opening still shrinks
  // from _initScale.
  GetNode().SetLocalScale(_initScale);
  Engine::Tweens::Scale(GetNode(), Engine::Vec3(0), HIDE_SECONDS);
}

void CallerBoardView::RemoveTween() {
  if (Engine::Tweens::IsRunning(GetNode())) Engine::Tweens::Cancel(GetNode());
}

// Adds and removes through one list, so both directions pair the same signal with the same method.
// A null signal is skipped.
void CallerBoardMediator::ForEachPhoneSignal(bool add) {
  using Self = CallerBoardMediator;
  auto wire = [this, add](auto& signal, auto method) {
    if (!signal) return;
    if (add) {
      signal->AddListener(this, method);
    } else {
      signal->RemoveListener(this, method);
    }
  };
  wire(singleDaubPurchased, &Self::ForceShowBoard);
  wire(extraDaubsPurchased, &Self::ForceShowBoard);
  wire(wildStart, &Self::ForceShowBoard);
  wire(singleDaubComplete, &Self::ForceHideBoard);
  wire(extraDaubsComplete, &Self::ForceHideBoard);
  wire(wildComplete, &Self::ForceHideBoard);
  wire(extraBallsPurchased, &Self::ForceHideBoard);
  wire(outOfBalls, &Self::OnOutOfBalls);
  wire(cardsReady, &Self::OnCardsReady);
  // Removal only: OnCardsReady adds this listener and OnOutOfBalls drops it, so it may still be
  // attached when the others are removed.
  if (!add) wire(showSwipeFTUE, &Self::OnFTUEHideCallerBoard);
}

void CallerBoardMediator::OnShowCallerBoard(bool val) {
  if (board->callerBoardButtonIsClicked) {
    board->callerBoardButtonIsClicked = false;
    containerManager->SendAnalyticSignal(
        ButtonClickAnalyticSignal(containerManager->GetTokenBalance(), containerManager->GetCreditBalance(),
                                  gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID,
                                  val ? "caller board" : "caller hide board", "ingame"));
  }
  callerBoardModel->isViewActive = val;
  OnShow(val);
}

void CallerBoardMediator::ForceShowBoard() {
  // A board that is already open does not raise isViewForcedOpen, so one the player opened stays
  // open when the boost completes.
  if (board->isActive) return;
  callerBoardModel->isViewForcedOpen = true;
  board->ShowBoard();
}

void CallerBoardMediator::ForceHideBoard() {
  if (!callerBoardModel->isViewForcedOpen) return;
  // Lowered here so that a second completion signal finds nothing to close.
  callerBoardModel->isViewForcedOpen = false;
  board->HideBoard();
}

void CallerBoardMediator::OnCardsReady() {
  // A restored view skips both the forced close and the FTUE listener.
  if (isRestoredView) return;
  ForceHideBoard();
  showSwipeFTUE->AddListener(this, &CallerBoardMediator::OnFTUEHideCallerBoard);
}

void CallerBoardMediator::OnOutOfBalls() {
  // Dropped before the board is forced open, so that a swipe FTUE cannot close it through this
  // listener once the balls are out.
  showSwipeFTUE->RemoveListener(this, &CallerBoardMediator::OnFTUEHideCallerBoard);
  ForceShowBoard();
}

void CallerBoardMediator::OnFTUEHideCallerBoard() {
  if (board->isActive) board->HideBoard();
}
}  // namespace com::qorgames::videobingo
