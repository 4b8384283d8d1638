/*
 * Draws the bingo cards and their cells, and turns a tap on a cell into a daub request. A tap
 * travels from CardView through the models to the daub signal; the card never marks the cell
 * itself at that point. Marks, glows and highlights arrive later through the card's per-cell
 * methods, which look the cell up by id and ignore an id that has no cell. The mediators run
 * InitView first, then hand the views their models and services, so the views test those pointers
 * before use. CardMediator also plays the bingo celebrations and owns the clean-up of spawned
 * nodes.
 */
#include "games/video_bingo/screens/cards.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

namespace {

// Degrees to each side of upright. OnInvalidDaub uses this step time for each outer leg and twice
// as much for the middle one.
constexpr float SHAKE_ANGLE = 10;
constexpr float SHAKE_STEP_SECONDS = 0.025f;

// Sprite types numbered 1 to 6 count as a daub; every other value means no mark. Renumbering the
// enum would change what UpdateDaubbedView draws and what IsDaubed reports.
bool ShowsDaub(ENUM_DAUB_SPRITE_TYPE type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 1 && value <= 6;
}

void SetImageActive(const Core::Ref<Engine::Image>& image, bool active) {
  if (image) image->GetNode().SetActive(active);
}

}  // namespace

void CellView::Describe(Core::TypeTable<CellView>& type) {
  type.Base<VBSceneView>()
      .Field("_cellId", &CellView::_cellId)
      .Field("gridX", &CellView::gridX)
      .Field("gridY", &CellView::gridY)
      .Field("daubImage", &CellView::daubImage)
      .Field("collectibleImage", &CellView::collectibleImage);
}

// Calls the button base directly rather than VBSceneView. The number goes back to its default
// here, but the label keeps its text until UpdateData or UpdateView runs.
bool CellView::InitView() {
  ButtonMonoBehaviour::InitView();
  ICustomGridElement::id = _cellId;
  _textRenderer = GetNode().GetInChildren<Engine::Label>(Engine::Inactive::Include);
  bingoNumber = BingoNumber();
  ResetCell();
  return true;
}

void CellView::ResetView(const ResetViewVO&) {
  ResetCell();
}

// Clears the marks, the collectible and the glow but keeps the number, so a reset cell still shows
// its old value until UpdateData replaces it.
void CellView::ResetCell() {
  SetImageActive(daubImage, false);
  SetImageActive(collectibleImage, false);
  daubType = ENUM_DAUB_SPRITE_TYPE::NONE;
  isCollectible = false;
  RemoveHighlight();
}

void CellView::Cleanup() {
  try {
    // The shake and the glow are dropped while the node is still usable, before the images are
    // destroyed.
    RemoveTween();
    RemoveHighlight();
    for (const Core::Ref<Engine::Image>* image : {&daubImage, &collectibleImage}) {
      if (*image) (*image)->GetNode().Destroy();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CellView]: Cleanup: Error", error));
  }
  ButtonMonoBehaviour::Cleanup();
}

// Gives null when there is no cache, when the cache holds no references, or when they are of
// another type. Callers must test the result.
const AssetReference* CellView::Assets() const {
  const ReferenceCache* cache = ReferenceCache::instance();
  return cache != nullptr && cache->assetRefs ? dynamic_cast<AssetReference*>(cache->assetRefs.Get())
                                              : nullptr;
}

void CellView::UpdateData(std::int32_t number) {
  bingoNumber = BingoNumber(number);
  UpdateView();
}

void CellView::UpdateView() {
  // Zero and negative numbers show as blank text.
  if (_textRenderer) _textRenderer->text = bingoNumber.number > 0 ? std::to_string(bingoNumber.number) : "";
}

void CellView::UpdateCollectibleData(std::int32_t collectibleId, const ProgressionModel* progressionModel,
                                     bool showCollectibleAnim) {
  isCollectible = collectibleId > 0;
  // The daub mark is hidden whatever the id, so daubs that are to be restored have to be applied
  // after the collectibles.
  SetImageActive(daubImage, false);
  SetImageActive(collectibleImage, collectibleId > 0);
  const AssetReference* assets = Assets();
  if (collectibleId > 0 && collectibleImage && assets != nullptr && progressionModel != nullptr) {
    Engine::Sprite* icon = nullptr;
    // An active metagame wins over an active puzzle. With neither active, or no icon found, the
    // image stays visible with the sprite it already had.
    if (progressionModel->isMetaGameActive)
      icon = showCollectibleAnim ? assets->GetSpecialCell() : assets->GetTLCCollectible();
    else if (progressionModel->isPuzzleActive)
      icon = assets->GetJigsawPuzzleCollectible();
    if (icon != nullptr) collectibleImage->sprite = Core::Own<Engine::Sprite>(icon);
  }
  UpdateView();
}

