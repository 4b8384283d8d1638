/*
 * Deals rounds of 75-ball bingo, extends them with power-ups and prices the daubs that a game
 * reports. Deal makes the cards first, because the planted numbers are read off them, then lays
 * out one order of all the numbers and cuts the balls from it. The power-ups and the wild pick
 * change the round's balls, placed numbers, pick and purchase counters, and CalledNumbers gathers
 * the numbers anew at each call. Outcomes checks the daubs against that set and works out patterns
 * and prizes itself.
 */
#include "backend/video_bingo/round.h"

#include <algorithm>
#include <numeric>
#include <ranges>

#include "backend/http.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Backend {
namespace {

// Five columns of fifteen. VideoBingoRules::Check and DealCard write 75 and 15 out for themselves,
// so a change here has to reach them too.
constexpr std::int32_t kBalls = 75;

bool Contains(const auto& items, std::int32_t item) {
  return std::ranges::find(items, item) != items.end();
}

BingoCard DealCard(const std::vector<std::int32_t>& collectibleIds, std::int32_t collectiblesPerCard,
                   Core::Random& random) {
  BingoCard card{.numbers = std::vector<std::int32_t>(kCardCells, 0),
                 .collectibles = std::vector<std::int32_t>(kCardCells, 0)};
  // Each column draws from its own fifteen numbers: column 0 from 1 to 15, column 4 from 61 to 75.
  // Taking the first five of the shuffled range keeps a number from standing twice on a card.
  for (std::int32_t column = 0; column < 5; ++column) {
    std::vector<std::int32_t> range(15);
    std::iota(range.begin(), range.end(), column * 15 + 1);
    random.Shuffle(range);
    for (std::int32_t row = 0; row < 5; ++row) {
      if (CardCell(row, column) != kCentreCell) card.numbers[CardCell(row, column)] = range[row];
    }
  }
  if (collectibleIds.empty()) return card;
  std::vector<std::int32_t> cells;
  for (std::int32_t cell = 0; cell < kCardCells; ++cell) {
    if (cell != kCentreCell) cells.push_back(cell);
  }
  random.Shuffle(cells);
  // The shuffled cells are taken in turn, so a cell gets one collectible at most, though an id may
  // fall on several cells. Without the cap of 24 a larger setting would run off the end of
  // `cells`.
  for (std::int32_t i = 0; i < std::min<std::int32_t>(collectiblesPerCard, kCardCells - 1); ++i) {
    card.collectibles[cells[i]] = collectibleIds[random.Index(collectibleIds.size())];
  }
  return card;
}

// Numbers to call first, so that these patterns complete early.
std::vector<std::int32_t> PlantedNumbers(const VideoBingoRules& rules, const BingoRound& round,
                                         std::int32_t firstCardPatterns, Core::Random& random) {
  std::vector<const BingoPattern*> standard;
  for (const BingoPattern& pattern : rules.engineConfig.patterns) {
    if (pattern.patternType == "standard") standard.push_back(&pattern);
  }
  std::vector<std::int32_t> planted;
  const auto plant = [&](const BingoCard& card, const BingoPattern& pattern) {
    // The order of planting is kept, since Deal calls these numbers from the front. A number that
    // two patterns share is planted once, or the finished order would hold it twice. Check keeps
    // the centre out of every pattern, so its 0 is never planted.
    for (const std::int32_t cell : pattern.Cells()) {
      if (!Contains(planted, card.numbers[cell])) planted.push_back(card.numbers[cell]);
    }
  };
  random.Shuffle(standard);
  for (std::size_t i = 0; i < std::min<std::size_t>(firstCardPatterns, standard.size()); ++i) {
    plant(round.cards.front(), *standard[i]);
  }
  if (round.firstTime && !standard.empty()) {
    // Each card draws its own pattern, the first card too, on top of what was planted on it above.
    for (const BingoCard& card : round.cards) plant(card, *standard[random.Index(standard.size())]);
  }
  return planted;
}

// A number that is on no ball yet.
std::int32_t FreshNumber(const BingoRound& round, Core::Random& random) {
  const std::set<std::int32_t> used = round.CalledNumbers();
  std::vector<std::int32_t> fresh;
  for (std::int32_t number = 1; number <= kBalls; ++number) {
    if (!used.contains(number) &&
        !Contains(round.balls | std::views::transform(&BingoBall::ballNumber), number)) {
      fresh.push_back(number);
    }
  }
  if (fresh.empty()) throw Refusal(409, "Every ball has been called.");
  return fresh[random.Index(fresh.size())];
}

// Whether every cell of the pattern holds one of the numbers on this card.
bool Completes(const BingoPattern& pattern, const BingoCard& card, const std::set<std::int32_t>& numbers) {
  // The set is either all called numbers, for the best a card could do, or one card's accepted
  // daubs, for what it is paid.
  return std::ranges::all_of(pattern.Cells(),
                             [&](std::int32_t cell) { return numbers.contains(card.numbers[cell]); });
}

std::vector<std::int32_t> UncalledOnCard(const BingoCard& card, const std::set<std::int32_t>& called) {
  std::vector<std::int32_t> numbers;
  for (const std::int32_t number : card.numbers) {
    if (number > 0 && !called.contains(number)) numbers.push_back(number);
  }
  return numbers;
}

Core::Value Outcome(std::string type, std::int32_t cardId, std::string patternType, std::int64_t multiplier,
                    std::int64_t payout) {
  return Core::Value::Map({{"type", std::move(type)},
                           {"cardId", cardId},
                           {"patternType", std::move(patternType)},
                           {"multiplier", Core::Saturate<std::int32_t>(multiplier)},
                           {"payout", Core::Saturate<std::int32_t>(payout)}});
}

}  // namespace

