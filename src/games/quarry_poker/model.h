// The bonus-token poker game model: the bet ladder, the wager and the win through the app's balance, the
// bonus tokens that ride on single cards of the deck, and the double-or-nothing game. Every token that moves
// goes through the balance service with the source "quarryPoker".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/object.h"
#include "core/signal_bus.h"
#include "games/quarry_poker/cards.h"
#include "games/quarry_poker/game_events.h"
#include "host/game_analytics.h"
#include "host/network_services.h"

namespace Games::QuarryPoker {

// A double's result texts, as a pair.
struct QvpDGVO {
  QvpDGVO(std::string winningMsg, std::string gameMsg)
      : WinningMsg(std::move(winningMsg)), GameMsg(std::move(gameMsg)) {}

  const std::string WinningMsg;
  const std::string GameMsg;
};

// Ranks and names of the double's cards.
struct QvpDoubleTraits {
  using Card = Shared::Cards::Card;
  using Deck = Shared::Cards::Deck;
  static std::int32_t RankOf(const Card& card) { return static_cast<std::int32_t>(card.Rank); }
  static std::string NameOf(const Card& card);
  static bool Dealable(const Card&) { return true; }
  static bool Same(const Card& one, const Card& other) { return one.Equals(&other); }
  static constexpr const char* kLoseEnding = "";
};

// Each pick is reported as it is settled.
class QvpDoubleGame final : public Shared::Poker::PokerDoubleGame<QvpDoubleTraits> {
 public:
  // `events` hears each pick; none in a game that reports nothing.
  explicit QvpDoubleGame(Deck& deck, QvpGameEvents* events = nullptr)
      : PokerDoubleGame(deck), _events(events) {}

  using PokerDoubleGame::CheckWinning;
  DoubleResult CheckWinning(std::int32_t cardIdx) override;

 private:
  QvpGameEvents* _events = nullptr;
};

class QvpPoker final : public Core::Object {
 public:
  static constexpr std::int32_t bonusLimit = 10;

  QvpPoker(Qor::Services::NetworkServices::IBalanceModel& balanceModel, Core::SignalBus& messageBus,
           Qor::Modules::Games::IGameAnalyticsService& gameAnalytics,
           Qor::Services::NetworkServices::IBalanceService& balanceService, Core::Container& instantiator);

  Deck& getDeck() { return deck; }
  PokerHand& getHand() { return hand; }
  std::int32_t getHandsCount() const { return handsCount; }
  std::int32_t getWinsCount() const { return winsCount; }
  std::int64_t GetBalance() const { return _balanceModel.Balance(); }
  std::int64_t GetBet() const { return Qvp::BETS[static_cast<std::size_t>(betIdx)]; }
  std::int32_t GetBetIndex() const { return betIdx; }
  void SetBetIndex(std::int32_t index);
  // The largest step of the ladder that a hundredth of the balance covers; the lowest when none does.
  static std::int32_t StartingBetIndex(std::int64_t balance);
  bool IncreaseBet();
  bool DecreaseBet();
  void ReduceBetToBalance();
  // The tokens of the previous final hand are used up by the next deal.
  void RemoveBonusFirstDeal();
  // Nothing when the bet cannot be wagered.
  const QvpCards* FirstDeal();
  // Tokens on the cards that are not held are lost with them.
  void RemoveBonusSecondDeal();
  const QvpCards& SecondDeal();
  // The win of the evaluated hand, multiplier times bet and the tokens on its cards, which the machine
  // credits; places new tokens by the bonus rules.
  std::int64_t CheckWinning();
  // Places the tokens that the hand earns: a full house, a third win in a row, every tenth hand.
  bool CheckBonus(PokerHandResult result);
  bool BonusAdded() const { return bonusAdded; }
  std::int32_t BonusWon() const { return bonusWon; }
  std::int32_t BonusCount() const { return bonusCount; }
  float BonusPool() const { return bonusPool; }
  std::int32_t WinsInARow() const { return winsInARow; }
  QvpDoubleGame& LaunchDouble(std::int64_t risk);
  void NoThanks();
  void continueDouble();
  void FinishDouble();
  // The tokens on the final hand's five cards.
  std::int32_t GetBonus() const;
  Core::SignalBus& MessageBus() const { return _messageBus; }

  // "King of Hearts".
  static std::string CardText(const CardRef& card);

  std::string _source = "quarryPoker";

 private:
  void Adjust(std::int64_t amount);
  void PlaceBonus(std::int32_t amount);
  void ClearBonus(const CardRef& card);

  Qor::Services::NetworkServices::IBalanceModel& _balanceModel;
  Core::SignalBus& _messageBus;
  Qor::Modules::Games::IGameAnalyticsService& _gameAnalytics;
  Qor::Services::NetworkServices::IBalanceService& _balanceService;
  Core::Own<QvpGameEvents> _events;
  Deck deck;
  PokerHand hand{deck, 5};
  std::int32_t handsCount = 0;
  std::int32_t winsCount = 0;
  std::int32_t betIdx = 0;
  std::unique_ptr<QvpDoubleGame> doubleGame;
  bool bonusAdded = false;
  std::int32_t bonusWon = 0;
  float bonusPool = 0;
  std::int32_t winsInARow = 0;
  std::int32_t bonusCount = 0;
  std::int64_t lastWin = 0;
};

}  // namespace Games::QuarryPoker
