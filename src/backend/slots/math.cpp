/*
 * Checks a machine's authored math and turns it into tables that are quick to play from. The
 * constructor numbers the names first, as the bets, pays, lines and strips read after it rely on
 * those numbers and on the window's size; a rule that is broken throws std::invalid_argument. In
 * play, Window lays the strips at their stops into a grid, and FindWins pays that grid by lines,
 * or by ways when the machine has no lines.
 */
#include "backend/slots/math.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/numbers.h"
#include "core/random.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

// Sets of symbols are kept as the bits of one 64-bit number, so no id may pass 63.
constexpr int kMaxSymbols = 64;
constexpr int kMaxDeals = 10'000;

// For windows of three rows; a digit is the row on that reel.
constexpr std::string_view kThreeReelLines[] = {"111", "000", "222", "012", "210",
                                                "010", "212", "101", "121"};
constexpr std::string_view kFiveReelLines[] = {
    "11111", "00000", "22222", "01210", "21012", "00122", "22100", "10001", "12221", "01110",
    "21112", "10121", "12101", "01010", "21212", "11011", "11211", "00200", "22022", "02220",
    "20002", "02020", "20202", "10201", "12021", "00100", "22122", "10101", "12121", "02120"};

void RequireOfMath(bool condition, const std::string& problem) {
  if (!condition) throw std::invalid_argument(problem);
}

std::vector<Payline> StandardLines(int reels, int count) {
  // Stays empty for other numbers of reels, so that the check below refuses them.
  std::span<const std::string_view> known;
  if (reels == 3) known = kThreeReelLines;
  if (reels == 5) known = kFiveReelLines;
  RequireOfMath(count > 0 && count <= Core::Count(known), "there are not that many standard lines");

  std::vector<Payline> lines;
  for (const std::string_view digits : known.first(count)) {
    Payline& line = lines.emplace_back();
    for (const char digit : digits) line.push_back(digit - '0');
  }
  return lines;
}

