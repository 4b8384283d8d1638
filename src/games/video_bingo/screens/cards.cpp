#include "games/video_bingo/screens/cards.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

namespace {

constexpr float SHAKE_ANGLE = 10;
constexpr float SHAKE_STEP_SECONDS = 0.025f;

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

void CellView::ResetCell() {
  SetImageActive(daubImage, false);
  SetImageActive(collectibleImage, false);
  daubType = ENUM_DAUB_SPRITE_TYPE::NONE;
  isCollectible = false;
  RemoveHighlight();
}

void CellView::Cleanup() {
  try {
    RemoveTween();
    RemoveHighlight();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CellView]: Cleanup: Error", error));
  }
  ButtonMonoBehaviour::Cleanup();
}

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
  if (_textRenderer) _textRenderer->text = bingoNumber.number > 0 ? std::to_string(bingoNumber.number) : "";
}

void CellView::UpdateCollectibleData(std::int32_t collectibleId, const ProgressionModel* progressionModel,
                                     bool showCollectibleAnim) {
  isCollectible = collectibleId > 0;
  SetImageActive(daubImage, false);
  SetImageActive(collectibleImage, collectibleId > 0);
  const AssetReference* assets = Assets();
  if (collectibleId > 0 && collectibleImage && assets != nullptr && progressionModel != nullptr) {
    Engine::Sprite* icon = nullptr;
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
  if (callerBall && callerBall->ballType == "prize") {
    if (vbAudioController != nullptr) vbAudioController->PlaySound("TokenCollectionSmall");
    CoinAnimator::ShowCoinFloatEffect(GetNode(), "+" + std::to_string(callerBall->award), {}, 4);
  }
}

void CellView::UpdateDaubbedView(ENUM_DAUB_SPRITE_TYPE type) {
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
  const bool pathFinder = gameModel != nullptr && gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder;
  Engine::Sprite* sprite = assets->GetDaubImageByName(pathFinder ? ENUM_DAUB_SPRITE_TYPE::PATHFINDER : type);
  daubImage->sprite = sprite != nullptr ? Core::Own<Engine::Sprite>(sprite) : Core::Own<Engine::Sprite>();
}

// +10 degrees, -10 degrees, and back, about the axis that faces the player.
void CellView::OnInvalidDaub() {
  if (tween) return;
  tween = true;
  Engine::Node& node = GetNode();
  Engine::Tweens::Rotate(node, {0, 0, SHAKE_ANGLE}, SHAKE_STEP_SECONDS)
      .OnComplete({this, [this] {
                     Engine::Tweens::Rotate(GetNode(), {0, 0, -SHAKE_ANGLE}, 2 * SHAKE_STEP_SECONDS)
                         .OnComplete({this, [this] {
                                        Engine::Tweens::Rotate(GetNode(), {0, 0, 0}, SHAKE_STEP_SECONDS)
                                            .OnComplete({this, [this] { tween = false; }});
                                      }});
                   }});
}

void CellView::RemoveTween() {
  if (tween && Engine::Tweens::IsRunning(GetNode())) Engine::Tweens::Cancel(GetNode());
  tween = false;
}

void CellView::OnHighlight() {
  if (anticipationAnimObj || animationManager == nullptr) return;
  if (Engine::Node* glow = animationManager->LoadAnimation("BingoAnticipatoryGlow", &GetNode(), {}, 1, 2))
    anticipationAnimObj = glow;
}

void CellView::RemoveHighlight() {
  if (!anticipationAnimObj) return;
  Engine::Node& glow = *anticipationAnimObj;
  anticipationAnimObj = nullptr;
  if (animationManager != nullptr)
    animationManager->RemoveAnimation(glow);
  else
    glow.Destroy();
}

void CellView::ResetHighlight() {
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
  SetImageActive(collectibleImage, false);
}

void CellMediator::Describe(Core::TypeTable<CellMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CellMediator::Init);
}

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
  Engine::Label* label = cell->GetNode().GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (label != nullptr) label->GetNode().SetActive(cell->CellId() != CellView::FREE_CELL);
}

