#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/slots/play.h"

namespace Backend {

// A machine's math with its title's rules. It knows no players and no ledger.
class SlotMachine {
 public:
  // Throws std::invalid_argument, naming the machine, for math that cannot be played.
  SlotMachine(std::string id, const Core::Value& authored, const RuleBook& ruleBook = StandardRules());
  // Sessions point into the math.
  SlotMachine(const SlotMachine&) = delete;

  const std::string& Id() const { return id; }
  const SlotMath& Math() const { return math; }
  const SlotPlay::RuleList& Rules() const { return rules; }

  // `force` is a request's "forceOutcome"; one that is malformed or never happens throws
  // std::invalid_argument.
  SlotSession Play(Bet bet, Core::Random& random, const Core::Value& saved = {},
                   const Core::Value& force = {}) const;
  // Nothing when no rule takes the pick.
  std::optional<SlotSession> Pick(std::string_view pick, Bet bet, Core::Random& random,
                                  const Core::Value& saved) const;

 private:
  std::string id;
  SlotMath math;
  SlotPlay::RuleList rules;
};

}  // namespace Backend
