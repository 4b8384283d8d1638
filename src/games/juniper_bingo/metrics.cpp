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

std::uint64_t Rounded(float amount) {
  Validation::CheckNotNegative(amount, std::string("amount"));
  return static_cast<std::uint64_t>(std::nearbyint(static_cast<double>(amount)));
}

struct Entry {
  const char* member;
  const char* name;
  GameEventType type = GameEventType::Accumulator;
};

using Table = std::vector<std::unique_ptr<GameEventConstantName>>;

Table Build(std::initializer_list<Entry> entries) {
  Table table;
  for (const Entry& entry : entries)
    table.push_back(std::make_unique<GameEventConstantName>(entry.name, entry.type));
  return table;
}

std::vector<const GameEventConstantName*> Pointers(const Table& table) {
  std::vector<const GameEventConstantName*> pointers;
  for (const auto& constant : table) pointers.push_back(constant.get());
  return pointers;
}

constexpr GameEventType kRecent = GameEventType::MostRecent;
constexpr GameEventType kStreak = GameEventType::Consecutive;

const Table& Names() {
  static const Table table = Build({{"Deal", "Deal"},
                                    {"Spin", "Spin"},
                                    {"RoundOver", "Round_Over"},
                                    {"BonusRound", "Bonus_Round"},
                                    {"EnterGame", "Enter_Game"},
                                    {"ExitedGame", "Exited_Game"},
                                    {"GameStarted", "Game_Started"},
                                    {"GameFinished", "Game_Finished"},
                                    {"GameAction", "Game_Action"},
                                    {"TokenBalanceChanged", "Tokens_Balance_Changed"}});
  return table;
}

const Table& Generic() {
  static const Table table = Build({
      {"TokensWagered", "Tokens_Wagered"},
      {"CurrentTokensWagered", "Current_Tokens_Wagered", kRecent},
      {"TokensWon", "Tokens_Won"},
      {"CurrentTokensWon", "Current_Tokens_Won", kRecent},
      {"TokensWageredFree", "Tokens_Wagered_Free"},
      {"TokensWonFree", "Tokens_Won_Free"},
      {"ConsecutiveTokensWon", "Consecutive_Tokens_Won", kStreak},
      {"CurrentGameTokensWagered", "Current_Tokens_Wagered_Game", kRecent},
      {"GameTokensWagered", "Tokens_Wagered_Game"},
      {"CurrentGameTokensWon", "Current_Tokens_Won_Game", kRecent},
      {"GameTokensWon", "Tokens_Won_Game"},
      {"MinigameTokensWagered", "Tokens_Wagered_Minigame"},
      {"CurrentMinigameTokensWagered", "Current_Tokens_Wagered_Minigame", kRecent},
      {"MinigameTokensWon", "Tokens_Won_Minigame"},
      {"CurrentMinigameTokensWon", "Current_Tokens_Won_Minigame", kRecent},
      {"BigWins", "Big_Wins"},
      {"HugeWins", "Huge_Wins"},
      {"TokensWonBig", "Tokens_Won_Big"},
      {"TokensWonBigAndFree", "Tokens_Won_Big_And_Free"},
      {"TokensWonHuge", "Tokens_Won_Huge"},
      {"TokensWonHugeAndFree", "Tokens_Won_Huge_And_Free"},
      {"CurrentMultiplier", "Current_Multiplier", kRecent},
      {"Visited", "Visited"},
      {"Leave", "Leave"},
      {"Played", "Played"},
      {"GameTime", "Game_Time"},
      {"CurrentGameTime", "Current_Game_Time", kRecent},
      {"Purchase", "Purchase"},
      {"PurchaseBoost", "Purchase_Boost"},
      {"PurchaseTokens", "Purchase_Tokens"},
      {"PurchaseCanceled", "Purchase_Canceled"},
      {"CurrentTokenBalance", "Current_Token_Balance", kRecent},
  });
  return table;
}

