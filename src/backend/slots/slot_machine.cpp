#include "backend/slots/slot_machine.h"

#include <stdexcept>

#include "backend/slots/forcing.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

constexpr int kMaxSearchedSessions = 1'000'000;

}  // namespace

SlotMachine::SlotMachine(std::string machineId, const Core::Value& authored, const RuleBook& ruleBook) try
    : id(machineId), math(Core::FromValue<MathFile>(authored)) {
  for (const auto& [name, settings] : math.File().rules) {
    const auto factory = ruleBook.find(name);
    if (factory == ruleBook.end()) throw std::invalid_argument("unknown rules " + name);
    rules.push_back(factory->second(math, settings));
  }
} catch (const std::exception& error) {
  throw std::invalid_argument("The math of " + machineId + ": " + error.what());
}

SlotSession SlotMachine::Play(Bet bet, Core::Random& random, const Core::Value& saved,
                              const Core::Value& force) const {
  const ForcedOutcome forced(math, force);
  for (int attempt = 0; attempt < kMaxSearchedSessions; ++attempt) {
    SlotPlay play(math, rules, random, bet, saved);
    if (!forced.Landings().empty()) play.ForceStops(forced.Landings());
    play.PlayPaidSpin();
    if (forced.Accepts(play.session)) return std::move(play.session);
  }
  throw std::invalid_argument("the forced outcome does not happen on this machine");
}

std::optional<SlotSession> SlotMachine::Pick(std::string_view pick, Bet bet, Core::Random& random,
                                             const Core::Value& saved) const {
  for (const auto& rule : rules) {
    SlotPlay play(math, rules, random, bet, saved);
    if (rule->Pick(play, pick)) return std::move(play.session);
  }
  return std::nullopt;
}

}  // namespace Backend
