#include "games/video_bingo/screens/cards.h"

#include <algorithm>

#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {

void CardView::Describe(Core::TypeTable<CardView>& type) {
  type.Base<VBSceneView>()
      .Field("id", &CardView::id)
      .Field("cellsRoot", &CardView::cellsRoot)
      .Field("bingoBadge", &CardView::bingoBadge)
      .Field("bingoLabel", &CardView::bingoLabel);
}

bool CardView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME);
  ICustomGridElement::id = id;
  if (!cells.empty()) return true;
  cells.assign(CELL_COUNT, {});
  Engine::Node* root = cellsRoot ? cellsRoot.Get() : &GetNode();
  for (std::int32_t i = 0; i < CELL_COUNT; ++i) {
    CardCell& cell = cells[static_cast<std::size_t>(i)];
    cell.node = root->Find("Cell_" + std::to_string(i));
    if (cell.node == nullptr) continue;
    if (Engine::Node* number = cell.node->Find("Number")) cell.number = number->Get<Engine::Label>();
    cell.daub = cell.node->Find("Daub");
    cell.button = cell.node->Get<Engine::Button>();
    if (cell.button != nullptr) {
      cell.button->onClick.Add(this, [this, i] {
        if (interactable) onCellTapped->Dispatch(id, i);
      });
    }
  }
  return true;
}

void CardView::OnToggle(bool value) {
  interactable = value;
}

void CardView::ResetView(const ResetViewVO&) {
  for (CardCell& cell : cells) {
    if (cell.daub != nullptr) cell.daub->SetActive(false);
    if (Engine::Node* glow = cell.node != nullptr ? cell.node->Find("Glow") : nullptr) glow->SetActive(false);
  }
  if (bingoBadge) bingoBadge->SetActive(false);
}

void CardView::UpdateData(const std::vector<std::int32_t>& cellsData) {
  for (std::int32_t i = 0; i < CELL_COUNT; ++i) {
    CardCell& cell = cells[static_cast<std::size_t>(i)];
    cell.value = i < static_cast<std::int32_t>(cellsData.size()) ? cellsData[static_cast<std::size_t>(i)] : 0;
    if (cell.number != nullptr)
      cell.number->text = i == FREE_CELL || cell.value <= 0 ? "" : std::to_string(cell.value);
    if (cell.daub != nullptr) cell.daub->SetActive(i == FREE_CELL);
  }
  if (bingoBadge) bingoBadge->SetActive(false);
}

void CardView::onDaub(std::int32_t cell, ENUM_DAUB_TYPE) {
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return;
  CardCell& target = cells[static_cast<std::size_t>(cell)];
  if (target.daub != nullptr) target.daub->SetActive(true);
  ShowAnticipation(cell, false);
}

void CardView::ShowBingo(std::int32_t count) {
  if (bingoBadge) bingoBadge->SetActive(true);
  if (bingoLabel) bingoLabel->text = count > 1 ? "BINGO x" + std::to_string(count) : "BINGO!";
}

void CardView::ShowAnticipation(std::int32_t cell, bool on) {
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return;
  Engine::Node* node = cells[static_cast<std::size_t>(cell)].node;
  if (Engine::Node* glow = node != nullptr ? node->Find("Glow") : nullptr)
    glow->SetActive(on && !IsDaubed(cell));
}

void CardView::ShowWildPick(std::int32_t cell, bool on) {
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return;
  Engine::Node* node = cells[static_cast<std::size_t>(cell)].node;
  if (Engine::Node* pick = node != nullptr ? node->Find("Pick") : nullptr) pick->SetActive(on);
}

bool CardView::IsDaubed(std::int32_t cell) const {
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return false;
  const Engine::Node* daub = cells[static_cast<std::size_t>(cell)].daub;
  return daub != nullptr && daub->ActiveSelf();
}

std::int32_t CardView::CellValue(std::int32_t cell) const {
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return 0;
  return cells[static_cast<std::size_t>(cell)].value;
}

void CardMediator::Describe(Core::TypeTable<CardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardMediator::Init);
}

void CardMediator::OnInit() {
  VBSceneMediator::OnInit();
  card->InitView();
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
    auto card = std::find_if(found.begin(), found.end(), [id](CardView* c) { return c->id == id; });
    if (card != found.end()) cards.push_back(*card);
  }
  for (CardView* card : found) card->Init();
  return true;
}

