/*
 * Turns a machine's math and a played session into the values that the game reads, in the dialect
 * that the math file names. InitData describes the machine before play and SessionData reports the
 * spins; both build from small helpers, one set for each dialect. The wins are reported as the
 * session holds them, not evaluated again. Only the opening stops are drawn here, with a throwaway
 * play that leaves no trace in a session.
 */
#include "backend/slots/replies.h"

#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr int kMaxOpeningDraws = 1000;

// Stops has room for the largest machine, so only the entries of this machine's reels are sent.
Value StopList(const SlotMath& math, const Stops& stops) {
  return Core::ToValue(std::vector<std::int32_t>(stops.begin(), stops.begin() + math.File().reels));
}

// The machine opens on a window that shows no win, the same each time.
Value OpeningStops(const SlotMachine& machine, std::string_view state) {
  const SlotMath& math = machine.Math();
  // A fixed seed makes the draws repeat from call to call. The generator is local because SlotPlay
  // keeps a reference to it, so it must outlive `play`.
  Core::Random random(1);
  SlotPlay play(math, machine.Rules(), random, math.DefaultBet(), {});
  Spin spin;
  // The limit ends the search on math where nearly every window wins; the last window drawn is
  // then used, win or not.
  for (int draw = 0; draw < kMaxOpeningDraws; ++draw) {
    spin = play.Land(state);
    // Only the presence of a win matters, so a coin is worth 1. Land returns a fresh spin each
    // time, so no wins are left from the draw before.
    math.FindWins(spin.grid, 1, spin.wins);
    // FindWins leaves the scatters out, so they are counted apart. One may show, two may not.
    if (spin.wins.empty() && math.FindScatters(spin.grid).Count() < 2) break;
  }
  return StopList(math, spin.stops);
}

// The kit's dialect.

Value NamedStrips(const SlotMath& math, const StripSet& set) {
  Value reels;
  for (const Strip& strip : set.reels) {
    Value names;
    for (const SymbolId symbol : strip) names.Add(math.NameOf(symbol));
    reels.Add(names);
  }
  return reels;
}

// Here "amount" is the number of symbols and "pay" the coins, both as text: an entry of 50 for 3
// symbols gives "3" and "50". The map keeps the rows in rising order of count.
Value PaytableRows(const ByCount& pays) {
  Value rows = Value::Array();
  for (const auto& [count, pay] : pays) {
    rows.Add(Value::Map({{"amount", std::to_string(count)}, {"pay", std::to_string(pay)}}));
  }
  return rows;
}

Value Paytable(const MathFile& file) {
  Value table = Value::Map();
  for (const auto& [name, pays] : file.pays) table.Set(name, PaytableRows(pays));
  // The scatter's pays are kept outside `pays` in the file, so without this line the table would
  // lack them.
  if (file.scatter) table.Set(file.scatter->symbol, PaytableRows(file.scatter->pays));
  return table;
}

Value KitInit(const SlotMath& math) {
  // SlotMath::Strips falls back on the base game's strips in the same way as the copy below, so
  // free spins' stops fit the strips sent under that name.
  Value strips;
  for (const StripSet& set : math.AllStrips()) strips.Set(set.id, NamedStrips(math, set));
  // Flows switch the reels to these by name.
  if (!strips.Contains(kFreeSpins)) strips.Set(kFreeSpins, strips[kBaseGame]);
  return Value::Map({{"reelStrips", strips}});
}

// A ways win carries its number of ways; a line's win the machine's id of the line; a scatter -1.
std::string PaylineIdOf(const SlotMath& math, const Win& win) {
  // Ways must be tested first: such a win has no line either, and would otherwise be sent as "-1".
  if (win.kind == Win::Kind::Ways) return std::to_string(win.ways);
  if (win.line < 0) return std::to_string(win.line);
  return Core::Format(math.File().lineIds, win.line, win.line + 1);
}

Value KitPattern(const SlotMath& math, const Win& win) {
  Value cells = Value::Array();
  for (const Cell& cell : win.cells.List()) cells.Add(Value::Map({{"x", cell.reel}, {"y", cell.row}}));
  return Value::Map({{"symbol", math.NameOf(win.symbol)},
                     {"paylineId", PaylineIdOf(math, win)},
                     {"winAmount", win.amount},
                     {"winCoords", cells}});
}

Value KitWinData(const SlotMath& math, const Spin& spin) {
  Value patterns = Value::Array();
  for (const Win& win : spin.wins) patterns.Add(KitPattern(math, win));
  return Value::Map({{"winAmount", spin.TotalWin()}, {"winPatterns", patterns}});
}