void CellView::OnDaub(const std::optional<CallerBall>& callerBall, ENUM_DAUB_SPRITE_TYPE type) {
  UpdateDaubbedView(type);
  if (animationManager != nullptr)
    animationManager->LoadAnimation("DaubAnimationOnCard", &GetNode(), {}, 1, 1);
  // Only a prize ball adds the coin sound and the floating award, so an award of 50 rises as
  // "+50". An empty callerBall gets just the mark and its animation.
  if (callerBall && callerBall->ballType == "prize") {
    if (vbAudioController != nullptr) vbAudioController->PlaySound("TokenCollectionSmall");
    CoinAnimator::ShowCoinFloatEffect(GetNode(), "+" + std::to_string(callerBall->award), {}, 4);
  }
}

void CellView::UpdateDaubbedView(ENUM_DAUB_SPRITE_TYPE type) {
  // A type that has no mark hides the image but leaves daubType as it was. CardView::IsDaubed
  // checks that the image is active too, so the stale type is not taken for a daub.
  if (!ShowsDaub(type)) {
    SetImageActive(daubImage, false);
    return;
  }
  SetImageActive(daubImage, true);
  daubType = type;
  SetDaubImage(type);
}

void CellView::SetDaubImage(ENUM_DAUB_SPRITE_TYPE type) {
  const AssetReference* assets = Assets();
  if (!daubImage || assets == nullptr) return;
  // A PathFinder game uses one sprite for every kind of daub, while daubType still holds the real
  // kind.
  const bool pathFinder = gameModel != nullptr && gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder;
  Engine::Sprite* sprite = assets->GetDaubImageByName(pathFinder ? ENUM_DAUB_SPRITE_TYPE::PATHFINDER : type);
  // A missing sprite empties the image, unlike the two wild highlights below, which keep the
  // previous sprite.
  daubImage->sprite = sprite != nullptr ? Core::Own<Engine::Sprite>(sprite) : Core::Own<Engine::Sprite>();
}

// +10 degrees, -10 degrees, and back, about the axis that faces the player.
void CellView::OnInvalidDaub() {
  // One shake at a time: the flag stays up until the last leg has finished, so quick repeated taps
  // do not stack rotations.
  if (tween) return;
  tween = true;
  Engine::Node& node = GetNode();
  Engine::Tweens::Rotate(node, {0, 0, SHAKE_ANGLE}, SHAKE_STEP_SECONDS)
      .OnComplete({this, [this] {
                     // Twice the angle in twice the time keeps the speed even: 10 degrees in 0.025
                     // s, then 20 degrees in 0.05 s, then 10 in 0.025 s, or 0.1 s altogether.
                     Engine::Tweens::Rotate(GetNode(), {0, 0, -SHAKE_ANGLE}, 2 * SHAKE_STEP_SECONDS)
                         .OnComplete({this, [this] {
                                        Engine::Tweens::Rotate(GetNode(), {0, 0, 0}, SHAKE_STEP_SECONDS)
                                            .OnComplete({this, [this] { tween = false; }});
                                      }});
                   }});
}

void CellView::RemoveTween() {
  if (tween && Engine::Tweens::IsRunning(GetNode())) Engine::Tweens::Cancel(GetNode());
  // The flag is normally lowered by the last leg's callback, which a cancelled chain does not
  // reach. Left up, it would block every later shake.
  tween = false;
}

void CellView::OnHighlight() {
  // A cell holds at most one glow. When the animation fails to load the reference stays empty, so
  // a later call may try again.
  if (anticipationAnimObj || animationManager == nullptr) return;
  if (Engine::Node* glow = animationManager->LoadAnimation("BingoAnticipatoryGlow", &GetNode(), {}, 1, 2))
    anticipationAnimObj = glow;
}

void CellView::RemoveHighlight() {
  if (!anticipationAnimObj) return;
  // The node is kept in a local reference and the member emptied before the glow is released, so
  // the cell no longer points at it during removal.
  Engine::Node& glow = *anticipationAnimObj;
  anticipationAnimObj = nullptr;
  if (animationManager != nullptr)
    animationManager->RemoveAnimation(glow);
  else
    glow.Destroy();
}

void CellView::ResetHighlight() {
  // Switches the existing glow off and on in place, without loading another one.
  if (!anticipationAnimObj) return;
  anticipationAnimObj->SetActive(false);
  anticipationAnimObj->SetActive(true);
}

