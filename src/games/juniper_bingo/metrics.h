// Counting what a player does in a game: metrics with a live and a committed value, five ways of folding an
// observation in, the names that the well-known metrics fold by, and the paths and ids that address them. It
// keeps everything in memory and sends nothing.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/enum.h"

namespace Games::JuniperBingo::Metrics {

CORE_ENUM(GameEventType, Accumulator, Consecutive, Highest, Lowest, MostRecent);

class MetricValue {
 public:
  MetricValue() = default;
  explicit MetricValue(std::uint64_t value) : base(value), current(value) {}
  MetricValue(std::uint64_t current, std::uint64_t base) : base(base), current(current) {}

  static MetricValue Zero() { return {}; }
  static MetricValue One() { return MetricValue(1); }

  std::uint64_t Base() const { return base; }
  virtual std::uint64_t Current() const { return current; }
  virtual void SetCurrent(std::uint64_t value) { current = value; }
  virtual ~MetricValue() = default;
  MetricValue(const MetricValue&) = default;
  MetricValue& operator=(const MetricValue&) = default;

  // Wraps below zero, as unsigned numbers do.
  std::uint64_t Delta() const { return Current() - base; }
  bool Changed() const { return base != Current(); }
  void Commit() { base = Current(); }
  void Increment() { SetCurrent(Current() + 1); }
  void Clear() {
    base = 0;
    SetCurrent(0);
  }
  MetricValue Copy() const { return {Current(), base}; }

  // Negative amounts are refused; a float is rounded to the nearest whole number, halves to even.
  void Add(std::int32_t amount);
  void Add(std::int64_t amount);
  void Add(float amount);
  void Add(const MetricValue* other);
  void Set(std::int32_t amount);
  void Set(std::int64_t amount);
  void Set(float amount);

  bool Equals(std::uint64_t value) const { return Current() == value; }
  std::string ToString() const;

 private:
  std::uint64_t base = 0;
  std::uint64_t current = 0;
};

// Comparisons with a number look at the live value; an absent value compares false, and unequal.
bool IsEqual(const MetricValue* value, std::uint64_t number);
bool IsNotEqual(const MetricValue* value, std::uint64_t number);
bool IsBelow(const MetricValue* value, std::uint64_t number);
bool IsAbove(const MetricValue* value, std::uint64_t number);
bool IsAtMost(const MetricValue* value, std::uint64_t number);
bool IsAtLeast(const MetricValue* value, std::uint64_t number);

namespace GameEventConstants {
// Two constants are the same only when they are the same object.
struct GameEventConstantName {
  GameEventConstantName(std::string name, GameEventType type) : Name(std::move(name)), Type(type) {}
  GameEventConstantName(const GameEventConstantName&) = delete;
  GameEventConstantName& operator=(const GameEventConstantName&) = delete;

  std::string Name;
  GameEventType Type;
};
}  // namespace GameEventConstants

using GameEventConstants::GameEventConstantName;

class IGameEventProperty {
 public:
  virtual ~IGameEventProperty() = default;
  virtual const MetricValue& Value() const = 0;
  virtual GameEventType Type() const = 0;
  // Folds an observation in; an absent one is refused by the accumulating kinds and ignored by the others.
  virtual void UpdateProperty(const MetricValue* other) = 0;
  virtual std::unique_ptr<IGameEventProperty> Copy() const = 0;
  virtual bool ShouldPersist() const = 0;
  virtual void Clear() = 0;
};

class BaseGameEventProperty : public IGameEventProperty {
 public:
  BaseGameEventProperty(GameEventType type, const MetricValue* value);

  const MetricValue& Value() const override { return value; }
  GameEventType Type() const override { return type; }
  bool ShouldPersist() const override { return value.Current() != 0; }
  void Clear() override { value.Clear(); }

 protected:
  // Amounts add as whole 64-bit numbers, exactly.
  void AddExactly(const MetricValue& other) { value.SetCurrent(value.Current() + other.Current()); }

  GameEventType type;
  MetricValue value;
};

template <class Self, GameEventType Kind>
class GameEventPropertyOf : public BaseGameEventProperty {
 public:
  explicit GameEventPropertyOf(const MetricValue& initial) : BaseGameEventProperty(Kind, &initial) {}
  explicit GameEventPropertyOf(std::uint64_t initial = 0) : GameEventPropertyOf(MetricValue(initial)) {}
  std::unique_ptr<IGameEventProperty> Copy() const override { return std::make_unique<Self>(value.Copy()); }
};

class AccumulativeGameEventProperty final
    : public GameEventPropertyOf<AccumulativeGameEventProperty, GameEventType::Accumulator> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* other) override;
};

class ConsecutiveGameEventProperty final
    : public GameEventPropertyOf<ConsecutiveGameEventProperty, GameEventType::Consecutive> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* other) override;
};

class HighestGameEventProperty final
    : public GameEventPropertyOf<HighestGameEventProperty, GameEventType::Highest> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* other) override;
};

class LowestGameEventProperty final
    : public GameEventPropertyOf<LowestGameEventProperty, GameEventType::Lowest> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* other) override;
  bool ShouldPersist() const override { return true; }
};

