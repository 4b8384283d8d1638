/*
 * Shows a picture puzzle whose pieces are swapped until each lies in its own slot. A state arrives
 * by signal as an order, the piece ids listed by slot; the board mediator keeps it and has the
 * view place the pieces at once or deal them out. A tap goes from a piece's view through its
 * mediator, which sends the piece's id on, and swaps come back to the board by signal. The board
 * view tells its mediator through its own signals when a swap, a deal or a closing has ended.
 * Those signals are made in InitView, so it must run before a mediator adds its listeners.
 */
#include "games/video_bingo/meta/puzzle/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;

using parts::Show;

}  // namespace

// A piece

void PuzzlePieceView::Describe(Core::TypeTable<PuzzlePieceView>& type) {
  type.Base<VBSceneView>()
      .Field("_puzzleId", &PuzzlePieceView::_puzzleId)
      .Field("gridX", &PuzzlePieceView::gridX)
      .Field("gridY", &PuzzlePieceView::gridY)
      .Field("Highlight", &PuzzlePieceView::Highlight)
      .Field("PuzzlePieceImage", &PuzzlePieceView::PuzzlePieceImage);
}

bool PuzzlePieceView::InitView() {
  VBSceneView::InitView();
  Clicked = Core::Make<injection::Signal<>>();
  Responsive = true;
  initialised = true;
  Show(Highlight, false);
  return true;
}