void BingoCard::Describe(Core::TypeTable<BingoCard>& type) {
  type.Field("numbers", &BingoCard::numbers).Field("collectibles", &BingoCard::collectibles);
}

void BingoBall::Describe(Core::TypeTable<BingoBall>& type) {
  type.Field("ballType", &BingoBall::ballType)
      .Field("ballNumber", &BingoBall::ballNumber)
      .Field("award", &BingoBall::award);
}

void BingoRound::Describe(Core::TypeTable<BingoRound>& type) {
  type.Field("id", &BingoRound::id)
      .Field("betPerCard", &BingoRound::betPerCard)
      .Field("cardCount", &BingoRound::cardCount)
      .Field("wildBall", &BingoRound::wildBall)
      .Field("bonusPatterns", &BingoRound::bonusPatterns)
      .Field("extraPatterns", &BingoRound::extraPatterns)
      .Field("firstTime", &BingoRound::firstTime)
      .Field("freeRound", &BingoRound::freeRound)
      .Field("counter", &BingoRound::counter)
      .Field("cards", &BingoRound::cards)
      .Field("balls", &BingoRound::balls)
      .Field("wildPick", &BingoRound::wildPick)
      .Field("placedNumbers", &BingoRound::placedNumbers)
      .Field("extraBallsBought", &BingoRound::extraBallsBought)
      .Field("extraDaubsBought", &BingoRound::extraDaubsBought)
      .Field("singleDaubsBought", &BingoRound::singleDaubsBought)
      .Field("collected", &BingoRound::collected)
      .Field("playRequest", &BingoRound::playRequest)
      .Field("playReply", &BingoRound::playReply)
      .Field("wildReply", &BingoRound::wildReply)
      .Field("powerUpRequest", &BingoRound::powerUpRequest)
      .Field("powerUpReply", &BingoRound::powerUpReply)
      .Field("verified", &BingoRound::verified)
      .Field("verifyRequest", &BingoRound::verifyRequest)
      .Field("verifyReply", &BingoRound::verifyReply)
      .Field("jackpotTier", &BingoRound::jackpotTier)
      .Field("jackpotReply", &BingoRound::jackpotReply);
}

