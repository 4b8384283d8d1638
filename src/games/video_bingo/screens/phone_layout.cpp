/*
 * Switches a phone's bingo cards between a grid and a stacked layout, swaps the two pairs of
 * stacked cards on a swipe or a button press, and runs the layout and number board buttons. Each
 * mediator initialises its view first and then turns game signals into calls on it. A swap moves
 * the top pair out, reorders the cells, moves both pairs to their new places and then reports
 * completion. A layout toggle that arrives during a swap waits for it. Swiping needs both
 * isSwipeEnabled, which follows the game's state, and _canSwipe, which is off while a swap runs.
 */
#include "games/video_bingo/screens/phone_layout.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void ViewSwitcher::Describe(Core::TypeTable<ViewSwitcher>& type) {
  using Self = ViewSwitcher;
  type.Base<VBSceneView>()
      .Field("gridView", &Self::gridView)
      .Field("stackView", &Self::stackView)
      .Field("swipeLength", &Self::swipeLength)
      .Method("swap", &Self::swap);
}

// Both signals are made anew here, so listeners can be added only after this call; the mediator's
// OnInit keeps that order.
bool ViewSwitcher::InitView() {
  VBSceneView::InitView();
  onSwipeComplete = Core::Make<injection::Signal<>>();
  onSwapButtonClicked = Core::Make<injection::Signal<>>();
  _canSwipe = false;
  _isInitialized = true;
  _isActiveViewGrid = true;
  _touchStartPosition = Engine::Vec2(0);
  _touchEndPosition = Engine::Vec2(0);
  isSwipeEnabled = false;
  childrenRectTransforms.clear();
  // The list keeps the child order found at init. Later z-order changes do not touch it, and a
  // child added afterwards is not laid out until InitView runs again.
  for (const Core::Own<Engine::Node>& child : GetNode().Children())
    childrenRectTransforms.push_back(child.Get());
  return true;
}

// A child without a CardView falls back to the grid id read from its transform, so plain
// placeholders can still be ordered beside real cards.
std::int32_t ViewSwitcher::CardId(const Engine::Node& child) {
  if (const auto* card = child.Get<CardView>()) return card->_cardId;
  return CustomGrid::getIdFromTransform(child);
}

// Only anchor, pivot, scale and size are applied. The entry's position field is left to
// StackPosition, which uses it as the end point of a tween.
void ViewSwitcher::updateTransformFromVO(Engine::Node& rectTransform, const TransformCache& vo) {
  rectTransform.SetAnchoredPosition(vo.anchor);
  rectTransform.SetPivot(vo.pivot);
  rectTransform.SetLocalScale(vo.scale);
  rectTransform.SetSize({vo.width, vo.height});
}

// The layout searched depends on _isActiveViewGrid, not on the caller, so the flag must be set
// before ApplyLayout is called. With duplicate names the first entry wins; no layout or no match
// gives null.
const TransformCache* ViewSwitcher::getVOByName(const std::string& gameObjectName) const {
  const CustomGrid* layout = _isActiveViewGrid ? static_cast<const CustomGrid*>(gridView.Get())
                                               : static_cast<const CustomGrid*>(stackView.Get());
  if (layout == nullptr) return nullptr;
  for (const TransformCache& vo : layout->transformCache) {
    if (vo.gameObjectName == gameObjectName) return &vo;
  }
  return nullptr;
}

// A child without an entry keeps its place, and the others are still laid out.
void ViewSwitcher::ApplyLayout(const CustomGrid& layout) {
  // The switcher's own node is resized too, and swapCards later uses that size as the distance the
  // cards travel.
  updateTransformFromVO(GetNode(), layout.parentTransformCache);
  for (Engine::Node* child : childrenRectTransforms) {
    if (const TransformCache* vo = getVOByName(child->name)) {
      updateTransformFromVO(*child, *vo);
    } else {
      VBLog::LeaveBreadcrumb("[ViewSwitcher]: no layout entry for " + child->name);
    }
  }
}

// Swapping exists only in the stack, so both swipe flags go off here, even when there is no
// gridView to apply.
void ViewSwitcher::switchToGridView() {
  isSwipeEnabled = false;
  _isActiveViewGrid = true;
  _canSwipe = false;
  if (gridView) ApplyLayout(*gridView);
}

