/*
 * Builds a machine from its authored math and plays sessions on it. Play, Search and PlayFrom all
 * go through PlayOnce and differ in where the randomness comes from and in what they do with a
 * session that the force rejects. Search finds a seed, and PlayFrom turns that seed into a session
 * later. The machine keeps nothing between sessions: saved data comes in as an argument and goes
 * out in the session.
 */
#include "backend/slots/slot_machine.h"

#include <stdexcept>

#include "backend/slots/forcing.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

// Bounds both Play and Search, so that an outcome that never happens ends the loop.
constexpr int kMaxSearchedSessions = 1'000'000;

}  // namespace

// The try covers the member initialisers too, so errors in reading the math also get the machine's
// name. The handler may not use members, which are gone by then; hence machineId is copied into id
// and not moved.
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
    // Each attempt starts from the same saved data, while random runs on and makes the attempts
    // differ.
    SlotSession session = PlayOnce(forced, bet, random, saved);
    if (forced.Accepts(session)) return session;
  }
  throw std::invalid_argument("the forced outcome does not happen on this machine");
}

std::optional<std::uint64_t> SlotMachine::Search(Bet bet, std::uint64_t seed, const Core::Value& saved,
                                                 const Core::Value& force) const {
  const ForcedOutcome forced(math, force);
  Core::Random seeds(seed);
  for (int attempt = 0; attempt < kMaxSearchedSessions; ++attempt) {
    // Each attempt has a seed of its own, so the accepted session can be replayed alone, without
    // the attempts before it.
    const std::uint64_t tried = seeds.NextBits();
    Core::Random random(tried);
    if (forced.Accepts(PlayOnce(forced, bet, random, saved))) return tried;
  }
  return std::nullopt;
}

std::optional<SlotSession> SlotMachine::PlayFrom(std::uint64_t seed, Bet bet, const Core::Value& saved,
                                                 const Core::Value& force) const {
  const ForcedOutcome forced(math, force);
  Core::Random random(seed);
  SlotSession session = PlayOnce(forced, bet, random, saved);
  // The seed was found with the saved data of that time; with other data the same seed may lead to
  // a session that the force rejects.
  if (!forced.Accepts(session)) return std::nullopt;
  return session;
}

SlotSession SlotMachine::PlayOnce(const ForcedOutcome& forced, Bet bet, Core::Random& random,
                                  const Core::Value& saved) const {
  SlotPlay play(math, rules, random, bet, saved);
  if (!forced.Landings().empty()) play.ForceStops(forced.Landings());
  play.PlayPaidSpin();
  // The session is a member of play, so it would be copied without the explicit move.
  return std::move(play.session);
}

std::optional<SlotSession> SlotMachine::Pick(std::string_view pick, Bet bet, Core::Random& random,
                                             const Core::Value& saved) const {
  for (const auto& rule : rules) {
    // A fresh play for each rule keeps a rule that declines from leaving traces in the session
    // that the next one fills.
    SlotPlay play(math, rules, random, bet, saved);
    if (rule->Pick(play, pick)) return std::move(play.session);
  }
  return std::nullopt;
}

}  // namespace Backend
