#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/slots/session.h"

namespace Backend {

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

}  // namespace Backend