void CellsView::Describe(Core::TypeTable<CellsView>& type) {
  type.Base<VBSceneView>();
}

bool CellsView::InitView() {
  VBSceneView::InitView();
  _cells.clear();
  for (const Core::Own<Engine::Node>& child : GetNode().Children()) {
    if (auto* cell = child->Get<CellView>()) _cells.push_back(cell);
  }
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
    _cells.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CellsView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

CellView* CellsView::Cell(std::int32_t id) const {
  if (id < 0 || id >= static_cast<std::int32_t>(_cells.size())) return nullptr;
  return _cells[static_cast<std::size_t>(id)];
}

void CellsMediator::Describe(Core::TypeTable<CellsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CellsMediator::Init);
}

void CellsMediator::OnInit() {
  VBSceneMediator::OnInit();
  cells->InitView();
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
      .Field("gridX", &CardView::gridX)
      .Field("gridY", &CardView::gridY);
}

bool CardView::InitView() {
  ButtonMonoBehaviour::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME);
  ICustomGridElement::id = _cardId;
  if (_cellsView != nullptr) return true;
  _cardPosition = GetNode().LocalPosition();
  _cellsView = GetNode().GetInChildren<CellsView>(Engine::Inactive::Include);
  if (_cellsView != nullptr) _cellsView->Init();
  _highlights.clear();
  if (Engine::Node* outlines = GetNode().Find("Highlights")) {
    for (const Core::Own<Engine::Node>& child : outlines->Children()) _highlights.push_back(child.Get());
  }
  DisableAllHighlights();
  return true;
}

void CardView::OnToggle(bool value) {
  interactable = value;
}

void CardView::Cleanup() {
  _highlights.clear();
  _cellsView = nullptr;
  ButtonMonoBehaviour::Cleanup();
}

bool CardView::IsActive() const {
  return gameModel == nullptr || _cardId < gameModel->cardsSelected;
}

void CardView::ResetView(const ResetViewVO& vo) {
  UpdateMissedDaubCount(0);
  DisableAllHighlights();
  if (front) front->SetLocalEuler({0, 0, 0});
  if (back) back->SetLocalEuler({0, 0, 0});
  if (_cellsView != nullptr) _cellsView->ResetView(vo);
  if (bingoBadge) bingoBadge->SetActive(false);
}

void CardView::OnTap(const Engine::Pointer& pointer) {
  ButtonMonoBehaviour::OnTap(pointer);
  OnPointerClick(pointer);
}

void CardView::OnPointerClick(const Engine::Pointer& event) {
  if (callerModel == nullptr || cardsModel == nullptr || !onDaubSignal) return;
  if (!interactable || !IsActive() || purchaseInProgress) return;
  const CellView* cell = nullptr;
  for (Engine::Node* node = event.pressedNode ? event.pressedNode.Get() : nullptr;
       node != nullptr && node != &GetNode() && cell == nullptr; node = node->Parent())
    cell = node->Get<CellView>();
  if (cell == nullptr) return;
  const std::int32_t cellIndex = cell->CellId();
  if (_cardId >= cardsModel->numCards()) return;
  const auto& cellsData = cardsModel->GetCellsDataForCard(_cardId);
  if (cellIndex < 0 || cellIndex >= static_cast<std::int32_t>(cellsData.size())) return;
  const auto ball = callerModel->GetBallByNumber(cellsData[static_cast<std::size_t>(cellIndex)]);
  ENUM_DAUB_TYPE kind = ENUM_DAUB_TYPE::NORMAL;
  if (ball && ball->ballType == "prize") kind = ENUM_DAUB_TYPE::PRIZE;
  if (ball && ball->ballType == "bonus") kind = ENUM_DAUB_TYPE::BONUS;
  onDaubSignal->Dispatch(DaubVO(_cardId, cellIndex, kind));
}