const Table& Card() {
  static const Table table = Build({
      {"HandsPlayed", "Hands_Played"},
      {"HandsWon", "Hands_Won"},
      {"WinningHands", "Winning_Hands"},
      {"ConsecutiveWinningHands", "Consecutive_Winning_Hands", kStreak},
      {"WinningHandsProfit", "Winning_Hands_Profit"},
      {"CurrentHandResult", "Current_Hand_Result", kRecent},
      {"TimesDoubled", "Times_Doubled"},
      {"SuccessfulDoubles", "Successful_Doubles"},
      {"UnsuccessfulDoubles", "Unsuccessful_Doubles"},
      {"PushDoubles", "Push_Doubles"},
      {"LosingDoubles", "Losing_Doubles"},
      {"MaxDoubles", "Max_Doubles"},
      {"CurrentDoubleMyCard", "Current_Double_My_Card", kRecent},
      {"CurrentDoubleMyRank", "Current_Double_My_Rank", kRecent},
      {"CurrentDoubleYourCard", "Current_Double_Your_Card", kRecent},
      {"CurrentDoubleYourRank", "Current_Double_Your_Rank", kRecent},
      {"CurrentDoubleResult", "Current_Double_Result", kRecent},
      {"ConsecutiveDoubles", "Consecutive_Doubles", kStreak},
      {"ResultJacksOrBetter", "Hand_Jacks_Or_Better"},
      {"ResultTwoPair", "Hand_Two_Pair"},
      {"ResultThreeOfAKind", "Hand_Three_Of_A_Kind"},
      {"ResultFourOfAKind", "Hand_Four_Of_A_Kind"},
      {"ResultFlush", "Hand_Flush"},
      {"ResultStraight", "Hand_Straight"},
      {"ResultFullHouse", "Hand_FullHouse"},
      {"ResultStraightFlush", "Hand_Straight_Flush"},
      {"ResultFiveOfAKind", "Hand_Five_Of_A_Kind"},
      {"ResultWildRoyalFlush", "Hand_Wild_Royal_Flush"},
      {"ResultRoyalFlush", "Hand_Royal_Flush"},
  });
  return table;
}

const Table& Slot() {
  static const Table table = Build({
      {"Spins", "Spins"},
      {"AutoSpins", "Auto_Spins"},
      {"ConsecutiveWinningSpins", "Consecutive_Winning_Spins", kStreak},
      {"WinningSpins", "Winning_Spins"},
      {"WinningSpinsProfit", "Winning_Spins_Profit"},
      {"FreeSpins", "Free_Spins"},
      {"ConsecutiveFreeSpins", "Consecutive_Free_Spins", kStreak},
      {"ScatterGame", "Scatter_Games"},
      {"FreeSpinGame", "Free_Spin_Games"},
      {"ThreeReelItems", "Three_Reel_Items"},
      {"FourReelItems", "Four_Reel_Items"},
      {"FiveReelItems", "Five_Reel_Items"},
      {"JackpotsSeen", "Jackpots_Seen"},
      {"BestSymbolsSeen", "Best_Symbols_Seen"},
      {"WildsSeen", "Wilds_Seen"},
      {"DoubleWildsSeen", "Double_Wilds_Seen"},
      {"ScattersSeen", "Scatters_Seen"},
      {"EEE", "EEE"},
      {"EEEE", "EEEE"},
      {"JJJ", "JJJ"},
      {"JJJJ", "JJJJ"},
      {"AAAAA", "AAAAA"},
      {"BBBBB", "BBBBB"},
      {"CCCCC", "CCCCC"},
      {"DDDDD", "DDDDD"},
      {"EEEEE", "EEEEE"},
      {"FFFFF", "FFFFF"},
      {"GGGGG", "GGGGG"},
      {"JJJJJ", "JJJJJ"},
  });
  return table;
}

const Table& Bingo() {
  static const Table table = Build({
      {"Bingos", "Bingos"},
      {"ConsecutiveBingos", "Consecutive_Bingos", kStreak},
      {"CurrentTokensWageredPerCard", "Current_Tokens_Wagered_Per_Card", kRecent},
      {"MegaBingos", "Mega_Bingos"},
      {"NumbersDaubed", "Numbers_Daubed"},
      {"GamesPlayed", "Games_Played"},
      {"CardsPlayed", "Cards_Played"},
      {"BonusBalls", "Bonus_Balls"},
      {"BingoExtraPatternsBoost", "Bingo_ExtraPatterns_Boost"},
      {"BingoBonusPatternsBoost", "Bingo_BonusPatterns_Boost"},
      {"BingoOptionalBallsBoost", "Bingo_OptionalBalls_Boost"},
      {"BingoComboPackBoost", "Bingo_ComboPack_Boost"},
      {"BingoExtraBallsBoost", "Bingo_ExtraBalls_Boost"},
      {"BingoRocketBoost", "Bingo_Rocket_Boost"},
  });
  return table;
}

}  // namespace

