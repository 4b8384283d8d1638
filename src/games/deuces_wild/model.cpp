/*
 * Keeps the bets and tokens of the machine: it picks a starting bet from the balance, takes
 * wagers, prices the evaluated hand and settles doubles. A round runs through FirstDeal,
 * SecondDeal and CheckWinning, then a double or NoThanks. The hand and the double game are given
 * the same deck, and each change that the model makes to the balance passes through Adjust.
 */
#include "games/deuces_wild/model.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "games/deuces_wild/common.h"

namespace Games::DeucesWild {
namespace {

using Qor::Services::NetworkServices::BalanceType;

// Held by the current runtime and not by a DWPoker, so the static accessors reach it without a
// model.
struct Flags {
  bool ignoreNextBalanceUpdate = false;
};

}  // namespace

// Rank -1 cannot index the names, so a wild takes the name at index 2.
std::string DWDoubleTraits::NameOf(const DWCard& card) {
  return card.mRank == -1 ? DW::CardNames[2] : DW::CardNames[static_cast<std::size_t>(card.mRank)];
}

DWPoker::DWPoker(Qor::Services::NetworkServices::IBalanceModel& balanceModel, Core::SignalBus& messageBus,
                 Qor::Modules::Games::IGameAnalyticsService& gameAnalytics,
                 Qor::Services::NetworkServices::IBalanceService& balanceService)
    : _balanceModel(balanceModel),
      _messageBus(messageBus),
      _gameAnalytics(gameAnalytics),
      _balanceService(balanceService) {
  // The step nearest to a hundredth of the balance; an exact middle goes up.
  const float share = static_cast<float>(balanceModel.Balance()) / 100;
  const std::int32_t last = static_cast<std::int32_t>(DW::BETS.size()) - 1;
  betIdx = last;
  for (std::int32_t i = 0; i < last; ++i) {
    const auto step = static_cast<float>(DW::BETS[static_cast<std::size_t>(i)]);
    if (share >= step) continue;
    betIdx = i;
    // The lower neighbour wins only when it is strictly nearer. Were the two steps 10 and 20, a
    // share of 14 would take 10 (6 against 4) and 15 would take 20 (5 against 5). Below the first
    // step, index 0 stands.
    if (i > 0 && step - share > share - static_cast<float>(DW::BETS[static_cast<std::size_t>(i - 1)]))
      betIdx = i - 1;
    break;
  }
}

bool DWPoker::ignoreNextBalanceUpdate() {
  return Core::Runtime::Current().Local<Flags>().ignoreNextBalanceUpdate;
}

void DWPoker::SetIgnoreNextBalanceUpdate(bool flag) {
  Core::Runtime::Current().Local<Flags>().ignoreNextBalanceUpdate = flag;
}

std::string DWPoker::CardText(const DWCardRef& card) {
  if (!card) return {};
  return std::string(1, card->mSuit) + "_" + DWDoubleTraits::NameOf(*card);
}

void DWPoker::Adjust(std::int64_t amount) {
  _balanceService.UpdateBalanceAsync(amount, _source, {}, BalanceType::token);
}

bool DWPoker::IncreaseBet() {
  if (betIdx >= static_cast<std::int32_t>(DW::BETS.size()) - 1) return false;
  const std::int64_t previous = GetBet();
  ++betIdx;
  _gameAnalytics.FirePokerBetChange(GetBet(), previous, Core::Value::Map());
  return true;
}

bool DWPoker::DecreaseBet() {
  if (betIdx <= 0) return false;
  const std::int64_t previous = GetBet();
  --betIdx;
  _gameAnalytics.FirePokerBetChange(GetBet(), previous, Core::Value::Map());
  return true;
}

void DWPoker::ReduceBetToBalance() {
  // Stops at the lowest step even if the balance is still under it, because DecreaseBet then
  // returns false.
  while (GetBalance() < GetBet() && DecreaseBet()) {
  }
}

const DWCards* DWPoker::FirstDeal() {
  // Tested before anything is counted or taken, so a refused deal leaves the hand and the balance
  // as they were.
  if (!_balanceModel.CanWager(GetBet(), BalanceType::token)) {
    SetIgnoreNextBalanceUpdate(false);
    _gameAnalytics.FireOutOfTokens(GetBet(), -1);
    return nullptr;
  }
  _gameAnalytics.FirePokerRoundStarted(GetBet(), Core::Value::Map());
  ++handsCount;
  Adjust(-GetBet());
  hand.GetFirstHand();
  return &hand.GetCards();
}

const DWCards& DWPoker::SecondDeal() {
  hand.GetSecondHand();
  // CheckWinning only reads the stored result, so the drawn hand has to be evaluated first.
  hand.EvaluateHand();
  return hand.GetCards();
}

std::int64_t DWPoker::CheckWinning() {
  const std::int64_t multiplier = hand.WinningNum();
  // Uses the bet as it stands now, so the bet must not change after the deal: a flush at a bet of
  // 100 gives 3 times 100, or 300.
  const std::int64_t win = Core::SaturatingMultiply(multiplier, GetBet());
  _gameAnalytics.FirePokerRoundFinished(GetBet(), win, hand.WinningMsg(), Core::Value::Map());
  if (multiplier < 1) return 0;
  ++winsCount;
  SetIgnoreNextBalanceUpdate();
  return win;
}

DWDoubleGame& DWPoker::LaunchDouble(std::int64_t risk) {
  if (!doubleGame) doubleGame = std::make_unique<DWDoubleGame>(deck);
  Adjust(-risk);
  doubleGame->reset(risk);
  return *doubleGame;
}

void DWPoker::NoThanks() {
  _gameAnalytics.FirePokerDoubleNoThanks(GetBet(), Core::SaturatingMultiply(hand.WinningNum(), GetBet()),
                                         hand.WinningMsg(), Core::Value::Map());
}

void DWPoker::continueDouble() {
  if (!doubleGame) return;
  _gameAnalytics.FirePokerDoubled(GetBet(), doubleGame->getWinningNum(), CardText(doubleGame->ShownCard()),
                                  CardText(doubleGame->LastTestedHand()), Core::Value::Map());
  // Stakes the whole of the last win again, which FinishDouble credited before.
  Adjust(-doubleGame->getWinningNum());
}

void DWPoker::FinishDouble() {
  if (!doubleGame) return;
  _gameAnalytics.FirePokerDoubled(GetBet(), doubleGame->getWinningNum(), CardText(doubleGame->ShownCard()),
                                  CardText(doubleGame->LastTestedHand()), Core::Value::Map());
  awardDoubleWin();
}

void DWPoker::awardDoubleWin() {
  if (!doubleGame) return;
  // Set ahead of the credit, so that the balance notification it leads to finds the flag.
  SetIgnoreNextBalanceUpdate();
  Adjust(doubleGame->getWinningNum());
}

}  // namespace Games::DeucesWild
