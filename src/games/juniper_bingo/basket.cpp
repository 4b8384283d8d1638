/*
 * Builds and deals the balls of a round and carries out what special balls do when they are called
 * or daubed. A start event shuffles the numbers, places the special balls and splits the result
 * into the balls to call and a reserve. Later events draw from the front of the first list, or
 * refill its back from the reserve. Special types enter themselves by name in a registry of the
 * runtime and must be there before the lists are built. A wild ball pauses the round until its
 * panel sends the chosen number out as a pick and an elimination.
 */
#include "games/juniper_bingo/basket.h"

#include <charconv>
#include <stdexcept>

#include "core/text.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/tutorial.h"
#include "games/shared/bingo/cards.h"

namespace Games::JuniperBingo {
namespace {

// How often a numbered entry may look for an ordinary ball before the scene's list is judged unfulfillable.
constexpr int kPlacementAttempts = 10000;

// Accepts the text as a number only if all of it is one. from_chars skips no leading blanks, so
// the text is trimmed first, and it stops at the first character that does not fit, so the end is
// compared as well. " 12 " gives 12, while "12a" stops after the 2 and throws. Empty text and a
// value too large for 32 bits throw too.
std::int32_t ParseInteger(std::string_view text) {
  const std::string trimmed = Core::Trim(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
    throw std::invalid_argument("The special ball entry holds no integer: " + trimmed);
  }
  return value;
}

// Kept in the runtime's local storage, so that the types that register and the code that looks
// them up reach the same map.
struct TypeRegistry {
  std::map<std::string, Core::Ref<BingoSpecialBallType>> types;
};

// For callers that run inside a runtime. GetType may be asked without one and therefore goes
// through TryCurrent.
TypeRegistry& Types() {
  return Core::Runtime::Current().Local<TypeRegistry>();
}

}  // namespace

// The cast relies on the enumerators following the column numbers of ColumnOfNumber. A negative
// column stands for a number outside the card and becomes ERROR.
BINGO_LETTER NumberToLetter(std::int32_t number) {
  const std::int32_t column = Shared::Bingo::ColumnOfNumber(number);
  return column < 0 ? BINGO_LETTER::ERROR : static_cast<BINGO_LETTER>(column);
}

// Sets the number to 0 if the registered type is numberless, so a number that must survive has to
// be set afterwards. The ball is not marked as special here; SetIsSpecial does that. An unknown
// name is stored and leaves the number alone.
void BingoBall::SetSpecialType(const std::string& name) {
  specialType = name;
  const BingoSpecialBallType* type = BingoSpecialBallType::GetType(name);
  if (type != nullptr && type->numberless) number = 0;
}

// Asks the registry at every call instead of storing the answer, so it depends on the type still
// being registered. A ball that is not marked special is answered before any lookup, whatever its
// type name.
bool BingoBall::Numberless() const {
  if (!IsSpecial()) return false;
  const BingoSpecialBallType* type = BingoSpecialBallType::GetType(specialType);
  return type != nullptr && type->numberless;
}

// "2x Prize; 5,20" yields count 2, type "Prize" and positions 5 and 20, while "1x Wild" yields no
// positions. The spec is left untouched when the result is false. When a number cannot be read,
// the fields before it have already been written.
bool ParseSpecialBall(const std::string& line, SpecialBallSpec& spec) {
  const std::size_t times = line.find("x ");
  if (times == std::string::npos) return false;
  spec.count = ParseInteger(std::string_view(line).substr(0, times));
  const std::size_t semicolon = line.find("; ", times);
  // Clears positions from an earlier use of the same spec, so that an entry without "; " really
  // means anywhere in the list.
  spec.positions.reset();
  if (semicolon == std::string::npos) {
    spec.type = line.substr(times + 2);
    return true;
  }
  // Both separators are two characters long. In "2x Prize; 5,20" they stand at 1 and 8, so the
  // type starts at 3 and has 8 - 1 - 2 = 5 characters.
  spec.type = line.substr(times + 2, semicolon - times - 2);
  std::vector<std::int32_t> positions;
  for (const std::string& piece : Core::Split(line.substr(semicolon + 2), ','))
    positions.push_back(ParseInteger(piece));
  spec.positions = std::move(positions);
  return true;
}

void BingoSelectionBasket::Describe(Core::TypeTable<BingoSelectionBasket>& type) {
  using Self = BingoSelectionBasket;
  type.Base<Engine::Component>()
      .Field("minBallNumber", &Self::minBallNumber)
      .Field("maxBallNumber", &Self::maxBallNumber)
      .Field("startBalls", &Self::startBalls)
      .Field("specialBalls", &Self::specialBalls)
      .Field("optionalBalls", &Self::optionalBalls);
}

// Finds the basket by the name of its node, so that node has to keep this exact name in the scene.
// Returns null without a scene, without the node, or if the node carries no basket.
BingoSelectionBasket* BingoSelectionBasket::Find() {
  Engine::Scene* scene = Engine::Scene::TryCurrent();
  if (scene == nullptr) return nullptr;
  Engine::Node* node = scene->Root().FindDescendant("Ball Selection Basket");
  return node == nullptr ? nullptr : node->Get<BingoSelectionBasket>();
}

// startBalls becomes maxBalls here, and PopulateBallList later splits the list at maxBalls. The
// names listened for must match those in CleanupListeners.
void BingoSelectionBasket::OnCreate() {
  remainingBalls = startBalls;
  maxBalls = startBalls;
  ListenFor(*this, {BingoGameStartEvent::Name(), BingoNewBallEvent::Name(), BingoQueueAdditionalBall::Name(),
                    BingoPurchaseExtraBallsResponse::Name(), BingoEliminateNumberEvent::Name(),
                    BingoBallPickEvent::Name()});
}

// The order of the result is the order of the draw. Both limits are included, so 1 to 75 makes 75
// balls. Special entries are placed after the shuffle because their positions refer to places in
// the draw and not to numbers.
std::vector<BallPtr> BingoSelectionBasket::GenerateRandomBallList() {
  hidePrizeBalls = false;
  const std::int32_t n = maxBallNumber - minBallNumber + 1;
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < n; ++i) numbers.push_back(minBallNumber + i);
  // The partner of each swap is drawn from the whole array every time. This is not an unbiased shuffle, and
  // the draw's odds rest on exactly this rule.
  for (std::int32_t i = 0; i < n; ++i) {
    // r indexes an array of n entries, so the upper bound has to be exclusive.
    const std::int32_t r = RandomRange(0, n);
    std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(r)]);
  }
  std::vector<BallPtr> list;
  for (std::int32_t number : numbers) list.push_back(std::make_shared<BingoBall>(number));
  // The scene's own entries go first. The optional ones then see a list in which some balls are
  // already special, and which is longer if numberless balls were inserted.
  PlaceEntries(specialBalls, true, list);
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores != nullptr && scores->OptionalBallsSelected) PlaceEntries(optionalBalls, false, list);
  return list;
}

