/*
 * Runs the bingo cards on the screen: their deal, their flight off at the end of a game, their
 * daubs and glows, and the icons that fly from a cell to the collection point. CardsView owns the
 * motion and the list of cards, while CardsMediator turns signals and model data into calls on
 * single cards, found by id. InitView builds that list, so it has to run before a card can be
 * looked up or dealt. Once every dealt card has landed, the view dispatches its own cardsReady and
 * the mediator passes it on to the injected signal.
 */
#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/screens/phone_layout.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// A flight's time grows by 0.2 s for every hundred pixels beyond the first five hundred.
constexpr float kPixelsPerFlightUnit = 100;

}  // namespace

void CardsView::Describe(Core::TypeTable<CardsView>& type) {
  using Self = CardsView;
  type.Base<VBSceneView>()
      .Field("_resetPosition", &Self::_resetPosition)
      .Field("collectibleDestinationTransform", &Self::collectibleDestinationTransform)
      .Field("showCollectibleAnim", &Self::showCollectibleAnim)
      .Field("cardFlipWaitTime", &Self::cardFlipWaitTime)
      .Field("fromCollectibleScaleValue", &Self::fromCollectibleScaleValue)
      .Field("toCollectibleScaleValue", &Self::toCollectibleScaleValue);
}

// The cards among the active children, in the order of their ids.
bool CardsView::InitView() {
  VBSceneView::InitView();
  // Ids are sought only from 0 up to one less than the number of cards found. With active cards of
  // ids 0, 1 and 5, the list holds 0 and 1; card 5 is still initialized below but is not dealt or
  // found by id. Of two cards with one id, the first child wins.
  std::vector<CardView*> found;
  for (const Core::Own<Engine::Node>& child : GetNode().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* card = child->Get<CardView>()) found.push_back(card);
  }
  // Emptied first, so that a second InitView rebuilds the list instead of adding to it.
  cards.clear();
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(found.size()); ++id) {
    auto card = std::find_if(found.begin(), found.end(), [id](CardView* c) { return c->_cardId == id; });
    if (card != found.end()) cards.push_back(*card);
  }
  for (CardView* card : found) card->Init();
  return true;
}

// Matches the id and not the position in the list. Null is an ordinary answer for an id without a
// card on the screen, so callers test it before use.
CardView* CardsView::Card(std::int32_t id) const {
  for (CardView* card : cards) {
    if (card->_cardId == id) return card;
  }
  return nullptr;
}

// The point is in this node's own space, the space in which the cards are moved. Without a reset
// node it is the origin, which PlayGameOverAnim then uses as it is, while ResetPosition leaves the
// cards alone.
Engine::Vec3 CardsView::ResetPoint() const {
  if (!_resetPosition) return Engine::Vec3(0);
  return GetNode().WorldToLocal(_resetPosition->Position());
}

// Sizes the card for its deal and answers where it is dealt to. On a phone the switcher's layout of the
// moment places and sizes the cards, so that a grid's cards come at the grid's size and do not overlap;
// elsewhere each goes where it was built, at its own size.
Engine::Vec3 CardsView::ReadyForDeal(CardView& card) const {
  const Engine::Vec3 built = card.CardPosition();
  if (const auto* switcher = GetNode().Get<ViewSwitcher>()) {
    // The layout is looked up by the name of the card's node; a card whose name it lacks falls
    // through to its built place. The anchor gives only x and y, so the depth is kept from the
    // built position.
    if (const TransformCache* vo = switcher->getVOByName(card.GetNode().name)) {
      card.GetNode().SetLocalScale(vo->scale);
      return Engine::Vec3(vo->anchor, built.z);
    }
  }
  return built;
}