void ViewSwitcher::switchToStackView() {
  _canSwipe = true;
  _isActiveViewGrid = false;
  // A missing game model counts as too few cards and leaves swiping off.
  isSwipeEnabled =
      gameModel != nullptr && gameModel->cardsSelected >= VBGameConstants::CARDS_COUNT_REQ_FOR_SWIPE;
  if (!stackView) return;
  // The stack orders its cells by their grid ids, which are the card ids.
  for (Engine::Node* child : childrenRectTransforms) {
    if (auto* card = child->Get<CardView>()) static_cast<ICustomGridElement&>(*card).id = card->_cardId;
  }
  // The ids assigned above have to be in place before the cells are sorted by them.
  stackView->updateZOrder();
  ApplyLayout(*stackView);
}

// Changing the layout in the middle of a swap would fight the running tweens, so the routine waits
// a frame at a time until OnSwapCardsComplete clears the flag.
Core::Routine ViewSwitcher::ToggleCardsView(bool showGrid) {
  while (_isSwappingCards) co_await Core::NextFrame();
  if (showGrid) {
    switchToGridView();
  } else {
    switchToStackView();
  }
  UpdateViewSwitcherButtonState();
}

void ViewSwitcher::OnCallerBoardToggle(bool state) {
  // A toggle still waiting for a swap is dropped, so after several quick toggles only the last one
  // is applied.
  toggleRoutine.Cancel();
  toggleRoutine = StartRoutine(ToggleCardsView(state));
}

// The layout button is usable only in the stack: the flag sent is true when the grid is not
// active.
void ViewSwitcher::UpdateViewSwitcherButtonState() {
  if (toggleInteraction != nullptr)
    toggleInteraction->Dispatch({UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, !_isActiveViewGrid});
}

void ViewSwitcher::OnUpdate() {
  if (!isSwipeEnabled) return;
  // This runs every frame, so a failure while reading input is logged here and does not leave the
  // update.
  try {
    CheckSwipe();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ViewSwitcherMediator]: Update: Error", error));
  }
}

// A press records where the touch began and a release measures it. Both are tested in the same
// call, press first, so a press and release within one frame still pair up.
void ViewSwitcher::CheckSwipe() {
  if (_isActiveViewGrid || !_canSwipe) return;
  Engine::Input* input = Engine::Input::TryCurrent();
  if (input == nullptr) return;
  const Engine::Vec2 at = input->GetPointer().position;
  if (input->PointerPressed()) {
    _touchStartPosition = at;
    Engine::Renderer& camera = VBCamera != nullptr ? *VBCamera : input->GetRenderer();
    const Engine::Rect rect = GetNode().LocalRect();
    const std::optional<Engine::Vec2> local = camera.ScreenToLocal(GetNode(), at);
    const bool inside = local && local->x >= rect.Min().x && local->x <= rect.Max().x &&
                        local->y >= rect.Min().y && local->y <= rect.Max().y;
    // (0, 0) marks a press that began outside the node; the release below ignores such a start. A
    // point that cannot be converted to local space counts as outside, while the edges count as
    // inside.
    if (!inside) _touchStartPosition = Engine::Vec2(0);
  }
  if (input->PointerReleased()) {
    _touchEndPosition = at;
    const Engine::Vec2 moved = _touchEndPosition - _touchStartPosition;
    // A tap without movement ends here. With a swipeLength of 0 it would otherwise pass the length
    // test and start a swap.
    if (moved.x * moved.x + moved.y * moved.y < 1e-10f) return;
    const bool fromOrigin = _touchStartPosition.x == 0 && _touchStartPosition.y == 0;
    // The length is measured in pointer coordinates, not in the node's local ones. With
    // swipeLength 100, a drag from (200, 300) to (200, 420) is 120 long and swipes; one to (260,
    // 320) is about 63 and does not.
    if (!fromOrigin && std::sqrt(moved.x * moved.x + moved.y * moved.y) >= swipeLength) swipe();
  }
}

// Reduces the drag to one axis, the longer one. A move of (30, -120) gives (0, -1). An exact
// diagonal leaves the direction at zero: the cards stay put in the first half, but the swap still
// runs.
void ViewSwitcher::swipe() {
  _canSwipe = false;
  const float dx = std::abs(_touchEndPosition.x - _touchStartPosition.x);
  const float dy = std::abs(_touchEndPosition.y - _touchStartPosition.y);
  Engine::Vec2 direction(0);
  if (dx > dy) {
    direction.x = _touchEndPosition.x > _touchStartPosition.x ? 1.f : -1.f;
  } else if (dy > dx) {
    direction.y = _touchEndPosition.y > _touchStartPosition.y ? 1.f : -1.f;
  }
  swapCards(direction);
}

