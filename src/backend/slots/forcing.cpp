/*
 * Reads a forced outcome from a request and judges whether a played session meets it. The
 * constructor sorts the request into landings, which are exact stops, and conditions. Accepts then
 * checks the kind of session, the wins of its first spin and its payout in turn, and all of them
 * must hold. Run hands the whole force to the machine's search.
 */
#include "backend/slots/forcing.h"

#include <algorithm>
#include <stdexcept>

#include "backend/slots/slot_machine.h"
#include "core/numbers.h"

namespace Backend {
namespace {

constexpr int kPlainWinBelowTimesBet = 5;
constexpr int kBigWinFromTimesBet = 20;

}  // namespace

ForcedOutcome::ForcedOutcome(const SlotMath& math, const Core::Value& force) {
  if (!force.HasValue()) return;
  if (!force.IsMap()) throw std::invalid_argument("a forced outcome is an object");

  const int reels = math.File().reels;
  // Landings keep this order: those of "reels", then "stops", then "bonusStops".
  for (const Core::Value& stops : force["reels"].Items()) AddLandings(stops, reels);
  if (force["stops"].HasValue()) AddLandings(force["stops"], reels);
  if (force["bonusStops"].HasValue()) AddLandings(force["bonusStops"], reels);

  kind = force["outcome"].TryText().value_or("");
  if (const auto name = force["symbol"].TryText()) symbol = math.IdOf(*name);
  count = force["count"].TryInt32();
  minWins = force["minWins"].TryInt32().value_or(0);
  alone = force["alone"].TryBool().value_or(false);
  minTimesBet = force["minTimesBet"].TryDouble();
  maxTimesBet = force["maxTimesBet"].TryDouble();
}

void ForcedOutcome::AddLandings(const Core::Value& numbers, int reels) {
  // One list may hold several landings: ten numbers on five reels make two, the second from index
  // 5.
  const int size = Core::Count(numbers.Items());
  if (size == 0 || size % reels != 0)
    throw std::invalid_argument("forced stops need one number for each reel");
  for (int index = 0; index < size; ++index) {
    const int stop = numbers.Items()[index].TryInt32().value_or(-1);
    if (stop < 0) throw std::invalid_argument("a forced stop is a number from 0");
    if (index % reels == 0) landings.emplace_back();
    landings.back()[index % reels] = stop;
  }
}

bool ForcedOutcome::Accepts(const SlotSession& session) const {
  // Only the first spin is searched for the wanted win, while the payout below is that of the
  // whole session.
  if (!IsOfKind(session) || !HasWantedWin(session.spins.front())) return false;
  if (!minTimesBet && !maxTimesBet) return true;
  const double timesBet = static_cast<double>(session.Payout()) / session.bet.Total();
  // Both ends are included. A missing maximum is replaced by the value itself, which then passes.
  return timesBet >= minTimesBet.value_or(0) && timesBet <= maxTimesBet.value_or(timesBet);
}

bool ForcedOutcome::IsOfKind(const SlotSession& session) const {
  if (kind.empty()) return true;
  if (kind == "freeSpins") return session.HasFeature(kind) && !session.HasFeature("retrigger");
  if (kind == "tumble") return session.HasFeature(kind) && session.features.size() == 1;
  // A kind may be the name of any feature; the words below are tried only when the session lacks
  // such a feature.
  if (session.HasFeature(kind)) return !alone || session.features.size() == 1;

  // On a tumbling machine every win tumbles.
  if (session.features.size() > (session.HasFeature("tumble") ? 1 : 0)) return false;
  if (kind == "plain") return true;
  const std::int64_t won = session.Payout();
  const std::int64_t bet = session.bet.Total();
  if (kind == "loss") return won == 0;
  // With a bet of 100, a "win" pays 1 to 499 and a "bigWin" 2000 or more; what lies between is
  // only "plain".
  if (kind == "win") return won > 0 && won < kPlainWinBelowTimesBet * bet;
  return kind == "bigWin" && won >= kBigWinFromTimesBet * bet;
}

SearchedOutcome OutcomeSearchNeeded::Run() const {
  if (whileSearching) whileSearching();
  return {force, machine->Search(bet, seed, saved, force)};
}

bool ForcedOutcome::HasWantedWin(const Spin& spin) const {
  if (Core::Count(spin.wins) < minWins) return false;
  if (!symbol && !count) return true;
  return std::ranges::any_of(spin.wins, [this](const Win& win) {
    // One win must match both; a condition that was not given compares the win with itself.
    return win.symbol == symbol.value_or(win.symbol) && win.count == count.value_or(win.count);
  });
}

}  // namespace Backend
