// The magic scatter: coins that land with a token prize or a jackpot, and enough of them in one spin start
// respins in which each coin that lands locks and brings the respins back to three. Once they run out every
// locked coin pays its prize, once, as the last respin's feature win. A jackpot is worth its pot (when the
// title keeps pots for each player, fed by every paid bet and started again once won) plus its seed times
// the total bet, and only at a bet that qualifies for it; at any other bet its coin is worth nothing.
//
// A grid may be taller than the reels: its rows are counted around the reels' middle row, and those beyond
// the reels open as upgrade symbols gather (an upgrade also doubles a coin's prize). A grid whose every cell
// holds a coin may pay a grand award besides.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/value_mapping.h"

namespace Backend {
namespace MagicScatter {
namespace {

using Core::Value;

constexpr std::string_view kRespins = "RESPINS";
constexpr char kMagicScatterPots[] = "magicScatterPots";
constexpr char kPending[] = "magicScatterPending";
constexpr int kColumns = 5;

struct MagicJackpot {
  static void Describe(Core::TypeTable<MagicJackpot>& type) {
    using Self = MagicJackpot;
    type.Field("id", &Self::id)
        .Field("key", &Self::key)
        .Field("seed", &Self::seed)
        .Field("zone", &Self::zone)
        .Field("minimumBet", &Self::minimumBet)
        .Field("contribution", &Self::contribution)
        .Field("weight", &Self::weight);
  }

  // What a coin carries: MINI, MINOR, MAJOR or GRAND.
  std::string id;
  // The init reply's name of its seed, and of its pot with "Pot" after it; empty for a jackpot without a pot.
  std::string key;
  // In total bets.
  std::int64_t seed = 0;
  // The lowest bet zone that wins it.
  std::int32_t zone = 0;
  // The lowest total bet that wins it.
  std::int64_t minimumBet = 0;
  // The share of each paid bet that goes into its pot.
  double contribution = 0;
  // Against the other jackpots', once a coin is to carry one.
  std::int32_t weight = 1;
};

// A row of the grid that opens once so many upgrade symbols have landed in one round.
struct MagicRowUnlock {
  static void Describe(Core::TypeTable<MagicRowUnlock>& type) {
    type.Field("row", &MagicRowUnlock::row).Field("upgrades", &MagicRowUnlock::upgrades);
  }

  std::int32_t row = 0;
  std::int32_t upgrades = 0;
};

struct MagicScatterSettings {
  static void Describe(Core::TypeTable<MagicScatterSettings>& type) {
    using Self = MagicScatterSettings;
    type.Field("jackpots", &Self::jackpots)
        .Field("coin", &Self::coin)
        .Field("needed", &Self::needed)
        .Field("respins", &Self::respins)
        .Field("firstRow", &Self::firstRow)
        .Field("lastRow", &Self::lastRow)
        .Field("baseRowOffset", &Self::baseRowOffset)
        .Field("unlocks", &Self::unlocks)
        .Field("prizes", &Self::prizes)
        .Field("prizeWeights", &Self::prizeWeights)
        .Field("landChance", &Self::landChance)
        .Field("jackpotChance", &Self::jackpotChance)
        .Field("upgradeChance", &Self::upgradeChance)
        .Field("grandAward", &Self::grandAward)
        .Field("coinsOnReels", &Self::coinsOnReels);
  }

  std::vector<MagicJackpot> jackpots;
  std::string coin = "X";
  // Coins in one spin of the base game that start the respins.
  std::int32_t needed = 6;
  std::int32_t respins = 3;
  // The rows of the grid; row 0 of the reels is grid row `baseRowOffset`.
  std::int32_t firstRow = 0;
  std::int32_t lastRow = 2;
  std::int32_t baseRowOffset = 0;
  // Rows that are closed when the round starts.
  std::vector<MagicRowUnlock> unlocks;
  // Times the total bet.
  std::vector<double> prizes;
  std::vector<std::int32_t> prizeWeights;
  // The chance that a free open cell lands a coin in a respin.
  double landChance = 0.05;
  // The chance that a coin carries a jackpot, of those that the round has not drawn yet.
  double jackpotChance = 0;
  // The chance that a respin lands an upgrade symbol on a locked coin; 0 for a grid without upgrades.
  double upgradeChance = 0;
  // The id of the jackpot that a full grid pays besides its coins, or empty.
  std::string grandAward;
  // The respins' reels show the locked coins; a title that plays them on a board of its own leaves the reels
  // as they land.
  bool coinsOnReels = true;
};

struct Coin {
  std::int64_t prize = 0;
  std::string jackpot = "NONE";
  bool upgraded = false;
};

using Cell = std::pair<int, int>;
using Coins = std::map<Cell, Coin>;

class MagicScatterRules final : public SlotRules {
 public:
  MagicScatterRules(const SlotMath& math, MagicScatterSettings settings)
      : math(math), settings(std::move(settings)) {
    const MagicScatterSettings& own = this->settings;
    if (own.prizes.size() != own.prizeWeights.size())
      throw std::invalid_argument("magicScatter needs a weight for each prize");
    // Without prizes the title has no coins yet, and only its pots grow.
    if (!own.prizes.empty()) coin = math.IdOf(own.coin);
    if (own.firstRow > own.lastRow) throw std::invalid_argument("magicScatter needs a row");
    if (math.File().reels != kColumns) throw std::invalid_argument("magicScatter plays five reels");
  }

