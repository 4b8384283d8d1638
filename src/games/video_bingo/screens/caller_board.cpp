/*
 * Shows which numbers have been called and rebuilds those marks when a saved game is loaded.
 * Numbers run from 1, while cell ids and positions in _cells run from 0, and Cell is the one place
 * that converts a number to a position. The mediator links the view to the round's signals: it
 * must initialise the view before listening to it, because the view creates its own signals there.
 * On a saved reload the start animation's signal leads to a replay of the called balls and,
 * shortly after, a report of whether the board is open.
 */
#include "games/video_bingo/screens/caller_board.h"

#include "engine/animation/tweens.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void CallerBoardCellView::Describe(Core::TypeTable<CallerBoardCellView>& type) {
  using Self = CallerBoardCellView;
  type.Base<VBSceneView>()
      .Field("gridX", &Self::gridX)
      .Field("gridY", &Self::gridY)
      .Field("_cellId", &Self::_cellId)
      .Field("onDaubImage", &Self::onDaubImage)
      .Field("text", &Self::text);
}

bool CallerBoardCellView::InitView() {
  VBSceneView::InitView();
  // Ids start at 0 and printed numbers at 1, so the cell with id 0 shows 1.
  if (text) text->text = std::to_string(id() + 1);
  Reset();
  return true;
}

void CallerBoardCellView::Daub() {
  if (onDaubImage) onDaubImage->SetActive(true);
}

void CallerBoardCellView::Reset() {
  if (onDaubImage) onDaubImage->SetActive(false);
}

Core::Routine CallerBoardCellView::Blink(std::int32_t delay) {
  // The delay counts tenths of a second: 3 waits 0.3 seconds, then the cell is lit for 0.1. Cells
  // given rising delays light up one after another. The closing Reset leaves the cell unlit, even
  // if it was marked before.
  co_await Core::Seconds(delay * 0.1f);
  Daub();
  co_await Core::Seconds(0.1f);
  Reset();
}

void CallerBoardCellView::Cleanup() {
  // An error while destroying the image is logged here and goes no further, so the base class's
  // cleanup below still runs.
  try {
    if (onDaubImage) onDaubImage->Destroy();
    onDaubImage = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerBoardCellView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CallerBoardView::Describe(Core::TypeTable<CallerBoardView>& type) {
  type.Base<VBSceneView>().Method("ToggleBoardView", &CallerBoardView::ToggleBoardView);
}

bool CallerBoardView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  // The scale is taken on the first run only. A later InitView may find the board scaled down by
  // an animation, and that size must not become the one it returns to.
  if (!scaleTaken) {
    _initScale = GetNode().LocalScale();
    scaleTaken = true;
  }
  // Made only when absent, so a second InitView keeps the signal and the listeners already on it.
  if (!OnStartAnimCompleteSignal)
    OnStartAnimCompleteSignal = Core::Make<injection::Signal<GameStartDataVO>>();
  if (!showCallerBoardSignal) showCallerBoardSignal = Core::Make<injection::Signal<bool>>();
  if (!_cells.empty()) return true;
  // Position k holds the cell whose id is k; an id that is missing leaves its place empty.
  const std::vector<CallerBoardCellView*> found =
      GetNode().GetAllInChildren<CallerBoardCellView>(Engine::Inactive::Include);
  _cells.assign(found.size(), nullptr);
  for (CallerBoardCellView* cell : found) {
    // The list is as long as the number of cells found. With ids 0, 1 and 5 there are three
    // places: id 5 is skipped and not initialised, and place 2 stays null. Of two cells with the
    // same id, the later one takes the place.
    if (cell->id() < 0 || cell->id() >= static_cast<std::int32_t>(found.size())) continue;
    _cells[static_cast<std::size_t>(cell->id())] = cell;
    cell->InitView();
  }
  return true;
}

CallerBoardCellView* CallerBoardView::Cell(std::int32_t number) const {
  // Number 1 gives position 0. The result can be null for a number in range too, when its place
  // was left empty, so callers test it.
  if (number < 1 || number > static_cast<std::int32_t>(_cells.size())) return nullptr;
  return _cells[static_cast<std::size_t>(number - 1)].Get();
}

void CallerBoardView::ResetView(const ResetViewVO&) {
  for (const Core::Ref<CallerBoardCellView>& cell : _cells) {
    if (cell) cell->Reset();
  }
}

// On a phone the board waits, scaled away, for the number-board button's start slide.
void CallerBoardView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (OnStartAnimCompleteSignal) OnStartAnimCompleteSignal->Dispatch(vo);
}

void CallerBoardView::Cleanup() {
  RemoveTween();
  OnStartAnimCompleteSignal = nullptr;
  showCallerBoardSignal = nullptr;
  _cells.clear();
  VBSceneView::Cleanup();
}
void CallerBoardView::MarkNumber(std::int32_t number) {
  // Checked against the board's nominal size, whereas Cell checks the cells that were found. A
  // number beyond the board leaves a breadcrumb; a proper number without a cell is passed over
  // silently.
  if (number < 1 || number > NUMBER_COUNT) {
    VBLog::LeaveBreadcrumb("[CallerBoardView]: ignored the number " + std::to_string(number) +
                           ", which is not on the board");
    return;
  }
  ShowDaub(number, true);
}

