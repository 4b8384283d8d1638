/*
 * Runs a round of the bonus-token poker game against the player's balance. FirstDeal takes the
 * stake and deals, SecondDeal draws and evaluates, and CheckWinning settles the result, so they
 * have to be called in that order. The win is returned rather than credited here, while the stakes
 * and payouts of the double are moved by this class itself. bonusCount follows the tokens lying on
 * cards: PlaceBonus raises it, ClearBonus lowers it, and CheckBonus tests it against the limit.
 */
#include "games/quarry_poker/model.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "games/quarry_poker/common.h"

namespace Games::QuarryPoker {
namespace {

using Qor::Services::NetworkServices::BalanceType;

}  // namespace

std::string QvpDoubleTraits::NameOf(const Card& card) {
  return Qvp::CardNames[static_cast<std::size_t>(card.Rank)];
}

QvpDoubleGame::DoubleResult QvpDoubleGame::CheckWinning(std::int32_t cardIdx) {
  const DoubleResult result = PokerDoubleGame::CheckWinning(cardIdx);
  if (_events != nullptr) {
    _events->SendBonusEvent(result, riskAmount, winningNum, lastTestedHand->CardIndex(), lastTestedHand->Rank,
                            shownCard->CardIndex(), shownCard->Rank);
  }
  return result;
}

QvpPoker::QvpPoker(Qor::Services::NetworkServices::IBalanceModel& balanceModel, Core::SignalBus& messageBus,
                   Qor::Modules::Games::IGameAnalyticsService& gameAnalytics,
                   Qor::Services::NetworkServices::IBalanceService& balanceService,
                   Core::Container& instantiator)
    : _balanceModel(balanceModel),
      _messageBus(messageBus),
      _gameAnalytics(gameAnalytics),
      _balanceService(balanceService),
      _events(Core::Make<QvpGameEvents>(instantiator)) {
  betIdx = StartingBetIndex(balanceModel.Balance());
}

std::int32_t QvpPoker::StartingBetIndex(std::int64_t balance) {
  const std::int64_t share = balance / 100;
  std::int32_t index = 0;
  // There is no early exit, so the last step that fits wins, which is the largest on a rising
  // ladder. A balance of 5,099 gives a share of 50; one under 100 gives 0, and a ladder of
  // positive bets then stays at index 0.
  for (std::size_t i = 0; i < Qvp::BETS.size(); ++i) {
    if (Qvp::BETS[i] <= share) index = static_cast<std::int32_t>(i);
  }
  return index;
}

void QvpPoker::SetBetIndex(std::int32_t index) {
  betIdx = std::clamp(index, 0, static_cast<std::int32_t>(Qvp::BETS.size()) - 1);
}

std::string QvpPoker::CardText(const CardRef& card) {
  if (!card) return {};
  return Shared::Cards::CardUtils::GetCardDescription(card.get());
}

void QvpPoker::Adjust(std::int64_t amount) {
  _balanceService.UpdateBalanceAsync(amount, _source, {}, BalanceType::token);
}

bool QvpPoker::IncreaseBet() {
  if (betIdx >= static_cast<std::int32_t>(Qvp::BETS.size()) - 1) return false;
  const std::int64_t previous = GetBet();
  ++betIdx;
  _events->SendBetChangedEvent(GetBet(), previous);
  return true;
}

bool QvpPoker::DecreaseBet() {
  if (betIdx <= 0) return false;
  const std::int64_t previous = GetBet();
  --betIdx;
  _events->SendBetChangedEvent(GetBet(), previous);
  return true;
}

void QvpPoker::ReduceBetToBalance() {
  // DecreaseBet returns false on the lowest step, which ends the loop even if that bet is still
  // too high; FirstDeal then refuses it.
  while (GetBalance() < GetBet() && DecreaseBet()) {
  }
}

void QvpPoker::ClearBonus(const CardRef& card) {
  if (!card || card->Bonus <= 0) return;
  card->Bonus = 0;
  --bonusCount;
}

void QvpPoker::RemoveBonusFirstDeal() {
  for (const CardRef& card : hand.GetCards()) ClearBonus(card);
}

void QvpPoker::RemoveBonusSecondDeal() {
  for (const CardRef& card : hand.GetCards()) {
    if (card && !card->Hold) ClearBonus(card);
  }
}

const QvpCards* QvpPoker::FirstDeal() {
  if (!_balanceModel.CanWager(GetBet(), BalanceType::token)) {
    _gameAnalytics.FireOutOfTokens(GetBet(), -1);
    return nullptr;
  }
  ++handsCount;
  // The stake leaves the balance before the cards are dealt, and a hundredth of it feeds the pool:
  // a bet of 250 adds 2.5.
  Adjust(-GetBet());
  bonusPool += static_cast<float>(GetBet()) / 100.0f;
  hand.GetFirstHand();
  _events->SendDealEvent(GetBet());
  return &hand.GetCards();
}

const QvpCards& QvpPoker::SecondDeal() {
  hand.GetSecondHand();
  hand.EvaluateHand();
  return hand.GetCards();
}

std::int32_t QvpPoker::GetBonus() const {
  std::int64_t sum = 0;
  for (const CardRef& card : hand.GetCards()) {
    if (card) sum += card->Bonus;
  }
  return Core::Saturate<std::int32_t>(sum);
}

void QvpPoker::PlaceBonus(std::int32_t amount) {
  deck.AddBonus(amount, hand.GetCards());
  ++bonusCount;
}

bool QvpPoker::CheckBonus(PokerHandResult result) {
  bool placed = false;
  const std::int64_t bet = GetBet();
  if (result != PokerHandResult::None) {
    ++winsInARow;
    if (result == PokerHandResult::FullHouse && bonusCount < bonusLimit) {
      PlaceBonus(Core::Saturate<std::int32_t>(bet));
      placed = true;
    }
    // Each rule tests the limit again, as one hand can place several tokens. With a bet of 50, a
    // full house that is the third win in a row places 50 and then 5.
    if (winsInARow == 3 && bonusCount < bonusLimit) {
      PlaceBonus(Core::Saturate<std::int32_t>(bet / 10));
      winsInARow = 0;
      placed = true;
    }
  } else {
    winsInARow = 0;
  }
  if (handsCount % 10 == 0 && bonusCount < bonusLimit && bonusPool >= 5) {
    // Whole fives leave the pool and the rest stays for later: 12.5 places 10 and keeps 2.5.
    const auto value = static_cast<std::int32_t>(std::floor(bonusPool / 5) * 5);
    bonusPool -= static_cast<float>(value);
    PlaceBonus(value);
    placed = true;
  }
  return placed;
}

// Call it once for each evaluated hand, as it advances the win streak and the win count. With a
// modifier of 3, a bet of 100 and 20 in tokens, the win is 320.
std::int64_t QvpPoker::CheckWinning() {
  const PokerHandResult result = hand.GetHandResult();
  bonusAdded = CheckBonus(result);
  std::int64_t win = 0;
  bonusWon = 0;
  if (result != PokerHandResult::None) {
    ++winsCount;
    bonusWon = GetBonus();
    win = Core::SaturatingAdd(
        Core::SaturatingMultiply(std::int64_t{Qvp::GetPokerResultModifier(result)}, GetBet()),
        std::int64_t{bonusWon});
  }
  lastWin = win;
  _events->SendRoundOverEvent(GetBet(), win, result);
  return win;
}

QvpDoubleGame& QvpPoker::LaunchDouble(std::int64_t risk) {
  // Made on the first double and then reused. The deck and the event sender it is given are
  // declared before doubleGame in the class, so they outlive it.
  if (!doubleGame) doubleGame = std::make_unique<QvpDoubleGame>(deck, _events.Get());
  Adjust(-risk);
  doubleGame->reset(risk);
  return *doubleGame;
}

// The hand was counted and its tokens placed when it was paid; a decline only reports.
void QvpPoker::NoThanks() {
  _events->SendDoubleNoThanksEvent(GetBet(), lastWin, hand.GetHandResult());
}

void QvpPoker::continueDouble() {
  if (!doubleGame) return;
  // Takes out the same amount that FinishDouble would pay in, so winnings that ride on are staked
  // again.
  Adjust(-doubleGame->getWinningNum());
}

void QvpPoker::FinishDouble() {
  if (!doubleGame) return;
  Adjust(doubleGame->getWinningNum());
}

}  // namespace Games::QuarryPoker