  void ExtendInit(Value& data, const Value& saved) const override {
    Value seeds = Value::Map();
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    bool pots = false;
    for (const MagicJackpot& jackpot : settings.jackpots) {
      if (jackpot.key.empty()) continue;
      pots = true;
      seeds.Set(jackpot.key, Value::Map({{"seed", jackpot.seed}}));
      user.Set(jackpot.key + "Pot", PotOf(saved, jackpot));
    }
    if (!pots) return;
    data.Set("jackpots", seeds);
    data.Set("user", user);
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame) return;
    if (play.session.spins.empty()) FeedPots(play);
    const bool hasPots = HasPots();
    if (hasPots) spin.values.Set("jackpots", Pots(play.session.saved));
    if (!coin) return;

    Coins coins;
    Value drawn = Value::Map();
    Value locked = Value::Array(Value::ItemList());
    for (int reel = 0; reel < kColumns; ++reel) {
      for (int row = 0; row < spin.grid.rows[reel]; ++row) {
        if (spin.grid.at[reel][row] != *coin) continue;
        const Coin drawnCoin = DrawCoin(play, play.session.saved, drawn);
        coins[{reel, row + settings.baseRowOffset}] = drawnCoin;
        locked.Add(Entry(reel, row, drawnCoin));
      }
    }
    spin.values.Set("lockedSymbols", locked);
    if (Core::Count(coins) < settings.needed) return;
    spin.nextState = std::string(kRespins);
    spin.values.Set("respins", settings.respins);
    if (settings.upgradeChance > 0) spin.values.Set("upgradeSymbols", Value::Array(Value::ItemList()));
    play.memory.Set(kPending, Value::Map({{"coins", List(coins, 0)}, {"drawn", drawn}}));
  }

  void AfterRound(SlotPlay& play) const override {
    const Value pending = play.memory[kPending];
    if (!pending.HasValue()) return;
    play.memory.Set(kPending, Value::Null());
    Value drawn = pending["drawn"].Clone();
    PlayRespins(play, ReadCoins(pending["coins"]), drawn);
  }

 private:
  bool HasPots() const {
    return std::ranges::any_of(settings.jackpots, [](const auto& jackpot) { return !jackpot.key.empty(); });
  }

  static std::int64_t PotOf(const Value& saved, const MagicJackpot& jackpot) {
    if (jackpot.key.empty()) return 0;
    return saved[kMagicScatterPots][jackpot.key].TryInt64().value_or(0);
  }

  Value Pots(const Value& saved) const {
    Value pots = Value::Map();
    for (const MagicJackpot& jackpot : settings.jackpots) {
      if (!jackpot.key.empty()) pots.Set(jackpot.key + "Pot", PotOf(saved, jackpot));
    }
    return pots;
  }

  void FeedPots(SlotPlay& play) const {
    if (!HasPots()) return;
    Value pots = Value::Map();
    for (const MagicJackpot& jackpot : settings.jackpots) {
      if (jackpot.key.empty()) continue;
      const auto share =
          static_cast<std::int64_t>(std::llround(jackpot.contribution * play.session.bet.Total()));
      pots.Set(jackpot.key, Core::SaturatingAdd(PotOf(play.session.saved, jackpot), share));
    }
    play.session.saved.Set(kMagicScatterPots, pots);
  }

  // Zone k is the zone whose base bet and coin values hold the bet; a machine without zones has zone 0.
  int ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (int zone = 0; zone < Core::Count(zones); ++zone) {
      if (zones[zone].baseBet == bet.baseBet && std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0)
        return zone;
    }
    return 0;
  }

