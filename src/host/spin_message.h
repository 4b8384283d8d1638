// The message with which a game asks its host for a spin, and the builders that fill it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum.h"
#include "core/object.h"
#include "core/value.h"

namespace Qor::GameIntegration::MessageBus {
namespace GameToAppMessages {
namespace SpinMessage {

// The format of a game's spin replies. `Vennel` is the kit's own.
CORE_ENUM(GameProvider, Vennel, Apex5, QS, None);

namespace SpinMessageProperties {
inline constexpr char AdditionalArgs[] = "additionalArgs";
inline constexpr char CoinValue[] = "coinValue";
inline constexpr char BaseBet[] = "baseBet";
inline constexpr char BetAmount[] = "ba";
inline constexpr char Lines[] = "lines";
inline constexpr char Multiplier[] = "multiplier";
inline constexpr char TotalBet[] = "totalBet";
inline constexpr char UserId[] = "userId";
inline constexpr char BonusChoice[] = "bonusChoice";
inline constexpr char QuickspinForcedOutcome[] = "quickspinForcedOutcome";
inline constexpr char IsBigWin[] = "isBigWinEnabled";
inline constexpr char IsLevelUp[] = "isLevelProgressEnabled";
inline constexpr char CustomEventName[] = "eventName";
inline constexpr char CustomEventKey[] = "eventKey";
inline constexpr char IsCustomLongTermEnabled[] = "checkFeatureEnabled";
inline constexpr char ActiveEventsMapKey[] = "events";
inline constexpr char ActiveFeaturesMapKey[] = "features";
}  // namespace SpinMessageProperties

}  // namespace SpinMessage

struct SpinRequestMessage {
  bool HasProperty(std::string_view name) const { return properties.Contains(name); }
  // Throws when there is none.
  const Core::Value& GetProperty(std::string_view name) const { return properties.Members().at(name); }

  std::string GameID;
  SpinMessage::GameProvider provider = SpinMessage::GameProvider::None;
  Core::Value properties = Core::Value::Map();
};

struct ForceReelsSpinRequestMessage : SpinRequestMessage {};

namespace SpinMessage {

// Where the debug tools want the reels to stop. Reading a list throws when a part of it is no integer; empty
// brackets are an empty list.
struct ForcedOutcomeVO {
  using Stops = std::vector<std::int32_t>;

  std::string GetVennelSpinServiceFormattedString() const;
  std::string GetForceOutcomeJsonString() const;

  Stops GetApex5ReelStops() const;
  // The list that follows the marker `key`; nothing when the text has no such marker.
  std::optional<Stops> GetApex5ReelStopsAsListForKey(std::string_view key) const;
  std::vector<Stops> GetApex5ReelStopsAsList() const;
  std::vector<Stops> GetApex5ReelStopsAsListWithReplacement() const;

  const std::string& GetQuickspinForcedOutcome() const { return QuickspinForcedOutcome; }

  // A template with the placeholders "$REELSTOPS" and "$EXTRA".
  std::string Format;
  std::string ReelStops;
  std::string Extra;
  std::string QuickspinForcedOutcome;
};

class SpinMessageBuilderException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Builds one message at a time. Setting a property twice, or building without a provider, throws.
class ISpinMessageBuilder {
 public:
  using StringMap = Core::OrderedMap<std::string, std::string>;

  virtual ~ISpinMessageBuilder() = default;

  virtual ISpinMessageBuilder& WithQuickspinForcedOutcome(const std::string& forcedOutcome) = 0;
  virtual ISpinMessageBuilder& WithBaseBet(std::int32_t baseBet) = 0;
  virtual ISpinMessageBuilder& WithCoinValue(std::int32_t coinValue) = 0;
  virtual ISpinMessageBuilder& WithBetAmount(std::int32_t betAmount) = 0;
  virtual ISpinMessageBuilder& WithForcedOutcome(const ForcedOutcomeVO& forcedOutcome,
                                                 GameProvider dialect) = 0;
  virtual ISpinMessageBuilder& WithProvider(GameProvider chosen) = 0;
  virtual ISpinMessageBuilder& WithTotalBet(std::int32_t totalBet) = 0;
  virtual ISpinMessageBuilder& WithLines(std::int32_t lines) = 0;
  virtual ISpinMessageBuilder& WithMultiplier(std::int32_t multiplier) = 0;
  virtual ISpinMessageBuilder& WithUserId(const std::string& userId) = 0;
  virtual ISpinMessageBuilder& WithBonusChoice(std::int32_t bonusChoice) = 0;
  virtual ISpinMessageBuilder& WithIsBigWin(bool isBigWin) = 0;
  virtual ISpinMessageBuilder& WithIsLevelUp(bool isLevelUp) = 0;
  virtual ISpinMessageBuilder& WithCustomEventName(const std::string& eventName) = 0;
  virtual ISpinMessageBuilder& WithCustomEventKey(const std::string& eventKey) = 0;
  virtual ISpinMessageBuilder& WithIsCustomLongTermEnabled(bool isEnabled) = 0;
  virtual ISpinMessageBuilder& WithActiveEventsMap(const StringMap& activeEventsMap) = 0;
  virtual ISpinMessageBuilder& WithActiveFeaturesMap(const StringMap& activeFeaturesMap) = 0;

