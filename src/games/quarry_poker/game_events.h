// What the bonus-token machine reports to the app's game analytics. Each report starts from a fresh set of
// inputs, so it carries only what is set for it.
#pragma once

#include <cstdint>

#include "core/container.h"
#include "core/object.h"
#include "games/quarry_poker/cards.h"
#include "games/shared/cards/reporting.h"
#include "games/shared/poker/double_game.h"

namespace Games::QuarryPoker {

// The machine's event names. The nine hand names are the argument of "QVPEvent"; the others name moments
// that nothing sends.
namespace QVPEvent = Shared::Poker::PokerEventNames;

// The double game's moments.
namespace QvpEvents = Shared::Poker::PokerEvents;

// The result of one pick of the double game.
using QvpDoubleResult = Shared::Poker::PokerDoubleResult;

class QvpGameEvents final : public Core::Object {
 public:
  explicit QvpGameEvents(Core::Container& instantiator) : _instantiator(instantiator) {}

  void SendDealEvent(std::int64_t betAmount);
  void SendDealEvent();
  void SendRoundOverEvent(std::int64_t betAmount, std::int64_t tokensWon, PokerHandResult result);
  void SendDoubleNoThanksEvent(std::int64_t betAmount, std::int64_t tokensWon, PokerHandResult result);
  void SendBetChangedEvent(std::int64_t currentBet, std::int64_t previousBet);
  // One pick of the double: the stake after it and what it returns, the picked card and the dealer's.
  void SendBonusEvent(QvpDoubleResult result, std::int64_t betAmount, std::int64_t winAmount,
                      Shared::Cards::Cards myCard, CardRank myRank, Shared::Cards::Cards yourCard,
                      CardRank yourRank);

  static Shared::Cards::DoubleResultType MapQvpDoubleResult(QvpDoubleResult result);

 private:
  Core::Own<Shared::Cards::PokerGameEventPropertyWrapper> Wrapper();
  void SetHand(Shared::Cards::PokerGameEventPropertyWrapper& wrapper, std::int64_t betAmount,
               std::int64_t tokensWon, PokerHandResult result);

  Core::Container& _instantiator;
};

}  // namespace Games::QuarryPoker
