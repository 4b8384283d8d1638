// Kestrel Spin. A full stack of a character on the first reel starts respins: that reel and every reel that
// takes a full stack of its own stay where they are, while the others spin again. Three gifts on the reels
// start a round of picks whose whole course, stars and mini games included, is decided here and paid as a
// feature win that the game credits by itself.
#include <algorithm>
#include <set>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

// The game's own name for its respin state, not the kit's "RESPINS".
constexpr std::string_view kRespin = "RESPIN";

struct KestrelRespinsSettings {
  static void Describe(Core::TypeTable<KestrelRespinsSettings>& type) {
    using Self = KestrelRespinsSettings;
    type.Field("stacks", &Self::stacks).Field("respins", &Self::respins);
  }

  // The symbols whose full stack on the first reel starts the respins and locks any other reel.
  std::vector<std::string> stacks;
  std::int32_t respins = 3;
};

class KestrelRespinsRules final : public SlotRules {
 public:
  KestrelRespinsRules(const SlotMath& math, const KestrelRespinsSettings& settings)
      : math(math), respins(settings.respins) {
    for (const std::string& symbol : settings.stacks) stacks.push_back(math.IdOf(symbol));
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame) return;
    // A character's win, which its stack shows through a camera of its own.
    const auto ofACharacter = [this](const Win& win) { return std::ranges::count(stacks, win.symbol) > 0; };
    if (std::ranges::any_of(spin.wins, ofACharacter)) play.Mark("stackWin");
    if (!IsFullStack(spin.landed, 0)) return;
    spin.values.Set("respinsRemaining", respins);
    play.memory.Set("kestrelRespins", true);
  }

  void AfterRound(SlotPlay& play) const override {
    if (!play.memory["kestrelRespins"].HasValue()) return;
    play.memory.Set("kestrelRespins", Value::Null());
    const int reels = math.File().reels;
    Stops stops = play.session.spins.back().stops;
    std::set<int> locked = {0};
    std::int64_t running = 0;
    for (int left = respins; left > 0;) {
      Spin spin = play.Land(kRespin, kBaseGame);
      for (const int reel : locked) spin.stops[reel] = stops[reel];
      spin.landed = math.Window(*spin.strips, spin.stops);
      spin.grid = spin.landed;
      play.Evaluate(spin);
      stops = spin.stops;
      --left;
      for (int reel = 1; reel < reels; ++reel) {
        if (locked.contains(reel) || !IsFullStack(spin.landed, reel)) continue;
        spin.values.Set("respinStack", Value::Map({{"reel", reel}}));
        locked.insert(reel);
        left = respins;
        play.Mark("respinStack");
        break;
      }
      // With every reel held there is nothing left to spin.
      if (Core::Count(locked) == reels) left = 0;
      running = Core::SaturatingAdd(running, spin.TotalWin());
      spin.values.Set("respinsRemaining", left);
      spin.values.Set("runningTotalWin", running);
      play.Add(std::move(spin));
    }
    play.Mark("respins");
  }

 private:
  bool IsFullStack(const Grid& grid, int reel) const {
    const SymbolId top = grid.at[reel][0];
    if (std::ranges::count(stacks, top) == 0) return false;
    for (int row = 1; row < grid.rows[reel]; ++row) {
      if (grid.at[reel][row] != top) return false;
    }
    return true;
  }

  const SlotMath& math;
  std::vector<SymbolId> stacks;
  std::int32_t respins;
};

// Prizes are in coins, as the lines pay; star prizes are multiples of the base bet, as the game shows them.
struct KestrelGiftsSettings {
  static void Describe(Core::TypeTable<KestrelGiftsSettings>& type) {
    using Self = KestrelGiftsSettings;
    type.Field("symbol", &Self::symbol)
        .Field("needed", &Self::needed)
        .Field("picks", &Self::picks)
        .Field("kinds", &Self::kinds)
        .Field("weights", &Self::weights)
        .Field("prizes", &Self::prizes)
        .Field("multipliers", &Self::multipliers)
        .Field("records", &Self::records)
        .Field("balloons", &Self::balloons)
        .Field("turntables", &Self::turntables)
        .Field("presents", &Self::presents)
        .Field("starLevels", &Self::starLevels)
        .Field("onlyPrizesChance", &Self::onlyPrizesChance)
        .Field("emptyChance", &Self::emptyChance);
  }

  std::string symbol;
  std::int32_t needed = 3;
  // The fewest and the most picks of a round.
  std::vector<std::int32_t> picks;
  // What a pick may be, each as likely as its weight.
  std::vector<std::string> kinds;
  std::vector<std::int32_t> weights;
  std::vector<std::int32_t> prizes;
  std::vector<std::int32_t> multipliers;
  // What a record may pay; 0 is a scratch.
  std::vector<std::int32_t> records;
  // How many items each mini game lays out.
  std::int32_t balloons = 5;
  std::int32_t turntables = 4;
  std::int32_t presents = 3;
  // Times the base bet, for 3, 6, 9 and 12 stars.
  std::vector<std::int32_t> starLevels;
  double onlyPrizesChance = 0;
  double emptyChance = 0;
};

constexpr std::int32_t kMostStars = 12;
constexpr std::int32_t kStarsALevel = 3;

