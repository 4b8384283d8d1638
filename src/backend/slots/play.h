#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "backend/slots/rules.h"
#include "backend/slots/session.h"
#include "core/random.h"

namespace Backend {

// One session while it is being played, and what a title's rules may do to it.
class SlotPlay {
 public:
  using RuleList = std::vector<std::unique_ptr<SlotRules>>;

  SlotPlay(const SlotMath& math, const RuleList& rules, Core::Random& random, Bet bet,
           const Core::Value& saved);

  // The next landings take these stops, in order.
  void ForceStops(std::vector<Stops> stops) { forcedStops = std::move(stops); }
  // The paid spin and all that follows from it.
  void PlayPaidSpin();
  // Plays until no free spins are left.
  void PlayFreeSpins();
  // The next `spins` free spins pay at `bet` rather than at the session's: spins that were won earlier, at
  // that bet.
  void PayFreeSpinsAt(Bet bet, int spins);

  // Stops the strips named like the state, or the given ones, at random.
  Spin Land(std::string_view state, std::string_view stripsId = {});
  // Runs the rules and finds the wins.
  void Evaluate(Spin& spin);
  // Ends the spin: it joins the session, and its free spins are owed.
  void Add(Spin spin);

  // Names a feature of this session, for forced outcomes and the simulator.
  void Mark(std::string_view feature);
  // Returns the hash that claims it.
  std::string MakeOffer(std::int64_t amount, Core::Value terms = {}, std::int32_t freeSpins = 0);
  bool Chance(double probability) { return random.NextDouble() < probability; }
  // An index, as likely as its weight.
  std::size_t Choose(const std::vector<std::int32_t>& weights);

  const SlotMath& math;
  Core::Random& random;
  SlotSession session;
  // The rules' own notes, forgotten with this session.
  Core::Value memory;
  int freeSpinsMultiplier = 1;

 private:
  void PlayRound(std::string_view state);
  void AddScatterWin(Spin& spin) const;
  Spin Tumble(const Spin& before, const Stops* refill) const;
  void CloseTrigger(const Spin& trigger);
  Stops RandomStops(const StripSet& strips);
  void FindJackpot();

  const RuleList& rules;
  std::vector<Stops> forcedStops;
  std::size_t landings = 0;
  int freeSpinsLeft = 0;
  bool isPaid = false;
  // What the round being played pays at.
  Bet roundBet;
  Bet earlierBet;
  int spinsAtEarlierBet = 0;
};

}  // namespace Backend
