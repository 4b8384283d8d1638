/*
 * Lets a card's row win its collectible once marked cells link the row's last cell to the first
 * column. OnCardsReady builds the card's map and only then listens for daubs; each valid daub
 * marks its cell, and CheckPath searches from the rows still open. A won row starts two routines
 * in turn, one sending the icon along the chain and one finishing after its arrival. They share
 * _count, the wins still under way, which decides when the meta-game button comes back. The icon
 * lookup relies on AddPathFinderComponents having filled the node list.
 */
#include "games/video_bingo/screens/path_finder.h"

#include <algorithm>

#include "core/random.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// Serves as the number of columns too, since the grid is square.
constexpr std::int32_t kRows = GraphPathFinder::kGridSize;

// Gives null when there is no cache, when it holds no asset references, or when they are of
// another type. The caller then leaves the icons as they are.
AssetReference* Assets() {
  const ReferenceCache* cache = ReferenceCache::instance();
  return cache != nullptr && cache->assetRefs ? dynamic_cast<AssetReference*>(cache->assetRefs.Get())
                                              : nullptr;
}

// Every node among the children, inactive ones too, in the order of their ids.
std::vector<CollectibleCellView*> CollectibleNodes(const Engine::Node& under) {
  std::vector<CollectibleCellView*> nodes =
      under.GetAllInChildren<CollectibleCellView>(Engine::Inactive::Include);
  // Stable, so nodes with equal ids keep their order among the children and CollectibleCell, which
  // returns the first match, finds the same one each time.
  std::stable_sort(
      nodes.begin(), nodes.end(),
      [](const CollectibleCellView* a, const CollectibleCellView* b) { return a->CompareTo(*b); });
  return nodes;
}

}  // namespace

void CollectibleCellView::Describe(Core::TypeTable<CollectibleCellView>& type) {
  type.Base<VBSceneView>()
      .Field("id", &CollectibleCellView::id)
      .Field("collectibleImage", &CollectibleCellView::collectibleImage);
}

bool CollectibleCellView::InitView() {
  VBSceneView::InitView();
  return true;
}

// Undoes a finished trip: the image goes back to its node's origin and is shown again. Zero is the
// right place because StartMovement moves the image while its node stays put.
void CollectibleCellView::ResetView(const ResetViewVO&) {
  if (!collectibleImage) return;
  collectibleImage->GetNode().SetLocalPosition(Engine::Vec3(0));
  collectibleImage->GetNode().SetActive(true);
}

void CollectibleCellView::Cleanup() {
  try {
    if (collectibleImage) collectibleImage->GetNode().Destroy();
    collectibleImage = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CollectibleCellView]: Cleanup: Error", error));
  }
  // Stands outside the try block so that the base class still cleans up after a logged failure to
  // destroy the image.
  VBSceneView::Cleanup();
}

void CollectibleCellMediator::Describe(Core::TypeTable<CollectibleCellMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CollectibleCellMediator::Init);
}

void CollectibleCellMediator::Init(CollectibleCellView&, videobingo::OnValidDaub& validDaub) {
  onValidDaubSignal = &validDaub;
}

void CollectibleCellMediator::OnInit() {
  VBSceneMediator::OnInit();
  onValidDaubSignal->AddListener(this, &CollectibleCellMediator::OnValidDaub);
}

void CollectibleCellMediator::Cleanup() {
  // The check covers a cleanup that comes before Init has supplied the signal.
  if (onValidDaubSignal) onValidDaubSignal->RemoveListener(this, &CollectibleCellMediator::OnValidDaub);
  VBSceneMediator::Cleanup();
}

void PathFinderCellsView::Describe(Core::TypeTable<PathFinderCellsView>& type) {
  type.Base<VBView>();
}

bool PathFinderCellsView::InitView() {
  // Assigning replaces the old list, so a further run, such as the one from the mediator's OnInit,
  // adds no duplicates.
  _collectibleCellViews = CollectibleNodes(GetNode());
  for (CollectibleCellView* node : _collectibleCellViews) node->Init();
  return true;
}

