// The names under which card, slot and bingo games report their numbers, how successive values of each
// combine, and a counter with a committed base.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/enum.h"
#include "core/ordered_map.h"

namespace Games::Shared::Metrics {

// The kind decides what a second value does to the first: add to it, add unless zero resets it,
// keep the larger, keep the smaller, or replace it.
CORE_ENUM(GameEventType, Accumulator, Consecutive, Highest, Lowest, MostRecent);

// The names that reports send, each with the way its successive values combine.
namespace GameEventConstants {

// Ties a report name to its combining kind, so both are settled in one place where the name is
// defined.
struct GameEventConstantName {
  // The string is taken by value and moved, so a temporary is not copied again.
  GameEventConstantName(std::string name, GameEventType gameEventType)
      : Name(std::move(name)), EventType(gameEventType) {}

  std::string Name;
  GameEventType EventType;
};

using N = const GameEventConstantName;

// Every name in this group accumulates, so reporting 1 for each occurrence yields a count.
struct GameEventNames {
  static N Deal, Spin, RoundOver, BonusRound, EnterGame, ExitedGame, GameStarted, GameFinished, GameAction,
      TokenBalanceChanged;
};

// Amounts kept both as totals and as latest values, along with visits, time and purchases.
struct GameEventGenericProperties {
  static N TokensWagered, CurrentTokensWagered, TokensWon, CurrentTokensWon, TokensWageredFree, TokensWonFree,
      ConsecutiveTokensWon, CurrentGameTokensWagered, GameTokensWagered, CurrentGameTokensWon, GameTokensWon,
      MinigameTokensWagered, CurrentMinigameTokensWagered, MinigameTokensWon, CurrentMinigameTokensWon,
      BigWins, HugeWins, TokensWonBig, TokensWonBigAndFree, TokensWonHuge, TokensWonHugeAndFree,
      CurrentMultiplier, Visited, Leave, Played, GameTime, CurrentGameTime, Purchase, PurchaseBoost,
      PurchaseTokens, PurchaseCanceled, CurrentTokenBalance;
};

// Covers hands, doubling rounds and one counter for each kind of winning hand.
struct GameEventCardProperties {
  static N HandsPlayed, HandsWon, WinningHands, ConsecutiveWinningHands, WinningHandsProfit,
      CurrentHandResult, TimesDoubled, SuccessfulDoubles, UnsuccessfulDoubles, PushDoubles, LosingDoubles,
      MaxDoubles, CurrentDoubleMyCard, CurrentDoubleMyRank, CurrentDoubleYourCard, CurrentDoubleYourRank,
      CurrentDoubleResult, ConsecutiveDoubles, ResultJacksOrBetter, ResultTwoPair, ResultThreeOfAKind,
      ResultFourOfAKind, ResultFlush, ResultStraight, ResultFullHouse, ResultStraightFlush, ResultFiveOfAKind,
      ResultWildRoyalFlush, ResultRoyalFlush;
};

// The repeated-letter members are separate counters, each sent under exactly its own letters.
struct GameEventSlotProperties {
  static N Spins, AutoSpins, ConsecutiveWinningSpins, WinningSpins, WinningSpinsProfit, FreeSpins,
      ConsecutiveFreeSpins, ScatterGame, FreeSpinGame, ThreeReelItems, FourReelItems, FiveReelItems,
      JackpotsSeen, BestSymbolsSeen, WildsSeen, DoubleWildsSeen, ScattersSeen, EEE, EEEE, JJJ, JJJJ, AAAAA,
      BBBBB, CCCCC, DDDDD, EEEEE, FFFFF, GGGGG, JJJJJ;
};

// Adds the bingo counters, with a separate total for each boost.
struct GameEventBingoProperties {
  static N Bingos, ConsecutiveBingos, CurrentTokensWageredPerCard, MegaBingos, NumbersDaubed, GamesPlayed,
      CardsPlayed, BonusBalls, BingoExtraPatternsBoost, BingoBonusPatternsBoost, BingoOptionalBallsBoost,
      BingoComboPackBoost, BingoExtraBallsBoost, BingoRocketBoost;
};

}  // namespace GameEventConstants

using namespace GameEventConstants;

// A running value and the value at the last commit. Sums are exact 64-bit integers.
class MetricValue {
 public:
  static const MetricValue Zero;
  // Shared constants: take a copy before changing one.
  static const MetricValue One;

  MetricValue() = default;
  // Starts as already committed: a counter built from 10 has a delta of 0, not 10.
  explicit MetricValue(std::uint64_t value) : Base(value), Current(value) {}
  // The current value comes first here, although Base is the first member.
  MetricValue(std::uint64_t currentValue, std::uint64_t baseValue) : Base(baseValue), Current(currentValue) {}
  virtual ~MetricValue() = default;

  // Wraps around when the current value is below the base.
  std::uint64_t Delta() const { return Current - Base; }
  // Compares the two values only, so a change that is later undone reads as no change.
  bool Changed() const { return Base != Current; }
  // Read the delta before calling this, because afterwards it is 0.
  void Commit() { Base = Current; }
  void Increment() { ++Current; }