// An entry without "x " is passed over. puzzleTest is set for the scene's own list and not for the
// optional one, so during a puzzle progression a "Prize" entry is dropped from the first but still
// placed from the second. hidePrizeBalls records that such an entry was dropped.
void BingoSelectionBasket::PlaceEntries(const std::vector<std::string>& entries, bool puzzleTest,
                                        std::vector<BallPtr>& list) {
  for (const std::string& entry : entries) {
    SpecialBallSpec spec;
    if (!ParseSpecialBall(entry, spec)) continue;
    const BingoProgressionManager* progression = BingoProgressionManager::Instance();
    if (puzzleTest && progression != nullptr && progression->IsPuzzleProgressionActive() &&
        spec.type == "Prize") {
      hidePrizeBalls = true;
      continue;
    }
    AddSpecialBallType(spec.type, spec.count, spec.positions, list);
  }
}

// Places count balls of one type. A numberless type inserts new balls and makes the list longer; a
// numbered type marks ordinary balls that are already there and keeps their numbers. Positions
// cover the whole list, so with 32 balls to call a special ball placed at 40 ends up in the
// reserve. An unknown type name throws before the list is changed.
void BingoSelectionBasket::AddSpecialBallType(const std::string& typeName, std::int32_t count,
                                              const std::optional<std::vector<std::int32_t>>& positions,
                                              std::vector<BallPtr>& list) {
  const BingoSpecialBallType* type = BingoSpecialBallType::GetType(typeName);
  if (type == nullptr) throw std::invalid_argument("No special ball type is called " + typeName);
  for (std::int32_t k = 1; k <= count; ++k) {
    for (int attempt = 0;; ++attempt) {
      // The count starts again for every ball to be placed. The limit turns a search that could
      // not end, such as a range holding nothing but special balls, into an exception; balls
      // placed before that stay in the list.
      if (attempt == kPlacementAttempts) {
        throw std::runtime_error("No ordinary ball is left where the special ball " + typeName + " may go");
      }
      std::int32_t position = 0;
      if (positions && !positions->empty()) {
        const std::vector<std::int32_t>& p = *positions;
        // The range widens with each copy and stops at the last position. With positions 0,10,20
        // the first copy is drawn between 0 and 10, and the second and later ones between 0 and
        // 20.
        const std::size_t upper = std::min(static_cast<std::size_t>(k), p.size() - 1);
        position = RandomRange(p[0], p[upper]);
      } else {
        // The size is read afresh for every draw, since a numberless ball inserted before has made
        // the list longer.
        position = RandomRange(0, static_cast<std::int32_t>(list.size()));
      }
      // A numberless ball takes nobody's place, so the first draw is good whatever stands there.
      // The type name can be assigned directly because the number is 0 already.
      if (type->numberless) {
        auto ball = std::make_shared<BingoBall>(0);
        ball->SetIsSpecial(true);
        ball->specialType = typeName;
        // A negative position is raised to 0 before the conversion to an unsigned type, where it
        // would turn into a huge value. A position beyond the end becomes the size of the list,
        // which appends the ball.
        const auto at =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), 0, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), ball);
        break;
      }
      // Both a position outside the list and a ball that is already special cost one attempt and
      // lead to a new draw.
      if (position < 0 || position >= static_cast<std::int32_t>(list.size())) continue;
      BingoBall& ball = *list[static_cast<std::size_t>(position)];
      if (ball.IsSpecial()) continue;
      ball.SetIsSpecial(true);
      ball.specialType = typeName;
      break;
    }
  }
}