// Cards that the screen lacks are not waited for: the count is of the cards found.
void CardsView::PlayGameStartAnim(const GameStartDataVO& vo) {
  // Only a default load is staggered: four cards start at 0.25, 0.5, 0.75 and 1 s, and readiness
  // is held back 2 s after the last one lands. Any other load type starts all cards at once and
  // adds no wait.
  const bool newRound = vo.gameLoadType == GameLoadState::GameDefaultLoad;
  // Set before the first Play, so that each landing counts down from the full number.
  _animCounter = static_cast<std::int32_t>(cards.size());
  cardFlipWaitTime = newRound ? 2.0f : 0.0f;
  // A ready signal still waiting from an earlier deal must not go off in the middle of this one.
  readyRoutine.Cancel();
  // With no cards there is no landing to count, so readiness is sent from here; otherwise the
  // signal would never come.
  if (cards.empty()) {
    DispatchCardsReady(cardFlipWaitTime);
    return;
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const float delay = newRound ? 0.25f + 0.25f * static_cast<float>(i) : 0.0f;
    CardView& card = *cards[i];
    // The last argument goes by position in the list: with cardsSelected at 2, the first two cards
    // get true and the rest false. All cards report their landing, selected or not, since the
    // counter includes them all.
    card.Play(delay, ReadyForDeal(card), vo.animDuration, "",
              CardView::OnAnimationComplete(this, [this] { OnCardReady(); }),
              static_cast<std::int32_t>(i) < vo.cardsSelected);
  }
}

// Only the step that reaches exactly zero dispatches, so one deal gives one ready signal.
void CardsView::OnCardReady() {
  if (--_animCounter == 0) DispatchCardsReady(cardFlipWaitTime);
}

// Cancels the earlier wait before starting another, which leaves at most one ready signal pending.
void CardsView::DispatchCardsReady(float waitTime) {
  readyRoutine.Cancel();
  readyRoutine = StartRoutine(WaitThenDispatchCardsReady(waitTime));
}

Core::Routine CardsView::WaitThenDispatchCardsReady(float waitTime) {
  // A wait of zero skips the suspension altogether, so reloaded games do not lose time here.
  if (waitTime > 0) co_await Core::Seconds(waitTime);
  if (cardsReady) cardsReady->Dispatch();
}

// The last card leaves first; each keeps its own x and turns over on the way.
void CardsView::PlayGameOverAnim(const GameOverDataVO& vo) {
  readyRoutine.Cancel();
  const Engine::Vec3 reset = ResetPoint();
  float delay = 0;
  // The index is unsigned, so it is tested before it is lowered: the body sees size - 1 down to 0,
  // and an empty list runs no step.
  for (std::size_t i = cards.size(); i-- > 0;) {
    CardView& card = *cards[i];
    const Engine::Vec3 target(card.GetNode().LocalPosition().x, reset.y, reset.z);
    CardView::OnAnimationComplete done;
    // Card 0 starts last and all flights take the same time, so its landing ends the whole
    // animation. With four cards the delays are 0 for card 3, then 0.2, 0.4 and 0.6 s for card 0.
    if (i == 0) done = CardView::OnAnimationComplete(this, [this] { OnGameOverAnimComplete(); });
    card.Play(delay, target, vo.animDuration, "", std::move(done), true);
    delay += 0.2f;
  }
}

// Sets both faces back to no rotation once the flight has turned them, so that the next deal
// starts from a known pose.
void CardsView::OnGameOverAnimComplete() {
  for (CardView* card : cards) {
    if (card->front) card->front->SetLocalEuler(Engine::Vec3(0));
    if (card->back) card->back->SetLocalEuler(Engine::Vec3(0));
  }
}

void CardsView::ResetViewPosition(const ResetViewPositionVO&) {
  ResetPosition();
}

void CardsView::ResetPosition() {
  const Engine::Vec3 reset = ResetPoint();
  if (!_resetPosition) return;
  for (CardView* card : cards) {
    // A tween still running would go on moving the card after it was put back, so it is cancelled
    // first.
    Engine::Tweens::Cancel(card->GetNode());
    card->ResetPosition(reset);
  }
}

// An animated flight pops up to the "to" scale and then settles at the "from" scale, so "to" is
// the larger of each pair: 0.7 and 0.45 when state is true, 1.0 and 0.7 when it is false. A flight
// already under way keeps the scales it started with.
void CardsView::OnSwitchView(bool state) {
  toCollectibleScaleValue = state ? 0.7f : 1.0f;
  fromCollectibleScaleValue = state ? 0.45f : 0.7f;
}