// The button's way into a swap. It does not look at isSwipeEnabled, so it can work while touch
// swipes are turned off, and it always sends the cards along positive y.
void ViewSwitcher::swap() {
  if (_isActiveViewGrid || !_canSwipe) return;
  onSwapButtonClicked->Dispatch();
  swapCards({0, 1});
}

// Reads the node's current child order, so the z-order decides which cards are picked. The result
// has the lower card id first: children 3 and 2 with ids 1 and 0 come back as 0, 1. An index out
// of range gives null in its place and skips the sorting.
std::pair<Engine::Node*, Engine::Node*> ViewSwitcher::PairAt(std::int32_t first, std::int32_t second) const {
  const Engine::Node& node = GetNode();
  auto at = [&node](std::int32_t index) {
    return index >= 0 && index < node.ChildCount() ? &node.Child(index) : nullptr;
  };
  Engine::Node* a = at(first);
  Engine::Node* b = at(second);
  if (a != nullptr && b != nullptr && CardId(*b) < CardId(*a)) std::swap(a, b);
  return {a, b};
}

// Finds the child that has this card id and returns its resting place in the stack, whichever
// layout is active. Without a cache entry it returns where the child is now, and for an unknown id
// zero.
Engine::Vec3 ViewSwitcher::StackPosition(std::int32_t cardId) const {
  for (Engine::Node* child : childrenRectTransforms) {
    if (CardId(*child) != cardId) continue;
    if (stackView) {
      for (const TransformCache& vo : stackView->transformCache) {
        if (vo.gameObjectName == child->name) return vo.position;
      }
    }
    return child->LocalPosition();
  }
  return Engine::Vec3(0);
}

// First half of a swap: the last two children, the ones at the end of the z-order, slide out
// together.
void ViewSwitcher::swapCards(Engine::Vec2 direction) {
  const std::int32_t n = stackView ? stackView->numCells() : 0;
  std::tie(card1, card2) = PairAt(n - 1, n - 2);
  if (card1 == nullptr || card2 == nullptr) {
    // swipe() has already cleared this flag, and OnSwipeEnd, which normally restores it, will not
    // run for a swap that never started.
    _canSwipe = true;
    return;
  }
  _isSwappingCards = true;
  // The mediator clears _canSwipe in this callback. For a swap started by the button, that is what
  // blocks a second one.
  if (OnSwipeStart) OnSwipeStart();
  const Engine::Vec2 size = GetNode().Size();
  const float delHeight = static_cast<float>(stackView->delHeight);
  auto target = [&](const Engine::Node& card) {
    const Engine::Vec3 from = card.LocalPosition();
    // The stack's height offset is added in the same sense for both directions, because
    // direction.y is applied twice to it. With a height of 600 and delHeight 40, up moves a card
    // by +640 and down by -560.
    return Engine::Vec3(from.x + direction.x * size.x,
                        from.y + direction.y * (size.y + direction.y * delHeight), 0);
  };
  moveToPos1 = target(*card1);
  moveToPos2 = target(*card2);
  Engine::Tweens::MoveLocal(*card1, moveToPos1, SWAP_SECONDS);
  // Both tweens last equally long, so the second one's completion stands for the pair.
  Engine::Tweens::MoveLocal(*card2, moveToPos2, SWAP_SECONDS).OnComplete(Core::Action<>(this, [this] {
    onMoveOut();
  }));
}