void CardView::UpdateData(const std::vector<std::int32_t>& cellsData) {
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
  if (CellView* cell = Cell(cellId)) cell->isCollectible = false;
}

void CardView::RestoreDaubbedCell(std::int32_t cellIndex, ENUM_DAUB_TYPE daubType) {
  if (CellView* cell = Cell(cellIndex)) cell->UpdateDaubbedView(static_cast<ENUM_DAUB_SPRITE_TYPE>(daubType));
}

void CardView::RestoreDaubbedCollectibleCell(std::int32_t cellIndex) {
  if (CellView* cell = Cell(cellIndex)) cell->OnDaubCollectible();
}

void CardView::EnableHighlightByName(const std::string& name) {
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
  ToggleMissedDaubPanel(count > 0);
  if (missedDaubCount) missedDaubCount->text = std::to_string(count);
}

void CardView::ShowBingo(const std::string& text) {
  if (bingoBadge) bingoBadge->SetActive(true);
  if (bingoLabel) bingoLabel->text = text;
}

bool CardView::IsDaubed(std::int32_t cell) const {
  const CellView* view = Cell(cell);
  return view != nullptr && view->daubImage && view->daubImage->GetNode().ActiveSelf() &&
         ShowsDaub(view->DaubType());
}

std::int32_t CardView::CellValue(std::int32_t cell) const {
  const CellView* view = Cell(cell);
  return view != nullptr ? view->Number().number : 0;
}

void CardMediator::Describe(Core::TypeTable<CardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardMediator::Init);
}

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
  card->ToggleMissedDaubPanel(false);
  if (card->missedDaubCount) card->missedDaubCount->text = "0";
}

void CardMediator::OnResetView(const ResetViewVO& vo) {
  VBSceneMediator::OnResetView(vo);
  DestroySpawnedObjects();
}

void CardMediator::Cleanup() {
  try {
    using Self = CardMediator;
    if (onBingo) onBingo->RemoveListener(this, &Self::OnBingo);
    if (onPlayBingoAnimation) onPlayBingoAnimation->RemoveListener(this, &Self::PlayBingoAnimation);
    if (pauseGameSignal) pauseGameSignal->RemoveListener(this, &Self::OnGamePause);
    if (resumeGameSignal) resumeGameSignal->RemoveListener(this, &Self::OnGameResume);
    if (onShowMainGame) onShowMainGame->RemoveListener(this, &Self::DestroySpawnedObjects);
    DestroySpawnedObjects();
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardMediator]: Cleanup: Error", error));
  }
}

void CardMediator::DestroySpawnedObjects() {
  for (const Core::Ref<Engine::Node>& node : spawnedObjects) {
    if (node) node->Destroy();
  }
  spawnedObjects.clear();
}

// The outlines of the won patterns; their cells stop glowing first.
void CardMediator::OnBingo(std::int32_t cardId) {
  if (cardId != card->_cardId) return;
  BingoResult* result = nullptr;
  try {
    result = &resultsModel->resultForCard(cardId);
  } catch (const std::out_of_range&) {
    return;
  }
  for (const Pattern& pattern : result->bingoPatternsFormed) {
    if (const auto* cells = result->getAnticipationIndicesForPatternId(pattern.patternId)) {
      const std::vector<std::int32_t> glowing = *cells;
      for (std::int32_t cell : glowing)
        removeBingoAnticipationHighlight->Dispatch(BingoAnticipationVO(cardId, cell));
      for (std::int32_t cell : glowing) result->removeAnticipationIndex(pattern.patternId, cell);
    }
    card->EnableHighlightByName(pattern.patternType + std::to_string(pattern.patternId));
  }
}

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
    UpdateBingoCountForCard(cardsModel->GetBingoCountDataForCard(cardId), bingoCount);
  } catch (const std::out_of_range&) {
  }
  struct Celebration {
    const char* word;
    const char* animation;
    const char* vocal;
    const char* badge;
  };
  static constexpr Celebration celebrations[] = {
      {"bonus", "BonusBingo", "BonusBingo", "BONUS BINGO!"},
      {"single", "SingleBingo", "Bingo", "BINGO!"},
      {"double", "DoubleBingo", "DoubleBingo", "DOUBLE BINGO!"},
      {"triple", "TripleBingo", "TripleBingo", "TRIPLE BINGO!"},
      {"mega", "MegaBingo", "MegaBingo", "MEGA BINGO!"},
  };
  const Celebration& celebration = celebrations[std::clamp(bingoCount, 0, 4)];
  card->ShowBingo(celebration.badge);
  if (animationManager != nullptr)
    animationManager->LoadAnimation(celebration.animation, &card->GetNode(), {}, 1, 2.1f);
  if (vbAudioController != nullptr) vbAudioController->PlayVocal(celebration.vocal);
  if (vbSendAnalytics)
    vbSendAnalytics->Dispatch(VbAnalyticsVO{VB_ANALYTICS_EVENTS::Bingo, {std::string(celebration.word)}});
}

