// Larkmere: hearts on the base game's cells fill the bar of the player's level; a full bar opens one chest of
// the step's nine, and the pick that ends a step opens the rest and plays the step's super free spins at the
// step's average bet. Five steps make a level. The fifth reel's placeholder becomes one of four jackpot
// symbols, won with the trigger on the first reel when the bet's zone reaches that jackpot. Random wilds come
// on some base spins, and wandering wilds walk the reels through the scatter's free spins.
#include <algorithm>
#include <charconv>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace Larkmere {
namespace {

using Core::Value;

// Adds the rules of one slot game on top of the shared spin engine. A base spin first gets its
// jackpot symbol in ChangeGrid; AddFeatures then drops random wilds, tests the jackpot, collects
// hearts and starts the wanderers, in that order. What must outlast a spin sits in two places:
// play.memory carries the drawn jackpot and the wanderers from one hook to a later one, while the
// saved state holds a Progress record that Collect and Pick load, change and store whole. Collect
// fills the bar, and Pick spends it on a chest and, at a step's end, plays the reward spins
// itself.
constexpr char kSuperFreeSpins[] = "SUPERFREESPINS";
constexpr char kTokens[] = "TOKENS";
constexpr char kMultiplier[] = "MULTIPLIER";
// Key of the Progress record within the player's saved state; Load and Store must agree on it.
constexpr char kProgress[] = "larkmere";
// Key in play.memory only; the spin's own values show the same list as "wanderingWilds".
constexpr char kWanderers[] = "wanderers";
// The chest's zero-based index follows, so nine chests give "pick_0" to "pick_8".
constexpr char kPickPrefix[] = "pick_";

// One fixed jackpot. Its place in the settings list is its identity: the same index finds its
// symbol id in jackpotSymbols and is what play.memory keeps between placing and paying.
struct LarkmereJackpot {
  static void Describe(Core::TypeTable<LarkmereJackpot>& type) {
    type.Field("symbol", &LarkmereJackpot::symbol)
        .Field("name", &LarkmereJackpot::name)
        .Field("weight", &LarkmereJackpot::weight)
        .Field("seed", &LarkmereJackpot::seed)
        .Field("zone", &LarkmereJackpot::zone);
  }
  std::string symbol;
  std::string name;
  // Relative to the weights of the other jackpots: 1 beside a total of 10 is drawn one time in
  // ten.
  std::int32_t weight = 1;
  // Times the total bet.
  std::int64_t seed = 0;
  // The lowest bet zone that reaches it.
  std::int32_t zone = 0;
};

// A weighted entry shared by two tables: heartCounts reads only count, heartAmounts only amount.
struct Weighted {
  static void Describe(Core::TypeTable<Weighted>& type) {
    type.Field("count", &Weighted::count)
        .Field("amount", &Weighted::amount)
        .Field("weight", &Weighted::weight);
  }
  std::int32_t count = 0;
  // Zero or less stands for whatever the bar still lacks; see Collect.
  std::int32_t amount = 0;
  std::int32_t weight = 1;
};

struct LarkmereSettings {
  static void Describe(Core::TypeTable<LarkmereSettings>& type) {
    using Self = LarkmereSettings;
    type.Field("wild", &Self::wild)
        .Field("trigger", &Self::trigger)
        .Field("placeholder", &Self::placeholder)
        .Field("jackpots", &Self::jackpots)
        .Field("jackpotChance", &Self::jackpotChance)
        .Field("heartChance", &Self::heartChance)
        .Field("heartCounts", &Self::heartCounts)
        .Field("heartAmounts", &Self::heartAmounts)
        .Field("levelCost", &Self::levelCost)
        .Field("superFreespins", &Self::superFreespins)
        .Field("chests", &Self::chests)
        .Field("stepEndChance", &Self::stepEndChance)
        .Field("maxPicksPerStep", &Self::maxPicksPerStep)
        .Field("boosterChance", &Self::boosterChance)
        .Field("multipliers", &Self::multipliers)
        .Field("tokenPrizes", &Self::tokenPrizes)
        .Field("randomWildChance", &Self::randomWildChance)
        .Field("randomWilds", &Self::randomWilds)
        .Field("wanderingWilds", &Self::wanderingWilds)
        .Field("freeSpinCounts", &Self::freeSpinCounts);
  }

