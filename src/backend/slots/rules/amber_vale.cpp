// Amber Vale: gems carry prizes in multiples of the bet, and enough gems and jackpot symbols lock for a
// lock-and-spin on the window's twenty cells, whose respins go back to three on each landing. A qualified
// jackpot piece pays its seed times the bet and the pot that the last reply reported. Every gem and jackpot
// symbol of a base spin fills a bar; each full bar moves the heroine one brick along a path of 25: a brick
// pays a prize at the bar's average bet or starts one of the character features, and the castle starts the
// emerald spins, a lock-and-spin of gems at the level's average bet with magic symbols that upgrade them.
// Everything that the game credits by itself (the respins' and emerald spins' totals, the prizes) is paid as
// a feature win; the character features' spins pay their lines, which the game credits at their end.
#include <algorithm>
#include <cmath>
#include <map>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace AmberVale {
namespace {

using Core::Value;

constexpr std::string_view kRespins = "RESPINS";
constexpr std::string_view kEmeraldSpins = "EMERALDSPINS";
constexpr char kSaved[] = "amberVale";
constexpr char kPending[] = "amberValePending";
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kBricks = 25;

// The three jackpots, by the names that the game reads.
constexpr const char* kJackpotNames[] = {"minor", "major", "grand"};
constexpr const char* kJackpotTexts[] = {"MINOR", "MAJOR", "GRAND"};

struct AmberJackpot {
  static void Describe(Core::TypeTable<AmberJackpot>& type) {
    type.Field("seed", &AmberJackpot::seed).Field("contribution", &AmberJackpot::contribution);
  }

  // Times the total bet.
  std::int64_t seed = 0;
  // The share of each bet of a zone that qualifies for it which goes into its pot.
  double contribution = 0;
};

// One character feature: the state that the game names it by, its keys and its spins for each level.
struct CharacterFeature {
  static void Describe(Core::TypeTable<CharacterFeature>& type) {
    type.Field("state", &CharacterFeature::state)
        .Field("key", &CharacterFeature::key)
        .Field("strips", &CharacterFeature::strips)
        .Field("spins", &CharacterFeature::spins)
        .Field("wildReel", &CharacterFeature::wildReel)
        .Field("walkingWild", &CharacterFeature::walkingWild)
        .Field("weight", &CharacterFeature::weight);
  }

  std::string state;
  std::string key;
  std::string strips;
  std::vector<std::int32_t> spins;
  // A reel from 0 that is wild on every spin, or -1.
  std::int32_t wildReel = -1;
  // One reel wild on each spin, named from 1 in "wildReels".
  bool walkingWild = false;
  // Against the plain prize's weight, at a brick that is not the castle.
  std::int32_t weight = 0;
};

struct AmberValeSettings {
  static void Describe(Core::TypeTable<AmberValeSettings>& type) {
    using Self = AmberValeSettings;
    type.Field("gem", &Self::gem)
        .Field("wild", &Self::wild)
        .Field("jackpotSymbols", &Self::jackpotSymbols)
        .Field("needed", &Self::needed)
        .Field("respins", &Self::respins)
        .Field("prizes", &Self::prizes)
        .Field("prizeWeights", &Self::prizeWeights)
        .Field("landChance", &Self::landChance)
        .Field("jackpotChance", &Self::jackpotChance)
        .Field("jackpots", &Self::jackpots)
        .Field("barSizes", &Self::barSizes)
        .Field("brickPrizes", &Self::brickPrizes)
        .Field("prizeWeight", &Self::prizeWeight)
        .Field("emeraldWeight", &Self::emeraldWeight)
        .Field("features", &Self::features)
        .Field("emeraldLandChance", &Self::emeraldLandChance)
        .Field("magicChance", &Self::magicChance)
        .Field("upgrades", &Self::upgrades)
        .Field("upgradeChance", &Self::upgradeChance);
  }