BingoRound BingoRound::Deal(const VideoBingoRules& rules, const BingoWager& wager, Core::Random& random,
                            std::int32_t plantedPatterns) {
  BingoRound round{.betPerCard = wager.betPerCard,
                   .cardCount = wager.cardCount,
                   .wildBall = wager.wildBall,
                   .bonusPatterns = wager.bonusPatterns,
                   .extraPatterns = wager.extraPatterns,
                   .firstTime = wager.firstTime};
  const std::vector<std::int32_t> collectibleIds = rules.CollectibleIds();
  for (std::int32_t i = 0; i < wager.cardCount; ++i) {
    round.cards.push_back(DealCard(collectibleIds, rules.collectiblesPerCard, random));
  }

  // The planted numbers first, then the rest in a random order.
  std::vector<std::int32_t> order = PlantedNumbers(rules, round, plantedPatterns, random);
  // Whatever was not planted fills up the order, which then holds each number from 1 to 75 once.
  // That is why no two balls of the deal share a number.
  std::vector<std::int32_t> rest;
  for (std::int32_t number = 1; number <= kBalls; ++number) {
    if (!Contains(order, number)) rest.push_back(number);
  }
  random.Shuffle(rest);
  order.insert(order.end(), rest.begin(), rest.end());

  const auto counted = static_cast<std::size_t>(rules.startBallCount);
  // The counted balls take the front of the order and the bonus balls read on from there: with 30
  // counted and 2 bonus balls, the latter use indices 30 and 31.
  for (std::size_t i = 0; i < counted; ++i) round.balls.push_back({.ballNumber = order[i]});
  std::vector<std::size_t> prizes(counted);
  std::iota(prizes.begin(), prizes.end(), 0);
  random.Shuffle(prizes);
  const std::int32_t award = Core::Saturate<std::int32_t>(rules.prizeAward * wager.betPerCard);
  for (std::int32_t i = 0; i < rules.prizeBalls; ++i)
    round.balls[prizes[i]] = {"prize", order[prizes[i]], award};
  // The wild ball takes a place and pushes the last counted ball out.
  if (wager.wildBall) {
    const std::int32_t at = random.Range(rules.wildBallFrom, rules.wildBallTo + 1);
    // The -1 keeps the wild ball itself out of CalledNumbers; the number it stands for arrives
    // later through PickWildNumber.
    round.balls.insert(round.balls.begin() + at, {.ballType = "wild", .ballNumber = -1});
    // Dropping the last ball keeps the count at startBallCount. Its number becomes uncalled again,
    // so a power-up or the wild pick may still bring it.
    round.balls.pop_back();
  }
  // A bonus ball does not count, so the game stops calling at the last counted ball: none may follow it.
  for (std::int32_t i = 0; i < rules.bonusBalls; ++i) {
    // The place runs from 1 to the last index, and inserting there pushes the last ball back. With
    // 30 balls it is 1 to 29, so the final ball stays final and the first stays first.
    const auto at = static_cast<std::int32_t>(random.Index(round.balls.size() - 1)) + 1;
    round.balls.insert(round.balls.begin() + at, {.ballType = "bonus", .ballNumber = order[counted + i]});
  }
  return round;
}

std::set<std::int32_t> BingoRound::CalledNumbers() const {
  std::set<std::int32_t> called(placedNumbers.begin(), placedNumbers.end());
  for (const BingoBall& ball : balls) {
    if (ball.ballNumber > 0) called.insert(ball.ballNumber);
  }
  if (wildPick) called.insert(*wildPick);
  return called;
}

// The pointers lead into the rules' own pattern list, so they hold only while that list stands
// unchanged. Extra and bonus patterns come in only when the wager had them.
std::vector<const BingoPattern*> BingoRound::PatternsInPlay(const VideoBingoRules& rules) const {
  std::vector<const BingoPattern*> patterns;
  for (const BingoPattern& pattern : rules.engineConfig.patterns) {
    if (pattern.patternType == "standard" || (pattern.patternType == "extra" && extraPatterns) ||
        (pattern.patternType == "bonus" && bonusPatterns)) {
      patterns.push_back(&pattern);
    }
  }
  return patterns;
}

std::int32_t BingoRound::MostPatternsOnACard(const VideoBingoRules& rules) const {
  const std::set<std::int32_t> called = CalledNumbers();
  std::int32_t most = 0;
  for (const BingoCard& card : cards) {
    std::int32_t count = 0;
    for (const BingoPattern* pattern : PatternsInPlay(rules)) {
      if (pattern->patternType != "bonus") count += Completes(*pattern, card, called);
    }
    most = std::max(most, count);
  }
  return most;
}