void PuzzlePieceView::Cleanup() {
  try {
    Highlight = nullptr;
    initialised = false;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzlePieceView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void PuzzlePieceView::OnTap(const Engine::Pointer&) {
  // Responsive is the piece's own switch, which the board sets; the mediator has a second one, so
  // a tap goes on only when both allow it.
  if (Responsive && Clicked) Clicked->Dispatch();
}

void PuzzlePieceView::ShowHighlight(bool val) {
  // A highlighted piece is raised so that its neighbours do not cover the highlight. Switching the
  // highlight off leaves the piece in front.
  if (val) GetNode().MoveToFront();
  Show(Highlight, val);
}

void PuzzlePieceView::SetImage(const Engine::Sprite& spr) {
  parts::SetSprite(PuzzlePieceImage, spr);
}

void PuzzlePieceView::SetGray(bool gray) {
  if (PuzzlePieceImage) PuzzlePieceImage->grayscale = gray;
}

void PuzzlePieceMediator::Describe(Core::TypeTable<PuzzlePieceMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PuzzlePieceMediator::Init);
}

void PuzzlePieceMediator::Init(PuzzlePieceView& view, MetagameCollectionAssets& newAssets,
                               RestorePuzzleState& state, PuzzlePanelResponsiveness& panel,
                               PuzzlePieceHighlight& light, PuzzlePieceClicked& click,
                               CommonGameObjectRefs* refs) {
  piece = &view;
  assets = &newAssets;
  restore = &state;
  panelResponsive = &panel;
  highlight = &light;
  clicked = &click;
  commonGameObjectRefs = refs;
}

void PuzzlePieceMediator::OnInit() {
  VBSceneMediator::OnInit();
  // InitView creates Clicked, to which the last line of this method adds a listener.
  piece->InitView();
  using Self = PuzzlePieceMediator;
  restore->AddListener(this, &Self::OnRestore);
  panelResponsive->AddListener(this, &Self::OnPanelResponsive);
  highlight->AddListener(this, &Self::OnHighlight);
  piece->Clicked->AddListener(this, &Self::OnClicked);
}

void PuzzlePieceMediator::Cleanup() {
  // Each signal is tested first, so that cleaning up also works on a mediator whose Init never
  // ran.
  try {
    using Self = PuzzlePieceMediator;
    if (restore) restore->RemoveListener(this, &Self::OnRestore);
    if (panelResponsive) panelResponsive->RemoveListener(this, &Self::OnPanelResponsive);
    if (highlight) highlight->RemoveListener(this, &Self::OnHighlight);
    if (piece != nullptr && piece->Clicked) piece->Clicked->RemoveListener(this, &Self::OnClicked);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzlePieceMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void PuzzlePieceMediator::OnRestore(PuzzleStateVO state) {
  const PuzzleStaticData& data = CollectionStaticData::GetPuzzleStaticData(state.id);
  // The image is chosen by the piece's id, not by the slot it lies in, so a piece keeps its part
  // of the picture wherever it is moved. A negative id turns into a huge index, fails the range
  // check below and leaves the image as it was.
  const auto index = static_cast<std::size_t>(piece->_puzzleId);
  if (index < data.images.size()) piece->SetImage(assets->GetSpriteByName(data.images[index]));
}

void PuzzlePieceMediator::OnHighlight(std::int32_t id, bool on) {
  // The signal carries one id but reaches the mediator of each piece, so each has to pick out its
  // own.
  if (id == piece->_puzzleId) piece->ShowHighlight(on);
}

void PuzzlePieceMediator::OnClicked() {
  if (!_canClickPiece) return;
  parts::PlaySound(commonGameObjectRefs, "SFX_Puzzle_SelectTile");
  clicked->Dispatch(piece->_puzzleId);
}

// The board

void PuzzleView::Describe(Core::TypeTable<PuzzleView>& type) {
  using Self = PuzzleView;
  type.Base<VBSceneView>()
      .Field("Pieces", &Self::Pieces)
      .Field("TxtTitle", &Self::TxtTitle)
      .Field("CloseBtn1", &Self::CloseBtn1)
      .Field("CloseBtn2", &Self::CloseBtn2)
      .Field("TxtHelp", &Self::TxtHelp)
      .Field("_OverlayBG", &Self::_OverlayBG)
      .Field("panel", &Self::panel);
}

bool PuzzleView::InitView() {
  VBSceneView::InitView();
  // A board without pieces is a setup error and stops here, before any signal or slot position
  // exists.
  if (Pieces.empty()) throw std::invalid_argument("Puzzle pieces cannot be 0");
  AnimationComplete = Core::Make<injection::Signal<>>();
  Closed = Core::Make<injection::Signal<>>();
  SetPuzzleState = Core::Make<injection::Signal<>>();
  // The places where the pieces lie at this moment become the slots, indexed by their order in
  // Pieces. Later swaps reorder Pieces but not this list. A null piece still gets an entry, a zero
  // vector, so that the slots after it keep their index.
  _positions.clear();
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces)
    _positions.push_back(piece ? piece->GetNode().LocalPosition() : Engine::Vec3(0));
  for (const Core::Ref<Engine::Button>& button : {CloseBtn1, CloseBtn2}) {
    if (button) button->onClick.Add(this, &PuzzleView::OnCloseClick);
  }
  return true;
}

void PuzzleView::Cleanup() {
  for (const Core::Ref<Engine::Button>& button : {CloseBtn1, CloseBtn2}) {
    if (button) button->onClick.RemoveAll(this);
  }
  CloseBtn1 = CloseBtn2 = nullptr;
  _OverlayBG = nullptr;
  VBSceneView::Cleanup();
}

void PuzzleView::SetBackToBingo(bool shown) {
  // The mediator sets these references before it calls InitView; without them the call does
  // nothing. The back button is hidden altogether, while the help button stays in view and only
  // stops responding.
  if (metaGameObjectRefs == nullptr) return;
  if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->GetNode().SetActive(shown);
  if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) help->SetInteractable(shown);
}

void PuzzleView::ShowQuick() {
  Show(panel, true);
}

void PuzzleView::ShowAnimate() {
  Show(panel, true);
  if (!panel) return;
  // The backdrop appears only when the panel has grown to full size. Without a panel the method
  // has already returned, so the backdrop is not shown alone.
  MetaUtility::AnimateScale(
      *panel, 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { Show(_OverlayBG, true); },
      Engine::Ease::OutCirc);
}

void PuzzleView::HideAnimate() {
  Show(_OverlayBG, false);
  // With no panel to shrink, the board closes at once. Either way the closing ends in HideQuick,
  // the one place that dispatches Closed.
  if (!panel) return HideQuick();
  MetaUtility::AnimateScale(
      *panel, 1, 0, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { HideQuick(); }, Engine::Ease::InCirc);
}

// The backdrop goes with the board, or it would shade the map and take its taps.
void PuzzleView::HideQuick() {
  Show(_OverlayBG, false);
  Show(panel, false);
  if (Closed) Closed->Dispatch();
}

PuzzlePieceView& PuzzleView::GetPiecebyId(std::int32_t id) const {
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces) {
    // Pieces is searched by id because swaps reorder it, so an index into it does not stand for a
    // piece. An unknown id throws instead of returning a null piece.
    if (piece && piece->_puzzleId == id) return *piece;
  }
  throw std::out_of_range(fmt::format("Puzzle piece with id {} is not found", id));
}

