#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/slots/session.h"

namespace Backend {

class SlotMachine;

// A request's "forceOutcome": stops to land on, a kind of session to search for, or both.
class ForcedOutcome {
 public:
  // An absent value forces nothing. Throws std::invalid_argument for a malformed one.
  ForcedOutcome(const SlotMath& math, const Core::Value& force);

  const std::vector<Stops>& Landings() const { return landings; }
  bool Accepts(const SlotSession& session) const;

 private:
  void AddLandings(const Core::Value& numbers, int reels);
  bool IsOfKind(const SlotSession& session) const;
  bool HasWantedWin(const Spin& spin) const;

  std::vector<Stops> landings;
  std::string kind;
  std::optional<SymbolId> symbol;
  std::optional<int> count;
  std::optional<double> minTimesBet;
  std::optional<double> maxTimesBet;
  int minWins = 0;
  // The outcome's feature comes without any other.
  bool alone = false;
};

// What a search for a forced outcome found: the seed from which SlotMachine::PlayFrom comes out as forced, or
// nothing when the force never happens.
struct SearchedOutcome {
  Core::Value force;
  std::optional<std::uint64_t> seed;
};

// Thrown by a request that needs a forced outcome searched for, before it has written anything. The search
// can take a minute, so the server runs it outside its lock, on a copy of what the request saw, and then runs
// the request again with what it found in SlotFloor::searched.
class OutcomeSearchNeeded : public std::exception {
 public:
  const char* what() const noexcept override { return "A forced outcome is to be searched for."; }
  SearchedOutcome Run() const;

  std::shared_ptr<const SlotMachine> machine;
  Bet bet;
  Core::Value saved;
  Core::Value force;
  std::uint64_t seed = 0;
  std::function<void()> whileSearching;
};

}  // namespace Backend