// Second half of a swap, run once the top pair is out. With four cells the pairs are children 3
// and 2, then 1 and 0.
void ViewSwitcher::onMoveOut() {
  const std::int32_t n = stackView->numCells();
  std::tie(card1, card2) = PairAt(n - 1, n - 2);
  std::tie(card3, card4) = PairAt(n - 3, n - 4);
  if (card1 == nullptr || card2 == nullptr || card3 == nullptr || card4 == nullptr) {
    // With fewer than four cells an index goes negative and its card is null. The swap still ends
    // through the common completion, since otherwise a waiting layout toggle would never continue.
    OnSwapCardsComplete();
    return;
  }
  // The order changes while the first pair is away from the stack, before either pair starts
  // towards its new place.
  stackView->updateZOrderByName({card1->name, card2->name, card3->name, card4->name});
  // The pair that moved out takes the places of cards 2 and 3, and the other pair those of cards 0
  // and 1. As each pair is sorted by id, the lower card goes to the lower place.
  moveToPos1 = StackPosition(2);
  moveToPos2 = StackPosition(3);
  moveToPos3 = StackPosition(0);
  moveToPos4 = StackPosition(1);
  Engine::Tweens::MoveLocal(*card1, moveToPos1, SWAP_SECONDS);
  Engine::Tweens::MoveLocal(*card2, moveToPos2, SWAP_SECONDS);
  Engine::Tweens::MoveLocal(*card3, moveToPos3, SWAP_SECONDS);
  Engine::Tweens::MoveLocal(*card4, moveToPos4, SWAP_SECONDS).OnComplete(Core::Action<>(this, [this] {
    OnSwapCardsComplete();
  }));
}

void ViewSwitcher::OnSwapCardsComplete() {
  if (card1 != nullptr && card2 != nullptr && card3 != nullptr && card4 != nullptr) {
    // Sets the exact end positions, so the cards do not depend on where the last tween step left
    // them.
    card1->SetLocalPosition(moveToPos1);
    card2->SetLocalPosition(moveToPos2);
    card3->SetLocalPosition(moveToPos3);
    card4->SetLocalPosition(moveToPos4);
  }
  // Listeners hear of the completion while the swap still counts as running; the flag that holds
  // back layout toggles is cleared last.
  if (onSwipeComplete) onSwipeComplete->Dispatch();
  if (OnSwipeEnd) OnSwipeEnd();
  _isSwappingCards = false;
}

void ViewSwitcher::Cleanup() {
  try {
    VBCamera = nullptr;
    onSwipeComplete = nullptr;
    onSwapButtonClicked = nullptr;
    card1 = card2 = card3 = card4 = nullptr;
    VBSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ViewSwitcher]: Cleanup: Error", error));
  }
}

void ViewSwitcherMediator::Describe(Core::TypeTable<ViewSwitcherMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ViewSwitcherMediator::Init);
}

void ViewSwitcherMediator::Init(ViewSwitcher& view, OnCallerBoardToggle& boardToggle, OnCardsReady& ready,
                                GameOverSignal& over, PauseGameSignal& pause, ResumeGameSignal& resume,
                                videobingo::OnRollOutAllBalls& rollOut, videobingo::OnValidDaub& daub,
                                videobingo::ToggleSwipe& swipe, FTUESwipeCardsCompleteSignal& swiped,
                                FTUESwapCardsCompleteSignal& swapped, VbSendAnalytics& analytics,
                                GameModel& game, PlayerModel& player, IContainerManager& container) {
  // Members and arguments are listed in the same order, so a new dependency has to go at the same
  // place in both lists.
  injection::Keep(std::tie(switcher, callerBoardToggle, cardsReady, gameOver, pauseGame, resumeGame,
                           rollOutAllBalls, validDaub, toggleSwipe, swipeComplete, swapComplete,
                           sendAnalytics, gameModel, playerModel, containerManager),
                  view, boardToggle, ready, over, pause, resume, rollOut, daub, swipe, swiped, swapped,
                  analytics, game, player, container);
}

// InitView must come before the listeners are added, because it creates the switcher's two
// signals. The tutorial listeners are added only for first-time users.
void ViewSwitcherMediator::OnInit() {
  VBSceneMediator::OnInit();
  switcher->toggleInteraction = toggleInteractionSignal.Get();
  if (Engine::Input* input = Engine::Input::TryCurrent()) switcher->VBCamera = &input->GetRenderer();
  switcher->InitView();
  switcher->gameModel = gameModel;
  isFirstTimeUser = playerModel->IsFirstTimeUser;
  using Self = ViewSwitcherMediator;
  callerBoardToggle->AddListener(this, &Self::OnToggleCallerBoard);
  cardsReady->AddListener(this, &Self::CardsReady);
  gameOver->AddListener(this, &Self::OnGameOver);
  pauseGame->AddListener(this, &Self::OnPauseGame);
  resumeGame->AddListener(this, &Self::OnResumeGame);
  rollOutAllBalls->AddListener(this, &Self::OnRollOutAllBalls);
  if (isFirstTimeUser) {
    switcher->onSwapButtonClicked->AddListener(this, &Self::OnSwapCards);
    switcher->onSwipeComplete->AddListener(this, &Self::OnSwipeCards);
    validDaub->AddListener(this, &Self::OnValidDaub);
    toggleSwipe->AddListener(this, &Self::OnToggleSwipe);
  }
  switcher->OnSwipeStart = Core::Action<>(this, [this] { OnSwipeStart(); });
  switcher->OnSwipeEnd = Core::Action<>(this, [this] { OnSwipeEnd(); });
}