  std::string wild = "W";
  std::string trigger = "TR";
  std::string placeholder = "RE";
  std::vector<LarkmereJackpot> jackpots;
  // Rolled only once the symbol, the trigger and the bet zone already allow the jackpot.
  double jackpotChance = 0;
  double heartChance = 0;
  std::vector<Weighted> heartCounts;
  std::vector<Weighted> heartAmounts;
  // One cost per level, so its length is also the number of levels.
  std::vector<std::int64_t> levelCost;
  // Five steps, each with a count for every level.
  std::vector<std::vector<std::int32_t>> superFreespins;
  std::int32_t chests = 9;
  // The chance that a coming pick ends its step before maxPicksPerStep forces it to.
  double stepEndChance = 0.3;
  std::int32_t maxPicksPerStep = 4;
  // The chance that a chest holds a multiplier instead of tokens.
  double boosterChance = 0;
  std::vector<std::int32_t> multipliers;
  // In hundredths of the average bet: 250 at an average bet of 40 pays 100.
  std::vector<std::int32_t> tokenPrizes;
  double randomWildChance = 0;
  // How many wilds to drop; one entry is drawn evenly, so repeating a number makes it likelier.
  // wanderingWilds works the same way.
  std::vector<std::int32_t> randomWilds;
  std::vector<std::int32_t> wanderingWilds;
  // Scatter count to free spins; these rules only pass the table on to the game in ExtendInit.
  Core::OrderedMap<std::string, std::int32_t> freeSpinCounts;
};

constexpr int kSteps = 5;

Value CellOf(int reel, int row) {
  return Value::Map({{"x", reel}, {"y", row}});
}

// The player's walk, as kept between sessions.
struct Progress {
  // Level and step count from zero here and are sent to the game plus one.
  std::int64_t level = 0;
  std::int64_t step = 0;
  // Collect caps it at the cost of the level, so a full bar is exactly that cost.
  std::int64_t currency = 0;
  std::int64_t bets = 0;
  // The sum and number of base spins' bets since the step began; AdvanceStep clears both, so each
  // step has an average of its own.
  std::int64_t betSum = 0;
  std::int64_t betSpins = 0;
  // Picks made in the current step.
  std::int64_t picks = 0;
  // Settled before the pick is made, so that the spin that offers a chest can already announce
  // what the chest will do.
  bool nextPickEnds = false;
  // Chests opened in the current step, as DrawChest returned them.
  Value opened = Value::Array(Value::ItemList());
  // One list of opened chests for each finished step of the current level, in step order.
  Value previous = Value::Array(Value::ItemList());

  // Whole-number division, never below 1: bets of 250 over 3 spins give 83. The fallback serves a
  // step in which no base spin has been counted yet.
  std::int64_t AverageBet(std::int64_t fallback) const {
    return betSpins > 0 ? std::max<std::int64_t>(betSum / betSpins, 1) : std::max<std::int64_t>(fallback, 1);
  }

  // A field that is absent or of another type keeps its starting value, so a new player begins at
  // the first level with an empty bar.
  static Progress Load(const Value& saved) {
    const Value& kept = saved[kProgress];
    Progress progress;
    progress.level = kept["level"].TryInt64().value_or(0);
    progress.step = kept["step"].TryInt64().value_or(0);
    progress.currency = kept["currency"].TryInt64().value_or(0);
    progress.bets = kept["bets"].TryInt64().value_or(0);
    progress.betSum = kept["betSum"].TryInt64().value_or(0);
    progress.betSpins = kept["betSpins"].TryInt64().value_or(0);
    progress.picks = kept["picks"].TryInt64().value_or(0);
    progress.nextPickEnds = kept["nextPickEnds"].TryBool().value_or(false);
    if (kept["opened"].IsArray()) progress.opened = kept["opened"];
    if (kept["previous"].IsArray()) progress.previous = kept["previous"];
    return progress;
  }

  // Writes the whole record under the keys Load reads. A field added to only one of the two would
  // be lost between spins.
  void Store(Value& saved) const {
    saved.Set(kProgress, Value::Map({{"level", level},
                                     {"step", step},
                                     {"currency", currency},
                                     {"bets", bets},
                                     {"betSum", betSum},
                                     {"betSpins", betSpins},
                                     {"picks", picks},
                                     {"nextPickEnds", nextPickEnds},
                                     {"opened", opened},
                                     {"previous", previous}}));
  }