  bool Qualifies(const SlotPlay& play, const MagicJackpot& jackpot) const {
    return ZoneOf(play.session.bet) >= jackpot.zone && play.session.bet.Total() >= jackpot.minimumBet;
  }

  // What the jackpot pays now, with the pot as it stands; 0 at a bet that does not qualify.
  std::int64_t ValueOf(const SlotPlay& play, const Value& saved, const MagicJackpot& jackpot) const {
    if (!Qualifies(play, jackpot)) return 0;
    return Core::SaturatingAdd(PotOf(saved, jackpot),
                               Core::SaturatingMultiply(jackpot.seed, play.session.bet.Total()));
  }

  const MagicJackpot* JackpotOf(std::string_view id) const {
    const auto found = std::ranges::find(settings.jackpots, id, &MagicJackpot::id);
    return found == settings.jackpots.end() ? nullptr : &*found;
  }

  // A jackpot, each at most once a round, or a prize in whole tokens.
  Coin DrawCoin(SlotPlay& play, const Value& saved, Value& drawn) const {
    std::vector<const MagicJackpot*> open;
    std::vector<std::int32_t> weights;
    for (const MagicJackpot& jackpot : settings.jackpots) {
      if (drawn.Contains(jackpot.id)) continue;
      open.push_back(&jackpot);
      weights.push_back(jackpot.weight);
    }
    if (!open.empty() && settings.jackpotChance > 0 && play.Chance(settings.jackpotChance)) {
      const MagicJackpot& jackpot = *open[play.Choose(weights)];
      drawn.Set(jackpot.id, true);
      return {ValueOf(play, saved, jackpot), jackpot.id};
    }
    const double times = settings.prizes[play.Choose(settings.prizeWeights)];
    return {
        static_cast<std::int64_t>(std::floor(times * static_cast<double>(play.session.bet.Total()) + 1e-9)),
        "NONE"};
  }

  static Value Entry(int x, int y, const Coin& coin) {
    return Value::Map({{"x", x}, {"y", y}, {"prize", coin.prize}, {"jp", coin.jackpot}});
  }

  static Value List(const Coins& coins, int rowOffset) {
    Value list = Value::Array(Value::ItemList());
    for (const auto& [cell, coin] : coins) list.Add(Entry(cell.first, cell.second + rowOffset, coin));
    return list;
  }

  static Coins ReadCoins(const Value& list) {
    Coins coins;
    for (const Value& entry : list.Items()) {
      coins[{entry["x"].ToInt32(), entry["y"].ToInt32()}] = {entry["prize"].ToInt64(), entry["jp"].ToText()};
    }
    return coins;
  }

  bool IsOpen(int row, int upgrades) const {
    for (const MagicRowUnlock& unlock : settings.unlocks) {
      if (unlock.row == row) return upgrades >= unlock.upgrades;
    }
    return true;
  }

  std::vector<Cell> FreeCells(const Coins& coins, int upgrades) const {
    std::vector<Cell> free;
    for (int row = settings.firstRow; row <= settings.lastRow; ++row) {
      if (!IsOpen(row, upgrades)) continue;
      for (int reel = 0; reel < kColumns; ++reel) {
        if (!coins.contains({reel, row})) free.emplace_back(reel, row);
      }
    }
    return free;
  }

  int CellCount() const { return kColumns * (settings.lastRow - settings.firstRow + 1); }

  // An upgrade lands on a coin not yet upgraded, and doubles a plain coin's prize.
  void Upgrade(SlotPlay& play, Coins& coins, Value& upgrades) const {
    std::vector<Cell> plain;
    for (const auto& [cell, locked] : coins) {
      if (!locked.upgraded) plain.push_back(cell);
    }
    if (plain.empty() || !play.Chance(settings.upgradeChance)) return;
    const Cell cell = plain[play.random.Index(plain.size())];
    Coin& upgraded = coins[cell];
    upgraded.upgraded = true;
    if (upgraded.jackpot == "NONE") upgraded.prize = Core::SaturatingMultiply(upgraded.prize, 2);
    upgrades.Add(Value::Map({{"x", cell.first}, {"y", cell.second}}));
  }