// Whether a window can show two of the given symbols at once.
bool ShowsTwo(const Strip& strip, const std::vector<SymbolId>& symbols, int rows) {
  const auto isListed = [&](SymbolId symbol) { return std::ranges::count(symbols, symbol) > 0; };
  for (int stop = 0; stop < Core::Count(strip); ++stop) {
    // It is enough to try windows with a listed symbol on top: if two show at all, they also show
    // in the window that starts at the upper one. With three rows, listed symbols at places 0 and
    // 2 fail, and at 0 and 3 pass if the strip's wrap keeps them as far apart.
    if (!isListed(strip[stop])) continue;
    for (int row = 1; row < rows; ++row) {
      if (isListed(SlotMath::SymbolAt(strip, stop, row))) return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t AmountFor(const ByCount& table, int count) {
  // Takes the entry with the highest count that is not above the given one. With 5 for three and
  // 50 for five, a count of 4 gives 5, a count of 6 gives 50, and a count of 2 gives 0.
  const auto above = table.upper_bound(count);
  return above == table.begin() ? 0 : std::prev(above)->second;
}

SlotMath::SlotMath(MathFile authored) : file(std::move(authored)), names(file.symbols) {
  RequireOfMath(file.reels > 0 && file.reels <= kMaxReels, "a machine has 1 to 8 reels");
  emptyWindow.reels = file.reels;
  for (int reel = 0; reel < file.reels; ++reel) {
    const int rows = file.rows.On(reel);
    RequireOfMath(rows > 0 && rows <= kMaxRows, "a reel has 1 to 8 rows");
    emptyWindow.rows[reel] = rows;
  }
  // Groups are numbered after the symbols, so a symbol's id stays its place in the authored list.
  for (const auto& [name, members] : file.groups) names.push_back(name);
  RequireOfMath(names.size() <= kMaxSymbols, "a machine has at most 64 symbols and groups");
  // Must come before ReadStrips, as Deal keeps the scatter apart on the strips it makes.
  if (file.scatter) scatter = IdOf(file.scatter->symbol);

  ReadBets();
  ReadPays();
  ReadLines();
  ReadStrips();
  CheckFeatures();
}

void SlotMath::ReadBets() {
  RequireOfMath(file.baseBet > 0, "baseBet is missing");
  RequireOfMath(file.betZones.empty() || file.coinValues.empty(), "give either coinValues or betZones");
  for (BetZone& zone : file.betZones) {
    // A zone without a bet of its own takes the machine's.
    if (zone.baseBet == 0) zone.baseBet = file.baseBet;
    RequireOfMath(zone.baseBet > 0 && !zone.coinValues.empty(), "a bet zone needs a bet");
    RequireOfMath(file.dialect == Dialect::Kit || zone.coinValues.size() == 1,
                  "a partner spin carries no bet, so each zone has one coin value");
    // The zones' values join into one list, which must ascend as a whole, so the zones themselves
    // have to be in ascending order.
    file.coinValues.insert(file.coinValues.end(), zone.coinValues.begin(), zone.coinValues.end());
  }
  RequireOfMath(
      !file.coinValues.empty() && file.coinValues.front() > 0 && std::ranges::is_sorted(file.coinValues),
      "coin values must be positive and ascending");
  RequireOfMath(file.dialect == Dialect::Kit || !file.betZones.empty() || file.coinValues.size() == 1,
                "a partner spin carries no bet, so several coin values need betZones");
  if (file.defaultCoinValue == 0) file.defaultCoinValue = file.coinValues.front();
  RequireOfMath(BetAt(file.defaultCoinValue).has_value(), "defaultCoinValue is not a coin value");
}

void SlotMath::ReadPays() {
  const auto bitOf = [this](const std::string& name) { return std::uint64_t{1} << IdOf(name); };
  std::uint64_t wilds = 0;
  // With 1 for everything that is no wild, factors can be multiplied or added up without asking
  // what a symbol is.
  factors.assign(names.size(), 1);
  for (const auto& [name, factor] : file.wilds) {
    RequireOfMath(factor > 0, "a wild multiplies by at least 1");
    wilds |= bitOf(name);
    factors[IdOf(name)] = factor;
  }

  paysFrom.resize(names.size());
  for (const auto& [name, byCount] : file.pays) {
    // `own` holds the symbols that the pay is for, with a group's members; `accepted` adds the
    // wilds that may stand in for them.
    Pay pay{.symbol = IdOf(name), .own = bitOf(name)};
    if (file.groups.contains(name)) {
      for (const std::string& member : file.groups.at(name)) pay.own |= bitOf(member);
    }
    const bool isWild = (pay.own & wilds) != 0;
    RequireOfMath(!isWild || file.lines.HasValue(), "wilds pay by themselves only on lines");
    // No other wild stands in for one that pays by itself, unless the pay names it as a member.
    pay.accepted = isWild ? pay.own : pay.own | wilds;
    for (int count = 1; count <= file.reels; ++count) pay.coins[count] = AmountFor(byCount, count);

    pays.push_back(pay);
    for (SymbolId first = 0; first < Core::Count(names); ++first) {
      // Sorted by the symbol on the first reel, so that a line tries only the pays that can begin
      // there. A wild leads to each pay that accepts it.
      if (pay.accepted >> first & 1) paysFrom[first].push_back(pay);
    }
  }
}

void SlotMath::ReadLines() {
  if (!file.lines.HasValue()) return;
  // Either the lines themselves or how many of the standard ones to use.
  lines = file.lines.IsArray() ? Core::FromValue<std::vector<Payline>>(file.lines)
                               : StandardLines(file.reels, file.lines.ToInt32());
  for (const Payline& line : lines) {
    RequireOfMath(Core::Count(line) == file.reels, "a line names one row for each reel");
    for (int reel = 0; reel < file.reels; ++reel) {
      // Standard lines are checked too: one that uses row 2 is refused on a reel of two rows.
      RequireOfMath(line[reel] >= 0 && line[reel] < emptyWindow.rows[reel], "a line leaves the window");
    }
  }
}

void SlotMath::ReadStrips() {
  // Strips falls back on the first set for an id it does not know, so that one has to be the base
  // game.
  RequireOfMath(!file.strips.empty() && file.strips.begin()->first == kBaseGame,
                "the first strips must be BASEGAME");
  for (const auto& [id, source] : file.strips) {
    StripSet& set = stripSets.emplace_back(StripSet{.id = id});
    RequireOfMath(source.reels.empty() || Core::Count(source.reels) == file.reels,
                  id + " needs one strip for each reel");
    for (int reel = 0; reel < file.reels; ++reel) {
      Strip& strip = set.reels.emplace_back();
      // Without authored reels, the strip is dealt from the counts.
      if (source.reels.empty()) {
        strip = Deal(source, reel);
      } else {
        for (const std::string& name : source.reels[reel]) strip.push_back(IdOf(name));
      }
      // Since strips wrap round, a shorter one would show the same place twice in a window. This
      // also keeps a strip from being empty, which SymbolAt could not divide by.
      RequireOfMath(Core::Count(strip) >= emptyWindow.rows[reel],
                    id + " has a strip shorter than its window");
    }
  }
}

Strip SlotMath::Deal(const StripsFile& source, int reel) const {
  std::vector<Strip> stacks;
  for (const auto& [name, counts] : source.counts) {
    const int height = source.stacks.contains(name) ? source.stacks.at(name) : 1;
    RequireOfMath(height > 0, "a stack holds at least one symbol");
    // The last stack takes what is left: 7 symbols in stacks of 3 become 3, 3 and 1.
    for (int left = counts.On(reel); left > 0; left -= height) {
      stacks.emplace_back(std::min(left, height), IdOf(name));
    }
  }
  std::vector<SymbolId> apart;
  for (const std::string& name : source.apart) apart.push_back(IdOf(name));
  if (scatter) apart.push_back(*scatter);

  // The seed comes from the math alone, so a reel is dealt the same way each time. Reels are below
  // kMaxReels, so no two share a seed: seed 2 gives reel 3 the number 19.
  Core::Random random(static_cast<std::uint64_t>(source.seed) * kMaxReels + reel);
  for (int deal = 0; deal < kMaxDeals; ++deal) {
    random.Shuffle(stacks);
    Strip strip;
    for (const Strip& stack : stacks) {
      strip.insert(strip.end(), stack.begin(), stack.end());
      // Also after the last stack, which keeps it from touching the first where the strip wraps.
      if (!source.between.empty()) strip.push_back(IdOf(source.between));
    }
    // Nothing is moved to mend a bad deal; the stacks are shuffled again as a whole, until a deal
    // passes or the tries run out.
    if (!ShowsTwo(strip, apart, emptyWindow.rows[reel])) return strip;
  }
  throw std::invalid_argument("a strip is too crowded to keep its symbols apart");
}

void SlotMath::CheckFeatures() const {
  const bool isPartner = file.dialect == Dialect::Partner;
  RequireOfMath(isPartner || !file.tumbling, "only the partner dialect can tumble");
  RequireOfMath(!isPartner || file.stopRow == 0, "in the partner dialect the stop is the top row");
  RequireOfMath(!isPartner || file.groups.empty(), "the partner dialect has no groups");
  RequireOfMath(!isPartner || file.jackpots.empty(), "the partner dialect has no progressive jackpots");
  for (const JackpotTier& tier : file.jackpots) {
    RequireOfMath(tier.minimumBet > 0, "a jackpot needs a minimum bet");
    // A win that pays nothing is not reported by FindWins, so the jackpot's line needs a pay above
    // 0 at its size.
    RequireOfMath(file.pays.contains(tier.symbol) && AmountFor(file.pays.at(tier.symbol), tier.size) > 0,
                  "the line that wins a jackpot must be in the pays");
  }
}

const StripSet& SlotMath::Strips(std::string_view id) const {
  for (const StripSet& set : stripSets) {
    if (set.id == id) return set;
  }
  return stripSets.front();
}

SymbolId SlotMath::IdOf(std::string_view name) const {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) throw std::invalid_argument("unknown symbol " + std::string(name));
  return static_cast<SymbolId>(found - names.begin());
}

std::optional<Bet> SlotMath::BetAt(std::int32_t coinValue) const {
  // Zones go first: their values are in file.coinValues too, where they would get the machine's
  // base bet instead of the zone's.
  for (const BetZone& zone : file.betZones) {
    if (std::ranges::count(zone.coinValues, coinValue) > 0) return Bet{zone.baseBet, coinValue};
  }
  if (std::ranges::count(file.coinValues, coinValue) > 0) return Bet{file.baseBet, coinValue};
  return std::nullopt;
}

SymbolId SlotMath::SymbolAt(const Strip& strip, int stop, int offset) {
  const int length = static_cast<int>(strip.size());
  // The remainder of a negative number is negative in C++, so the length is added and the
  // remainder taken again: place -1 on a strip of 10 becomes 9.
  return strip[((stop + offset) % length + length) % length];
}

Grid SlotMath::Window(const StripSet& strips, const Stops& stops) const {
  Grid grid = emptyWindow;
  for (int reel = 0; reel < grid.reels; ++reel) {
    const Strip& strip = strips.reels[reel];
    // The stop names the symbol at stopRow, so the window begins that many places earlier, which
    // may be below 0.
    const int top = stops[reel] - file.stopRow;
    for (int row = 0; row < grid.rows[reel]; ++row) grid.at[reel][row] = SymbolAt(strip, top, row);
  }
  return grid;
}

void SlotMath::FindWins(const Grid& grid, std::int64_t coin, std::vector<Win>& wins) const {
  const int lineCount = static_cast<int>(lines.size());
  for (int line = 0; line < lineCount; ++line) FindLineWin(grid, line, coin, wins);
  // Lines and ways are never mixed; a machine with lines ends here even when none of them won.
  if (lineCount > 0) return;
  for (const Pay& pay : pays) FindWaysWin(grid, pay, coin, wins);
}

// A line pays only its best run. A run of nothing but wilds is not a run of the symbol they stand in for.
void SlotMath::FindLineWin(const Grid& grid, int line, std::int64_t coin, std::vector<Win>& wins) const {
  const std::int32_t* rows = lines[line].data();
  Win best{.kind = Win::Kind::Line, .line = line};
  for (const Pay& pay : paysFrom[grid.at[0][rows[0]]]) {
    int count = 0;
    std::int64_t factor = 1;
    bool hasOwn = false;
    // The run starts on the first reel and ends at the first symbol that the pay does not accept.
    for (; count < grid.reels; ++count) {
      const SymbolId symbol = grid.at[count][rows[count]];
      if (!(pay.accepted >> symbol & 1)) break;
      // Asked first, so that a wild paying as itself does not multiply its own pay.
      if (pay.own >> symbol & 1) {
        hasOwn = true;
      } else {
        factor *= factors[symbol];
      }
    }
    // With 10 for three, a doubling wild and two of the symbol at coin 5 pay 10 * 2 * 5 = 100.
    const std::int64_t amount = hasOwn ? pay.coins[count] * factor * coin : 0;
    // Of equal amounts the pay that comes first stays, and a pay of 0 never becomes the best.
    if (amount <= best.amount) continue;
    best.symbol = pay.symbol;
    best.count = count;
    best.amount = amount;
  }
  if (best.amount == 0) return;
  for (int reel = 0; reel < best.count; ++reel) best.cells.Add(reel, rows[reel]);
  wins.push_back(best);
}

void SlotMath::FindWaysWin(const Grid& grid, const Pay& pay, std::int64_t coin,
                           std::vector<Win>& wins) const {
  Win win{.kind = Win::Kind::Ways, .symbol = pay.symbol};
  // A multiplying wild counts as that many symbols of its reel.
  std::int64_t weightedWays = 1;
  for (; win.count < grid.reels; ++win.count) {
    const int reel = win.count;
    int weight = 0;
    for (int row = 0; row < grid.rows[reel]; ++row) {
      const SymbolId symbol = grid.at[reel][row];
      // Unlike on a line, wilds alone can make the whole run here.
      if (!(pay.accepted >> symbol & 1)) continue;
      win.cells.Add(reel, row);
      weight += factors[symbol];
    }
    // Factors are at least 1, so a weight of 0 means that no symbol on this reel was accepted.
    // Leaving before the products change keeps the earlier reels' ways.
    if (weight == 0) break;
    win.ways *= win.cells.CountOn(reel);
    // Two symbols, then one beside a tripling wild, then one weigh 2, 4 and 1 and pay 8 times,
    // while `ways` is multiplied by the cell counts 2, 2 and 1.
    weightedWays *= weight;
  }
  win.amount = pay.coins[win.count] * weightedWays * coin;
  if (win.amount > 0) wins.push_back(win);
}

CellSet SlotMath::FindScatters(const Grid& grid) const {
  // A machine without a scatter gives an empty set.
  return scatter ? grid.Find(*scatter) : CellSet();
}

}  // namespace Backend