void CellView::ToggleNumberUnavailableHighlight(bool toggle) {
  if (toggle) {
    SetImageActive(daubImage, true);
    daubType = ENUM_DAUB_SPRITE_TYPE::WILD_UNAVAILABLE;
    const AssetReference* assets = Assets();
    if (Engine::Sprite* sprite = assets != nullptr ? assets->GetDaubImageByName(daubType) : nullptr;
        sprite != nullptr && daubImage)
      daubImage->sprite = Core::Own<Engine::Sprite>(sprite);
  } else if (daubType == ENUM_DAUB_SPRITE_TYPE::WILD_UNAVAILABLE) {
    SetImageActive(daubImage, false);
  }
}

void CellView::ToggleWildBallSelectionHighlight(bool toggle) {
  // The selection mark reuses daubImage and daubType, so it replaces the mark the cell was
  // showing. Without assets the image still becomes visible, with its old sprite.
  if (toggle) {
    SetImageActive(daubImage, true);
    daubType = ENUM_DAUB_SPRITE_TYPE::WILD_SELECTION;
    const AssetReference* assets = Assets();
    if (Engine::Sprite* sprite = assets != nullptr ? assets->GetDaubImageByName(daubType) : nullptr;
        sprite != nullptr && daubImage)
      daubImage->sprite = Core::Own<Engine::Sprite>(sprite);
  } else if (daubType == ENUM_DAUB_SPRITE_TYPE::WILD_SELECTION) {
    SetImageActive(daubImage, false);
  }
}

void CellView::OnDaubCollectible() {
  // Hides the picture but leaves isCollectible set; CardView::OnCollectibleDaub clears that flag
  // and leaves the picture.
  SetImageActive(collectibleImage, false);
}

void CellMediator::Describe(Core::TypeTable<CellMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CellMediator::Init);
}

// The audio controller and the animation manager come as pointers and may be null, which CellView
// checks wherever it uses them.
void CellMediator::Init(CellView& view, GameModel& game, PlayGameCardSetupSignal& setup,
                        VBAudioController* audio, AnimationManager* animations) {
  cell = &view;
  gameModel = &game;
  playGameCardSetupSignal = &setup;
  vbAudioController = audio;
  animationManager = animations;
}

void CellMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The view has to be set up before the services are handed over. InitView needs none of them,
  // since a cell without a glow has nothing to remove.
  cell->InitView();
  cell->vbAudioController = vbAudioController;
  cell->animationManager = animationManager;
  cell->gameModel = gameModel;
  playGameCardSetupSignal->AddListener(this, &CellMediator::OnPlayGameAnim);
}

void CellMediator::Cleanup() {
  try {
    if (playGameCardSetupSignal) playGameCardSetupSignal->RemoveListener(this, &CellMediator::OnPlayGameAnim);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CellMediator]: Cleanup: Error", error));
  }
}

// The free centre shows no number.
void CellMediator::OnPlayGameAnim(GameStartDataVO) {
  // Inactive labels are searched as well, so a label hidden by an earlier round can still be found
  // and shown again.
  Engine::Label* label = cell->GetNode().GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (label != nullptr) label->GetNode().SetActive(cell->CellId() != CellView::FREE_CELL);
}

void CellsView::Describe(Core::TypeTable<CellsView>& type) {
  type.Base<VBSceneView>();
}

bool CellsView::InitView() {
  VBSceneView::InitView();
  // Emptied first, so that a second InitView does not list each cell twice. Only direct children
  // are collected.
  _cells.clear();
  for (const Core::Own<Engine::Node>& child : GetNode().Children()) {
    if (auto* cell = child->Get<CellView>()) _cells.push_back(cell);
  }
  // Cell() uses the position in this list as the cell's id, so the sorted order has to match the
  // ids. Cells that compare equal keep their order in the scene.
  std::stable_sort(_cells.begin(), _cells.end(),
                   [](const CellView* a, const CellView* b) { return a->CompareTo(*b); });
  for (CellView* cell : _cells) cell->Init();
  return true;
}

void CellsView::ResetView(const ResetViewVO& vo) {
  for (CellView* cell : _cells) cell->ResetView(vo);
}