  // Negative amounts are refused; a fraction rounds half to even.
  void Add(std::int32_t amount) { Add(std::int64_t{amount}); }
  void Add(std::int64_t amount);
  void Add(float amount);
  void Add(const MetricValue* other);
  // Without this overload a plain int would be ambiguous between the 64-bit and float versions.
  void Set(std::int32_t amount) { Set(std::int64_t{amount}); }
  void Set(std::int64_t amount);
  void Set(float amount);

  // Returned by value, so a derived class's extra state would be cut off.
  virtual MetricValue Copy() const { return *this; }
  // Clears the base too, leaving a delta of 0; setting the value to 0 would keep the old base.
  virtual void Clear() { Current = Base = 0; }
  virtual bool Equals(std::uint64_t other) const { return Current == other; }
  // "15 (+5)".
  std::string ToString() const;

  // Comparisons look at the current value and ignore the base, so counters with different commit
  // points can equal the same number.
  friend bool operator==(const MetricValue& value, std::uint64_t number) { return value.Current == number; }
  friend auto operator<=>(const MetricValue& value, std::uint64_t number) { return value.Current <=> number; }
  // Explicit, so a counter does not turn into a bare number and lose its base unnoticed.
  explicit operator std::uint64_t() const { return Current; }

  std::uint64_t Base = 0;
  std::uint64_t Current = 0;
};

// What a property and an event of a report offer.
namespace Interfaces {

// Lets code hold properties of different kinds together and update them without knowing how each
// one combines its values.
class IGameEventProperty {
 public:
  virtual ~IGameEventProperty() = default;

  // The implementation here returns a reference to its own member, so it must not outlive the
  // property.
  virtual const MetricValue& Value() const = 0;
  virtual GameEventType EventType() const = 0;
  // An absent value is refused by the summing kinds and ignored by the highest and lowest ones.
  virtual void UpdateProperty(const MetricValue* value) = 0;
  // Gives the caller an independent property of the same kind, base included.
  virtual std::unique_ptr<IGameEventProperty> Copy() const = 0;
  // Zero values are skipped by the summing and highest kinds, the lowest kind says yes even at
  // zero, and the most recent kind says no.
  virtual bool ShouldPersist() const = 0;
  virtual void Clear() = 0;
};

// A named event with its properties. Nothing reports through one yet.
class IGameEvent {
 public:
  virtual ~IGameEvent() = default;

  virtual const std::string& MetricPath() const = 0;
  virtual const std::string& EventName() const = 0;
  // The map holds unique pointers, so it owns the properties and callers only borrow them.
  virtual const Core::OrderedMap<std::string, std::unique_ptr<IGameEventProperty>>& Properties() const = 0;
};

}  // namespace Interfaces

using namespace Interfaces;

// Supplies the storage and the summing behaviour; a kind that combines differently overrides the
// update.
class BaseGameEventProperty : public IGameEventProperty {
 public:
  BaseGameEventProperty(GameEventType gameEventType, const MetricValue* metricValue);

  const MetricValue& Value() const override { return value; }
  GameEventType EventType() const override { return eventType; }
  void UpdateProperty(const MetricValue* incoming) override { value.Add(incoming); }
  bool ShouldPersist() const override { return value.Current != 0; }
  void Clear() override { value.Clear(); }

 protected:
  // Protected so that the derived update rules can write the current value directly and leave the
  // base alone.
  MetricValue value;

 private:
  GameEventType eventType;
};

// Self is the concrete class, which lets one Copy build the right type for every kind. It must
// therefore be constructible from a pointer to a counter.
template <class Self, GameEventType Kind>
class GameEventPropertyOf : public BaseGameEventProperty {
 public:
  explicit GameEventPropertyOf(const MetricValue* metricValue) : BaseGameEventProperty(Kind, metricValue) {}
  std::unique_ptr<IGameEventProperty> Copy() const override { return std::make_unique<Self>(&value); }
};

class AccumulativeGameEventProperty final
    : public GameEventPropertyOf<AccumulativeGameEventProperty, GameEventType::Accumulator> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  // The temporary lives until the delegated constructor has finished copying it. Both halves start
  // at the initial value, so it is not counted as a new change.
  explicit AccumulativeGameEventProperty(std::uint64_t initialValue)
      : AccumulativeGameEventProperty(MetricValue(initialValue), 0) {}

 private:
  // The unused int keeps this helper apart from the public single-argument constructors.
  AccumulativeGameEventProperty(const MetricValue& initial, int) : GameEventPropertyOf(&initial) {}
};

class ConsecutiveGameEventProperty final
    : public GameEventPropertyOf<ConsecutiveGameEventProperty, GameEventType::Consecutive> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* incoming) override;
};

// Keeps the larger of the two.
class HighestGameEventProperty final
    : public GameEventPropertyOf<HighestGameEventProperty, GameEventType::Highest> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* incoming) override;
};

// Keeps the smaller of the two values.
class LowestGameEventProperty final
    : public GameEventPropertyOf<LowestGameEventProperty, GameEventType::Lowest> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* incoming) override;
  // Zero is a legitimate minimum, so it must not be dropped the way the base class drops it.
  bool ShouldPersist() const override { return true; }
};

class MostRecentGameEventProperty final
    : public GameEventPropertyOf<MostRecentGameEventProperty, GameEventType::MostRecent> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* incoming) override;
  // The latest value is replaced by the next report, so it is left out even when it is not zero.
  bool ShouldPersist() const override { return false; }
};

}  // namespace Games::Shared::Metrics