// Values.

void MetricValue::Add(std::int32_t amount) {
  SetCurrent(Current() +
             static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, std::string("amount"))));
}

void MetricValue::Add(std::int64_t amount) {
  SetCurrent(Current() +
             static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, std::string("amount"))));
}

void MetricValue::Add(float amount) {
  SetCurrent(Current() + Rounded(amount));
}

void MetricValue::Add(const MetricValue* other) {
  Validation::CheckNotNull(other, std::string("other"));
  Add(static_cast<float>(other->Current()));
}

void MetricValue::Set(std::int32_t amount) {
  SetCurrent(static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, std::string("amount"))));
}

void MetricValue::Set(std::int64_t amount) {
  SetCurrent(static_cast<std::uint64_t>(Validation::CheckNotNegative(amount, std::string("amount"))));
}

void MetricValue::Set(float amount) {
  SetCurrent(Rounded(amount));
}

std::string MetricValue::ToString() const {
  return Core::Format("{0} (+{1})", Current(), Delta());
}

bool IsEqual(const MetricValue* value, std::uint64_t number) {
  return value != nullptr && value->Current() == number;
}
bool IsNotEqual(const MetricValue* value, std::uint64_t number) {
  return value == nullptr || value->Current() != number;
}
bool IsBelow(const MetricValue* value, std::uint64_t number) {
  return value != nullptr && value->Current() < number;
}
bool IsAbove(const MetricValue* value, std::uint64_t number) {
  return value != nullptr && value->Current() > number;
}
bool IsAtMost(const MetricValue* value, std::uint64_t number) {
  return value != nullptr && value->Current() <= number;
}
bool IsAtLeast(const MetricValue* value, std::uint64_t number) {
  return value != nullptr && value->Current() >= number;
}

// Properties.

BaseGameEventProperty::BaseGameEventProperty(GameEventType type, const MetricValue* initial)
    : type(type), value(Validation::CheckNotNull(initial, std::string("metricValue"))->Copy()) {}

void AccumulativeGameEventProperty::UpdateProperty(const MetricValue* other) {
  AddExactly(*Validation::CheckNotNull(other, std::string("other")));
}

void ConsecutiveGameEventProperty::UpdateProperty(const MetricValue* other) {
  Validation::CheckNotNull(other, std::string("other"));
  if (other->Current() == 0) {
    value.SetCurrent(0);
  } else {
    AddExactly(*other);
  }
}

void HighestGameEventProperty::UpdateProperty(const MetricValue* other) {
  if (other != nullptr && other->Current() > value.Current()) value.SetCurrent(other->Current());
}

void LowestGameEventProperty::UpdateProperty(const MetricValue* other) {
  if (other != nullptr && other->Current() < value.Current()) value.SetCurrent(other->Current());
}

void MostRecentGameEventProperty::UpdateProperty(const MetricValue* other) {
  value.SetCurrent(Validation::CheckNotNull(other, std::string("other"))->Current());
}

// Paths and ids.

MetricPath::MetricPath(const std::string& text) {
  Validation::CheckString(text, std::string("metricPath"));
  std::vector<std::string> pieces = Core::Split(text, PathSeparator);
  relative = !pieces.front().empty();
  if (!relative) pieces.erase(pieces.begin());
  for (const std::string& piece : pieces) {
    Validation::CheckString(piece, std::string("part"));
    if (piece.find_first_of(InvalidPathChars) != std::string::npos) {
      throw ArgumentError("Invalid character(s) in path part", std::string("part"));
    }
    parts.push_back(Core::Trim(piece));
  }
  path = (relative ? "" : "/") + Core::Join(parts, "/");
}

bool operator==(const MetricPath& left, const MetricPath& right) {
  return Core::EqualsIgnoreCase(left.Path(), right.Path());
}

bool operator==(const MetricPath& left, std::string_view text) {
  return Core::EqualsIgnoreCase(left.Path(), text);
}

namespace {

std::pair<std::string, std::string> SplitId(const std::string& idText) {
  Validation::CheckString(idText, std::string("metricId"));
  const std::size_t open = idText.find('[');
  if (open == std::string::npos) throw ArgumentError("Expecting '[ metricName ]'", idText);
  const std::size_t close = idText.find(']', open);
  if (close == std::string::npos) throw ArgumentError("Expecting ']' to close metric name", idText);
  if (close == open + 1) throw ArgumentError("Metric Name cannot be empty", idText);
  return {Core::Trim(idText.substr(0, open)), Core::Trim(idText.substr(open + 1, close - open - 1))};
}

}  // namespace

