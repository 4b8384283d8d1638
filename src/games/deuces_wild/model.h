// The deuces wild game model: the bet ladder, the wager and the win through the app's balance, and the
// double-or-nothing game. Every token that moves goes through the balance service with the source
// "deucesWild".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/object.h"
#include "core/signal_bus.h"
#include "games/deuces_wild/cards.h"
#include "games/shared/poker/double_game.h"
#include "host/game_analytics.h"
#include "host/network_services.h"

namespace Games::DeucesWild {

// A double's result texts, as a pair.
struct DwPokerDGVO {
  DwPokerDGVO(std::string winningMsg, std::string gameMsg)
      : WinningMsg(std::move(winningMsg)), GameMsg(std::move(gameMsg)) {}

  const std::string WinningMsg;
  const std::string GameMsg;
};

// Ranks and names of the double's cards; it deals no deuces.
struct DWDoubleTraits {
  using Card = DWCard;
  using Deck = DWDeck;
  static std::int32_t RankOf(const DWCard& card) { return card.mRank; }
  static std::string NameOf(const DWCard& card);
  static bool Dealable(const DWCard& card) { return card.mRank >= 0; }
  static bool Same(const DWCard& one, const DWCard& other) { return one.Equals(other); }
  static constexpr const char* kLoseEnding = ".";
};

class DWDoubleGame final : public Shared::Poker::PokerDoubleGame<DWDoubleTraits> {
 public:
  using PokerDoubleGame::PokerDoubleGame;
};

class DWPoker final : public Core::Object {
 public:
  DWPoker(Qor::Services::NetworkServices::IBalanceModel& balanceModel, Core::SignalBus& messageBus,
          Qor::Modules::Games::IGameAnalyticsService& gameAnalytics,
          Qor::Services::NetworkServices::IBalanceService& balanceService);

  DWDeck& getDeck() { return deck; }
  DWHand& getHand() { return hand; }
  std::int32_t getHandsCount() const { return handsCount; }
  std::int32_t getWinsCount() const { return winsCount; }
  std::int64_t GetBalance() const { return _balanceModel.Balance(); }
  std::int64_t GetBet() const { return DW::BETS[static_cast<std::size_t>(betIdx)]; }
  bool IncreaseBet();
  bool DecreaseBet();
  void ReduceBetToBalance();
  // Nothing when the bet cannot be wagered.
  const DWCards* FirstDeal();
  const DWCards& SecondDeal();
  // The win of the evaluated hand, multiplier times bet, which the machine credits.
  std::int64_t CheckWinning();
  DWDoubleGame& LaunchDouble(std::int64_t risk);
  void NoThanks();
  void continueDouble();
  void FinishDouble();
  void awardDoubleWin();
  std::int64_t GetBonus() const { return 0; }
  Core::SignalBus& MessageBus() const { return _messageBus; }

  // "h_King".
  static std::string CardText(const DWCardRef& card);

  // Set by the model when it has credited or will credit a win, so that the machine skips one balance
  // notification while it counts the win up.
  static bool ignoreNextBalanceUpdate();
  static void SetIgnoreNextBalanceUpdate(bool flag = true);

  std::string _source = "deucesWild";

 private:
  void Adjust(std::int64_t amount);

  Qor::Services::NetworkServices::IBalanceModel& _balanceModel;
  Core::SignalBus& _messageBus;
  Qor::Modules::Games::IGameAnalyticsService& _gameAnalytics;
  Qor::Services::NetworkServices::IBalanceService& _balanceService;
  DWDeck deck;
  DWHand hand{deck};
  std::int32_t handsCount = 0;
  std::int32_t winsCount = 0;
  std::int32_t betIdx = 0;
  std::unique_ptr<DWDoubleGame> doubleGame;
};

}  // namespace Games::DeucesWild