std::int32_t PuzzleView::GetPieceIndex(std::int32_t id) const {
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    if (Pieces[i] && Pieces[i]->_puzzleId == id) return static_cast<std::int32_t>(i);
  }
  throw std::out_of_range(fmt::format("Puzzle piece with id {} is not found", id));
}

// Here id is a slot, not a piece; one outside the recorded slots throws. Padding spreads the slots
// in rows of three: columns move by -gap, 0 and +gap, rows by -0.5, -1.5 and -2.5 gaps. With a gap
// of 10, slot 5 is column 2 of row 1, so x changes by 20 - 10 = +10 and y by -15.
Engine::Vec3 PuzzleView::GetPositionPadded(std::int32_t id, bool pad) const {
  Engine::Vec3 position = _positions.at(static_cast<std::size_t>(id));
  if (!pad) return position;
  const float gap = static_cast<float>(Constants::PADDING_BETWEEN_PUZZLE_PIECES);
  position.x += gap * static_cast<float>(id % 3) - gap;
  position.y += -gap * (static_cast<float>(id / 3) + 0.5f);
  return position;
}

void PuzzleView::ShowPiecesPositionQuick(const std::vector<std::int32_t>& order, bool pad) {
  _initOrder = order;
  // The index is the slot and the value the piece: with the order 2, 0, 1, piece 2 goes to slot 0,
  // piece 0 to slot 1 and piece 1 to slot 2.
  for (std::size_t s = 0; s < order.size(); ++s)
    GetPiecebyId(order[s]).GetNode().SetLocalPosition(GetPositionPadded(static_cast<std::int32_t>(s), pad));
}

void PuzzleView::ShowPiecesPositionAnimated(const std::vector<std::int32_t>& order) {
  _initOrder = order;
  // No piece takes taps while the deal runs. The mediator switches the misplaced ones on again
  // when SetPuzzleState reports the end of it.
  SetAllResponsive(false);
  for (std::size_t s = 0; s < order.size(); ++s) {
    Engine::Node& node = GetPiecebyId(order[s]).GetNode();
    // All pieces are stacked on the first slot, each raised over the one before, so the last of
    // the order lies on top. Deal starts from that end and therefore always takes the top piece.
    node.SetLocalPosition(GetPositionPadded(0, true));
    node.MoveToFront();
  }
  SetBackToBingo(false);
  StartRoutine(Deal(order));
}