  virtual SpinRequestMessage BuildSpinRequest(const std::string& gameId) = 0;
  virtual ForceReelsSpinRequestMessage BuildForceReelsRequest(const std::string& gameId) = 0;
};

// Writes a forced outcome as the text of a query string.
class SpinMessageBuilder : public Core::Object, public ISpinMessageBuilder {
 public:
  ISpinMessageBuilder& WithQuickspinForcedOutcome(const std::string& forcedOutcome) override;
  ISpinMessageBuilder& WithBaseBet(std::int32_t baseBet) override;
  ISpinMessageBuilder& WithCoinValue(std::int32_t coinValue) override;
  ISpinMessageBuilder& WithBetAmount(std::int32_t betAmount) override;
  ISpinMessageBuilder& WithForcedOutcome(const ForcedOutcomeVO& forcedOutcome, GameProvider dialect) override;
  ISpinMessageBuilder& WithProvider(GameProvider chosen) override;
  ISpinMessageBuilder& WithTotalBet(std::int32_t totalBet) override;
  ISpinMessageBuilder& WithLines(std::int32_t lines) override;
  ISpinMessageBuilder& WithMultiplier(std::int32_t multiplier) override;
  ISpinMessageBuilder& WithUserId(const std::string& userId) override;
  ISpinMessageBuilder& WithBonusChoice(std::int32_t bonusChoice) override;
  ISpinMessageBuilder& WithIsBigWin(bool isBigWin) override;
  ISpinMessageBuilder& WithIsLevelUp(bool isLevelUp) override;
  ISpinMessageBuilder& WithCustomEventName(const std::string& eventName) override;
  ISpinMessageBuilder& WithCustomEventKey(const std::string& eventKey) override;
  ISpinMessageBuilder& WithIsCustomLongTermEnabled(bool isEnabled) override;
  ISpinMessageBuilder& WithActiveEventsMap(const StringMap& activeEventsMap) override;
  ISpinMessageBuilder& WithActiveFeaturesMap(const StringMap& activeFeaturesMap) override;
  SpinRequestMessage BuildSpinRequest(const std::string& gameId) override;
  ForceReelsSpinRequestMessage BuildForceReelsRequest(const std::string& gameId) override;

 protected:
  ISpinMessageBuilder& With(std::string_view key, Core::Value value);

 private:
  Core::Value properties = Core::Value::Map();
  GameProvider provider = GameProvider::None;
};

// Writes a forced outcome as the map that the backend takes.
class WeftSpinMessageBuilder final : public SpinMessageBuilder {
 public:
  ISpinMessageBuilder& WithForcedOutcome(const ForcedOutcomeVO& forcedOutcome, GameProvider dialect) override;
};

}  // namespace SpinMessage
}  // namespace GameToAppMessages

namespace AppToGameMessages {

struct SpinResponseMessage {
  std::string JsonSpinResult;
};

struct ToggleDebugPanelMessage {};

}  // namespace AppToGameMessages
}  // namespace Qor::GameIntegration::MessageBus

namespace Qor::GameIntegration {
using MessageBus::GameToAppMessages::SpinRequestMessage;
using MessageBus::GameToAppMessages::SpinMessage::ForcedOutcomeVO;
using MessageBus::GameToAppMessages::SpinMessage::GameProvider;
using MessageBus::GameToAppMessages::SpinMessage::ISpinMessageBuilder;
using MessageBus::GameToAppMessages::SpinMessage::WeftSpinMessageBuilder;
}  // namespace Qor::GameIntegration