class KestrelGiftsRules final : public SlotRules {
 public:
  KestrelGiftsRules(const SlotMath& math, KestrelGiftsSettings settings)
      : settings(std::move(settings)), gift(math.IdOf(this->settings.symbol)) {}

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame || spin.landed.Find(gift).Count() < settings.needed) return;
    Round round{.coin = play.session.bet.coinValue};
    if (!play.Chance(settings.emptyChance)) {
      const bool onlyPrizes = play.Chance(settings.onlyPrizesChance);
      const int picks = play.random.Range(settings.picks.at(0), settings.picks.at(1) + 1);
      for (int pick = 0; pick < picks; ++pick)
        AddPick(play, round, onlyPrizes ? "PRIZE" : DrawKind(play, round));
    }
    std::int64_t total = round.total;
    for (int level = 1; level <= round.stars / kStarsALevel; ++level) {
      total += std::int64_t{settings.starLevels.at(level - 1)} * play.session.bet.baseBet;
    }
    spin.values.Set("picks", Value::Map({{"totalWin", total}, {"pickOrder", round.order}}));
    spin.featureWin = Core::SaturatingAdd(spin.featureWin, total);
    play.Mark("gifts");
    MarkRound(play, round);
  }

 private:
  struct Round {
    std::int32_t coin = 0;
    Value order = Value::Array();
    std::int64_t total = 0;
    std::int32_t stars = 0;
    std::set<std::string> kinds;
  };

  std::string DrawKind(SlotPlay& play, const Round& round) const {
    for (;;) {
      const std::string& kind = settings.kinds.at(play.Choose(settings.weights));
      if (kind != "STAR" || round.stars < kMostStars) return kind;
    }
  }

  std::int64_t Prize(SlotPlay& play, const Round& round) const {
    return std::int64_t{round.coin} * settings.prizes.at(play.random.Index(settings.prizes.size()));
  }

  Value Prizes(SlotPlay& play, const Round& round, int count) const {
    Value list = Value::Array();
    for (int item = 0; item < count; ++item) list.Add(Prize(play, round));
    return list;
  }

  void AddPick(SlotPlay& play, Round& round, const std::string& kind) const {
    Value data = Value::Map();
    std::int64_t payout = 0;
    if (kind == "STAR") {
      data.Set("count", ++round.stars);
    } else if (kind == "PRIZE") {
      payout = Prize(play, round);
      data.Set("tokens", payout);
    } else if (kind == "FOUL") {
      payout = Prize(play, round);
      data.Set("tokens", payout);
      // The party saver takes the last place among those not picked.
      data.Set("tokens_missed", Prizes(play, round, settings.presents - 2));
    } else if (kind == "FAKE_FOUL") {
      data.Set("missedTokens", Prizes(play, round, settings.presents - 1));
    } else if (kind == "BALLOON_BONUS") {
      const std::int64_t tokens = Prize(play, round);
      const std::int32_t multiplier = settings.multipliers.at(play.random.Index(settings.multipliers.size()));
      Value missed = Value::Array();
      for (int item = 1; item < settings.balloons; ++item)
        missed.Add(settings.multipliers.at(play.random.Index(settings.multipliers.size())));
      data.Set("rounds",
               Value::Array(
                   {Value::Map(
                        {{"tokens", tokens}, {"tokens_missed", Prizes(play, round, settings.balloons - 1)}}),
                    Value::Map({{"multiplier", std::int64_t{multiplier}}, {"multipliers_missed", missed}})}));
      payout = tokens * multiplier;
    } else if (kind == "DJ_BONUS") {
      Value stages = Value::Array();
      for (int stage = 0; stage < 3; ++stage) {
        const std::int64_t tokens = Record(play, round);
        Value missed = Value::Array();
        for (int item = 1; item < settings.turntables; ++item) missed.Add(Record(play, round));
        stages.Add(Value::Map({{"tokens", tokens}, {"tokens_missed", missed}}));
        payout += tokens;
      }
      data.Set("rounds", stages);
    }
    round.total += payout;
    round.kinds.insert(kind);
    round.order.Add(Value::Map({{kind, data}}));
  }

  std::int64_t Record(SlotPlay& play, const Round& round) const {
    return std::int64_t{round.coin} * settings.records.at(play.random.Index(settings.records.size()));
  }

  static void MarkRound(SlotPlay& play, const Round& round) {
    if (round.order.Items().empty()) return play.Mark("giftsEmpty");
    if (round.kinds == std::set<std::string>{"PRIZE"}) play.Mark("giftsPrizes");
    if (round.stars >= kStarsALevel) play.Mark("giftsStars");
    if (round.kinds.contains("BALLOON_BONUS")) play.Mark("giftsBalloon");
    if (round.kinds.contains("DJ_BONUS")) play.Mark("giftsDJ");
    if (round.kinds.contains("FOUL")) play.Mark("giftsFoul");
    if (round.kinds.contains("FAKE_FOUL")) play.Mark("giftsFakeFoul");
  }

  KestrelGiftsSettings settings;
  SymbolId gift;
};

}  // namespace

std::unique_ptr<SlotRules> MakeKestrelRespinsRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<KestrelRespinsRules>(math, Core::FromValue<KestrelRespinsSettings>(settings));
}

std::unique_ptr<SlotRules> MakeKestrelGiftsRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<KestrelGiftsRules>(math, Core::FromValue<KestrelGiftsSettings>(settings));
}

}  // namespace Backend