void PathFinderCellsView::Cleanup() {
  _collectibleCellViews.clear();
  VBView::Cleanup();
}

void PathFinderCellsViewMediator::Describe(Core::TypeTable<PathFinderCellsViewMediator>& type) {
  type.Base<VBMediator>().Inject(&PathFinderCellsViewMediator::Init);
}

void PathFinderCellsViewMediator::OnInit() {
  VBMediator::OnInit();
  cellsView->InitView();
}

// The shared icon list is shuffled for each card, so that each card's rows carry their own icons; a list
// longer than the nodes gives only as many icons as there are nodes.
void CellsView::AddPathFinderComponents() {
  // Reuses a component that is already there, so a repeated call does not stack a second one on
  // the node.
  auto* pathFinderCells = GetNode().Get<PathFinderCellsView>();
  if (pathFinderCells == nullptr) pathFinderCells = &GetNode().Add<PathFinderCellsView>();
  pathFinderCells->ForceInitView();
  _collectibleNodes = CollectibleNodes(GetNode());
  if (AssetReference* assets = Assets()) {
    // A reference, so the shuffle reorders the shared list itself and the next card's shuffle
    // starts from that order.
    auto& icons = assets->PathFinderCollectibles;
    Core::Random& random = Core::SharedRandom();
    // Each place swaps with itself or a later one: with four icons the choice is among 4, then 3,
    // then 2, and the last stays. Writing i + 1 < size also keeps an empty list from underflowing,
    // as size - 1 would.
    for (std::size_t i = 0; i + 1 < icons.size(); ++i)
      std::swap(icons[i], icons[i + random.Index(icons.size() - i)]);
    const std::size_t shown = std::min(icons.size(), _collectibleNodes.size());
    // With three icons and five nodes the last two nodes keep their sprites. A node without an
    // image still uses up its icon.
    for (std::size_t i = 0; i < shown; ++i) {
      if (_collectibleNodes[i]->collectibleImage) _collectibleNodes[i]->collectibleImage->sprite = icons[i];
    }
  }
  for (CellView* cell : _cells) {
    if (cell->daubImage) cell->daubImage->GetNode().SetActive(false);
  }
}

// Searches by id and not by position, so the nodes' ids have to be the row numbers counted from
// zero. The result is null if no node matches.
CollectibleCellView* CellsView::CollectibleCell(std::int32_t row) const {
  for (CollectibleCellView* node : _collectibleNodes) {
    if (node->id == row) return node;
  }
  return nullptr;
}

// The map marks the daubed cells and the free centre; the finder walks the same map.
void CardView::RefreshPathFinderComponents() {
  graphPathFinder = GraphPathFinder::GetInstance();
  // Starts from zeros on each call, so marks from an earlier round cannot remain.
  map.assign(kRows, std::vector<std::int32_t>(kRows, 0));
  for (std::int32_t row = 0; row < kRows; ++row) {
    for (std::int32_t column = 0; column < kRows; ++column) {
      const std::int32_t cell = Utility::IndexToId(row, column, kRows);
      // The card id is checked against the number of cards before the model is asked. Without a
      // model, or with an id past the end, only the centre is marked.
      if (cardsModel != nullptr && _cardId < cardsModel->numCards() &&
          cardsModel->IsCellDaubed(_cardId, cell))
        map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 1;
    }
  }
  // Set apart from the daubs, as the centre counts without one. Row 2, column 2 is the middle only
  // of a grid five cells wide, so it must change along with the grid size.
  map[2][2] = 1;
  std::vector<const ICustomGridElement*> nodes;
  if (_cellsView != nullptr) {
    for (const CellView* cell : _cellsView->Cells()) nodes.push_back(cell);
  }
  graphPathFinder->Init(map, nodes);
}

// The index is matched against the collectible's id, so it means a row and not one of the grid's
// cells. The icon is hidden at once, without the trip; an unknown index does nothing.
void CardView::RestoreDaubbedPathFinderCollectibleCell(std::int32_t cellIndex) {
  CollectibleCellView* node = _cellsView != nullptr ? _cellsView->CollectibleCell(cellIndex) : nullptr;
  if (node != nullptr && node->collectibleImage) node->collectibleImage->GetNode().SetActive(false);
}