// Starts the draw of a round afresh. With 75 balls and maxBalls at 32, the first 32 are to be
// called and the other 43 form the reserve. Inserted numberless balls count among the 32, so they
// push ordinary balls into the reserve.
void BingoSelectionBasket::PopulateBallList() {
  ballList.clear();
  ballsDrawn.clear();
  std::vector<BallPtr> all = GenerateRandomBallList();
  // A negative maxBalls is treated as 0, and a list shorter than maxBalls is taken whole, so
  // neither iterator below can leave the list.
  const auto take = std::min(static_cast<std::size_t>(std::max(maxBalls, 0)), all.size());
  ballList.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(take));
  randomizedBallList.assign(all.begin() + static_cast<std::ptrdiff_t>(take), all.end());
  bonusCalling = false;
  bonusBallsToCall = 0;
  remainingBalls = maxBalls;
  // Sent last, so that listeners find both lists and all counters of the new round in place.
  Trigger(BingoBallsPopulatedEvent());
}

// Hands out the next ball, or null together with a change of phase. When no balls remain and no
// bonus is owed, the round finishes. When a bonus is owed, the first request just announces the
// bonus phase and the next one draws. With two bonus balls, the following two requests bring the
// count to 1 and then 0, and the one after them finishes the round.
BallPtr BingoSelectionBasket::GetNextBall(bool preQueue) {
  if (remainingBalls == 0) {
    if (bonusBallsToCall < 1) {
      Trigger(BingoGameFinishedEvent(true));
      return nullptr;
    }
    if (!bonusCalling) {
      bonusCalling = true;
      Trigger(BingoBonusBallsStartingEvent());
      return nullptr;
    }
  }
  // A ball drawn ahead for the queue leaves the list but not the count. In the bonus phase the
  // count may drop to -1 here, which the next block overwrites with the number of bonus balls
  // left.
  if (!preQueue) --remainingBalls;
  if (bonusBallsToCall > 0 && bonusCalling) {
    --bonusBallsToCall;
    remainingBalls = bonusBallsToCall;
    Trigger(BingoCallBonusBallEvent());
  }
  if (ballList.empty()) return nullptr;
  BallPtr ball = ballList.front();
  ballList.erase(ballList.begin());
  // Recorded at the draw, so the later pick event for the same object finds it here and adds no
  // second entry.
  ballsDrawn.push_back(ball);
  return ball;
}