// The view's signals may already be gone when this runs, so each is checked before its listener is
// removed.
void ViewSwitcherMediator::RemoveFirstTimeListeners() {
  using Self = ViewSwitcherMediator;
  if (switcher->onSwapButtonClicked) switcher->onSwapButtonClicked->RemoveListener(this, &Self::OnSwapCards);
  if (switcher->onSwipeComplete) switcher->onSwipeComplete->RemoveListener(this, &Self::OnSwipeCards);
  if (validDaub) validDaub->RemoveListener(this, &Self::OnValidDaub);
}

void ViewSwitcherMediator::Cleanup() {
  try {
    using Self = ViewSwitcherMediator;
    if (callerBoardToggle) callerBoardToggle->RemoveListener(this, &Self::OnToggleCallerBoard);
    if (cardsReady) cardsReady->RemoveListener(this, &Self::CardsReady);
    if (gameOver) gameOver->RemoveListener(this, &Self::OnGameOver);
    if (pauseGame) pauseGame->RemoveListener(this, &Self::OnPauseGame);
    if (resumeGame) resumeGame->RemoveListener(this, &Self::OnResumeGame);
    if (rollOutAllBalls) rollOutAllBalls->RemoveListener(this, &Self::OnRollOutAllBalls);
    if (playerModel != nullptr && playerModel->IsFirstTimeUser && switcher != nullptr) {
      RemoveFirstTimeListeners();
      if (toggleSwipe) toggleSwipe->RemoveListener(this, &Self::OnToggleSwipe);
    }
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ViewSwitcherMediator]: Cleanup: Error", error));
  }
}

void ViewSwitcherMediator::OnToggleCallerBoard(bool state) {
  switcher->OnCallerBoardToggle(state);
  if (playerModel->DisableSwipeOnFTUE) switcher->isSwipeEnabled = false;
}

// First-time users start with swiping off, however many cards they have; their first valid daub
// turns it on.
void ViewSwitcherMediator::CardsReady() {
  switcher->isSwipeEnabled =
      gameModel->cardsSelected >= VBGameConstants::CARDS_COUNT_REQ_FOR_SWIPE && !isFirstTimeUser;
}

void ViewSwitcherMediator::OnToggleSwipe(bool value) {
  // Three cards are enough: 2 keeps swiping off even when value is true.
  switcher->isSwipeEnabled = value && gameModel->cardsSelected > 2;
}

namespace {
// Pauses of any other type leave swiping as it is, both when they begin and when they end.
bool StopsSwipes(ENUM_PAUSE_TYPE type) {
  return type == ENUM_PAUSE_TYPE::CONTAINER || type == ENUM_PAUSE_TYPE::DIALOG ||
         type == ENUM_PAUSE_TYPE::PURCHASING;
}
}  // namespace

void ViewSwitcherMediator::OnPauseGame(ENUM_PAUSE_TYPE type) {
  if (StopsSwipes(type)) switcher->isSwipeEnabled = false;
}

void ViewSwitcherMediator::OnResumeGame(ENUM_PAUSE_TYPE type) {
  if (!StopsSwipes(type)) return;
  switcher->UpdateViewSwitcherButtonState();
  // While the tutorial holds swiping back, a resume must not turn it on; otherwise the card count
  // decides again.
  if (playerModel->DisableSwipeOnFTUE) {
    switcher->isSwipeEnabled = false;
  } else {
    OnToggleSwipe(true);
  }
}

void ViewSwitcherMediator::OnValidDaub(DaubVO) {
  // Only the first valid daub matters, so the listener takes itself off.
  validDaub->RemoveListener(this, &ViewSwitcherMediator::OnValidDaub);
  switcher->isSwipeEnabled = true;
}

// Runs after the first completed swap, whether by touch or by button, since both end in the same
// signal. OnSwipeEnd then restores _canSwipe, but touch swipes stay off through the separate
// isSwipeEnabled.
void ViewSwitcherMediator::OnSwipeCards() {
  switcher->onSwipeComplete->RemoveListener(this, &ViewSwitcherMediator::OnSwipeCards);
  swipeComplete->Dispatch();
  switcher->isSwipeEnabled = false;
}