void CellsView::Cleanup() {
  try {
    // Only the pointers are dropped here; the list does not own the cells.
    _cells.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CellsView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

CellView* CellsView::Cell(std::int32_t id) const {
  // The single range check behind cell lookups: with 25 cells, 24 is the last id that finds one,
  // and -1 or 25 gives null.
  if (id < 0 || id >= static_cast<std::int32_t>(_cells.size())) return nullptr;
  return _cells[static_cast<std::size_t>(id)];
}

void CellsMediator::Describe(Core::TypeTable<CellsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CellsMediator::Init);
}

void CellsMediator::OnInit() {
  VBSceneMediator::OnInit();
  cells->InitView();
  // Comes after InitView because that is what fills the list of cells.
  if (gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder) cells->AddPathFinderComponents();
}

void CardView::Describe(Core::TypeTable<CardView>& type) {
  type.Base<VBSceneView>()
      .Field("_cardId", &CardView::_cardId)
      .Field("back", &CardView::back)
      .Field("front", &CardView::front)
      .Field("missedDaubCount", &CardView::missedDaubCount)
      .Field("missedDaubPanel", &CardView::missedDaubPanel)
      .Field("bingoBadge", &CardView::bingoBadge)
      .Field("bingoLabel", &CardView::bingoLabel)
      .Field("Collectible_speed", &CardView::Collectible_speed)
      .Field("refPositions", &CardView::refPositions)
      .Field("gridX", &CardView::gridX)
      .Field("gridY", &CardView::gridY);
}

bool CardView::InitView() {
  ButtonMonoBehaviour::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME);
  ICustomGridElement::id = _cardId;
  // Everything below runs once. On a later call the card may have been moved by Play, and reading
  // its position again would lose its place in the layout.
  if (_cellsView != nullptr) return true;
  _cardPosition = GetNode().LocalPosition();
  _cellsView = GetNode().GetInChildren<CellsView>(Engine::Inactive::Include);
  if (_cellsView != nullptr) _cellsView->Init();
  _highlights.clear();
  // A square grid of zeros, none of it walkable yet; SetWalkable sets single entries to 1.
  map.assign(GraphPathFinder::kGridSize, std::vector<std::int32_t>(GraphPathFinder::kGridSize, 0));
  if (Engine::Node* outlines = GetNode().FindDescendant("Highlights")) {
    for (const Core::Own<Engine::Node>& child : outlines->Children()) _highlights.push_back(child.Get());
  }
  // Outlines may be active in the scene as built, so all of them are switched off until a pattern
  // is won.
  DisableAllHighlights();
  return true;
}

void CardView::OnToggle(bool value) {
  // Read by OnPointerClick alone in this code: the card still receives taps, but ignores them
  // while this is false.
  interactable = value;
}

void CardView::Cleanup() {
  try {
    // Dropped uncalled, so that an unfinished deal does not report completion to its starter
    // during teardown.
    _animCompleteCallback = {};
    for (const Core::Ref<Engine::Node>* node : {&back, &front, &missedDaubPanel}) {
      if (*node) (*node)->Destroy();
    }
    if (missedDaubCount) missedDaubCount->GetNode().Destroy();
    for (Engine::Node* outline : _highlights) outline->Destroy();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardView]: Cleanup: Error", error));
  }
  // Done outside the try block so that no pointer to a destroyed outline remains even after an
  // error. With _cellsView null as well, a later InitView would do the full setup again.
  _highlights.clear();
  _cellsView = nullptr;
  ButtonMonoBehaviour::Cleanup();
}

bool CardView::IsActive() const {
  // Card ids count from zero, so with two cards selected cards 0 and 1 are active and card 2 is
  // not. Without a model every card counts as active.
  return gameModel == nullptr || _cardId < gameModel->cardsSelected;
}

void CardView::ResetView(const ResetViewVO& vo) {
  UpdateMissedDaubCount(0);
  DisableAllHighlights();
  for (const Core::Ref<Engine::Node>* face : {&front, &back}) {
    if (!*face) continue;
    // A flip in progress has to stop first, or its tween would go on turning the face after the
    // angle is set back to zero.
    Engine::Tweens::Cancel(**face);
    (*face)->SetLocalEuler({0, 0, 0});
  }
  // The pending callback is discarded without being called.
  _animCompleteCallback = {};
  if (_cellsView != nullptr) _cellsView->ResetView(vo);
  if (bingoBadge) bingoBadge->SetActive(false);
  if (gameModel != nullptr && gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder && IsActive())
    RefreshPathFinderComponents();
}

// Moves the card, then flips it if active, with the full duration spent on each part. With a delay
// of 0.2 and a duration of 0.4, the card arrives at 0.6 and an active one calls back at 1.0, an
// inactive one at 0.6. A callback left over from an earlier Play is replaced without being called.
void CardView::Play(float delay, Engine::Vec3 toPosition, float duration, const std::string&,
                    OnAnimationComplete callBack, bool isActive) {
  _animCompleteCallback = std::move(callBack);
  Engine::Node& node = GetNode();
  Engine::Tweens::Cancel(node);
  Engine::Tweens::MoveLocal(node, toPosition, duration)
      .WithDelay(delay)
      .OnComplete({this, [this, isActive, duration] { PlayFlipAnim(isActive, duration); }});
  // A zero duration places the card at once, so it makes no dealing sound.
  if (duration > 0 && vbAudioController != nullptr) vbAudioController->PlaySound("CardDeal");
}