Core::Value BingoRound::CardsToWire() const {
  Core::Value wire = Core::Value::Array();
  for (const BingoCard& card : cards) {
    Core::Value numbers = Core::Value::Array();
    Core::Value collectibles = Core::Value::Array();
    // The record runs row by row but the wire goes column by column: the second entry of the first
    // inner list is row 1 of column 0.
    for (std::int32_t column = 0; column < 5; ++column) {
      Core::Value numberColumn = Core::Value::Array();
      Core::Value collectibleColumn = Core::Value::Array();
      for (std::int32_t row = 0; row < 5; ++row) {
        const std::int32_t number = card.numbers[CardCell(row, column)];
        numberColumn.Add(number > 0 ? std::to_string(number) : std::string());
        collectibleColumn.Add(card.collectibles[CardCell(row, column)]);
      }
      numbers.Add(numberColumn);
      collectibles.Add(collectibleColumn);
    }
    wire.Add(Core::Value::Map({{"card", numbers}, {"collectibles", collectibles}}));
  }
  return wire;
}

Core::Value BingoRound::BallsToWire() const {
  Core::Value wire = Core::Value::Array();
  for (const BingoBall& ball : balls) {
    wire.Add(Core::Value::Map({{"ballType", ball.ballType},
                               {"ballNumber", std::to_string(ball.ballNumber)},
                               {"award", ball.award}}));
  }
  return wire;
}

void BingoRound::AddExtraBalls(const VideoBingoRules& rules, Core::Random& random) {
  // Extra balls and extra daubs share one limit of three purchases: after one purchase of daubs,
  // two of balls remain.
  if (extraBallsBought + extraDaubsBought >= 3) throw Refusal(409, "No more extra balls are on offer.");
  for (std::int32_t i = 0; i < rules.extraBallsPerPowerUp; ++i) {
    // Each ball is added before the next is drawn, so that FreshNumber sees it and cannot draw its
    // number again.
    balls.push_back({.ballNumber = FreshNumber(*this, random)});
  }
  ++extraBallsBought;
}

std::vector<std::vector<std::int32_t>> BingoRound::AddExtraDaubs(const VideoBingoRules& rules,
                                                                 Core::Random& random) {
  if (extraDaubsBought > 0 || extraBallsBought >= 3) throw Refusal(409, "No extra daubs are on offer.");
  std::vector<std::vector<std::int32_t>> placed;
  for (const BingoCard& card : cards) {
    // The called numbers are gathered again for each card because the previous card's picks have
    // just joined placedNumbers. A number on two cards is thus placed once, and the second card
    // still draws its own share.
    std::vector<std::int32_t> uncalled = UncalledOnCard(card, CalledNumbers());
    random.Shuffle(uncalled);
    uncalled.resize(std::min<std::size_t>(uncalled.size(), rules.extraDaubsPerCard));
    placedNumbers.insert(placedNumbers.end(), uncalled.begin(), uncalled.end());
    placed.push_back(uncalled);
  }
  ++extraDaubsBought;
  return placed;
}

std::vector<std::vector<std::int32_t>> BingoRound::AddSingleDaub(Core::Random& random) {
  if (singleDaubsBought >= 3) throw Refusal(409, "No more single daubs are on offer.");
  std::vector<std::int32_t> uncalled;
  for (const BingoCard& card : cards) {
    for (const std::int32_t number : UncalledOnCard(card, CalledNumbers())) {
      // Numbers are pooled over all cards without repeats, so one that stands on several cards is
      // no likelier to be drawn.
      if (!Contains(uncalled, number)) uncalled.push_back(number);
    }
  }
  ++singleDaubsBought;
  if (uncalled.empty()) return {{}};
  const std::int32_t number = uncalled[random.Index(uncalled.size())];
  placedNumbers.push_back(number);
  return {{number}};
}