  // Compares the stored index, not the position in the list, since chests are opened in the order
  // the player picks them.
  bool IsOpened(std::int64_t chest) const {
    return std::ranges::any_of(opened.Items(),
                               [&](const Value& entry) { return entry["index"].ToInt64() == chest; });
  }
};

// Turns a list of opened chests into the keyed form sent at the start: a chest with index 4
// becomes "chest4". Chest keys count from zero, unlike the "step1" and "level1" keys, and a
// chest's multiplier is not passed on.
Value ChestMap(const Value& list) {
  Value chests = Value::Map();
  for (const Value& chest : list.Items()) {
    chests.Set(
        "chest" + std::to_string(chest["index"].ToInt64()),
        Value::Map({{"booster", chest["booster"]}, {"index", chest["index"]}, {"value", chest["value"]}}));
  }
  return chests;
}

// Holds math by reference, so math must outlive the rules. The hooks are const: whatever changes
// during play lives in the SlotPlay they are given.
class LarkmereRules final : public SlotRules {
 public:
  // The symbol lookups read this->settings because the parameter of the same name has been moved
  // from by then. They also rely on settings being declared before the ids, as members are
  // initialised in that order.
  LarkmereRules(const SlotMath& math, LarkmereSettings settings)
      : math(math),
        settings(std::move(settings)),
        wild(math.IdOf(this->settings.wild)),
        trigger(math.IdOf(this->settings.trigger)),
        placeholder(math.IdOf(this->settings.placeholder)) {
    if (this->settings.jackpots.size() != 4) throw std::invalid_argument("larkmere needs four jackpots");
    if (this->settings.superFreespins.size() != kSteps)
      throw std::invalid_argument("larkmere needs the super free spins of five steps");
    // These lists are indexed later without a check, and Cost takes size() - 1, which would wrap
    // round on an empty list.
    if (this->settings.levelCost.empty() || this->settings.tokenPrizes.empty() ||
        this->settings.heartCounts.empty() || this->settings.heartAmounts.empty())
      throw std::invalid_argument("larkmere needs level costs, token prizes and hearts");
    for (const auto& perLevel : this->settings.superFreespins) {
      // The game counts its last super free spin from the second on.
      if (perLevel.size() != this->settings.levelCost.size() ||
          std::ranges::any_of(perLevel, [](std::int32_t spins) { return spins < 2; }))
        throw std::invalid_argument("larkmere needs two or more super free spins for each step and level");
    }
    // With a cost of zero an empty bar would count as full and chests would be on offer for
    // nothing.
    if (std::ranges::any_of(this->settings.levelCost, [](std::int64_t cost) { return cost < 1; }))
      throw std::invalid_argument("larkmere's level costs must be positive");
    // Filled in the order of settings.jackpots, so one drawn index serves both lists.
    for (const LarkmereJackpot& jackpot : this->settings.jackpots)
      jackpotSymbols.push_back(math.IdOf(jackpot.symbol));
  }

  // Adds what the game needs to draw the player's walk before the first spin: the cost and reward
  // tables, the chests already opened and the current bar. It only reads the saved state.
  void ExtendInit(Value& data, const Value& saved) const override {
    const Progress progress = Progress::Load(saved);
    Value costs = Value::Map();
    for (std::size_t level = 0; level < settings.levelCost.size(); ++level)
      costs.Set("level" + std::to_string(level + 1), settings.levelCost[level]);
    Value awarded = Value::Map();
    for (int step = 0; step < kSteps; ++step) {
      awarded.Set("step" + std::to_string(step + 1),
                  Value::Map({{"superFreespins", Core::ToValue(settings.superFreespins[step])}}));
    }
    data.Set("progressions", Value::Map({{"levelCost", costs}, {"freespinsAwarded", awarded}}));

    // The position in the list gives the step number, which holds because AdvanceStep appends one
    // list as each step ends.
    Value previous = Value::Map();
    for (std::size_t step = 0; step < progress.previous.Size(); ++step)
      previous.Set("step" + std::to_string(step + 1), ChestMap(progress.previous[step]));
    // Keeps whatever user entries are already there and adds to them.
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    user.Set("level", progress.level + 1);
    user.Set("step", progress.step + 1);
    user.Set("currencyAmount", progress.currency);
    // Sends 0 while the step has no counted spin, where AverageBet would give its minimum of 1.
    user.Set("averageBetForProgression", progress.betSpins > 0 ? progress.AverageBet(0) : 0);
    user.Set("previousStepsChests", previous);
    user.Set("openedChests", ChestMap(progress.opened));
    // The fixed jackpots have no pots: each is worth its seed times the total bet.
    Value definitions = Value::Map();
    for (const LarkmereJackpot& jackpot : settings.jackpots) {
      user.Set(Core::ToLower(jackpot.name) + "Pot", 0);
      definitions.Set(Core::ToLower(jackpot.name), Value::Map({{"seed", jackpot.seed}}));
    }
    data.Set("user", user);
    data.Set("fixedJackpotDefinitions", definitions);
    Value scatter = Value::Map();
    for (const auto& [count, spins] : settings.freeSpinCounts) scatter.Set(count, spins);
    data.Set("freespins", Value::Map({{"scatterToFreespins", scatter}}));
  }

