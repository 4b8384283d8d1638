/*
 * Reports deals, finished rounds, bet changes and double-game picks, each through a wrapper newly
 * created by the container. A method fills the wrapper's fields first and calls its send method
 * last, because a value set after the send would miss the report. Hand reports share SetHand,
 * while the double game fills its own fields.
 */
#include "games/quarry_poker/game_events.h"

#include "core/enum.h"
#include "core/numbers.h"

namespace Games::QuarryPoker {
namespace {

using Shared::Cards::DoubleResultType;
using Shared::Cards::PokerGameEventPropertyWrapper;

// Amounts are signed in the game but unsigned in the report. Saturating keeps a negative one from
// wrapping: a plain cast would turn -1 into 18446744073709551615.
std::uint64_t Unsigned(std::int64_t amount) {
  return Core::Saturate<std::uint64_t>(amount);
}

}  // namespace

Core::Own<PokerGameEventPropertyWrapper> QvpGameEvents::Wrapper() {
  return _instantiator.Create<PokerGameEventPropertyWrapper>();
}

void QvpGameEvents::SetHand(PokerGameEventPropertyWrapper& wrapper, std::int64_t betAmount,
                            std::int64_t tokensWon, PokerHandResult result) {
  wrapper.TokensWagered = Unsigned(betAmount);
  wrapper.TokensWon = Unsigned(tokensWon);
  wrapper.HandResult = result;
  // A winning hand is judged by its result and not by the tokens, so a paying rank counts even
  // with `tokensWon` at zero.
  wrapper.WinningHand = result != PokerHandResult::None;
}

void QvpGameEvents::SendDealEvent(std::int64_t betAmount) {
  const auto wrapper = Wrapper();
  wrapper->TokensWagered = Unsigned(betAmount);
  wrapper->SendDealEvent();
}

// This form leaves the wager unset, for a deal reported without a bet.
void QvpGameEvents::SendDealEvent() {
  Wrapper()->SendDealEvent();
}

void QvpGameEvents::SendRoundOverEvent(std::int64_t betAmount, std::int64_t tokensWon,
                                       PokerHandResult result) {
  const auto wrapper = Wrapper();
  SetHand(*wrapper, betAmount, tokensWon, result);
  wrapper->SendRoundOverEvent(tokensWon, std::string(Core::EnumName(result)));
}

void QvpGameEvents::SendDoubleNoThanksEvent(std::int64_t betAmount, std::int64_t tokensWon,
                                            PokerHandResult result) {
  const auto wrapper = Wrapper();
  SetHand(*wrapper, betAmount, tokensWon, result);
  wrapper->SendDoubleNoThanksEvent(tokensWon, std::string(Core::EnumName(result)));
}

void QvpGameEvents::SendBetChangedEvent(std::int64_t currentBet, std::int64_t previousBet) {
  Wrapper()->SendBetChangeEvent(currentBet, previousBet);
}

void QvpGameEvents::SendBonusEvent(QvpDoubleResult result, std::int64_t betAmount, std::int64_t winAmount,
                                   Shared::Cards::Cards myCard, CardRank myRank,
                                   Shared::Cards::Cards yourCard, CardRank yourRank) {
  const auto wrapper = Wrapper();
  wrapper->TokensWagered = Unsigned(betAmount);
  wrapper->TokensWon = Unsigned(winAmount);
  wrapper->WonDoubleGame = result == QvpDoubleResult::Win || result == QvpDoubleResult::Final;
  wrapper->DoubleResult = MapQvpDoubleResult(result);
  // Final is a win that also ends the game: it sets WonDoubleGame, WinOut and a Win result, where
  // a plain Win leaves WinOut false and a Push leaves both flags false.
  wrapper->WinOut = result == QvpDoubleResult::Final;
  wrapper->MyCard = myCard;
  wrapper->MyRank = myRank;
  wrapper->YourCard = yourCard;
  wrapper->YourRank = yourRank;
  wrapper->SendDoubleGameEvent();
}

// Final folds into Win, as the report's result type is coarser. With no default case, a compiler
// can warn of a new enumerator; until it is mapped, it would be reported as Lose.
DoubleResultType QvpGameEvents::MapQvpDoubleResult(QvpDoubleResult result) {
  switch (result) {
    case QvpDoubleResult::Win:
    case QvpDoubleResult::Final:
      return DoubleResultType::Win;
    case QvpDoubleResult::Push:
      return DoubleResultType::Push;
    case QvpDoubleResult::Lose:
      break;
  }
  return DoubleResultType::Lose;
}

}  // namespace Games::QuarryPoker
