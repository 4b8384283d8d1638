#include "backend/slots/play.h"

#include <algorithm>
#include <numeric>

#include "core/crypto.h"
#include "core/numbers.h"

namespace Backend {
namespace {

// Limits that end a session on math that never would.
constexpr int kMaxTumbles = 50;
constexpr int kMaxFreeSpins = 500;
constexpr int kMaxRefills = 200;
constexpr std::size_t kOfferHashBytes = 16;

}  // namespace

SlotPlay::SlotPlay(const SlotMath& math, const RuleList& rules, Core::Random& random, Bet bet,
                   const Core::Value& saved)
    : math(math), random(random), session{.bet = bet, .saved = saved.Clone()}, rules(rules), roundBet(bet) {
  if (math.File().scatter) freeSpinsMultiplier = math.File().scatter->multiplier;
}

void SlotPlay::PlayPaidSpin() {
  isPaid = true;
  PlayRound(kBaseGame);
  const std::size_t trigger = session.spins.size() - 1;
  PlayFreeSpins();
  if (session.spins[trigger].tumbles) CloseTrigger(session.spins[trigger]);
}

void SlotPlay::PlayFreeSpins() {
  while (freeSpinsLeft > 0) {
    --freeSpinsLeft;
    roundBet = spinsAtEarlierBet > 0 ? earlierBet : session.bet;
    spinsAtEarlierBet = std::max(spinsAtEarlierBet - 1, 0);
    PlayRound(kFreeSpins);
  }
  roundBet = session.bet;
}

void SlotPlay::PayFreeSpinsAt(Bet bet, int spins) {
  earlierBet = bet;
  spinsAtEarlierBet = std::max(spins, 0);
}

// The reels read a tumbling trigger as "go on after the free spins", and cannot tumble a retrigger at all.
// So scatters count on the last grid of a cascade, and only the base game's fall away.
void SlotPlay::PlayRound(std::string_view state) {
  const bool tumbling = math.File().tumbling;
  std::string strips;
  for (const auto& rule : rules) {
    if (strips.empty()) strips = rule->ChooseStrips(*this, state);
  }
  Spin spin = Land(state, strips);
  for (int tumbles = 0;; ++tumbles) {
    Evaluate(spin);
    if (!tumbling || spin.wins.empty() || spin.freeSpinsWon > 0 || tumbles == kMaxTumbles) break;
    if (spin.wins.front().kind == Win::Kind::Scatter) break;
    spin.tumbles = true;
    Mark("tumble");
    Add(std::move(spin));
    spin = Tumble(session.spins.back(), nullptr);
  }
  spin.tumbles = tumbling && spin.freeSpinsWon > 0 && !spin.IsFree();
  Add(std::move(spin));
  for (const auto& rule : rules) rule->AfterRound(*this);
}

Stops SlotPlay::RandomStops(const StripSet& strips) {
  Stops stops = {};
  int reel = 0;
  for (const Strip& strip : strips.reels) stops[reel++] = static_cast<int>(random.Index(strip.size()));
  return stops;
}

Spin SlotPlay::Land(std::string_view state, std::string_view stripsId) {
  Spin spin{.state = std::string(state), .strips = &math.Strips(stripsId.empty() ? state : stripsId)};
  spin.stops = landings < forcedStops.size() ? forcedStops[landings] : RandomStops(*spin.strips);
  if (landings++ < forcedStops.size()) {
    for (int reel = 0; reel < math.File().reels; ++reel)
      spin.stops[reel] %= Core::Count(spin.strips->reels[reel]);
  }
  spin.landed = math.Window(*spin.strips, spin.stops);
  spin.grid = spin.landed;
  if (spin.IsFree()) spin.multiplier = freeSpinsMultiplier;
  return spin;
}

// A tumble's stop names the symbol that falls into the top row: the strip runs on, unless `refill` is given.
Spin SlotPlay::Tumble(const Spin& before, const Stops* refill) const {
  Spin spin{.state = before.state, .strips = before.strips, .landed = before.grid};
  const CellSet gone = before.WinningCells();
  for (int reel = 0; reel < before.grid.reels; ++reel) {
    const Strip& strip = before.strips->reels[reel];
    const int length = Core::Count(strip);
    const int gaps = gone.CountOn(reel);
    spin.stops[reel] = refill ? (*refill)[reel] : (before.stops[reel] - gaps + length) % length;

    int row = 0;
    for (; row < gaps; ++row) spin.landed.at[reel][row] = SlotMath::SymbolAt(strip, spin.stops[reel], row);
    for (int old = 0; old < before.grid.rows[reel]; ++old) {
      if (!gone.Contains(reel, old)) spin.landed.at[reel][row++] = before.grid.at[reel][old];
    }
  }
  spin.grid = spin.landed;
  if (spin.IsFree()) spin.multiplier = freeSpinsMultiplier;
  return spin;
}

// Refills the gaps of a tumbling trigger without a win, since the game has lost track of that grid by now
// and would light the wrong cells.
void SlotPlay::CloseTrigger(const Spin& trigger) {
  Spin spin;
  for (int attempt = 0; attempt < kMaxRefills; ++attempt) {
    const Stops refill = RandomStops(*trigger.strips);
    spin = Tumble(trigger, &refill);
    math.FindWins(spin.grid, session.bet.coinValue, spin.wins);
    AddScatterWin(spin);
    if (spin.wins.empty()) break;
  }
  // The falling symbols alone can complete a line. Only a scatter win tells the game its cells.
  for (Win& win : spin.wins) {
    win.kind = Win::Kind::Scatter;
    win.line = -1;
  }
  spin.freeSpinsWon = 0;
  Add(std::move(spin));
}

void SlotPlay::Evaluate(Spin& spin) {
  for (const auto& rule : rules) rule->ChangeGrid(*this, spin);
  math.FindWins(spin.grid, std::int64_t{roundBet.coinValue} * spin.multiplier, spin.wins);
  if (!math.File().tumbling || spin.wins.empty()) AddScatterWin(spin);
  for (const auto& rule : rules) rule->AddFeatures(*this, spin);
}

void SlotPlay::AddScatterWin(Spin& spin) const {
  const CellSet cells = math.FindScatters(spin.landed);
  const int count = cells.Count();
  if (count == 0) return;

  const ScatterFile& scatter = *math.File().scatter;
  const std::int64_t amount = AmountFor(scatter.pays, count) * roundBet.Total() * spin.multiplier;
  spin.freeSpinsWon = AmountFor(spin.IsFree() ? scatter.retrigger : scatter.freeSpins, count);
  if (amount == 0 && spin.freeSpinsWon == 0) return;
  spin.wins.push_back({.kind = Win::Kind::Scatter,
                       .symbol = math.IdOf(scatter.symbol),
                       .count = count,
                       .cells = cells,
                       .amount = amount});
}

void SlotPlay::Add(Spin spin) {
  if (spin.freeSpinsWon > 0 && session.FreeSpinsWon() >= kMaxFreeSpins) spin.freeSpinsWon = 0;
  if (spin.freeSpinsWon > 0) Mark(spin.IsFree() ? "retrigger" : "freeSpins");
  freeSpinsLeft += spin.freeSpinsWon;
  session.spins.push_back(std::move(spin));
  if (isPaid && session.spins.size() == 1) FindJackpot();
}

// The very search that the game makes: in the first spin only, the highest tier that the bet reaches.
void SlotPlay::FindJackpot() {
  for (const JackpotTier& tier : math.File().jackpots) {
    if (session.bet.Total() < tier.minimumBet) continue;
    if (session.jackpot && session.jackpot->minimumBet > tier.minimumBet) continue;
    for (const Win& win : session.spins.front().wins) {
      if (win.cells.Count() != tier.size || math.NameOf(win.symbol) != tier.symbol) continue;
      session.jackpot = &tier;
      session.jackpotLineWin = win.amount;
      Mark("jackpot");
      break;
    }
  }
}

void SlotPlay::Mark(std::string_view feature) {
  if (!session.HasFeature(feature)) session.features.emplace_back(feature);
}

std::string SlotPlay::MakeOffer(std::int64_t amount, Core::Value terms, std::int32_t freeSpins) {
  const std::string hash = Core::ToHex(Core::SecureRandomBytes(kOfferHashBytes));
  session.offers.push_back({hash, amount, std::move(terms), freeSpins});
  return hash;
}

std::size_t SlotPlay::Choose(const std::vector<std::int32_t>& weights) {
  std::int32_t drawn = random.Range(0, std::accumulate(weights.begin(), weights.end(), 0));
  std::size_t index = 0;
  while (drawn >= weights.at(index)) drawn -= weights[index++];
  return index;
}

}  // namespace Backend