// The icon leaves its cell at half the cell's scale and flies to the collection point.
void CardsView::PlayCollectibleAnim(std::int32_t cardId, std::int32_t cellId, std::int32_t,
                                    const std::string&) {
  CardView* card = Card(cardId);
  CellView* cell = card != nullptr ? card->Cell(cellId) : nullptr;
  // Without a cell to leave or a place to reach there is no flight, and so no UpdateCollectible
  // signal either.
  if (cell == nullptr || !collectibleDestinationTransform) return;
  cell->OnDaubCollectible();
  Engine::Node& flight = GetNode().CreateChild("CollectibleFlight");
  auto& image = flight.Add<Engine::Image>();
  image.preserveAspect = true;
  // The icon passes over other cells and must not take the touches meant for them.
  image.takesHits = false;
  const ReferenceCache* refs = ReferenceCache::instance();
  const auto* assets =
      refs != nullptr && refs->assetRefs ? dynamic_cast<AssetReference*>(refs->assetRefs.Get()) : nullptr;
  // When there is no sprite to show, the flight still runs, because its end is what reports the
  // new collectible.
  if (assets != nullptr && assets->GetTLCCollectible() != nullptr)
    image.sprite = Core::Own<Engine::Sprite>(assets->GetTLCCollectible());
  // The start is the collectible's own picture where the cell has one, else the cell itself; size
  // and scale come from the cell in both cases.
  const Engine::Node& from = cell->collectibleImage ? cell->collectibleImage->GetNode() : cell->GetNode();
  flight.SetSize(cell->GetNode().Size());
  flight.SetLocalScale(cell->GetNode().LocalScale() * 0.5f);
  // The flight is a child of this node, so its start and its target are both converted from world
  // space to this node's space, the one MoveLocal works in.
  flight.SetLocalPosition(GetNode().WorldToLocal(from.Position()));
  Engine::Node& destination = *collectibleDestinationTransform;
  // The flight lands on the destination itself: its world position is already in world space, and moving it
  // through the destination's transform once more would send the icon off the screen.
  const Engine::Vec3 target = GetNode().WorldToLocal(destination.Position());
  // Measured only after the flight has been put at its start. A distance of 800 gives 8 units and
  // 1.6 s; a distance of 200 would give 0.4 s and is raised to the minimum of 1 s.
  const float distance = glm::distance(flight.Position(), destination.Position()) / kPixelsPerFlightUnit;
  const float seconds = std::max(0.2f * distance, 1.0f);
  // Held as a Ref, which OnCompleteCollectibleAnim tests before it touches the node.
  const Core::Ref<Engine::Node> flying = &flight;
  const auto arrive = Core::Action<>(this, [this, flying] { OnCompleteCollectibleAnim(flying); });
  // The plain form is a single move at half scale, and its end is the arrival.
  if (!showCollectibleAnim) {
    Engine::Tweens::MoveLocal(flight, target, seconds).WithEase(Engine::Ease::InSine).OnComplete(arrive);
    return;
  }
  // The animated form grows from nothing, so this replaces the half scale set above. It grows for
  // 0.25 s, settles for 0.25 s, rests until 0.7 s, then moves while swelling to 1.4. After landing
  // it waits 0.2 s and shrinks for 0.05 s, so a flight of 1 s reports its arrival after about 1.95
  // s.
  flight.SetLocalScale(Engine::Vec3(0));
  const float settle = fromCollectibleScaleValue;
  Engine::Tweens::Scale(flight, Engine::Vec3(toCollectibleScaleValue, toCollectibleScaleValue, 1), 0.25f)
      .OnComplete({&flight, [&flight, settle] {
                     Engine::Tweens::Scale(flight, Engine::Vec3(settle, settle, 1), 0.25f);
                   }});
  // The delay of 0.7 s is longer than the 0.5 s of the two opening scale tweens. A shorter one,
  // below 0.5 s, would set two scale tweens against each other on the same node.
  Engine::Tweens::MoveLocal(flight, target, seconds).WithDelay(0.7f).WithEase(Engine::Ease::InSine);
  Engine::Tweens::Scale(flight, Engine::Vec3(1.4f, 1.4f, 1), seconds)
      .WithDelay(0.7f)
      .WithEase(Engine::Ease::InSine)
      .OnComplete({&flight, [&flight, arrive] {
                     Engine::Tweens::Scale(flight, Engine::Vec3(0.45f, 0.45f, 1), 0.05f)
                         .WithDelay(0.2f)
                         .OnComplete(arrive);
                   }});
}

