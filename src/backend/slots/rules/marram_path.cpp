// A journey of nodes: collectibles on the base game's reels fill a bar, and each full bar moves the player
// one node on and draws the node's prizes, tokens or boosters. The major nodes start free spins played with
// the boosters won on the way, at the coin value that the player bet on average since the last one. Sticky
// wilds stay on the base game's reels for some spins, each coin value keeping its own.
#include <algorithm>
#include <cmath>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kTokens[] = "TOKENS";
constexpr char kExtraSpins[] = "EXTRA_FREESPINS";
// Booster types that GrantFreeSpins matches by exact text. A configured booster with a type
// outside these four still joins the stretch of won boosters, but changes nothing in the free
// spins.
constexpr char kStickyWilds[] = "STICKY_WILDS";
constexpr char kExtraWilds[] = "EXTRA_WILDS";
constexpr char kWildPays[] = "WILD_PAYS_NX";
// Keys under which progress lasts between rounds: the journey and the sticky wilds live in the
// session's saved data, while the grant for the free spins lives in the play's memory.
constexpr char kJourney[] = "journey";
constexpr char kStickyByBet[] = "stickyWildsByBet";
constexpr char kGrant[] = "marramGrant";

// One kind of booster a node may give, with the values it may carry.
struct BoosterPrize {
  static void Describe(Core::TypeTable<BoosterPrize>& type) {
    type.Field("type", &BoosterPrize::type).Field("values", &BoosterPrize::values);
  }

  std::string type;
  // One of these is drawn with equal chance when the booster comes up, so a booster needs at least
  // one value.
  std::vector<std::int32_t> values;
};

struct MarramPathSettings {
  static void Describe(Core::TypeTable<MarramPathSettings>& type) {
    using Self = MarramPathSettings;
    type.Field("collectible", &Self::collectible)
        .Field("wild", &Self::wild)
        .Field("stickyWild", &Self::stickyWild)
        .Field("royals", &Self::royals)
        .Field("royalsReplacedBy", &Self::royalsReplacedBy)
        .Field("nodes", &Self::nodes)
        .Field("majorNodes", &Self::majorNodes)
        .Field("barSizes", &Self::barSizes)
        .Field("freeSpins", &Self::freeSpins)
        .Field("majorBoosters", &Self::majorBoosters)
        .Field("royalsRemovedAt", &Self::royalsRemovedAt)
        .Field("buttons", &Self::buttons)
        .Field("picks", &Self::picks)
        .Field("boosterChance", &Self::boosterChance)
        .Field("tokenPrizes", &Self::tokenPrizes)
        .Field("boosters", &Self::boosters)
        .Field("stickyChance", &Self::stickyChance)
        .Field("stickySpins", &Self::stickySpins)
        .Field("stickyMost", &Self::stickyMost)
        .Field("stickyOver", &Self::stickyOver)
        .Field("freeSpinWildsMost", &Self::freeSpinWildsMost)
        .Field("featureBaseBet", &Self::featureBaseBet);
  }

  std::string collectible = "F";
  std::string wild = "W";
  std::string stickyWild = "Y";
  // Symbols that free spins with the royals removed swap for a random one of `royalsReplacedBy`;
  // with no replacements configured the royals stay.
  std::vector<std::string> royals;
  std::vector<std::string> royalsReplacedBy;
  // Nodes in one journey. Completing the last one starts again from node 0 and raises the level by
  // one.
  std::int32_t nodes = 42;
  // Node numbers counted from 1, as CompleteNode counts them. The position of a number here is
  // also the index into `freeSpins` and `majorBoosters`, so the three lists must keep the same
  // order and length.
  std::vector<std::int32_t> majorNodes;
  // Collectibles that fill the bar, for each level; the last holds for the levels after it.
  std::vector<std::int32_t> barSizes;
  // For each major node, the free spins of each level.
  std::vector<std::vector<std::int32_t>> freeSpins;
  // For each major node, what its free spins may carry, by the names the game shows.
  std::vector<Core::OrderedMap<std::string, std::int32_t>> majorBoosters;
  // Node numbers as in `majorNodes`, not positions in that list.
  std::vector<std::int32_t> royalsRemovedAt;
  // Each button draws a prize of its own, and the first `picks` draws are the ones won. With 5
  // buttons and 1 pick, one prize is won and four are only shown.
  std::int32_t buttons = 5;
  std::int32_t picks = 1;
  // The chance that a button holds a booster and not tokens.
  double boosterChance = 0.5;
  // Times the bar's average bet.
  std::vector<std::int32_t> tokenPrizes;
  std::vector<BoosterPrize> boosters;
  // The chance per base game spin that a new sticky wild is tried. The cell drawn for it may still
  // refuse it, so wilds land less often than this.
  double stickyChance = 0;
  // The lifetimes that a new sticky wild may get, one drawn with equal chance; an empty list turns
  // new sticky wilds off.
  std::vector<std::int32_t> stickySpins;
  // A new wild is tried only while fewer than this many remain at the current coin value after the
  // countdown.
  std::int32_t stickyMost = 3;
  // The symbols that a new sticky wild may land on.
  std::vector<std::string> stickyOver;
  // Sticky and added wilds of free spins together, at most.
  std::int32_t freeSpinWildsMost = 3;
  // What the game multiplies the average coin value by to show the feature's bet.
  std::int32_t featureBaseBet = 70;
};