void CardMediator::InjectPathFinder(PlayerModel& player, videobingo::OnCardsReady& ready,
                                    videobingo::OnValidDaub& validDaub, ToggleInteraction& toggle,
                                    OnDaubCollectible* daubCollectible, CallerPauseStateUpdate* callerPause,
                                    meta::IMetaGameModel* metaGame, UpdateCollectibleCount* collectibleCount,
                                    CollectionsModel* collections) {
  // Members and arguments pair up by position, so a new dependency must go in the same place in
  // both lists. The last five are pointers and can be null.
  injection::Keep(std::tie(playerModel, onCardsReady, onValidDaub, toggleInteraction, onDaubCollectible,
                           callerPauseStateUpdate, metaGameModel, updateCollectibleCount, collectionsModel),
                  player, ready, validDaub, toggle, daubCollectible, callerPause, metaGame, collectibleCount,
                  collections);
}

bool CardMediator::IsPathFinder() const {
  return gameModel->mainGameType == E_MAIN_GAME_TYPE::PathFinder;
}

void CardMediator::OnCardsReady() {
  if (!IsPathFinder() || !card->IsActive()) return;
  // Comes before listening, so the finder and map exist when the first daub arrives. The map is
  // rebuilt each time, while the flag below keeps the listener to a single registration.
  card->RefreshPathFinderComponents();
  if (!listensToValidDaub) onValidDaub->AddListener(this, &CardMediator::OnValidDaub);
  listensToValidDaub = true;
}

void CardMediator::OnValidDaub(DaubVO vo) {
  // The signal also carries daubs made on other cards.
  if (vo.cardId != card->_cardId) return;
  // Must precede CheckPath, or the cell just daubed would be missing from the search and its chain
  // would be found only on a later daub.
  card->SetWalkable(vo.cellId);
  CheckPath(vo);
}

// Each row not yet won whose last cell joins the first column wins its collectible; the meta-game button
// waits while anything travels.
void CardMediator::CheckPath(const DaubVO& daubVO) {
  if (playerModel->IsFirstTimeUser || (metaGameModel != nullptr && metaGameModel->isMetaGameComplete()))
    return;
  // Held by reference, so a row marked below stays won in the model for later daubs.
  std::vector<std::int32_t>& collected = cardsModel->GetCollectedTilesForCard(card->_cardId);
  std::int32_t won = 0;
  for (std::int32_t row = 0; row < kRows && row < static_cast<std::int32_t>(collected.size()); ++row) {
    if (collected[static_cast<std::size_t>(row)] == 1 || !card->graphPathFinder) continue;
    std::vector<std::int32_t> path = card->graphPathFinder->FindPath(row, kRows - 1);
    if (path.empty()) continue;
    // Marked before the icon sets off, so another daub during the trip cannot win the same row
    // again.
    collected[static_cast<std::size_t>(row)] = 1;
    ++_count;
    ++won;
    CoroutineManager::StartCoroutine(PATH_FINDER_ROUTINES, StartMovement(row, std::move(path)));
  }
  // One signal carries the total: a daub that completes two rows sends 2 once instead of sending 1
  // twice.
  if (won > 0 && onDaubCollectible) onDaubCollectible->Dispatch(CollectibleDaubVO{card->_cardId, 0, 1, won});
  // Counts trips begun by earlier daubs too, so a daub that wins nothing still keeps the button
  // off while an icon is travelling.
  if (_count < 1) {
    if (daubVO.daubType == ENUM_DAUB_TYPE::WILD) {
      // After a wild daub the button waits for the caller's pause to end; OnCallerPauseStateUpdate
      // reads this flag and turns it on.
      isWildBallDaubComplete = true;
      return;
    }
    ToggleMetaGameButton(true);
  } else {
    ToggleMetaGameButton(false);
  }
}