void CallerBoardView::ShowDaub(std::int32_t number, bool show) {
  if (CallerBoardCellView* cell = Cell(number)) show ? cell->Daub() : cell->Reset();
}

bool CallerBoardView::IsMarked(std::int32_t number) const {
  const CallerBoardCellView* cell = Cell(number);
  return cell != nullptr && cell->IsDaubed();
}

void CallerBoardMediator::Describe(Core::TypeTable<CallerBoardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CallerBoardMediator::Init);
}

void CallerBoardMediator::Init(
    CallerBoardView& view, OnBingoNumberCallSignal& called, CallerBoardModel& boardModel, CallerModel& caller,
    ToggleCallerBoard& toggle, SingleDaubBoostPurchasedSignal& singlePurchased,
    SingleDaubBoostCompleteSignal& singleComplete, ExtraDaubsBoostPurchasedSignal& extraPurchased,
    ExtraDaubsBoostCompleteSignal& extraComplete, WildBallStartSignal& wild, WildBallCompleteSignal& wildDone,
    OutOfBallsSignal& out, videobingo::OnCardsReady& ready, OnCallerBoardToggle& boardToggle,
    VbSendAnalytics& analytics, OnShowSwipeFTUE& swipeFTUE, ExtraBallsPurchasedSignal& extraBalls,
    GameModel& game, IContainerManager& container) {
  // Fields and arguments are matched by position, so both lists must keep the same order: the
  // fifth field, toggleCallerBoard, takes the fifth argument, toggle.
  injection::Keep(std::tie(board, numberCalled, callerBoardModel, callerModel, toggleCallerBoard,
                           singleDaubPurchased, singleDaubComplete, extraDaubsPurchased, extraDaubsComplete,
                           wildStart, wildComplete, outOfBalls, cardsReady, callerBoardToggle, sendAnalytics,
                           showSwipeFTUE, extraBallsPurchased, gameModel, containerManager),
                  view, called, boardModel, caller, toggle, singlePurchased, singleComplete, extraPurchased,
                  extraComplete, wild, wildDone, out, ready, boardToggle, analytics, swipeFTUE, extraBalls,
                  game, container);
}

void CallerBoardMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = CallerBoardMediator;
  board->isActive = callerBoardModel->isViewActive;
  // Has to come before the next two lines, since InitView creates the signals they add listeners
  // to.
  board->InitView();
  board->showCallerBoardSignal->AddListener(this, &Self::OnShowCallerBoard);
  board->OnStartAnimCompleteSignal->AddListener(this, &Self::OnStartAnimComplete);
  numberCalled->AddListener(this, &Self::OnBallCall);
  toggleCallerBoard->AddListener(board, &CallerBoardView::ToggleBoardView);
  // Kept in a field so that Cleanup takes the phone listeners off only where they were added.
  isPhone = ConfigModel::isPhone();
  if (isPhone) ForEachPhoneSignal(true);
  OnShow(board->isActive);
}

void CallerBoardMediator::Cleanup() {
  try {
    using Self = CallerBoardMediator;
    if (numberCalled) numberCalled->RemoveListener(this, &Self::OnBallCall);
    if (toggleCallerBoard && board != nullptr)
      toggleCallerBoard->RemoveListener(board, &CallerBoardView::ToggleBoardView);
    if (isPhone) ForEachPhoneSignal(false);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerBoardMediator]: Cleanup: Error", error));
  }
}

void CallerBoardMediator::OnShow(bool state) {
  sendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnShowCallBoard, {}});
  callerBoardToggle->Dispatch(state);
}

void CallerBoardMediator::OnResetView(const ResetViewVO& vo) {
  VBSceneMediator::OnResetView(vo);
  callerBoardModel->isViewForcedOpen = true;
}

void CallerBoardMediator::OnStartAnimComplete(GameStartDataVO vo) {
  isRestoredView = vo.gameLoadType == GameLoadState::GameSavedReload;
  if (isRestoredView) RestoreCallerBoardView();
}

void CallerBoardMediator::RestoreCallerBoardView() {
  if (callerBoardModel->isViewActive) board->ShowBoardAnim(0.1f);
  for (std::int32_t number : callerModel->calledBalls) {
    // Entries of zero or below are not real numbers; skipping them here keeps MarkNumber from
    // leaving a breadcrumb for each.
    if (number > 0) board->MarkNumber(number);
  }
  StartCoroutine(OnRestoreCallerBoardView());
}

Core::Routine CallerBoardMediator::OnRestoreCallerBoardView() {
  // Waits as long as the 0.1 given to the board's animation. The state is read after the wait, so
  // a change made meanwhile is the one reported.
  co_await Core::Seconds(0.1f);
  callerBoardToggle->Dispatch(callerBoardModel->isViewActive);
}

}  // namespace com::qorgames::videobingo