// The ball is taken after the wait, so purchases or eliminations during the delay still affect
// which one it is. GetNextBall may change the phase, which is why bonusCalling is read after it. A
// null result sends no queue event.
Core::Routine BingoSelectionBasket::RequestNewBall(bool preQueue, float delay) {
  co_await Core::Seconds(delay);
  const BallPtr ball = GetNextBall(preQueue);
  if (ball) Trigger(BingoBallQueueEvent(ball, preQueue, bonusCalling));
}

// Moves the front of the reserve to the end of the draw and counts it as a bonus ball.
// remainingBalls stays as it is, so the ordinary balls run out first and GetNextBall then opens
// the bonus phase. An empty reserve adds nothing.
void BingoSelectionBasket::QueueAdditionalBall() {
  if (randomizedBallList.empty()) return;
  ballList.push_back(randomizedBallList.front());
  randomizedBallList.erase(randomizedBallList.begin());
  ++bonusBallsToCall;
}

// Differs from QueueAdditionalBall in raising remainingBalls, so the ball belongs to the ordinary
// count and needs no bonus phase.
void BingoSelectionBasket::QueueAdditionalBallPurchased() {
  if (randomizedBallList.empty()) return;
  BallPtr ball = randomizedBallList.front();
  randomizedBallList.erase(randomizedBallList.begin());
  ball->purchased = true;
  ballList.push_back(ball);
  ++remainingBalls;
}

// Takes a number out of the balls still to come. For a ball in the draw, the count falls by one
// and rises again when the reserve supplies a replacement, so it changes only if the reserve is
// empty. The replacement comes through the purchase path and carries its mark.
void BingoSelectionBasket::EliminateNumber(std::int32_t number) {
  // Runs from the back so that erasing leaves the indices still to be visited valid. The
  // replacement is appended behind the current index and is not visited.
  for (std::size_t i = ballList.size(); i-- > 0;) {
    if (ballList[i]->number != number) continue;
    ballList.erase(ballList.begin() + static_cast<std::ptrdiff_t>(i));
    --remainingBalls;
    QueueAdditionalBallPurchased();
  }
  for (std::size_t i = randomizedBallList.size(); i-- > 0;) {
    if (randomizedBallList[i]->number == number)
      randomizedBallList.erase(randomizedBallList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool BingoSelectionBasket::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    PopulateBallList();
  } else if (const auto* newBall = dynamic_cast<const BingoNewBallEvent*>(&evt)) {
    StartRoutine(RequestNewBall(false, newBall->Delay));
  } else if (dynamic_cast<const BingoQueueAdditionalBall*>(&evt) != nullptr) {
    QueueAdditionalBall();
  } else if (const auto* purchase = dynamic_cast<const BingoPurchaseExtraBallsResponse*>(&evt)) {
    if (purchase->Response_Success) {
      for (int i = 0; i < 3; ++i) QueueAdditionalBallPurchased();
      // Ends the bonus phase so that the new balls are counted as ordinary ones. The balls are
      // added before the continue event, which therefore carries the new remaining count.
      bonusCalling = false;
      extraBallsPurchased += 3;
      Trigger(BingoContinueGameEvent(remainingBalls));
    }
  } else if (const auto* eliminate = dynamic_cast<const BingoEliminateNumberEvent*>(&evt)) {
    EliminateNumber(eliminate->Number);
  } else if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
    // Previews do not count as drawn. Balls dealt by GetNextBall are in the list already, compared
    // by pointer, so this adds balls made elsewhere, such as the one a wild choice creates.
    if (!pick->Preview && pick->BallPicked &&
        std::ranges::find(ballsDrawn, pick->BallPicked) == ballsDrawn.end()) {
      ballsDrawn.push_back(pick->BallPicked);
    }
  }
  return false;
}