  // Changes the grid before the features look at it. PayJackpot depends on the draw made here for
  // base spins.
  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    if (spin.state == kBaseGame) return PlaceJackpotSymbol(play, spin);
    if (spin.IsFree()) WalkWanderers(play, spin);
  }

  // The order matters. Random wilds replace cells and the wins on them, so they come before the
  // jackpot test, and they spare the trigger and jackpot symbols which that test looks for.
  // Wanderers start only if the spin won free spins.
  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame) return;
    AddRandomWilds(play, spin);
    PayJackpot(play, spin);
    Collect(play, spin);
    if (spin.freeSpinsWon > 0) StartWanderers(play, spin);
  }

  // Opens the chest named by the pick. Everything is checked before the first change, so a refused
  // pick returns false with the saved progress untouched. An accepted one pays the bar's cost,
  // draws the chest, stores the progress and adds a result of its own to the play.
  bool Pick(SlotPlay& play, std::string_view pick) const override {
    if (!pick.starts_with(kPickPrefix)) return false;
    std::int32_t chest = -1;
    const std::string_view number = pick.substr(std::string_view(kPickPrefix).size());
    // The whole rest of the name must be a number: "pick_4" passes, while "pick_", "pick_4x" and
    // "pick_-1" are refused.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), chest);
    if (error != std::errc() || end != number.data() + number.size() || chest < 0 || chest >= settings.chests)
      return false;
    Progress progress = Progress::Load(play.session.saved);
    const std::int64_t cost = Cost(progress.level);
    if (progress.currency < cost || progress.IsOpened(chest)) return false;

    progress.currency -= cost;
    // Taken before AdvanceStep clears the sums; the chests and the super free spins both use this
    // one figure.
    const std::int64_t average = progress.AverageBet(play.session.bet.Total());
    Spin result = StandIn(play);
    Value chests = Value::Map();
    const Value first = DrawChest(play, chest, average);
    chests.Set("newPick", first);
    progress.opened.Add(first);
    // The limit holds even if the draw said otherwise: with a limit of 4, the pick made after
    // three earlier ones ends the step.
    const bool ends = progress.nextPickEnds || progress.picks + 1 >= settings.maxPicksPerStep;
    if (ends) {
      Value rest = Value::Array(Value::ItemList());
      // The picked chest is already in the opened list, so it is skipped here like the earlier
      // ones. If the third pick of nine chests ends the step, six are opened now.
      for (int other = 0; other < settings.chests; ++other) {
        if (progress.IsOpened(other)) continue;
        const Value drawn = DrawChest(play, other, average);
        rest.Add(drawn);
        progress.opened.Add(drawn);
      }
      if (rest.Size() > 0) chests.Set("collectAllPicks", rest);
    }
    std::int64_t tokens = 0;
    std::int64_t multiplier = 0;
    // Tokens come only from the chests opened by this pick, since earlier picks paid theirs at the
    // time. The multiplier looks through all chests of the step, because it is used only when the
    // step ends; a token chest has none and counts as 0.
    for (const Value& opened : chests["collectAllPicks"].Items()) tokens += opened["value"].ToInt64();
    tokens += first["value"].ToInt64();
    for (const Value& opened : progress.opened.Items())
      multiplier = std::max(multiplier, opened["multiplier"].TryInt64().value_or(0));
    result.featureWin = tokens;
    result.values.Set("chests", chests);
    // Built before the step advances, so the result still names the step in which the chest was
    // picked, with the bar already spent.
    result.values.Set("progression", Progression(progress, average));
    ++progress.picks;
    progress.nextPickEnds = false;

    std::int32_t spins = 0;
    if (ends) {
      // A saved level beyond the table falls back to its last column, as Cost does for the price.
      spins = settings.superFreespins[progress.step][std::min<std::size_t>(
          static_cast<std::size_t>(progress.level), settings.levelCost.size() - 1)];
      result.values.Set("freespins", spins);
      AdvanceStep(progress);
    } else {
      // This pick has already been counted, so the draw concerns the one after it.
      DrawNextPick(play, progress);
    }
    // Stored before the super free spins, which take all they need as arguments and leave the
    // progress alone.
    progress.Store(play.session.saved);
    play.Add(std::move(result));
    // Follows the pick's result, so that the chests come before the spins they award. A step
    // without a multiplier chest gives 0, which is raised to 1 so that the wins are kept.
    if (ends) PlaySuperFreeSpins(play, spins, average, std::max<std::int64_t>(multiplier, 1));
    return true;
  }

  // The player can open a chest whenever the bar is full.
  std::optional<std::string> OfferedPick(const Value& saved) const override {
    const Progress progress = Progress::Load(saved);
    if (progress.currency < Cost(progress.level)) return std::nullopt;
    // Names the lowest chest still closed, though Pick accepts another closed one just as well.
    // Nothing is offered while the bar is short or when all chests are open.
    for (int chest = 0; chest < settings.chests; ++chest) {
      if (!progress.IsOpened(chest)) return kPickPrefix + std::to_string(chest);
    }
    return std::nullopt;
  }

 private:
  // Brings a level outside the table to its nearest end. Collect, Pick and OfferedPick all ask
  // here, so they agree on when the bar is full.
  std::int64_t Cost(std::int64_t level) const {
    return settings.levelCost[std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max<std::int64_t>(level, 0)), 0, settings.levelCost.size() - 1)];
  }

  // The first zone that lists the bet's coin value; a value that no zone lists counts as zone 0,
  // the lowest.
  int ZoneOf(const Bet& bet) const {
    const std::vector<BetZone>& zones = math.File().betZones;
    for (int zone = 0; zone < Core::Count(zones); ++zone) {
      if (std::ranges::count(zones[zone].coinValues, bet.coinValue) > 0) return zone;
    }
    return 0;
  }

  template <class List>
  static std::size_t ChooseFrom(SlotPlay& play, const List& list) {
    // Returns the index of the drawn entry, not the entry, so callers can use it on a parallel
    // list too.
    std::vector<std::int32_t> weights;
    for (const auto& entry : list) weights.push_back(entry.weight);
    return play.Choose(weights);
  }

  // Draws the reel first and then a row on it. From reel 1 of a five-reel grid each reel has one
  // chance in four, and a cell of a three-row reel one in twelve. firstReel must be below the
  // number of reels.
  static Cell RandomCell(SlotPlay& play, const Grid& grid, int firstReel) {
    const int reel =
        firstReel + static_cast<int>(play.random.Index(static_cast<std::size_t>(grid.reels - firstReel)));
    return {reel, static_cast<int>(play.random.Index(grid.rows[reel]))};
  }

  // The placeholder becomes this spin's jackpot symbol wherever it lands.
  void PlaceJackpotSymbol(SlotPlay& play, Spin& spin) const {
    // Drawn even when no placeholder is on the grid, so replacementSymbol is set regardless and
    // PayJackpot finds this spin's index instead of an older one.
    const std::size_t drawn = ChooseFrom(play, settings.jackpots);
    play.memory.Set("replacement", static_cast<std::int64_t>(drawn));
    spin.values.Set("replacementSymbol", Value::Map({{"RE", settings.jackpots[drawn].symbol}}));
    const SymbolId symbol = jackpotSymbols[drawn];
    for (const Cell& cell : spin.grid.Find(placeholder).List())
      spin.grid.at[cell.reel][cell.row] = static_cast<std::uint8_t>(symbol);
  }

  // Pays at most one jackpot a spin, however many cells show its symbol; the first cell found is
  // the one reported. A seed of 50 at a total bet of 20 pays 1000.
  void PayJackpot(SlotPlay& play, Spin& spin) const {
    const std::size_t drawn = static_cast<std::size_t>(play.memory["replacement"].TryInt64().value_or(0));
    const LarkmereJackpot& jackpot = settings.jackpots.at(drawn);
    const std::vector<Cell> cells = spin.grid.Find(jackpotSymbols[drawn]).List();
    if (cells.empty() || spin.grid.Find(trigger).Count() == 0) return;
    // The chance comes last, so no random number is used up on a spin that could not win.
    if (ZoneOf(play.session.bet) < jackpot.zone || !play.Chance(settings.jackpotChance)) return;
    const std::int64_t amount = Core::SaturatingMultiply(jackpot.seed, play.session.bet.Total());
    const Cell& cell = cells.front();
    spin.values.Set("jackpotWon", Value::Map({{"coordinate", CellOf(cell.reel, cell.row)},
                                              {"jackpot", jackpot.name},
                                              {"amount", amount}}));
    spin.featureWin += amount;
    play.Mark("jackpotHit");
  }

  void AddRandomWilds(SlotPlay& play, Spin& spin) const {
    if (settings.randomWilds.empty() || !play.Chance(settings.randomWildChance)) return;
    const std::int32_t wanted = settings.randomWilds[play.random.Index(settings.randomWilds.size())];
    Value cells = Value::Array(Value::ItemList());
    // The cap on tries ends the loop on a grid with too few usable cells; the spin then gets fewer
    // wilds than drawn, or none.
    for (int tries = 0; cells.Size() < static_cast<std::size_t>(wanted) && tries < 50; ++tries) {
      const Cell cell = RandomCell(play, spin.grid, 1);
      const SymbolId under = spin.grid.at[cell.reel][cell.row];
      // A wild there already would change nothing, a covered scatter would contradict the scatter
      // win that ReEvaluate keeps, and PayJackpot still needs the trigger and the jackpot symbols.
      if (under == wild || math.FindScatters(spin.grid).Contains(cell.reel, cell.row) || under == trigger ||
          std::ranges::count(jackpotSymbols, under) > 0)
        continue;
      spin.grid.at[cell.reel][cell.row] = static_cast<std::uint8_t>(wild);
      cells.Add(CellOf(cell.reel, cell.row));
    }
    if (cells.Size() == 0) return;
    spin.values.Set("extraWilds", cells);
    ReEvaluate(play, spin);
    play.Mark("randomWilds");
  }

  // The wins of a grid that the rules changed, keeping the scatter's.
  void ReEvaluate(SlotPlay& play, Spin& spin) const {
    // FindWins adds to the list, so the old line wins must go first or they would be paid twice.
    // The scatter's win still holds, as no wild is put on a scatter.
    std::erase_if(spin.wins, [](const Win& win) { return win.kind != Win::Kind::Scatter; });
    math.FindWins(spin.grid, std::int64_t{play.session.bet.coinValue} * spin.multiplier, spin.wins);
  }

  // Runs for base spins and counts the bet even when the bar is full, so the average keeps
  // following the player's stakes.
  void Collect(SlotPlay& play, Spin& spin) const {
    Progress progress = Progress::Load(play.session.saved);
    const std::int64_t bet = play.session.bet.Total();
    ++progress.bets;
    progress.betSum = Core::SaturatingAdd(progress.betSum, bet);
    ++progress.betSpins;
    const std::int64_t cost = Cost(progress.level);
    // Remembered before hearts are added, to tell a bar that fills on this spin from one that was
    // full already.
    const bool wasFull = progress.currency >= cost;
    Value coordinates = Value::Array(Value::ItemList());
    std::int64_t added = 0;
    // A full bar takes no more until a chest is opened.
    if (!wasFull && play.Chance(settings.heartChance)) {
      const std::int32_t count = settings.heartCounts[ChooseFrom(play, settings.heartCounts)].count;
      std::vector<std::pair<int, int>> taken;
      // Hearts may land on the first reel too, but not twice on one cell. The cap on tries ends
      // the search when the count drawn exceeds the free cells.
      for (int tries = 0; Core::Count(taken) < count && tries < 50; ++tries) {
        const Cell cell = RandomCell(play, spin.grid, 0);
        if (std::ranges::count(taken, std::pair{cell.reel, cell.row}) > 0) continue;
        taken.emplace_back(cell.reel, cell.row);
        std::int64_t amount = settings.heartAmounts[ChooseFrom(play, settings.heartAmounts)].amount;
        // Such a heart fills the bar: at a cost of 100 with 60 kept and 15 added by earlier
        // hearts, it is worth 25. If those hearts have filled the bar already, it is worth 1.
        if (amount <= 0) amount = std::max<std::int64_t>(cost - progress.currency - added, 1);
        added += amount;
        coordinates.Add(Value::Map({{"x", cell.reel}, {"y", cell.row}, {"amount", amount}}));
      }
      play.Mark("subSymbols");
    }
    // What goes over the cost is dropped, though newCurrency still reports the full sum: 90 and 25
    // at a cost of 100 leave 100, with 25 reported.
    progress.currency = std::min(cost, progress.currency + added);
    // Only the spin that fills the bar draws the next pick's fate; later spins repeat the stored
    // one.
    if (!wasFull && progress.currency >= cost) {
      play.Mark("fullBar");
      DrawNextPick(play, progress);
    }
    // A spin after which a chest is on offer names what that chest does, also when the bar was full before.
    if (progress.currency >= cost) play.Mark(progress.nextPickEnds ? "stepEnd" : "chestPick");
    // The average already includes this spin's bet.
    Value progression = Progression(progress, progress.AverageBet(bet));
    progression.Set("newCurrency", added);
    progression.Set("coordinates", coordinates);
    spin.values.Set("progression", progression);
    spin.values.Set("bets", progress.bets);
    progress.Store(play.session.saved);
  }

  // Counts the pick to come: with a limit of 4 and three picks made, it ends the step without a
  // draw.
  void DrawNextPick(SlotPlay& play, Progress& progress) const {
    progress.nextPickEnds =
        progress.picks + 1 >= settings.maxPicksPerStep || play.Chance(settings.stepEndChance);
  }

  static Value Progression(const Progress& progress, std::int64_t average) {
    return Value::Map({{"step", progress.step + 1},
                       {"level", progress.level + 1},
                       {"currency", progress.currency},
                       {"averageBet", average}});
  }

  // A chest holds either a multiplier, worth no tokens by itself, or tokens. An empty multiplier
  // list means token chests only.
  Value DrawChest(SlotPlay& play, int index, std::int64_t average) const {
    if (!settings.multipliers.empty() && play.Chance(settings.boosterChance)) {
      const std::int32_t multiplier = settings.multipliers[play.random.Index(settings.multipliers.size())];
      return Value::Map(
          {{"booster", kMultiplier}, {"value", 0}, {"index", index}, {"multiplier", multiplier}});
    }
    const std::int32_t times = settings.tokenPrizes[play.random.Index(settings.tokenPrizes.size())];
    // Multiplied before dividing by 100 to keep the fraction: 25 at an average bet of 10 gives 2,
    // and a smaller result is raised to at least 1.
    const std::int64_t value =
        std::max<std::int64_t>(Core::SaturatingMultiply(std::int64_t{times}, average) / 100, 1);
    return Value::Map({{"booster", kTokens}, {"value", value}, {"index", index}});
  }

  // The pick's own result: the reels at rest on a window without a win, which a step-ending pick leads out
  // of.
  Spin StandIn(SlotPlay& play) const {
    // Lands again until the window shows no line win, scatter or trigger, at most 100 times. If
    // none fits, the last window is used with its wins cleared, so the pick still pays nothing but
    // its chests.
    Spin spin;
    for (int draw = 0; draw < 100; ++draw) {
      spin = play.Land(kBaseGame);
      spin.wins.clear();
      // The stake of 1 is enough, as only the presence of a win matters.
      math.FindWins(spin.grid, 1, spin.wins);
      if (spin.wins.empty() && math.FindScatters(spin.grid).Count() == 0 &&
          spin.grid.Find(trigger).Count() == 0)
        break;
    }
    spin.wins.clear();
    // Gives the window a jackpot symbol in place of the placeholder, as a base spin has.
    PlaceJackpotSymbol(play, spin);
    return spin;
  }

  // Clears the step's picks and bet sums, so the next average starts afresh; the bar is left as it
  // is. Before the fifth step's end, the opened chests move to the previous list. After it, both
  // lists are emptied, because they describe one level only.
  void AdvanceStep(Progress& progress) const {
    progress.picks = 0;
    progress.betSum = 0;
    progress.betSpins = 0;
    if (progress.step + 1 < kSteps) {
      progress.previous.Add(progress.opened);
      progress.opened = Value::Array(Value::ItemList());
      ++progress.step;
      return;
    }
    progress.step = 0;
    progress.opened = Value::Array(Value::ItemList());
    progress.previous = Value::Array(Value::ItemList());
    // The last level is walked again.
    progress.level = std::min<std::int64_t>(progress.level + 1, Core::Count(settings.levelCost) - 1);
  }

  // The step's reward: spins on their own reels, whose wins are paid at the step's average bet and times the
  // best multiplier chest of the step.
  void PlaySuperFreeSpins(SlotPlay& play, std::int32_t spins, std::int64_t average,
                          std::int64_t multiplier) const {
    std::int64_t running = 0;
    // Guards the division below against a bet of zero.
    const std::int64_t bet = std::max<std::int64_t>(play.session.bet.Total(), 1);
    for (std::int32_t played = 0; played < spins; ++played) {
      Spin spin = play.Land(kSuperFreeSpins);
      math.FindWins(spin.grid, play.session.bet.coinValue, spin.wins);
      // Wins are found at the current coin value and then moved to the average bet: 40 won at a
      // bet of 20 with an average of 30 becomes 60, and a multiplier of 3 makes it 180.
      for (Win& win : spin.wins)
        win.amount = Core::SaturatingMultiply(win.amount * average / bet, multiplier);
      running += spin.TotalWin();
      spin.values.Set("freespins", spins);
      // Includes this spin's own win.
      spin.values.Set("runningTotalWin", running);
      play.Add(std::move(spin));
    }
    play.Mark("superFreeSpins");
  }

  // Free spins start with wanderers on the reels, which the trigger shows where they stand.
  void StartWanderers(SlotPlay& play, Spin& spin) const {
    if (settings.wanderingWilds.empty()) return;
    const std::int32_t count = settings.wanderingWilds[play.random.Index(settings.wanderingWilds.size())];
    Value list = Value::Array(Value::ItemList());
    std::vector<std::pair<int, int>> taken;
    // Places distinct cells after the first reel. A grid too small for the drawn count gets fewer
    // wanderers once the tries run out.
    for (int tries = 0; Core::Count(taken) < count && tries < 50; ++tries) {
      const Cell cell = RandomCell(play, spin.grid, 1);
      if (std::ranges::count(taken, std::pair{cell.reel, cell.row}) > 0) continue;
      taken.emplace_back(cell.reel, cell.row);
      // Ids count from 1 and stay with a wanderer through its walk. Old and new are the same here,
      // since it has not moved yet; the grid itself is left alone.
      list.Add(Value::Map({{"id", Core::Count(taken)},
                           {"old", CellOf(cell.reel, cell.row)},
                           {"new", CellOf(cell.reel, cell.row)}}));
    }
    // Where the first free spin's WalkWanderers picks the list up.
    play.memory.Set(kWanderers, list);
    spin.values.Set("wanderingWilds", list);
    play.Mark("wanderingWilds");
  }

  // Each wanderer steps to a neighbouring cell of the reels after the first, and stands for a wild there.
  void WalkWanderers(SlotPlay& play, Spin& spin) const {
    const Value before = play.memory[kWanderers];
    // Free spins that began without wanderers have nothing to move.
    if (!before.IsArray() || before.Size() == 0) return;
    Value after = Value::Array(Value::ItemList());
    std::vector<std::pair<int, int>> taken;
    for (const Value& wanderer : before.Items()) {
      const int reel = wanderer["new"]["x"].ToInt32();
      const int row = wanderer["new"]["y"].ToInt32();
      int toReel = reel;
      int toRow = row;
      // Tries up to eight random moves and takes the first whose cell no earlier wanderer took on
      // this spin. If none is found, it stays where it was.
      for (int tries = 0; tries < 8; ++tries) {
        const int move = static_cast<int>(play.random.Index(4));
        // Held between the second reel and the last, so a step left from reel 1 stays on reel 1.
        const int candidateReel = std::clamp(reel + (move == 0   ? -1
                                                     : move == 1 ? 1
                                                                 : 0),
                                             1, spin.grid.reels - 1);
        // Bounded by the height of the reel moved to: from row 3, a step onto a reel of three rows
        // ends on row 2.
        const int candidateRow = std::clamp(row + (move == 2   ? -1
                                                   : move == 3 ? 1
                                                               : 0),
                                            0, spin.grid.rows[candidateReel] - 1);
        if (std::ranges::count(taken, std::pair{candidateReel, candidateRow}) > 0) continue;
        toReel = candidateReel;
        toRow = candidateRow;
        break;
      }
      taken.emplace_back(toReel, toRow);
      spin.grid.at[toReel][toRow] = static_cast<std::uint8_t>(wild);
      // The last position becomes the old one, so the game can show the step, and the new one is
      // where the next spin's walk starts.
      after.Add(
          Value::Map({{"id", wanderer["id"]}, {"old", wanderer["new"]}, {"new", CellOf(toReel, toRow)}}));
    }
    play.memory.Set(kWanderers, after);
    spin.values.Set("wanderingWilds", after);
  }

  const SlotMath& math;
  LarkmereSettings settings;
  SymbolId wild;
  SymbolId trigger;
  SymbolId placeholder;
  std::vector<SymbolId> jackpotSymbols;
};

}  // namespace
}  // namespace Larkmere

// Settings that do not fit together throw std::invalid_argument here, when the rules are made, and
// not in the middle of a spin.
std::unique_ptr<SlotRules> MakeLarkmereRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<Larkmere::LarkmereRules>(math,
                                                   Core::FromValue<Larkmere::LarkmereSettings>(settings));
}

}  // namespace Backend
