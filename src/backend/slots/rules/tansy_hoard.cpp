// Scarab meters above the reels and a pot toward a super bonus. Each reel's meter holds a feed of tokens
// and a seed of total bets: a blue scarab adds to its reel's feed, and a golden one pays the meter out and
// empties the feed. In the unlocking bet zone every blue scarab also counts one collection and adds to the
// pot; enough collections award the super bonus, a board of picks that multiply the pot. In free games blue
// scarabs pay their reel's meter and leave it full. All of it is kept for each player and machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

// The size of every per-reel array here. The spin loops stop at the smaller of this and the grid's
// reel count, so neither side is read past its end.
constexpr int kReels = 5;
// Picks and unpicked tiles together always fill this many places in an award.
constexpr int kBoardTiles = 15;
constexpr int kFirstPicks = 3;
constexpr char kSaved[] = "tansyHoard";
constexpr char kMultiplier[] = "MULTIPLIER";
constexpr char kExtraPick[] = "PICK";
constexpr char kBoost[] = "REVEALEDMULTIPLIERBOOST";

// One kind of tile on the super bonus board, as likely as its weight.
struct BoardTile {
  static void Describe(Core::TypeTable<BoardTile>& type) {
    type.Field("pickType", &BoardTile::pickType)
        .Field("amount", &BoardTile::amount)
        .Field("weight", &BoardTile::weight);
  }

  // Award tests for kExtraPick and kBoost and counts a tile of any other type as a multiplier.
  std::string pickType;
  // Extra picks, a boost for each earlier multiplier, or the multiplier itself, depending on
  // pickType.
  std::int32_t amount = 0;
  std::int32_t weight = 1;
};

// Shares are of the total bet.
struct TansyHoardSettings {
  static void Describe(Core::TypeTable<TansyHoardSettings>& type) {
    using Self = TansyHoardSettings;
    type.Field("blue", &Self::blue)
        .Field("golden", &Self::golden)
        .Field("startingSeeds", &Self::startingSeeds)
        .Field("feedPerBlue", &Self::feedPerBlue)
        .Field("unlockZone", &Self::unlockZone)
        .Field("collectionsNeeded", &Self::collectionsNeeded)
        .Field("potPerCollection", &Self::potPerCollection)
        .Field("board", &Self::board);
  }

  std::string blue;
  std::string golden;
  std::vector<std::int64_t> startingSeeds;
  double feedPerBlue = 0;
  // An index into the math file's bet zones, counted from 0. With 0 every bet is unlocked, since
  // ZoneOf never returns less.
  std::int32_t unlockZone = 1;
  std::int32_t collectionsNeeded = 25;
  double potPerCollection = 0;
  std::vector<BoardTile> board;
};

// Feeds and the pot are amounts already worked out at the bet of the spin that added them, while
// seeds are multiples that take the current bet. A later change of bet therefore moves only the
// seed part of a meter.
struct Hoard {
  std::array<std::int64_t, kReels> feeds{};
  std::array<std::int64_t, kReels> seeds{};
  std::int64_t count = 0;
  std::int64_t pot = 0;
};

// An object keyed "0" to "4", in that order.
Value ByReel(const std::array<std::int64_t, kReels>& values) {
  Value object = Value::Map();
  for (int reel = 0; reel < kReels; ++reel) object.Set(std::to_string(reel), values[reel]);
  return object;
}

// The object holds only settings, and a player's hoard travels through the saved values: Load
// makes a copy, BaseGame changes it and Store writes it back. FreeGame only reads it.
class TansyHoardRules final : public SlotRules {
 public:
  // The symbols are looked up through this->settings because the parameter has been moved from by
  // then. That needs settings to stay declared before blue and golden, as members are initialised
  // in order of declaration.
  TansyHoardRules(const SlotMath& math, TansyHoardSettings settings)
      : math(math),
        settings(std::move(settings)),
        blue(math.IdOf(this->settings.blue)),
        golden(math.IdOf(this->settings.golden)) {
    // Load indexes the starting seeds by reel without a check of its own.
    if (Core::Count(this->settings.startingSeeds) != kReels)
      throw std::invalid_argument("tansyHoard needs a starting seed for each of five reels");
    // The count is a divisor in the progress figure, and zero would award the bonus on every base
    // spin.
    if (this->settings.collectionsNeeded < 1) throw std::invalid_argument("tansyHoard needs a collection");
    if (this->settings.board.empty()) throw std::invalid_argument("tansyHoard needs a board");
  }