void CardMediator::OnGamePause(ENUM_PAUSE_TYPE type) {
  if (type == ENUM_PAUSE_TYPE::PURCHASING) card->purchaseInProgress = true;
}

void CardMediator::OnGameResume(ENUM_PAUSE_TYPE type) {
  if (type == ENUM_PAUSE_TYPE::PURCHASING) card->purchaseInProgress = false;
}

void CardsView::Describe(Core::TypeTable<CardsView>& type) {
  type.Base<VBSceneView>();
}

// The cards among the active children, in the order of their ids.
bool CardsView::InitView() {
  VBSceneView::InitView();
  std::vector<CardView*> found;
  for (const Core::Own<Engine::Node>& child : GetNode().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* card = child->Get<CardView>()) found.push_back(card);
  }
  cards.clear();
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(found.size()); ++id) {
    auto card = std::find_if(found.begin(), found.end(), [id](CardView* c) { return c->_cardId == id; });
    if (card != found.end()) cards.push_back(*card);
  }
  for (CardView* card : found) card->Init();
  return true;
}

CardView* CardsView::Card(std::int32_t id) const {
  for (CardView* card : cards) {
    if (card->_cardId == id) return card;
  }
  return nullptr;
}

void CardsView::ShowCards(std::int32_t count) {
  for (std::size_t i = 0; i < cards.size(); ++i)
    cards[i]->GetNode().SetActive(static_cast<std::int32_t>(i) < count);
}

void CardsView::PlayGameStartAnim(const GameStartDataVO& vo) {
  ShowCards(vo.cardsSelected);
}

void CardsView::PlayGameOverAnim(const GameOverDataVO&) {}

