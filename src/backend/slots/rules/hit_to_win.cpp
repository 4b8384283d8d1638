// Hit to win. Five meters stand over the reels, one each: a prize in total bets over reels 0, 2 and 4, a wild
// multiplier over reels 1 and 3. The hit symbol on a prize reel wins that meter's prize; on a multiplier reel
// it fills the reel with wilds, which in free spins multiply each line through them by the meter. After every
// spin the meters take new values, drawn from the table of the bet's zone. Each bet has meters of its own,
// which only a spin at that bet pays and draws again, so that the player, who sees them all, gains nothing by
// choosing the bet after the meters: they are the player's own and wait for the next visit. Free spins draw a
// set of their own, which the trigger carries.
// The prizes are a feature win, which the game credits by itself, so they stay out of the spin's win but join
// the session's win; in free spins they join the running total that the game credits at their end.
#include <algorithm>
#include <cmath>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr int kHitToWinMeters = 5;
constexpr char kHitToWinSaved[] = "hitToWin";
constexpr char kHitToWinMetersByBet[] = "metersByBet";
constexpr char kHitToWinFreeMeters[] = "freeMeters";
constexpr char kHitToWinRunningTotal[] = "runningTotalWin";

struct HitToWinMeterTable {
  static void Describe(Core::TypeTable<HitToWinMeterTable>& type) {
    type.Field("values", &HitToWinMeterTable::values).Field("weights", &HitToWinMeterTable::weights);
  }

  std::vector<double> values;
  std::vector<std::int32_t> weights;
};

struct HitToWinSettings {
  static void Describe(Core::TypeTable<HitToWinSettings>& type) {
    type.Field("symbol", &HitToWinSettings::symbol)
        .Field("wild", &HitToWinSettings::wild)
        .Field("start", &HitToWinSettings::start)
        .Field("prizes", &HitToWinSettings::prizes)
        .Field("multipliers", &HitToWinSettings::multipliers);
  }

  std::string symbol = "X";
  std::string wild = "W";
  // The meters before a player's first spin, reel 0 first.
  std::vector<double> start = {1, 2, 2, 2, 1};
  // One table for each bet zone, the lowest first; a zone beyond the list takes the last.
  std::vector<HitToWinMeterTable> prizes;
  HitToWinMeterTable multipliers;
};

bool IsHitToWinWildReel(int reel) {
  return reel == 1 || reel == 3;
}

class HitToWinRules final : public SlotRules {
 public:
  HitToWinRules(const SlotMath& math, HitToWinSettings settings)
      : math(math),
        settings(std::move(settings)),
        hit(math.IdOf(this->settings.symbol)),
        wild(math.IdOf(this->settings.wild)) {
    if (this->settings.start.size() != kHitToWinMeters)
      throw std::invalid_argument("hitToWin needs five start meters");
    if (this->settings.prizes.empty()) throw std::invalid_argument("hitToWin needs a table of prizes");
    for (const HitToWinMeterTable& table : this->settings.prizes) Check(table);
    Check(this->settings.multipliers);
  }

  void ExtendInit(Value& data, const Value& saved) const override {
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    user.Set("reels", MeterValues(BaseMeters(saved, math.File().defaultCoinValue)));
    user.Set("reelsByBet", MetersOfEveryBet(saved));
    data.Set("user", user);
  }

  // The reels that the game draws as it spins are the ones that it lands on.
  std::string ChooseStrips(SlotPlay& play, std::string_view state) const override {
    return state == kBaseGame ? "HTWREEL_ALL" : "";
  }

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    for (int reel = 1; reel < std::min(spin.grid.reels, kHitToWinMeters); reel += 2) {
      if (spin.landed.Find(hit).CountOn(reel) > 0) spin.grid.FillReel(reel, wild);
    }
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const bool free = spin.IsFree();
    const std::string prefix = free ? "freespin" : "basegame";
    const std::vector<double> meters =
        free ? FreeMeters(play) : BaseMeters(play.session.saved, play.session.bet.coinValue);
    const std::int64_t bet = play.session.bet.Total();

    Value reels = Value::Map();
    std::int64_t tokens = 0;
    for (int reel = 0; reel < std::min(spin.grid.reels, kHitToWinMeters); ++reel) {
      if (spin.landed.Find(hit).CountOn(reel) == 0) continue;
      if (IsHitToWinWildReel(reel)) {
        // Only free spins show the multiplier, so only they pay it.
        const auto factor = free ? static_cast<std::int64_t>(meters[reel]) : std::int64_t{1};
        for (Win& win : spin.wins) {
          if (win.kind == Win::Kind::Line && win.cells.CountOn(reel) > 0)
            win.amount = Core::SaturatingMultiply(win.amount, factor);
        }
        reels.Set(std::to_string(reel), Value::Map({{"value", factor}}));
        play.Mark("wildReel");
        play.Mark("wildReel" + std::to_string(reel));
      } else {
        const auto prize = static_cast<std::int64_t>(meters[reel] * static_cast<double>(bet));
        tokens += prize;
        reels.Set(std::to_string(reel), Value::Map({{"value", prize}}));
        play.Mark(free ? "freeSpinsHit" : "hit");
        play.Mark("hitReel" + std::to_string(reel));
      }
    }
    spin.featureWin += tokens;
    if (reels.Size() > 0) spin.values.Set(prefix + "HTWReels", reels);
    // In free spins the key marks any spin that landed the symbol, since the game reads a wild reel's win by
    // it.
    if (tokens > 0 || (free && reels.Size() > 0)) spin.values.Set(prefix + "HTWTokenWin", tokens);
    // The session's win as the reply states it holds the prizes, which the game reads beside the lines.
    play.session.featureWinsInSessionWin = true;