// The jackpot's line, the first of its symbol and size, as the game finds it.
void NameJackpotLine(const JackpotTier& tier, const Value& winData) {
  // Without an id of its own the tier leaves the line its usual number.
  if (tier.lineId.empty()) return;
  for (std::size_t i = 0; i < winData["winPatterns"].Size(); ++i) {
    // The new id is set on `pattern`, not on the const winData, so it reaches the reply only as
    // long as copies of a Value share their contents.
    Value pattern = winData["winPatterns"][i];
    // A negative size is raised to 0 before the cast, which would turn it into a huge number.
    if (pattern["symbol"].TryText() != tier.symbol ||
        pattern["winCoords"].Size() != static_cast<std::size_t>(std::max(tier.size, 0)))
      continue;
    pattern.Set("paylineId", tier.lineId);
    // Later lines of the same symbol and size keep their own ids.
    return;
  }
}

// Follows the free spins through a session. The running total leaves out the trigger's win, which the game
// credits with the trigger itself.
class FreeSpinCounter {
 public:
  // Keeps running sums, so it must be called once for each spin, in session order. A trigger that
  // wins 10 gives total 10, remaining 10 and running win 0. If the first free spin then pays 40
  // and wins 5 more, the total is 15, the remaining 14 and the running win 40. Spins outside the
  // feature get an empty map.
  Value ValuesAfter(const Spin& spin, const Spin* next) {
    if (!spin.IsFree() && spin.freeSpinsWon == 0) return Value::Map();
    total += spin.freeSpinsWon;
    if (spin.IsFree()) {
      ++played;
      won += spin.TotalWin();
    }
    // A trigger reports the multiplier of the spin that follows it, as its own is not yet that of
    // the free spins; with no next spin it falls back on its own.
    const Spin& freeSpin = spin.IsFree() || !next ? spin : *next;
    return Value::Map({{"freespins", total},
                       {"freespinsRemaining", total - played},
                       {"runningTotalWin", won},
                       {"multiplier", freeSpin.multiplier}});
  }

 private:
  int total = 0;
  int played = 0;
  std::int64_t won = 0;
};

Value KitSession(const SlotMachine& machine, const SlotSession& session) {
  const SlotMath& math = machine.Math();
  Value results = Value::Array();
  FreeSpinCounter counter;
  for (int index = 0; index < Core::Count(session.spins); ++index) {
    const Spin& spin = session.spins[index];
    const Spin* next = Core::HasIndex(session.spins, index + 1) ? &session.spins[index + 1] : nullptr;
    // After the last spin the game goes back to the base game. A spin's own nextState, when set,
    // goes before this.
    const std::string following = next ? next->state : std::string(kBaseGame);
    Value values = counter.ValuesAfter(spin, next);
    // Copied after the counters, so a value of the spin replaces a counter of the same name.
    for (const auto& [key, value] : spin.values.Members()) values.Set(key, value);
    Value winData = KitWinData(math, spin);
    // SlotPlay looks for the jackpot in the first spin alone, so a match in a later spin must not
    // take the tier's id.
    if (index == 0 && session.jackpot != nullptr) NameJackpotLine(*session.jackpot, winData);

    // The grid is sent as evaluated. Rules get to work on the spin after it lands, so the symbols
    // can differ from those that the stops give on the strips.
    results.Add(Value::Map({{"spinId", index},
                            {"stopPositions", StopList(math, spin.stops)},
                            {"reelGridId", spin.strips->id},
                            {"gameState", spin.state},
                            {"nextGameState", spin.nextState.empty() ? following : spin.nextState},
                            {"reelGridState", Core::ToValue(SymbolNames(math, spin.grid))},
                            {"winData", winData},
                            {"gameSpecificKeyValues", values}}));
  }
  return Value::Map(
      {{"gameId", machine.Id()},
       {"baseBet", session.bet.baseBet},
       {"coinValue", session.bet.coinValue},
       {"gameSessionWin", session.featureWinsInSessionWin ? session.Payout() : session.TotalWin()},
       {"results", results}});
}

// The partner's dialect.

Value PartnerInit(const SlotMachine& machine) {
  // Strips go out as symbol ids here, not names, so the symbol list is what gives them meaning. It
  // holds the groups too, since a win can carry a group's id.
  const SlotMath& math = machine.Math();
  Value symbols;
  for (const std::string& name : math.SymbolNames()) {
    const SymbolId id = math.IdOf(name);
    symbols.Add(Value::Map({{"id", id},
                            {"basicType", id},
                            {"name", name},
                            {"quantity", 1},
                            {"wildQuantity", math.File().wilds.contains(name) ? 1 : 0}}));
  }
  return Value::Map({{"success", true},
                     {"symbols", symbols},
                     {"reelStrips", Core::ToValue(math.Strips(kBaseGame).reels)},
                     {"bonusReelStrips", Core::ToValue(math.Strips(kFreeSpins).reels)},
                     {"defaultBonusReelStops", OpeningStops(machine, kFreeSpins)}});
}