// A drawn prize. For tokens the value is the amount to pay; for a booster it is a count or a
// multiplier, depending on the type.
struct Prize {
  std::string type;
  std::int64_t value = 0;
};

// The key for the type differs by reader: the replies to a spin use "prizeType", while the saved
// stretch must use "type", because ReadPrizes looks for that name.
Value PrizeList(const std::vector<Prize>& prizes, const char* typeKey) {
  Value list = Value::Array();
  for (const Prize& prize : prizes) list.Add(Value::Map({{typeKey, prize.type}, {"value", prize.value}}));
  return list;
}

// Anything but an array gives no prizes, so a player without a saved stretch needs no special
// case.
std::vector<Prize> ReadPrizes(const Value& list) {
  std::vector<Prize> prizes;
  if (!list.IsArray()) return prizes;
  for (const Value& entry : list.Items())
    prizes.push_back({entry["type"].ToText(), entry["value"].ToInt64()});
  return prizes;
}

// Whole-number average that drops the fraction: a sum of 1000 over 3 spins gives 333. No spins
// give 0, which callers must expect just after a reset.
std::int64_t Average(const Value& journey, std::string_view sum, std::string_view count) {
  const std::int64_t spins = journey[count].TryInt64().value_or(0);
  return spins > 0 ? journey[sum].TryInt64().value_or(0) / spins : 0;
}

// Base game spins advance a saved journey made of the bar, the node, the level and the boosters
// won since the last major node (the stretch). Three pairs of sums and spin counts give the
// average bet of the bar, the average bet of the level and the average coin value of the feature,
// each reset at its own point. A major node turns the stretch into a grant in the play's memory,
// which ChangeGrid and PayAtFeatureBet then read on the free spins.
class MarramPathRules final : public SlotRules {
 public:
  // The symbol ids are looked up through `this->settings`, because the parameter of the same name
  // has already been moved from. That also needs `settings` to stay declared before the ids, as
  // members are initialised in declaration order.
  MarramPathRules(const SlotMath& math, MarramPathSettings settings)
      : math(math),
        settings(std::move(settings)),
        collectible(math.IdOf(this->settings.collectible)),
        wild(math.IdOf(this->settings.wild)),
        sticky(math.IdOf(this->settings.stickyWild)) {
    for (const std::string& royal : this->settings.royals) royals.push_back(math.IdOf(royal));
    for (const std::string& id : this->settings.royalsReplacedBy) fillers.push_back(math.IdOf(id));
    for (const std::string& id : this->settings.stickyOver) stickyOver.push_back(math.IdOf(id));
    // GrantFreeSpins and ExtendInit index these lists with one major index and no further check,
    // so a mismatch is refused here.
    if (this->settings.majorNodes.size() != this->settings.freeSpins.size() ||
        this->settings.majorNodes.size() != this->settings.majorBoosters.size())
      throw std::invalid_argument("marramPath needs free spins and boosters for each major node");
    // BarSize takes the last index as size minus one, and DrawPrize picks from the token prizes
    // whenever no booster comes up, so neither list may be empty.
    if (this->settings.barSizes.empty() || this->settings.tokenPrizes.empty())
      throw std::invalid_argument("marramPath needs bar sizes and token prizes");
  }

