// Lock-and-spin: enough coins in the window lock in place, and the window respins until no new coin has
// landed for a few respins; then every locked coin pays. A coin may instead carry one of the fixed jackpots
// that the bet reaches, whose pots grow with every paid bet and are kept for each player.
#include <algorithm>
#include <cmath>
#include <map>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr std::string_view kRespins = "RESPINS";
constexpr char kPots[] = "fixedJackpotPots";

// One of the fixed jackpots. Its prize is its pot plus `seed` times the total bet.
struct FixedJackpot {
  static void Describe(Core::TypeTable<FixedJackpot>& type) {
    using Self = FixedJackpot;
    type.Field("name", &Self::name)
        .Field("seed", &Self::seed)
        .Field("zone", &Self::zone)
        .Field("contribution", &Self::contribution);
  }

  // As the game reads the symbol's type: MINI, MINOR, MAJOR or GRAND.
  std::string name;
  std::int64_t seed = 0;
  // The lowest bet zone that can win it.
  std::int32_t zone = 0;
  // The share of each paid bet that goes into the pot.
  double contribution = 0;
};

// Coin values are in coins, as the lines pay.
struct LockAndSpinSettings {
  static void Describe(Core::TypeTable<LockAndSpinSettings>& type) {
    using Self = LockAndSpinSettings;
    type.Field("symbol", &Self::symbol)
        .Field("needed", &Self::needed)
        .Field("respins", &Self::respins)
        .Field("coinValues", &Self::coinValues)
        .Field("jackpotChance", &Self::jackpotChance)
        .Field("jackpots", &Self::jackpots)
        .Field("tokenType", &Self::tokenType)
        .Field("respinsKey", &Self::respinsKey);
  }

  std::string symbol;
  std::int32_t needed = 6;
  std::int32_t respins = 3;
  std::vector<std::int32_t> coinValues;
  double jackpotChance = 0;
  std::vector<FixedJackpot> jackpots;
  // How a game names a coin that carries tokens, and the member that counts the respins left.
  std::string tokenType = "TOKENS";
  std::string respinsKey = "respinsRemaining";
};

// The members of the replies, which the game's configuration names.
constexpr char kLockedSymbols[] = "lockedSymbols";
constexpr char kRespinsWin[] = "respinsTotalWin";
constexpr char kJackpotPots[] = "fixedJackpots";
constexpr char kJackpotDefinitions[] = "fixedJackpotDefinitions";

struct Locked {
  std::int64_t tokens = 0;
  std::string type;
};

class LockAndSpinRules final : public SlotRules {
 public:
  LockAndSpinRules(const SlotMath& math, LockAndSpinSettings settings)
      : math(math), settings(std::move(settings)), coin(math.IdOf(this->settings.symbol)) {}