// From the last slot to the second, one move after the other; the piece of the first slot lies in place.
Core::Routine PuzzleView::Deal(std::vector<std::int32_t> order) {
  co_await Core::Seconds(Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION);
  // The test compares s before lowering it: nine pieces give slots 8 down to 1, and an order of
  // one piece or none skips the loop.
  for (std::size_t s = order.size(); s-- > 1;) {
    Engine::Node& node = GetPiecebyId(order[s]).GetNode();
    Engine::Tweens::MoveLocal(node, GetPositionPadded(static_cast<std::int32_t>(s), true),
                              Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
        .WithEase(Engine::Ease::OutCubic);
    co_await Core::Seconds(Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION);
  }
  // Only now can the player leave or ask for help again; ShowPiecesPositionAnimated took both away
  // before the deal.
  SetBackToBingo(true);
  if (SetPuzzleState) SetPuzzleState->Dispatch();
}

void PuzzleView::SwapPieces(std::int32_t a, std::int32_t b) {
  // Both indices are looked up before anything changes, so an unknown id throws and leaves the
  // board as it was. Swapping in Pieces does not disturb the lookups below, which go by id.
  const std::int32_t first = GetPieceIndex(a);
  const std::int32_t second = GetPieceIndex(b);
  std::swap(Pieces[static_cast<std::size_t>(first)], Pieces[static_cast<std::size_t>(second)]);
  Engine::Node& one = GetPiecebyId(a).GetNode();
  Engine::Node& two = GetPiecebyId(b).GetNode();
  one.MoveToFront();
  two.MoveToFront();
  // The first piece's place is saved before its tween starts, as the second piece needs it as its
  // target. Both targets are the pieces' current positions, so the two must be at rest when a swap
  // begins.
  const Engine::Vec3 at = one.LocalPosition();
  // Both moves take the same time, so only this one reports the end, and AnimationComplete fires
  // once per swap.
  Engine::Tweens::MoveLocal(one, two.LocalPosition(), Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
      .WithEase(Engine::Ease::OutSine)
      .OnComplete({this, [this] {
                     if (AnimationComplete) AnimationComplete->Dispatch();
                   }});
  Engine::Tweens::MoveLocal(two, at, Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
      .WithEase(Engine::Ease::OutSine);
}

void PuzzleView::AnimateToClosestPosition() {
  // Piece and slot share the index here, which is right only for a solved board: piece 4 goes to
  // slot 4. The targets are the unpadded positions, so the gaps close and the picture joins up.
  // The ids must run from 0 without a hole, or the lookup throws.
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(_positions.size()); ++id)
    Engine::Tweens::MoveLocal(GetPiecebyId(id).GetNode(), _positions[static_cast<std::size_t>(id)],
                              Constants::SHOW_SNAP_TWEEN_DURATION);
}

void PuzzleView::ShowCloseButton(bool val) {
  if (CloseBtn1) CloseBtn1->GetNode().SetActive(val);
  // At most one of the two close buttons shows at a time, and the help text takes their place when
  // neither does. ShowCompleteButton keeps the same rule with the buttons exchanged.
  if (CloseBtn2) CloseBtn2->GetNode().SetActive(false);
  Show(TxtHelp, !val);
}

void PuzzleView::ShowCompleteButton(bool val) {
  if (CloseBtn1) CloseBtn1->GetNode().SetActive(false);
  if (CloseBtn2) CloseBtn2->GetNode().SetActive(val);
  Show(TxtHelp, !val);
}

void PuzzleView::SetResponsiveness(std::int32_t id, bool value) {
  GetPiecebyId(id).Responsive = value;
}

void PuzzleView::SetAllResponsive(bool val) {
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces) {
    if (piece) piece->Responsive = val;
  }
}

void PuzzleView::SetPieceGrayed(std::int32_t id, bool gray) {
  GetPiecebyId(id).SetGray(gray);
}

void PuzzleView::OnCloseClick() {
  HideAnimate();
}

void PuzzleMediator::Describe(Core::TypeTable<PuzzleMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PuzzleMediator::Init);
}

void PuzzleMediator::Init(PuzzleView& view, MetagameCollection1Model& newModel, MetaGameObjectRefs& newRefs,
                          RestorePuzzleState& state, ShowPuzzlePanel& show, PuzzlePieceGrayed& gray,
                          PuzzlePieceResponsive& respond, SwapPieces& newSwap, SwapAnimComplete& done,
                          PuzzleComplete& solved, PuzzlePanelClosed& panelClosed, PuzzleInit& puzzleInit) {
  board = &view;
  model = &newModel;
  refs = &newRefs;
  restore = &state;
  showPuzzle = &show;
  grayed = &gray;
  responsive = &respond;
  swap = &newSwap;
  swapDone = &done;
  complete = &solved;
  closed = &panelClosed;
  init = &puzzleInit;
}

void PuzzleMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The view needs these references for SetBackToBingo, which the HideQuick below already reaches
  // through OnClosed.
  board->metaGameObjectRefs = refs;
  board->InitView();
  using Self = PuzzleMediator;
  restore->AddListener(this, &Self::OnPuzzleState);
  init->AddListener(this, &Self::OnPuzzleState);
  showPuzzle->AddListener(this, &Self::OnShowPanel);
  grayed->AddListener(this, &Self::OnGrayed);
  responsive->AddListener(this, &Self::OnResponsive);
  swap->AddListener(this, &Self::OnSwap);
  complete->AddListener(this, &Self::OnComplete);
  board->AnimationComplete->AddListener(this, &Self::OnSwapAnimation);
  board->Closed->AddListener(this, &Self::OnClosed);
  board->SetPuzzleState->AddListener(this, &Self::OnDealt);
  // The board starts hidden. OnClosed is already listening, so this first hide also shows the back
  // button and dispatches the panel's closed signal, before the board has ever been opened.
  board->HideQuick();
}