void ViewSwitcherMediator::OnSwapCards() {
  swapComplete->Dispatch();
  switcher->onSwapButtonClicked->RemoveListener(this, &ViewSwitcherMediator::OnSwapCards);
  sendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnSwitchRows, {}});
}

// Called for swipes and button presses alike, so both are reported as the same "swap" click. The
// number board button stays off until OnSwipeEnd.
void ViewSwitcherMediator::OnSwipeStart() {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, "swap", "ingame"));
  switcher->SetCanSwipe(false);
  toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME_NUMBER_BOARD_BTN, false});
}

void ViewSwitcherMediator::OnSwipeEnd() {
  toggleInteractionSignal->Dispatch({UIConstants::MAIN_GAME_NUMBER_BOARD_BTN, true});
  switcher->SetCanSwipe(true);
}

void VBPhoneButtonView::Describe(Core::TypeTable<VBPhoneButtonView>& type) {
  type.Base<VBSceneView>().Field("resetTransform", &VBPhoneButtonView::resetTransform);
}

void VBPhoneButtonView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (!vo.isPhone) return;
  // A slide still running on this node is cancelled first, so that two tweens do not pull x in
  // different directions.
  Engine::Tweens::Cancel(GetNode());
  // The start data is captured by copy, because the completion runs after this call has returned
  // and its reference may be gone.
  Engine::Tweens::MoveLocalX(GetNode(), initPosition.x, vo.animDuration)
      .OnComplete(Core::Action<>(this, [this, vo] { OnStartSlideDone(vo); }));
}

void VBPhoneButtonView::PlayGameOverAnim(const GameOverDataVO& vo) {
  // Without a resetTransform there is no place to slide to, and the button stays where it is.
  if (!vo.isPhone || !resetTransform) return;
  Engine::Tweens::Cancel(GetNode());
  Engine::Tweens::MoveLocalX(GetNode(), resetTransform->LocalPosition().x, vo.animDuration);
}

void VBPhoneButtonView::ResetViewPosition(const ResetViewPositionVO&) {
  if (!resetTransform) return;
  Engine::Tweens::Cancel(GetNode());
  Engine::Vec3 position = GetNode().LocalPosition();
  // Only x is reset; y and z keep their current values.
  position.x = resetTransform->LocalPosition().x;
  GetNode().SetLocalPosition(position);
}

void VBPhoneButtonView::SetUsable(Engine::Button* button, bool usable) {
  if (button != nullptr) button->SetInteractable(usable);
}

void VBLayoutChangeBtnView::Describe(Core::TypeTable<VBLayoutChangeBtnView>& type) {
  type.Base<VBPhoneButtonView>().Field("layoutChangeBtn", &VBLayoutChangeBtnView::layoutChangeBtn);
}

bool VBLayoutChangeBtnView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN);
  return true;
}

// With fewer than three cards the button is off whatever is asked. During a purchase a request to
// enable is ignored, but one to disable still goes through.
void VBLayoutChangeBtnView::OnToggle(bool val) {
  const bool enoughCards = gameModel != nullptr && gameModel->cardsSelected >= 3;
  if (!enoughCards) {
    SetUsable(layoutChangeBtn.Get(), false);
  } else if (!isPurchaseStarted || !val) {
    SetUsable(layoutChangeBtn.Get(), val);
  }
}

void VBLayoutChangeBtnView::Cleanup() {
  if (layoutChangeBtn) layoutChangeBtn->GetNode().Destroy();
  layoutChangeBtn = nullptr;
  VBSceneView::Cleanup();
}

void VBLayoutChangeBtnMediator::Describe(Core::TypeTable<VBLayoutChangeBtnMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&VBLayoutChangeBtnMediator::Init);
}

void VBLayoutChangeBtnMediator::Init(VBLayoutChangeBtnView& view, OnCardsReady& ready, GameModel& game,
                                     PlayerModel& player, PauseGameSignal& pause, ResumeGameSignal& resume,
                                     SingleDaubBoostPurchasedSignal& singlePurchased,
                                     SingleDaubBoostCompleteSignal& singleComplete,
                                     ExtraDaubsBoostPurchasedSignal& extraPurchased,
                                     ExtraDaubsBoostCompleteSignal& extraComplete, WildBallStartSignal& wild,
                                     WildBallCompleteSignal& wildDone) {
  injection::Keep(
      std::tie(button, cardsReady, gameModel, playerModel, pauseGame, resumeGame, singleDaubPurchased,
               singleDaubComplete, extraDaubsPurchased, extraDaubsComplete, wildStart, wildComplete),
      view, ready, game, player, pause, resume, singlePurchased, singleComplete, extraPurchased,
      extraComplete, wild, wildDone);
}

void VBLayoutChangeBtnMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The view counts a missing model as too few cards, so without this OnToggle would keep the
  // button off.
  button->gameModel = gameModel;
  button->InitView();
  using Self = VBLayoutChangeBtnMediator;
  cardsReady->AddListener(this, &Self::CardsReady);
  pauseGame->AddListener(this, &Self::OnPauseGame);
  resumeGame->AddListener(this, &Self::OnResumeGame);
  // The boost and wild ball listeners are added on phones only. Cleanup does not repeat this test
  // and asks for their removal on every device.
  if (!ConfigModel::isPhone()) return;
  singleDaubPurchased->AddListener(this, &Self::DisableSwipeBtn);
  extraDaubsPurchased->AddListener(this, &Self::DisableSwipeBtn);
  wildStart->AddListener(this, &Self::DisableSwipeBtn);
  singleDaubComplete->AddListener(this, &Self::EnableSwipeBtn);
  extraDaubsComplete->AddListener(this, &Self::EnableSwipeBtn);
  wildComplete->AddListener(this, &Self::EnableSwipeBtn);
}

void VBLayoutChangeBtnMediator::Cleanup() {
  using Self = VBLayoutChangeBtnMediator;
  if (cardsReady) cardsReady->RemoveListener(this, &Self::CardsReady);
  if (pauseGame) pauseGame->RemoveListener(this, &Self::OnPauseGame);
  if (resumeGame) resumeGame->RemoveListener(this, &Self::OnResumeGame);
  if (singleDaubPurchased) singleDaubPurchased->RemoveListener(this, &Self::DisableSwipeBtn);
  if (extraDaubsPurchased) extraDaubsPurchased->RemoveListener(this, &Self::DisableSwipeBtn);
  if (wildStart) wildStart->RemoveListener(this, &Self::DisableSwipeBtn);
  if (singleDaubComplete) singleDaubComplete->RemoveListener(this, &Self::EnableSwipeBtn);
  if (extraDaubsComplete) extraDaubsComplete->RemoveListener(this, &Self::EnableSwipeBtn);
  if (wildComplete) wildComplete->RemoveListener(this, &Self::EnableSwipeBtn);
  VBSceneMediator::Cleanup();
}

void VBLayoutChangeBtnMediator::CardsReady() {
  if (gameModel->cardsSelected < 3) {
    button->OnToggle(false);
    // With too few cards the view takes -1 in place of the id that the switcher's toggle messages
    // carry.
    button->SetUIObjectId(-1);
  } else {
    // First-time users begin with the button off even when they have enough cards.
    button->OnToggle(!playerModel->IsFirstTimeUser);
    button->SetUIObjectId(UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN);
  }
}

void VBLayoutChangeBtnMediator::OnPauseGame(ENUM_PAUSE_TYPE type) {
  if (type != ENUM_PAUSE_TYPE::PURCHASING) return;
  button->isPurchaseStarted = true;
  button->OnToggle(false);
}

void VBLayoutChangeBtnMediator::OnResumeGame(ENUM_PAUSE_TYPE type) {
  if (type != ENUM_PAUSE_TYPE::PURCHASING) return;
  // The flag has to be cleared first, since OnToggle(true) is ignored while a purchase is marked
  // as started.
  button->isPurchaseStarted = false;
  button->OnToggle(true);
}

void VBNumberBoardBtnView::Describe(Core::TypeTable<VBNumberBoardBtnView>& type) {
  type.Base<VBPhoneButtonView>()
      .Field("numberBoardBtn", &VBNumberBoardBtnView::numberBoardBtn)
      .Field("numberBoardView", &VBNumberBoardBtnView::numberBoardView);
}

bool VBNumberBoardBtnView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_NUMBER_BOARD_BTN);
  return true;
}

// Unlike the layout button, this one has no card count or purchase test: the last call decides.
void VBNumberBoardBtnView::OnToggle(bool val) {
  SetUsable(numberBoardBtn.Get(), val);
}