// Has to name the same events as OnCreate; one left out would stay registered.
bool BingoSelectionBasket::CleanupListeners() {
  StopListeningFor(*this, {BingoGameStartEvent::Name(), BingoNewBallEvent::Name(),
                           BingoQueueAdditionalBall::Name(), BingoPurchaseExtraBallsResponse::Name(),
                           BingoEliminateNumberEvent::Name(), BingoBallPickEvent::Name()});
  return true;
}

void BingoSpecialBallType::Describe(Core::TypeTable<BingoSpecialBallType>& type) {
  using Self = BingoSpecialBallType;
  type.Base<Engine::Component>()
      .Field("typeName", &Self::typeName)
      .Field("numberless", &Self::numberless)
      .Field("matchColor", &Self::matchColor)
      .Field("audio", &Self::audio);
}

// Also null when no runtime is current. It uses find because operator[] would leave an empty entry
// for every unknown name that is asked for.
BingoSpecialBallType* BingoSpecialBallType::GetType(const std::string& name) {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr) return nullptr;
  auto& types = runtime->Local<TypeRegistry>().types;
  const auto found = types.find(name);
  return found == types.end() ? nullptr : found->second.Get();
}

// The first type registered under a name keeps it; a later one is logged and cannot be found by
// that name. An entry whose reference has become empty may be taken over. contains is tested
// first, so the lookup in the condition inserts nothing.
void BingoSpecialBallType::OnCreate() {
  auto& types = Types().types;
  if (types.contains(typeName) && types[typeName]) {
    Core::LogError("Two special ball types are called " + typeName);
    return;
  }
  types[typeName] = this;
}

void BingoSpecialBallType::OnDestroy() {
  Types().types.clear();
}

void BingoSpecialBallType::PlayAnnouncement() {
  if (!audio.empty()) Trigger(BingoPlayAudioEvent(audio, 1.2f));
}

// The copy becomes a sibling of the number, so the number's local position and rotation can be
// used unchanged. towardViewer is subtracted from z: 80 puts the daub 80 units in front of the
// number, 0 in its plane. The scale is set to 1 regardless of the number's own. Without a template
// there is no daub.
Engine::Node* BingoSpecialBallType::SpawnDaub(const Core::Own<Engine::Template>& effect,
                                              BingoCardNumber& number, float towardViewer) {
  if (!effect) return nullptr;
  Engine::Node& numberNode = number.GetNode();
  Engine::Node& daub = effect->Instantiate(numberNode.Parent());
  daub.SetLocalPosition(numberNode.LocalPosition() + Engine::Vec3(0, 0, -towardViewer));
  daub.SetLocalRotation(numberNode.LocalRotation());
  daub.SetLocalScale(Engine::Vec3(1));
  return &daub;
}

void BingoBonusBallType::Describe(Core::TypeTable<BingoBonusBallType>& type) {
  type.Base<BingoSpecialBallType>()
      .Field("daubEffect", &BingoBonusBallType::daubEffect)
      .Field("ballEffect", &BingoBonusBallType::ballEffect);
}

void BingoBonusBallType::BallPicked() {
  Trigger(BingoGotBonusEvent(1, nullptr));
}

void BingoPrizeBallType::Describe(Core::TypeTable<BingoPrizeBallType>& type) {
  using Self = BingoPrizeBallType;
  type.Base<BingoSpecialBallType>()
      .Field("daubEffectPrize", &Self::daubEffectPrize)
      .Field("daubEffectPrize_RightAlign", &Self::daubEffectPrize_RightAlign)
      .Field("cardValuePercentage", &Self::cardValuePercentage);
}

// The product is formed in float and widened before rounding. A card value of 1000 at the default
// 0.3 shows 300. Without a score calculator the result is 0.
std::int32_t BingoPrizeBallType::PrizeShown() const {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  const float value = scores == nullptr ? 0.0f : static_cast<float>(scores->cardValue);
  return static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(value * cardValuePercentage)));
}

// The calculator books the prize first and returns the amount, which the event then announces.
// Without a calculator nothing is paid and nothing is announced.
void BingoPrizeBallType::NumberDaubed(BingoCardNumber& number) {
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return;
  const std::int32_t amount =
      scores->ProcessPrizeForCard(number.cardParentIndex, &number, cardValuePercentage);
  Trigger(BingoGotPrizeEvent(number.cardParentIndex, &number, amount));
}