// The symbol is sent by id, and the line by its number from 0: the file's lineIds shape the kit's
// replies only.
Value PartnerOutcome(const Win& win) {
  Value outcome =
      Value::Map({{"winningType", win.symbol}, {"ofAKindCount", win.count}, {"creditsValue", win.amount}});
  switch (win.kind) {
    case Win::Kind::Line:
      outcome.Set("type", "PaylineOutcome");
      outcome.Set("paylineIndex", win.line);
      break;
    case Win::Kind::Ways:
      outcome.Set("type", "WaysOutcome");
      outcome.Set("numberOfWays", win.ways);
      break;
    // Only this kind lists its cells, as pairs of reel and row. That is why SlotPlay::CloseTrigger
    // turns the wins it cannot avoid into scatters.
    case Win::Kind::Scatter: {
      Value pairs = Value::Array();
      for (const Cell& cell : win.cells.List()) pairs.Add(Value::Array({cell.reel, cell.row}));
      outcome.Set("type", "ScatterOutcome");
      outcome.Set("pairs", pairs);
      break;
    }
  }
  return outcome;
}

Value PartnerRecord(const SlotMath& math, const Spin& spin) {
  Value record = Value::Map({{"stops", StopList(math, spin.stops)},
                             {"bonus", spin.IsFree()},
                             {"bonusTriggered", spin.freeSpinsWon > 0},
                             {"spinsWon", spin.freeSpinsWon},
                             {"creditsWon", spin.TotalWin()},
                             {"tumblingOccurs", spin.tumbles}});
  // The spin's values may replace the fields above, and may hold an "outcomes" list of their own,
  // which is merged below.
  for (const auto& [key, value] : spin.values.Members()) record.Set(key, value);

  Value outcomes = Value::Array();
  for (const Win& win : spin.wins) outcomes.Add(PartnerOutcome(win));
  for (const Value& outcome : spin.values["outcomes"].Items()) outcomes.Add(outcome);
  // Must come after the copying of the values, or their "outcomes" would take the place of the
  // merged list. Two wins and one outcome from the values make a list of three, wins first.
  record.Set("outcomes", outcomes);
  return record;
}

Value PartnerSession(const SlotMath& math, const SlotSession& session) {
  Value records = Value::Array();
  for (const Spin& spin : session.spins) records.Add(PartnerRecord(math, spin));
  return Value::Map({{"success", true},
                     {"spinRecords", records},
                     {"totalCreditsWon", session.TotalWin()},
                     {"totalSpinsWon", session.FreeSpinsWon()}});
}

Value BetZoneList(const std::vector<BetZone>& zones) {
  Value list;
  for (const BetZone& zone : zones) {
    list.Add(Value::Map({{"baseBet", zone.baseBet},
                         {"ext", zone.suffix},
                         {"betMultipliers", Core::ToValue(zone.coinValues)}}));
  }
  return list;
}

}  // namespace

// Builds the reply in layers, where a later one can replace a key of an earlier one: the dialect's
// part, the fields common to both, the file's `init`, then the rules. The saved state is used by
// the rules alone.
Core::Value InitData(const SlotMachine& machine, const Core::Value& saved) {
  const SlotMath& math = machine.Math();
  const MathFile& file = math.File();
  Value data = file.dialect == Dialect::Kit ? KitInit(math) : PartnerInit(machine);
  data.Set("defaultReelStops", OpeningStops(machine, kBaseGame));
  data.Set("baseBet", file.baseBet);
  data.Set("allowedMultipliers", Core::ToValue(file.coinValues));
  data.Set("paytable", Paytable(file));
  data.Set("paylines", Core::ToValue(math.Lines()));
  if (!file.betZones.empty()) data.Set("betZones", BetZoneList(file.betZones));
  // Cloned because the file outlives this reply: the rules below may change `data`, and that must
  // not reach the machine's math.
  for (const auto& [key, value] : file.init) data.Set(key, value.Clone());
  for (const auto& rule : machine.Rules()) rule->ExtendInit(data, saved);
  return data;
}

Core::Value SessionData(const SlotMachine& machine, const SlotSession& session) {
  const SlotMath& math = machine.Math();
  return math.File().dialect == Dialect::Kit ? KitSession(machine, session) : PartnerSession(math, session);
}

// The outer list goes by reel and the inner one down its rows, from row 0 at the top. Each reel
// gives as many names as it has rows, so the inner lists can differ in length.
std::vector<std::vector<std::string>> SymbolNames(const SlotMath& math, const Grid& grid) {
  std::vector<std::vector<std::string>> names(grid.reels);
  for (int reel = 0; reel < grid.reels; ++reel) {
    for (int row = 0; row < grid.rows[reel]; ++row) names[reel].push_back(math.NameOf(grid.at[reel][row]));
  }
  return names;
}

}  // namespace Backend