  void ExtendInit(Value& data, const Value& saved) const override {
    if (settings.jackpots.empty()) return;
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    Value definitions = Value::Map();
    for (const FixedJackpot& jackpot : settings.jackpots) {
      user.Set(Key(jackpot, "Pot"), PotOf(saved, jackpot));
      definitions.Set(Core::ToLower(jackpot.name), Value::Map({{"seed", jackpot.seed}}));
    }
    data.Set("user", user);
    data.Set(kJackpotDefinitions, definitions);
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame) return;
    if (play.session.spins.empty()) FeedPots(play);
    std::map<std::pair<int, int>, Locked> locked;
    for (const Cell& cell : spin.grid.Find(coin).List()) locked[{cell.reel, cell.row}] = Draw(play);
    spin.values.Set(kLockedSymbols, List(locked));
    spin.values.Set(kJackpotPots, Pots(play.session.saved));
    if (Core::Count(locked) >= settings.needed) {
      spin.nextState = std::string(kRespins);
      play.memory.Set("lockAndSpin", List(locked));
    }
  }

  void AfterRound(SlotPlay& play) const override {
    const Value trigger = play.memory["lockAndSpin"];
    if (!trigger.HasValue()) return;
    play.memory.Set("lockAndSpin", Value::Null());
    std::map<std::pair<int, int>, Locked> locked;
    for (const Value& entry : trigger.Items()) {
      locked[{entry["x"].ToInt32(), entry["y"].ToInt32()}] = {entry["tokens"].ToInt64(),
                                                              entry["type"].ToText()};
    }
    const int cells = math.File().reels * math.File().rows.On(0);
    for (int left = settings.respins; left > 0;) {
      Spin spin = play.Land(kRespins);
      bool landed = false;
      for (const Cell& cell : spin.landed.Find(coin).List()) {
        if (locked.contains({cell.reel, cell.row})) continue;
        locked[{cell.reel, cell.row}] = Draw(play);
        landed = true;
      }
      left = landed ? settings.respins : left - 1;
      if (Core::Count(locked) == cells) left = 0;
      std::int64_t total = 0;
      for (const auto& [cell, symbol] : locked) total += symbol.tokens;
      spin.values.Set(kLockedSymbols, List(locked));
      spin.values.Set(settings.respinsKey, left);
      spin.values.Set(kRespinsWin, total);
      spin.values.Set(kJackpotPots, Pots(play.session.saved));
      spin.nextState = left > 0 ? std::string(kRespins) : std::string(kBaseGame);
      if (left == 0) spin.plainWin = total;
      play.Add(std::move(spin));
    }
    for (const auto& [cell, symbol] : locked) {
      if (symbol.type == settings.tokenType) continue;
      Value pots = Pots(play.session.saved);
      pots.Set(Core::ToLower(symbol.type), 0);
      play.session.saved.Set(kPots, pots);
      play.Mark("fixedJackpot");
    }
    play.Mark("lockAndSpin");
  }

 private:
  static std::string Key(const FixedJackpot& jackpot, std::string_view suffix) {
    return Core::ToLower(jackpot.name) + std::string(suffix);
  }

  static std::int64_t PotOf(const Value& saved, const FixedJackpot& jackpot) {
    return saved[kPots][Core::ToLower(jackpot.name)].TryInt64().value_or(0);
  }

  Value Pots(const Value& saved) const {
    Value pots = Value::Map();
    for (const FixedJackpot& jackpot : settings.jackpots)
      pots.Set(Core::ToLower(jackpot.name), PotOf(saved, jackpot));
    return pots;
  }

  void FeedPots(SlotPlay& play) const {
    Value pots = Pots(play.session.saved);
    for (const FixedJackpot& jackpot : settings.jackpots) {
      const auto share =
          static_cast<std::int64_t>(std::llround(jackpot.contribution * play.session.bet.Total()));
      pots.Set(Core::ToLower(jackpot.name), Core::SaturatingAdd(PotOf(play.session.saved, jackpot), share));
    }
    if (!settings.jackpots.empty()) play.session.saved.Set(kPots, pots);
  }

  int ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (int zone = 0; zone < Core::Count(zones); ++zone) {
      if (std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0) return zone;
    }
    return 0;
  }

  // A jackpot only of those that the bet can win, so that the game collects every symbol that pays.
  Locked Draw(SlotPlay& play) const {
    // Each at most once a round, as it pays its whole pot.
    std::vector<const FixedJackpot*> reachable;
    for (const FixedJackpot& jackpot : settings.jackpots) {
      if (jackpot.zone <= ZoneOf(play.session.bet) && !play.memory["jackpotsDrawn"].Contains(jackpot.name))
        reachable.push_back(&jackpot);
    }
    const std::int64_t bet = play.session.bet.Total();
    if (!reachable.empty() && play.Chance(settings.jackpotChance)) {
      const FixedJackpot& jackpot = *reachable.at(play.random.Index(reachable.size()));
      Value drawn = play.memory["jackpotsDrawn"].IsMap() ? play.memory["jackpotsDrawn"] : Value::Map();
      drawn.Set(jackpot.name, true);
      play.memory.Set("jackpotsDrawn", drawn);
      return {PotOf(play.session.saved, jackpot) + jackpot.seed * bet, Core::ToUpper(jackpot.name)};
    }
    const std::int32_t coins = settings.coinValues.at(play.random.Index(settings.coinValues.size()));
    return {std::int64_t{coins} * play.session.bet.coinValue, settings.tokenType};
  }

  Value List(const std::map<std::pair<int, int>, Locked>& locked) const {
    Value list = Value::Array();
    for (const auto& [cell, symbol] : locked) {
      list.Add(Value::Map(
          {{"x", cell.first}, {"y", cell.second}, {"tokens", symbol.tokens}, {"type", symbol.type}}));
    }
    return list;
  }

  const SlotMath& math;
  LockAndSpinSettings settings;
  SymbolId coin;
};

}  // namespace

std::unique_ptr<SlotRules> MakeLockAndSpinRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<LockAndSpinRules>(math, Core::FromValue<LockAndSpinSettings>(settings));
}

}  // namespace Backend