void VBNumberBoardBtnView::OpenNumberBoard(const GameStartDataVO& vo) {
  // The board opens by itself only on a phone and for the default kind of load; other load types
  // leave it as it is.
  if (vo.isPhone && vo.gameLoadType == GameLoadState::GameDefaultLoad && numberBoardView)
    numberBoardView->ShowBoardAnim(0.5f);
}

void VBNumberBoardBtnView::CloseNumberBoard(bool isPhone) {
  if (isPhone && numberBoardView) numberBoardView->HideBoard();
}

// The board is told to hide even if the button has no resetTransform; the base class then slides
// the button away.
void VBNumberBoardBtnView::PlayGameOverAnim(const GameOverDataVO& vo) {
  if (vo.isPhone && numberBoardView) numberBoardView->HideBoardAnim();
  VBPhoneButtonView::PlayGameOverAnim(vo);
}

void VBNumberBoardBtnMediator::Describe(Core::TypeTable<VBNumberBoardBtnMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&VBNumberBoardBtnMediator::Init);
}

void VBNumberBoardBtnMediator::Init(VBNumberBoardBtnView& view, PauseGameSignal& pause,
                                    ResumeGameSignal& resume, SingleDaubBoostPurchasedSignal& singlePurchased,
                                    SingleDaubBoostCompleteSignal& singleComplete,
                                    ExtraDaubsBoostPurchasedSignal& extraPurchased,
                                    ExtraDaubsBoostCompleteSignal& extraComplete, WildBallStartSignal& wild,
                                    WildBallCompleteSignal& wildDone) {
  injection::Keep(std::tie(button, pauseGame, resumeGame, singleDaubPurchased, singleDaubComplete,
                           extraDaubsPurchased, extraDaubsComplete, wildStart, wildComplete),
                  view, pause, resume, singlePurchased, singleComplete, extraPurchased, extraComplete, wild,
                  wildDone);
}

void VBNumberBoardBtnMediator::OnInit() {
  VBSceneMediator::OnInit();
  button->InitView();
  using Self = VBNumberBoardBtnMediator;
  pauseGame->AddListener(this, &Self::OnPauseGame);
  resumeGame->AddListener(this, &Self::OnResumeGame);
  if (!ConfigModel::isPhone()) return;
  singleDaubPurchased->AddListener(this, &Self::DisableBoardBtn);
  extraDaubsPurchased->AddListener(this, &Self::DisableBoardBtn);
  wildStart->AddListener(this, &Self::DisableBoardBtn);
  singleDaubComplete->AddListener(this, &Self::EnableBoardBtn);
  extraDaubsComplete->AddListener(this, &Self::EnableBoardBtn);
  wildComplete->AddListener(this, &Self::EnableBoardBtn);
}

void VBNumberBoardBtnMediator::Cleanup() {
  try {
    using Self = VBNumberBoardBtnMediator;
    if (pauseGame) pauseGame->RemoveListener(this, &Self::OnPauseGame);
    if (resumeGame) resumeGame->RemoveListener(this, &Self::OnResumeGame);
    if (singleDaubPurchased) singleDaubPurchased->RemoveListener(this, &Self::DisableBoardBtn);
    if (extraDaubsPurchased) extraDaubsPurchased->RemoveListener(this, &Self::DisableBoardBtn);
    if (wildStart) wildStart->RemoveListener(this, &Self::DisableBoardBtn);
    if (singleDaubComplete) singleDaubComplete->RemoveListener(this, &Self::EnableBoardBtn);
    if (extraDaubsComplete) extraDaubsComplete->RemoveListener(this, &Self::EnableBoardBtn);
    if (wildComplete) wildComplete->RemoveListener(this, &Self::EnableBoardBtn);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[VBNumberBoardBtnMediator]: Cleanup: Error", error));
  }
}

// Only purchases switch this button here. Other pause types leave it alone, and the end of a
// purchase turns it on without checking what had turned it off.
void VBNumberBoardBtnMediator::OnPauseGame(ENUM_PAUSE_TYPE type) {
  if (type == ENUM_PAUSE_TYPE::PURCHASING) button->OnToggle(false);
}

void VBNumberBoardBtnMediator::OnResumeGame(ENUM_PAUSE_TYPE type) {
  if (type == ENUM_PAUSE_TYPE::PURCHASING) button->OnToggle(true);
}

}  // namespace com::qorgames::videobingo