// The back turns edge-on over the first half, then the front turns in from edge-on over the second.
void CardView::PlayFlipAnim(bool isActive, float duration) {
  const auto finish = [this] {
    // The member is emptied before the call, so the callback runs at most once and may itself
    // start another Play that stores a new one.
    if (OnAnimationComplete callback = std::exchange(_animCompleteCallback, {})) callback();
  };
  // An inactive card, or one lacking a face, still reports completion, so whoever waits for the
  // deal is not left hanging.
  if (!isActive || !front || !back) {
    finish();
    return;
  }
  const Engine::Vec3 edgeOn(0, 90, 0);
  // Turned edge-on before the back starts to move, so the front cannot be seen during the first
  // half.
  front->SetLocalEuler(edgeOn);
  Engine::Node& frontFace = *front;
  Engine::Tweens::Rotate(*back, edgeOn, duration / 2)
      .OnComplete(
          {this, [this, &frontFace, duration, finish] {
             if (vbAudioController != nullptr) vbAudioController->PlaySound("CardFlip");
             Engine::Tweens::Rotate(frontFace, Engine::Vec3(0), duration / 2).OnComplete({this, finish});
           }});
}

void CardView::OnTap(const Engine::Pointer& pointer) {
  ButtonMonoBehaviour::OnTap(pointer);
  OnPointerClick(pointer);
}

void CardView::OnPointerClick(const Engine::Pointer& event) {
  // The mediator sets these after InitView, so taps before that are ignored.
  if (callerModel == nullptr || cardsModel == nullptr || !onDaubSignal) return;
  if (!interactable || !IsActive() || purchaseInProgress) return;
  const CellView* cell = nullptr;
  // The press may land on a label or image inside a cell, so the search climbs through the parents
  // until it finds one. It stops at the card's own node, and a press between cells therefore does
  // nothing.
  for (Engine::Node* node = event.pressedNode ? event.pressedNode.Get() : nullptr;
       node != nullptr && node != &GetNode() && cell == nullptr; node = node->Parent())
    cell = node->Get<CellView>();
  if (cell == nullptr) return;
  const std::int32_t cellIndex = cell->CellId();
  // Both the card and the cell index are checked against the model, because the scene may hold
  // cards or cells that the round's data does not cover.
  if (_cardId >= cardsModel->numCards()) return;
  const auto& cellsData = cardsModel->GetCellsDataForCard(_cardId);
  if (cellIndex < 0 || cellIndex >= static_cast<std::int32_t>(cellsData.size())) return;
  const auto ball = callerModel->GetBallByNumber(cellsData[static_cast<std::size_t>(cellIndex)]);
  // The kind depends on the ball that carries the cell's number; with no such ball it stays
  // NORMAL. The request is dispatched either way, so whether the daub is valid has to be decided
  // by the receiver.
  ENUM_DAUB_TYPE kind = ENUM_DAUB_TYPE::NORMAL;
  if (ball && ball->ballType == "prize") kind = ENUM_DAUB_TYPE::PRIZE;
  if (ball && ball->ballType == "bonus") kind = ENUM_DAUB_TYPE::BONUS;
  onDaubSignal->Dispatch(DaubVO(_cardId, cellIndex, kind));
}

void CardView::UpdateData(const std::vector<std::int32_t>& cellsData) {
  // Position i in the data is cell id i. Entries with no matching cell are skipped.
  for (std::size_t i = 0; i < cellsData.size(); ++i) {
    if (CellView* cell = Cell(static_cast<std::int32_t>(i))) cell->UpdateData(cellsData[i]);
  }
  if (bingoBadge) bingoBadge->SetActive(false);
}

void CardView::UpdateCollectibleData(const std::vector<std::int32_t>& collectibleData,
                                     const ProgressionModel* progressionModel, bool showCollectibleAnim) {
  for (std::size_t i = 0; i < collectibleData.size(); ++i) {
    if (CellView* cell = Cell(static_cast<std::int32_t>(i)))
      cell->UpdateCollectibleData(collectibleData[i], progressionModel, showCollectibleAnim);
  }
}

void CardView::onDaub(std::int32_t cellIndex, const std::optional<CallerBall>& callerBall,
                      ENUM_DAUB_TYPE daubType) {
  if (CellView* cell = Cell(cellIndex))
    cell->OnDaub(callerBall, static_cast<ENUM_DAUB_SPRITE_TYPE>(daubType));
}