  std::string gem = "X";
  std::string wild = "W";
  // Minor, major and grand.
  std::vector<std::string> jackpotSymbols;
  std::int32_t needed = 6;
  std::int32_t respins = 3;
  // Times the total bet, in halves so that every prize is whole tokens.
  std::vector<double> prizes;
  std::vector<std::int32_t> prizeWeights;
  // The chance that a free cell lands a piece in a respin.
  double landChance = 0.1;
  // The chance that a landing piece is a jackpot, of those that the zone qualifies for and the round lacks.
  double jackpotChance = 0;
  std::vector<AmberJackpot> jackpots;
  // Gems that fill the bar, for each level; the last holds for the levels after it.
  std::vector<std::int32_t> barSizes;
  // A plain brick's prize, times the bar's average bet.
  std::vector<std::int32_t> brickPrizes;
  std::int32_t prizeWeight = 1;
  std::int32_t emeraldWeight = 0;
  std::vector<CharacterFeature> features;
  double emeraldLandChance = 0.1;
  double magicChance = 0;
  std::vector<double> upgrades;
  double upgradeChance = 0.5;
};

struct Piece {
  double prize = 0;
  // "NONE" for a gem.
  std::string jackpot = "NONE";
};

using Pieces = std::map<std::pair<int, int>, Piece>;

std::int64_t Whole(double amount) {
  return static_cast<std::int64_t>(std::floor(amount + 1e-9));
}

std::int64_t Add(Value& map, std::string_view key, std::int64_t amount) {
  const std::int64_t sum = Core::SaturatingAdd(map[key].TryInt64().value_or(0), amount);
  map.Set(key, sum);
  return sum;
}

// An even number of tokens, so that half of it is whole.
std::int64_t AverageOf(const Value& road, std::string_view sum, std::string_view count) {
  const std::int64_t spins = road[count].TryInt64().value_or(0);
  const std::int64_t average = spins > 0 ? road[sum].TryInt64().value_or(0) / spins : 0;
  return std::max<std::int64_t>(2, average - average % 2);
}

class AmberValeRules final : public SlotRules {
 public:
  AmberValeRules(const SlotMath& math, AmberValeSettings settings)
      : math(math), settings(std::move(settings)), gem(math.IdOf(this->settings.gem)) {
    const AmberValeSettings& own = this->settings;
    if (own.jackpotSymbols.size() != 3 || own.jackpots.size() != 3)
      throw std::invalid_argument("amberVale needs three jackpots and their symbols");
    if (own.prizes.empty() || own.prizes.size() != own.prizeWeights.size())
      throw std::invalid_argument("amberVale needs a weight for each prize");
    if (own.barSizes.empty() || own.brickPrizes.empty())
      throw std::invalid_argument("amberVale needs bar sizes and brick prizes");
    if (math.File().reels != kColumns || math.File().rows.On(0) != kRows)
      throw std::invalid_argument("amberVale plays five reels of four rows");
    for (const std::string& name : own.jackpotSymbols) jackpotSymbols.push_back(math.IdOf(name));
    wild = math.IdOf(own.wild);
  }

