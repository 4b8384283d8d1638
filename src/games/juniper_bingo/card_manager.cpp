/*
 * Deals the bingo cards of a round, lays them out and reacts to the round's events.
 * BingoBallsPopulatedEvent starts SetupCards, a coroutine that spawns one card a frame from
 * cardTemplates and fills cardList and the shared cardPositions. A switch event updates the
 * arrows, a daub event plays an effect and a reset event removes the cards. ClearCards has to run
 * before each deal, since SpawnCard overwrites a slot without removing the card in it.
 * CardMovementPhone stands apart and shifts its own node on the same switch and reset events.
 */
#include "games/juniper_bingo/card_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/view.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"

namespace Games::JuniperBingo {

void BingoCardManager::Describe(Core::TypeTable<BingoCardManager>& type) {
  using Self = BingoCardManager;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("cardDisplayType", &Self::cardDisplayType)
      .Field("cardTemplates", &Self::cardTemplates)
      .Field("cardToggleButtonPositions", &Self::cardToggleButtonPositions)
      .Field("cardToggleButtonTemplates", &Self::cardToggleButtonTemplates)
      .Field("cardWidth", &Self::cardWidth)
      .Field("cardHeight", &Self::cardHeight)
      .Field("cardSpacing", &Self::cardSpacing)
      .Field("cardPostScale", &Self::cardPostScale)
      .Field("switchArrows", &Self::switchArrows)
      .Field("daubEffect", &Self::daubEffect)
      .Field("xpEffect", &Self::xpEffect)
      .Field("daubEffectZPosition", &Self::daubEffectZPosition)
      .Field("wildBallSelection", &Self::wildBallSelection)
      .Field("phoneLayout", &Self::phoneLayout)
      .Field("clickCardToDaub", &Self::clickCardToDaub)
      .Field("puzzlePieceAnimTarget", &Self::puzzlePieceAnimTarget)
      .Field("scriptedBonusEnabled", &Self::scriptedBonusEnabled)
      .Field("swipeThreshold", &Self::swipeThreshold);
}

namespace {
struct ManagerSlot {
  Core::Ref<BingoCardManager> instance;
};
}  // namespace

// Tries the registered manager first, then searches the scene, inactive nodes included, which
// covers calls made before OnCreate has registered one. The find isn't stored, so each such call
// searches again. The result can be null, for instance with no current runtime, so callers have to
// check it.
BingoCardManager* BingoCardManager::Instance() {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr) return nullptr;
  if (BingoCardManager* registered = runtime->Local<ManagerSlot>().instance.Get()) return registered;
  Engine::Scene* scene = Engine::Scene::TryCurrent();
  return scene == nullptr ? nullptr : scene->Find<BingoCardManager>(Engine::Inactive::Include);
}

// SetupCards checks this pointer before use, so a manager that never gets the service still deals
// its cards, just without a scripted bonus.
void BingoCardManager::Init(IScriptedBonusService& scriptedBonusService) {
  _scriptedBonusService = &scriptedBonusService;
}

void BingoCardManager::OnCreate() {
  ListenFor(*this, {BingoGameResetEvent::Name(), BingoSwitchCardEvent::Name(), BingoDaubEvent::Name(),
                    BingoBallsPopulatedEvent::Name(), BingoGameFinishedEvent::Name()});
  ClearCards();
  const BingoGameControl* control = BingoGameControl::Instance();
  const bool phone = control != nullptr && control->IsPhoneToolbar();
  // Only a manager whose phoneLayout matches the toolbar in use takes the slot. Without a control,
  // phone counts as false, so the manager with phoneLayout false registers.
  if (phoneLayout == phone) Core::Runtime::Current().Local<ManagerSlot>().instance = this;
}

void BingoCardManager::OnEnable() {
  // The first enable builds nothing and leaves that deal to BingoBallsPopulatedEvent. A later
  // enable clears and deals again, which makes up for events that HandleEvent dropped while the
  // node was inactive.
  if (firstTime) {
    firstTime = false;
    return;
  }
  ClearCards();
  StartRoutine(SetupCards());
}

