/*
 * Defines the report names with their combining kinds, the arithmetic of the running counters, and
 * the way each special property kind takes in a new value. A value reaches a property through
 * UpdateProperty, which alters only the current half of the stored counter. The base half stays
 * put until a commit or clear, so the difference between the two spans all updates since then.
 * Amounts are checked for sign before they are converted to unsigned, since a negative one would
 * otherwise become a huge count.
 */
#include "games/shared/cards/metrics.h"

#include <cmath>

#include "games/shared/validation.h"

namespace Games::Shared::Metrics {
namespace {

using T = GameEventType;

// Rounds in the current floating-point mode, by default half to even: 2.5 gives 2 and 3.5 gives 4.
// The cast needs a result that fits 64 unsigned bits, which is why callers check the sign first.
std::uint64_t Rounded(float amount) {
  return static_cast<std::uint64_t>(std::nearbyint(static_cast<double>(amount)));
}

}  // namespace

// These objects are built during static initialisation, whose order across source files is not
// fixed. A static object elsewhere must not read them from its own constructor.
N GameEventNames::Deal{"Deal", T::Accumulator}, GameEventNames::Spin{"Spin", T::Accumulator},
    GameEventNames::RoundOver{"Round_Over", T::Accumulator},
    GameEventNames::BonusRound{"Bonus_Round", T::Accumulator},
    GameEventNames::EnterGame{"Enter_Game", T::Accumulator},
    GameEventNames::ExitedGame{"Exited_Game", T::Accumulator},
    GameEventNames::GameStarted{"Game_Started", T::Accumulator},
    GameEventNames::GameFinished{"Game_Finished", T::Accumulator},
    GameEventNames::GameAction{"Game_Action", T::Accumulator},
    GameEventNames::TokenBalanceChanged{"Tokens_Balance_Changed", T::Accumulator};

using G = GameEventGenericProperties;
// Many amounts come as a pair: an accumulating total and a "Current" name that keeps just the
// latest value. After wagers of 10 and 20 the total stands at 30 and the current one at 20. The
// sent text can order its words differently from the identifier, as CurrentGameTokensWagered does,
// so it cannot be derived from the member name.
N G::TokensWagered{"Tokens_Wagered", T::Accumulator},
    G::CurrentTokensWagered{"Current_Tokens_Wagered", T::MostRecent},
    G::TokensWon{"Tokens_Won", T::Accumulator}, G::CurrentTokensWon{"Current_Tokens_Won", T::MostRecent},
    G::TokensWageredFree{"Tokens_Wagered_Free", T::Accumulator},
    G::TokensWonFree{"Tokens_Won_Free", T::Accumulator},
    G::ConsecutiveTokensWon{"Consecutive_Tokens_Won", T::Consecutive},
    G::CurrentGameTokensWagered{"Current_Tokens_Wagered_Game", T::MostRecent},
    G::GameTokensWagered{"Tokens_Wagered_Game", T::Accumulator},
    G::CurrentGameTokensWon{"Current_Tokens_Won_Game", T::MostRecent},
    G::GameTokensWon{"Tokens_Won_Game", T::Accumulator},
    G::MinigameTokensWagered{"Tokens_Wagered_Minigame", T::Accumulator},
    G::CurrentMinigameTokensWagered{"Current_Tokens_Wagered_Minigame", T::MostRecent},
    G::MinigameTokensWon{"Tokens_Won_Minigame", T::Accumulator},
    G::CurrentMinigameTokensWon{"Current_Tokens_Won_Minigame", T::MostRecent},
    G::BigWins{"Big_Wins", T::Accumulator}, G::HugeWins{"Huge_Wins", T::Accumulator},
    G::TokensWonBig{"Tokens_Won_Big", T::Accumulator},
    G::TokensWonBigAndFree{"Tokens_Won_Big_And_Free", T::Accumulator},
    G::TokensWonHuge{"Tokens_Won_Huge", T::Accumulator},
    G::TokensWonHugeAndFree{"Tokens_Won_Huge_And_Free", T::Accumulator},
    G::CurrentMultiplier{"Current_Multiplier", T::MostRecent}, G::Visited{"Visited", T::Accumulator},
    G::Leave{"Leave", T::Accumulator}, G::Played{"Played", T::Accumulator},
    G::GameTime{"Game_Time", T::Accumulator}, G::CurrentGameTime{"Current_Game_Time", T::MostRecent},
    G::Purchase{"Purchase", T::Accumulator}, G::PurchaseBoost{"Purchase_Boost", T::Accumulator},
    G::PurchaseTokens{"Purchase_Tokens", T::Accumulator},
    G::PurchaseCanceled{"Purchase_Canceled", T::Accumulator},
    G::CurrentTokenBalance{"Current_Token_Balance", T::MostRecent};

using C = GameEventCardProperties;
// The members that start with Result are sent with the prefix "Hand_" instead. Each hand type has
// its own accumulating counter, whereas the current hand result is replaced by every new one.
N C::HandsPlayed{"Hands_Played", T::Accumulator}, C::HandsWon{"Hands_Won", T::Accumulator},
    C::WinningHands{"Winning_Hands", T::Accumulator},
    C::ConsecutiveWinningHands{"Consecutive_Winning_Hands", T::Consecutive},
    C::WinningHandsProfit{"Winning_Hands_Profit", T::Accumulator},
    C::CurrentHandResult{"Current_Hand_Result", T::MostRecent},
    C::TimesDoubled{"Times_Doubled", T::Accumulator},
    C::SuccessfulDoubles{"Successful_Doubles", T::Accumulator},
    C::UnsuccessfulDoubles{"Unsuccessful_Doubles", T::Accumulator},
    C::PushDoubles{"Push_Doubles", T::Accumulator}, C::LosingDoubles{"Losing_Doubles", T::Accumulator},
    C::MaxDoubles{"Max_Doubles", T::Accumulator},
    C::CurrentDoubleMyCard{"Current_Double_My_Card", T::MostRecent},
    C::CurrentDoubleMyRank{"Current_Double_My_Rank", T::MostRecent},
    C::CurrentDoubleYourCard{"Current_Double_Your_Card", T::MostRecent},
    C::CurrentDoubleYourRank{"Current_Double_Your_Rank", T::MostRecent},
    C::CurrentDoubleResult{"Current_Double_Result", T::MostRecent},
    C::ConsecutiveDoubles{"Consecutive_Doubles", T::Consecutive},
    C::ResultJacksOrBetter{"Hand_Jacks_Or_Better", T::Accumulator},
    C::ResultTwoPair{"Hand_Two_Pair", T::Accumulator},
    C::ResultThreeOfAKind{"Hand_Three_Of_A_Kind", T::Accumulator},
    C::ResultFourOfAKind{"Hand_Four_Of_A_Kind", T::Accumulator}, C::ResultFlush{"Hand_Flush", T::Accumulator},
    C::ResultStraight{"Hand_Straight", T::Accumulator}, C::ResultFullHouse{"Hand_FullHouse", T::Accumulator},
    C::ResultStraightFlush{"Hand_Straight_Flush", T::Accumulator},
    C::ResultFiveOfAKind{"Hand_Five_Of_A_Kind", T::Accumulator},
    C::ResultWildRoyalFlush{"Hand_Wild_Royal_Flush", T::Accumulator},
    C::ResultRoyalFlush{"Hand_Royal_Flush", T::Accumulator};

using S = GameEventSlotProperties;
// Consecutive names are streaks that a zero report ends, while their plain counterparts go on
// summing. Winning spins reported as 1, 1, 0, 1 leave the streak at 1 and the total at 3.
N S::Spins{"Spins", T::Accumulator}, S::AutoSpins{"Auto_Spins", T::Accumulator},
    S::ConsecutiveWinningSpins{"Consecutive_Winning_Spins", T::Consecutive},
    S::WinningSpins{"Winning_Spins", T::Accumulator},
    S::WinningSpinsProfit{"Winning_Spins_Profit", T::Accumulator}, S::FreeSpins{"Free_Spins", T::Accumulator},
    S::ConsecutiveFreeSpins{"Consecutive_Free_Spins", T::Consecutive},
    S::ScatterGame{"Scatter_Games", T::Accumulator}, S::FreeSpinGame{"Free_Spin_Games", T::Accumulator},
    S::ThreeReelItems{"Three_Reel_Items", T::Accumulator},
    S::FourReelItems{"Four_Reel_Items", T::Accumulator}, S::FiveReelItems{"Five_Reel_Items", T::Accumulator},
    S::JackpotsSeen{"Jackpots_Seen", T::Accumulator}, S::BestSymbolsSeen{"Best_Symbols_Seen", T::Accumulator},
    S::WildsSeen{"Wilds_Seen", T::Accumulator}, S::DoubleWildsSeen{"Double_Wilds_Seen", T::Accumulator},
    S::ScattersSeen{"Scatters_Seen", T::Accumulator}, S::EEE{"EEE", T::Accumulator},
    S::EEEE{"EEEE", T::Accumulator}, S::JJJ{"JJJ", T::Accumulator}, S::JJJJ{"JJJJ", T::Accumulator},
    S::AAAAA{"AAAAA", T::Accumulator}, S::BBBBB{"BBBBB", T::Accumulator}, S::CCCCC{"CCCCC", T::Accumulator},
    S::DDDDD{"DDDDD", T::Accumulator}, S::EEEEE{"EEEEE", T::Accumulator}, S::FFFFF{"FFFFF", T::Accumulator},
    S::GGGGG{"GGGGG", T::Accumulator}, S::JJJJJ{"JJJJJ", T::Accumulator};

using B = GameEventBingoProperties;
// The wager per card is the one entry here that is replaced by each report, because stakes of
// successive games would make no meaningful sum.
N B::Bingos{"Bingos", T::Accumulator}, B::ConsecutiveBingos{"Consecutive_Bingos", T::Consecutive},
    B::CurrentTokensWageredPerCard{"Current_Tokens_Wagered_Per_Card", T::MostRecent},
    B::MegaBingos{"Mega_Bingos", T::Accumulator}, B::NumbersDaubed{"Numbers_Daubed", T::Accumulator},
    B::GamesPlayed{"Games_Played", T::Accumulator}, B::CardsPlayed{"Cards_Played", T::Accumulator},
    B::BonusBalls{"Bonus_Balls", T::Accumulator},
    B::BingoExtraPatternsBoost{"Bingo_ExtraPatterns_Boost", T::Accumulator},
    B::BingoBonusPatternsBoost{"Bingo_BonusPatterns_Boost", T::Accumulator},
    B::BingoOptionalBallsBoost{"Bingo_OptionalBalls_Boost", T::Accumulator},
    B::BingoComboPackBoost{"Bingo_ComboPack_Boost", T::Accumulator},
    B::BingoExtraBallsBoost{"Bingo_ExtraBalls_Boost", T::Accumulator},
    B::BingoRocketBoost{"Bingo_Rocket_Boost", T::Accumulator};

const MetricValue MetricValue::Zero(0, 0);
// Base and current are both 1, so the constant itself counts as unchanged, yet adding it to
// another counter still adds 1.
const MetricValue MetricValue::One(1, 1);

void MetricValue::Add(std::int64_t amount) {
  // The sum is unsigned, so passing the 64-bit limit wraps around to small values without an
  // error.
  Current += static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, "amount"));
}