// The signal and the sound come before the node is tested, so the count is brought up to date even
// if the icon has gone already.
void CardsView::OnCompleteCollectibleAnim(Core::Ref<Engine::Node> collectible) {
  if (UpdateCollectible) UpdateCollectible->Dispatch();
  if (vbAudioController != nullptr) vbAudioController->PlaySound("SFX_CollectibleDaub_Reached");
  if (!collectible) return;
  if (auto* image = collectible->Get<Engine::Image>()) image->sprite = Core::Own<Engine::Sprite>();
  collectible->Destroy();
}

// The routine is cancelled so that no ready signal follows the cleanup. The base cleanup stands
// outside the try and therefore runs even after a logged exception.
void CardsView::Cleanup() {
  try {
    readyRoutine.Cancel();
    cards.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CardsMediator::Describe(Core::TypeTable<CardsMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CardsMediator::Init).Inject(&CardsMediator::InjectDeal);
}

// What comes by reference has to exist; progression comes as a pointer and may be null, in which
// case OnStartPlayAnim gives the cards no collectible data.
void CardsMediator::Init(CardsView& view, CardsModel& cards, CallerModel& caller, BingoResultsModel& results,
                         GameModel& game, PatternsModel& patterns, PlayGameCardSetupSignal& setup,
                         OnValidDaub& valid, OnInvalidDaub& invalid, HighlightBingoAnticipation& glow,
                         RemoveBingoAnticipationHighlight& removeGlow,
                         ResetBingoAnticipationHighlight& resetGlow, videobingo::OnCardsReady& ready,
                         HighlightWildBallSelection& wild, RemoveHighlightWildBallSelection& unwild,
                         HighlightNumberUnavailable& unavailable, RemoveHighlightNumberUnavailable& available,
                         OnDaubCollectible& collectible, ProgressionModel* progression) {
  injection::Keep(std::tie(cardsView, cardsModel, callerModel, resultsModel, gameModel, patternsModel), view,
                  cards, caller, results, game, patterns);
  progressionModel = progression;
  injection::Keep(
      std::tie(cardSetup, onValidDaub, onInvalidDaub, highlight, removeHighlight, resetHighlight, cardsReady,
               highlightWild, removeWild, numberUnavailable, removeNumberUnavailable, onDaubCollectible),
      setup, valid, invalid, glow, removeGlow, resetGlow, ready, wild, unwild, unavailable, available,
      collectible);
}

// The recount signal, the collections and the audio controller come as pointers and are tested for
// null wherever this class uses them.
void CardsMediator::InjectDeal(PlayerModel& player, MetaFTUEShowHowToPlaySignal& howToPlay,
                               UpdateCollectibleCount& collectibleCount, OnCallerBoardToggle& boardToggle,
                               OnUpdateMissedDaubCount& missedCounted,
                               videobingo::UpdateMissedDaubCount* recount, CollectionsModel* collections,
                               VBAudioController* audio) {
  injection::Keep(
      std::tie(playerModel, metaHowToPlay, updateCollectibleCount, callerBoardToggle, onUpdateMissedDaubCount,
               updateMissedDaubCount, collectionsModel, vbAudioController),
      player, howToPlay, collectibleCount, boardToggle, missedCounted, recount, collections, audio);
}

void CardsMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The view plays the arrival sound itself, so it is given the controller here.
  cardsView->vbAudioController = vbAudioController;
  cardsView->InitView();
  using Self = CardsMediator;
  cardsView->cardsReady->AddListener(this, &Self::OnCardsReady);
  cardsView->UpdateCollectible->AddListener(this, &Self::OnUpdateCollectible);
  // The answer is kept, so that Cleanup takes off the phone listeners under the same condition
  // that put them on.
  isPhone = ConfigModel::isPhone();
  if (isPhone) {
    callerBoardToggle->AddListener(this, &Self::OnSwitchView);
    onUpdateMissedDaubCount->AddListener(this, &Self::UpdateMissedDaubCount);
    // Records that the listener is on, so that OnSwitchView does not add it a second time, which
    // would handle each count twice.
    listensToMissedDaubs = true;
  }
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

// Undoes OnInit: a listener is removed by the same object and method it was added with, so a
// listener added there needs its counterpart here.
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
    if (cardsView->cardsReady) cardsView->cardsReady->RemoveListener(this, &Self::OnCardsReady);
    if (cardsView->UpdateCollectible)
      cardsView->UpdateCollectible->RemoveListener(this, &Self::OnUpdateCollectible);
    if (isPhone) {
      if (callerBoardToggle) callerBoardToggle->RemoveListener(this, &Self::OnSwitchView);
      if (onUpdateMissedDaubCount)
        onUpdateMissedDaubCount->RemoveListener(this, &Self::UpdateMissedDaubCount);
    }
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: Cleanup: Error", error));
  }
}