void BingoCardManager::OnDestroy() {
  DestroyCards();
  ManagerSlot& slot = Core::Runtime::Current().Local<ManagerSlot>();
  // Gives up only its own registration. Another manager may hold the slot by now, and wiping that
  // would send Instance back to searching the scene.
  if (slot.instance.Get() == this) slot.instance.Reset();
}

void BingoCardManager::SetWildMode(bool wild) {
  if (wild) {
    Trigger(BingoWildModeStartedEvent());
  } else {
    Trigger(BingoWildModeEndedEvent());
  }
  // Set after the event goes out, so a listener that runs during Trigger still reads the old mode.
  // Passing the present value again raises the event again.
  _wildMode = wild;
}

// The index counts from zero while cardNumber counts from one, so card 1 is at index 0. Null means
// out of range or a slot whose card hasn't been spawned yet.
BingoCard* BingoCardManager::GetCard(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(cardList.size())) return nullptr;
  return cardList[static_cast<std::size_t>(index)].Get();
}

// Empty slots are skipped, so a list without cards also gives true.
bool BingoCardManager::AllCardsDaubed() const {
  return std::ranges::none_of(
      cardList, [](const Core::Ref<BingoCard>& card) { return card && card->HasPlayedNumber(); });
}

Core::Routine BingoCardManager::SetupCards() {
  // SelectedCards is read after this wait, so a value set later in the starting frame still
  // counts.
  co_await Core::NextFrame();
  totalCards = 0;
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  const std::int32_t count = scores == nullptr ? 1 : scores->SelectedCards;
  // Picks the one card that may carry the first scripted bonus. The max keeps the upper bound at 1
  // when SelectedCards is 0, in which case the loop below spawns nothing.
  const std::int32_t scripted = RandomRange(0, std::max(count, 1));
  std::string bonus;
  if (scriptedBonusEnabled && _scriptedBonusService) {
    const std::vector<std::string> bonuses = _scriptedBonusService->GetScriptedBonuses();
    if (!bonuses.empty()) bonus = bonuses.front();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const bool carries = scriptedBonusEnabled && !bonus.empty() && i == scripted;
    SpawnCard(i, count, carries ? &bonus : nullptr);
    ++totalCards;
    co_await Core::NextFrame();
  }
  if (const BingoGameControl* control = BingoGameControl::Instance())
    SetShown(control->activityIndicator, false);
  if (cardDisplayType == CARD_DISPLAY_TYPE::SHOW_ALL_ANIMATED) {
    for (const Core::Ref<BingoCard>& card : cardList) {
      if (!card || !cardPositions) continue;
      Trigger(BingoPlayAudioEvent("DealCard"));
      // Each move lasts 0.3 s but the starts are 0.1 s apart, so the moves overlap: card 1 lands
      // at about 0.3 s, just as card 4 sets off.
      Engine::Tweens::MoveLocal(card->GetNode(),
                                (*cardPositions)[static_cast<std::size_t>(card->cardNumber - 1)], 0.3f)
          .WithEase(Engine::Ease::OutBack);
      co_await Core::Seconds(0.1);
    }
  }
  InitCardToggles(count);
}

void BingoCardManager::ShowCard(BingoCard& card, Engine::Vec3 position) {
  card.GetNode().SetLocalPosition(position);
}

// Out of sight, far above the layout.
void BingoCardManager::HideCard(BingoCard& card) {
  card.GetNode().SetLocalPosition(Engine::Vec3(0, 3000, 0));
}

// Reads cardNumber and cardPositions, so both have to be set first. Each card is hidden, then
// cards 1 and 2 are brought back to their recorded places; card 3 and up stay out of sight.
void BingoCardManager::InitCardVisibilityState(BingoCard& card) {
  HideCard(card);
  if (card.cardNumber <= 2 && cardPositions)
    ShowCard(card, (*cardPositions)[static_cast<std::size_t>(card.cardNumber - 1)]);
  card.HideOvals();
  SetText(card.cardLabelNumber, std::to_string(card.cardNumber));
}