void MetricValue::Add(float amount) {
  // Each amount is rounded on its own before it is added, so fractions do not build up: adding 0.5
  // twice adds 0, and adding 1.5 twice adds 4.
  Current += Rounded(Validation::CheckNotNegative(amount, "amount"));
}

void MetricValue::Add(const MetricValue* other) {
  // Takes the other counter's full current value, not its change since the last commit: a counter
  // shown as "15 (+5)" adds 15. Passing the same running total twice therefore counts it twice.
  Current += Validation::CheckNotNull(other, "other")->Current;
}

void MetricValue::Set(std::int64_t amount) {
  // The base is left alone, so the change is still measured from the last commit. Setting 12 over
  // a base of 10 gives a delta of 2.
  Current = static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, "amount"));
}

void MetricValue::Set(float amount) {
  Current = Rounded(Validation::CheckNotNegative(amount, "amount"));
}

std::string MetricValue::ToString() const {
  // The delta is printed as an unsigned number, so a current value below the base shows as a very
  // large increase.
  return std::to_string(Current) + " (+" + std::to_string(Delta()) + ")";
}

BaseGameEventProperty::BaseGameEventProperty(GameEventType gameEventType, const MetricValue* metricValue)
    : value(Validation::CheckNotNull(metricValue, "metricValue")->Copy()), eventType(gameEventType) {}