void CardView::OnInvalidDaub(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->OnInvalidDaub();
}

void CardView::OnBingoAnticipation(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->OnHighlight();
}

void CardView::OnRemoveBingoAnticipation(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->RemoveHighlight();
}

void CardView::ResetAnticipatoryGlow(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->ResetHighlight();
}

void CardView::OnNumberUnavailable(std::int32_t cellIndex) {
  CellView* cell = Cell(cellIndex);
  // Blank cells, such as one whose number is 0, are never marked unavailable. The removal below
  // needs no such test, because it only acts on cells that carry that mark.
  if (cell != nullptr && cell->Number().number > 0) cell->ToggleNumberUnavailableHighlight(true);
}

void CardView::OnRemoveNumberUnavailable(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->ToggleNumberUnavailableHighlight(false);
}

void CardView::OnWildBallSelection(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->ToggleWildBallSelectionHighlight(true);
}

void CardView::OnRemoveWildBallSelection(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->ToggleWildBallSelectionHighlight(false);
}

void CardView::OnCollectibleDaub(std::int32_t cellId, std::int32_t) {
  // Clears the flag only; the picture is hidden separately by RestoreDaubbedCollectibleCell.
  if (CellView* cell = Cell(cellId)) cell->isCollectible = false;
}

void CardView::RestoreDaubbedCell(std::int32_t cellIndex, ENUM_DAUB_TYPE daubType) {
  // Puts the mark back without the animation, sound or award that OnDaub would play.
  if (CellView* cell = Cell(cellIndex)) cell->UpdateDaubbedView(static_cast<ENUM_DAUB_SPRITE_TYPE>(daubType));
}

void CardView::SetWalkable(std::int32_t cellId) {
  const std::int32_t row = Utility::XIndexFromId(cellId, GraphPathFinder::kGridSize);
  const std::int32_t column = Utility::YIndexFromId(cellId, GraphPathFinder::kGridSize);
  if (row < 0 || row >= GraphPathFinder::kGridSize || column < 0 || column >= GraphPathFinder::kGridSize)
    return;
  // The card keeps its own grid and the path finder has another, so both are updated to stay in
  // agreement. The second is bounds-checked by the path finder itself.
  map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 1;
  if (graphPathFinder && graphPathFinder->IsWithinBounds(row, column))
    graphPathFinder->map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 1;
}

void CardView::RestoreDaubbedCollectibleCell(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->OnDaubCollectible();
}

void CardView::EnableHighlightByName(const std::string& name) {
  // Does not stop at the first match, so several outlines sharing a name light up together. A name
  // that matches none changes nothing.
  for (Engine::Node* outline : _highlights) {
    if (outline->name == name) outline->SetActive(true);
  }
}

void CardView::EnableAllHighlights() {
  for (Engine::Node* outline : _highlights) outline->SetActive(true);
}

void CardView::DisableAllHighlights() {
  for (Engine::Node* outline : _highlights) outline->SetActive(false);
}

void CardView::ToggleMissedDaubPanel(bool val) {
  if (missedDaubPanel) missedDaubPanel->SetActive(val);
}

void CardView::UpdateMissedDaubCount(std::int32_t count) {
  // A count of zero or less hides the panel, although the text is still updated behind it.
  ToggleMissedDaubPanel(count > 0);
  if (missedDaubCount) missedDaubCount->text = std::to_string(count);
}

void CardView::ShowBingo(const std::string& text) {
  if (bingoBadge) bingoBadge->SetActive(true);
  if (bingoLabel) bingoLabel->text = text;
}

bool CardView::IsDaubed(std::int32_t cell) const {
  const CellView* view = Cell(cell);
  // A cell counts as daubed only when its image is visible and its type is a real daub, since the
  // same image also shows the wild highlights and may be hidden with an old type left behind.
  return view != nullptr && view->daubImage && view->daubImage->GetNode().ActiveSelf() &&
         ShowsDaub(view->DaubType());
}

std::int32_t CardView::CellValue(std::int32_t cell) const {
  const CellView* view = Cell(cell);
  // Gives 0 for an unknown cell, the same value that shows as blank.
  return view != nullptr ? view->Number().number : 0;
}

void CardMediator::Describe(Core::TypeTable<CardMediator>& type) {
  // Injection is split over two methods; Init does not set the card-ready signal, the valid-daub
  // signal or the caller's pause signal.
  type.Base<VBSceneMediator>().Inject(&CardMediator::Init).Inject(&CardMediator::InjectPathFinder);
}