MetricId::MetricId(const MetricPath* path, const std::string* name)
    : path(*Validation::CheckNotNull(path, std::string("metricPath"))),
      name(*Validation::CheckNotNull(name, std::string("metricName"))) {}

MetricId::MetricId(const std::string& path, std::string name) : path(path), name(std::move(name)) {}

MetricId::MetricId(const std::string& prefix, const std::string& path, std::string name)
    : path(Core::Format("{0}/{1}", Validation::CheckString(prefix, std::string("prefix")), path)),
      name(std::move(name)) {}

MetricId::MetricId(const std::string& idText) : path(SplitId(idText).first), name(SplitId(idText).second) {}

std::string MetricId::ParseMetricName(const std::string& idText) {
  return SplitId(idText).second;
}

const std::string& MetricId::FullName() const {
  if (fullName.empty()) fullName = Core::Format("{0}[{1}]", path.Path(), name);
  return fullName;
}

bool operator==(const MetricId& left, const MetricId& right) {
  return left.Path() == right.Path() && left.Name() == right.Name();
}

// The registry.

MetricMetadata::MetricMetadata() {
  for (const Table* table : {&Generic(), &Card(), &Slot(), &Bingo()}) {
    for (const auto& constant : *table) byName.emplace_back(constant->Name, constant.get());
  }
}

const MetricMetadata& MetricMetadata::Instance() {
  // Built once from the constant tables, and never changed.
  static const MetricMetadata metadata;
  return metadata;
}

const GameEventConstantName* MetricMetadata::Find(const std::string& name) const {
  for (const auto& [key, constant] : byName) {
    if (Core::EqualsIgnoreCase(key, name)) return constant;
  }
  return nullptr;
}

GameEventType MetricMetadata::GetGameEventType(const std::string& nameOrId, GameEventType defaultType) const {
  Validation::CheckString(nameOrId, std::string("metricNameOrId"));
  const bool isId = nameOrId.find_first_of(MetricIdChars) != std::string::npos;
  const GameEventConstantName* found = Find(isId ? MetricId::ParseMetricName(nameOrId) : nameOrId);
  return found == nullptr ? defaultType : found->Type;
}