  // Adds the saved progress and the configured journey to the init reply. Each missing saved value
  // falls back to 0 or an empty list or map, so a new player gets a complete reply.
  void ExtendInit(Value& data, const Value& saved) const override {
    const Value& journey = saved[kJourney];
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    user.Set(kStickyByBet, saved[kStickyByBet].IsMap() ? saved[kStickyByBet] : Value::Map());
    user.Set("journeyCompletedTimes", journey["level"].TryInt64().value_or(0));
    user.Set("progressBar", journey["bar"].TryInt64().value_or(0));
    // One above the node that the spins report, so that a new player starts at 1.
    user.Set("thesorRelJourneyNode", journey["node"].TryInt64().value_or(0) + 1);
    user.Set("persistedNonTokenWonPrizes", PrizeList(ReadPrizes(journey["stretch"]), "type"));
    // The closed stretches become "major0", "major1" and so on, in the order in which their major
    // nodes were completed on this level.
    Value past = Value::Map();
    if (journey["past"].IsArray()) {
      for (std::size_t index = 0; index < journey["past"].Size(); ++index)
        past.Set("major" + std::to_string(index), journey["past"][index]);
    }
    user.Set("persistedPastNonTokenWonPrizes", past);
    data.Set("user", user);

    data.Set("progressBarSize", Core::ToValue(settings.barSizes));
    Value majors = Value::Map();
    for (std::size_t index = 0; index < settings.majorNodes.size(); ++index) {
      Value boosters = Value::Map();
      // These counts are for display; what the free spins really carry comes from the boosters
      // that the player won.
      for (const auto& [name, count] : settings.majorBoosters[index]) boosters.Set(name, count);
      majors.Set("node" + std::to_string(settings.majorNodes[index]), Value::Array({boosters}));
    }
    data.Set("nonTokenPrizesForMajorLevels", majors);
    // The keys match `freeSpins` by position, whatever node numbers are configured. A title with
    // fewer than seven major nodes sends empty lists for the rest.
    static constexpr const char* kSpinKeys[] = {"spinsFor3rdNodeFreespins",  "spinsFor7thNodeFreespins",
                                                "spinsFor12thNodeFreespins", "spinsFor18thNodeFreespins",
                                                "spinsFor25thNodeFreespins", "spinsFor33rdNodeFreespins",
                                                "spinsFor42ndNodeFreespins"};
    for (std::size_t index = 0; index < std::size(kSpinKeys); ++index) {
      data.Set(kSpinKeys[index], index < settings.freeSpins.size() ? Core::ToValue(settings.freeSpins[index])
                                                                   : Value::Array(Value::ItemList()));
    }
  }