class MostRecentGameEventProperty final
    : public GameEventPropertyOf<MostRecentGameEventProperty, GameEventType::MostRecent> {
 public:
  using GameEventPropertyOf::GameEventPropertyOf;
  void UpdateProperty(const MetricValue* other) override;
  bool ShouldPersist() const override { return false; }
};

class MetricPath {
 public:
  static constexpr char PathSeparator = '/';
  static constexpr std::string_view InvalidPathChars = "/[]";

  explicit MetricPath(const std::string& text);

  const std::string& Path() const { return path; }
  const std::vector<std::string>& Parts() const { return parts; }
  bool IsRelative() const { return relative; }
  bool IsAbsolute() const { return !relative; }
  std::string ToString() const { return path; }
  // Case counts.
  bool Equals(std::string_view text) const { return path == text; }

 private:
  std::vector<std::string> parts;
  std::string path;
  bool relative = true;
};

// Ignoring case.
bool operator==(const MetricPath& left, const MetricPath& right);
bool operator==(const MetricPath& left, std::string_view text);

class MetricId {
 public:
  MetricId(const MetricPath* path, const std::string* name);
  MetricId(const std::string& path, std::string name);
  MetricId(const std::string& prefix, const std::string& path, std::string name);
  explicit MetricId(const std::string& idText);

  static std::string ParseMetricName(const std::string& idText);

  const MetricPath& Path() const { return path; }
  const std::string& Name() const { return name; }
  const std::string& FullName() const;
  std::string ToString() const { return FullName(); }

 private:
  MetricPath path;
  std::string name;
  mutable std::string fullName;
};

bool operator==(const MetricId& left, const MetricId& right);

class MetricMetadata {
 public:
  static constexpr std::string_view MetricIdChars = "/[";

  static const MetricMetadata& Instance();

  GameEventType GetGameEventType(const std::string& nameOrId, GameEventType defaultType) const;
  GameEventType GetGameEventType(const MetricId& id, GameEventType defaultType) const;
  static std::unique_ptr<IGameEventProperty> CreateGameEventProperty(GameEventType type,
                                                                     std::uint64_t initialValue);
  static std::unique_ptr<IGameEventProperty> CreateGameEventProperty(GameEventType type,
                                                                     const MetricValue& initial);
  std::unique_ptr<IGameEventProperty> CreateGameEventProperty(const std::string& name,
                                                              std::uint64_t initialValue) const;
  std::unique_ptr<IGameEventProperty> CreateGameEventProperty(const MetricId& id,
                                                              std::uint64_t initialValue) const;

 private:
  MetricMetadata();
  const GameEventConstantName* Find(const std::string& name) const;

  std::vector<std::pair<std::string, const GameEventConstantName*>> byName;
};

// The constant tables. Each member is made once, on first use.
struct GameEventNames {
  static const GameEventConstantName &Deal(), &Spin(), &RoundOver(), &BonusRound(), &EnterGame(),
      &ExitedGame(), &GameStarted(), &GameFinished(), &GameAction(), &TokenBalanceChanged();
};
// Every member of the four property tables, in the order they are declared.
const std::vector<const GameEventConstantName*>& GameEventGenericProperties();
const std::vector<const GameEventConstantName*>& GameEventCardProperties();
const std::vector<const GameEventConstantName*>& GameEventSlotProperties();
const std::vector<const GameEventConstantName*>& GameEventBingoProperties();
// A member of a table by its name, such as "Tokens_Wagered"; throws for one that no table has.
const GameEventConstantName& Property(std::string_view name);

class GameEventPropertyWrapper {
 public:
  virtual ~GameEventPropertyWrapper() = default;

  void AddProperty(const GameEventConstantName& name, std::uint64_t value,
                   std::optional<GameEventType> type = {});
  void AddProperty(const GameEventConstantName& name, std::int32_t value);
  void Reset() { properties.clear(); }
  const std::map<const GameEventConstantName*, std::unique_ptr<IGameEventProperty>>& Properties() const {
    return properties;
  }
  const IGameEventProperty* Find(const GameEventConstantName& name) const;
  virtual void SendEvent(const GameEventConstantName& eventName) {}

  // Fold into the shared action event, which is empty again afterwards, also when a fold throws.
  static void SendProperties(
      const std::vector<std::pair<const GameEventConstantName*, std::uint64_t>>& values);
  static void SendProperty(const GameEventConstantName& name, std::uint64_t value);
  static GameEventPropertyWrapper& ReusedActionEvent();

  std::string MetricPath;

 private:
  std::map<const GameEventConstantName*, std::unique_ptr<IGameEventProperty>> properties;
};

class BingoGameEventPropertyWrapper final : public GameEventPropertyWrapper {
 public:
  void SendStartEvent(std::uint64_t tokensWagered, std::int32_t bingoCardsPlayed);
  void SendFinishedEvent(std::uint64_t tokensWon, bool hadBingos);
  void SendBingoEvent(const GameEventConstantName& eventName) { AddOptionalValues(); }
  void SendActionEvent() { AddOptionalValues(); }
  void SendEvent(const GameEventConstantName& eventName) override;

  std::optional<std::uint64_t> NumbersDaubed;
  std::optional<std::uint64_t> Bingos;
  std::optional<std::uint64_t> MegaBingos;
  std::optional<std::uint64_t> BonusBalls;

 private:
  void AddOptionalValues();
};

}  // namespace Games::JuniperBingo::Metrics