void BingoCardManager::SpawnCard(std::int32_t index, std::int32_t maxCards,
                                 const std::string* scriptedBonusResult) {
  if (index < 0 || index >= static_cast<std::int32_t>(cardTemplates.size()) ||
      !cardTemplates[static_cast<std::size_t>(index)])
    return;
  // One vector with an entry per template, made on the first spawn. Each card gets the same
  // pointer, so a position written for a later card is also seen by the cards before it.
  if (!cardPositions)
    cardPositions = std::make_shared<std::vector<Engine::Vec3>>(cardTemplates.size(), Engine::Vec3(0));
  Core::Own<Engine::Node> built = cardTemplates[static_cast<std::size_t>(index)]->Build();
  built->name = "Bingo Card #" + std::to_string(index + 1);
  if (scriptedBonusResult != nullptr) {
    // Written to the built copy before Instantiate, so the grid already holds its bonus when the
    // node joins the scene.
    if (auto* grid = built->GetInChildren<BingoNumberGrid>(Engine::Inactive::Include))
      grid->scriptedBonusResult = *scriptedBonusResult;
  }
  Engine::Node& node = Engine::Instantiate(std::move(built), &GetNode());
  node.SetLocalPosition(Engine::Vec3(0));
  node.SetLocalScale(Engine::Vec3(1));
  if (maxCards > 1) {
    const float stepX = cardWidth + cardSpacing;
    const float stepY = cardHeight + cardSpacing;
    // Rows hold five cards: index 6 goes to column 1 of row 1, one stepY below the first row. Up
    // to five cards are centred on zero. With three cards and a stepX of 100, e is 2, the shift is
    // 100 and the cards stand at -100, 0 and 100.
    const std::int32_t d = index % 5;
    const std::int32_t w = index / 5;
    const std::int32_t e = (maxCards - 1) % 5;
    const Engine::Vec3 slot(stepX * static_cast<float>(d) - 0.5f * stepX * static_cast<float>(e),
                            -stepY * static_cast<float>(w), 0);
    switch (cardDisplayType) {
      case CARD_DISPLAY_TYPE::SHOW_ALL:
        (*cardPositions)[static_cast<std::size_t>(index)] = slot;
        node.SetLocalPosition(slot);
        break;
      case CARD_DISPLAY_TYPE::SHOW_ALL_ANIMATED:
        (*cardPositions)[static_cast<std::size_t>(index)] = slot;
        // Parked far above the layout while its real place is kept in cardPositions; SetupCards
        // moves it there once the cards are spawned.
        node.SetLocalPosition(Engine::Vec3(0, 10000, 0));
        break;
      case CARD_DISPLAY_TYPE::SHOW_DOUBLE: {
        // Centres the first pair: with a stepX of 100, cards 1 and 2 stand at -50 and 50. Card 3
        // is recorded at 150, but InitCardVisibilityState hides it.
        const Engine::Vec3 double_(stepX * static_cast<float>(index) - 0.5f * stepX, node.LocalPosition().y,
                                   0);
        (*cardPositions)[static_cast<std::size_t>(index)] = double_;
        node.SetLocalPosition(double_);
        if (switchArrows.size() > 1) {
          SetShown(switchArrows[0], false);
          SetShown(switchArrows[1], maxCards > 2);
        }
        break;
      }
      case CARD_DISPLAY_TYPE::SHOW_SINGLE:
        break;
    }
  } else if (cardDisplayType == CARD_DISPLAY_TYPE::SHOW_DOUBLE) {
    for (const Core::Ref<Engine::Node>& arrow : switchArrows) SetShown(arrow, false);
  }
  auto* card = node.GetInChildren<BingoCard>(Engine::Inactive::Include);
  if (card == nullptr) return;
  // ClearCards normally sizes the list already. Without a score calculator it leaves no slots
  // while SetupCards still deals one card, and then this adds the slot.
  if (cardList.size() <= static_cast<std::size_t>(index))
    cardList.resize(static_cast<std::size_t>(index) + 1);
  cardList[static_cast<std::size_t>(index)] = card;
  card->cardNumber = index + 1;
  card->cardPositions = cardPositions;
  if (cardDisplayType == CARD_DISPLAY_TYPE::SHOW_DOUBLE) {
    node.SetLocalScale(Engine::Vec3(1.4f, 1.4f, 1));
    InitCardVisibilityState(*card);
  }
  // Multiplies the scale set so far, so a SHOW_DOUBLE card with a cardPostScale of 0.5 ends at 0.7
  // in x and y.
  if (cardPostScale != 1) node.SetLocalScale(node.LocalScale() * cardPostScale);
}