void CardsMediator::OnResetView(const ResetViewVO& vo) {
  VBSceneMediator::OnResetView(vo);
  // IsReady is asked first, so the manager is not queried before it is ready. The group is shared
  // through one constant of CardMediator, so this stops the path finder routines in a single call.
  if (CoroutineManager::IsReady() && CoroutineManager::HasManager(CardMediator::PATH_FINDER_ROUTINES))
    CoroutineManager::StopAllCoroutines(CardMediator::PATH_FINDER_ROUTINES);
}

// Readiness is announced first, and only then is a player new to the metagame shown how to play.
void CardsMediator::OnCardsReady() {
  cardsReady->Dispatch();
  if (playerModel != nullptr && playerModel->IsUserNewToMetagame()) metaHowToPlay->Dispatch();
}

void CardsMediator::OnUpdateCollectible() {
  if (collectionsModel == nullptr) return;
  updateCollectibleCount->Dispatch(collectionsModel->GetCollectiblesCount(), collectionsModel->maxRequired);
}

// While the caller board covers the cards their missed-daub panels give way, and the counts wait.
void CardsMediator::OnSwitchView(bool state) {
  for (CardView* card : cardsView->Cards()) {
    // Only cards in play have their panel switched: with cardsSelected at 2, those with ids 0 and
    // 1.
    if (card->_cardId < gameModel->cardsSelected) card->ToggleMissedDaubPanel(!state);
  }
  using Self = CardsMediator;
  if (state) {
    onUpdateMissedDaubCount->RemoveListener(this, &Self::UpdateMissedDaubCount);
    listensToMissedDaubs = false;
  } else {
    // The listener goes back on before the recount is asked for, so that the counts missed while
    // the board was up reach the cards. The flag covers a call with false when the listener was
    // never taken off.
    if (!listensToMissedDaubs) onUpdateMissedDaubCount->AddListener(this, &Self::UpdateMissedDaubCount);
    listensToMissedDaubs = true;
    if (updateMissedDaubCount) updateMissedDaubCount->Dispatch();
  }
  cardsView->OnSwitchView(state);
}

void CardsMediator::UpdateMissedDaubCount(std::int32_t count, std::int32_t cardId) {
  if (CardView* card = cardsView->Card(cardId)) card->UpdateMissedDaubCount(count);
}

// Only the cards that exist on the screen get the backend's data; the deal counts the cards it found.
void CardsMediator::OnStartPlayAnim(GameStartDataVO vo) {
  // Collectible data is given out only while the metagame or the puzzle is active.
  const bool collectibles =
      progressionModel != nullptr && (progressionModel->isMetaGameActive || progressionModel->isPuzzleActive);
  for (std::int32_t id = 0; id < cardsModel->numCards(); ++id) {
    CardView* card = cardsView->Card(id);
    if (card == nullptr) {
      VBLog::LeaveBreadcrumb("[CardsMediator]: no card on the screen for id " + std::to_string(id));
      continue;
    }
    card->UpdateData(cardsModel->GetCellsDataForCard(id));
    if (collectibles)
      card->UpdateCollectibleData(cardsModel->GetCellsExtraDataForCard(id), progressionModel,
                                  cardsView->showCollectibleAnim);
    // Only a saved game has daubs to bring back, and they are laid over the cell data set just
    // above.
    if (vo.gameLoadType == GameLoadState::GameSavedReload) RestoreCard(id, *card);
  }
}