  void PlayRespins(SlotPlay& play, Coins coins, Value& drawn) const {
    Value saved = play.session.saved.Clone();
    Value upgrades = Value::Array(Value::ItemList());
    bool unlocked = false;
    for (int left = settings.respins; left > 0;) {
      Spin spin = play.Land(kRespins);
      const int upgradesBefore = Core::Count(upgrades.Items());
      bool landed = false;
      for (const Cell& cell : FreeCells(coins, upgradesBefore)) {
        if (!play.Chance(settings.landChance)) continue;
        coins[cell] = DrawCoin(play, saved, drawn);
        landed = true;
      }
      if (settings.upgradeChance > 0) Upgrade(play, coins, upgrades);
      // A row that opens brings the respins back too, so that its cells get their chance.
      bool opens = false;
      for (const MagicRowUnlock& unlock : settings.unlocks) {
        if (upgradesBefore < unlock.upgrades && Core::Count(upgrades.Items()) >= unlock.upgrades)
          opens = true;
      }
      unlocked = unlocked || opens;
      left = landed || opens ? settings.respins : left - 1;
      const bool full = Core::Count(coins) == CellCount();
      if (full) left = 0;
      ShowCoins(spin, coins);
      spin.values.Set("lockedSymbols", List(coins, 0));
      if (settings.upgradeChance > 0) spin.values.Set("upgradeSymbols", upgrades.Clone());
      spin.values.Set("respins", left);
      if (HasPots()) spin.values.Set("jackpots", Pots(saved));
      spin.nextState = left > 0 ? std::string(kRespins) : std::string(kBaseGame);
      if (left == 0) {
        Pay(play, spin, coins, full);
      } else {
        spin.values.Set("respinsTotalWin", Sum(coins));
      }
      play.Add(std::move(spin));
    }
    if (unlocked) play.Mark("rowUnlock");
    play.Mark("magicScatter");
  }

  static std::int64_t Sum(const Coins& coins) {
    std::int64_t total = 0;
    for (const auto& [cell, locked] : coins) total = Core::SaturatingAdd(total, locked.prize);
    return total;
  }

  // Every coin pays what it showed; a jackpot that paid starts its pot again. A full grid pays the grand
  // award besides, with its pot unless a coin of the round has taken it already.
  void Pay(SlotPlay& play, Spin& spin, const Coins& coins, bool full) const {
    Value pots = play.session.saved[kMagicScatterPots].IsMap() ? play.session.saved[kMagicScatterPots].Clone()
                                                               : Value::Map();
    std::int64_t total = Sum(coins);
    bool potTaken = false;
    for (const auto& [cell, locked] : coins) {
      const MagicJackpot* jackpot = JackpotOf(locked.jackpot);
      if (!jackpot || locked.prize <= 0) continue;
      play.Mark("magicJackpot");
      play.Mark(Core::ToLower(jackpot->id) + "Jackpot");
      if (jackpot->id == settings.grandAward) potTaken = true;
      if (!jackpot->key.empty()) pots.Set(jackpot->key, 0);
    }
    if (const MagicJackpot* grand = JackpotOf(settings.grandAward);
        grand && full && Qualifies(play, *grand)) {
      Value saved = play.session.saved;
      if (potTaken) saved.Set(kMagicScatterPots, pots);
      const std::int64_t awarded = ValueOf(play, saved, *grand);
      if (!grand->key.empty()) pots.Set(grand->key, 0);
      spin.values.Set("grandJackpot", Value::Map({{"awarded", awarded}}));
      total = Core::SaturatingAdd(total, awarded);
      play.Mark("grandAward");
    }
    if (HasPots()) {
      play.session.saved.Set(kMagicScatterPots, pots);
      spin.values.Set("jackpots", Pots(play.session.saved));
    }
    spin.values.Set("respinsTotalWin", total);
    spin.featureWin = Core::SaturatingAdd(spin.featureWin, total);
  }

  // The reels show the locked coins of the rows that they hold.
  void ShowCoins(Spin& spin, const Coins& coins) const {
    if (!settings.coinsOnReels) return;
    for (const auto& [cell, locked] : coins) {
      const int row = cell.second - settings.baseRowOffset;
      if (cell.first < 0 || cell.first >= kColumns || row < 0 || row >= spin.grid.rows[cell.first]) continue;
      spin.grid.at[cell.first][row] = static_cast<std::uint8_t>(*coin);
    }
    spin.landed = spin.grid;
  }

  const SlotMath& math;
  MagicScatterSettings settings;
  std::optional<SymbolId> coin;
};

}  // namespace
}  // namespace MagicScatter

std::unique_ptr<SlotRules> MakeMagicScatterRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<MagicScatter::MagicScatterRules>(
      math, Core::FromValue<MagicScatter::MagicScatterSettings>(settings));
}

}  // namespace Backend