// Old toggles go before the early return, so a change from several cards to one also removes them.
void BingoCardManager::InitCardToggles(std::int32_t count) {
  for (const Core::Ref<Engine::Node>& toggle : cardToggleButtons) {
    if (toggle) toggle->Destroy();
  }
  cardToggleButtons.clear();
  if (count <= 1 || cardDisplayType != CARD_DISPLAY_TYPE::SHOW_SINGLE) return;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at >= cardToggleButtonTemplates.size() || at >= cardToggleButtonPositions.size()) break;
    // Skips an empty entry without leaving a gap: if the second of three is empty,
    // cardToggleButtons holds two, so its indices need not match card indices.
    if (!cardToggleButtonTemplates[at] || !cardToggleButtonPositions[at]) continue;
    Engine::Node& toggle = cardToggleButtonTemplates[at]->Instantiate(cardToggleButtonPositions[at].Get());
    toggle.SetLocalPosition(Engine::Vec3(0));
    toggle.SetLocalScale(Engine::Vec3(1));
    cardToggleButtons.push_back(&toggle);
  }
}

void BingoCardManager::ClearCards() {
  for (const Core::Ref<BingoCard>& card : cardList) {
    if (!card) continue;
    card->DetachAll();
    for (const Core::Ref<BingoCardNumber>& number : card->Numbers()) {
      if (number) number->GetNode().Destroy();
    }
    // The BingoCard may sit below the root of its template. Climbing to the direct child of this
    // manager's node removes the whole spawned card; destroying only the card's node could leave
    // its wrapper behind.
    Engine::Node* top = &card->GetNode();
    while (top->Parent() != nullptr && top->Parent() != &GetNode()) top = top->Parent();
    top->Destroy();
  }
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  // Refills the list with empty slots, one per selected card, so GetCard returns null until
  // SpawnCard fills them. A negative count is treated as zero.
  cardList.assign(static_cast<std::size_t>(scores == nullptr ? 0 : std::max(scores->SelectedCards, 0)),
                  nullptr);
}

// Detaches the cards and drops the references but destroys no nodes, unlike ClearCards. OnDestroy
// uses it.
void BingoCardManager::DestroyCards() {
  for (const Core::Ref<BingoCard>& card : cardList) {
    if (card) card->DetachAll();
  }
  cardList.clear();
}

// A special number asks its ball type for the effect first. If the type is unknown or creates
// nothing, the common daubEffect is used, and without that nothing is shown.
void BingoCardManager::DisplayDaubEffect(BingoCardNumber& daubedObject) {
  Engine::Node* effect = nullptr;
  if (daubedObject.isSpecial) {
    if (BingoSpecialBallType* type = BingoSpecialBallType::GetType(daubedObject.specialType))
      effect = type->CreateDaub(daubedObject);
  }
  if (effect == nullptr && daubEffect) {
    Engine::Node& number = daubedObject.GetNode();
    effect = &daubEffect->Instantiate(number.Parent());
    // The effect is a sibling of the number, so the number's local position and rotation can be
    // copied as they are; only z is shifted.
    effect->SetLocalPosition(number.LocalPosition() + Engine::Vec3(0, 0, daubEffectZPosition));
    effect->SetLocalRotation(number.LocalRotation());
  }
  if (effect != nullptr) effect->DestroyAfter(3);
}