  void ExtendInit(Value& data, const Value& saved) const override {
    const Value& own = saved[kSaved];
    const Value& road = own["road"];
    const Value& pots = own["pots"];
    data.Set("user", Value::Map({{"minorPot", pots["minor"].TryInt64().value_or(0)},
                                 {"majorPot", pots["major"].TryInt64().value_or(0)},
                                 {"grandPot", pots["grand"].TryInt64().value_or(0)},
                                 {"progressBar", road["bar"].TryInt64().value_or(0)},
                                 {"brickRoadCompletedTimes", road["level"].TryInt64().value_or(0)},
                                 {"brickRoadStep", road["step"].TryInt64().value_or(0)},
                                 {"brickRoadTotalBets", road["levelBets"].TryInt64().value_or(0)}}));
    Value jackpots = Value::Map();
    for (int index = 0; index < 3; ++index)
      jackpots.Set(kJackpotNames[index], Value::Map({{"seed", settings.jackpots[index].seed}}));
    data.Set("jackpots", jackpots);
    data.Set("emeraldsRequiredForRespin", settings.needed);
    data.Set("progressBarSize", Core::ToValue(settings.barSizes));
    const auto spinsOf = [&](std::string_view state) {
      for (const CharacterFeature& feature : settings.features) {
        if (feature.state == state) return Core::ToValue(feature.spins);
      }
      return Value::Array(Value::ItemList());
    };
    data.Set("spinsForTallowbyFeature", spinsOf("TALLOWBYSPINS"));
    data.Set("spinsForCorbelinFeature", spinsOf("CORBELINSPINS"));
    data.Set("spinsForMajorFeature", spinsOf("MAJORSPINS"));
  }

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    const CharacterFeature* feature = FeatureOf(spin.state);
    if (!feature) return;
    if (feature->wildReel >= 0) spin.grid.FillReel(feature->wildReel, static_cast<SymbolId>(wild));
    if (feature->walkingWild) {
      const int reel = static_cast<int>(play.random.Index(kColumns));
      spin.grid.FillReel(reel, static_cast<SymbolId>(wild));
      spin.values.Set("wildReels", reel + 1);
    }
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const CharacterFeature* feature = FeatureOf(spin.state);
    if (feature || spin.state == kBaseGame) CountWildLines(spin, feature);
    if (feature) return PayAtFeatureCoin(play, spin, *feature);
    if (spin.state != kBaseGame) return;
    Value own = Own(play);
    FeedPots(play, own);

    Pieces pieces;
    Value locked = Value::Array(Value::ItemList());
    for (int reel = 0; reel < kColumns; ++reel) {
      for (int row = 0; row < kRows; ++row) {
        const SymbolId symbol = spin.grid.at[reel][row];
        const int jackpot = JackpotIndexOf(symbol);
        if (symbol != gem && jackpot < 0) continue;
        Piece piece;
        if (jackpot >= 0) {
          piece.jackpot = kJackpotTexts[jackpot];
        } else {
          piece.prize = DrawPrize(play);
        }
        pieces[{reel, row}] = piece;
        locked.Add(Entry(reel, row, piece, true));
      }
    }
    spin.values.Set("lockedSymbols", locked);
    const bool triggers = Core::Count(pieces) >= settings.needed;
    if (triggers) {
      spin.nextState = std::string(kRespins);
      spin.values.Set("respins", settings.respins);
      play.memory.Set(kPending, Value::Map({{"state", kRespins}, {"pieces", List(pieces)}}));
    }
    AdvanceRoad(play, spin, own, Core::Count(pieces), triggers);
    spin.values.Set("jackpots", PotsReply(own));
    play.session.saved.Set(kSaved, own);
  }

  void AfterRound(SlotPlay& play) const override {
    const Value pending = play.memory[kPending];
    if (!pending.HasValue()) return;
    play.memory.Set(kPending, Value::Null());
    const std::string state = pending["state"].ToText();
    if (state == kRespins) return PlayRespins(play, ReadPieces(pending["pieces"]));
    if (state == kEmeraldSpins) return PlayEmeraldSpins(play, pending["averageBet"].ToInt64());
    if (const CharacterFeature* feature = FeatureOf(state))
      PlayCharacterSpins(play, *feature, pending["spins"].ToInt32(), pending["coinValue"].ToInt64());
  }

 private:
  const CharacterFeature* FeatureOf(std::string_view state) const {
    const auto found = std::ranges::find(settings.features, state, &CharacterFeature::state);
    return found == settings.features.end() ? nullptr : &*found;
  }

  int JackpotIndexOf(SymbolId symbol) const {
    const auto found = std::ranges::find(jackpotSymbols, symbol);
    return found == jackpotSymbols.end() ? -1 : static_cast<int>(found - jackpotSymbols.begin());
  }