// The word class before OnBingo is needed because the mediator has a method of that name, which
// would otherwise hide the signal's type here.
void CardMediator::Init(CardView& view, BingoResultsModel& results, CardsModel& cards, CallerModel& caller,
                        GameModel& game, class OnBingo& bingo, OnPlayBingoAnimation& playBingo,
                        RemoveBingoAnticipationHighlight& removeHighlight, VbSendAnalytics* analytics,
                        PauseGameSignal& pause, ResumeGameSignal& resume, OnShowMainGame& showMainGame,
                        OnDaub& daub, VBAudioController* audio, AnimationManager* animations) {
  card = &view;
  resultsModel = &results;
  cardsModel = &cards;
  callerModel = &caller;
  gameModel = &game;
  onBingo = &bingo;
  onPlayBingoAnimation = &playBingo;
  removeBingoAnticipationHighlight = &removeHighlight;
  vbSendAnalytics = analytics;
  pauseGameSignal = &pause;
  resumeGameSignal = &resume;
  onShowMainGame = &showMainGame;
  onDaubSignal = &daub;
  vbAudioController = audio;
  animationManager = animations;
}

void CardMediator::OnInit() {
  VBSceneMediator::OnInit();
  card->InitView();
  // Handed over after InitView; OnPointerClick ignores taps until the models and the daub signal
  // are all in place.
  card->gameModel = gameModel;
  card->cardsModel = cardsModel;
  card->callerModel = callerModel;
  card->vbAudioController = vbAudioController;
  card->onDaubSignal = onDaubSignal.Get();
  using Self = CardMediator;
  onBingo->AddListener(this, &Self::OnBingo);
  onPlayBingoAnimation->AddListener(this, &Self::PlayBingoAnimation);
  pauseGameSignal->AddListener(this, &Self::OnGamePause);
  resumeGameSignal->AddListener(this, &Self::OnGameResume);
  onShowMainGame->AddListener(this, &Self::DestroySpawnedObjects);
  // Used without a null test although Init does not set it, so it must have been injected before
  // OnInit runs.
  onCardsReady->AddListener(this, &Self::OnCardsReady);
  if (IsPathFinder() && callerPauseStateUpdate)
    callerPauseStateUpdate->AddListener(this, &Self::OnCallerPauseStateUpdate);
  card->ToggleMissedDaubPanel(false);
  if (card->missedDaubCount) card->missedDaubCount->text = "0";
}

void CardMediator::OnResetView(const ResetViewVO& vo) {
  VBSceneMediator::OnResetView(vo);
  DestroySpawnedObjects();
  // The counters and the daub listener below belong to the PathFinder game; other games are
  // finished here.
  if (!IsPathFinder()) return;
  _count = 0;
  isWildBallDaubComplete = false;
  // The flag records whether the listener is attached, so it is removed only when it was added.
  if (listensToValidDaub) onValidDaub->RemoveListener(this, &CardMediator::OnValidDaub);
  listensToValidDaub = false;
}

void CardMediator::Cleanup() {
  try {
    using Self = CardMediator;
    if (onBingo) onBingo->RemoveListener(this, &Self::OnBingo);
    if (onPlayBingoAnimation) onPlayBingoAnimation->RemoveListener(this, &Self::PlayBingoAnimation);
    if (pauseGameSignal) pauseGameSignal->RemoveListener(this, &Self::OnGamePause);
    if (resumeGameSignal) resumeGameSignal->RemoveListener(this, &Self::OnGameResume);
    if (onShowMainGame) onShowMainGame->RemoveListener(this, &Self::DestroySpawnedObjects);
    if (onCardsReady) onCardsReady->RemoveListener(this, &Self::OnCardsReady);
    if (onValidDaub) onValidDaub->RemoveListener(this, &Self::OnValidDaub);
    if (callerPauseStateUpdate) callerPauseStateUpdate->RemoveListener(this, &Self::OnCallerPauseStateUpdate);
    // The manager is asked whether it is ready first, because it may already be gone when the
    // scene is torn down.
    if (CoroutineManager::IsReady() && CoroutineManager::HasManager(PATH_FINDER_ROUTINES))
      CoroutineManager::RemoveManager(PATH_FINDER_ROUTINES);
    DestroySpawnedObjects();
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardMediator]: Cleanup: Error", error));
  }
}

void CardMediator::DestroySpawnedObjects() {
  for (const Core::Ref<Engine::Node>& node : spawnedObjects) {
    // A node that has already gone leaves an empty reference and is skipped. Clearing the list
    // afterwards makes a repeated call harmless.
    if (node) node->Destroy();
  }
  spawnedObjects.clear();
}