// The balls after the wild ball are called later, so the pick leaves them; a later ball of that number gives
// way to a number not yet drawn.
void BingoRound::PickWildNumber(std::int32_t number, Core::Random& random) {
  const auto wild = std::ranges::find(balls, "wild", &BingoBall::ballType);
  if (wild == balls.end()) throw Refusal(409, "The round has no wild ball.");
  if (wildPick) throw Refusal(409, "The wild ball has been picked already.");
  if (number < 1 || number > kBalls) throw Refusal(400, "A wild number runs from 1 to 75.");
  // Only balls before the wild one block the pick. With the wild ball at index 10, a 42 at index 4
  // rules out picking 42, while a 42 at index 20 does not.
  const bool isCalled =
      Contains(placedNumbers, number) ||
      std::any_of(balls.begin(), wild, [&](const BingoBall& ball) { return ball.ballNumber == number; });
  if (isCalled) throw Refusal(409, "That number has been called.");
  const auto later =
      std::find_if(wild, balls.end(), [&](const BingoBall& ball) { return ball.ballNumber == number; });
  wildPick = number;
  // Only the number is replaced: the ball keeps its place, type and award. Without the change the
  // picked number would be called twice.
  if (later != balls.end()) later->ballNumber = FreshNumber(*this, random);
}

Core::Value BingoRound::Outcomes(const VideoBingoRules& rules, const Core::Value& daubedBallList) const {
  // A shorter list is accepted, and the cards it does not reach earn nothing.
  if (!daubedBallList.IsArray() || daubedBallList.Size() > cards.size()) {
    throw Refusal(400, "daubedBallList must hold a list of numbers for each card.");
  }
  const std::set<std::int32_t> called = CalledNumbers();
  // Check has made sure of three plain multipliers and one for bonus patterns, which the indexing
  // and front() here depend on.
  const std::vector<std::int32_t>& plain = rules.Multipliers("StandardMatch");
  const std::int64_t bonus = rules.Multipliers("BonusMatch").front();
  Core::Value outcomes = Core::Value::Array();
  for (std::size_t index = 0; index < daubedBallList.Size(); ++index) {
    const BingoCard& card = cards[index];
    const auto cardId = static_cast<std::int32_t>(index);
    if (!daubedBallList[index].IsArray()) throw Refusal(400, "A card's daubs must be a list.");
    std::set<std::int32_t> daubed;
    for (const Core::Value& text : daubedBallList[index].Items()) {
      const std::optional<std::int32_t> number = Core::TryParseInt32(text.TryText().value_or(""));
      if (!number) throw Refusal(400, "A daub must be a number in text.");
      // -1 is the number of the wild ball, and it is passed over rather than refused; the number
      // picked for it has to be listed itself.
      if (*number == -1) continue;
      // Both tests are needed, as a called number may be missing from this card. The free centre
      // cannot be listed, because 0 is never called.
      if (!called.contains(*number) || !Contains(card.numbers, *number)) {
        throw Refusal(409, "A daub is of a number that was not called on that card.");
      }
      daubed.insert(*number);
    }
    std::int64_t plainCount = 0;
    std::int64_t bonusCount = 0;
    for (const BingoPattern* pattern : PatternsInPlay(rules)) {
      if (Completes(*pattern, card, daubed)) ++(pattern->patternType == "bonus" ? bonusCount : plainCount);
    }
    // Four patterns or more are a triple and a mega bingo of the triple's size for each one beyond three.
    if (plainCount > 0) {
      // With multipliers of 2, 5 and 10, two patterns give 5, three give 10, and five give 10 * (5
      // - 2) = 30.
      const std::int64_t multiplier = plainCount <= 3 ? plain[plainCount - 1] : plain[2] * (plainCount - 2);
      outcomes.Add(Outcome("bingo", cardId, "standard", multiplier, multiplier * betPerCard));
    }
    if (bonusCount > 0) {
      // Bonus patterns have no steps: three of them at a multiplier of 4 give 12 times the bet per
      // card.
      outcomes.Add(Outcome("bingo", cardId, "bonus", bonusCount * bonus, bonusCount * bonus * betPerCard));
    }
    std::int64_t prize = 0;
    // A prize needs no pattern, only the daub, and is added for each card that has daubed the
    // ball. Deal has already multiplied the award by the bet.
    for (const BingoBall& ball : balls) {
      if (ball.ballType == "prize" && daubed.contains(ball.ballNumber)) prize += ball.award;
    }
    if (prize > 0) outcomes.Add(Outcome("prizeBall", cardId, "", 0, prize));
  }
  return outcomes;
}

}  // namespace Backend