CardView* CardsView::Card(std::int32_t id) const {
  for (CardView* card : cards) {
    if (card->id == id) return card;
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

void CardsMediator::Describe(Core::TypeTable<CardsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardsMediator::Init);
}

void CardsMediator::Init(CardsView& view, CardsModel& cards, CallerModel& caller, BingoResultsModel& results,
                         GameModel& game, PlayGameCardSetupSignal& setup, OnValidDaub& valid, OnDaub& daub,
                         OnBingo& bingo, HighlightBingoAnticipation& glow,
                         RemoveBingoAnticipationHighlight& removeGlow, OnCardsReady& ready,
                         HighlightWildBallSelection& wild, RemoveHighlightWildBallSelection& unwild) {
  highlightWild = &wild;
  removeWild = &unwild;
  cardsView = &view;
  cardsModel = &cards;
  callerModel = &caller;
  resultsModel = &results;
  gameModel = &game;
  cardSetup = &setup;
  onValidDaub = &valid;
  onDaubSignal = &daub;
  onBingo = &bingo;
  highlight = &glow;
  removeHighlight = &removeGlow;
  cardsReady = &ready;
}

void CardsMediator::OnInit() {
  VBSceneMediator::OnInit();
  cardsView->InitView();
  using Self = CardsMediator;
  for (CardView* card : cardsView->Cards()) card->onCellTapped->AddListener(this, &Self::OnCellTapped);
  cardSetup->AddListener(this, &Self::OnStartPlayAnim);
  onValidDaub->AddListener(this, &Self::OnValidDaubReceived);
  onBingo->AddListener(this, &Self::OnBingoReceived);
  highlight->AddListener(this, &Self::OnHighlight);
  removeHighlight->AddListener(this, &Self::OnRemoveHighlight);
  highlightWild->AddListener(this, &Self::OnHighlightWild);
  removeWild->AddListener(this, &Self::OnRemoveWild);
}

void CardsMediator::Cleanup() {
  try {
    using Self = CardsMediator;
    if (cardSetup) cardSetup->RemoveListener(this, &Self::OnStartPlayAnim);
    if (onValidDaub) onValidDaub->RemoveListener(this, &Self::OnValidDaubReceived);
    if (onBingo) onBingo->RemoveListener(this, &Self::OnBingoReceived);
    if (highlight) highlight->RemoveListener(this, &Self::OnHighlight);
    if (removeHighlight) removeHighlight->RemoveListener(this, &Self::OnRemoveHighlight);
    if (highlightWild) highlightWild->RemoveListener(this, &Self::OnHighlightWild);
    if (removeWild) removeWild->RemoveListener(this, &Self::OnRemoveWild);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: Cleanup: Error", error));
  }
}

// Only the cards that exist on the screen get the backend's data; the deal counts the cards it found.
void CardsMediator::OnStartPlayAnim(GameStartDataVO vo) {
  std::int32_t found = 0;
  for (std::int32_t id = 0; id < cardsModel->numCards(); ++id) {
    CardView* card = cardsView->Card(id);
    if (card == nullptr) {
      VBLog::LeaveBreadcrumb("[CardsMediator]: no card on the screen for id " + std::to_string(id));
      continue;
    }
    ++found;
    card->UpdateData(cardsModel->GetCellsDataForCard(id));
    if (vo.gameLoadType == GameLoadState::GameSavedReload) {
      const auto& types = cardsModel->GetDaubDataTypeForCard(id);
      for (std::size_t cell = 0; cell < types.size(); ++cell) {
        if (types[cell] > 0) card->RestoreDaubbedCell(static_cast<std::int32_t>(cell));
      }
    }
  }
  cardsView->ShowCards(vo.cardsSelected);
  const float wait = vo.gameLoadType == GameLoadState::GameDefaultLoad ? 2.0f : 0.0f;
  StartCoroutine(DealCards(found, wait));
}

Core::Routine CardsMediator::DealCards(std::int32_t found, float wait) {
  if (found > 0 && wait > 0) co_await Core::Seconds(wait);
  cardsReady->Dispatch();
}

void CardsMediator::OnCellTapped(std::int32_t card, std::int32_t cell) {
  onDaubSignal->Dispatch(DaubVO(card, cell, ENUM_DAUB_TYPE::NORMAL));
}

void CardsMediator::OnValidDaubReceived(DaubVO vo) {
  CardView* card = cardsView->Card(vo.cardId);
  if (card == nullptr) return;
  card->onDaub(vo.cellId, vo.daubType);
  try {
    const auto ball = callerModel->GetBallByNumber(card->CellValue(vo.cellId));
    if (ball && ball->ballType == BingoBallType::PRIZE_BALL) {
      resultsModel->resultForCard(vo.cardId).prizeWinnings +=
          static_cast<std::uint64_t>(std::max(0, ball->award));
      callerModel->PrizeBallAward = ball->award;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: OnDaub: Error", error));
  }
}

void CardsMediator::OnBingoReceived(std::int32_t card) {
  if (CardView* view = cardsView->Card(card)) {
    std::int32_t count = 1;
    try {
      count = resultsModel->GetTotalBingosForCard(card);
    } catch (const std::out_of_range&) {
    }
    view->ShowBingo(count);
  }
}

void CardsMediator::OnHighlight(BingoAnticipationVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->ShowAnticipation(vo.cellId, true);
}

void CardsMediator::OnRemoveHighlight(BingoAnticipationVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->ShowAnticipation(vo.cellId, false);
}

void CardsMediator::OnHighlightWild(WildBallSelectionVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->ShowWildPick(vo.cellId, true);
}

void CardsMediator::OnRemoveWild(WildBallSelectionVO vo) {
  if (CardView* card = cardsView->Card(vo.cardId)) card->ShowWildPick(vo.cellId, false);
}

}  // namespace com::qorgames::videobingo
