/*
 * Turns the optional facts of a poker round into a map of named numbers and passes it to the
 * analytics service. The deal, round-end and double sends share one path: empty the map, add the
 * wager, the winnings and the event's own stats, let SetProperties() add the hand result, then
 * fire. The inputs outlive a send, so a caller must update or reset those that no longer hold
 * before the next one. Init() has to come before a send, since the sends go through the stored
 * service pointer.
 */
#include "games/shared/cards/reporting.h"

#include "core/numbers.h"
#include "core/type_table.h"

namespace Games::Shared::Cards {
namespace {

using G = Metrics::GameEventGenericProperties;
using C = Metrics::GameEventCardProperties;

// Gives the address of a constant rather than a copy, and null for None, so the caller must test
// it before adding a count.
const Metrics::GameEventConstantName* CounterOf(PokerHandResult result) {
  switch (result) {
    case PokerHandResult::JacksOrBetter:
      return &C::ResultJacksOrBetter;
    case PokerHandResult::TwoPair:
      return &C::ResultTwoPair;
    case PokerHandResult::ThreeOfAKind:
      return &C::ResultThreeOfAKind;
    case PokerHandResult::Straight:
      return &C::ResultStraight;
    case PokerHandResult::Flush:
      return &C::ResultFlush;
    case PokerHandResult::FullHouse:
      return &C::ResultFullHouse;
    case PokerHandResult::FourOfAKind:
      return &C::ResultFourOfAKind;
    case PokerHandResult::StraightFlush:
      return &C::ResultStraightFlush;
    case PokerHandResult::FiveOfAKind:
      return &C::ResultFiveOfAKind;
    case PokerHandResult::WildRoyalFlush:
      return &C::ResultWildRoyalFlush;
    case PokerHandResult::RoyalFlush:
      return &C::ResultRoyalFlush;
    default:
      return nullptr;
  }
}

std::uint64_t Number(auto value) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

}  // namespace

void PokerGameEventReporting::Init(Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService) {
  service = &gameAnalyticsService;
}

std::int64_t PokerGameEventReporting::Bet() const {
  return Core::Saturate<std::int64_t>(TokensWagered.value_or(0));
}

void PokerGameEventReporting::AddProperty(const Metrics::GameEventConstantName& propertyName,
                                          std::uint64_t value) {
  // The stats are unsigned; the tree holds them as signed 64-bit numbers, which no real count reaches.
  properties.Set(propertyName.Name, Core::Value(Core::Saturate<std::int64_t>(value)));
}

// The payout ratio in tenths, so that a fraction survives in a whole number: 15 won on a wager of
// 10 gives 1.5 * 10 = 15. An absent or zero wager gives 0, which also keeps the division from a
// zero divisor.
std::uint64_t PokerGameEventReporting::Multiplier(std::uint64_t won) const {
  if (!TokensWagered || *TokensWagered == 0) return 0;
  const float ratio = static_cast<float>(won) / static_cast<float>(*TokensWagered) * 10.0f;
  return Core::Saturate<std::uint64_t>(ratio);
}

// Files one amount under four names: two general ones, and two that depend on whether the wager
// belongs to the main game or to the doubling minigame. An unknown wager adds no names at all.
void PokerGameEventReporting::AddWagered(bool minigame) {
  if (!TokensWagered) return;
  AddProperty(G::CurrentTokensWagered, *TokensWagered);
  AddProperty(G::TokensWagered, *TokensWagered);
  AddProperty(minigame ? G::CurrentMinigameTokensWagered : G::CurrentGameTokensWagered, *TokensWagered);
  AddProperty(minigame ? G::MinigameTokensWagered : G::GameTokensWagered, *TokensWagered);
}

void PokerGameEventReporting::HandleTokensWon(std::uint64_t tokensWon) {
  for (const auto* name : {&G::CurrentTokensWon, &G::TokensWon, &G::CurrentGameTokensWon, &G::GameTokensWon,
                           &G::ConsecutiveTokensWon}) {
    AddProperty(*name, tokensWon);
  }
  // A loss is written as an explicit 0 and not left out, so the report tells a lost hand from one
  // whose winnings are unknown.
  AddProperty(C::ConsecutiveWinningHands, tokensWon > 0 ? 1 : 0);
  AddProperty(G::CurrentMultiplier, Multiplier(tokensWon));
  // Profit needs more than the stake back: with 10 wagered, winning 10 adds nothing here and
  // winning 11 adds 1.
  if (tokensWon > 0 && TokensWagered && tokensWon > *TokensWagered) AddProperty(C::WinningHandsProfit, 1);
}

void PokerGameEventReporting::SetProperties() {
  if (WinningHand.value_or(false)) AddProperty(C::WinningHands, 1);
  // Overwrites the multiplier from HandleTokensWon() when both amounts are known; in the sends
  // above both come from the same TokensWon, so the value stays the same.
  if (TokensWon && TokensWagered) AddProperty(G::CurrentMultiplier, Multiplier(*TokensWon));
  if (HandResult && *HandResult != PokerHandResult::None) {
    AddProperty(C::CurrentHandResult, Number(*HandResult));
    if (const auto* counter = CounterOf(*HandResult)) AddProperty(*counter, 1);
  }
}

// The one send that adds HandsPlayed, so a hand reported at its deal and again at its end counts
// once.
void PokerGameEventReporting::SendDealEvent() {
  Clear();
  AddProperty(C::HandsPlayed, 1);
  AddWagered(false);
  if (TokensWon) HandleTokensWon(*TokensWon);
  SetProperties();
  service->FirePokerRoundStarted(Bet(), properties);
}

// The winnings and hand arguments go straight to the service; the stats in the map come from
// TokensWon and HandResult, so the caller has to keep the two in step.
void PokerGameEventReporting::SendRoundOverEvent(std::int64_t winnings, const std::string& hand) {
  Clear();
  AddWagered(false);
  if (TokensWon) HandleTokensWon(*TokensWon);
  SetProperties();
  service->FirePokerRoundFinished(Bet(), winnings, hand, properties);
}

void PokerGameEventReporting::SendDoubleNoThanksEvent(std::int64_t winnings, const std::string& hand) {
  Clear();
  AddWagered(false);
  if (TokensWon) HandleTokensWon(*TokensWon);
  SetProperties();
  service->FirePokerDoubleNoThanks(Bet(), winnings, hand, properties);
}

// Files the amounts under the minigame names and leaves out HandleTokensWon(), so a double does
// not touch the stats for winning hands in a row or for profit.
void PokerGameEventReporting::SendDoubleGameEvent() {
  Clear();
  AddProperty(C::TimesDoubled, 1);
  AddWagered(true);
  if (TokensWon) {
    for (const auto* name :
         {&G::CurrentTokensWon, &G::TokensWon, &G::CurrentMinigameTokensWon, &G::MinigameTokensWon}) {
      AddProperty(*name, *TokensWon);
    }
  }
  // WonDoubleGame is the plain won-or-lost form and counts only when DoubleResult is absent;
  // otherwise the switch below would write the same counters a second time.
  if (!DoubleResult && WonDoubleGame) {
    if (*WonDoubleGame) {
      AddProperty(C::SuccessfulDoubles, 1);
      AddProperty(C::ConsecutiveDoubles, 1);
    } else {
      AddProperty(C::ConsecutiveDoubles, 0);
      AddProperty(C::UnsuccessfulDoubles, 1);
    }
  }
  if (WinOut.value_or(false)) AddProperty(C::MaxDoubles, 1);
  if (DoubleResult) {
    AddProperty(C::CurrentDoubleResult, Number(*DoubleResult));
    AddProperty(C::CurrentDoubleMyCard, MyCard ? Number(*MyCard) : 0);
    AddProperty(C::CurrentDoubleMyRank, MyRank ? Number(*MyRank) : 0);
    AddProperty(C::CurrentDoubleYourCard, YourCard ? Number(*YourCard) : 0);
    AddProperty(C::CurrentDoubleYourRank, YourRank ? Number(*YourRank) : 0);
    switch (*DoubleResult) {
      // A push counts as an unsuccessful double and ends the streak just as a loss does; the extra
      // counter tells the two apart.
      case DoubleResultType::Lose:
      case DoubleResultType::Push:
        AddProperty(C::UnsuccessfulDoubles, 1);
        AddProperty(C::ConsecutiveDoubles, 0);
        AddProperty(*DoubleResult == DoubleResultType::Lose ? C::LosingDoubles : C::PushDoubles, 1);
        break;
      case DoubleResultType::Win:
        AddProperty(C::SuccessfulDoubles, 1);
        AddProperty(C::ConsecutiveDoubles, 1);
        break;
    }
  }
  SetProperties();
  const std::string shown = YourCard ? std::string(Core::EnumName(*YourCard)) : std::string();
  const std::string selected = MyCard ? std::string(Core::EnumName(*MyCard)) : std::string();
  service->FirePokerDoubled(Bet(), Core::Saturate<std::int64_t>(TokensWon.value_or(0)), shown, selected,
                            properties);
}

// The map has no wager entries here, as both bets travel as arguments, but SetProperties() still
// adds whatever hand facts remain set.
void PokerGameEventReporting::SendBetChangeEvent(std::int64_t selectedBet, std::int64_t previousBet) {
  Clear();
  SetProperties();
  service->FirePokerBetChange(selectedBet, previousBet, properties);
}

void PokerGameEventPropertyWrapper::Describe(Core::TypeTable<PokerGameEventPropertyWrapper>& type) {
  type.Inject(&PokerGameEventPropertyWrapper::Init);
}

// Leaves the map alone, so Properties() still shows the report before this one.
void PokerGameEventPropertyWrapper::SendOutOfTokensEvent(std::int64_t bet) {
  Service().FireOutOfTokens(bet, -1);
}

void PokerGameEventPropertyWrapper::SendSpeedChangeEvent(std::int32_t gameSpeed, std::int32_t change) {
  Clear();
  SetProperties();
  Service().FirePokerSpeedChange(gameSpeed, change, properties);
}

}  // namespace Games::Shared::Cards
