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
#include "games/shared/cards/metrics.h"

namespace Games::JuniperBingo::Metrics {

using Shared::Metrics::GameEventConstantName;
using Shared::Metrics::GameEventType;
using Shared::Metrics::IGameEventProperty;
using Shared::Metrics::MetricValue;

// A checked, slash-separated path. The constructor alone sets its fields, so the parts, the joined
// text and the relative flag agree for the object's whole life.
class MetricPath {
 public:
  static constexpr char PathSeparator = '/';
  // Brackets are barred because an id wraps its metric name in them. The slash is the separator,
  // so it cannot be part of a piece either.
  static constexpr std::string_view InvalidPathChars = "/[]";

  explicit MetricPath(const std::string& text);

  // The rebuilt text, with spaces around parts removed, which may differ from the text passed in.
  const std::string& Path() const { return path; }
  const std::vector<std::string>& Parts() const { return parts; }
  bool IsRelative() const { return relative; }
  bool IsAbsolute() const { return !relative; }
  std::string ToString() const { return path; }
  // Case counts.
  bool Equals(std::string_view text) const { return path == text; }

 private:
  // Trimmed pieces without the empty one that a leading slash produces; only the relative flag and
  // the path text record that slash.
  std::vector<std::string> parts;
  std::string path;
  bool relative = true;
};

// Ignoring case.
bool operator==(const MetricPath& left, const MetricPath& right);
// The text is compared as it stands, without being parsed. A path "game/slots" equals "Game/Slots"
// here but not through Equals, and "game / slots" matches neither way.
bool operator==(const MetricPath& left, std::string_view text);

// Addresses one metric as a path plus a name, written "path[name]". It owns copies of both.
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
  // Empty until FullName is first called; mutable so that a const id can fill it in.
  mutable std::string fullName;
};

bool operator==(const MetricId& left, const MetricId& right);

class MetricMetadata {
 public:
  // If either character occurs, the text is read as an id and not as a bare metric name.
  static constexpr std::string_view MetricIdChars = "/[";

  static const MetricMetadata& Instance();

  // The default is returned only for a name that is not registered; malformed id text throws.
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

  // Names with pointers to the constants, which are not owned here.
  std::vector<std::pair<std::string, const GameEventConstantName*>> byName;
};

// Every member of the four property tables, in the order they are declared.
const std::vector<const GameEventConstantName*>& RegisteredProperties();

// Owns one folded property per constant. The bingo wrapper reuses this storage and adds its own
// ways of filling it.
class GameEventPropertyWrapper {
 public:
  virtual ~GameEventPropertyWrapper() = default;

  // The type counts only when this call creates the property; empty means the constant's own event
  // type.
  void AddProperty(const GameEventConstantName& name, std::uint64_t value,
                   std::optional<GameEventType> type = {});
  void AddProperty(const GameEventConstantName& name, std::int32_t value);
  // Destroys the properties, so pointers obtained from Find or Properties dangle afterwards.
  void Reset() { properties.clear(); }
  const std::map<const GameEventConstantName*, std::unique_ptr<IGameEventProperty>>& Properties() const {
    return properties;
  }
  // Null when nothing has been added for that constant since the last reset.
  const IGameEventProperty* Find(const GameEventConstantName& name) const;
  virtual void SendEvent(const GameEventConstantName& eventName) {}

  // Fold into the shared action event, which is empty again afterwards, also when a fold throws.
  static void SendProperties(
      const std::vector<std::pair<const GameEventConstantName*, std::uint64_t>>& values);
  static void SendProperty(const GameEventConstantName& name, std::uint64_t value);
  static GameEventPropertyWrapper& ReusedActionEvent();

  // Inside this class the member hides the path class of the same name, so code here that needs
  // the class must qualify it.
  std::string MetricPath;

 private:
  std::map<const GameEventConstantName*, std::unique_ptr<IGameEventProperty>> properties;
};

// The caller sets the optional counts first and then calls a specific send, which folds them into
// the inherited properties. Reset empties the properties but leaves these counts as they are.
class BingoGameEventPropertyWrapper final : public GameEventPropertyWrapper {
 public:
  void SendStartEvent(std::uint64_t tokensWagered, std::int32_t bingoCardsPlayed);
  void SendFinishedEvent(std::uint64_t tokensWon, bool hadBingos);
  // The event constant is not used: the call folds the same optional counts as SendActionEvent.
  void SendBingoEvent(const GameEventConstantName&) { AddOptionalValues(); }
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