// Card index 2 gets the right-aligned stamp if the scene supplies one; otherwise the ordinary
// stamp serves. The label is optional, and a stamp without one is still returned.
Engine::Node* BingoPrizeBallType::CreateDaub(BingoCardNumber& number) {
  const bool right = number.cardParentIndex == 2 && daubEffectPrize_RightAlign;
  Engine::Node* daub = SpawnDaub(right ? daubEffectPrize_RightAlign : daubEffectPrize, number, 0);
  if (daub == nullptr) return nullptr;
  // The stamp shows what the prize pays: the same factor as the prize itself.
  if (auto* label = daub->GetInChildren<Engine::Label>()) label->text = Tokens(PrizeShown());
  return daub;
}

void BingoWildBallType::Describe(Core::TypeTable<BingoWildBallType>& type) {
  type.Base<BingoSpecialBallType>().Field("daubEffect", &BingoWildBallType::daubEffect);
}

// Pauses at once, although the panel opens three seconds later, so no play goes on behind the
// splash. ConfirmSelection sends the matching release.
void BingoWildBallType::BallPicked() {
  Trigger(BingoSplashEvent("WildBall"));
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::MINIGAME, true));
  // On the controller, which stays active, so that the pause it set is always answered.
  if (BingoGameControl* control = BingoGameControl::Instance()) {
    control->StartRoutine(StartSelectionLater());
  } else {
    StartRoutine(StartSelectionLater());
  }
}

// The card manager is looked up after the wait, so a pointer to one that has gone in the meantime
// is not used.
Core::Routine BingoWildBallType::StartSelectionLater() {
  co_await Core::Seconds(3);
  BingoCardManager* cards = BingoCardManager::Instance();
  if (cards != nullptr && cards->wildBallSelection) cards->wildBallSelection->StartSelection();
}

// Unlike the base version, this leaves the event's second argument at its default.
void BingoWildBallType::PlayAnnouncement() {
  if (!audio.empty()) Trigger(BingoPlayAudioEvent(audio));
}

void BingoWildBallSelection::Describe(Core::TypeTable<BingoWildBallSelection>& type) {
  using Self = BingoWildBallSelection;
  type.Base<Engine::Component>()
      .Field("buttonLocked", &Self::buttonLocked)
      .Field("buttonActive", &Self::buttonActive)
      .Method("ConfirmSelection", &Self::ConfirmSelection);
}

void BingoWildBallSelection::OnCreate() {
  GetNode().SetActive(false);
}

// Forgets the previous choice first, so ConfirmSelection cannot act on a number from an earlier
// wild ball. The locked button shows until PickNumber is called.
void BingoWildBallSelection::StartSelection() {
  _picked.Reset();
  GetNode().SetActive(true);
  SetShown(buttonLocked, true);
  SetShown(buttonActive, false);
  if (BingoCardManager* cards = BingoCardManager::Instance()) cards->SetWildMode(true);
}

// May be called again before confirming, and the last number wins. It announces a plain temporary
// ball with that number; the special one is made on confirmation.
void BingoWildBallSelection::PickNumber(BingoCardNumber& number) {
  _picked = &number;
  SetShown(buttonLocked, false);
  SetShown(buttonActive, true);
  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(number.Number()), false, true, true));
}

// Does nothing until a number is picked. Wild mode ends before the pick goes out, and the pause is
// released after both the pick and the elimination have been sent.
void BingoWildBallSelection::ConfirmSelection() {
  if (!_picked) return;
  const std::int32_t number = _picked->Number();
  auto ball = std::make_shared<BingoBall>(number);
  ball->SetIsSpecial(true);
  ball->SetSpecialType("Wild");
  // Must follow SetSpecialType, which sets the number to 0 when the "Wild" type is numberless.
  ball->ForceNumbered(number);
  if (BingoCardManager* cards = BingoCardManager::Instance()) cards->SetWildMode(false);
  Trigger(BingoBallPickEvent(ball, true, false, true));
  // Makes the basket drop the chosen number from the balls to come, so it is not called a second
  // time. If 42 was still in the draw, a ball from the reserve takes its place.
  Trigger(BingoEliminateNumberEvent(number));
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::MINIGAME, false));
  GetNode().SetActive(false);
}

}  // namespace Games::JuniperBingo