// The icon walks the chain's cells and ends at the arrival point of the row where the chain ends.
Core::Routine CardMediator::StartMovement(std::int32_t index, std::vector<std::int32_t> path) {
  co_await Core::Seconds(0.15f);
  CellsView* cells = card->Cells();
  CollectibleCellView* node = cells != nullptr ? cells->CollectibleCell(index) : nullptr;
  if (node == nullptr || !node->collectibleImage || path.empty()) co_return;
  Engine::Node& nodeObject = node->GetNode();
  nodeObject.MoveToFront();
  std::vector<Engine::Vec3> points;
  for (std::int32_t cellId : path) {
    // Positions are converted to the node's own space, in which the image moves. A cell that
    // cannot be found is left out of the route.
    if (CellView* cell = card->Cell(cellId))
      points.push_back(nodeObject.WorldToLocal(cell->GetNode().Position()));
  }
  // The chain may end in another row than it began: one from row 3 ending in row 1 uses arrival
  // point 1. A negative row would turn into a huge index and fail the bounds check below.
  const std::int32_t lastRow = Utility::XIndexFromId(path.back(), kRows);
  const auto arrival = static_cast<std::size_t>(lastRow);
  if (arrival < card->refPositions.size() && card->refPositions[arrival])
    points.push_back(nodeObject.WorldToLocal(card->refPositions[arrival]->Position()));
  // A speed of zero or less is replaced by 1.
  const float speed = card->Collectible_speed > 0 ? card->Collectible_speed : 1;
  const float arrives =
      Utility::MoveThrough(PATH_FINDER_ROUTINES, node->collectibleImage->GetNode(), points, speed);
  // Passes the row of arrival and not the starting row, so the floating text appears where the
  // icon ends.
  CoroutineManager::StartCoroutine(PATH_FINDER_ROUTINES, OnPathAnimComplete(lastRow, arrives, &nodeObject));
}

Core::Routine CardMediator::OnPathAnimComplete(std::int32_t index, float delay,
                                               Core::Ref<Engine::Node> pNode) {
  co_await Core::Seconds(delay);
  const auto arrival = static_cast<std::size_t>(index);
  if (arrival < card->refPositions.size() && card->refPositions[arrival]) {
    if (Engine::Node* text = CoinAnimator::ShowTextFloatEffect(*card->refPositions[arrival], "+1", 1, {}))
      spawnedObjects.push_back(text);
  }
  // The reference is tested after the wait because the node may have gone in the meantime.
  if (pNode) {
    if (auto* node = pNode->Get<CollectibleCellView>(); node != nullptr && node->collectibleImage)
      node->collectibleImage->GetNode().SetActive(false);
  }
  // The meta game's button counts the collectible as it arrives, as it counts one flown from a daubed cell.
  if (updateCollectibleCount && collectionsModel != nullptr)
    updateCollectibleCount->Dispatch(collectionsModel->GetCollectiblesCount(), collectionsModel->maxRequired);
  // Read before the count drops. With two icons travelling, the first arrival sees 2 and leaves
  // the button alone; the second sees 1 and may turn it on. At zero the count stays zero and the
  // button is not touched.
  const bool wasLast = _count == 1;
  _count = std::max(0, _count - 1);
  // A purchase in progress keeps the button from being turned on here, even after the last
  // arrival.
  if (wasLast && !card->purchaseInProgress) ToggleMetaGameButton(true);
}

void CardMediator::OnCallerPauseStateUpdate(bool state, ENUM_CALLER_PAUSE_TYPE type) {
  // Only the end of a wild-ball pause counts, and only after CheckPath has set the flag. Clearing
  // the flag next means one such daub turns the button on once.
  if (type != ENUM_CALLER_PAUSE_TYPE::WILDBALL || state || !isWildBallDaubComplete) return;
  isWildBallDaubComplete = false;
  ToggleMetaGameButton(true);
}

void CardMediator::ToggleMetaGameButton(bool value) {
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME_META_GAME_BTN, value});
}

}  // namespace com::qorgames::videobingo
