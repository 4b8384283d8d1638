#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/slots/play.h"

namespace Backend {

class ForcedOutcome;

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
  // The seed of a Core::Random from which PlayFrom comes out as forced, drawn from `seed`; nothing when the
  // force does not happen in as many sessions as Play tries. Throws std::invalid_argument for a malformed
  // force.
  std::optional<std::uint64_t> Search(Bet bet, std::uint64_t seed, const Core::Value& saved,
                                      const Core::Value& force) const;
  // The session played from that seed; nothing unless the force accepts it.
  std::optional<SlotSession> PlayFrom(std::uint64_t seed, Bet bet, const Core::Value& saved,
                                      const Core::Value& force) const;
  // Nothing when no rule takes the pick.
  std::optional<SlotSession> Pick(std::string_view pick, Bet bet, Core::Random& random,
                                  const Core::Value& saved) const;

 private:
  SlotSession PlayOnce(const ForcedOutcome& forced, Bet bet, Core::Random& random,
                       const Core::Value& saved) const;

  std::string id;
  SlotMath math;
  SlotPlay::RuleList rules;
};

}  // namespace Backend