  static int IndexOfText(const std::string& text) {
    for (int index = 0; index < 3; ++index) {
      if (text == kJackpotTexts[index]) return index;
    }
    return -1;
  }

  Value Own(const SlotPlay& play) const {
    const Value& own = play.session.saved[kSaved];
    return own.IsMap() ? own.Clone() : Value::Map();
  }

  // Zone k from 1 qualifies for the first k jackpots.
  int ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (int zone = 0; zone < Core::Count(zones); ++zone) {
      if (zones[zone].baseBet == bet.baseBet && std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0)
        return zone;
    }
    return 0;
  }

  bool Qualifies(const SlotPlay& play, int jackpot) const { return ZoneOf(play.session.bet) > jackpot; }

  void FeedPots(SlotPlay& play, Value& own) const {
    Value pots = own["pots"].IsMap() ? own["pots"] : Value::Map();
    for (int index = 0; index < 3; ++index) {
      if (!Qualifies(play, index)) continue;
      Add(pots, kJackpotNames[index],
          std::llround(settings.jackpots[index].contribution * play.session.bet.Total()));
    }
    own.Set("pots", pots);
  }

  static Value PotsReply(const Value& own) {
    const Value& pots = own["pots"];
    return Value::Map({{"minorPot", pots["minor"].TryInt64().value_or(0)},
                       {"majorPot", pots["major"].TryInt64().value_or(0)},
                       {"grandPot", pots["grand"].TryInt64().value_or(0)}});
  }

  // Each wild of the window that stands in a paying line carries the number of lines it pays in; those of
  // the reel that a character feature made wild carry theirs over a dummy background.
  void CountWildLines(Spin& spin, const CharacterFeature* feature) const {
    int featureReel = -1;
    if (feature && feature->wildReel >= 0) featureReel = feature->wildReel;
    if (feature && feature->walkingWild) featureReel = spin.values["wildReels"].TryInt32().value_or(0) - 1;
    Value counts = Value::Array(Value::ItemList());
    Value dummies = Value::Array(Value::ItemList());
    std::int64_t total = 0;
    for (int reel = 0; reel < kColumns; ++reel) {
      for (int row = 0; row < kRows; ++row) {
        if (spin.grid.at[reel][row] != wild) continue;
        const int lines = static_cast<int>(std::ranges::count_if(spin.wins, [&](const Win& win) {
          return win.kind == Win::Kind::Line && win.amount > 0 && win.cells.Contains(reel, row);
        }));
        if (lines == 0) continue;
        if (reel == featureReel) {
          dummies.Add(Value::Map({{"x", reel}, {"y", row}, {"dummysubsymbolvalue", lines}}));
          continue;
        }
        counts.Add(Value::Map({{"x", reel}, {"y", row}, {"subsymbolvalue", lines}}));
        total += lines;
      }
    }
    if (!counts.Items().empty()) {
      spin.values.Set("subsymbols", counts);
      spin.values.Set("subsymboltotalvalue", total);
    }
    if (!dummies.Items().empty()) spin.values.Set("dummysubsymbols", dummies);
  }

  double DrawPrize(SlotPlay& play) const { return settings.prizes[play.Choose(settings.prizeWeights)]; }

  static Value Entry(int x, int y, const Piece& piece, bool withJackpot) {
    Value entry = Value::Map({{"x", x}, {"y", y}, {"prize", piece.prize}});
    if (withJackpot) entry.Set("jp", piece.jackpot);
    return entry;
  }

  static Value List(const Pieces& pieces) {
    Value list = Value::Array(Value::ItemList());
    for (const auto& [cell, piece] : pieces) list.Add(Entry(cell.first, cell.second, piece, true));
    return list;
  }

  static Pieces ReadPieces(const Value& list) {
    Pieces pieces;
    for (const Value& entry : list.Items()) {
      pieces[{entry["x"].ToInt32(), entry["y"].ToInt32()}] = {entry["prize"].ToDouble(),
                                                              entry["jp"].ToText()};
    }
    return pieces;
  }

  std::int64_t BarSize(std::int64_t level) const {
    const std::size_t index = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int64_t>(level, 0)), settings.barSizes.size() - 1);
    return std::max(settings.barSizes[index], 1);
  }

  static std::int64_t FeatureSpinsAt(const CharacterFeature& feature, std::int64_t level) {
    if (feature.spins.empty()) return 1;
    return std::max(
        1, feature.spins[std::min<std::size_t>(static_cast<std::size_t>(level), feature.spins.size() - 1)]);
  }

  // The gems and jackpot symbols of a spin fill the bar; a spin that starts respins keeps its bar short of
  // full, so that the milestone waits for a spin that starts nothing.
  void AdvanceRoad(SlotPlay& play, Spin& spin, Value& own, int collected, bool triggers) const {
    Value road = own["road"].IsMap() ? own["road"] : Value::Map();
    const std::int64_t bet = play.session.bet.Total();
    Add(road, "barBets", bet);
    Add(road, "barSpins", 1);
    Add(road, "levelBets", bet);
    Add(road, "levelSpins", 1);
    Add(road, "featureCoins", play.session.bet.coinValue);
    Add(road, "featureSpins", 1);
    const std::int64_t spinCounter = Add(road, "spinCounter", 1);
    const std::int64_t level = road["level"].TryInt64().value_or(0);
    std::int64_t bar = road["bar"].TryInt64().value_or(0) + collected;
    const bool completes = bar >= BarSize(level) && !triggers;
    if (!completes) bar = std::min(bar, BarSize(level) - 1);
    const std::int64_t barAverage = AverageOf(road, "barBets", "barSpins");
    const std::int64_t levelAverage = AverageOf(road, "levelBets", "levelSpins");
    const std::int64_t featureCoin =
        std::max<std::int64_t>(1, road["featureSpins"].ToInt64() > 0
                                      ? road["featureCoins"].ToInt64() / road["featureSpins"].ToInt64()
                                      : 1);
    std::int64_t prize = 0;
    std::int64_t multiplier = 0;
    std::int64_t step = road["step"].TryInt64().value_or(0);
    std::int64_t reportedLevel = level;
    // The emerald spins pay at the level's average bet, and their summary names it as a coin on every line.
    std::int64_t reportedCoin = featureCoin;
    const std::int64_t emeraldCoin =
        std::max<std::int64_t>(1, levelAverage / std::max<std::int64_t>(Core::Count(math.Lines()), 1));
    if (completes) {
      bar = 0;
      step += 1;
      play.Mark("milestone");
      if (step >= kBricks) {
        // The castle: the path starts again one level up, and the emerald spins follow.
        step = 0;
        reportedLevel = level + 1;
        reportedCoin = emeraldCoin;
        StartEmeraldSpins(play, spin, levelAverage);
      } else {
        const std::size_t drawn = DrawBrick(play);
        if (drawn == 0) {
          multiplier = settings.brickPrizes[play.random.Index(settings.brickPrizes.size())];
          prize = Core::SaturatingMultiply(multiplier, barAverage);
          play.Mark("brickPrize");
        } else if (drawn <= settings.features.size()) {
          StartCharacterFeature(play, spin, settings.features[drawn - 1], level, featureCoin);
        } else {
          reportedCoin = emeraldCoin;
          StartEmeraldSpins(play, spin, levelAverage);
        }
      }
    }
    spin.values.Set("brickRoadValues", Value::Map({{"progressBar", bar},
                                                   {"brickRoadStep", step},
                                                   {"brickRoadCompletionTimes", reportedLevel},
                                                   {"progressBarCompletionPrize", prize},
                                                   {"averageCoinValueForFeature", reportedCoin}}));
    Value averages =
        Value::Map({{"averageBetForProgressBar", barAverage}, {"averageBetForLevel", levelAverage}});
    if (completes) averages.Set("averageBetValueForProgressBarWin", barAverage);
    spin.values.Set("averageBetValues", averages);
    spin.values.Set("progressBarWinMultiplier", multiplier);
    spin.values.Set("spinCounter", spinCounter);
    spin.featureWin = Core::SaturatingAdd(spin.featureWin, prize);
    road.Set("bar", bar);
    road.Set("step", step);
    road.Set("level", reportedLevel);
    if (completes) {
      road.Set("barBets", 0);
      road.Set("barSpins", 0);
      road.Set("spinCounter", 0);
    }
    if (completes && (spin.nextState.size() > 0)) {
      road.Set("featureCoins", 0);
      road.Set("featureSpins", 0);
    }
    if (reportedLevel != level) {
      road.Set("levelBets", 0);
      road.Set("levelSpins", 0);
    }
    own.Set("road", road);
  }

  // 0 a plain prize, 1 to the number of features a character feature, beyond them the emerald spins.
  std::size_t DrawBrick(SlotPlay& play) const {
    std::vector<std::int32_t> weights{settings.prizeWeight};
    for (const CharacterFeature& feature : settings.features) weights.push_back(feature.weight);
    weights.push_back(settings.emeraldWeight);
    return play.Choose(weights);
  }

  void StartCharacterFeature(SlotPlay& play, Spin& spin, const CharacterFeature& feature, std::int64_t level,
                             std::int64_t coin) const {
    const std::int64_t spins = FeatureSpinsAt(feature, level);
    spin.nextState = feature.state;
    spin.values.Set(feature.key, spins);
    play.memory.Set(kPending, Value::Map({{"state", feature.state}, {"spins", spins}, {"coinValue", coin}}));
  }

  void StartEmeraldSpins(SlotPlay& play, Spin& spin, std::int64_t averageBet) const {
    spin.nextState = std::string(kEmeraldSpins);
    spin.values.Set("emeraldspins", settings.respins);
    play.memory.Set(kPending, Value::Map({{"state", kEmeraldSpins}, {"averageBet", averageBet}}));
  }

  // The feature's lines pay at the coin value that the player bet on average over the level.
  void PayAtFeatureCoin(SlotPlay& play, Spin& spin, const CharacterFeature& feature) const {
    const std::int64_t coin = play.memory["featureCoin"].TryInt64().value_or(play.session.bet.coinValue);
    for (Win& win : spin.wins) win.amount = win.amount / std::max(play.session.bet.coinValue, 1) * coin;
  }

  void PlayCharacterSpins(SlotPlay& play, const CharacterFeature& feature, int spins,
                          std::int64_t coin) const {
    play.memory.Set("featureCoin", coin);
    std::int64_t running = 0;
    for (int played = 1; played <= spins; ++played) {
      Spin spin = play.Land(feature.state, feature.strips);
      play.Evaluate(spin);
      running = Core::SaturatingAdd(running, spin.TotalWin());
      spin.values.Set(feature.key, spins);
      spin.values.Set(feature.key + "Remaining", spins - played);
      spin.values.Set("runningTotalWin", running);
      spin.values.Set("jackpots", PotsReply(Own(play)));
      spin.nextState = played < spins ? feature.state : std::string(kBaseGame);
      play.Add(std::move(spin));
    }
    play.memory.Set("featureCoin", Value::Null());
    play.Mark(feature.key);
  }

  // Respins until three pass without a landing; then every gem pays its prize times the bet, and every
  // jackpot piece that the zone qualifies for its seed times the bet and, the first of its kind, its pot.
  void PlayRespins(SlotPlay& play, Pieces pieces) const {
    Value own = Own(play);
    const std::int64_t bet = play.session.bet.Total();
    Value drawn = Value::Map();
    for (const auto& [cell, piece] : pieces) {
      if (piece.jackpot != "NONE") drawn.Set(piece.jackpot, true);
    }
    for (int left = settings.respins; left > 0;) {
      Spin spin = play.Land(kRespins);
      bool landed = false;
      for (int reel = 0; reel < kColumns; ++reel) {
        for (int row = 0; row < kRows; ++row) {
          if (pieces.contains({reel, row}) || !play.Chance(settings.landChance)) continue;
          pieces[{reel, row}] = DrawRespinPiece(play, drawn);
          landed = true;
        }
      }
      left = landed ? settings.respins : left - 1;
      if (Core::Count(pieces) == kColumns * kRows) left = 0;
      ShowPieces(spin, pieces, std::nullopt);
      spin.values.Set("lockedSymbols", List(pieces));
      spin.values.Set("respins", left);
      spin.values.Set("jackpots", PotsReply(own));
      spin.nextState = left > 0 ? std::string(kRespins) : std::string(kBaseGame);
      if (left == 0) PayRespins(play, spin, pieces, own, bet);
      play.Add(std::move(spin));
    }
    play.session.saved.Set(kSaved, own);
    play.Mark("lockAndSpin");
  }

  Piece DrawRespinPiece(SlotPlay& play, Value& drawn) const {
    std::vector<int> open;
    for (int index = 0; index < 3; ++index) {
      if (Qualifies(play, index) && !drawn.Contains(kJackpotTexts[index])) open.push_back(index);
    }
    if (!open.empty() && play.Chance(settings.jackpotChance)) {
      const int index = open[play.random.Index(open.size())];
      drawn.Set(kJackpotTexts[index], true);
      return {0, kJackpotTexts[index]};
    }
    return {DrawPrize(play), "NONE"};
  }

  void PayRespins(SlotPlay& play, Spin& spin, const Pieces& pieces, Value& own, std::int64_t bet) const {
    Value pots = own["pots"].IsMap() ? own["pots"] : Value::Map();
    std::int64_t total = 0;
    std::int64_t biggest = 0;
    std::string biggestType;
    for (const auto& [cell, piece] : pieces) {
      const int index = IndexOfText(piece.jackpot);
      if (index < 0) {
        total = Core::SaturatingAdd(total, Whole(piece.prize * static_cast<double>(bet)));
        continue;
      }
      if (!Qualifies(play, index)) continue;
      const std::int64_t pot = pots[kJackpotNames[index]].TryInt64().value_or(0);
      const std::int64_t amount =
          Core::SaturatingAdd(Core::SaturatingMultiply(settings.jackpots[index].seed, bet), pot);
      pots.Set(kJackpotNames[index], 0);
      total = Core::SaturatingAdd(total, amount);
      play.Mark("amberJackpot");
      play.Mark(std::string(kJackpotNames[index]) + "Jackpot");
      if (amount > biggest) {
        biggest = amount;
        biggestType = kJackpotNames[index];
      }
    }
    own.Set("pots", pots);
    spin.values.Set("respinsTotalWin", total);
    if (!biggestType.empty())
      spin.values.Set("jackpot", Value::Map({{"amount", biggest}, {"type", biggestType}}));
    spin.featureWin = Core::SaturatingAdd(spin.featureWin, total);
  }

  // The window shows the locked pieces, and the magic symbol where it landed.
  void ShowPieces(Spin& spin, const Pieces& pieces, std::optional<std::pair<int, int>> magic) const {
    for (int reel = 0; reel < kColumns; ++reel) {
      for (int row = 0; row < kRows; ++row) {
        const auto found = pieces.find({reel, row});
        if (found == pieces.end()) continue;
        const int index = IndexOfText(found->second.jackpot);
        spin.grid.at[reel][row] = static_cast<std::uint8_t>(index < 0 ? gem : jackpotSymbols[index]);
      }
    }
    if (magic && magicSymbol)
      spin.grid.at[magic->first][magic->second] = static_cast<std::uint8_t>(*magicSymbol);
    spin.landed = spin.grid;
  }

  // Gems only, at the level's average bet. A magic symbol may land on a free cell and upgrade some of the
  // locked gems; the gems that land with it are listed at their upgraded prize.
  void PlayEmeraldSpins(SlotPlay& play, std::int64_t averageBet) const {
    Pieces pieces;
    const Value own = Own(play);
    for (int left = settings.respins; left > 0;) {
      Spin spin = play.Land(kEmeraldSpins, kRespins);
      Pieces fresh;
      for (int reel = 0; reel < kColumns; ++reel) {
        for (int row = 0; row < kRows; ++row) {
          if (pieces.contains({reel, row}) || !play.Chance(settings.emeraldLandChance)) continue;
          fresh[{reel, row}] = {DrawPrize(play), "NONE"};
        }
      }
      for (const auto& [cell, piece] : fresh) pieces[cell] = piece;
      std::optional<std::pair<int, int>> magic;
      Value upgrades = Value::Array(Value::ItemList());
      std::vector<std::pair<int, int>> free;
      for (int reel = 0; reel < kColumns; ++reel) {
        for (int row = 0; row < kRows; ++row) {
          if (!pieces.contains({reel, row})) free.emplace_back(reel, row);
        }
      }
      if (!pieces.empty() && !free.empty() && !settings.upgrades.empty() &&
          play.Chance(settings.magicChance)) {
        magic = free[play.random.Index(free.size())];
        for (auto& [cell, piece] : pieces) {
          if (!upgrades.Items().empty() && !play.Chance(settings.upgradeChance)) continue;
          const double added = settings.upgrades[play.random.Index(settings.upgrades.size())];
          piece.prize += added;
          if (fresh.contains(cell)) fresh[cell].prize = piece.prize;
          upgrades.Add(Value::Map({{"x", cell.first}, {"y", cell.second}, {"prize", added}}));
        }
        play.Mark("emeraldUpgrade");
      }
      left = fresh.empty() ? left - 1 : settings.respins;
      if (Core::Count(pieces) == kColumns * kRows) left = 0;
      ShowPieces(spin, pieces, magic);
      Value listed = Value::Array(Value::ItemList());
      for (const auto& [cell, piece] : fresh) listed.Add(Entry(cell.first, cell.second, piece, false));
      spin.values.Set("emeraldSymbols", listed);
      if (magic) {
        spin.values.Set("magicSymbolCoordinate", Value::Map({{"x", magic->first}, {"y", magic->second}}));
        spin.values.Set("emeraldMagicSymbols", upgrades);
      }
      spin.values.Set("emeraldspins", left);
      spin.values.Set("jackpots", PotsReply(own));
      spin.nextState = left > 0 ? std::string(kEmeraldSpins) : std::string(kBaseGame);
      if (left == 0) {
        std::int64_t total = 0;
        for (const auto& [cell, piece] : pieces)
          total = Core::SaturatingAdd(total, Whole(piece.prize * static_cast<double>(averageBet)));
        spin.values.Set("emeraldspinsTotalWin", total);
        spin.featureWin = Core::SaturatingAdd(spin.featureWin, total);
      }
      play.Add(std::move(spin));
    }
    play.Mark("emeraldSpins");
  }

  const SlotMath& math;
  AmberValeSettings settings;
  SymbolId gem;
  SymbolId wild = 0;
  std::optional<SymbolId> magicSymbol = FindMagic();
  std::vector<SymbolId> jackpotSymbols;

  std::optional<SymbolId> FindMagic() const {
    try {
      return math.IdOf("M");
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

}  // namespace
}  // namespace AmberVale

std::unique_ptr<SlotRules> MakeAmberValeRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<AmberVale::AmberValeRules>(math,
                                                     Core::FromValue<AmberVale::AmberValeSettings>(settings));
}

}  // namespace Backend