  void ExtendInit(Value& data, const Value& saved) const override {
    const Hoard hoard = Load(saved);
    Value counts = Value::Map();
    if (const std::optional<ScatterFile>& scatter = math.File().scatter) {
      for (const auto& [count, spins] : scatter->freeSpins) counts.Set(std::to_string(count), spins);
    }
    // Starts from the user entry already in the data, so values set there earlier are kept.
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    user.Set("superBonusValue", hoard.pot);
    user.Set("superBonusCount", hoard.count);
    user.Set("reelModel",
             Value::Map({{"reelTokens", ByReel(hoard.feeds)}, {"startingReelSeeds", ByReel(hoard.seeds)}}));
    data.Set("collectionToTriggerSuperBonus", settings.collectionsNeeded);
    data.Set("freespinsCount", counts);
    data.Set("user", user);
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state == kBaseGame) return BaseGame(play, spin);
    if (spin.IsFree()) FreeGame(play, spin);
  }

 private:
  Hoard Load(const Value& saved) const {
    Hoard hoard;
    const Value stored = saved[kSaved];
    for (int reel = 0; reel < kReels; ++reel) {
      hoard.feeds[reel] = stored["feeds"][static_cast<std::size_t>(reel)].TryInt64().value_or(0);
      // Saved seeds win over the settings. Store writes them on every base spin, so a changed
      // startingSeeds reaches only players who have none saved.
      hoard.seeds[reel] =
          stored["seeds"][static_cast<std::size_t>(reel)].TryInt64().value_or(settings.startingSeeds[reel]);
    }
    hoard.count = stored["count"].TryInt64().value_or(0);
    hoard.pot = stored["pot"].TryInt64().value_or(0);
    return hoard;
  }

  // Replaces the whole entry, so a field added to Hoard has to be written here and read in Load.
  static void Store(SlotPlay& play, const Hoard& hoard) {
    Value feeds = Value::Array();
    Value seeds = Value::Array();
    for (int reel = 0; reel < kReels; ++reel) {
      feeds.Add(hoard.feeds[reel]);
      seeds.Add(hoard.seeds[reel]);
    }
    play.session.saved.Set(
        kSaved, Value::Map({{"feeds", feeds}, {"seeds", seeds}, {"count", hoard.count}, {"pot", hoard.pot}}));
  }

  // Only the coin value decides the zone. The first zone that lists it wins, and a value in no
  // list falls to zone 0.
  int ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (int zone = 0; zone < Core::Count(zones); ++zone) {
      if (std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0) return zone;
    }
    return 0;
  }

  // Rounds to the nearest whole amount, halves away from zero. Callers round for one scarab and
  // then multiply: a share of 0.25 at a bet of 50 gives 13, so two scarabs add 26, not 25.
  static std::int64_t Share(double share, std::int64_t bet) {
    return static_cast<std::int64_t>(std::llround(share * static_cast<double>(bet)));
  }

  // With a feed of 30, a seed of 2 and a bet of 100 the meter is 230. Saturating arithmetic keeps
  // a huge value at the limit instead of overflowing.
  static std::int64_t Meter(const Hoard& hoard, int reel, std::int64_t bet) {
    return Core::SaturatingAdd(hoard.feeds[reel], Core::SaturatingMultiply(hoard.seeds[reel], bet));
  }

  void BaseGame(SlotPlay& play, Spin& spin) const {
    Hoard hoard = Load(play.session.saved);
    const std::int64_t bet = play.session.bet.Total();
    const bool unlocked = ZoneOf(play.session.bet) >= settings.unlockZone;
    std::array<std::int64_t, kReels> claimed{};
    std::array<std::int64_t, kReels> meters{};
    const CellSet blues = spin.grid.Find(blue);
    const CellSet goldens = spin.grid.Find(golden);
    for (int reel = 0; reel < std::min(kReels, spin.grid.reels); ++reel) {
      // Golden comes before blue, so a blue scarab on the same reel feeds the emptied meter and is
      // not paid out. From 230, one blue worth 5 leaves 205, as the seed stays. Several golden
      // scarabs on a reel pay once.
      if (goldens.CountOn(reel) > 0) {
        claimed[reel] = Meter(hoard, reel, bet);
        hoard.feeds[reel] = 0;
        spin.featureWin += claimed[reel];
      }
      if (const int landed = blues.CountOn(reel); landed > 0) {
        hoard.feeds[reel] += Share(settings.feedPerBlue, bet) * landed;
        if (unlocked) {
          hoard.count += landed;
          hoard.pot += Share(settings.potPerCollection, bet) * landed;
        }
      }
      meters[reel] = Meter(hoard, reel, bet);
    }
    if (std::ranges::any_of(claimed, [](std::int64_t value) { return value > 0; })) play.Mark("goldenScarab");

    // Taken before the award empties the pot, so the reply shows the amount that was multiplied,
    // with this spin's share in it.
    Value superBonus = Value::Map({{"value", hoard.pot}});
    // Several scarabs can step past the target at once. With 25 needed, 24 plus 3 gives one award,
    // and the surplus of 2 is dropped by the reset.
    if (hoard.count >= settings.collectionsNeeded) {
      superBonus.Set("progress", 100.0);
      const std::int64_t won = Award(play, hoard.pot, superBonus);
      spin.featureWin += won;
      hoard.count = 0;
      hoard.pot = 0;
      play.Mark("superBonus");
    } else {
      superBonus.Set("progress", 100.0 * static_cast<double>(hoard.count) / settings.collectionsNeeded);
      // Three or more collections that leave the pot short of full.
      if (unlocked && blues.Count() >= 3) play.Mark("scarabSwarm");
    }
    spin.values.Set("tokenValues", ByReel(meters));
    spin.values.Set("claimedTokenValues", ByReel(claimed));
    spin.values.Set("tokenSeeds", ByReel(hoard.seeds));
    spin.values.Set("tokenFeeds", ByReel(hoard.feeds));
    spin.values.Set("superBonus", superBonus);
    // Stored last, so that the fed meters and the reset after an award are both kept.
    Store(play, hoard);
  }

  void FreeGame(SlotPlay& play, Spin& spin) const {
    const Hoard hoard = Load(play.session.saved);
    const std::int64_t bet = play.session.bet.Total();
    std::array<std::int64_t, kReels> claimed{};
    const CellSet blues = spin.grid.Find(blue);
    std::int64_t total = 0;
    for (int reel = 0; reel < std::min(kReels, spin.grid.reels); ++reel) {
      // A reel pays its meter once, however many blue scarabs it shows.
      if (blues.CountOn(reel) == 0) continue;
      claimed[reel] = Meter(hoard, reel, bet);
      total += claimed[reel];
    }
    spin.plainWin += total;
    const std::int64_t running = play.memory["freeGameScarabs"].TryInt64().value_or(0) + total;
    play.memory.Set("freeGameScarabs", running);
    spin.values.Set("claimedTokenValues", ByReel(claimed));
    spin.values.Set("freespinHTWTokenWin", running);
  }

  static Value Pick(const BoardTile& tile) {
    return Value::Map({{"pickType", tile.pickType}, {"amount", tile.amount}});
  }

  // The board's own arithmetic: every multiplier counts once, and a boost adds its amount once for each
  // multiplier picked before it.
  std::int64_t Award(SlotPlay& play, std::int64_t pot, Value& superBonus) const {
    // Kept in the order of the board, because the index that Choose returns is used to look up the
    // tile.
    std::vector<std::int32_t> weights;
    for (const BoardTile& tile : settings.board) weights.push_back(tile.weight);
    Value picks = Value::Array();
    std::int64_t total = 0;
    std::int64_t multipliers = 0;
    int granted = kFirstPicks;
    // The limit grows as extra picks come up. Drawing multiplier 3, boost 2, one extra pick and
    // multiplier 5 gives 3, then 5, a fourth pick, then 10, so a pot of 1000 pays 10000.
    for (int taken = 0; taken < granted; ++taken) {
      BoardTile tile = settings.board.at(play.Choose(weights));
      if (tile.pickType == kExtraPick) {
        // Caps the grant at the places left: with 14 granted, a tile of 3 gives 1. The tile is a
        // copy, so the board keeps its amount while the reply shows the capped one.
        tile.amount = std::min(tile.amount, kBoardTiles - granted);
        granted += tile.amount;
      } else if (tile.pickType == kBoost) {
        total += std::int64_t{tile.amount} * multipliers;
      } else {
        total += tile.amount;
        ++multipliers;
      }
      picks.Add(Pick(tile));
    }
    // Drawn with the same weights to fill the rest of the board, and without effect on the win.
    Value unPicks = Value::Array();
    for (int left = kBoardTiles - granted; left > 0; --left)
      unPicks.Add(Pick(settings.board.at(play.Choose(weights))));
    const std::int64_t won = Core::SaturatingMultiply(pot, total);
    superBonus.Set("won", won);
    superBonus.Set("picks", picks);
    superBonus.Set("unPicks", unPicks);
    return won;
  }

  // Held by reference, so the math must outlive these rules.
  const SlotMath& math;
  TansyHoardSettings settings;
  SymbolId blue;
  SymbolId golden;
};

}  // namespace

std::unique_ptr<SlotRules> MakeTansyHoardRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<TansyHoardRules>(math, Core::FromValue<TansyHoardSettings>(settings));
}

}  // namespace Backend
