/*
 * Estimates what a machine returns by playing many sessions in a row for one imaginary player.
 * Each session starts from the saved data that the previous one left, and the picks it offers are
 * taken before the next. Simulate gathers running averages as shares of the bet, and Report prints
 * them as percentages. The same seed and arguments repeat the same run.
 */
#include "backend/slots/simulator.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Backend {
namespace {

constexpr double kDeviationsFor95Percent = 1.96;
// Picks that one spin may lead to, at most, as a bar that fills again would otherwise never end.
constexpr int kMaxPicksPerSpin = 20;

double BaseGameWin(const SlotSession& session) {
  double won = 0;
  for (const Spin& spin : session.spins) {
    if (spin.state == kBaseGame) won += spin.TotalWin();
  }
  return won;
}

// Offers that owe free spins are left out: what those pay comes with the spins.
double AverageOffer(const SlotSession& session) {
  double sum = 0;
  int counted = 0;
  for (const Offer& offer : session.offers) {
    if (offer.freeSpins > 0) continue;
    sum += static_cast<double>(offer.amount);
    ++counted;
  }
  // The player takes one offer, and each is counted as equally likely: 100, 200 and 300 count as
  // 200. Without a counted offer the result is 0.
  return counted == 0 ? 0 : sum / counted;
}

double ContributedShare(const SlotMath& math, Bet bet) {
  double share = 0;
  for (const JackpotTier& tier : math.File().jackpots) {
    // A tier receives a share only from bets that reach its minimum.
    if (bet.Total() >= tier.minimumBet) share += tier.contribution;
  }
  return share;
}

}  // namespace

Simulation Simulate(const SlotMachine& machine, Bet bet, std::int64_t spins, std::uint64_t seed) {
  Simulation result{.spins = spins};
  const double wager = bet.Total();
  Core::Random random(seed);
  Core::Value saved;
  double meanSquare = 0;
  for (std::int64_t played = 0; played < spins; ++played) {
    const SlotSession session = machine.Play(bet, random, saved);
    saved = session.saved;
    for (const std::string& feature : session.features) ++result.features[feature];
    // The picks that the spin offers are taken at once, and their payouts count with it.
    double picked = 0;
    for (int picks = 0; picks < kMaxPicksPerSpin; ++picks) {
      std::optional<std::string> offered;
      for (const auto& rule : machine.Rules()) {
        // The first rule with a pick on offer is served; the next round asks again with the data
        // that the pick left.
        if ((offered = rule->OfferedPick(saved))) break;
      }
      if (!offered) break;
      const std::optional<SlotSession> pick = machine.Pick(*offered, bet, random, saved);
      if (!pick) break;
      saved = pick->saved;
      picked += static_cast<double>(pick->Payout());
      for (const std::string& feature : pick->features) ++result.features[feature];
    }

    const double base = BaseGameWin(session) / wager;
    // The payout includes the base game, which is subtracted again for the bonus share. At a bet
    // of 10, a base win of 5 and free spins worth 20 give 0.5 for the base game, 2.5 paid and 2.0
    // for bonuses.
    const double paid = (session.Payout() + picked + AverageOffer(session)) / wager;
    const double jackpot =
        session.jackpot ? (session.jackpot->SeedAt(bet.Total()) - session.jackpotLineWin) / wager : 0;
    result.baseReturn += base / spins;
    result.bonusReturn += (paid - base) / spins;
    result.jackpotReturn += jackpot / spins;
    if (paid > 0) result.hitRate += 1.0 / spins;
    result.largestTimesBet = std::max(result.largestTimesBet, paid + jackpot);
    meanSquare += (paid + jackpot) * (paid + jackpot) / spins;
  }
  // The mean of the squares less the square of the mean. Rounding can push it just below zero,
  // which the square root would not take.
  const double variance = std::max(0.0, meanSquare - result.Return() * result.Return());
  result.margin = kDeviationsFor95Percent * std::sqrt(variance / spins);
  // Added after the variance, because meanSquare knows nothing of this constant share and the mean
  // would no longer match it.
  result.jackpotReturn += ContributedShare(machine.Math(), bet);
  return result;
}

std::string Simulation::Report() const {
  std::string text = fmt::format("{:<14}{}\n", "spins", spins);
  text += fmt::format("{:<14}{:.2f}% +/- {:.2f}\n", "return", 100 * Return(), 100 * margin);
  text += fmt::format("{:<14}{:.2f}%\n", "  base game", 100 * baseReturn);
  text += fmt::format("{:<14}{:.2f}%\n", "  bonuses", 100 * bonusReturn);
  text += fmt::format("{:<14}{:.2f}%\n", "  jackpots", 100 * jackpotReturn);
  text += fmt::format("{:<14}{:.2f}%\n", "hit rate", 100 * hitRate);
  text += fmt::format("{:<14}{:.1f} x bet\n", "largest win", largestTimesBet);
  for (const auto& [feature, count] : features) {
    // An entry exists only once it has been counted, so the divisor is at least 1: 8 in 1000 spins
    // read as 1 in 125.0.
    text += fmt::format("{:<13} 1 in {:.1f}\n", feature, static_cast<double>(spins) / count);
  }
  return text;
}

}  // namespace Backend