GameEventType MetricMetadata::GetGameEventType(const MetricId& id, GameEventType defaultType) const {
  const GameEventConstantName* found = Find(id.Name());
  return found == nullptr ? defaultType : found->Type;
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(GameEventType type,
                                                                            const MetricValue& initial) {
  switch (type) {
    case GameEventType::Accumulator:
      return std::make_unique<AccumulativeGameEventProperty>(initial);
    case GameEventType::Consecutive:
      return std::make_unique<ConsecutiveGameEventProperty>(initial);
    case GameEventType::Highest:
      return std::make_unique<HighestGameEventProperty>(initial);
    case GameEventType::Lowest:
      return std::make_unique<LowestGameEventProperty>(initial);
    case GameEventType::MostRecent:
      return std::make_unique<MostRecentGameEventProperty>(initial);
  }
  throw ArgumentError(Core::Format("Unhandled {0}: {1}", "GameEventType", static_cast<std::int32_t>(type)),
                      {});
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(GameEventType type,
                                                                            std::uint64_t initialValue) {
  return CreateGameEventProperty(type, MetricValue(initialValue));
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(
    const std::string& name, std::uint64_t initialValue) const {
  Validation::CheckString(name, std::string("metricName"));
  const GameEventConstantName* found = Find(name);
  if (found == nullptr) throw ArgumentError(Core::Format("No metadata available for {0}", name), {});
  return CreateGameEventProperty(found->Type, initialValue);
}

std::unique_ptr<IGameEventProperty> MetricMetadata::CreateGameEventProperty(
    const MetricId& id, std::uint64_t initialValue) const {
  return CreateGameEventProperty(id.Name(), initialValue);
}

// The tables.

namespace {
const GameEventConstantName& NameAt(std::size_t index) {
  return *Names().at(index);
}
}  // namespace

const GameEventConstantName& GameEventNames::Deal() {
  return NameAt(0);
}
const GameEventConstantName& GameEventNames::Spin() {
  return NameAt(1);
}
const GameEventConstantName& GameEventNames::RoundOver() {
  return NameAt(2);
}
const GameEventConstantName& GameEventNames::BonusRound() {
  return NameAt(3);
}
const GameEventConstantName& GameEventNames::EnterGame() {
  return NameAt(4);
}
const GameEventConstantName& GameEventNames::ExitedGame() {
  return NameAt(5);
}
const GameEventConstantName& GameEventNames::GameStarted() {
  return NameAt(6);
}
const GameEventConstantName& GameEventNames::GameFinished() {
  return NameAt(7);
}
const GameEventConstantName& GameEventNames::GameAction() {
  return NameAt(8);
}
const GameEventConstantName& GameEventNames::TokenBalanceChanged() {
  return NameAt(9);
}

const std::vector<const GameEventConstantName*>& GameEventGenericProperties() {
  static const auto pointers = Pointers(Generic());
  return pointers;
}
const std::vector<const GameEventConstantName*>& GameEventCardProperties() {
  static const auto pointers = Pointers(Card());
  return pointers;
}
const std::vector<const GameEventConstantName*>& GameEventSlotProperties() {
  static const auto pointers = Pointers(Slot());
  return pointers;
}
const std::vector<const GameEventConstantName*>& GameEventBingoProperties() {
  static const auto pointers = Pointers(Bingo());
  return pointers;
}

const GameEventConstantName& Property(std::string_view name) {
  for (const Table* table : {&Generic(), &Card(), &Slot(), &Bingo()}) {
    for (const auto& constant : *table) {
      if (constant->Name == name) return *constant;
    }
  }
  throw std::out_of_range("No metric constant is called " + std::string(name));
}

// Wrappers.

void GameEventPropertyWrapper::AddProperty(const GameEventConstantName& name, std::uint64_t value,
                                           std::optional<GameEventType> type) {
  const auto found = properties.find(&name);
  if (found != properties.end()) {
    const MetricValue observation(value);
    found->second->UpdateProperty(&observation);
    return;
  }
  properties.emplace(&name, MetricMetadata::CreateGameEventProperty(type.value_or(name.Type), value));
}

void GameEventPropertyWrapper::AddProperty(const GameEventConstantName& name, std::int32_t value) {
  AddProperty(name, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

const IGameEventProperty* GameEventPropertyWrapper::Find(const GameEventConstantName& name) const {
  const auto found = properties.find(&name);
  return found == properties.end() ? nullptr : found->second.get();
}

GameEventPropertyWrapper& GameEventPropertyWrapper::ReusedActionEvent() {
  return Core::Runtime::Current().Local<GameEventPropertyWrapper>();
}

void GameEventPropertyWrapper::SendProperties(
    const std::vector<std::pair<const GameEventConstantName*, std::uint64_t>>& values) {
  GameEventPropertyWrapper& shared = ReusedActionEvent();
  try {
    for (const auto& [name, value] : values) shared.AddProperty(*name, value);
    shared.SendEvent(GameEventNames::GameAction());
  } catch (...) {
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
  Validation::CheckPositive(bingoCardsPlayed, std::string("bingoCardsPlayed"));
  for (const char* name :
       {"Current_Tokens_Wagered", "Tokens_Wagered", "Current_Tokens_Wagered_Game", "Tokens_Wagered_Game"}) {
    AddProperty(Property(name), tokensWagered);
  }
  AddProperty(Property("Cards_Played"), static_cast<std::uint64_t>(bingoCardsPlayed));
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
  AddProperty(Property("Consecutive_Bingos"), std::uint64_t{hadBingos ? 1U : 0U});
  AddOptionalValues();
}

void BingoGameEventPropertyWrapper::SendEvent(const GameEventConstantName&) {
  throw std::logic_error(
      "SendEvent not supported in BingoGameEventPropertyWrapper, use specific send events instead");
}

void BingoGameEventPropertyWrapper::AddOptionalValues() {
  const std::pair<const std::optional<std::uint64_t>*, const char*> optional[] = {
      {&NumbersDaubed, "Numbers_Daubed"},
      {&Bingos, "Bingos"},
      {&MegaBingos, "Mega_Bingos"},
      {&BonusBalls, "Bonus_Balls"}};
  for (const auto& [value, name] : optional) {
    if (value->has_value() && **value != 0) AddProperty(Property(name), **value);
  }
}

}  // namespace Games::JuniperBingo::Metrics