void CardsView::Cleanup() {
  try {
    cards.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CardsMediator::Describe(Core::TypeTable<CardsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardsMediator::Init);
}

void CardsMediator::Init(CardsView& view, CardsModel& cards, CallerModel& caller, BingoResultsModel& results,
                         GameModel& game, PatternsModel& patterns, PlayGameCardSetupSignal& setup,
                         OnValidDaub& valid, OnInvalidDaub& invalid, HighlightBingoAnticipation& glow,
                         RemoveBingoAnticipationHighlight& removeGlow,
                         ResetBingoAnticipationHighlight& resetGlow, OnCardsReady& ready,
                         HighlightWildBallSelection& wild, RemoveHighlightWildBallSelection& unwild,
                         HighlightNumberUnavailable& unavailable, RemoveHighlightNumberUnavailable& available,
                         OnDaubCollectible& collectible, ProgressionModel* progression) {
  cardsView = &view;
  cardsModel = &cards;
  callerModel = &caller;
  resultsModel = &results;
  gameModel = &game;
  patternsModel = &patterns;
  progressionModel = progression;
  cardSetup = &setup;
  onValidDaub = &valid;
  onInvalidDaub = &invalid;
  highlight = &glow;
  removeHighlight = &removeGlow;
  resetHighlight = &resetGlow;
  cardsReady = &ready;
  highlightWild = &wild;
  removeWild = &unwild;
  numberUnavailable = &unavailable;
  removeNumberUnavailable = &available;
  onDaubCollectible = &collectible;
}

void CardsMediator::OnInit() {
  VBSceneMediator::OnInit();
  cardsView->InitView();
  using Self = CardsMediator;
  cardSetup->AddListener(this, &Self::OnStartPlayAnim);
  onValidDaub->AddListener(this, &Self::OnDaub);
  onInvalidDaub->AddListener(this, &Self::InvalidDaub);
  highlight->AddListener(this, &Self::OnBingoAnticipation);
  removeHighlight->AddListener(this, &Self::OnRemoveBingoAnticipation);
  resetHighlight->AddListener(this, &Self::ResetAnticipationHighlight);
  highlightWild->AddListener(this, &Self::OnWildBallSelection);
  removeWild->AddListener(this, &Self::OnRemoveWildBallSelection);
  numberUnavailable->AddListener(this, &Self::OnNumberUnavailable);
  removeNumberUnavailable->AddListener(this, &Self::OnRemoveNumberUnavailable);
  if (gameModel->mainGameType == E_MAIN_GAME_TYPE::DEFAULT)
    onDaubCollectible->AddListener(this, &Self::OnCollectibleDaub);
}

void CardsMediator::Cleanup() {
  try {
    using Self = CardsMediator;
    if (cardSetup) cardSetup->RemoveListener(this, &Self::OnStartPlayAnim);
    if (onValidDaub) onValidDaub->RemoveListener(this, &Self::OnDaub);
    if (onInvalidDaub) onInvalidDaub->RemoveListener(this, &Self::InvalidDaub);
    if (highlight) highlight->RemoveListener(this, &Self::OnBingoAnticipation);
    if (removeHighlight) removeHighlight->RemoveListener(this, &Self::OnRemoveBingoAnticipation);
    if (resetHighlight) resetHighlight->RemoveListener(this, &Self::ResetAnticipationHighlight);
    if (highlightWild) highlightWild->RemoveListener(this, &Self::OnWildBallSelection);
    if (removeWild) removeWild->RemoveListener(this, &Self::OnRemoveWildBallSelection);
    if (numberUnavailable) numberUnavailable->RemoveListener(this, &Self::OnNumberUnavailable);
    if (removeNumberUnavailable)
      removeNumberUnavailable->RemoveListener(this, &Self::OnRemoveNumberUnavailable);
    if (onDaubCollectible) onDaubCollectible->RemoveListener(this, &Self::OnCollectibleDaub);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: Cleanup: Error", error));
  }
}

// Only the cards that exist on the screen get the backend's data; the deal counts the cards it found.
void CardsMediator::OnStartPlayAnim(GameStartDataVO vo) {
  std::int32_t found = 0;
  const bool collectibles =
      progressionModel != nullptr && (progressionModel->isMetaGameActive || progressionModel->isPuzzleActive);
  for (std::int32_t id = 0; id < cardsModel->numCards(); ++id) {
    CardView* card = cardsView->Card(id);
    if (card == nullptr) {
      VBLog::LeaveBreadcrumb("[CardsMediator]: no card on the screen for id " + std::to_string(id));
      continue;
    }
    ++found;
    card->UpdateData(cardsModel->GetCellsDataForCard(id));
    if (collectibles)
      card->UpdateCollectibleData(cardsModel->GetCellsExtraDataForCard(id), progressionModel, false);
    if (vo.gameLoadType == GameLoadState::GameSavedReload) RestoreCard(id, *card);
  }
  cardsView->ShowCards(vo.cardsSelected);
  DispatchCardsReady(found, vo.gameLoadType == GameLoadState::GameDefaultLoad ? 2.0f : 0.0f);
}

// Daubs, then the glows of the patterns one number away, then the outlines of the patterns won.
void CardsMediator::RestoreCard(std::int32_t id, CardView& card) {
  const auto& types = cardsModel->GetDaubDataTypeForCard(id);
  for (std::size_t cell = 0; cell < types.size(); ++cell) {
    if (types[cell] <= 0) continue;
    const auto index = static_cast<std::int32_t>(cell);
    card.RestoreDaubbedCell(index, static_cast<ENUM_DAUB_TYPE>(types[cell]));
    if (cardsModel->IsCollectibleCell(id, index)) card.RestoreDaubbedCollectibleCell(index);
  }
  BingoResult* result = nullptr;
  try {
    result = &resultsModel->resultForCard(id);
  } catch (const std::out_of_range&) {
    return;
  }
  const Grid daubs = cardsModel->GetDaubDataForCardAsNestedList(id);
  for (const std::string& type : patternsModel->availablePatternTypes) {
    const auto* patterns = patternsModel->GetPatternsByType(type);
    if (patterns == nullptr) continue;
    for (const Pattern& pattern : *patterns) {
      const std::int32_t cell = BingoResult::getAnticipationIndex(pattern.overlay, daubs);
      if (cell == -1) continue;
      result->addAnticipationIndex(pattern.patternId, cell);
      highlight->Dispatch(BingoAnticipationVO(id, cell));
    }
  }
  for (const std::string& type : patternsModel->availablePatternTypes) {
    const auto* patterns = patternsModel->GetPatternsByType(type);
    if (patterns == nullptr) continue;
    for (const Pattern& pattern : *patterns) {
      for (std::int32_t won : result->completedPatternIds) {
        if (won == pattern.patternId) card.EnableHighlightByName(type + std::to_string(won));
      }
    }
  }
}

void CardsMediator::DispatchCardsReady(std::int32_t found, float waitTime) {
  StartCoroutine(DealCards(found, waitTime));
}

Core::Routine CardsMediator::DealCards(std::int32_t found, float wait) {
  if (found > 0 && wait > 0) co_await Core::Seconds(wait);
  cardsReady->Dispatch();
}

void CardsMediator::OnDaub(DaubVO vo) {
  CardView* card = cardsView->Card(vo.cardId);
  if (card == nullptr) return;
  try {
    const auto ball = callerModel->GetBallByNumber(card->CellValue(vo.cellId));
    card->onDaub(vo.cellId, ball, vo.daubType);
    if (ball && ball->ballType == "prize") {
      resultsModel->resultForCard(vo.cardId).prizeWinnings +=
          static_cast<std::uint64_t>(std::max(0, ball->award));
      callerModel->PrizeBallAward = ball->award;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: OnDaub: Error", error));
  }
}

void CardsMediator::InvalidDaub(DaubVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnInvalidDaub(vo.cellId);
}

void CardsMediator::OnBingoAnticipation(BingoAnticipationVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnBingoAnticipation(vo.cellId);
}

void CardsMediator::OnRemoveBingoAnticipation(BingoAnticipationVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnRemoveBingoAnticipation(vo.cellId);
}

void CardsMediator::ResetAnticipationHighlight(BingoAnticipationVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->ResetAnticipatoryGlow(vo.cellId);
}

void CardsMediator::OnWildBallSelection(WildBallSelectionVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnWildBallSelection(vo.cellId);
}

void CardsMediator::OnRemoveWildBallSelection(WildBallSelectionVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnRemoveWildBallSelection(vo.cellId);
}

void CardsMediator::OnNumberUnavailable(CalledCardNumberVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnNumberUnavailable(vo.cellId);
}

void CardsMediator::OnRemoveNumberUnavailable(CalledCardNumberVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->OnRemoveNumberUnavailable(vo.cellId);
}

void CardsMediator::OnCollectibleDaub(CollectibleDaubVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) {
    card->OnCollectibleDaub(vo.cellId, vo.collectibleId);
    if (CellView* cell = card->Cell(vo.cellId)) cell->OnDaubCollectible();
  }
}

}  // namespace com::qorgames::videobingo
