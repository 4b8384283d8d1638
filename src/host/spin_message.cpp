/*
 * Fills a spin request property by property and hands it out as one message, turning forced reel
 * stops into the form that each builder sends. Properties go through With, which refuses a key
 * that is already set, and building empties the builder, so one instance can make message after
 * message. The base builder sends a forced outcome as template text, while the Weft builder turns
 * it into a value by the dialect passed along. Apex5 stop lists are found by fixed markers in text
 * without blanks, not by parsing JSON.
 */
#include "host/spin_message.h"

#include <utility>

#include "core/format.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"
#include "weft/json/json_helpers.h"

namespace Qor::GameIntegration::MessageBus::GameToAppMessages::SpinMessage {
namespace {

namespace Keys = SpinMessageProperties;
using Stops = ForcedOutcomeVO::Stops;

// The markers are matched against text whose blanks are gone, so they must hold none themselves.
// The bonus and replacement markers begin with the bracket that closes the list before them, so
// they match only directly after another list.
constexpr std::string_view kStopsMarker = R"("stops":[)";
constexpr std::string_view kBonusMarker = R"(],"bonusStops":[)";
constexpr std::string_view kReplacementMarker = R"(],"replacement":[)";

std::string WithoutBlanks(std::string_view text) {
  return Core::Replace(text, " ", "");
}

// Reads up to the closing bracket, or to the end.
Stops ParseStops(std::string_view text) {
  // Without a bracket, find gives npos and substr takes the whole text, so "1,2],..." and "1,2"
  // both read as 1 and 2.
  const std::string_view list = text.substr(0, text.find(']'));
  Stops stops;
  // An empty list ends here, as an empty part would be no integer.
  if (list.empty()) return stops;
  for (const std::string& part : Core::Split(list, ',')) stops.push_back(Core::ParseInt32(part));
  return stops;
}

// Cutting at the marker also removes the bracket that closes the earlier list. With the bonus
// marker, 1,2],"bonusStops":[3,4] falls into 1,2 and 3,4], read as {1, 2} and {3, 4}. The first
// piece is parsed from its first character, so the text must not begin with the stops marker.
std::vector<Stops> ParseStopLists(std::string_view text, std::string_view marker) {
  std::vector<Stops> lists;
  for (const std::string& piece : Core::Split(WithoutBlanks(text), marker))
    lists.push_back(ParseStops(piece));
  return lists;
}

Core::Value StopsValue(const Stops& stops) {
  return Core::Value::Array(Core::Value::ItemList(stops.begin(), stops.end()));
}

Core::Value TextMapValue(const ISpinMessageBuilder::StringMap& texts) {
  Core::Value map = Core::Value::Map();
  for (const auto& [key, text] : texts) map.Set(key, text);
  return map;
}

Core::Value Apex5Outcome(const ForcedOutcomeVO& forced) {
  // An absent marker counts as an empty list, so the tests below treat both alike.
  const auto listAfter = [&forced](std::string_view marker) {
    return forced.GetApex5ReelStopsAsListForKey(marker).value_or(Stops());
  };
  const Stops stops = listAfter(kStopsMarker);
  Core::Value outcome;
  // Text without the stops marker is read as a bare list: "4, 5, 6" gives the stops 4, 5 and 6.
  outcome.Set("stops", StopsValue(stops.empty() ? forced.GetApex5ReelStops() : stops));
  if (const Stops bonus = listAfter(kBonusMarker); !bonus.empty())
    outcome.Set("bonusStops", StopsValue(bonus));
  if (const Stops replacement = listAfter(kReplacementMarker); !replacement.empty()) {
    outcome.Set("replacement", StopsValue(replacement));
  }
  return outcome;
}

// Forced stops are typed in by testers, so text that is no JSON plays the spin unforced rather than failing
// the spin request, which would leave the reels turning.
Core::Value VennelOutcome(const ForcedOutcomeVO& forced) {
  const std::string text = forced.GetForceOutcomeJsonString();
  try {
    const Core::Value outcome = Weft::SDK::Utils::Json::JsonHelpers::Deserialize(text);
    // Valid JSON that is no map, such as 5 or [1, 2], becomes null as well.
    return outcome.IsMap() ? outcome : Core::Value::Null();
  } catch (const std::exception& error) {
    Plinth::QorLog::LogWarning("The forced outcome {0} is no JSON: {1}", text, error.what());
    return Core::Value::Null();
  }
}

}  // namespace

// With the format &forceOutcome={"stops":[$REELSTOPS]$EXTRA}, stops of 1,2 and an extra of ,"a":3
// the result is &forceOutcome={"stops":[1,2],"a":3}. The stops go in first, so a "$EXTRA" inside
// them is replaced too.
std::string ForcedOutcomeVO::GetVennelSpinServiceFormattedString() const {
  return Core::Replace(Core::Replace(Format, "$REELSTOPS", ReelStops), "$EXTRA", Extra);
}

std::string ForcedOutcomeVO::GetForceOutcomeJsonString() const {
  return Core::Replace(GetVennelSpinServiceFormattedString(), "&forceOutcome=", "");
}

Stops ForcedOutcomeVO::GetApex5ReelStops() const {
  return ParseStops(WithoutBlanks(ReelStops));
}

std::optional<Stops> ForcedOutcomeVO::GetApex5ReelStopsAsListForKey(std::string_view key) const {
  const std::string text = WithoutBlanks(ReelStops);
  const std::size_t start = text.find(key);
  if (start == std::string::npos) return std::nullopt;
  // The substring is a temporary that lives until ParseStops returns, and the stops are copied out
  // as integers, so no view outlasts it.
  return ParseStops(text.substr(start + key.size()));
}

std::vector<Stops> ForcedOutcomeVO::GetApex5ReelStopsAsList() const {
  return ParseStopLists(ReelStops, kBonusMarker);
}

std::vector<Stops> ForcedOutcomeVO::GetApex5ReelStopsAsListWithReplacement() const {
  return ParseStopLists(ReelStops, kReplacementMarker);
}

ISpinMessageBuilder& SpinMessageBuilder::WithQuickspinForcedOutcome(const std::string& forcedOutcome) {
  return With(Keys::QuickspinForcedOutcome, forcedOutcome);
}

// The bet setters store what they are given. Nothing here derives the total from base bet, lines
// or multiplier, or checks them against each other.
ISpinMessageBuilder& SpinMessageBuilder::WithBaseBet(std::int32_t baseBet) {
  return With(Keys::BaseBet, baseBet);
}

ISpinMessageBuilder& SpinMessageBuilder::WithCoinValue(std::int32_t coinValue) {
  return With(Keys::CoinValue, coinValue);
}

ISpinMessageBuilder& SpinMessageBuilder::WithBetAmount(std::int32_t betAmount) {
  return With(Keys::BetAmount, betAmount);
}

ISpinMessageBuilder& SpinMessageBuilder::WithTotalBet(std::int32_t totalBet) {
  return With(Keys::TotalBet, totalBet);
}

ISpinMessageBuilder& SpinMessageBuilder::WithLines(std::int32_t lines) {
  return With(Keys::Lines, lines);
}

ISpinMessageBuilder& SpinMessageBuilder::WithMultiplier(std::int32_t multiplier) {
  return With(Keys::Multiplier, multiplier);
}

ISpinMessageBuilder& SpinMessageBuilder::WithUserId(const std::string& userId) {
  return With(Keys::UserId, userId);
}

ISpinMessageBuilder& SpinMessageBuilder::WithBonusChoice(std::int32_t bonusChoice) {
  return With(Keys::BonusChoice, bonusChoice);
}

// False is stored like any other value, which differs from leaving the property out: a second call
// throws either way.
ISpinMessageBuilder& SpinMessageBuilder::WithIsBigWin(bool isBigWin) {
  return With(Keys::IsBigWin, isBigWin);
}

ISpinMessageBuilder& SpinMessageBuilder::WithIsLevelUp(bool isLevelUp) {
  return With(Keys::IsLevelUp, isLevelUp);
}

ISpinMessageBuilder& SpinMessageBuilder::WithCustomEventName(const std::string& eventName) {
  return With(Keys::CustomEventName, eventName);
}

ISpinMessageBuilder& SpinMessageBuilder::WithCustomEventKey(const std::string& eventKey) {
  return With(Keys::CustomEventKey, eventKey);
}

ISpinMessageBuilder& SpinMessageBuilder::WithIsCustomLongTermEnabled(bool isEnabled) {
  return With(Keys::IsCustomLongTermEnabled, isEnabled);
}

ISpinMessageBuilder& SpinMessageBuilder::WithActiveEventsMap(const StringMap& activeEventsMap) {
  return With(Keys::ActiveEventsMapKey, TextMapValue(activeEventsMap));
}

ISpinMessageBuilder& SpinMessageBuilder::WithActiveFeaturesMap(const StringMap& activeFeaturesMap) {
  return With(Keys::ActiveFeaturesMapKey, TextMapValue(activeFeaturesMap));
}

// The dialect is ignored here: the filled template goes out as text, with its query prefix still
// in place.
ISpinMessageBuilder& SpinMessageBuilder::WithForcedOutcome(const ForcedOutcomeVO& forcedOutcome,
                                                           GameProvider) {
  return With(Keys::AdditionalArgs, forcedOutcome.GetVennelSpinServiceFormattedString());
}

// The provider is kept outside the property map, so it may be set again before building, and the
// last choice wins.
ISpinMessageBuilder& SpinMessageBuilder::WithProvider(GameProvider chosen) {
  provider = chosen;
  return *this;
}

SpinRequestMessage SpinMessageBuilder::BuildSpinRequest(const std::string& gameId) {
  // Checked before anything is moved out, so after this throw the properties are still there and
  // the build can be repeated once a provider is set.
  if (provider == GameProvider::None) throw SpinMessageBuilderException("Spin Message must have provider");
  // Both exchanges put back the starting state, so the next message needs its own provider and may
  // set the same keys again.
  return {gameId, std::exchange(provider, GameProvider::None), std::exchange(properties, Core::Value::Map())};
}

// Builds and resets exactly as BuildSpinRequest does; the message differs only in its type, by
// which a receiver can tell it apart.
ForceReelsSpinRequestMessage SpinMessageBuilder::BuildForceReelsRequest(const std::string& gameId) {
  return {BuildSpinRequest(gameId)};
}

ISpinMessageBuilder& SpinMessageBuilder::With(std::string_view key, Core::Value value) {
  // Tested before the write, so the first value survives a refused second one.
  if (properties.Contains(key))
    throw std::invalid_argument(Core::Format("The spin message already has {0}", key));
  properties.Set(key, std::move(value));
  return *this;
}

// The dialect is independent of WithProvider. An Apex5 list with a part that is no integer throws
// before With is reached, so the property stays unset.
ISpinMessageBuilder& WeftSpinMessageBuilder::WithForcedOutcome(const ForcedOutcomeVO& forcedOutcome,
                                                               GameProvider dialect) {
  switch (dialect) {
    case GameProvider::Apex5:
      return With(Keys::AdditionalArgs, Apex5Outcome(forcedOutcome));
    case GameProvider::Vennel:
      return With(Keys::AdditionalArgs, VennelOutcome(forcedOutcome));
    // Other dialects still get the property, as an empty map.
    default:
      return With(Keys::AdditionalArgs, Core::Value::Map());
  }
}

}  // namespace Qor::GameIntegration::MessageBus::GameToAppMessages::SpinMessage