// Daubs, then the glows of the patterns one number away, then the outlines of the patterns won.
void CardsMediator::RestoreCard(std::int32_t id, CardView& card) {
  const auto& types = cardsModel->GetDaubDataTypeForCard(id);
  for (std::size_t cell = 0; cell < types.size(); ++cell) {
    // Zero or less marks a cell without a daub; any other value is the daub type itself.
    if (types[cell] <= 0) continue;
    const auto index = static_cast<std::int32_t>(cell);
    card.RestoreDaubbedCell(index, static_cast<ENUM_DAUB_TYPE>(types[cell]));
    if (cardsModel->IsCollectibleCell(id, index)) card.RestoreDaubbedCollectibleCell(index);
  }
  // A pointer, since a reference could not be bound inside the try and used after it. A card
  // without a result keeps the daubs restored so far and gets nothing more.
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
      // An index of -1 means that this pattern has no cell to glow.
      if (cell == -1) continue;
      result->addAnticipationIndex(pattern.patternId, cell);
      // Sent through the signal, which comes back to OnBingoAnticipation here and also reaches its
      // other listeners, as during play.
      highlight->Dispatch(BingoAnticipationVO(id, cell));
    }
  }
  for (const std::string& type : patternsModel->availablePatternTypes) {
    const auto* patterns = patternsModel->GetPatternsByType(type);
    if (patterns == nullptr) continue;
    for (const Pattern& pattern : *patterns) {
      for (std::int32_t won : result->completedPatternIds) {
        // The outline's name is the pattern type followed by its id: type "corner" with id 7 asks
        // for "corner7".
        if (won == pattern.patternId) card.EnableHighlightByName(type + std::to_string(won));
      }
    }
  }
  if (gameModel->mainGameType != E_MAIN_GAME_TYPE::PathFinder) return;
  const auto& tiles = cardsModel->GetCollectedTilesForCard(id);
  for (std::size_t row = 0; row < tiles.size(); ++row) {
    // In this game type the list is read by row, and an entry of 1 marks a row whose tile was
    // collected.
    if (tiles[row] == 1) card.RestoreDaubbedPathFinderCollectibleCell(static_cast<std::int32_t>(row));
  }
}

void CardsMediator::OnDaub(DaubVO vo) {
  CardView* card = cardsView->Card(vo.cardId);
  if (card == nullptr) return;
  try {
    // The ball is found through the number printed in the cell, and the result may be empty, so it
    // is tested before its type is read.
    const auto ball = callerModel->GetBallByNumber(card->CellValue(vo.cellId));
    card->onDaub(vo.cellId, ball, vo.daubType);
    if (ball && ball->ballType == "prize") {
      // The award is raised to at least 0 before the unsigned cast: an award of -5 adds nothing,
      // whereas a bare cast would add a number close to 2 to the power 64. A card without a result
      // throws here, after the daub has been made, and the catch below logs it.
      resultsModel->resultForCard(vo.cardId).prizeWinnings +=
          static_cast<std::uint64_t>(std::max(0, ball->award));
      callerModel->PrizeBallAward = ball->award;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CardsMediator]: OnDaub: Error", error));
  }
}

// Like the handlers that follow, it finds the card by id and drops the event when the screen has
// no such card.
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
  CardView* card = cardsView->Card(vo.cardId);
  if (card == nullptr) return;
  card->OnCollectibleDaub(vo.cellId, vo.collectibleId);
  // The flight ignores the collectible's id and asset name; without a collections model the name
  // is simply empty. The sound below marks the start, and another one is played on arrival.
  cardsView->PlayCollectibleAnim(
      vo.cardId, vo.cellId, vo.collectibleId,
      collectionsModel != nullptr ? collectionsModel->GetAssetNameForId(vo.collectibleId) : std::string());
  if (vbAudioController != nullptr) vbAudioController->PlaySound("SFX_CollectibleDaub");
}

}  // namespace com::qorgames::videobingo