void BingoCardManager::OnUpdate() {
  if (!_allowSwipe || totalCards <= 2) return;
  if (cardDisplayType != CARD_DISPLAY_TYPE::SHOW_SINGLE && cardDisplayType != CARD_DISPLAY_TYPE::SHOW_DOUBLE)
    return;
  const Engine::Input& input = Engine::Input::Current();
  const Engine::Vec2 at = input.GetPointer().position;
  const Engine::Vec2 screen = Engine::ScreenSize();
  const bool onScreen = at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y;
  if (input.PointerPressed() && onScreen) {
    tracking = true;
    swipeXStart = std::nearbyint(at.x);
  }
  if (tracking && input.PointerReleased()) {
    tracking = false;
    const float travel = at.x - swipeXStart;
    // Travel has to exceed the threshold, not just reach it. With a threshold of 50, a press at
    // 300 and a release at 200 give -100 and send -1, while a release at 350 sends nothing. A
    // release off screen ends the tracking without a switch.
    if (onScreen && std::abs(travel) > static_cast<float>(swipeThreshold))
      Trigger(BingoSwitchCardEvent(travel > 0 ? 1 : -1));
    swipeXStart = -1;
  }
}

bool BingoCardManager::HandleEvent(const IBingoEvent& evt) {
  // An inactive manager ignores even a reset, so its old cards stay until OnEnable clears them.
  if (!GetNode().ActiveInHierarchy()) return false;
  if (dynamic_cast<const BingoBallsPopulatedEvent*>(&evt) != nullptr) {
    StartRoutine(SetupCards());
  } else if (const auto* switched = dynamic_cast<const BingoSwitchCardEvent*>(&evt)) {
    currentCard = switched->SelectedCard;
    if (totalCards > 2 && switchArrows.size() > 1) {
      // Exactly one arrow shows after a switch: the first for values below 1, the second from 1
      // up. The second is also the one SpawnCard shows at the start.
      SetShown(switchArrows[0], switched->SelectedCard < 1);
      SetShown(switchArrows[1], switched->SelectedCard >= 1);
    }
  } else if (const auto* daub = dynamic_cast<const BingoDaubEvent*>(&evt)) {
    if (daub->CardNum) DisplayDaubEffect(*daub->CardNum);
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    ClearCards();
  }
  return false;
}

bool BingoCardManager::CleanupListeners() {
  // Has to name the same events as ListenFor in OnCreate; an event added there and not here would
  // stay subscribed.
  StopListeningFor(*this, {BingoGameResetEvent::Name(), BingoSwitchCardEvent::Name(), BingoDaubEvent::Name(),
                           BingoBallsPopulatedEvent::Name(), BingoGameFinishedEvent::Name()});
  return true;
}

void CardMovementPhone::Describe(Core::TypeTable<CardMovementPhone>& type) {
  type.Base<Engine::Component>().Field("distance", &CardMovementPhone::distance);
}

void CardMovementPhone::OnCreate() {
  ListenFor(*this, {BingoGameResetEvent::Name(), BingoSwitchCardEvent::Name()});
}

bool CardMovementPhone::HandleEvent(const IBingoEvent& evt) {
  if (const auto* switched = dynamic_cast<const BingoSwitchCardEvent*>(&evt)) {
    // At _pos 0 the node is in its home place, so this is the moment to record it. Later switches
    // leave the record alone, since the node may have been shifted.
    if (_pos == 0) _startPos = GetNode().LocalPosition();
    // Stops a repeated value from adding distance twice. With home at 0 and a distance of 100, -1
    // moves the node to 100, a second -1 changes nothing and 1 brings it back to 0.
    if (switched->SelectedCard == _pos) return false;
    _pos = switched->SelectedCard;
    GetNode().SetLocalPosition(_pos < 0 ? GetNode().LocalPosition() + distance : _startPos);
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    // While _pos is 0 the home place may not have been recorded yet, so the node is left where it
    // is.
    if (_pos != 0) GetNode().SetLocalPosition(_startPos);
    _pos = 0;
  }
  return false;
}

bool CardMovementPhone::CleanupListeners() {
  StopListeningFor(*this, {BingoGameResetEvent::Name(), BingoSwitchCardEvent::Name()});
  return true;
}
}  // namespace Games::JuniperBingo