void PuzzleMediator::Cleanup() {
  try {
    using Self = PuzzleMediator;
    if (restore) restore->RemoveListener(this, &Self::OnPuzzleState);
    if (init) init->RemoveListener(this, &Self::OnPuzzleState);
    if (showPuzzle) showPuzzle->RemoveListener(this, &Self::OnShowPanel);
    if (grayed) grayed->RemoveListener(this, &Self::OnGrayed);
    if (responsive) responsive->RemoveListener(this, &Self::OnResponsive);
    if (swap) swap->RemoveListener(this, &Self::OnSwap);
    if (complete) complete->RemoveListener(this, &Self::OnComplete);
    // InitView makes the view's three signals together, so testing Closed answers for the other
    // two as well.
    if (board != nullptr && board->Closed) {
      board->AnimationComplete->RemoveListener(this, &Self::OnSwapAnimation);
      board->Closed->RemoveListener(this, &Self::OnClosed);
      board->SetPuzzleState->RemoveListener(this, &Self::OnDealt);
    }
    // Stops a Snap that is still waiting, which would otherwise go on to use the board after the
    // cleanup.
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzleMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

std::int32_t PuzzleMediator::GetIndex(std::int32_t pcId) const {
  // Turns a piece's id into the slot it holds in the kept order: with 2, 0, 1, id 0 gives 1.
  const auto found = std::ranges::find(_order, pcId);
  if (found == _order.end())
    throw std::out_of_range(
        fmt::format("Out of bounds exception: id {} is not found in the order array", pcId));
  return static_cast<std::int32_t>(found - _order.begin());
}

// Handles both a restored and a newly started puzzle, as the two signals share this listener.
void PuzzleMediator::OnPuzzleState(PuzzleStateVO state) {
  _order = state.sequence;
  if (board->TxtTitle)
    board->TxtTitle->text = CollectionStaticData::GetPuzzleStaticData(state.id).config.name;
  if (state.showAnim) {
    board->ShowCloseButton(false);
    if (board->CloseBtn2) board->CloseBtn2->GetNode().SetActive(false);
    board->ShowPiecesPositionAnimated(_order);
    return;
  }
  // A finished puzzle is laid without gaps and offers its close button instead of the way back to
  // bingo; an unfinished one gets gaps, the help text and the back button.
  board->ShowPiecesPositionQuick(_order, !state.completed);
  board->ShowCloseButton(state.completed);
  board->SetBackToBingo(!state.completed);
}

void PuzzleMediator::OnShowPanel(bool show, bool quick) {
  if (show) {
    quick ? board->ShowQuick() : board->ShowAnimate();
  } else {
    quick ? board->HideQuick() : board->HideAnimate();
  }
}

void PuzzleMediator::OnDealt() {
  // Here s serves as slot and as piece id. If slot s holds piece s, that piece is home and is
  // locked; otherwise piece s must lie elsewhere and stays movable. With the order 0, 2, 1, piece
  // 0 is locked and pieces 1 and 2 can be tapped.
  for (std::size_t s = 0; s < _order.size(); ++s)
    responsive->Dispatch(static_cast<std::int32_t>(s), _order[s] != static_cast<std::int32_t>(s));
}

void PuzzleMediator::OnComplete() {
  CoroutineManager::StartCoroutine(ROUTINES, Snap());
}

Core::Routine PuzzleMediator::Snap() {
  // Holds the finished board for a moment before the gaps close. The complete button then appears
  // as the pieces start to move, not after they arrive.
  co_await Core::Seconds(Constants::SHOW_SNAP_TWEEN_DURATION);
  board->AnimateToClosestPosition();
  board->SetBackToBingo(false);
  board->ShowCompleteButton(true);
}

void PuzzleMediator::OnClosed() {
  // Gives back the button that Snap or a completed state took away, before others hear that the
  // panel has closed.
  board->SetBackToBingo(true);
  closed->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta::collection1
