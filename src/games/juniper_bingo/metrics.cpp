/*
 * Maps metric names, paths and bracketed ids onto registered constants, and folds observed values
 * into one property per constant. RegisteredProperties supplies the constants; MetricMetadata
 * indexes them by name and uses a constant's event type to choose which kind of property to build.
 * Wrappers hold those properties: the first value for a constant creates its property, and later
 * values update it until Reset empties the wrapper. The static send functions share one wrapper
 * and must leave it empty, while the bingo wrapper gathers start, finish and optional values under
 * fixed constant names.
 */
#include "games/juniper_bingo/metrics.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/format.h"
#include "core/runtime.h"
#include "core/text.h"
#include "games/shared/validation.h"

namespace Games::JuniperBingo::Metrics {
namespace {

using Shared::ArgumentError;
using Shared::Validation;

namespace S = Shared::Metrics;

}  // namespace

const std::vector<const GameEventConstantName*>& RegisteredProperties() {
  // Holds addresses, not copies, because wrappers key their maps by a constant's address. A copy
  // with the same name would count as a separate property there. A constant left out of this list
  // cannot be found by Property or by MetricMetadata.
  static const std::vector<const GameEventConstantName*> all{
      &S::GameEventGenericProperties::TokensWagered,
      &S::GameEventGenericProperties::CurrentTokensWagered,
      &S::GameEventGenericProperties::TokensWon,
      &S::GameEventGenericProperties::CurrentTokensWon,
      &S::GameEventGenericProperties::TokensWageredFree,
      &S::GameEventGenericProperties::TokensWonFree,
      &S::GameEventGenericProperties::ConsecutiveTokensWon,
      &S::GameEventGenericProperties::CurrentGameTokensWagered,
      &S::GameEventGenericProperties::GameTokensWagered,
      &S::GameEventGenericProperties::CurrentGameTokensWon,
      &S::GameEventGenericProperties::GameTokensWon,
      &S::GameEventGenericProperties::MinigameTokensWagered,
      &S::GameEventGenericProperties::CurrentMinigameTokensWagered,
      &S::GameEventGenericProperties::MinigameTokensWon,
      &S::GameEventGenericProperties::CurrentMinigameTokensWon,
      &S::GameEventGenericProperties::BigWins,
      &S::GameEventGenericProperties::HugeWins,
      &S::GameEventGenericProperties::TokensWonBig,
      &S::GameEventGenericProperties::TokensWonBigAndFree,
      &S::GameEventGenericProperties::TokensWonHuge,
      &S::GameEventGenericProperties::TokensWonHugeAndFree,
      &S::GameEventGenericProperties::CurrentMultiplier,
      &S::GameEventGenericProperties::Visited,
      &S::GameEventGenericProperties::Leave,
      &S::GameEventGenericProperties::Played,
      &S::GameEventGenericProperties::GameTime,
      &S::GameEventGenericProperties::CurrentGameTime,
      &S::GameEventGenericProperties::Purchase,
      &S::GameEventGenericProperties::PurchaseBoost,
      &S::GameEventGenericProperties::PurchaseTokens,
      &S::GameEventGenericProperties::PurchaseCanceled,
      &S::GameEventGenericProperties::CurrentTokenBalance,
      &S::GameEventCardProperties::HandsPlayed,
      &S::GameEventCardProperties::HandsWon,
      &S::GameEventCardProperties::WinningHands,
      &S::GameEventCardProperties::ConsecutiveWinningHands,
      &S::GameEventCardProperties::WinningHandsProfit,
      &S::GameEventCardProperties::CurrentHandResult,
      &S::GameEventCardProperties::TimesDoubled,
      &S::GameEventCardProperties::SuccessfulDoubles,
      &S::GameEventCardProperties::UnsuccessfulDoubles,
      &S::GameEventCardProperties::PushDoubles,
      &S::GameEventCardProperties::LosingDoubles,
      &S::GameEventCardProperties::MaxDoubles,
      &S::GameEventCardProperties::CurrentDoubleMyCard,
      &S::GameEventCardProperties::CurrentDoubleMyRank,
      &S::GameEventCardProperties::CurrentDoubleYourCard,
      &S::GameEventCardProperties::CurrentDoubleYourRank,
      &S::GameEventCardProperties::CurrentDoubleResult,
      &S::GameEventCardProperties::ConsecutiveDoubles,
      &S::GameEventCardProperties::ResultJacksOrBetter,
      &S::GameEventCardProperties::ResultTwoPair,
      &S::GameEventCardProperties::ResultThreeOfAKind,
      &S::GameEventCardProperties::ResultFourOfAKind,
      &S::GameEventCardProperties::ResultFlush,
      &S::GameEventCardProperties::ResultStraight,
      &S::GameEventCardProperties::ResultFullHouse,
      &S::GameEventCardProperties::ResultStraightFlush,
      &S::GameEventCardProperties::ResultFiveOfAKind,
      &S::GameEventCardProperties::ResultWildRoyalFlush,
      &S::GameEventCardProperties::ResultRoyalFlush,
      &S::GameEventSlotProperties::Spins,
      &S::GameEventSlotProperties::AutoSpins,
      &S::GameEventSlotProperties::ConsecutiveWinningSpins,
      &S::GameEventSlotProperties::WinningSpins,
      &S::GameEventSlotProperties::WinningSpinsProfit,
      &S::GameEventSlotProperties::FreeSpins,
      &S::GameEventSlotProperties::ConsecutiveFreeSpins,
      &S::GameEventSlotProperties::ScatterGame,
      &S::GameEventSlotProperties::FreeSpinGame,
      &S::GameEventSlotProperties::ThreeReelItems,
      &S::GameEventSlotProperties::FourReelItems,
      &S::GameEventSlotProperties::FiveReelItems,
      &S::GameEventSlotProperties::JackpotsSeen,
      &S::GameEventSlotProperties::BestSymbolsSeen,
      &S::GameEventSlotProperties::WildsSeen,
      &S::GameEventSlotProperties::DoubleWildsSeen,
      &S::GameEventSlotProperties::ScattersSeen,
      &S::GameEventSlotProperties::EEE,
      &S::GameEventSlotProperties::EEEE,
      &S::GameEventSlotProperties::JJJ,
      &S::GameEventSlotProperties::JJJJ,
      &S::GameEventSlotProperties::AAAAA,
      &S::GameEventSlotProperties::BBBBB,
      &S::GameEventSlotProperties::CCCCC,
      &S::GameEventSlotProperties::DDDDD,
      &S::GameEventSlotProperties::EEEEE,
      &S::GameEventSlotProperties::FFFFF,
      &S::GameEventSlotProperties::GGGGG,
      &S::GameEventSlotProperties::JJJJJ,
      &S::GameEventBingoProperties::Bingos,
      &S::GameEventBingoProperties::ConsecutiveBingos,
      &S::GameEventBingoProperties::CurrentTokensWageredPerCard,
      &S::GameEventBingoProperties::MegaBingos,
      &S::GameEventBingoProperties::NumbersDaubed,
      &S::GameEventBingoProperties::GamesPlayed,
      &S::GameEventBingoProperties::CardsPlayed,
      &S::GameEventBingoProperties::BonusBalls,
      &S::GameEventBingoProperties::BingoExtraPatternsBoost,
      &S::GameEventBingoProperties::BingoBonusPatternsBoost,
      &S::GameEventBingoProperties::BingoOptionalBallsBoost,
      &S::GameEventBingoProperties::BingoComboPackBoost,
      &S::GameEventBingoProperties::BingoExtraBallsBoost,
      &S::GameEventBingoProperties::BingoRocketBoost};
  return all;
}

namespace {

// Matches the exact spelling, case included, unlike the lookup in MetricMetadata. A miss throws,
// so a misspelt name in the bingo wrapper shows up at the first send that uses it instead of
// dropping a value.
const GameEventConstantName& Property(std::string_view name) {
  for (const GameEventConstantName* constant : RegisteredProperties()) {
    if (constant->Name == name) return *constant;
  }
  throw std::out_of_range("No metric constant is called " + std::string(name));
}

}  // namespace

// Paths and ids.

MetricPath::MetricPath(const std::string& text) {
  // Splits the text at slashes, checks and trims each piece, then rebuilds one normal spelling.
  // For example "/game / slots" gives the parts "game" and "slots" and the path "/game/slots".
  Validation::CheckString(text, std::string("metricPath"));
  std::vector<std::string> pieces = Core::Split(text, PathSeparator);
  // A leading slash leaves an empty first piece, and that is how an absolute path is recognised.
  // The empty piece has to go before the loop, which passes each piece it meets to CheckString.
  relative = !pieces.front().empty();
  if (!relative) pieces.erase(pieces.begin());
  for (const std::string& piece : pieces) {
    Validation::CheckString(piece, std::string("part"));
    // The split has already used up the slashes, so in practice this turns away square brackets.
    // They would clash with the "path[name]" form of an id.
    if (piece.find_first_of(InvalidPathChars) != std::string::npos) {
      throw ArgumentError("Invalid character(s) in path part", std::string("part"));
    }
    parts.push_back(Core::Trim(piece));
  }
  // Joined from the trimmed parts and not copied from the input, so paths that differ just in
  // spaces around their parts end up equal.
  path = (relative ? "" : "/") + Core::Join(parts, "/");
}

bool operator==(const MetricPath& left, const MetricPath& right) {
  return Core::EqualsIgnoreCase(left.Path(), right.Path());
}

bool operator==(const MetricPath& left, std::string_view text) {
  return Core::EqualsIgnoreCase(left.Path(), text);
}

namespace {

// Cuts "game/slots[ Spins ]" into the path "game/slots" and the name "Spins", both trimmed. The
// path half is not checked here; the MetricPath constructor does that when an id is built from it.
std::pair<std::string, std::string> SplitId(const std::string& idText) {
  Validation::CheckString(idText, std::string("metricId"));
  const std::size_t open = idText.find('[');
  if (open == std::string::npos) throw ArgumentError("Expecting '[ metricName ]'", idText);
  // The search starts at the opening bracket, so a ']' earlier in the text cannot be taken for the
  // closing one. Text after the closing bracket is ignored.
  const std::size_t close = idText.find(']', open);
  if (close == std::string::npos) throw ArgumentError("Expecting ']' to close metric name", idText);
  if (close == open + 1) throw ArgumentError("Metric Name cannot be empty", idText);
  return {Core::Trim(idText.substr(0, open)), Core::Trim(idText.substr(open + 1, close - open - 1))};
}

}  // namespace

// Each pointer passes through CheckNotNull before it is dereferenced. Both objects are copied into
// the id, so the caller keeps ownership of what it passed.
MetricId::MetricId(const MetricPath* path, const std::string* name)
    : path(*Validation::CheckNotNull(path, std::string("metricPath"))),
      name(*Validation::CheckNotNull(name, std::string("metricName"))) {}

// The path text goes through the checks and trimming of MetricPath, whereas the name is stored
// exactly as given.
MetricId::MetricId(const std::string& path, std::string name) : path(path), name(std::move(name)) {}

// The slash between prefix and path is added here, so "game" and "slots" become "game/slots". A
// path that brings its own leading slash would produce an empty part in the middle.
MetricId::MetricId(const std::string& prefix, const std::string& path, std::string name)
    : path(Core::Format("{0}/{1}", Validation::CheckString(prefix, std::string("prefix")), path)),
      name(std::move(name)) {}

// Each half comes from its own SplitId call, so malformed text throws while the path is being
// initialised, before the name is looked at.
MetricId::MetricId(const std::string& idText) : path(SplitId(idText).first), name(SplitId(idText).second) {}

std::string MetricId::ParseMetricName(const std::string& idText) {
  return SplitId(idText).second;
}

// Built at the first request and kept. The cached text stays right because no method changes the
// path or name after construction. An id with path "game/slots" and name "Spins" gives
// "game/slots[Spins]", which the text constructor can read back.
const std::string& MetricId::FullName() const {
  if (fullName.empty()) fullName = Core::Format("{0}[{1}]", path.Path(), name);
  return fullName;
}

// Paths compare without regard to case, but names compare exactly: "Game[Spins]" equals
// "game[Spins]" and differs from "game[spins]". A hash or ordering added for ids would have to
// follow the same split.
bool operator==(const MetricId& left, const MetricId& right) {
  return left.Path() == right.Path() && left.Name() == right.Name();
}

// The registry.

MetricMetadata::MetricMetadata() {
  // Keeps the registration order, which decides the winner in Find if two names differ only by
  // case.
  for (const GameEventConstantName* constant : RegisteredProperties())
    byName.emplace_back(constant->Name, constant);
}

// The static is created at the first call, and C++ makes concurrent first callers wait until it is
// complete.
const MetricMetadata& MetricMetadata::Instance() {
  // Built once from the constant tables, and never changed.
  static const MetricMetadata metadata;
  return metadata;
}

// A linear, case-insensitive search that returns the first match. Null means the name is unknown,
// and each caller decides what that leads to: the type queries fall back to a default, while
// creating a property by name throws.
const GameEventConstantName* MetricMetadata::Find(const std::string& name) const {
  for (const auto& [key, constant] : byName) {
    if (Core::EqualsIgnoreCase(key, name)) return constant;
  }
  return nullptr;
}

GameEventType MetricMetadata::GetGameEventType(const std::string& nameOrId, GameEventType defaultType) const {
  Validation::CheckString(nameOrId, std::string("metricNameOrId"));
  // A slash or an opening bracket marks the text as a full id. Text such as "game/slots" therefore
  // goes to the id parser and throws for its missing bracket; it does not yield the default type.
  // A bare name like "Spins" is looked up directly.
  const bool isId = nameOrId.find_first_of(MetricIdChars) != std::string::npos;
  const GameEventConstantName* found = Find(isId ? MetricId::ParseMetricName(nameOrId) : nameOrId);
  return found == nullptr ? defaultType : found->EventType;
}

// Only the name part decides the type, so the same metric under two different paths folds the same
// way.
GameEventType MetricMetadata::GetGameEventType(const MetricId& id, GameEventType defaultType) const {
  const GameEventConstantName* found = Find(id.Name());
  return found == nullptr ? defaultType : found->EventType;
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(GameEventType type,
                                                                            const MetricValue& initial) {
  // A new event type needs a case here. Without one it reaches the throw below, as does a number
  // cast to the enum that matches none of its values.
  switch (type) {
    case GameEventType::Accumulator:
      return std::make_unique<S::AccumulativeGameEventProperty>(&initial);
    case GameEventType::Consecutive:
      return std::make_unique<S::ConsecutiveGameEventProperty>(&initial);
    case GameEventType::Highest:
      return std::make_unique<S::HighestGameEventProperty>(&initial);
    case GameEventType::Lowest:
      return std::make_unique<S::LowestGameEventProperty>(&initial);
    case GameEventType::MostRecent:
      return std::make_unique<S::MostRecentGameEventProperty>(&initial);
  }
  throw ArgumentError(Core::Format("Unhandled {0}: {1}", "GameEventType", static_cast<std::int32_t>(type)),
                      {});
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(GameEventType type,
                                                                            std::uint64_t initialValue) {
  return CreateGameEventProperty(type, MetricValue(initialValue));
}

// An unknown name throws here, because without its constant there is no event type to build from.
// Callers that want a fallback can ask GetGameEventType with a default and use the overload that
// takes a type.
std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(
    const std::string& name, std::uint64_t initialValue) const {
  Validation::CheckString(name, std::string("metricName"));
  const GameEventConstantName* found = Find(name);
  if (found == nullptr) throw ArgumentError(Core::Format("No metadata available for {0}", name), {});
  return CreateGameEventProperty(found->EventType, initialValue);
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(
    const MetricId& id, std::uint64_t initialValue) const {
  return CreateGameEventProperty(id.Name(), initialValue);
}

// Wrappers.

void GameEventPropertyWrapper::AddProperty(const GameEventConstantName& name, std::uint64_t value,
                                           std::optional<GameEventType> type) {
  // Looks up by the constant's address, not its text, so callers must pass the registered object
  // itself and it must outlive this wrapper's entries.
  const auto found = properties.find(&name);
  if (found != properties.end()) {
    const MetricValue observation(value);
    // The property already exists, so its own folding rule decides what the new value does. A type
    // passed with this call has no effect, since the kind was fixed when the property was created.
    found->second->UpdateProperty(&observation);
    return;
  }
  // The first value becomes the initial value and is not sent through UpdateProperty. An explicit
  // type overrides the constant's own only at this point.
  properties.emplace(&name, MetricMetadata::CreateGameEventProperty(type.value_or(name.EventType), value));
}

void GameEventPropertyWrapper::AddProperty(const GameEventConstantName& name, std::int32_t value) {
  // Widens through the signed 64-bit type, so the sign is carried: 5 stays 5, and -1 becomes
  // 18446744073709551615. Pass a negative value only where that wrap-around is wanted.
  AddProperty(name, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

const IGameEventProperty* GameEventPropertyWrapper::Find(const GameEventConstantName& name) const {
  const auto found = properties.find(&name);
  return found == properties.end() ? nullptr : found->second.get();
}

// Callers share this object, so whoever fills it must empty it again. Leftover properties would be
// folded into the next send.
GameEventPropertyWrapper& GameEventPropertyWrapper::ReusedActionEvent() {
  return Core::Runtime::Current().Local<GameEventPropertyWrapper>();
}

void GameEventPropertyWrapper::SendProperties(
    const std::vector<std::pair<const GameEventConstantName*, std::uint64_t>>& values) {
  GameEventPropertyWrapper& shared = ReusedActionEvent();
  try {
    for (const auto& [name, value] : values) shared.AddProperty(*name, value);
    shared.SendEvent(S::GameEventNames::GameAction);
  } catch (...) {
    // Values folded before the failure are discarded too, so a failed send leaves nothing behind
    // for the next one. The original exception then carries on to the caller.
    shared.Reset();
    throw;
  }
  shared.Reset();
}

void GameEventPropertyWrapper::SendProperty(const GameEventConstantName& name, std::uint64_t value) {
  SendProperties({{&name, value}});
}

void BingoGameEventPropertyWrapper::SendStartEvent(std::uint64_t tokensWagered,
                                                   std::int32_t bingoCardsPlayed) {
  // Has to come before the division below, which would otherwise divide by zero when no cards are
  // played.
  Validation::CheckPositive(bingoCardsPlayed, std::string("bingoCardsPlayed"));
  for (const char* name :
       {"Current_Tokens_Wagered", "Tokens_Wagered", "Current_Tokens_Wagered_Game", "Tokens_Wagered_Game"}) {
    // One wager feeds four constants, and each folds by its own event type, so the same number can
    // end up as a running value in one and a latest value in another.
    AddProperty(Property(name), tokensWagered);
  }
  AddProperty(Property("Cards_Played"), static_cast<std::uint64_t>(bingoCardsPlayed));
  // Whole-number division drops the remainder: 100 tokens over 3 cards records 33 per card.
  AddProperty(Property("Current_Tokens_Wagered_Per_Card"),
              tokensWagered / static_cast<std::uint64_t>(bingoCardsPlayed));
  AddOptionalValues();
}

void BingoGameEventPropertyWrapper::SendFinishedEvent(std::uint64_t tokensWon, bool hadBingos) {
  for (const char* name :
       {"Current_Tokens_Won", "Tokens_Won", "Current_Tokens_Won_Game", "Tokens_Won_Game"}) {
    AddProperty(Property(name), tokensWon);
  }
  AddProperty(Property("Games_Played"), std::uint64_t{1});
  // A round without bingos still records a 0, because the property has to see the miss as well as
  // the hit. The optional counts below treat 0 differently and leave it out.
  AddProperty(Property("Consecutive_Bingos"), std::uint64_t{hadBingos ? 1U : 0U});
  AddOptionalValues();
}

// Blocks the general send, including calls made through a base reference. SendProperties is
// unaffected, since it works on a plain GameEventPropertyWrapper.
void BingoGameEventPropertyWrapper::SendEvent(const GameEventConstantName&) {
  throw std::logic_error(
      "SendEvent not supported in BingoGameEventPropertyWrapper, use specific send events instead");
}

void BingoGameEventPropertyWrapper::AddOptionalValues() {
  // Pairs the address of each optional with its constant name, so the loop reads the values as
  // they stand at the time of the call.
  const std::pair<const std::optional<std::uint64_t>*, const char*> optional[] = {
      {&NumbersDaubed, "Numbers_Daubed"},
      {&Bingos, "Bingos"},
      {&MegaBingos, "Mega_Bingos"},
      {&BonusBalls, "Bonus_Balls"}};
  for (const auto& [value, name] : optional) {
    // Unset and zero are treated alike: neither creates nor updates a property. The optionals keep
    // their values afterwards, so a second send folds the same numbers in again unless the caller
    // changes them.
    if (value->has_value() && **value != 0) AddProperty(Property(name), **value);
  }
}

}  // namespace Games::JuniperBingo::Metrics