void ConsecutiveGameEventProperty::UpdateProperty(const MetricValue* incoming) {
  // A zero ends the streak and any other value extends it: 2, 3, 0, 4 gives 2, 5, 0, 4. A null
  // fails this test on purpose of order, reaching Add, which refuses it.
  if (incoming != nullptr && incoming->Current == 0) {
    value.Current = 0;
  } else {
    value.Add(incoming);
  }
}

void HighestGameEventProperty::UpdateProperty(const MetricValue* incoming) {
  // The starting value takes part in the comparison: from 5, the updates 3 and 8 leave 5 and then
  // 8.
  if (incoming != nullptr && incoming->Current > value.Current) value.Current = incoming->Current;
}

void LowestGameEventProperty::UpdateProperty(const MetricValue* incoming) {
  // Values are unsigned, so a property that starts at 0 can go no lower and stays there. It needs
  // a starting value at least as high as the first real one.
  if (incoming != nullptr && incoming->Current < value.Current) value.Current = incoming->Current;
}

void MostRecentGameEventProperty::UpdateProperty(const MetricValue* incoming) {
  // Replaces instead of adding, so 5 followed by 3 leaves 3. Only the incoming current value is
  // taken; its base is ignored and this property's own base is kept.
  value.Current = Validation::CheckNotNull(incoming, "other")->Current;
}

}  // namespace Games::Shared::Metrics