  // Puts the wilds on the reels. The base game shows the stickies saved for the current coin
  // value; free spins apply the grant, first swapping the royals and then laying the wilds over
  // the result, so a swap cannot undo a wild's cell.
  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    if (spin.state == kBaseGame) {
      const Value stickies = StickiesOf(play);
      for (const Value& entry : stickies.Items())
        spin.grid.at[entry["x"].ToInt32()][entry["y"].ToInt32()] = static_cast<std::uint8_t>(sticky);
      return;
    }
    if (!spin.IsFree()) return;
    const Value& grant = play.memory[kGrant];
    if (grant["royalsRemoved"].ToBool() && !fillers.empty()) {
      for (int reel = 0; reel < spin.grid.reels; ++reel) {
        for (int row = 0; row < spin.grid.rows[reel]; ++row) {
          if (std::ranges::count(royals, spin.grid.at[reel][row]) > 0)
            spin.grid.at[reel][row] = static_cast<std::uint8_t>(fillers[play.random.Index(fillers.size())]);
        }
      }
    }
    // These use the plain wild symbol, not the base game's sticky one, so PayAtFeatureBet finds
    // them when it looks for wins with a wild.
    for (const Value& cell : grant["sticky"].Items())
      spin.grid.at[cell["x"].ToInt32()][cell["y"].ToInt32()] = static_cast<std::uint8_t>(wild);
    // Drawn anew on each free spin. A draw may hit a cell that is already wild, so fewer new wilds
    // than this can appear.
    for (std::int64_t left = grant["extraWilds"].TryInt64().value_or(0); left > 0; --left) {
      const Cell cell = RandomCell(play, spin.grid);
      spin.grid.at[cell.reel][cell.row] = static_cast<std::uint8_t>(wild);
    }
  }

  // Free spins are only repriced and leave the journey alone. A base game spin adds its bet to the
  // averages, fills the bar, perhaps completes a node, reports the result, and only then applies
  // the resets, so that the reply shows the state that led to the prize.
  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree()) return PayAtFeatureBet(play, spin);
    if (spin.state != kBaseGame) return;
    Value journey = play.session.saved[kJourney].IsMap() ? play.session.saved[kJourney] : Value::Map();
    const std::int64_t bet = play.session.bet.Total();
    Add(journey, "barBets", bet);
    Add(journey, "barSpins", 1);
    Add(journey, "levelBets", bet);
    Add(journey, "levelSpins", 1);
    Add(journey, "featureCoins", play.session.bet.coinValue);
    Add(journey, "featureSpins", 1);
    Add(journey, "spinCounter", 1);

    const std::int64_t level = journey["level"].TryInt64().value_or(0);
    const std::int64_t size = BarSize(level);
    // Counted before UpdateStickies may lay a new wild on the grid, so a collectible that such a
    // wild covers still counts.
    std::int64_t bar = journey["bar"].TryInt64().value_or(0) + spin.grid.Find(collectible).Count();
    std::int64_t prize = 0;
    std::string averageForWin = "0";
    // Respins come first: the journey waits for a spin that starts none.
    const bool completes = bar >= size && spin.nextState.empty();
    // A full bar that has to wait stops one short. With size 10, a bar of 8 and 3 collectibles, it
    // is kept at 9 and the next collectible completes it; without respins the same spin completes
    // the node and the surplus of 1 is dropped.
    if (!completes) bar = std::min(bar, size - 1);
    journey.Set("bar", completes ? 0 : bar);
    // Includes this spin's bet, and must be taken before CompleteNode sets the bar's sums back to
    // 0.
    const std::int64_t barAverage = Average(journey, "barBets", "barSpins");
    if (completes) {
      averageForWin = std::to_string(barAverage);
      prize = CompleteNode(play, spin, journey, barAverage);
    }

    spin.values.Set(
        "sorrelsjourneyvalues",
        Value::Map({{"progressBar", journey["bar"]},
                    {"journeyCompletedTimes", journey["level"].TryInt64().value_or(0)},
                    {"node", journey["node"].TryInt64().value_or(0)},
                    {"progressBarCompletionPrize", prize},
                    {"averageCoinValueForFeature", Average(journey, "featureCoins", "featureSpins")}}));
    spin.values.Set(
        "averageBetValues",
        Value::Map({{"averageBetValueForProgressBarWin", averageForWin},
                    {"averageBetForProgressBar", std::to_string(barAverage)},
                    {"averageBetForLevel", std::to_string(Average(journey, "levelBets", "levelSpins"))}}));
    spin.values.Set("spinCounter", journey["spinCounter"]);
    // The token prize in average bets: 1000 tokens at an average of 200 show 5. It is 0 when the
    // node gave boosters alone.
    spin.values.Set("progressBarWinMultiplier", barAverage > 0 && prize > 0 ? prize / barAverage : 0);
    spin.values.Set("nonTokenPrizesWonFromLastMajorNode",
                    PrizeList(ReadPrizes(journey["stretch"]), "prizeType"));
    // Runs after the stretch is in the reply, so the spin that reaches a major node still lists
    // the boosters that its free spins use.
    if (completes) ResetStretchAfterMajor(journey, spin);
    // Also after the reply, so completing the last of 42 nodes reports node 42 on the old level,
    // and the next spin starts from node 0 on the new one. The closed stretches go too, as they
    // belong to the finished level.
    if (completes && journey["node"].ToInt64() >= settings.nodes) {
      journey.Set("node", 0);
      journey.Set("level", level + 1);
      journey.Set("levelBets", 0);
      journey.Set("levelSpins", 0);
      journey.Set("past", Value::Array(Value::ItemList()));
    }
    spin.featureWin += prize;
    play.session.saved.Set(kJourney, journey);
    // Comes last because a new sticky wild changes the grid and the wins of the spin.
    UpdateStickies(play, spin);
  }

 private:
  static void Add(Value& journey, std::string_view key, std::int64_t amount) {
    journey.Set(key, Core::SaturatingAdd(journey[key].TryInt64().value_or(0), amount));
  }

  // Levels past the end use the last size: with sizes 20 and 30, level 5 needs 30. The minimum of
  // 1 keeps the "one short" cap of a waiting bar from going below 0.
  std::int64_t BarSize(std::int64_t level) const {
    const std::size_t index = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int64_t>(level, 0)), settings.barSizes.size() - 1);
    return std::max(settings.barSizes[index], 1);
  }

  // The position of the node among the major nodes, or -1 for an ordinary node.
  int MajorIndex(std::int64_t node) const {
    const auto found = std::ranges::find(settings.majorNodes, node);
    return found == settings.majorNodes.end() ? -1 : static_cast<int>(found - settings.majorNodes.begin());
  }

  // Sticky wilds and added wilds keep off the first reel, as the wilds of the strips do.
  static Cell RandomCell(SlotPlay& play, const Grid& grid) {
    // Five reels give 1 to 4. The grid needs at least two reels, or there is nothing to draw from.
    const int reel = 1 + static_cast<int>(play.random.Index(static_cast<std::size_t>(grid.reels - 1)));
    return {reel, static_cast<int>(play.random.Index(grid.rows[reel]))};
  }

  // The node's prizes: those won, and those left on the buttons that the player does not pick.
  std::int64_t CompleteNode(SlotPlay& play, Spin& spin, Value& journey, std::int64_t barAverage) const {
    const std::int64_t node = journey["node"].TryInt64().value_or(0) + 1;
    // The node moves on before its prizes are drawn, so the first full bar completes node 1,
    // matching the numbering of `majorNodes`.
    journey.Set("node", node);
    journey.Set("barBets", 0);
    journey.Set("barSpins", 0);
    std::vector<Prize> won;
    std::vector<Prize> left;
    for (int button = 0; button < settings.buttons; ++button)
      (button < settings.picks ? won : left).push_back(DrawPrize(play, barAverage));
    std::int64_t tokens = 0;
    // Boosters won here join the stretch before the check for a major node, so one won at the
    // major node itself already counts for its free spins.
    std::vector<Prize> stretch = ReadPrizes(journey["stretch"]);
    for (const Prize& prize : won) {
      if (prize.type == kTokens)
        tokens += prize.value;
      else
        stretch.push_back(prize);
    }
    journey.Set("stretch", PrizeList(stretch, "type"));
    spin.values.Set("pickedPrizes", PrizeList(won, "prizeType"));
    spin.values.Set("availablePrizes", PrizeList(left, "prizeType"));
    play.Mark("journeyNode");
    const int major = MajorIndex(node);
    if (major >= 0) GrantFreeSpins(play, spin, journey, major, stretch);
    return tokens;
  }

  // The draws are independent, so two buttons may hold the same prize. An average of 0 counts as
  // 1, so a positive multiple still gives tokens.
  Prize DrawPrize(SlotPlay& play, std::int64_t barAverage) const {
    if (!settings.boosters.empty() && play.Chance(settings.boosterChance)) {
      const BoosterPrize& booster = settings.boosters[play.random.Index(settings.boosters.size())];
      return {booster.type, booster.values.at(play.random.Index(booster.values.size()))};
    }
    const std::int32_t times = settings.tokenPrizes[play.random.Index(settings.tokenPrizes.size())];
    return {kTokens, Core::SaturatingMultiply(std::int64_t{times}, std::max<std::int64_t>(barAverage, 1))};
  }

  // Adds up the stretch into one grant: extra spins and wild counts are summed, while of several
  // wild multipliers only the largest holds. Boosters of 2 and 3 give 3, not 5 or 6.
  void GrantFreeSpins(SlotPlay& play, Spin& spin, Value& journey, int major,
                      const std::vector<Prize>& boosters) const {
    const std::int64_t level = journey["level"].TryInt64().value_or(0);
    const std::vector<std::int32_t>& perLevel = settings.freeSpins[major];
    // Levels past the end of the list use its last entry: with 8, 10 and 12 spins, level 4 gets
    // 12.
    std::int64_t spins = perLevel.empty() ? 0 : perLevel[std::min<std::size_t>(level, perLevel.size() - 1)];
    std::int64_t extraSpins = 0;
    std::int64_t stickyCount = 0;
    std::int64_t extraWilds = 0;
    std::int64_t multiplier = 1;
    for (const Prize& prize : boosters) {
      if (prize.type == kExtraSpins) extraSpins += prize.value;
      if (prize.type == kStickyWilds) stickyCount += prize.value;
      if (prize.type == kExtraWilds) extraWilds += prize.value;
      if (prize.type == kWildPays) multiplier = std::max(multiplier, prize.value);
    }
    spins += extraSpins;
    stickyCount = std::min<std::int64_t>(stickyCount, settings.freeSpinWildsMost);
    // Sticky wilds take their share of the common limit first. With a limit of 3, 2 sticky and 4
    // added wilds become 2 and 1.
    extraWilds = std::min<std::int64_t>(extraWilds, settings.freeSpinWildsMost - stickyCount);
    Value cells = Value::Array();
    std::vector<std::pair<int, int>> taken;
    // A cell already taken is drawn again without counting as placed. The second condition ends
    // the loop once four reels' worth of cells are taken, which on five equal reels is every cell
    // that RandomCell can return; without it a large count would never finish.
    for (std::int64_t placed = 0; placed < stickyCount && Core::Count(taken) < 4 * math.File().rows.On(0);) {
      const Cell cell = RandomCell(play, spin.grid);
      if (std::ranges::count(taken, std::pair{cell.reel, cell.row}) > 0) continue;
      taken.emplace_back(cell.reel, cell.row);
      cells.Add(Value::Map({{"x", cell.reel}, {"y", cell.row}}));
      ++placed;
    }
    const bool royalsRemoved = std::ranges::count(settings.royalsRemovedAt, settings.majorNodes[major]) > 0;
    // The lower bound matters beyond the count: ResetStretchAfterMajor takes 0 to mean that no
    // free spins were won, and would leave the stretch open.
    spin.freeSpinsWon = static_cast<int>(std::clamp<std::int64_t>(spins, 1, 100));
    spin.values.Set("freespinsExtraCount", extraSpins);
    if (cells.Size() > 0) spin.values.Set("freespinsStickyWilds", cells);
    spin.values.Set("freespinsRoyalsRemoved", royalsRemoved);
    spin.values.Set("freespinsWildPayNX", multiplier);
    spin.values.Set("freespinsExtraWilds", extraWilds);
    // A quarter of the current coin value is the floor. An average of 10 with a current coin value
    // of 100 gives 25, while an average of 40 stays 40.
    const std::int64_t coin = std::max<std::int64_t>(Average(journey, "featureCoins", "featureSpins"),
                                                     play.session.bet.coinValue / 4);
    play.memory.Set(kGrant, Value::Map({{"sticky", cells},
                                        {"extraWilds", extraWilds},
                                        {"multiplier", multiplier},
                                        {"royalsRemoved", royalsRemoved},
                                        {"coinValue", std::max<std::int64_t>(coin, 1)}}));
    play.Mark("majorNode");
  }

  // A major node closes the stretch of boosters that led to it.
  void ResetStretchAfterMajor(Value& journey, const Spin& spin) const {
    if (spin.freeSpinsWon == 0) return;
    // The closed stretch is added even when it is empty, so the positions in "past" keep in step
    // with the major nodes completed.
    Value past = journey["past"].IsArray() ? journey["past"] : Value::Array(Value::ItemList());
    past.Add(journey["stretch"].IsArray() ? journey["stretch"] : Value::Array(Value::ItemList()));
    journey.Set("past", past);
    journey.Set("stretch", Value::Array(Value::ItemList()));
    // The next feature's coin value is averaged from here on, independently of the sums for the
    // bar and the level.
    journey.Set("featureCoins", 0);
    journey.Set("featureSpins", 0);
  }

  // Free spins pay at the feature's coin value, and wins with a wild times the granted multiplier.
  void PayAtFeatureBet(SlotPlay& play, Spin& spin) const {
    const Value& grant = play.memory[kGrant];
    const std::int64_t coin = grant["coinValue"].TryInt64().value_or(play.session.bet.coinValue);
    const std::int64_t multiplier = grant["multiplier"].TryInt64().value_or(1);
    const CellSet wilds = spin.grid.Find(wild);
    for (Win& win : spin.wins) {
      // Divides out the bet's coin value before applying the feature's: 500 at a coin value of 100
      // is 5 coins, which at 40 pays 200. A granted multiplier of 3 then makes it 600 if a wild
      // takes part.
      win.amount = win.amount / std::max(play.session.bet.coinValue, 1) * coin;
      const std::vector<Cell> cells = win.cells.List();
      const bool hasWild =
          std::ranges::any_of(cells, [&](const Cell& cell) { return wilds.Contains(cell.reel, cell.row); });
      if (hasWild && multiplier > 1) win.amount = Core::SaturatingMultiply(win.amount, multiplier);
    }
  }

  // The stickies saved for the bet's coin value, which is the key as text. Changing the coin value
  // shows another list, and the first one waits unchanged until its value is played again.
  Value StickiesOf(const SlotPlay& play) const {
    const Value& list = play.session.saved[kStickyByBet][std::to_string(play.session.bet.coinValue)];
    return list.IsArray() ? list : Value::Array(Value::ItemList());
  }

  // The wilds of earlier spins count down, and a new one may land where none is.
  void UpdateStickies(SlotPlay& play, Spin& spin) const {
    Value kept = Value::Array(Value::ItemList());
    const Value stickies = StickiesOf(play);
    for (const Value& entry : stickies.Items()) {
      // The countdown runs before a new wild is added, so that wild keeps its full value in the
      // spin where it lands. A value of 3 is then saved as 2, then 1, and dropped at the third
      // countdown.
      const std::int64_t value = entry["value"].ToInt64() - 1;
      if (value > 0) kept.Add(Value::Map({{"x", entry["x"]}, {"y", entry["y"]}, {"value", value}}));
    }
    Value added = Value::Array(Value::ItemList());
    if (!settings.stickySpins.empty() && Core::Count(kept.Items()) < settings.stickyMost &&
        play.Chance(settings.stickyChance)) {
      const Cell cell = RandomCell(play, spin.grid);
      const bool taken = std::ranges::any_of(kept.Items(), [&](const Value& entry) {
        return entry["x"].ToInt32() == cell.reel && entry["y"].ToInt32() == cell.row;
      });
      // One cell is tried and there is no second draw: if it is held by a kept wild, or its symbol
      // is not in `stickyOver`, no wild lands on this spin.
      if (!taken && std::ranges::count(stickyOver, spin.grid.at[cell.reel][cell.row]) > 0) {
        const std::int32_t spins = settings.stickySpins[play.random.Index(settings.stickySpins.size())];
        Value entry = Value::Map({{"x", cell.reel}, {"y", cell.row}, {"value", spins}});
        kept.Add(entry);
        added.Add(entry);
        spin.grid.at[cell.reel][cell.row] = static_cast<std::uint8_t>(sticky);
        // The wins found earlier no longer match the grid, so they are discarded and found again
        // with the new wild in place.
        spin.wins.clear();
        math.FindWins(spin.grid, play.session.bet.coinValue, spin.wins);
        play.Mark("stickyWild");
      }
    }
    Value byBet = play.session.saved[kStickyByBet].IsMap() ? play.session.saved[kStickyByBet] : Value::Map();
    // A coin value without stickies loses its entry, so the saved map does not collect empty lists
    // as the player changes bets.
    if (kept.Size() > 0)
      byBet.Set(std::to_string(play.session.bet.coinValue), kept);
    else
      byBet.Remove(std::to_string(play.session.bet.coinValue));
    play.session.saved.Set(kStickyByBet, byBet);
    // Reports the wild that landed on this spin, if any, and not those kept from earlier ones.
    spin.values.Set("stickyWilds", added);
  }

  // Held by reference, so the slot's math must outlive these rules.
  const SlotMath& math;
  MarramPathSettings settings;
  SymbolId collectible;
  SymbolId wild;
  SymbolId sticky;
  std::vector<SymbolId> royals;
  std::vector<SymbolId> fillers;
  std::vector<SymbolId> stickyOver;
};

}  // namespace

std::unique_ptr<SlotRules> MakeMarramPathRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<MarramPathRules>(math, Core::FromValue<MarramPathSettings>(settings));
}

}  // namespace Backend
