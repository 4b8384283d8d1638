// Turns the facts of a poker round into named numbers and reports each moment to the app's game analytics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/object.h"
#include "core/type_table.h"
#include "core/value.h"
#include "games/shared/cards/cards.h"
#include "games/shared/cards/metrics.h"
#include "games/shared/cards/poker_hand.h"
#include "host/game_analytics.h"

namespace Games::Shared::Cards {

CORE_ENUM(DoubleResultType, Lose, Push, Win);

// The reports that every poker machine sends. Set the inputs that are known, then send; no send clears them.
class PokerGameEventReporting : public Core::Object {
 public:
  void Init(Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService);

  void SendDealEvent();
  void SendRoundOverEvent(std::int64_t winnings, const std::string& hand);
  void SendDoubleNoThanksEvent(std::int64_t winnings, const std::string& hand);
  void SendDoubleGameEvent();
  void SendBetChangeEvent(std::int64_t selectedBet, std::int64_t previousBet);

  void AddProperty(const Metrics::GameEventConstantName& propertyName, std::uint64_t value);
  void HandleTokensWon(std::uint64_t tokensWon);
  void SetProperties();

  // The stats of the last report, a map of unsigned numbers.
  const Core::Value& Properties() const { return properties; }

  std::optional<std::uint64_t> TokensWagered;
  std::optional<std::uint64_t> TokensWon;
  std::optional<PokerHandResult> HandResult;
  std::optional<bool> WinningHand;
  std::optional<bool> WonDoubleGame;
  std::optional<bool> WinOut;
  std::optional<DoubleResultType> DoubleResult;
  std::optional<Cards> MyCard;
  std::optional<CardRank> MyRank;
  std::optional<Cards> YourCard;
  std::optional<CardRank> YourRank;

 protected:
  Qor::Modules::Games::IGameAnalyticsService& Service() const { return *service; }
  std::int64_t Bet() const;
  void Clear() { properties = Core::Value::Map(); }

  Core::Value properties = Core::Value::Map();

 private:
  void AddWagered(bool minigame);
  std::uint64_t Multiplier(std::uint64_t won) const;

  Qor::Modules::Games::IGameAnalyticsService* service = nullptr;
};

// The jacks-or-better machine's reporting, which also tells of running out of tokens and of speed changes.
class PokerGameEventPropertyWrapper final : public PokerGameEventReporting {
 public:
  static void Describe(Core::TypeTable<PokerGameEventPropertyWrapper>& type);

  void SendOutOfTokensEvent(std::int64_t bet);
  void SendSpeedChangeEvent(std::int32_t gameSpeed, std::int32_t change);
};

}  // namespace Games::Shared::Cards