    const std::size_t zone = ZoneOf(play.session.bet);
    const std::vector<double> next = Draw(play, zone);
    spin.values.Set(prefix + "HTWPrizes", MeterValues(next));
    if (free) {
      play.memory.Set(kHitToWinFreeMeters, Core::ToValue(next));
    } else {
      Value saved =
          play.session.saved[kHitToWinSaved].IsMap() ? play.session.saved[kHitToWinSaved] : Value::Map();
      Value byBet = saved[kHitToWinMetersByBet].IsMap() ? saved[kHitToWinMetersByBet] : Value::Map();
      byBet.Set(std::to_string(play.session.bet.coinValue), Core::ToValue(next));
      saved.Set(kHitToWinMetersByBet, byBet);
      play.session.saved.Set(kHitToWinSaved, saved);
      // What the game shows when the player changes the bet.
      spin.values.Set(prefix + "HTWPrizesByBet", MetersOfEveryBet(play.session.saved));
    }

    const bool triggers = !free && spin.freeSpinsWon > 0;
    if (triggers) {
      const std::vector<double> freeStart = Draw(play, zone);
      play.memory.Set(kHitToWinFreeMeters, Core::ToValue(freeStart));
      spin.values.Set("freespinHTWPrizes", MeterValues(freeStart));
      play.memory.Set(kHitToWinRunningTotal, std::int64_t{0});
      spin.values.Set(kHitToWinRunningTotal, std::int64_t{0});
    }
    if (free) {
      const std::int64_t total =
          Core::SaturatingAdd(play.memory[kHitToWinRunningTotal].TryInt64().value_or(0),
                              Core::SaturatingAdd(spin.TotalWin(), spin.featureWin));
      play.memory.Set(kHitToWinRunningTotal, total);
      spin.values.Set(kHitToWinRunningTotal, total);
    }
  }

 private:
  static void Check(const HitToWinMeterTable& table) {
    if (table.values.empty() || table.values.size() != table.weights.size())
      throw std::invalid_argument("a hitToWin table gives a weight for each value");
  }

  // A bet that has not been played yet starts from the start meters.
  std::vector<double> BaseMeters(const Value& saved, std::int32_t coinValue) const {
    const Value& stored = saved[kHitToWinSaved][kHitToWinMetersByBet][std::to_string(coinValue)];
    if (stored.Size() != kHitToWinMeters) return settings.start;
    std::vector<double> meters;
    for (const Value& meter : stored.Items()) meters.push_back(meter.TryDouble().value_or(1));
    return meters;
  }

  // Keyed by coin value.
  Value MetersOfEveryBet(const Value& saved) const {
    Value byBet = Value::Map();
    for (const std::int32_t coinValue : math.File().coinValues)
      byBet.Set(std::to_string(coinValue), MeterValues(BaseMeters(saved, coinValue)));
    return byBet;
  }

  std::vector<double> FreeMeters(const SlotPlay& play) const {
    const Value& stored = play.memory[kHitToWinFreeMeters];
    if (stored.Size() != kHitToWinMeters) return settings.start;
    std::vector<double> meters;
    for (const Value& meter : stored.Items()) meters.push_back(meter.TryDouble().value_or(1));
    return meters;
  }

  std::size_t ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (std::size_t zone = 0; zone < zones.size(); ++zone) {
      if (std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0) return zone;
    }
    return 0;
  }

  std::vector<double> Draw(SlotPlay& play, std::size_t zone) const {
    const HitToWinMeterTable& prizes = settings.prizes[std::min(zone, settings.prizes.size() - 1)];
    std::vector<double> meters;
    for (int reel = 0; reel < kHitToWinMeters; ++reel) {
      const HitToWinMeterTable& table = IsHitToWinWildReel(reel) ? settings.multipliers : prizes;
      meters.push_back(table.values.at(play.Choose(table.weights)));
    }
    return meters;
  }

  static Value MeterValues(const std::vector<double>& meters) {
    Value values = Value::Map();
    for (int reel = 0; reel < kHitToWinMeters; ++reel) {
      values.Set(std::to_string(reel),
                 Value::Map({{IsHitToWinWildReel(reel) ? "multiplier" : "tokens", meters.at(reel)}}));
    }
    return values;
  }

  const SlotMath& math;
  HitToWinSettings settings;
  SymbolId hit;
  SymbolId wild;
};

}  // namespace

std::unique_ptr<SlotRules> MakeHitToWinRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<HitToWinRules>(math, Core::FromValue<HitToWinSettings>(settings));
}

}  // namespace Backend