// The outlines of the won patterns; their cells stop glowing first.
void CardMediator::OnBingo(std::int32_t cardId) {
  // Each card's mediator hears every bingo, so it acts only on its own card.
  if (cardId != card->_cardId) return;
  BingoResult* result = nullptr;
  try {
    result = &resultsModel->resultForCard(cardId);
  } catch (const std::out_of_range&) {
    return;
  }
  for (const Pattern& pattern : result->bingoPatternsFormed) {
    if (const auto* cells = result->getAnticipationIndicesForPatternId(pattern.patternId)) {
      // Works on a copy, because removeAnticipationIndex changes the stored indices of the same
      // pattern while the loop is walking them.
      const std::vector<std::int32_t> glowing = *cells;
      for (std::int32_t cell : glowing)
        removeBingoAnticipationHighlight->Dispatch(BingoAnticipationVO(cardId, cell));
      for (std::int32_t cell : glowing) result->removeAnticipationIndex(pattern.patternId, cell);
    }
    // The outline's node name has to be the pattern type followed directly by its id: type "row"
    // with id 3 looks for "row3".
    card->EnableHighlightByName(pattern.patternType + std::to_string(pattern.patternId));
  }
}

// Slot 0 counts bonus bingos and grows by one each time, while slots 1 to 4 hold a single 1 at the
// card's current level. A count of 2 gives slots 1 to 4 as 0, 1, 0, 0, and 6 is capped to level 4,
// giving 0, 0, 0, 1.
void CardMediator::UpdateBingoCountForCard(std::vector<std::int32_t>& bingoCounts, std::int32_t bingos) {
  if (bingoCounts.size() < 5) bingoCounts.resize(5, 0);
  if (bingos <= 0) {
    ++bingoCounts[0];
    return;
  }
  const std::int32_t level = std::min(bingos, 4);
  for (std::int32_t i = 1; i <= 4; ++i) bingoCounts[static_cast<std::size_t>(i)] = i == level ? 1 : 0;
}

void CardMediator::PlayBingoAnimation(std::int32_t cardId, std::int32_t bingoCount) {
  if (cardId != card->_cardId) return;
  VBLog::LeaveBreadcrumb("[CardMediator]: PlayBingoAnimation: Card: " + std::to_string(cardId) +
                         ", Bingo: " + std::to_string(bingoCount));
  if (vbAudioController != nullptr) vbAudioController->PlaySound("Fanfare");
  try {
    // A card with no count data throws here; the exception is swallowed so that the celebration
    // still plays.
    UpdateBingoCountForCard(cardsModel->GetBingoCountDataForCard(cardId), bingoCount);
  } catch (const std::out_of_range&) {
  }
  struct Celebration {
    const char* word;
    const char* animation;
    const char* vocal;
    const char* badge;
  };
  // Indexed by the bingo count, so the order of the rows matters: bonus at 0, then one to four
  // bingos.
  static constexpr Celebration celebrations[] = {
      {"bonus", "BonusBingo", "BonusBingo", "BONUS BINGO!"},
      {"single", "SingleBingo", "Bingo", "BINGO!"},
      {"double", "DoubleBingo", "DoubleBingo", "DOUBLE BINGO!"},
      {"triple", "TripleBingo", "TripleBingo", "TRIPLE BINGO!"},
      {"mega", "MegaBingo", "MegaBingo", "MEGA BINGO!"},
  };
  // Counts outside the table use its ends: 7 celebrates as mega and a negative count as bonus.
  const Celebration& celebration = celebrations[std::clamp(bingoCount, 0, 4)];
  card->ShowBingo(celebration.badge);
  if (animationManager != nullptr)
    animationManager->LoadAnimation(celebration.animation, &card->GetNode(), {}, 1, 2.1f);
  if (vbAudioController != nullptr) vbAudioController->PlayVocal(celebration.vocal);
  if (vbSendAnalytics)
    vbSendAnalytics->Dispatch(VbAnalyticsVO{VB_ANALYTICS_EVENTS::Bingo, {std::string(celebration.word)}});
}

void CardMediator::OnGamePause(ENUM_PAUSE_TYPE type) {
  // Other kinds of pause do not block taps here. The flag makes OnPointerClick ignore the card
  // during a purchase, and a resume of the same type lifts it.
  if (type == ENUM_PAUSE_TYPE::PURCHASING) card->purchaseInProgress = true;
}

void CardMediator::OnGameResume(ENUM_PAUSE_TYPE type) {
  if (type == ENUM_PAUSE_TYPE::PURCHASING) card->purchaseInProgress = false;
}

}  // namespace com::qorgames::videobingo
